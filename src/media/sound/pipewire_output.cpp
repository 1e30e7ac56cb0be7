// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/pipewire_output.h"

#include "media/sound/clip.h"

#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace dublo::sound {
namespace {

// The graph's step the stream asks for: 11.6 ms. A clip's first sample is heard a step or two
// after it is handed over (the step being played, then its own), so the shorter the step the
// sooner; PipeWire runs the whole graph at the shortest step any of its streams asks for, as
// long as the desktop allows it (virtual machines often keep 1024 frames at least).
constexpr const char* stepAsked = "256/22050";
// How long the stream stays running after a clip before it pauses: the cues of a turn follow
// each other within this, and the stream is then ready for each at once.
constexpr std::chrono::milliseconds keptRunning{500};
// The graph's next steps may come a little late on a busy machine: the play rather returns
// this much after the last sample is heard than before it.
constexpr std::chrono::milliseconds heardMargin{2};

// RAII for PipeWire's loop lock, taken by every call into it from the game's threads.
class LoopLock {
public:
    LoopLock(const PipeWireApi& api, pw_thread_loop* loop) : api_(api), loop_(loop) {
        api_.threadLoopLock(loop_);
    }
    ~LoopLock() { api_.threadLoopUnlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    const PipeWireApi& api_;
    pw_thread_loop* loop_;
};

PipeWireOutput::Clock::time_point fromNanoseconds(std::int64_t nanoseconds) {
    return PipeWireOutput::Clock::time_point(std::chrono::nanoseconds(nanoseconds));
}

} // namespace

std::unique_ptr<PipeWireOutput> PipeWireOutput::open(const PipeWireApi& api, CueWait& wait,
                                                     Clock::time_point giveUpAt) {
    static std::once_flag initialised;
    std::call_once(initialised, [&api] {
        api.init(nullptr, nullptr);
        // The game says in one line of its own when the sound goes; PipeWire's own warnings
        // (a missing realtime service, a server that went away) are left for PIPEWIRE_DEBUG.
        if (std::getenv("PIPEWIRE_DEBUG") == nullptr) {
            api.logSetLevel(SPA_LOG_LEVEL_NONE);
        }
    });
    std::unique_ptr<PipeWireOutput> output(new PipeWireOutput(api, wait));
    if (!output->connect(giveUpAt)) {
        return nullptr;
    }
    return output;
}

bool PipeWireOutput::connect(Clock::time_point giveUpAt) {
    loop_ = api_.threadLoopNew("dublo-sound", nullptr);
    if (loop_ == nullptr) {
        return false;
    }
    // PipeWire's configuration for clients that play: the thread that fills the graph's steps
    // runs at a realtime priority where the desktop grants one, so that busy cores don't make
    // it miss a step.
    context_ =
        api_.contextNew(api_.threadLoopGetLoop(loop_),
                        api_.propertiesNew(PW_KEY_CONFIG_NAME, "client-rt.conf", nullptr), 0);
    if (context_ == nullptr || api_.threadLoopStart(loop_) < 0) {
        return false;
    }
    {
        const LoopLock lock(api_, loop_);
        core_ = api_.contextConnect(context_, nullptr, 0);
        if (core_ == nullptr) {
            // No PipeWire here.
            return false;
        }
        static const pw_core_events coreEvents = [] {
            pw_core_events events{};
            events.version = PW_VERSION_CORE_EVENTS;
            events.done = [](void* self, std::uint32_t id, int sequence) {
                auto* output = static_cast<PipeWireOutput*>(self);
                {
                    const std::lock_guard told(output->mutex_);
                    if (id != PW_ID_CORE || sequence != output->syncing_) {
                        return;
                    }
                    output->synced_ = true;
                }
                output->wait_.wake();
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
                    auto* output = static_cast<PipeWireOutput*>(self);
                    const std::lock_guard told(output->mutex_);
                    output->sinkSeen_ = true;
                }
            };
            return events;
        }();
        registry_ = pw_core_get_registry(core_, PW_VERSION_REGISTRY, 0);
        if (registry_ == nullptr) {
            return false;
        }
        pw_registry_add_listener(registry_, &registryListener_, &registryEvents, this);
        const std::lock_guard told(mutex_);
        syncing_ = pw_core_sync(core_, PW_ID_CORE, 0);
    }
    wait_.until(giveUpAt, [this] {
        const std::lock_guard told(mutex_);
        return synced_ || failed_;
    });
    {
        const std::lock_guard told(mutex_);
        if (!synced_ || failed_ || !sinkSeen_) {
            return false;
        }
    }

    const LoopLock lock(api_, loop_);
    // The sink is known: the registry's news of the desktop's other objects are not wanted.
    api_.proxyDestroy(reinterpret_cast<pw_proxy*>(registry_));
    registry_ = nullptr;
    pw_properties* properties = api_.propertiesNew(
        PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback", PW_KEY_MEDIA_ROLE, "Game",
        PW_KEY_NODE_NAME, "dublo", PW_KEY_NODE_DESCRIPTION, "Dublo", PW_KEY_NODE_LATENCY, stepAsked,
        nullptr);
    stream_ = api_.streamNew(core_, "Dublo", properties);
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
    api_.streamAddListener(stream_, &streamListener_, &streamEvents, this);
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
    // Played from PipeWire's own thread as each step comes: the game's threads are never on
    // the graph's schedule.
    const auto flags =
        static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                     PW_STREAM_FLAG_RT_PROCESS | PW_STREAM_FLAG_INACTIVE);
    if (api_.streamConnect(stream_, PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, formats, 1) < 0) {
        return false;
    }
    idleTimer_ = pw_loop_add_timer(
        api_.threadLoopGetLoop(loop_),
        [](void* self, std::uint64_t) { static_cast<PipeWireOutput*>(self)->pauseIfIdle(); }, this);
    return idleTimer_ != nullptr;
}

PipeWireOutput::~PipeWireOutput() {
    if (loop_ != nullptr) {
        api_.threadLoopStop(loop_);
    }
    if (idleTimer_ != nullptr) {
        pw_loop_destroy_source(api_.threadLoopGetLoop(loop_), idleTimer_);
    }
    if (stream_ != nullptr) {
        api_.streamDestroy(stream_);
    }
    if (registry_ != nullptr) {
        api_.proxyDestroy(reinterpret_cast<pw_proxy*>(registry_));
    }
    if (core_ != nullptr) {
        api_.coreDisconnect(core_);
    }
    if (context_ != nullptr) {
        api_.contextDestroy(context_);
    }
    if (loop_ != nullptr) {
        api_.threadLoopDestroy(loop_);
    }
}

PipeWireOutput::Played PipeWireOutput::play(const std::vector<std::int16_t>& samples,
                                            Clock::time_point giveUpAt) {
    {
        const std::lock_guard told(mutex_);
        clip_ = &samples;
        handed_ = 0;
        finished_ = false;
    }
    {
        const LoopLock lock(api_, loop_);
        api_.streamSetActive(stream_, true);
    }
    Played played;
    wait_.until(giveUpAt, [this] {
        const std::lock_guard told(mutex_);
        return finished_ || failed_;
    });
    std::unique_lock told(mutex_);
    clip_ = nullptr;
    if (failed_) {
        played.result = Result::Lost;
        played.failure = failure_;
        return played;
    }
    if (!finished_) {
        unanswered_ = true;
        stepsWhenUnanswered_ = steps_;
        return played;
    }
    played.result = Result::Heard;
    played.heardBy = heardBy_;
    told.unlock();
    // Running a little longer, in case another clip follows.
    const LoopLock lock(api_, loop_);
    timespec pause{};
    pause.tv_nsec = std::chrono::nanoseconds(keptRunning).count();
    pw_loop_update_timer(api_.threadLoopGetLoop(loop_), idleTimer_, &pause, nullptr, false);
    return played;
}

bool PipeWireOutput::answering() {
    const std::lock_guard told(mutex_);
    unanswered_ = unanswered_ && steps_ == stepsWhenUnanswered_;
    return !failed_ && !unanswered_;
}

void PipeWireOutput::process() {
    pw_buffer* buffer = api_.streamDequeueBuffer(stream_);
    if (buffer == nullptr) {
        return;
    }
    spa_data& data = buffer->buffer->datas[0];
    auto* into = static_cast<std::int16_t*>(data.data);
    if (into == nullptr) {
        api_.streamQueueBuffer(stream_, buffer);
        return;
    }
    const std::size_t room = data.maxsize / sizeof(std::int16_t);
    const std::size_t frames =
        buffer->requested != 0 ? std::min<std::size_t>(room, buffer->requested) : room;
    std::size_t copied = 0;
    bool finishedNow = false;
    {
        const std::lock_guard told(mutex_);
        ++steps_;
        if (clip_ != nullptr && !finished_) {
            copied = std::min(frames, clip_->size() - handed_);
            std::copy_n(clip_->data() + handed_, copied, into);
            handed_ += copied;
            if (handed_ == clip_->size()) {
                // The buffer filled now goes to the graph at its next step, and each step's
                // first sample is heard after the graph's delay (the device's included, and the
                // resampler's): the clip's last one is heard `copied` samples later.
                pw_time time{};
                const bool timed = api_.streamGetTimeN(stream_, &time, sizeof time) == 0 &&
                                   time.now != 0 && time.rate.denom != 0;
                const auto delay =
                    timed ? std::chrono::nanoseconds(time.delay * time.rate.num *
                                                     std::int64_t{1'000'000'000} / time.rate.denom)
                          : std::chrono::nanoseconds(0);
                const auto ahead = static_cast<std::int64_t>(frames + time.buffered + copied);
                heardBy_ = (timed ? fromNanoseconds(time.now) : Clock::now()) + delay +
                           std::chrono::nanoseconds(ahead * 1'000'000'000 / outputRate) +
                           heardMargin;
                finished_ = true;
                finishedNow = true;
            }
        }
    }
    if (finishedNow) {
        wait_.wake();
    }
    std::fill(into + copied, into + frames, std::int16_t{0});
    data.chunk->offset = 0;
    data.chunk->stride = sizeof(std::int16_t);
    data.chunk->size = static_cast<std::uint32_t>(frames * sizeof(std::int16_t));
    api_.streamQueueBuffer(stream_, buffer);
}

void PipeWireOutput::changed(pw_stream_state state, const char* error) {
    {
        const std::lock_guard told(mutex_);
        if (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED) {
            failed_ = true;
            failure_ = error != nullptr ? error : "the sound server went away";
        }
    }
    wait_.wake();
}

void PipeWireOutput::pauseIfIdle() {
    bool idle = false;
    {
        const std::lock_guard told(mutex_);
        idle = clip_ == nullptr;
    }
    if (idle) {
        api_.streamSetActive(stream_, false);
    }
}

} // namespace dublo::sound
