#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""Widens the global palette of a GIF to the full 256 entries (black filler), in place.
ImageMagick writes the smallest power of two that holds the colours used; the pictures keep a
256-colour palette. The image data keep their own code size, so they stay as they are."""
import sys


def pad(path):
    data = bytearray(open(path, "rb").read())
    flags = data[10]
    if not flags & 0x80:
        raise SystemExit(f"{path}: no global palette")
    entries = 2 << (flags & 7)
    if entries == 256:
        return
    table_end = 13 + 3 * entries
    data[10] = flags | 0x07
    data[table_end:table_end] = bytes(3 * (256 - entries))
    open(path, "wb").write(data)


for name in sys.argv[1:]:
    pad(name)
