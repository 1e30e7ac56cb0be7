// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The one sound output of the process: the desktop's sound server, in the program's own format
// (see clip.h) whatever the files hold. PipeWire is spoken to natively, on one stream kept while
// the program runs (see pipewire_output.h); PulseAudio, or PipeWire where its client library is
// missing, through the PulseAudio protocol, one stream a clip.

#include "media/sound/clip.h"
#include "media/sound/cue_wait.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace dublo::sound {

struct PulseApi;
class PipeWireOutput;

class AudioOutput {
public:
    enum class Outcome {
        Played,   // the clip was heard to its end, or the server went away while it played
        NoDevice, // no sound server to play on: nothing was played
    };

    // Every wait of a clip goes through `wait`.
    explicit AudioOutput(CueWait& wait);
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput();

    // Plays the clip and returns when the server has played its last sample, never before the
    // clip's own length. Between clips nothing ticks while the game waits for the player, and
    // a server that has gone away is simply looked for again at the next clip. A server that
    // doesn't answer holds a clip at most two seconds beyond its length; it then passes in
    // silence, and so do the clips after it until the server answers again.
    Outcome play(const Clip& clip);

    // Loads the client library on a worker thread, ahead of the first clip. Nothing connects.
    void prepare();

    // Waits for the loading, closes the PipeWire stream, and forgets what was said about a
    // missing server and which server played.
    void shutDown();

    // The servers tell in different ways when a clip has been heard.
    enum class Server { Unknown, PulseAudio, PipeWire };

private:
    using Clock = std::chrono::steady_clock;
    // Plays the clip on PipeWire's own stream; nothing if PipeWire isn't there to play on.
    std::optional<Outcome> playOnPipeWire(const Clip& clip, Clock::time_point started,
                                          std::chrono::nanoseconds length);
    struct Progress;
    // Plays the samples on a new stream, telling `progress` how far it got; asks which server
    // plays, if `server` doesn't know yet, and forgets it if the server has gone away.
    static void stream(const PulseApi& pulse, std::vector<std::int16_t> samples,
                       const std::shared_ptr<Progress>& progress,
                       const std::shared_ptr<std::atomic<Server>>& server, CueWait& wait);
    // Joins the workers that are done; false if one is still stuck before its clip was written.
    bool finishWorkers();
    // Says once, until a clip is heard again, why the cues pass in silence.
    void report(const std::string& why);

    CueWait& wait_;
    std::mutex mutex_;
    std::thread loader_; // loads the client libraries ahead of the first clip
    std::unique_ptr<PipeWireOutput> pipeWire_;
    bool noPipeWire_ = false; // not looked for again until the PulseAudio protocol fails too
    bool reported_ = false;
    std::shared_ptr<std::atomic<Server>> server_ = std::make_shared<std::atomic<Server>>();
    // The clips' streams still draining, or stuck with a server that doesn't answer.
    struct Worker {
        std::thread thread;
        std::shared_ptr<Progress> progress;
    };
    std::vector<Worker> workers_;
};

} // namespace dublo::sound
