#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""Trims the silence at both ends of a spoken word, keeping every part of the word that is
louder than THRESHOLD dB below its peak, and a margin of silence either side for the fades that
follow; or checks that a finished word keeps such a margin.

A word's level is measured in windows of 5 ms (RMS), one starting at every sample, against the file's highest sample. Festival's
voices lie 60-75 dB below the peak in their pauses; the onset of "Quit." (/kw/) and its final /t/
lie 35-50 dB below, "Missed." ends with an /s/ and /t/ 28-50 dB below: a trim at -40 dB cut them.

  trim.py trim IN OUT [THRESHOLD]   writes IN's stretch from the first to the last window above
                                    THRESHOLD (default -50), with `before` and `after` seconds more
  trim.py check RAW WORD [THRESHOLD]
                                    fails unless WORD, made from RAW, holds as long a stretch above
                                    THRESHOLD as RAW does, at least `guard` seconds from either end:
                                    neither the trim nor a fade took part of the word
"""
import sys

import numpy as np
import scipy.io.wavfile as wavfile

WINDOW = 0.005
# Silence kept ahead of the word and after it: more than the fades of the steps that follow
# (4 ms at the start, 20 ms at the end).
BEFORE = 0.012
AFTER = 0.030
# What the check asks of a finished word: its fades lie wholly in the silence.
GUARD = 0.004


def windows_above(samples, rate, threshold):
    """Where the first window louder than threshold dB below the peak begins and where the last
    one ends, in samples, over windows starting at every sample."""
    size = max(1, int(rate * WINDOW))
    peak = np.max(np.abs(samples)) if len(samples) else 0
    if len(samples) < size or peak == 0:
        return None
    power = np.convolve(samples**2, np.ones(size) / size, mode="valid")
    loud = np.nonzero(power > (peak * 10 ** (threshold / 20)) ** 2)[0]
    if len(loud) == 0:
        return None
    return int(loud[0]), int(loud[-1]) + size


def read(path):
    rate, samples = wavfile.read(path)
    samples = samples.astype(np.float64)
    if samples.ndim > 1:
        samples = samples.mean(axis=1)
    return rate, samples


def main(argv):
    if len(argv) < 3 or argv[1] not in ("trim", "check"):
        sys.stderr.write(__doc__)
        return 2
    if argv[1] == "trim":
        if len(argv) < 4:
            sys.stderr.write(__doc__)
            return 2
        threshold = float(argv[4]) if len(argv) > 4 else -50.0
        rate, samples = read(argv[2])
        span = windows_above(samples, rate, threshold)
        if span is None:
            sys.stderr.write(f"trim.py: {argv[2]} holds nothing above {threshold} dB\n")
            return 1
        start = max(0, span[0] - int(BEFORE * rate))
        end = min(len(samples), span[1] + int(AFTER * rate))
        # A word that reaches the file's end keeps silence of the margin's length after it.
        kept = np.concatenate(
            [np.zeros(int(BEFORE * rate) - (span[0] - start)), samples[start:end],
             np.zeros(int(AFTER * rate) - (end - span[1]))])
        wavfile.write(argv[3], rate, kept.astype(np.float32))
        return 0
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    threshold = float(argv[4]) if len(argv) > 4 else -50.0
    spans = []
    for path in argv[2:4]:
        rate, samples = read(path)
        span = windows_above(samples, rate, threshold)
        if span is None:
            sys.stderr.write(f"trim.py: {path} holds nothing above {threshold} dB\n")
            return 1
        spans.append((span[0] / rate, span[1] / rate, len(samples) / rate))
    raw, word = spans
    head = word[0]
    tail = word[2] - word[1]
    lost = (raw[1] - raw[0]) - (word[1] - word[0])
    if lost > WINDOW or head < GUARD or tail < GUARD:
        sys.stderr.write(
            f"trim.py: {argv[3]}: {lost * 1000:.0f} ms of the word above {threshold} dB lost, "
            f"its loud part {head * 1000:.1f} ms from the start and {tail * 1000:.1f} ms from "
            f"the end: a cut or a fade took part of it\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
