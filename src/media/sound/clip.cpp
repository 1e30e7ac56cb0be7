#include "media/sound/clip.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace dublo::sound {
namespace {

int bytesPerFrame(const SDL_AudioSpec& format) {
    return static_cast<int>(SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
}

// One bell-like strike: a fast attack and an exponential fade, with a quiet octave on top.
double strike(double t, double start, double hz) {
    if (t < start)
        return 0.0;
    const double u = t - start;
    const double attack = std::min(1.0, u / 0.004);
    const double phase = 2.0 * std::numbers::pi * hz * u;
    return attack * std::exp(-u * 11.0) * (std::sin(phase) + 0.2 * std::sin(2.0 * phase));
}

// The chime as 32-bit float mono at the given rate: a higher tone, then a lower one.
Clip chimeClip(int rate) {
    const auto count = static_cast<std::size_t>(
        std::lround(rate * std::chrono::duration<double>(chimeLength).count()));
    const double fadeStart = static_cast<double>(count) - rate * 0.03;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double tail =
            std::clamp((static_cast<double>(count) - i) / (count - fadeStart), 0.0, 1.0);
        samples[i] =
            static_cast<float>(0.22 * tail * (strike(t, 0.0, 880.0) + strike(t, 0.11, 659.25)));
    }
    Clip clip;
    clip.format.freq = rate;
    clip.format.format = AUDIO_F32SYS;
    clip.format.channels = 1;
    const auto* bytes = reinterpret_cast<const Uint8*>(samples.data());
    clip.samples.assign(bytes, bytes + samples.size() * sizeof(float));
    return clip;
}

} // namespace

SDL_AudioSpec speechFormat() {
    SDL_AudioSpec format{};
    format.freq = 22050;
    format.format = AUDIO_S16SYS;
    format.channels = 1;
    return format;
}

bool sameFormat(const SDL_AudioSpec& a, const SDL_AudioSpec& b) {
    return a.freq == b.freq && a.format == b.format && a.channels == b.channels;
}

std::chrono::nanoseconds clipLength(const Clip& clip) {
    const int frameBytes = bytesPerFrame(clip.format);
    if (frameBytes <= 0 || clip.format.freq <= 0)
        return {};
    const auto frames = static_cast<double>(clip.samples.size() / frameBytes);
    return std::chrono::nanoseconds(std::llround(frames * 1e9 / clip.format.freq));
}

std::optional<Clip> loadWave(const std::string& path) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &format, &buffer, &length) == nullptr)
        return std::nullopt;
    Clip clip;
    clip.format = format;
    clip.samples.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    return clip;
}

std::optional<Clip> convertClip(const Clip& clip, const SDL_AudioSpec& to) {
    const SDL_AudioSpec& from = clip.format;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, to.format, to.channels,
                          to.freq) < 0)
        return std::nullopt;
    Clip converted;
    converted.format.freq = to.freq;
    converted.format.format = to.format;
    converted.format.channels = to.channels;
    converted.samples = clip.samples;
    if (cvt.needed) {
        const auto growth = static_cast<std::size_t>(std::max(cvt.len_mult, 1));
        if (clip.samples.size() > static_cast<std::size_t>(INT_MAX) / growth)
            return std::nullopt; // beyond what SDL's converter can take in one piece
        converted.samples.resize(clip.samples.size() * growth);
        cvt.buf = converted.samples.data();
        cvt.len = static_cast<int>(clip.samples.size());
        if (SDL_ConvertAudio(&cvt) != 0)
            return std::nullopt;
        converted.samples.resize(static_cast<std::size_t>(cvt.len_cvt));
    }
    return converted;
}

Clip makeChime(const SDL_AudioSpec& like) {
    if (like.freq > 0 && like.channels > 0) {
        if (auto chime = convertClip(chimeClip(like.freq), like))
            return std::move(*chime);
    }
    const SDL_AudioSpec speech = speechFormat();
    if (auto chime = convertClip(chimeClip(speech.freq), speech))
        return std::move(*chime);
    return Clip{speech, {}};
}

} // namespace dublo::sound
