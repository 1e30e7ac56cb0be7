// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The sound output of a cue player: plays a clip on the desktop's sound server and returns once
// it has been heard. It chooses the server (PipeWire natively where it runs with a sink, the
// PulseAudio protocol otherwise), falls back to silence of the clip's length when there is
// none, and does all its waiting through the CueWait it is given.

#include "media/sound/clip.h"
#include "media/sound/cue_wait.h"

#include <memory>
#include <string>

namespace dublo::sound {

class ServerOutput;

class AudioOutput {
public:
    explicit AudioOutput(CueWait& wait);
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput();

    // Plays the clip and returns when the server has played its last sample, never before the
    // clip's own length. Between clips nothing ticks while the game waits for the player, and
    // a server that has gone away is simply looked for again at the next clip. A server that
    // doesn't answer holds a clip at most two seconds beyond its length; none of that clip is
    // heard later, and the clips after it pass in silence until the server answers again.
    void play(const Clip& clip);

    // Connects to the server, if it isn't yet, so that the first clip plays as soon as any:
    // PipeWire's stream is then ready and waits for its first clip. Without a server, nothing
    // happens; the first clip looks for one again.
    void prepare();

private:
    // Says once, until a clip is heard again, why the cues pass in silence.
    void report(const std::string& why);

    CueWait& wait_;
    std::unique_ptr<ServerOutput> server_;
    bool reported_ = false;
};

} // namespace dublo::sound
