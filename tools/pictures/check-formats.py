#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""Checks the file formats of the built pictures: every GIF is GIF89a with one image, a palette
of at most 256 colours and exactly one transparent index; the card back is a baseline JFIF JPEG
with three components. Prints one line per picture; exits 1 if any is wrong.

Usage: check-formats.py FOLDER            all 36 pictures
       check-formats.py FOLDER --menus    the two menu pictures of a language's own folder"""
import pathlib
import struct
import sys

SIZES = {"menu.gif": (400, 500), "levels.gif": (400, 500), "author.gif": (400, 100)}
SIZES.update({f"face{k:02d}.gif": (80, 80) for k in range(1, 33)})


def skip_sub_blocks(data, i):
    while data[i]:
        i += data[i] + 1
    return i + 1


def check_gif(path, size):
    data = path.read_bytes()
    if data[:6] != b"GIF89a":
        return "not GIF89a"
    width, height, flags = struct.unpack("<HHB", data[6:11])
    if (width, height) != size:
        return f"size {width}x{height}"
    if not flags & 0x80:
        return "no global palette"
    colours = 2 << (flags & 7)
    i = 13 + 3 * colours
    images, transparent = 0, []
    while data[i] != 0x3B:
        if data[i] == 0x21:  # extension
            if data[i + 1] == 0xF9 and data[i + 3] & 1:
                transparent.append(data[i + 6])
            i = skip_sub_blocks(data, i + 2)
        elif data[i] == 0x2C:  # image
            images += 1
            local = data[i + 9]
            i += 10 + (3 * (2 << (local & 7)) if local & 0x80 else 0)
            i = skip_sub_blocks(data, i + 1)
        else:
            return f"unexpected block {data[i]:#x}"
    if images != 1:
        return f"{images} images"
    if len(transparent) != 1:
        return f"{len(transparent)} transparent indexes"
    return f"ok: {colours} palette entries, transparent index {transparent[0]}"


def check_jpeg(path):
    data = path.read_bytes()
    if data[:2] != b"\xff\xd8" or data[6:11] != b"JFIF\x00":
        return "not JFIF"
    i = 2
    while i < len(data):
        marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
        if marker in (0xC1, 0xC2, 0xC3, 0xC9, 0xCA):
            return f"not baseline (SOF {marker:#x})"
        if marker == 0xC0:
            height, width, components = struct.unpack(">HHB", data[i + 5:i + 10])
            if (width, height, components) != (80, 80, 3):
                return f"{width}x{height}, {components} components"
            return "ok: baseline, 80x80, 3 components"
        i += 2 + length
    return "no frame header"


def main():
    folder = pathlib.Path(sys.argv[1])
    menus_only = sys.argv[2:] == ["--menus"]
    failed = False
    for name, size in sorted(SIZES.items()):
        if menus_only and name not in ("menu.gif", "levels.gif"):
            continue
        verdict = check_gif(folder / name, size)
        failed |= not verdict.startswith("ok")
        print(f"{name:12} {verdict}")
    if not menus_only:
        verdict = check_jpeg(folder / "cardback.jpg")
        failed |= not verdict.startswith("ok")
        print(f"{'cardback.jpg':12} {verdict}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
