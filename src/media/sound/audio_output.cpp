// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/audio_output.h"

#include "media/sound/sdl_library.h"

#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace dublo::sound {
namespace {

using namespace std::chrono_literals;

// The device's own buffer: 256 samples, about 12 ms. A cue ends at most one buffer after its
// last sample, and the samples are all queued at once, so a small buffer costs nothing.
constexpr Uint16 bufferFrames = 256;
constexpr double bytesPerSecond = 2.0 * outputRate;

std::chrono::nanoseconds bytesLength(double bytes) {
    return std::chrono::nanoseconds(static_cast<long long>(bytes / bytesPerSecond * 1e9));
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
    std::unique_lock lock(mutex_);
    if (!start())
        return Outcome::NoDevice;
    if (device_ == 0 && !open()) {
        giveUp();
        return Outcome::NoDevice;
    }
    playing_ = true;
    sdl_->ClearQueuedAudio(device_);
    const auto bytes = static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t));
    if (sdl_->QueueAudio(device_, clip.samples.data(), bytes) == 0) {
        sdl_->PauseAudioDevice(device_, 0);
        waitUntilPlayed(started, clip);
    } else {
        stopAudio(); // the next clip starts afresh
        std::this_thread::sleep_until(started + clipLength(clip));
    }
    playing_ = false;
    idleFrom_ = Clock::now();
    if (!closer_.joinable())
        closer_ = std::thread([this] { closeWhenIdle(); });
    changed_.notify_all();
    return Outcome::Played;
}

void AudioOutput::waitUntilPlayed(Clock::time_point started, const Clip& clip) {
    const auto length = clipLength(clip);
    const auto buffer = bytesLength(format_.size);
    // A device that stops taking samples must not hold the game for ever.
    const auto giveUpAt = started + length + 4 * buffer + 2s;

    bool lost = false;
    while (Uint32 queued = sdl_->GetQueuedAudioSize(device_)) {
        if (sdl_->GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED || Clock::now() >= giveUpAt) {
            lost = true; // unplugged, the sound server went away, or the device stalled
            break;
        }
        // Sleep through most of what is queued, then watch the last buffers closely.
        const auto ahead = bytesLength(queued);
        std::this_thread::sleep_for(ahead > 3 * buffer ? ahead - 2 * buffer
                                                       : std::chrono::nanoseconds(1ms));
    }
    if (lost) {
        stopAudio(); // the next clip opens it again
    } else {
        // The queue is empty: the device has taken its last piece of the clip, which plays now.
        // It holds what was left of the clip after whole device buffers.
        const std::size_t piece = std::max<Uint32>(format_.size, 1);
        const std::size_t total = clip.samples.size() * sizeof(std::int16_t);
        const std::size_t last = total % piece == 0 ? piece : total % piece;
        std::this_thread::sleep_for(bytesLength(static_cast<double>(last)));
    }
    // Whatever the driver's pace, a clip never ends before its own length.
    std::this_thread::sleep_until(started + length);
}

void AudioOutput::closeWhenIdle() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (device_ == 0 || playing_) {
            changed_.wait(lock); // nothing open: no ticks at all
            continue;
        }
        const auto closeAt = idleFrom_ + idleGrace;
        if (Clock::now() >= closeAt) {
            stopAudio(); // SDL's audio thread (and ALSA's device watch) stop ticking
            // Nothing is happening now: the pages that the closed device, the clip and the
            // window just built have freed go back to the system (about 0.8 MB once the board
            // is up), outside the lock, so that a cue starting meanwhile need not wait.
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        } else {
            changed_.wait_until(lock, closeAt);
        }
    }
}

void AudioOutput::prepare() {
    const std::lock_guard lock(mutex_);
    if (!loader_.joinable() && state_ == State::NotStarted)
        loader_ = std::thread([] { sdlAudioApi(); });
}

bool AudioOutput::start() {
    if (state_ == State::Running)
        return true;
    if (state_ == State::Unavailable)
        return false;
    const char* why = nullptr;
    sdl_ = sdlAudioApi(&why);
    if (sdl_ == nullptr) {
        giveUp(why);
        return false;
    }
    // Qt owns the main loop and the signals; SDL is here for its audio only.
    sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl_->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Dublo");
    quietenAlsa();
    if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        giveUp();
        return false;
    }
    subsystemUp_ = true;
    quietenAlsa(); // in case SDL has only now brought ALSA in
    state_ = State::Running;
    return true;
}

bool AudioOutput::open() {
    // The program's own format, whatever the files hold: they are converted to it as they are
    // read. No changes allowed, so SDL converts to whatever the hardware takes.
    SDL_AudioSpec wanted{};
    wanted.freq = outputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = bufferFrames;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = sdl_->OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0)
        return false;
    device_ = device;
    format_ = obtained;
    return true;
}

void AudioOutput::stopAudio() {
    if (device_ != 0)
        sdl_->CloseAudioDevice(device_);
    device_ = 0;
    if (subsystemUp_)
        sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
    if (state_ == State::Running)
        state_ = State::NotStarted;
}

void AudioOutput::giveUp(const char* unloadable) {
    std::string reason;
    if (sdl_ != nullptr) {
        reason = sdl_->GetError();
    } else if (unloadable != nullptr) {
        reason = unloadable;
    }
    stopAudio();
    if (!reported_) {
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
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (closer_.joinable())
        closer_.join();
    if (loader_.joinable())
        loader_.join();
    const std::lock_guard lock(mutex_);
    stopping_ = false;
    stopAudio();
    reported_ = false;
    state_ = State::NotStarted;
}

} // namespace dublo::sound
