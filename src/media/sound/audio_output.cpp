// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/audio_output.h"

#include "media/sound/pipewire_output.h"
#include "media/sound/pulse_output.h"

#include <algorithm>
#include <cstdio>

namespace dublo::sound {
namespace {

using Clock = CueWait::Clock;

// How long beyond its own length a clip waits for a server that doesn't answer before it
// passes in silence: far beyond a stream's start on a busy machine (under 0.2 s).
constexpr std::chrono::seconds answerMargin{2};

// PipeWire natively where it runs and has a sink to play on; the PulseAudio protocol (PulseAudio,
// or PipeWire's service) otherwise.
std::unique_ptr<ServerOutput> openServer(CueWait& wait, Clock::time_point giveUpAt) {
    if (std::unique_ptr<ServerOutput> pipeWire = PipeWireOutput::open(wait, giveUpAt)) {
        return pipeWire;
    }
    return PulseOutput::open(wait);
}

} // namespace

AudioOutput::AudioOutput(CueWait& wait) : wait_(wait) {}

AudioOutput::~AudioOutput() = default;

void AudioOutput::play(const Clip& clip) {
    const auto started = Clock::now();
    const auto length = clipLength(clip);
    const auto giveUpAt = started + length + answerMargin;
    if (server_ == nullptr) {
        server_ = openServer(wait_, giveUpAt);
    }
    if (server_ == nullptr) {
        report("the sound client could not start");
    } else if (!server_->answering()) {
        report("the sound server does not answer");
    } else {
        const ServerOutput::Played played = server_->play(clip, giveUpAt);
        switch (played.result) {
        case ServerOutput::Result::Heard:
            reported_ = false;
            // Never before the clip's own length, and never beyond what a server that doesn't
            // answer may hold it.
            wait_.sleepUntil(std::clamp(played.heardBy, started + length, giveUpAt));
            return;
        case ServerOutput::Result::Gone:
            // The next clip looks for a server anew.
            report(played.failure);
            server_.reset();
            break;
        case ServerOutput::Result::NoAnswer:
            report("the sound server does not answer");
            break;
        case ServerOutput::Result::Asleep:
            report("the sound device sleeps: the server has suspended it");
            break;
        }
    }
    // Silence as long as the clip from its call, the look for a server included: the game
    // keeps its pace.
    wait_.sleepUntil(started + length);
}

void AudioOutput::prepare() {
    if (server_ == nullptr) {
        server_ = openServer(wait_, Clock::now() + answerMargin);
    }
}

void AudioOutput::report(const std::string& why) {
    if (!reported_) {
        std::string reason = why.empty() ? "unknown reason" : why;
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        std::fprintf(stderr, "dublo: no sound output (%s); the cues pass in silence\n",
                     reason.c_str());
    }
    reported_ = true;
}

} // namespace dublo::sound
