// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/audio_output.h"

#include "media/sound/pipewire_library.h"
#include "media/sound/pipewire_output.h"
#include "media/sound/pulse_library.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace dublo::sound {
namespace {

using Outcome = AudioOutput::Outcome;

// Through the PulseAudio protocol (PulseAudio, or PipeWire's PulseAudio service where PipeWire's
// own client library is missing):
//
// The device's share of a stream's latency. The server takes the whole clip at once, so that
// nothing on the game's side has to keep up while it plays, busy as the cores may be (refilled
// 100 ms ahead as it played, a quarter of the cues lost pieces on two cores that a dozen
// compilers kept busy); asked for a latency of the whole clip, it keeps all but this in the
// stream's own queue.
constexpr std::chrono::milliseconds deviceLatency{20};
// Silence ahead of each clip: a new stream on a sink that is already playing may lose its
// first few milliseconds while the server fits it in, and so they are silence.
constexpr std::chrono::milliseconds leadIn{10};
// On PipeWire's service, which plays the stream from its first bytes (see stream()), a step
// of its graph that comes before the clip's bytes have arrived goes by as silence and skips as
// much of the stream: the silence ahead is a step long there (1024 frames at 44.1 kHz, the
// default).
constexpr std::chrono::milliseconds pipeWireLeadIn{25};
// How long beyond its own length a clip waits for a server that doesn't answer before it
// passes in silence: far beyond a stream's start on a busy machine (under 0.2 s).
constexpr std::chrono::seconds answerMargin{2};
// How long past the latency it reports the play waits for a server's drain. PipeWire (0.3.65,
// through its PulseAudio service) reports a stream's latency short by two steps of its graph,
// and its drain returns a step after the last sample was heard: 46 ms short and 23 ms late at
// 1024 frames at 44.1 kHz, its default step; 92 and 47 ms at twice that step. A drain that
// never comes (a server that stops answering in the middle) holds the game no longer than this.
constexpr std::chrono::milliseconds drainMargin{200};

std::uint32_t bytesFor(std::chrono::milliseconds time) {
    return static_cast<std::uint32_t>(outputRate * time.count() / 1000 * sizeof(std::int16_t));
}

// Which server plays: PipeWire's PulseAudio service names itself "PulseAudio (on PipeWire
// 0.3.65)". Unknown if it can't be asked.
AudioOutput::Server askServer(const PulseApi& pulse) {
    pa_mainloop* loop = pulse.mainloopNew();
    if (loop == nullptr) {
        return AudioOutput::Server::Unknown;
    }
    std::optional<std::string> name;
    pa_context* context = pulse.contextNew(pulse.mainloopGetApi(loop), "Dublo");
    if (context != nullptr &&
        pulse.contextConnect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
        pa_context_state_t state = pulse.contextGetState(context);
        while (state != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state) &&
               pulse.mainloopIterate(loop, 1, nullptr) >= 0) {
            state = pulse.contextGetState(context);
        }
        pa_operation* asking = state != PA_CONTEXT_READY
                                   ? nullptr
                                   : pulse.contextGetServerInfo(
                                         context,
                                         [](pa_context*, const pa_server_info* info, void* into) {
                                             *static_cast<std::optional<std::string>*>(into) =
                                                 info != nullptr && info->server_name != nullptr
                                                     ? info->server_name
                                                     : "";
                                         },
                                         &name);
        while (asking != nullptr && pulse.operationGetState(asking) == PA_OPERATION_RUNNING &&
               pulse.mainloopIterate(loop, 1, nullptr) >= 0) {
        }
        if (asking != nullptr) {
            pulse.operationUnref(asking);
        }
        pulse.contextDisconnect(context);
    }
    if (context != nullptr) {
        pulse.contextUnref(context);
    }
    pulse.mainloopFree(loop);
    if (!name) {
        return AudioOutput::Server::Unknown;
    }
    return name->find("PipeWire") != std::string::npos ? AudioOutput::Server::PipeWire
                                                       : AudioOutput::Server::PulseAudio;
}

// A stream to the server; closed when it goes.
struct Stream {
    const PulseApi& pulse;
    pa_simple* stream;
    ~Stream() {
        if (stream != nullptr) {
            pulse.simpleFree(stream);
        }
    }
};

} // namespace

// What a clip's worker tells the play waiting for it.
struct AudioOutput::Progress {
    std::mutex mutex;
    bool settled = false;      // the stream has been made and written to, or failed
    bool written = false;      // the server holds the whole clip
    bool connected = true;     // false: no server to play on
    bool drainTells = false;   // the drain, not the latency, tells when the clip was heard
    bool done = false;         // the worker has finished, the stream is closed
    Clock::time_point heardBy; // when its last sample will have been heard
    std::string failure;       // why the clip was not heard, if it wasn't
};

// The stream's whole life, on the clip's own thread: the blocking calls of the simple client
// wait for the server, and a server that stops answering (stopped, swapped out) would hold
// them, and the game with them, for as long as it stays so.
void AudioOutput::stream(const PulseApi& pulse, std::vector<std::int16_t> samples,
                         const std::shared_ptr<Progress>& progress,
                         const std::shared_ptr<std::atomic<Server>>& server, CueWait& wait) {
    if (*server == Server::Unknown) {
        *server = askServer(pulse);
    }
    const bool pipeWire = *server == Server::PipeWire;
    int error = 0;
    const pa_sample_spec format{PA_SAMPLE_S16NE, outputRate, 1};
    // The server puts half of what the target length leaves beyond two requests into the
    // device (simple streams adjust the latency), and starts playing once it holds the whole
    // clip. PipeWire (0.3.65, through its PulseAudio service) is told to play from the first
    // bytes instead (silence and clip go in one write): a stream that waits for a fill loses
    // its last part short of a step of the graph there, in a third of the cues, and then never
    // drains; PulseAudio's drain of such a stream comes hundreds of milliseconds late.
    const std::uint32_t lead = bytesFor(pipeWire ? pipeWireLeadIn : leadIn);
    samples.insert(samples.begin(), lead / sizeof(std::int16_t), 0);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const std::uint32_t target = std::max(bytes, 4 * bytesFor(deviceLatency));
    const std::uint32_t request = (target - 2 * bytesFor(deviceLatency)) / 2 / 2 * 2;
    const pa_buffer_attr buffer{std::uint32_t(-1), target, pipeWire ? 0 : std::uint32_t(-1),
                                request, std::uint32_t(-1)};
    const Stream stream{pulse, pulse.simpleNew(nullptr, "Dublo", PA_STREAM_PLAYBACK, nullptr, "cue",
                                               &format, nullptr, &buffer, &error)};
    pa_usec_t latency = 0;
    const bool written = stream.stream != nullptr &&
                         pulse.simpleWrite(stream.stream, samples.data(), bytes, &error) >= 0 &&
                         (latency = pulse.simpleGetLatency(stream.stream, &error)) != pa_usec_t(-1);
    {
        const std::lock_guard lock(progress->mutex);
        progress->settled = true;
        progress->written = written;
        progress->connected = stream.stream != nullptr;
        progress->drainTells = pipeWire;
        progress->heardBy = Clock::now() + std::chrono::microseconds(latency);
        if (!written) {
            progress->failure = pulse.strerror(error);
            // The next server may be another.
            *server = Server::Unknown;
        }
    }
    wait.wake();
    // When is the last sample heard? Timed against the recorded sink: PulseAudio's drain
    // returns 10-22 ms before it (the device's part is still to play) and its latency, asked
    // once the clip is written, is right to 5 ms; on PipeWire the latency falls short by two
    // steps of its graph and the drain returns a step after it. So the play waits for the
    // latency on PulseAudio and for the drain on PipeWire, but at most drainMargin beyond the
    // latency; the drain goes on here, since closing the stream before it would cut the
    // clip's end.
    if (written) {
        pulse.simpleDrain(stream.stream, &error);
    }
}

AudioOutput::AudioOutput(CueWait& wait) : wait_(wait) {}

AudioOutput::~AudioOutput() {
    shutDown();
}

std::optional<Outcome> AudioOutput::playOnPipeWire(const Clip& clip, Clock::time_point started,
                                                   std::chrono::nanoseconds length) {
    const auto giveUpAt = started + length + answerMargin;
    if (pipeWire_ == nullptr && !noPipeWire_) {
        if (const PipeWireApi* api = pipeWireApi()) {
            pipeWire_ = PipeWireOutput::open(*api, wait_, giveUpAt);
        }
        noPipeWire_ = pipeWire_ == nullptr;
    }
    if (pipeWire_ == nullptr) {
        return std::nullopt;
    }
    if (!pipeWire_->answering()) {
        report("the sound server does not answer");
        wait_.sleepUntil(started + length);
        return Outcome::Played;
    }
    const PipeWireOutput::Played played = pipeWire_->play(clip.samples, giveUpAt);
    switch (played.result) {
    case PipeWireOutput::Result::Heard:
        // Never before the clip's own length, and never beyond what a server that doesn't
        // answer may hold it.
        reported_ = false;
        wait_.sleepUntil(std::clamp(played.heardBy, started + length, giveUpAt));
        break;
    case PipeWireOutput::Result::Lost:
        // The rest of the clip passes in silence; the next looks for a server anew.
        report(played.failure);
        pipeWire_.reset();
        wait_.sleepUntil(started + length);
        break;
    case PipeWireOutput::Result::NoAnswer:
        report("the sound server does not answer");
        break;
    }
    return Outcome::Played;
}

AudioOutput::Outcome AudioOutput::play(const Clip& clip) {
    const auto started = Clock::now();
    const std::lock_guard lock(mutex_);
    const auto length = clipLength(clip);
    if (const std::optional<Outcome> outcome = playOnPipeWire(clip, started, length)) {
        return *outcome;
    }
    const char* unloadable = nullptr;
    const PulseApi* pulse = pulseApi(&unloadable);
    if (pulse == nullptr) {
        report(unloadable);
        noPipeWire_ = false;
        // Silence as long as the clip from its call, the look for a server included.
        wait_.sleepUntil(started + length);
        return Outcome::NoDevice;
    }
    if (!finishWorkers()) {
        // A stream is still stuck with a server that doesn't answer.
        report("the sound server does not answer");
        wait_.sleepUntil(started + length);
        return Outcome::Played;
    }
    auto progress = std::make_shared<Progress>();
    workers_.push_back({std::thread([pulse, samples = clip.samples, progress, server = server_,
                                     &wait = wait_]() mutable {
                            stream(*pulse, std::move(samples), progress, server, wait);
                            {
                                const std::lock_guard lock(progress->mutex);
                                progress->done = true;
                            }
                            wait.wake();
                        }),
                        progress});
    const auto settled = [&] {
        const std::lock_guard lock(progress->mutex);
        return progress->settled;
    };
    wait_.until(started + length + answerMargin, settled);
    if (!settled()) {
        report("the sound server does not answer");
        return Outcome::Played;
    }
    std::unique_lock told(progress->mutex);
    if (!progress->connected) {
        const std::string why = progress->failure;
        told.unlock();
        report(why);
        noPipeWire_ = false;
        // Silence as long as the clip from its call, the look for a server included.
        wait_.sleepUntil(started + length);
        return Outcome::NoDevice;
    }
    const bool heard = progress->written;
    const std::string why = progress->failure;
    const auto heardBy = progress->heardBy;
    const bool drainTells = progress->drainTells;
    told.unlock();
    if (heard) {
        // By the latency, or by the drain, yet at most drainMargin beyond the latency: see
        // stream().
        if (drainTells) {
            wait_.until(heardBy + drainMargin, [&] {
                const std::lock_guard done(progress->mutex);
                return progress->done;
            });
        }
        wait_.sleepUntil(heardBy);
        reported_ = false;
    } else {
        // The server went away: the rest of the clip passes in silence.
        report(why);
        noPipeWire_ = false;
    }
    // Whatever the server's pace, a clip never ends before its own length.
    wait_.sleepUntil(started + length);
    return Outcome::Played;
}

bool AudioOutput::finishWorkers() {
    bool answering = true;
    std::erase_if(workers_, [&](Worker& worker) {
        const std::lock_guard lock(worker.progress->mutex);
        if (worker.progress->done) {
            worker.thread.join();
        } else {
            answering = answering && worker.progress->settled;
        }
        return worker.progress->done;
    });
    return answering;
}

void AudioOutput::prepare() {
    const std::lock_guard lock(mutex_);
    if (!loader_.joinable()) {
        loader_ = std::thread([] {
            pipeWireApi();
            pulseApi();
        });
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

void AudioOutput::shutDown() {
    const std::lock_guard lock(mutex_);
    if (loader_.joinable()) {
        loader_.join();
    }
    // A stream that is only draining is waited for; one stuck with a server that doesn't
    // answer is left to itself.
    for (Worker& worker : workers_) {
        const auto done = [&] {
            const std::lock_guard lock(worker.progress->mutex);
            return worker.progress->done;
        };
        wait_.until(Clock::now() + std::chrono::seconds(1), done);
        if (done()) {
            worker.thread.join();
        } else {
            worker.thread.detach();
        }
    }
    workers_.clear();
    pipeWire_.reset();
    noPipeWire_ = false;
    reported_ = false;
    *server_ = Server::Unknown;
}

} // namespace dublo::sound
