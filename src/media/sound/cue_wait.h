// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// How the thread that plays a cue waits until the cue has been heard. Every wait of the sound
// output goes through one of these, so the program can choose what its thread does meanwhile:
// the plain one below just blocks; a program with windows can keep answering the desktop
// (repaints, the display server's pings, a screen reader's calls) while the player's input
// still waits for the cue's end. No Qt here.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace dublo::sound {

class CueWait {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~CueWait() = default;

    // Returns once `done` holds or `deadline` has come, whichever is first. `done` is asked on
    // the waiting thread only: at the start, and after each wake().
    virtual void until(Clock::time_point deadline, const std::function<bool()>& done) = 0;
    // From any thread, after whatever `done` reads has changed.
    virtual void wake() = 0;

    // Waits until the deadline, whatever else happens.
    void sleepUntil(Clock::time_point deadline) {
        until(deadline, [] { return false; });
    }
};

// Blocks the waiting thread.
class BlockingCueWait final : public CueWait {
public:
    void until(Clock::time_point deadline, const std::function<bool()>& done) override {
        std::unique_lock lock(mutex_);
        woken_.wait_until(lock, deadline, [&] { return done(); });
    }
    void wake() override {
        // Taking the lock orders the change `done` reads before the waiter's next look.
        { std::lock_guard lock(mutex_); }
        woken_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable woken_;
};

} // namespace dublo::sound
