#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""Short-time objective intelligibility (STOI) of a word heard in a cue, after Taal, Hendriks,
Heusdens and Jensen, "An Algorithm for Intelligibility Prediction of Time-Frequency Weighted Noisy
Speech", IEEE Trans. Audio, Speech and Language Processing 19(7), 2011.

Usage: stoi.py CLEAN.wav HEARD.wav   prints the index (about 0.4 for speech lost in noise, 1 for
                                     the clean speech itself)
       stoi.py --check               prints the index of two known cases: identical signals, and
                                     a word under white noise at 0 dB

CLEAN is the word alone, placed where it lies in HEARD. Needs python3-numpy and python3-scipy.
"""
import sys

import numpy as np
from scipy.io import wavfile
from scipy.signal import resample_poly

RATE = 10000  # the measure works on 10 kHz signals
FRAME = 256  # 25.6 ms Hann frames, half overlapping, zero-padded to the FFT length
HOP = FRAME // 2
FFT = 512
BANDS = 15  # one-third octaves from 150 Hz (the highest centred near 3.8 kHz)
LOWEST_CENTRE = 150.0
SEGMENT = 30  # frames in one short-time segment: 384 ms
BETA_DB = -15.0  # lowest signal-to-distortion ratio a segment is credited with
RANGE_DB = 40.0  # frames this far below the loudest frame of the clean word are left out

WINDOW = np.hanning(FRAME + 2)[1:-1]  # Hann window without its two zero end points


def read(path):
    """The file as float samples at RATE; a stereo file is averaged to mono."""
    rate, data = wavfile.read(path)
    if data.dtype.kind in "iu":
        data = data / float(np.iinfo(data.dtype).max)
    data = np.asarray(data, dtype=np.float64)
    if data.ndim > 1:
        data = data.mean(axis=1)
    return resample_to_measure(data, rate)


def resample_to_measure(signal, rate):
    divisor = np.gcd(int(rate), RATE)
    return resample_poly(signal, RATE // divisor, int(rate) // divisor)


def frames(signal):
    count = max(0, (len(signal) - FRAME) // HOP + 1)
    return np.array([signal[i * HOP : i * HOP + FRAME] * WINDOW for i in range(count)])


def overlap_add(framed):
    out = np.zeros((len(framed) - 1) * HOP + FRAME) if len(framed) else np.zeros(0)
    for i, frame in enumerate(framed):
        out[i * HOP : i * HOP + FRAME] += frame
    return out


def drop_silent_frames(clean, heard):
    """Leaves out the frames where the clean word is more than RANGE_DB below its loudest frame,
    in both signals, and joins what remains again."""
    clean_frames, heard_frames = frames(clean), frames(heard)
    energy = 20 * np.log10(np.linalg.norm(clean_frames, axis=1) + np.finfo(float).eps)
    keep = energy > energy.max() - RANGE_DB
    return overlap_add(clean_frames[keep]), overlap_add(heard_frames[keep])


def third_octave_matrix():
    """Rows sum the FFT bins of one band; the band edges snap to the nearest bin."""
    bins = np.linspace(0, RATE, FFT + 1)[: FFT // 2 + 1]
    centres = LOWEST_CENTRE * 2.0 ** (np.arange(BANDS) / 3)
    matrix = np.zeros((BANDS, len(bins)))
    for band, centre in enumerate(centres):
        low = np.argmin(np.abs(bins - centre * 2 ** (-1 / 6)))
        high = np.argmin(np.abs(bins - centre * 2 ** (1 / 6)))
        matrix[band, low:high] = 1
    return matrix


def band_envelopes(signal):
    """Band amplitudes, one column per frame."""
    spectrum = np.fft.rfft(frames(signal), n=FFT, axis=1)
    return np.sqrt(third_octave_matrix() @ (np.abs(spectrum) ** 2).T)


def stoi(clean, heard):
    """The mean, over all bands and segments, of the correlation between the clean and the heard
    band envelopes, the heard one scaled to the clean one's energy and clipped."""
    length = max(len(clean), len(heard))
    clean = np.pad(clean, (0, length - len(clean)))
    heard = np.pad(heard, (0, length - len(heard)))
    clean, heard = drop_silent_frames(clean, heard)
    x, y = band_envelopes(clean), band_envelopes(heard)
    # A word shorter than one segment is measured as a single, shorter segment.
    span = min(SEGMENT, x.shape[1])
    if span < 2:
        raise ValueError("the clean word is too short to measure")
    ceiling = 1 + 10 ** (-BETA_DB / 20)
    scores = []
    for end in range(span, x.shape[1] + 1):
        xs, ys = x[:, end - span : end], y[:, end - span : end]
        scale = np.linalg.norm(xs, axis=1, keepdims=True) / (
            np.linalg.norm(ys, axis=1, keepdims=True) + np.finfo(float).eps
        )
        ys = np.minimum(ys * scale, xs * ceiling)
        xs = xs - xs.mean(axis=1, keepdims=True)
        ys = ys - ys.mean(axis=1, keepdims=True)
        norms = np.linalg.norm(xs, axis=1) * np.linalg.norm(ys, axis=1) + np.finfo(float).eps
        scores.extend(np.sum(xs * ys, axis=1) / norms)
    return float(np.mean(scores))


def check():
    """Two cases with known answers, on a synthetic voiced word (a gliding, syllabic buzz)."""
    generator = np.random.default_rng(1)
    t = np.arange(int(0.8 * RATE)) / RATE
    pitch = 2 * np.pi * np.cumsum(120 + 30 * np.sin(2 * np.pi * 1.5 * t)) / RATE
    buzz = sum(np.sin(k * pitch) / k for k in range(1, 30))
    word = buzz * (0.55 + 0.45 * np.sin(2 * np.pi * 4 * t)) ** 2
    noise = generator.standard_normal(len(word)) * np.sqrt(np.mean(word**2))
    print(f"identical: {stoi(word, word):.3f}")
    print(f"white noise at 0 dB: {stoi(word, word + noise):.3f}")


if __name__ == "__main__":
    if sys.argv[1:] == ["--check"]:
        check()
    elif len(sys.argv) == 3:
        print(f"{stoi(read(sys.argv[1]), read(sys.argv[2])):.3f}")
    else:
        sys.exit(__doc__)
