// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// A real sound server for the sound tests and benchmarks: a private PulseAudio daemon with one
// null sink, and a recording of that sink's monitor with the time each sample was played.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace dublo::soundtest {

// Seconds on CLOCK_MONOTONIC, the clock the null sink plays by.
inline double monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Context switches of every thread of the process but the calling one, from /proc.
inline long otherThreadsSwitches() {
    const std::string self = std::to_string(gettid());
    long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) {
            continue;
        }
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                total += std::stol(line.substr(line.find(':') + 1));
            }
        }
    }
    return total;
}

// Starts a program with its standard output into `outFd` (or its log file) and its standard
// error into the log file, with this process's environment and `settings` ("NAME=value")
// before it; its process id, or -1.
inline pid_t spawnProgram(const std::vector<std::string>& arguments,
                          const std::filesystem::path& log, int outFd = -1,
                          const std::vector<std::string>& settings = {}) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& setting : settings) {
        envp.push_back(const_cast<char*>(setting.c_str()));
    }
    for (char** entry = environ; *entry != nullptr; ++entry) {
        envp.push_back(*entry);
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    }
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

inline void stopProgram(pid_t& pid, int signal = SIGTERM) {
    if (pid <= 0) {
        return;
    }
    ::kill(pid, signal);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

inline bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t at = 0;
    while (at <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', at), folders.size());
        if (access((folders.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
        at = end + 1;
    }
    return false;
}

// Runs a program to its end; whether it succeeded.
inline bool runProgram(const std::vector<std::string>& arguments, const std::filesystem::path& log,
                       const std::vector<std::string>& settings = {}) {
    const pid_t pid = spawnProgram(arguments, log, -1, settings);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The sound servers Linux desktops run, as the game reaches them: PulseAudio itself, PipeWire
// natively, or PipeWire through its PulseAudio service, as where PipeWire's client library is
// missing.
enum class ServerKind { PulseAudio, PipeWire, PipeWireViaPulse };

inline const char* nameOf(ServerKind kind) {
    switch (kind) {
    case ServerKind::PulseAudio:
        return "PulseAudio";
    case ServerKind::PipeWire:
        return "PipeWire";
    case ServerKind::PipeWireViaPulse:
        return "PipeWireViaPulse";
    }
    return "";
}

inline bool isPipeWire(ServerKind kind) {
    return kind != ServerKind::PulseAudio;
}

inline void PrintTo(ServerKind kind, std::ostream* out) {
    *out << nameOf(kind);
}

// PipeWire's graph runs in steps of this many frames in the tests: 23.2 ms at the cues' rate,
// the step of its default quantum (1024 frames at 44.1 kHz). Forced, so that a recording of
// its sink knows when each sample it gets is heard.
inline constexpr int pipeWireStep = 512;

// A sound server of this process's own, its sockets in `folder`, with a null sink named
// "nullsink" as the default sink that plays `rate` Hz mono 16-bit, the cues' own format, so
// that what it plays is sample for sample what the client sent. PULSE_SERVER and
// PIPEWIRE_RUNTIME_DIR name it while it lives, so that the game's cues go to it (PipeWire's own
// socket is named only where the game is to reach it natively). PulseAudio runs with nothing
// loaded but its socket and that sink; PipeWire with its session manager and PulseAudio service
// on a session bus of its own, its graph at `rate`.
class PrivateSoundServer {
public:
    PrivateSoundServer(ServerKind kind, std::filesystem::path folder, int rate)
        : kind_(kind), folder_(std::move(folder)), rate_(rate) {
        std::filesystem::create_directories(folder_ / "run");
        std::filesystem::permissions(folder_ / "run", std::filesystem::perms::owner_all);
        std::filesystem::create_directories(folder_ / "home");
        setenv("PULSE_SERVER", ("unix:" + socket().string()).c_str(), 1);
        const auto native = kind_ == ServerKind::PipeWire ? folder_ / "run" : folder_ / "none";
        setenv("PIPEWIRE_RUNTIME_DIR", native.c_str(), 1);
    }
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;
    ~PrivateSoundServer() {
        stop(SIGTERM);
        unsetenv("PULSE_SERVER");
        unsetenv("PIPEWIRE_RUNTIME_DIR");
    }

    static bool installed(ServerKind kind) {
        if (kind == ServerKind::PulseAudio) {
            return onPath("pulseaudio") && onPath("parec");
        }
        return onPath("pipewire") && onPath("pipewire-pulse") && onPath("wireplumber") &&
               onPath("dbus-daemon") && onPath("pw-metadata") && onPath("pactl") && onPath("parec");
    }

    std::filesystem::path log() const { return folder_ / "server.log"; }

    // Starts the server and waits until it takes connections and its sink is there.
    bool start() {
        const std::string sink =
            "sink_name=nullsink format=s16le channels=1 rate=" + std::to_string(rate_);
        if (kind_ == ServerKind::PulseAudio) {
            pids_.push_back(spawnProgram(
                {"pulseaudio", "-n", "--daemonize=no", "--system=false", "--exit-idle-time=-1",
                 "--disallow-exit=yes", "--use-pid-file=no", "--disable-shm=yes", "-F", "/dev/null",
                 "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket().string(),
                 "-L", "module-null-sink " + sink},
                log(), -1, settings()));
            return answers();
        }
        const std::string bus = "unix:path=" + (folder_ / "bus").string();
        pids_.push_back(spawnProgram(
            {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + bus}, log(), -1,
            settings()));
        // Each daemon connects to the one before it at once, and gives up if it isn't there
        // yet: the bus, then PipeWire's own socket.
        if (!answers(folder_ / "bus")) {
            return false;
        }
        // PipeWire tells at its level "info" of each step its graph could not fill in time,
        // which the tests read back (ServerRig::overrunsBetween).
        std::vector<std::string> daemon = settings();
        daemon.push_back("PIPEWIRE_DEBUG=3");
        pids_.push_back(spawnProgram({"pipewire"}, log(), -1, daemon));
        if (!answers(folder_ / "run/pipewire-0")) {
            return false;
        }
        for (const char* daemon : {"wireplumber", "pipewire-pulse"}) {
            pids_.push_back(spawnProgram({daemon}, log(), -1, settings()));
        }
        // Its PulseAudio service takes connections a moment before it can serve them.
        bool loaded = false;
        for (int i = 0; i < 50 && !loaded && answers(); ++i) {
            loaded = runProgram({"pactl", "load-module", "module-null-sink", sink}, log());
            if (!loaded) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        // and its sink is there a moment after it was loaded.
        bool chosen = false;
        for (int i = 0; i < 50 && loaded && !chosen; ++i) {
            chosen = runProgram({"pactl", "set-default-sink", "nullsink"}, log());
            if (!chosen) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        return chosen &&
               runProgram({"pw-metadata", "-n", "settings", "0", "clock.force-rate",
                           std::to_string(rate_)},
                          log(), settings()) &&
               runProgram({"pw-metadata", "-n", "settings", "0", "clock.force-quantum",
                           std::to_string(pipeWireStep)},
                          log(), settings());
    }

    // The server goes away at once, as when it crashes.
    void kill() { stop(SIGKILL); }
    // Every process of the server stops, or goes on, as a frozen server does.
    void freeze(bool frozen) {
        for (const pid_t pid : pids_) {
            ::kill(pid, frozen ? SIGSTOP : SIGCONT);
        }
    }
    bool running() const { return !pids_.empty(); }
    // The sink goes to sleep, or wakes, as `pactl suspend-sink` has it (a desktop's power
    // saving, or a player's own command); the server goes on answering.
    bool suspend(bool suspended) {
        return runProgram({"pactl", "suspend-sink", "nullsink", suspended ? "1" : "0"}, log(),
                          settings());
    }

private:
    std::filesystem::path socket() const {
        return kind_ == ServerKind::PulseAudio ? folder_ / "native" : folder_ / "run/pulse/native";
    }

    std::vector<std::string> settings() const {
        return {"XDG_RUNTIME_DIR=" + (folder_ / "run").string(),
                "PIPEWIRE_RUNTIME_DIR=" + (folder_ / "run").string(),
                "HOME=" + (folder_ / "home").string(),
                "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder_ / "bus").string()};
    }

    void stop(int signal) {
        // The last started first: the PulseAudio service before PipeWire, the bus last.
        for (auto pid = pids_.rbegin(); pid != pids_.rend(); ++pid) {
            stopProgram(*pid, signal);
        }
        pids_.clear();
    }

    // Waits, five seconds at most, until the socket takes connections.
    bool answers() const { return answers(socket()); }
    static bool answers(const std::filesystem::path& socket) {
        for (int i = 0; i < 200; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
            const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
            if (ok) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }

    ServerKind kind_;
    std::filesystem::path folder_;
    int rate_;
    std::vector<pid_t> pids_;
};

// What the sink named by `source` plays, recorded by `parec` as `rate` Hz mono 16-bit samples
// from the start, with each sample's time: the recording's clock is the server's (the samples
// come at its pace), anchored to the earliest moment the pieces around it (a second either
// side) could have been played, so that a sink that falls behind on a busy machine and goes
// on later is timed anew. A sink that runs in steps of `stepFrames` (PipeWire's graph) hands
// its monitor each step as the step begins to play: the step's last sample is heard a step
// after it comes.
class MonitorRecording {
public:
    MonitorRecording(const std::filesystem::path& log, int rate, int pieceMilliseconds = 5,
                     int stepFrames = 0, const std::string& source = "nullsink.monitor")
        : rate_(rate), step_(static_cast<double>(stepFrames) / rate) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        // parec asks for pieces of a few milliseconds, so that each arrives soon after it was
        // played (PulseAudio's null sink then plays in steps as small).
        pid_ = spawnProgram({"parec", "-d", source, "--raw", "--format=s16le", "--channels=1",
                             "--rate=" + std::to_string(rate),
                             "--latency-msec=" + std::to_string(pieceMilliseconds)},
                            log, fds[1]);
        ::close(fds[1]);
        reader_ = std::thread([this, fd = fds[0]] { read(fd); });
    }
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;
    ~MonitorRecording() { stop(); }

    bool running() const { return pid_ > 0; }

    // Waits until the recording holds samples played up to `time` (monotonic seconds), or for
    // two seconds at most; the samples then.
    std::vector<std::int16_t> heardUntil(double time) const {
        waitUntilPlayed(time);
        return samples();
    }

    void waitUntilPlayed(double time) const {
        for (int i = 0; i < 200 && (!started() || timeOf(count()) < time); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void stop() {
        stopProgram(pid_);
        if (reader_.joinable()) {
            reader_.join();
        }
    }

    // The samples so far, and when sample `index` was played (monotonic seconds).
    std::vector<std::int16_t> samples() const {
        const std::lock_guard lock(mutex_);
        return samples_;
    }
    double timeOf(std::size_t index) const {
        const std::lock_guard lock(mutex_);
        const auto second = static_cast<std::size_t>(rate_);
        double start = pieces_.empty() ? 0 : pieces_.back().start;
        bool near = false;
        for (const Piece& piece : pieces_) {
            if (piece.end + second >= index && piece.end <= index + second) {
                start = near ? std::min(start, piece.start) : piece.start;
                near = true;
            }
        }
        return start + step_ + static_cast<double>(index) / rate_;
    }

private:
    bool started() const {
        const std::lock_guard lock(mutex_);
        return !samples_.empty();
    }
    std::size_t count() const {
        const std::lock_guard lock(mutex_);
        return samples_.size();
    }

    void read(int fd) {
        std::vector<std::int16_t> piece(4096);
        std::uint8_t odd = 0;
        bool haveOdd = false;
        std::vector<std::uint8_t> bytes(8192);
        for (;;) {
            const ssize_t n = ::read(fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            const double now = monotonicNow();
            std::size_t at = 0;
            std::vector<std::int16_t> got;
            if (haveOdd) {
                got.push_back(static_cast<std::int16_t>(odd | bytes[0] << 8));
                at = 1;
                haveOdd = false;
            }
            for (; at + 1 < static_cast<std::size_t>(n); at += 2) {
                got.push_back(static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8));
            }
            if (at < static_cast<std::size_t>(n)) {
                odd = bytes[at];
                haveOdd = true;
            }
            const std::lock_guard lock(mutex_);
            samples_.insert(samples_.end(), got.begin(), got.end());
            // Every sample so far was played by now: the earliest such bound holds for all.
            pieces_.push_back(
                {samples_.size(), now - static_cast<double>(samples_.size()) / rate_});
        }
        ::close(fd);
    }

    int rate_;
    double step_;
    pid_t pid_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::vector<std::int16_t> samples_;
    // Each piece as it came: where it ends, and the latest moment the recording's first sample
    // can have been played by its arrival, if every sample came at the sink's pace.
    struct Piece {
        std::size_t end;
        double start;
    };
    std::vector<Piece> pieces_;
};

// The server's own word, in its log `log`, of a step of its graph it could not fill in time
// because of a node other than `ownNode` (the game's), between two monotonic times: PipeWire's
// log (at its level "info") of a node too slow for its step ("(parec-41) client too slow!": a
// recording, its PulseAudio service) or of its driver's overrun, each stamped with the monotonic
// clock. The whole graph loses that step, every stream in it: a loss that comes with such a line
// is the server's overrun on a busy machine, not a sample the game failed to hand over. A line
// that names the game's own node too slow is the game's fault, and excuses nothing. PulseAudio
// takes a clip whole before it plays it and keeps no such count: a loss there is never the
// server's.
inline std::vector<std::string> serverOverrunsBetween(const std::string& log, double from,
                                                      double to, const std::string& ownNode) {
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t slow = line.find("client too slow");
        if (slow == std::string::npos && line.find("XRun") == std::string::npos) {
            continue;
        }
        if (slow != std::string::npos) {
            // "… (dublo-45) client too slow! …": the node's name, then its id.
            const std::size_t open = line.rfind('(', slow);
            const std::size_t dash = open == std::string::npos ? open : line.rfind('-', slow);
            if (open == std::string::npos || dash == std::string::npos || dash < open ||
                line.compare(open + 1, dash - open - 1, ownNode) == 0) {
                continue;
            }
        }
        // "[I][02378.783031] pw.node | …"
        const std::size_t open = line.find("][");
        const double at = open == std::string::npos ? -1 : std::atof(line.c_str() + open + 2);
        if (at >= from && at <= to) {
            found.push_back(line);
        }
    }
    return found;
}

// A private server and the recording of its sink, as the sound tests use them, in `folder`.
class ServerRig {
public:
    ServerRig(ServerKind kind, std::filesystem::path folder, int rate)
        : kind_(kind), folder_(std::move(folder)), rate_(rate) {}
    ~ServerRig() { kill(); }

    // Starts the server, if it isn't up, and a recording; false if either fails.
    bool start() {
        if (!server_) {
            server_.emplace(kind_, folder_, rate_);
        }
        if (!server_->running() && !server_->start()) {
            return false;
        }
        // PulseAudio's null sink plays in pieces as small as the recording asks for; PipeWire's
        // graph keeps its forced step, which the recording is told, and the recording's pieces
        // are a size its busy cores can keep up with.
        if (kind_ == ServerKind::PulseAudio) {
            recording_.emplace(folder_ / "parec.log", rate_, 5);
        } else {
            recording_.emplace(folder_ / "parec.log", rate_, 25, pipeWireStep);
        }
        if (!recording_->running()) {
            return false;
        }
        // The recorder is up once the first silence comes in.
        recording_->waitUntilPlayed(monotonicNow());
        return true;
    }

    // Both go away at once, the recording first; the server's address stays named.
    void kill() {
        recording_.reset();
        if (server_) {
            server_->kill();
        }
    }

    // The server stops answering, or answers again; the recording goes on.
    void freeze(bool frozen) {
        if (server_) {
            server_->freeze(frozen);
        }
    }

    bool suspend(bool suspended) { return server_ && server_->suspend(suspended); }
    // The recording ends; start() begins a new one on the server as it is.
    void stopRecording() { recording_.reset(); }

    const MonitorRecording& recording() const { return *recording_; }
    std::string log() const {
        std::ifstream file(folder_ / "server.log");
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // The server's own word of a step of its graph it could not fill in time because of a node
    // other than `ownNode` between two monotonic times (see serverOverrunsBetween).
    std::vector<std::string> overrunsBetween(double from, double to,
                                             const std::string& ownNode) const {
        return serverOverrunsBetween(log(), from, to, ownNode);
    }

    // Everything the sink played until `time` (monotonic seconds, by default now).
    std::vector<std::int16_t> heardUntil(double time = monotonicNow()) const {
        return recording_->heardUntil(time);
    }

private:
    ServerKind kind_;
    std::filesystem::path folder_;
    int rate_;
    std::optional<PrivateSoundServer> server_;
    std::optional<MonitorRecording> recording_;
};

// Where a clip lies in a recording, from `from` on: the index of its first sample, found by 64
// samples from its middle, so that a start or an end that went missing does not hide it; -1 if
// not there.
inline std::ptrdiff_t findClip(const std::vector<std::int16_t>& recording,
                               const std::vector<std::int16_t>& clip, std::size_t from = 0) {
    const std::size_t key = std::min<std::size_t>(64, clip.size());
    const std::size_t middle = (clip.size() - key) / 2;
    if (from >= recording.size()) {
        return -1;
    }
    const auto at = std::search(recording.begin() + static_cast<std::ptrdiff_t>(from),
                                recording.end(), clip.begin() + static_cast<std::ptrdiff_t>(middle),
                                clip.begin() + static_cast<std::ptrdiff_t>(middle + key));
    const std::ptrdiff_t start = at - recording.begin() - static_cast<std::ptrdiff_t>(middle);
    return at == recording.end() || start < 0 ? -1 : start;
}

// How a clip was heard in a recording: where, and which of its samples differ from the file's.
struct Hearing {
    std::ptrdiff_t at = -1;    // the index of its first sample; -1 if not found
    std::size_t differing = 0; // samples not as in the file (missing at the end included)
    std::size_t firstDiffering = 0, lastDiffering = 0;
    bool whole() const { return at >= 0 && differing == 0; }
};

inline Hearing hear(const std::vector<std::int16_t>& recording,
                    const std::vector<std::int16_t>& clip, std::size_t from = 0) {
    Hearing hearing;
    hearing.at = findClip(recording, clip, from);
    if (hearing.at < 0) {
        return hearing;
    }
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const std::size_t r = static_cast<std::size_t>(hearing.at) + i;
        if (r < recording.size() && recording[r] == clip[i]) {
            continue;
        }
        if (hearing.differing++ == 0) {
            hearing.firstDiffering = i;
        }
        hearing.lastDiffering = i;
    }
    return hearing;
}

} // namespace dublo::soundtest
