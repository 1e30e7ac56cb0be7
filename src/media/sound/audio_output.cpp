#include "media/sound/audio_output.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

namespace dublo::sound {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The device's own buffer: about 1/40 s, a power of two in frames.
Uint16 bufferFrames(int rate) {
    Uint16 frames = 256;
    while (frames < 4096 && frames * 2 <= rate / 40)
        frames *= 2;
    return frames;
}

std::chrono::nanoseconds bufferLength(const SDL_AudioSpec& format) {
    return std::chrono::nanoseconds(1'000'000'000LL * format.samples / std::max(format.freq, 1));
}

// ALSA writes its complaints (no card, unknown device) straight to standard error; a game
// without a sound card has nothing to learn from them.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void quietenAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (alsa == nullptr)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (void* symbol = dlsym(alsa, "snd_lib_error_set_handler"))
        reinterpret_cast<SetHandler>(symbol)(&ignoreAlsaMessage);
    dlclose(alsa);
}

} // namespace

AudioOutput::~AudioOutput() {
    shutDown();
}

AudioOutput::Outcome AudioOutput::play(const Clip& clip) {
    const auto started = Clock::now();
    if (!start())
        return Outcome::NoDevice;
    if (clip.samples.empty())
        return Outcome::Refused;
    // The first clip opens the device in its own format; it then stays open for the whole run,
    // since closing a device waits for it to drain (tens of milliseconds, seconds on some sound
    // servers). Clips in other formats are converted to it.
    if (device_ == 0 && !open(clip.format) && !open(speechFormat())) {
        giveUp();
        return Outcome::NoDevice;
    }
    std::optional<Clip> converted;
    if (!sameFormat(format_, clip.format)) {
        converted = convertClip(clip, format_);
        if (!converted || converted->samples.empty())
            return Outcome::Refused;
    }
    const Clip& playing = converted ? *converted : clip;

    SDL_ClearQueuedAudio(device_);
    if (SDL_QueueAudio(device_, playing.samples.data(),
                       static_cast<Uint32>(playing.samples.size())) != 0)
        return Outcome::Refused;
    waitUntilPlayed(started, clipLength(playing));
    return Outcome::Played;
}

void AudioOutput::waitUntilPlayed(Clock::time_point started, std::chrono::nanoseconds length) {
    const auto bytesPerSecond = static_cast<double>(SDL_AUDIO_BITSIZE(format_.format) / 8) *
                                format_.channels * format_.freq;
    const auto buffer = bufferLength(format_);
    // A device that stops taking samples must not hold the game for ever.
    const auto giveUpAt = started + length + 4 * buffer + 2s;

    bool lost = false;
    while (Uint32 queued = SDL_GetQueuedAudioSize(device_)) {
        if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED || Clock::now() >= giveUpAt) {
            lost = true; // unplugged, the sound server went away, or the device stalled
            break;
        }
        // Sleep through most of what is queued, then watch the last buffers closely.
        const auto ahead = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::duration<double>(queued / bytesPerSecond));
        std::this_thread::sleep_for(ahead > 4 * buffer ? ahead - 2 * buffer
                                                       : std::chrono::nanoseconds(1ms));
    }
    if (lost) {
        close(); // the next clip opens it again
    } else {
        // The last samples have left the queue, but the device's own buffer is still playing.
        std::this_thread::sleep_for(buffer);
    }
    // Whatever the driver's pace, a clip never ends before its own length.
    std::this_thread::sleep_until(started + length);
}

SDL_AudioSpec AudioOutput::currentFormat() const {
    return device_ != 0 ? format_ : speechFormat();
}

bool AudioOutput::start() {
    if (state_ == State::Running)
        return true;
    if (state_ == State::Unavailable)
        return false;
    // Qt owns the main loop and the signals; SDL is here for its audio only.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Dublo");
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        giveUp();
        return false;
    }
    subsystemUp_ = true;
    quietenAlsa(); // in case SDL has only now brought ALSA in
    state_ = State::Running;
    return true;
}

bool AudioOutput::open(const SDL_AudioSpec& format) {
    SDL_AudioSpec wanted{};
    wanted.freq = format.freq;
    wanted.format = format.format;
    wanted.channels = format.channels;
    wanted.samples = bufferFrames(format.freq);
    // No changes allowed: SDL converts to whatever the hardware takes, so the samples are queued
    // exactly as the file holds them.
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0)
        return false;
    device_ = device;
    format_ = obtained;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::close() {
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void AudioOutput::giveUp() {
    const bool report = !reported_;
    std::string reason = SDL_GetError();
    shutDown();
    if (report) {
        if (reason.empty())
            reason = "unknown reason";
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        std::fprintf(stderr, "dublo: no sound output (%s); the cues pass in silence\n",
                     reason.c_str());
    }
    reported_ = true;
    state_ = State::Unavailable; // for the rest of the run
}

void AudioOutput::shutDown() {
    close();
    if (subsystemUp_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
    reported_ = false;
    state_ = State::NotStarted;
}

} // namespace dublo::sound
