// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// PipeWire, spoken to natively: one connection and one stream, kept while the program plays,
// since a new stream costs tens of milliseconds before its first sample is heard. The game's
// thread puts a clip's samples in a queue at once; PipeWire's own thread hands the graph each
// step's share as the graph asks for it, at the graph's own step. That thread takes no lock the
// game's thread holds. While nothing plays the stream is paused: nothing ticks while the game
// waits for the player.

#include "media/sound/server_output.h"

#include <pipewire/pipewire.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dublo::sound {

class PipeWireOutput final : public ServerOutput {
public:
    // Connects to the desktop's PipeWire and makes the stream; nothing if no PipeWire runs, if
    // it has no sink to play on, or if it hasn't answered by `giveUpAt`.
    static std::unique_ptr<PipeWireOutput> open(CueWait& wait, Clock::time_point giveUpAt);
    ~PipeWireOutput() override;
    PipeWireOutput(const PipeWireOutput&) = delete;
    PipeWireOutput& operator=(const PipeWireOutput&) = delete;

    Played play(const Clip& clip, Clock::time_point giveUpAt) override;
    bool answering() override;

private:
    explicit PipeWireOutput(CueWait& wait);
    bool connect(Clock::time_point giveUpAt);
    // On PipeWire's threads.
    void process();
    void changed(pw_stream_state state, const char* error);
    void pauseIfIdle();

    CueWait& wait_;
    pw_thread_loop* loop_ = nullptr;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    pw_registry* registry_ = nullptr;
    pw_stream* stream_ = nullptr;
    spa_source* idleTimer_ = nullptr;
    spa_source* heard_ = nullptr; // signalled by the graph's thread when a clip has been taken
    spa_hook coreListener_{};
    spa_hook registryListener_{};
    spa_hook streamListener_{};

    // Told while connecting, on PipeWire's loop thread.
    int syncing_ = -1;                   // the sequence number of the round trip
    std::atomic<bool> synced_ = false;   // the server has told all it has
    std::atomic<bool> sinkSeen_ = false; // and one of its nodes is a sink
    std::atomic<bool> failed_ = false;   // the connection or the stream has gone
    std::string failure_;                // why, written before failed_

    // The samples queued for the graph: the game's thread writes them and moves `written_`;
    // the graph's thread reads them and moves `read_`. Both count samples since the start.
    std::vector<std::int16_t> queue_;
    std::atomic<std::uint64_t> written_ = 0;
    std::atomic<std::uint64_t> read_ = 0;
    // Samples before this are dropped unread: a clip given up on is never heard later.
    std::atomic<std::uint64_t> dropBefore_ = 0;
    // Up to which sample the graph has taken the queue, and when that one is heard.
    std::atomic<std::uint64_t> takenUpTo_ = 0;
    std::atomic<std::int64_t> heardByNs_ = 0;
    std::atomic<std::uint64_t> steps_ = 0; // the graph's steps the stream has been asked for
    bool unanswered_ = false;              // a play gave up on the graph
    std::uint64_t stepsWhenUnanswered_ = 0;
};

} // namespace dublo::sound
