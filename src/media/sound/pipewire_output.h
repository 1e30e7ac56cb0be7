// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The sound output's stream on PipeWire, spoken to natively: one connection and one stream,
// kept while the program plays, since a new stream costs tens of milliseconds before its first
// sample is heard. The stream hands the graph each step's samples as the graph asks for them,
// on PipeWire's own thread, so a clip starts in the graph's next step and nothing is skipped
// or cut, and it tells to the sample when its last one will be heard. While nothing plays the
// stream is paused: nothing ticks while the game waits for the player.

#include "media/sound/cue_wait.h"
#include "media/sound/pipewire_library.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace dublo::sound {

class PipeWireOutput {
public:
    using Clock = std::chrono::steady_clock;

    // Connects to the desktop's PipeWire and makes the stream; nothing if no PipeWire runs, if
    // it has no sink to play on, or if it hasn't answered by `giveUpAt`. Every wait goes
    // through `wait`.
    static std::unique_ptr<PipeWireOutput> open(const PipeWireApi& api, CueWait& wait,
                                                Clock::time_point giveUpAt);
    ~PipeWireOutput();
    PipeWireOutput(const PipeWireOutput&) = delete;
    PipeWireOutput& operator=(const PipeWireOutput&) = delete;

    enum class Result {
        Heard,    // the graph took every sample; the last is heard at `heardBy`
        Lost,     // the server went away, or refused the stream: `failure` says why
        NoAnswer, // the graph stopped asking for samples before `giveUpAt`
    };
    struct Played {
        Result result = Result::NoAnswer;
        Clock::time_point heardBy;
        std::string failure;
    };
    // Hands the samples to the graph and returns when it has taken the last of them.
    Played play(const std::vector<std::int16_t>& samples, Clock::time_point giveUpAt);

    // Whether the graph has asked for samples again since a play went unanswered.
    bool answering();

private:
    PipeWireOutput(const PipeWireApi& api, CueWait& wait) : api_(api), wait_(wait) {}
    bool connect(Clock::time_point giveUpAt);
    // On PipeWire's threads.
    void process();
    void changed(pw_stream_state state, const char* error);
    void pauseIfIdle();

    const PipeWireApi& api_;
    CueWait& wait_;
    pw_thread_loop* loop_ = nullptr;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    pw_registry* registry_ = nullptr;
    pw_stream* stream_ = nullptr;
    spa_source* idleTimer_ = nullptr;
    spa_hook coreListener_{};
    spa_hook registryListener_{};
    spa_hook streamListener_{};

    // What the play waits for, told by PipeWire's threads.
    std::mutex mutex_;
    int syncing_ = -1;      // the sequence number of the round trip made while connecting
    bool synced_ = false;   // the server has told all it has
    bool sinkSeen_ = false; // and one of its nodes is a sink
    bool failed_ = false;   // the connection or the stream has gone
    std::string failure_;
    const std::vector<std::int16_t>* clip_ = nullptr; // the samples being played
    std::size_t handed_ = 0;                          // how many of them the graph has taken
    bool finished_ = false;                           // all of them
    Clock::time_point heardBy_;                       // when the last will have been heard
    std::uint64_t steps_ = 0; // the graph's steps the stream has been asked for
    bool unanswered_ = false; // a play gave up on the graph
    std::uint64_t stepsWhenUnanswered_ = 0;
};

} // namespace dublo::sound
