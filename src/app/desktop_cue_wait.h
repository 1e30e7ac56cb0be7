// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "media/sound/cue_wait.h"

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class QAbstractEventDispatcher;

namespace dublo {

// The wait while a cue is heard, for a program with windows: the user-interface thread keeps
// answering the desktop (the display server's requests and pings, repaints, a screen reader's
// calls over the accessibility bus) while none of the game's own steps runs. The player's
// input waits for the cue's end and is then handled in order, as if the thread had been
// blocked:
// - keys, clicks, the wheel and touch stay in the window system's queue; those that come as
//   posted events (a key the accessibility bridge hands on once the screen reader has seen
//   it) are taken aside and posted again, in order, once the cue is over;
// - timers do not tick;
// - a close request from the window system, and any event of the types given (a press asked
//   for by a screen reader), is taken aside and posted again, in order, once the cue is over.
// Events the game posted to itself before the cue are delivered as the cue starts, as the
// next turn of the event loop would have delivered them; the game posts none in the middle of
// a step that plays a cue. A wait from any other thread, or inside another wait, just blocks.
class DesktopCueWait final : public QObject, public sound::CueWait {
public:
    explicit DesktopCueWait(std::vector<QEvent::Type> heldTypes = {});
    ~DesktopCueWait() override;

    void until(Clock::time_point deadline, const std::function<bool()>& done) override;
    void wake() override;

    // True while a cue is being waited for on the user-interface thread.
    bool waiting() const { return waiting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    bool holds(const QObject* receiver, const QEvent& event) const;
    void postHeld();

    std::vector<QEvent::Type> heldTypes_;
    std::vector<Held> held_;
    bool waiting_ = false;
    std::mutex mutex_;
    std::condition_variable_any woken_;              // the alarm's sleep, until the deadline
    QAbstractEventDispatcher* dispatcher_ = nullptr; // while waiting; guarded by mutex_
    sound::BlockingCueWait blocking_;
};

} // namespace dublo
