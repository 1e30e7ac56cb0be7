// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The PulseAudio protocol: PulseAudio, or PipeWire's PulseAudio service where PipeWire isn't
// spoken to natively. One connection, kept while the program plays, and a stream a clip that
// takes the whole clip at once: nothing on the game's side has to keep up while it plays, busy
// as the cores may be. The connection's own thread does the talking; the game's thread only
// hands over and waits, so a server that stops answering never holds it beyond the deadline.

#include "media/sound/server_output.h"

#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <atomic>
#include <memory>
#include <vector>

namespace dublo::sound {

class PulseOutput final : public ServerOutput {
public:
    // Starts connecting to the server the environment names; the first play waits for it.
    // Nothing if the client can't even begin.
    static std::unique_ptr<PulseOutput> open(CueWait& wait);
    ~PulseOutput() override;
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    Played play(const Clip& clip, Clock::time_point giveUpAt) override;
    bool answering() override;

private:
    explicit PulseOutput(CueWait& wait) : wait_(wait) {}
    // Where the connection and the stream stand, told by the connection's thread.
    enum class State { Waiting, Ready, Failed };
    // The clip's stream is over: it is let go. With the loop's lock.
    void closeStream();
    // Gives the failure's reason, with the loop's lock.
    std::string failure();

    CueWait& wait_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    std::atomic<State> connection_ = State::Waiting;
    std::atomic<bool> pipeWire_ = false; // the server is PipeWire's service
    std::atomic<bool> named_ = false;    // the server has told its name

    pa_stream* stream_ = nullptr;
    std::vector<std::int16_t> samples_; // the clip with the silence ahead of it
    std::atomic<State> streamState_ = State::Waiting;
    std::atomic<bool> timed_ = false;   // the server told its latency once it held the clip
    std::atomic<bool> drained_ = false; // the server played the stream out
    std::atomic<bool> asleep_ = false;  // the stream's sink is suspended
    std::atomic<std::int64_t> heardByNs_ = 0;
    bool unanswered_ = false;
    std::atomic<bool> answeredAgain_ = false;
};

} // namespace dublo::sound
