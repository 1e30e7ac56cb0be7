// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Thousands of mutated wave files (a fixed seed, replayable) through the wave reader, as a cue
// reads them: never a crash or a read out of bounds (run under AddressSanitizer too), never more
// memory than the file's size justifies, and no clip longer than the samples the file holds.
#include "media/sound/clip.h"
#include "media/sound/wave_file.h"
#include "support/wave_files.h"
#include "wave_mutation.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every allocation of the test counted, to see the most the reader holds at once. The
// replacements below pair malloc with free; GCC can't tell once they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<std::size_t> heldBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* counted(void* block) {
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t now = heldBytes += malloc_usable_size(block);
    std::size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void released(void* block) {
    if (block != nullptr) {
        heldBytes -= malloc_usable_size(block);
        std::free(block);
    }
}
} // namespace

void* operator new(std::size_t size) {
    return counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size) {
    return counted(std::malloc(size == 0 ? 1 : size));
}
void operator delete(void* block) noexcept {
    released(block);
}
void operator delete[](void* block) noexcept {
    released(block);
}
void operator delete(void* block, std::size_t) noexcept {
    released(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    released(block);
}

namespace dublo {
namespace {

using namespace soundtest;
using Bytes = std::vector<std::uint8_t>;

constexpr int mutantCount = 50'000;
constexpr std::uint32_t seed = 20261213;

// The most a clip may take beyond the file's own bytes: its samples at the output rate, from the
// slowest rate a file may have, plus a little for the containers themselves.
std::size_t memoryJustifiedBy(std::size_t fileBytes) {
    const std::size_t framesAtMost = fileBytes; // 8-bit mono: one byte a frame
    const std::size_t outputSamples = framesAtMost * sound::outputRate / sound::minWaveRate + 2;
    return fileBytes + outputSamples * sizeof(std::int16_t) + 4096;
}

std::vector<Bytes> corpus() {
    std::vector<Bytes> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(DUBLO_WAVE_CORPUS)) {
        if (entry.path().extension() == ".wav") {
            seeds.push_back(readFile(entry.path()));
        }
    }
    std::sort(seeds.begin(), seeds.end()); // the same order on every file system
    return seeds;
}

// What one mutant may and may not do; a failure names the mutant to replay. Counts the
// mutant in `accepted` when the parser takes it.
void checkMutant(const Bytes& mutant, int number, int& accepted) {
    // Exactly the file's size on the heap: AddressSanitizer sees a read beyond it.
    const auto copy = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(mutant.size(), 1));
    std::copy(mutant.begin(), mutant.end(), copy.get());
    const std::span<const std::uint8_t> file(copy.get(), mutant.size());

    const std::size_t before = heldBytes;
    peakBytes = before;
    const std::optional<sound::WaveSamples> wave = sound::parseWave(file);
    const std::optional<sound::Clip> clip = sound::decodeWave(file);
    const std::size_t peak = peakBytes - before;

    ASSERT_EQ(wave.has_value(), clip.has_value()) << "mutant " << number;
    // A file cut short is heard to the length its header declares, in silence: that much more,
    // never beyond the longest cue.
    const std::size_t silence =
        wave ? wave->missingFrames * sound::outputRate / static_cast<std::size_t>(wave->rate) + 1
             : 0;
    ASSERT_LE(peak, memoryJustifiedBy(mutant.size()) + silence * sizeof(std::int16_t))
        << "mutant " << number << " of " << mutant.size() << " bytes";
    accepted += wave.has_value() ? 1 : 0;
    if (!wave) {
        return;
    }
    ASSERT_GT(clip->samples.size(), 0u) << "mutant " << number;
    // The clip lasts as long as the samples that are really in the file and the silence of
    // those its header declares beyond its end, to one output sample each.
    const double realSeconds =
        static_cast<double>(std::min(mutant.size(), wave->data.size()) / wave->frameBytes() +
                            wave->missingFrames) /
        wave->rate;
    const double clipSeconds = Seconds(sound::clipLength(*clip)).count();
    const double rounding = (wave->missingFrames > 0 ? 2.0 : 1.0) / sound::outputRate;
    ASSERT_LE(clipSeconds, realSeconds + rounding) << "mutant " << number;
    ASSERT_LE(clipSeconds, Seconds(sound::maxWaveLength).count() + 1.0 / sound::outputRate);
}

TEST(WaveFuzz, MutatedFilesNeverCrashOverreadOrOverspend) {
    const std::vector<Bytes> seeds = corpus();
    ASSERT_GE(seeds.size(), 5u);
    WaveMutator mutator(seed);
    std::mt19937 choose(seed);
    int accepted = 0;
    for (int i = 0; i < mutantCount; ++i) {
        Bytes mutant = seeds[choose() % seeds.size()];
        mutator.mutate(mutant);
        checkMutant(mutant, i, accepted);
        if (HasFatalFailure()) {
            return;
        }
    }
    // Both paths must be walked often: a mutator that breaks every file proves little.
    std::printf("%d mutated files, %d of them accepted (seed %u)\n", mutantCount, accepted, seed);
    EXPECT_GT(accepted, mutantCount / 20);
    EXPECT_LT(accepted, mutantCount - mutantCount / 20);
}

// The whole path of a cue, from the file system: the file's bytes and the clip, nothing more.
TEST(WaveFuzz, ReadingMutatedFilesHoldsNoMoreThanTheFileAndItsClip) {
    const std::vector<Bytes> seeds = corpus();
    ScratchFolder folder;
    const auto path = folder.path() / "cue.wav";
    WaveMutator mutator(seed + 1);
    for (int i = 0; i < 200; ++i) {
        Bytes mutant = seeds[static_cast<std::size_t>(i) % seeds.size()];
        mutator.mutate(mutant);
        writeFile(path, mutant);
        const std::string name = path.string();
        const std::size_t before = heldBytes;
        peakBytes = before;
        const auto clip = sound::loadCueFile(name);
        const auto wave = sound::parseWave(mutant);
        const std::size_t silence =
            wave
                ? wave->missingFrames * sound::outputRate / static_cast<std::size_t>(wave->rate) + 1
                : 0;
        ASSERT_LE(peakBytes - before, memoryJustifiedBy(mutant.size()) + silence * 2)
            << "mutant " << i;
        EXPECT_EQ(clip.has_value(), sound::parseWave(mutant).has_value()) << "mutant " << i;
    }
}

// The largest file a cue accepts: 4 MB of 96 kHz stereo, ten seconds.
TEST(WaveFuzz, TheLargestAcceptedFileCostsItsSizeAndItsClip) {
    const WaveFormat format{.rate = 96000, .channels = 2, .bits = 16};
    ScratchFolder folder;
    const auto path = folder.path() / "large.wav";
    writeFile(path, waveBytes(format, Bytes(960'000 * 4, 0x11)));
    const std::size_t size = std::filesystem::file_size(path);
    ASSERT_LE(size, sound::maxWaveFileBytes);

    const std::size_t before = heldBytes;
    peakBytes = before;
    const auto clip = sound::loadCueFile(path.string());
    const std::size_t peak = peakBytes - before;

    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->samples.size(), 220'500u);
    EXPECT_LE(peak, size + clip->samples.size() * sizeof(std::int16_t) + 4096);
}

} // namespace
} // namespace dublo
