// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// One sound server's way of playing a clip: PipeWire natively (pipewire_output.h), or the
// PulseAudio protocol, spoken by PulseAudio and by PipeWire's PulseAudio service
// (pulse_output.h). Which one plays, and what happens when none does, is the sound output's
// choice (audio_output.h).

#include "media/sound/clip.h"
#include "media/sound/cue_wait.h"

#include <string>

namespace dublo::sound {

// The name of the game's node in PipeWire's graph, natively and through its PulseAudio service:
// what PipeWire's log names when the game's own stream was too slow for a step.
inline constexpr char nodeName[] = "dublo";

class ServerOutput {
public:
    using Clock = CueWait::Clock;

    enum class Result {
        Heard,    // the server holds every sample; the last is heard at `heardBy`
        Gone,     // there is no server, or it went away or refused the clip: `failure` says why
        NoAnswer, // the server did not take the clip by the deadline; none of it plays later
        Asleep,   // the server answers, but its device sleeps (suspended) for the clip's length:
                  // none of it plays later
    };
    struct Played {
        Result result = Result::NoAnswer;
        Clock::time_point heardBy;
        std::string failure;
    };

    virtual ~ServerOutput() = default;

    // Hands the clip to the server and returns once the server holds all of it, has gone, or
    // `giveUpAt` has come. Waits only through the output's CueWait.
    virtual Played play(const Clip& clip, Clock::time_point giveUpAt) = 0;

    // Whether the server has answered again since a clip went unanswered.
    virtual bool answering() = 0;
};

} // namespace dublo::sound
