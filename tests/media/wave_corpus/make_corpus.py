#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""Writes the seed files of the wave reader's fuzzing: small, valid and nearly valid wave files
that show the reader's every path (formats, extra chunks, padding, a cut-off file). Run it in
this folder; the files it writes are kept in the repository."""
import math
import struct


def tone(rate, channels, bits, seconds, hz=440.0):
    out = bytearray()
    for i in range(int(rate * seconds)):
        v = 0.5 * math.sin(2 * math.pi * hz * i / rate)
        for c in range(channels):
            if bits == 8:
                out += struct.pack("<B", int(128 + 120 * v))
            else:
                out += struct.pack("<h", int(30000 * v * (1 - 0.3 * c)))
    return bytes(out)


def chunk(ident, body):
    pad = b"\0" if len(body) % 2 else b""
    return ident + struct.pack("<I", len(body)) + body + pad


def fmt(rate, channels, bits, tag=1):
    align = channels * bits // 8
    return struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits)


def extensible(rate, channels, bits):
    guid = struct.pack("<H", 1) + bytes.fromhex("000000001000800000aa00389b71")
    return fmt(rate, channels, bits, 0xFFFE) + struct.pack("<HHI", 22, bits, 1 if channels == 1 else 3) + guid


def riff(*chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


write("mono16_22050.wav", riff(chunk(b"fmt ", fmt(22050, 1, 16)), chunk(b"data", tone(22050, 1, 16, 0.04))))
write("mono8_11025.wav", riff(chunk(b"fmt ", fmt(11025, 1, 8)), chunk(b"data", tone(11025, 1, 8, 0.05))))
write("stereo16_44100.wav", riff(chunk(b"fmt ", fmt(44100, 2, 16)), chunk(b"data", tone(44100, 2, 16, 0.02))))
write("stereo8_8000.wav", riff(chunk(b"fmt ", fmt(8000, 2, 8)), chunk(b"data", tone(8000, 2, 8, 0.05))))
write("extensible_96000.wav", riff(chunk(b"fmt ", extensible(96000, 1, 16)), chunk(b"data", tone(96000, 1, 16, 0.01))))
write("list_and_odd_chunk.wav", riff(chunk(b"fmt ", fmt(22050, 1, 16)), chunk(b"LIST", b"INFOISFT\x05\0\0\0Dublo"),
                                     chunk(b"fact", b"\x01\x02\x03"), chunk(b"data", tone(22050, 1, 16, 0.02))))
write("fmt18_odd_data.wav", riff(chunk(b"fmt ", fmt(16000, 1, 8) + b"\0\0"), chunk(b"data", tone(16000, 1, 8, 0.031))))
cut = riff(chunk(b"fmt ", fmt(22050, 1, 16)), chunk(b"data", tone(22050, 1, 16, 0.05)))
write("cut_short.wav", cut[: len(cut) // 2])
