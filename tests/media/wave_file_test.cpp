// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The wave reader's bounds: which files a cue trusts, what it reads from them, and the
// conversion to the one output format. No sound output is needed here.
#include "media/sound/clip.h"
#include "media/sound/wave_file.h"
#include "support/wave_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace dublo {
namespace {

using namespace soundtest;
using Bytes = std::vector<std::uint8_t>;

// Offsets in the files waveBytes() writes.
constexpr std::size_t riffSizeAt = 4;
// The 12 bytes before it are "RIFF", the 4-byte RIFF size and "WAVE"; this is where the format
// chunk's own header starts.
constexpr std::size_t fmtAt = 12;
// 12 + 8 bytes of chunk header + 16 bytes of plain format body. The samples therefore begin at 44,
// after the data chunk's header. A longer format body would move this offset, so it doesn't hold
// for the files extensible() builds.
constexpr std::size_t dataAt = 36;

// The same samples in WAVE_FORMAT_EXTENSIBLE, sub-format PCM or another.
Bytes extensible(const WaveFormat& format, const Bytes& samples, std::uint16_t subFormat) {
    Bytes fmt = formatBody(format);
    // The format code in the first two bytes gives way to the extensible tag; the real code moves
    // into the sub-format below.
    putLittleEndian(fmt, 0, 0xfffe, 2);
    // 22 counts what follows it: 2 bytes of valid bits, 4 of channel mask and 16 of GUID.
    appendLittleEndian(fmt, 22, 2);        // the extension's size
    appendLittleEndian(fmt, 16, 2);        // valid bits per sample
    appendLittleEndian(fmt, 4, 4);         // channel mask: front centre
    appendLittleEndian(fmt, subFormat, 2); // the sub-format GUID: the format code, then the rest
    // These 14 bytes complete the GUID begun by the two-byte format code. They are the same for
    // PCM and float, so the two extensible cases differ in that code alone.
    fmt.insert(fmt.end(), {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38,
                           0x9b, 0x71});
    return riffWave({{"fmt ", fmt}, {"data", samples}});
}

// One file and what the parser must make of it.
struct ParseCase {
    // Becomes part of the test's name, so it must be unique and hold no spaces or punctuation.
    std::string name;
    Bytes file;
    std::size_t frames; // 0: refused
    // Compared only when the file is accepted; refused cases leave it out.
    int rate = 0;
};

std::vector<ParseCase> parseCases() {
    const WaveFormat mono16{.rate = 22050, .channels = 1, .bits = 16};
    const WaveFormat mono8{.rate = 11025, .channels = 1, .bits = 8};
    const WaveFormat stereo{.rate = 44100, .channels = 2, .bits = 16};
    const Bytes tone = toneSamples(mono16, 0.1); // 2205 frames
    // A tenth of a second at 11025 Hz is no whole number of frames, so the table takes the
    // expected count from the samples' size, one byte a frame.
    const Bytes tone8 = toneSamples(mono8, 0.1);
    const Bytes toneStereo = toneSamples(stereo, 0.1);
    // A file of 64 identical frames with the given format fields, for cases where the format alone
    // decides.
    auto at = [&](int rate, int channels, int bits, std::uint16_t encoding = 1) {
        const WaveFormat f{.rate = rate, .channels = channels, .bits = bits, .encoding = encoding};
        return waveBytes(f, Bytes(static_cast<std::size_t>(frameBytes(f)) * 64, 0x40));
    };

    Bytes lyingAlign = waveBytes(mono16, tone);
    // The block alignment lies 12 bytes into the format body, at 32. A frame of 16-bit mono takes
    // 2 bytes, so 4 contradicts the other fields.
    putLittleEndian(lyingAlign, fmtAt + 8 + 12, 4, 2);
    Bytes fmtCut = waveBytes(mono16, tone);
    // The body starts at 20, so 40 bytes would end at 60, beyond the data chunk's header at 36 and
    // 16 bytes into the samples.
    putLittleEndian(fmtCut, fmtAt + 4, 40, 4); // the format chunk claims to run into the samples
    Bytes riffShort = waveBytes(mono16, tone);
    // The RIFF size leaves out the first 8 bytes: 8 + 236 = 244, and the samples start at 44. That
    // leaves 200 bytes, or 100 frames of 2 bytes, as the table expects.
    putLittleEndian(riffShort, riffSizeAt, 36 + 200,
                    4); // the RIFF chunk ends 200 bytes into the data
    Bytes dataFirst;
    {
        const Bytes wave = waveBytes(mono16, tone);
        // The 12-byte RIFF header stays in front and the two chunks swap places. The length is
        // unchanged, so the RIFF size still fits and only the order is wrong.
        dataFirst.assign(wave.begin(), wave.begin() + fmtAt);
        dataFirst.insert(dataFirst.end(), wave.begin() + dataAt, wave.end());
        dataFirst.insert(dataFirst.end(), wave.begin() + fmtAt, wave.begin() + dataAt);
    }
    Bytes rifx = waveBytes(mono16, tone);
    rifx[3] = 'X';
    // 4409 bytes: 2204 whole frames and one byte over, which must not count as a frame.
    Bytes oddData = waveBytes(mono16, Bytes(tone.begin(), tone.end() - 1));
    Bytes headerOnly = waveBytes(mono16, {});
    // Takes off the empty data chunk's 8-byte header, so the file ends with its format chunk.
    headerOnly.resize(headerOnly.size() - 8);
    // At one byte a frame, 80,000 bytes last exactly ten seconds, the longest accepted; one byte
    // more is refused.
    const WaveFormat tenSeconds{.rate = 8000, .channels = 1, .bits = 8};

    // Sizes that claim too much don't refuse a file: the two oversized data cases still yield the
    // 2205 frames present. The odd LIST chunk checks the skipping, since RIFF pads chunks to an
    // even length and the next header starts after the pad.
    return {
        {"Mono16", waveBytes(mono16, tone), 2205, 22050},
        {"Mono8", waveBytes(mono8, tone8), tone8.size(), 11025},
        {"Stereo44kHz", waveBytes(stereo, toneStereo), toneStereo.size() / 4, 44100},
        {"Extensible", extensible(mono16, tone, 1), 2205, 22050},
        {"ExtensibleFloat", extensible(mono16, tone, 3), 0},
        {"OddChunkBeforeData",
         riffWave({{"fmt ", formatBody(mono16)}, {"LIST", Bytes(7, 'x')}, {"data", tone}}), 2205,
         22050},
        {"LowestRate", at(8000, 1, 8), 64, 8000},
        {"HighestRate", at(96000, 2, 16), 64, 96000},
        {"DataCutShort", waveBytes(mono16, tone, 1'000'000), 2205, 22050},
        {"DataDeclaresFourGigabytes", waveBytes(mono16, tone, 0xffffffffu), 2205, 22050},
        {"RiffEndsInTheData", riffShort, 100, 22050},
        {"HalfFrameAtTheEnd", oddData, 2204, 22050},
        {"TenSeconds", waveBytes(tenSeconds, Bytes(80'000, 0x80)), 80'000, 8000},
        // Refused:
        {"LongerThanTenSeconds", waveBytes(tenSeconds, Bytes(80'001, 0x80)), 0},
        {"OneHertz", at(1, 1, 16), 0},
        {"BelowLowestRate", at(7999, 1, 16), 0},
        {"AboveHighestRate", at(96001, 1, 16), 0},
        {"TwoGigahertz", at(2'000'000'000, 1, 16), 0},
        {"NoChannels", at(22050, 0, 16), 0},
        {"ThreeChannels", at(22050, 3, 16), 0},
        {"TwentyFourBit", at(22050, 1, 24), 0},
        {"FloatSamples", at(22050, 1, 32, 3), 0},
        {"AdpcmSamples", at(22050, 1, 16, 2), 0},
        {"LyingBlockAlign", lyingAlign, 0},
        {"FormatRunsIntoTheSamples", fmtCut, 0},
        {"DataBeforeFormat", dataFirst, 0},
        {"NoSamples", waveBytes(mono16, {}), 0},
        {"NoDataChunk", headerOnly, 0},
        {"Rifx", rifx, 0},
        {"Empty", {}, 0},
        {"RiffHeaderOnly", Bytes{'R', 'I', 'F', 'F', 0xff, 0xff, 0xff, 0xff, 'W', 'A', 'V', 'E'},
         0},
    };
}

class ParseWave : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseWave, AcceptsOnlyWhatACueCanPlayAndReadsOnlyTheFilesBytes) {
    const ParseCase& c = GetParam();
    // A copy of exactly the file's size: AddressSanitizer catches a read past its end.
    const auto copy = std::make_unique<std::uint8_t[]>(c.file.size());
    std::copy(c.file.begin(), c.file.end(), copy.get());
    // The parsed result points into this copy, so the copy has to outlive every check below.
    const std::span<const std::uint8_t> file(copy.get(), c.file.size());

    const auto wave = sound::parseWave(file);

    if (c.frames == 0) {
        EXPECT_FALSE(wave.has_value());
        return;
    }
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->rate, c.rate);
    EXPECT_EQ(wave->frames(), c.frames);
    // The samples must be a view inside the buffer, ending no later than it does, even where the
    // data chunk declares four gigabytes.
    EXPECT_GE(wave->data.data(), file.data());
    EXPECT_LE(wave->data.data() + wave->data.size(), file.data() + file.size());
}

INSTANTIATE_TEST_SUITE_P(Files, ParseWave, ::testing::ValuesIn(parseCases()),
                         [](const auto& info) { return info.param.name; });

// Reading is tested apart from parsing: what counts here is the kind and size of the file, not its
// contents.
TEST(ReadWaveFile, ReadsOnlyRegularFilesOfBoundedSize) {
    ScratchFolder folder;
    const auto wave = folder.path() / "wave.wav";
    const Bytes bytes = waveBytes({}, toneSamples({}, 0.1));
    writeFile(wave, bytes);
    const auto empty = folder.path() / "empty.wav";
    writeFile(empty, {});
    const auto fifo = folder.path() / "fifo.wav";
    // Nobody writes to the pipe, so a plain blocking open for reading would hang the test instead
    // of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Sparse: its size alone must refuse it, nothing is read.
    const auto huge = folder.path() / "huge.wav";
    writeFile(huge, bytes);
    std::filesystem::resize_file(huge, sound::maxWaveFileBytes + 1);
    const auto largest = folder.path() / "largest.wav";
    writeFile(largest, bytes);
    // Exactly at the limit and accepted, where one byte more is refused: the two files pin the
    // bound as inclusive.
    std::filesystem::resize_file(largest, sound::maxWaveFileBytes);

    EXPECT_EQ(sound::readWaveFile(wave.string()), bytes);
    EXPECT_EQ(sound::readWaveFile(largest.string())->size(), sound::maxWaveFileBytes);
    // The folder itself and /dev/zero can both be opened, but neither is a regular file, and
    // /dev/zero would never come to an end.
    for (const std::filesystem::path& refused :
         {empty, fifo, huge, folder.path() / "missing.wav", folder.path(),
          std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(refused.string());
        EXPECT_FALSE(sound::readWaveFile(refused.string()).has_value());
    }
}

TEST(ToOutputFormat, KeepsTheLengthToWithinOneSample) {
    for (const WaveFormat& format : {WaveFormat{.rate = 8000, .channels = 1, .bits = 8},
                                     WaveFormat{.rate = 11025, .channels = 2, .bits = 8},
                                     WaveFormat{.rate = 22050, .channels = 1, .bits = 16},
                                     WaveFormat{.rate = 44100, .channels = 2, .bits = 16},
                                     WaveFormat{.rate = 48000, .channels = 1, .bits = 16},
                                     WaveFormat{.rate = 96000, .channels = 2, .bits = 16}}) {
        SCOPED_TRACE(std::to_string(format.rate) + " Hz, " + std::to_string(format.channels) +
                     " channels, " + std::to_string(format.bits) + " bit");
        const Bytes samples = toneSamples(format, 0.7);
        // The division in whole numbers comes first, so only complete frames count towards the
        // length.
        const double seconds =
            static_cast<double>(samples.size() / frameBytes(format)) / format.rate;
        const auto clip = sound::decodeWave(waveBytes(format, samples));
        ASSERT_TRUE(clip.has_value());
        // The number of output samples has to be whole, so the length may be off by up to one of
        // them.
        EXPECT_NEAR(Seconds(sound::clipLength(*clip)).count(), seconds, 1.0 / sound::outputRate);
    }
}

// Both inputs have the output rate, so the 100 frames come out as 100 samples and each value can
// be checked without resampling.
TEST(ToOutputFormat, CentresEightBitSamplesAndMixesChannels) {
    const WaveFormat eightBit{.rate = 22050, .channels = 1, .bits = 8};
    const WaveFormat stereo{.rate = 22050, .channels = 2, .bits = 16};
    Bytes opposite; // left +12000, right -4000: the mix is +4000
    for (int i = 0; i < 100; ++i) {
        // Little-endian pairs: 0x2ee0 is 12000 and 0xf060 is -4000; their mean is (12000 - 4000) /
        // 2 = 4000.
        opposite.insert(opposite.end(), {0xe0, 0x2e, 0x60, 0xf0});
    }

    // Eight-bit wave samples are unsigned with silence at 128, which must become 0 and not a
    // constant offset.
    const auto centred = sound::decodeWave(waveBytes(eightBit, Bytes(100, 128)));
    const auto mixed = sound::decodeWave(waveBytes(stereo, opposite));

    ASSERT_TRUE(centred && mixed);
    EXPECT_EQ(centred->samples, std::vector<std::int16_t>(100, 0));
    EXPECT_EQ(mixed->samples, std::vector<std::int16_t>(100, 4000));
}

TEST(ToOutputFormat, ResamplingKeepsALevelAndStaysInRange) {
    // One rate below the output rate, one exactly twice it and one at an uneven ratio.
    for (int rate : {8000, 44100, 96000}) {
        SCOPED_TRACE(rate);
        const WaveFormat format{.rate = rate, .channels = 1, .bits = 16};
        Bytes full; // the largest positive sample throughout
        for (int i = 0; i < rate / 10; ++i) {
            full.insert(full.end(), {0xff, 0x7f});
        }
        const auto clip = sound::decodeWave(waveBytes(format, full));
        ASSERT_TRUE(clip.has_value());
        // 32767 is the largest value a sample can hold, so a minimum of 32767 means every sample
        // has it. A sum that wrapped to negative, or a dip at either end, would show here.
        EXPECT_EQ(*std::min_element(clip->samples.begin(), clip->samples.end()), 32767);
    }
}

} // namespace
} // namespace dublo
