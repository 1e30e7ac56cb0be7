// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/pipewire_output.h"

#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace dublo::sound {
namespace {

// The queue holds the longest clip a cue may have (ten seconds) with room to spare.
constexpr std::size_t queueSamples = std::size_t{1} << 19;
// How long the stream stays running after a clip before it pauses: the cues of a turn follow
// each other within this, and the stream is then ready for each at once.
constexpr std::chrono::milliseconds keptRunning{500};
// The graph's next steps may come a few milliseconds late on a busy machine (2.6 ms seen with
// eight busy processes beside the game): the play rather returns this much after the last
// sample is heard than before it.
constexpr std::chrono::milliseconds heardMargin{10};

// RAII for PipeWire's loop lock, taken by every call into it from the game's thread.
class LoopLock {
public:
    explicit LoopLock(pw_thread_loop* loop) : loop_(loop) { pw_thread_loop_lock(loop_); }
    ~LoopLock() { pw_thread_loop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pw_thread_loop* loop_;
};

} // namespace

PipeWireOutput::PipeWireOutput(CueWait& wait) : wait_(wait), queue_(queueSamples) {}

std::unique_ptr<PipeWireOutput> PipeWireOutput::open(CueWait& wait, Clock::time_point giveUpAt) {
    static std::once_flag initialised;
    std::call_once(initialised, [] {
        pw_init(nullptr, nullptr);
        // The game says in one line of its own when the sound goes; PipeWire's own warnings
        // (a missing realtime service, a server that went away) are left for PIPEWIRE_DEBUG.
        if (std::getenv("PIPEWIRE_DEBUG") == nullptr) {
            pw_log_set_level(SPA_LOG_LEVEL_NONE);
        }
    });
    std::unique_ptr<PipeWireOutput> output(new PipeWireOutput(wait));
    if (!output->connect(giveUpAt)) {
        return nullptr;
    }
    return output;
}

bool PipeWireOutput::connect(Clock::time_point giveUpAt) {
    loop_ = pw_thread_loop_new("dublo-sound", nullptr);
    if (loop_ == nullptr) {
        return false;
    }
    // PipeWire's configuration for clients that play: the thread that fills the graph's steps
    // runs at a realtime priority where the desktop grants one.
    context_ = pw_context_new(pw_thread_loop_get_loop(loop_),
                              pw_properties_new(PW_KEY_CONFIG_NAME, "client-rt.conf", nullptr), 0);
    if (context_ == nullptr || pw_thread_loop_start(loop_) < 0) {
        return false;
    }
    {
        const LoopLock lock(loop_);
        core_ = pw_context_connect(context_, nullptr, 0);
        if (core_ == nullptr) {
            // No PipeWire here.
            return false;
        }
        static const pw_core_events coreEvents = [] {
            pw_core_events events{};
            events.version = PW_VERSION_CORE_EVENTS;
            events.done = [](void* self, std::uint32_t id, int sequence) {
                auto* output = static_cast<PipeWireOutput*>(self);
                if (id == PW_ID_CORE && sequence == output->syncing_) {
                    output->synced_ = true;
                    output->wait_.wake();
                }
            };
            events.error = [](void* self, std::uint32_t id, int, int result, const char* message) {
                if (id == PW_ID_CORE && result == -EPIPE) {
                    static_cast<PipeWireOutput*>(self)->changed(PW_STREAM_STATE_ERROR, message);
                }
            };
            return events;
        }();
        pw_core_add_listener(core_, &coreListener_, &coreEvents, this);
        // Is there a sink? A desktop may run PipeWire for the screen alone, its sound on
        // PulseAudio: there the stream would wait for a sink that never comes.
        static const pw_registry_events registryEvents = [] {
            pw_registry_events events{};
            events.version = PW_VERSION_REGISTRY_EVENTS;
            events.global = [](void* self, std::uint32_t, std::uint32_t, const char* type,
                               std::uint32_t, const spa_dict* properties) {
                const char* kind = properties == nullptr
                                       ? nullptr
                                       : spa_dict_lookup(properties, PW_KEY_MEDIA_CLASS);
                if (std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0 && kind != nullptr &&
                    std::strcmp(kind, "Audio/Sink") == 0) {
                    static_cast<PipeWireOutput*>(self)->sinkSeen_ = true;
                }
            };
            return events;
        }();
        registry_ = pw_core_get_registry(core_, PW_VERSION_REGISTRY, 0);
        if (registry_ == nullptr) {
            return false;
        }
        pw_registry_add_listener(registry_, &registryListener_, &registryEvents, this);
        syncing_ = pw_core_sync(core_, PW_ID_CORE, 0);
    }
    wait_.until(giveUpAt, [this] { return synced_ || failed_; });
    if (!synced_ || failed_ || !sinkSeen_) {
        return false;
    }

    const LoopLock lock(loop_);
    // The sink is known: the registry's news of the desktop's other objects are not wanted.
    pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry_));
    registry_ = nullptr;
    // No step is asked for: the graph keeps the one the desktop runs at.
    pw_properties* properties = pw_properties_new(
        PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback", PW_KEY_MEDIA_ROLE, "Game",
        PW_KEY_NODE_NAME, nodeName, PW_KEY_NODE_DESCRIPTION, "Dublo", nullptr);
    stream_ = pw_stream_new(core_, "Dublo", properties);
    if (stream_ == nullptr) {
        return false;
    }
    static const pw_stream_events streamEvents = [] {
        pw_stream_events events{};
        events.version = PW_VERSION_STREAM_EVENTS;
        events.state_changed = [](void* self, pw_stream_state, pw_stream_state state,
                                  const char* error) {
            static_cast<PipeWireOutput*>(self)->changed(state, error);
        };
        events.process = [](void* self) { static_cast<PipeWireOutput*>(self)->process(); };
        return events;
    }();
    pw_stream_add_listener(stream_, &streamListener_, &streamEvents, this);
    spa_audio_info_raw format{};
    format.format = SPA_AUDIO_FORMAT_S16;
    format.rate = outputRate;
    format.channels = 1;
    format.position[0] = SPA_AUDIO_CHANNEL_MONO;
    std::uint8_t space[512];
    spa_pod_builder builder{};
    spa_pod_builder_init(&builder, space, sizeof space);
    const spa_pod* formats[] = {
        spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &format)};
    // Filled on PipeWire's own thread as each step comes: the game's thread is never on the
    // graph's schedule.
    const auto flags =
        static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                     PW_STREAM_FLAG_RT_PROCESS | PW_STREAM_FLAG_INACTIVE);
    if (pw_stream_connect(stream_, PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, formats, 1) < 0) {
        return false;
    }
    pw_loop* loop = pw_thread_loop_get_loop(loop_);
    idleTimer_ = pw_loop_add_timer(
        loop, [](void* self, std::uint64_t) { static_cast<PipeWireOutput*>(self)->pauseIfIdle(); },
        this);
    heard_ = pw_loop_add_event(
        loop, [](void* self, std::uint64_t) { static_cast<PipeWireOutput*>(self)->wait_.wake(); },
        this);
    return idleTimer_ != nullptr && heard_ != nullptr;
}

PipeWireOutput::~PipeWireOutput() {
    if (loop_ != nullptr) {
        pw_thread_loop_stop(loop_);
    }
    if (idleTimer_ != nullptr) {
        pw_loop_destroy_source(pw_thread_loop_get_loop(loop_), idleTimer_);
    }
    if (heard_ != nullptr) {
        pw_loop_destroy_source(pw_thread_loop_get_loop(loop_), heard_);
    }
    if (stream_ != nullptr) {
        pw_stream_destroy(stream_);
    }
    if (registry_ != nullptr) {
        pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry_));
    }
    if (core_ != nullptr) {
        pw_core_disconnect(core_);
    }
    if (context_ != nullptr) {
        pw_context_destroy(context_);
    }
    if (loop_ != nullptr) {
        pw_thread_loop_destroy(loop_);
    }
}

ServerOutput::Played PipeWireOutput::play(const Clip& clip, Clock::time_point giveUpAt) {
    // Everything queued before has been taken by the graph or dropped (see answering()).
    const std::uint64_t start = written_.load(std::memory_order_relaxed);
    const std::size_t count = std::min(clip.samples.size(), queue_.size());
    for (std::size_t i = 0; i < count; ++i) {
        queue_[(start + i) % queue_.size()] = clip.samples[i];
    }
    const std::uint64_t end = start + count;
    written_.store(end, std::memory_order_release);
    {
        const LoopLock lock(loop_);
        pw_stream_set_active(stream_, true);
    }
    Played played;
    wait_.until(giveUpAt, [&] {
        return takenUpTo_.load(std::memory_order_acquire) >= end || failed_.load();
    });
    if (takenUpTo_.load(std::memory_order_acquire) < end) {
        // Whatever the graph hasn't taken yet is never heard.
        dropBefore_.store(end, std::memory_order_release);
        if (failed_) {
            played.result = Result::Gone;
            played.failure = failure_;
            return played;
        }
        unanswered_ = true;
        stepsWhenUnanswered_ = steps_.load(std::memory_order_acquire);
        return played;
    }
    played.result = Result::Heard;
    played.heardBy = Clock::time_point(std::chrono::nanoseconds(heardByNs_.load()));
    // Running a little longer, in case another clip follows.
    const LoopLock lock(loop_);
    timespec pause{};
    pause.tv_nsec = std::chrono::nanoseconds(keptRunning).count();
    pw_loop_update_timer(pw_thread_loop_get_loop(loop_), idleTimer_, &pause, nullptr, false);
    return played;
}

bool PipeWireOutput::answering() {
    // A step asked for since the play gave up has also dropped what that play had queued.
    unanswered_ = unanswered_ && steps_.load(std::memory_order_acquire) == stepsWhenUnanswered_;
    return !failed_ && !unanswered_;
}

void PipeWireOutput::process() {
    pw_buffer* buffer = pw_stream_dequeue_buffer(stream_);
    if (buffer == nullptr) {
        return;
    }
    spa_data& data = buffer->buffer->datas[0];
    auto* into = static_cast<std::int16_t*>(data.data);
    if (into == nullptr) {
        pw_stream_queue_buffer(stream_, buffer);
        return;
    }
    const std::size_t room = data.maxsize / sizeof(std::int16_t);
    const std::size_t frames =
        buffer->requested != 0 ? std::min<std::size_t>(room, buffer->requested) : room;
    const std::uint64_t written = written_.load(std::memory_order_acquire);
    const std::uint64_t read =
        std::min(written, std::max(read_.load(std::memory_order_relaxed),
                                   dropBefore_.load(std::memory_order_acquire)));
    const auto copied = static_cast<std::size_t>(std::min<std::uint64_t>(frames, written - read));
    for (std::size_t i = 0; i < copied; ++i) {
        into[i] = queue_[(read + i) % queue_.size()];
    }
    std::fill(into + copied, into + frames, std::int16_t{0});
    read_.store(read + copied, std::memory_order_release);
    if (copied != 0 && read + copied == written) {
        // The buffer filled now goes to the graph at its next step, and each step's first
        // sample is heard after the graph's delay (the device's included, and the
        // resampler's): the clip's last one is heard `copied` samples later.
        pw_time time{};
        const bool timed = pw_stream_get_time_n(stream_, &time, sizeof time) == 0 &&
                           time.now != 0 && time.rate.denom != 0;
        const auto delay =
            timed ? std::chrono::nanoseconds(time.delay * time.rate.num *
                                             std::int64_t{1'000'000'000} / time.rate.denom)
                  : std::chrono::nanoseconds(0);
        const auto ahead = static_cast<std::int64_t>(frames + time.buffered + copied);
        const auto now =
            timed ? std::chrono::nanoseconds(time.now) : Clock::now().time_since_epoch();
        heardByNs_.store((now + delay +
                          std::chrono::nanoseconds(ahead * 1'000'000'000 / outputRate) +
                          heardMargin)
                             .count());
        takenUpTo_.store(written, std::memory_order_release);
        pw_loop_signal_event(pw_thread_loop_get_loop(loop_), heard_);
    }
    steps_.fetch_add(1, std::memory_order_release);
    data.chunk->offset = 0;
    data.chunk->stride = sizeof(std::int16_t);
    data.chunk->size = static_cast<std::uint32_t>(frames * sizeof(std::int16_t));
    pw_stream_queue_buffer(stream_, buffer);
}

void PipeWireOutput::changed(pw_stream_state state, const char* error) {
    if ((state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED) && !failed_) {
        failure_ = error != nullptr ? error : "the sound server went away";
        failed_ = true;
    }
    wait_.wake();
}

void PipeWireOutput::pauseIfIdle() {
    if (read_.load(std::memory_order_acquire) == written_.load(std::memory_order_acquire)) {
        pw_stream_set_active(stream_, false);
    }
}

} // namespace dublo::sound
