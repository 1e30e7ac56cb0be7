// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// libFuzzer entry for the wave reader (clang only, -DDUBLO_FUZZ=ON):
//   build/tests/media/wave_fuzzer -max_len=65536 tests/media/wave_corpus
// Anything it finds goes into the corpus folder as a new seed.
#include "media/sound/clip.h"
#include "media/sound/wave_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const auto wave = dublo::sound::parseWave(file);
    const auto clip = dublo::sound::decodeWave(file);
    if (wave.has_value() != clip.has_value()) {
        std::abort();
    }
    if (clip) {
        // No clip longer than the samples in the file, nor longer than ten seconds.
        const double real = static_cast<double>(wave->frames()) / wave->rate;
        const double played = static_cast<double>(clip->samples.size()) / dublo::sound::outputRate;
        if (clip->samples.empty() || played > real + 1.0 / dublo::sound::outputRate ||
            played > 10.0 + 1.0 / dublo::sound::outputRate) {
            std::abort();
        }
    }
    return 0;
}
