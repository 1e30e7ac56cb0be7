// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/pulse_output.h"

#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/operation.h>

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace dublo::sound {
namespace {

// The device's share of a stream's latency. The server takes the whole clip at once; asked
// for a latency of the whole clip, it keeps all but this in the stream's own queue.
constexpr std::chrono::milliseconds deviceLatency{20};
// Silence ahead of each clip on PulseAudio: a new stream on its sink loses its first few
// milliseconds while the server fits it in (4.7 ms at most, in 37 cues of 40 without it), and
// so they are silence. PipeWire's service needs none: its stream starts once it holds the clip
// (see play()), and plays it from its first sample.
constexpr std::chrono::milliseconds leadIn{10};

std::uint32_t bytesFor(std::chrono::milliseconds time) {
    return static_cast<std::uint32_t>(outputRate * time.count() / 1000 * sizeof(std::int16_t));
}

std::int64_t nowNs() {
    return std::chrono::nanoseconds(CueWait::Clock::now().time_since_epoch()).count();
}

// RAII for the connection's loop lock, taken by every call into it from the game's thread.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) {
        pa_threaded_mainloop_lock(loop_);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

void forget(pa_operation* operation) {
    if (operation != nullptr) {
        pa_operation_unref(operation);
    }
}

} // namespace

std::unique_ptr<PulseOutput> PulseOutput::open(CueWait& wait) {
    // The game says in one line of its own when the sound goes; libpulse's own complaints (a
    // runtime folder it can't make in a home that can't be written, once a connection) go to
    // the system log, unless PULSE_LOG asks for them.
    static std::once_flag quiet;
    std::call_once(quiet, [] {
        if (getenv("PULSE_LOG") == nullptr) {
            setenv("PULSE_LOG_SYSLOG", "1", 0);
        }
    });
    std::unique_ptr<PulseOutput> output(new PulseOutput(wait));
    output->loop_ = pa_threaded_mainloop_new();
    if (output->loop_ == nullptr) {
        return nullptr;
    }
    output->context_ = pa_context_new(pa_threaded_mainloop_get_api(output->loop_), "Dublo");
    if (output->context_ == nullptr) {
        return nullptr;
    }
    pa_context_set_state_callback(
        output->context_,
        [](pa_context* context, void* self) {
            auto* out = static_cast<PulseOutput*>(self);
            switch (pa_context_get_state(context)) {
            case PA_CONTEXT_READY:
                // PipeWire's service names itself "PulseAudio (on PipeWire 0.3.65)".
                forget(pa_context_get_server_info(
                    context,
                    [](pa_context*, const pa_server_info* info, void* self) {
                        auto* out = static_cast<PulseOutput*>(self);
                        out->pipeWire_ = info != nullptr && info->server_name != nullptr &&
                                         std::strstr(info->server_name, "PipeWire") != nullptr;
                        out->named_ = true;
                        out->answeredAgain_ = true;
                        out->wait_.wake();
                    },
                    self));
                out->connection_ = State::Ready;
                break;
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED:
                out->connection_ = State::Failed;
                break;
            default:
                return;
            }
            out->wait_.wake();
        },
        output.get());
    if (pa_context_connect(output->context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        output->connection_ = State::Failed;
    }
    if (pa_threaded_mainloop_start(output->loop_) < 0) {
        return nullptr;
    }
    return output;
}

PulseOutput::~PulseOutput() {
    if (loop_ == nullptr) {
        return;
    }
    pa_threaded_mainloop_stop(loop_);
    closeStream();
    if (context_ != nullptr) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    pa_threaded_mainloop_free(loop_);
}

std::string PulseOutput::failure() {
    return pa_strerror(pa_context_errno(context_));
}

void PulseOutput::closeStream() {
    if (stream_ != nullptr) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
}

ServerOutput::Played PulseOutput::play(const Clip& clip, Clock::time_point giveUpAt) {
    Played played;
    const Clock::time_point clipEnd = Clock::now() + clipLength(clip);
    wait_.until(giveUpAt, [this] {
        return connection_ == State::Failed || (connection_ == State::Ready && named_);
    });
    if (connection_ == State::Failed) {
        const LoopLock lock(loop_);
        played.result = Result::Gone;
        played.failure = failure();
        return played;
    }
    if (!named_) {
        unanswered_ = true;
        return played;
    }

    {
        const LoopLock lock(loop_);
        closeStream();
        // PulseAudio puts half of what the target length leaves beyond two requests into the
        // device, and starts playing once it holds the whole clip. PipeWire's service (0.3.65)
        // is told to play from the first bytes instead: a stream that waits for a fill loses
        // its last part short of a step of its graph there, in a third of the cues, and then
        // never drains. There the stream starts corked and is uncorked once the clip is
        // written: a step of its graph that came before the clip's bytes would go by as
        // silence and skip as much of the clip, which 25 ms of silence ahead of each clip
        // covered, 25 ms later to the ear.
        const bool pipeWire = pipeWire_;
        samples_.assign(pipeWire ? 0 : bytesFor(leadIn) / sizeof(std::int16_t), 0);
        samples_.insert(samples_.end(), clip.samples.begin(), clip.samples.end());
        const auto bytes = static_cast<std::uint32_t>(samples_.size() * sizeof(std::int16_t));
        const std::uint32_t target = std::max(bytes, 4 * bytesFor(deviceLatency));
        const std::uint32_t request = (target - 2 * bytesFor(deviceLatency)) / 2 / 2 * 2;
        const pa_buffer_attr buffer{std::uint32_t(-1), target, pipeWire ? 0 : bytes, request,
                                    std::uint32_t(-1)};
        const pa_sample_spec format{PA_SAMPLE_S16NE, outputRate, 1};
        streamState_ = State::Waiting;
        timed_ = false;
        drained_ = false;
        asleep_ = false;
        // PipeWire's log names the stream's node by the game's name.
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, "node.name", nodeName);
        stream_ = pa_stream_new_with_proplist(context_, "cue", &format, nullptr, properties);
        pa_proplist_free(properties);
        if (stream_ == nullptr) {
            played.result = Result::Gone;
            played.failure = failure();
            return played;
        }
        // A sink that sleeps (suspended by the desktop's power saving or a player's command)
        // plays nothing until it wakes; a sink that sleeps only while idle wakes for the stream.
        pa_stream_set_suspended_callback(
            stream_,
            [](pa_stream* stream, void* self) {
                auto* out = static_cast<PulseOutput*>(self);
                out->asleep_ = pa_stream_is_suspended(stream) == 1;
                out->wait_.wake();
            },
            this);
        // Once the stream is there: the whole clip, the latency it then has (when its last
        // sample is heard), and its drain (it has been played out).
        pa_stream_set_state_callback(
            stream_,
            [](pa_stream* stream, void* self) {
                auto* out = static_cast<PulseOutput*>(self);
                switch (pa_stream_get_state(stream)) {
                case PA_STREAM_READY:
                    out->asleep_ = pa_stream_is_suspended(stream) == 1;
                    if (pa_stream_write(stream, out->samples_.data(),
                                        out->samples_.size() * sizeof(std::int16_t), nullptr, 0,
                                        PA_SEEK_RELATIVE) < 0) {
                        out->streamState_ = State::Failed;
                        break;
                    }
                    forget(pa_stream_update_timing_info(
                        stream,
                        [](pa_stream* stream, int success, void* self) {
                            auto* out = static_cast<PulseOutput*>(self);
                            // The answer for a stream given up and closed since speaks of
                            // nothing now playing.
                            if (success == 0 || stream != out->stream_) {
                                return;
                            }
                            pa_usec_t latency = 0;
                            int negative = 0;
                            if (pa_stream_get_latency(stream, &latency, &negative) < 0 ||
                                negative != 0) {
                                latency = 0;
                            }
                            out->heardByNs_ = nowNs() + static_cast<std::int64_t>(latency) * 1000;
                            out->timed_ = true;
                        },
                        self));
                    forget(pa_stream_drain(
                        stream,
                        [](pa_stream* stream, int success, void* self) {
                            auto* out = static_cast<PulseOutput*>(self);
                            // A drain that ends because its stream was given up and closed
                            // comes after the next clip's stream has begun: it is not that
                            // one's.
                            if (success == 0 || stream != out->stream_) {
                                return;
                            }
                            // PipeWire's service reports a stream's latency short by two steps
                            // of its graph, and its drain comes a step after the last sample
                            // was heard: there the drain tells. PulseAudio's drain comes
                            // 10-22 ms before the end, and its latency is right to 5 ms.
                            if (out->pipeWire_) {
                                out->heardByNs_ = nowNs();
                            }

                            out->drained_ = true;
                            out->wait_.wake();
                        },
                        self));
                    if (out->pipeWire_) {
                        // After the clip on the same connection: the server holds it by then.
                        forget(pa_stream_cork(stream, 0, nullptr, nullptr));
                    }
                    out->streamState_ = State::Ready;
                    break;
                case PA_STREAM_FAILED:
                case PA_STREAM_TERMINATED:
                    out->streamState_ = State::Failed;
                    break;
                default:
                    return;
                }
                out->wait_.wake();
            },
            this);
        const auto flags = static_cast<pa_stream_flags_t>(
            PA_STREAM_ADJUST_LATENCY | (pipeWire ? PA_STREAM_START_CORKED : PA_STREAM_NOFLAGS));
        if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0) {
            played.result = Result::Gone;
            played.failure = failure();
            closeStream();
            return played;
        }
    }

    const auto over = [this] {
        return drained_ || streamState_ == State::Failed || connection_ == State::Failed;
    };
    // On a sleeping sink the cue waits for it to wake only as long as the cue itself lasts: the
    // game keeps its pace, and the clip is dropped.
    wait_.until(giveUpAt, [&] { return over() || asleep_; });
    while (asleep_ && !over() && Clock::now() < clipEnd) {
        wait_.until(clipEnd, [&] { return over() || !asleep_; });
        if (!asleep_) {
            wait_.until(giveUpAt, [&] { return over() || asleep_; });
        }
    }
    const LoopLock lock(loop_);
    if (drained_) {
        played.result = Result::Heard;
        played.heardBy = Clock::time_point(std::chrono::nanoseconds(heardByNs_.load()));
    } else if (streamState_ == State::Failed || connection_ == State::Failed) {
        played.result = Result::Gone;
        played.failure = failure();
    } else if (asleep_) {
        played.result = Result::Asleep;
    } else {
        // The server holds the clip but doesn't play it: what it hasn't played yet is dropped
        // with the stream, and the next clips pass in silence until it answers again.
        unanswered_ = true;
        answeredAgain_ = false;
        forget(pa_context_get_server_info(
            context_,
            [](pa_context*, const pa_server_info*, void* self) {
                static_cast<PulseOutput*>(self)->answeredAgain_ = true;
            },
            this));
    }
    closeStream();
    return played;
}

bool PulseOutput::answering() {
    unanswered_ = unanswered_ && !answeredAgain_;
    return !unanswered_;
}

} // namespace dublo::sound
