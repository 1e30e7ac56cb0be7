// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/desktop_cue_wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QWindow>

#include <pthread.h>

#include <algorithm>
#include <stop_token>
#include <thread>

namespace dublo {

namespace {

// Everything the event loop does but the player's input and the timers.
constexpr QEventLoop::ProcessEventsFlags desktopOnly =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;

} // namespace

DesktopCueWait::DesktopCueWait(std::vector<QEvent::Type> heldTypes)
    : heldTypes_(std::move(heldTypes)) {}

DesktopCueWait::~DesktopCueWait() = default;

void DesktopCueWait::until(Clock::time_point deadline, const std::function<bool()>& done) {
    QCoreApplication* application = QCoreApplication::instance();
    if (waiting_ || !application || QThread::currentThread() != application->thread()) {
        blocking_.until(deadline, done);
        return;
    }
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    waiting_ = true;
    application->installEventFilter(this);
    {
        std::lock_guard lock(mutex_);
        dispatcher_ = dispatcher;
    }
    // The event loop sleeps until the desktop asks something, the cue's end wakes it, or the
    // deadline does (timers don't tick meanwhile, so a thread of its own keeps the time).
    std::jthread alarm([this, deadline, dispatcher](std::stop_token stop) {
        // Named, so that one who watches the process from outside sees a cue being waited for.
        pthread_setname_np(pthread_self(), "dublo cue");
        std::unique_lock lock(mutex_);
        woken_.wait_until(lock, stop, deadline, [] { return false; });
        dispatcher->wakeUp();
    });
    while (!done() && Clock::now() < deadline) {
        QCoreApplication::processEvents(desktopOnly | QEventLoop::WaitForMoreEvents);
    }
    alarm.request_stop();
    alarm.join();
    {
        std::lock_guard lock(mutex_);
        dispatcher_ = nullptr;
    }
    application->removeEventFilter(this);
    waiting_ = false;
    postHeld();
}

void DesktopCueWait::wake() {
    {
        // Under the lock the waiter can't be between its look at `done` and its sleep
        // without the dispatcher hearing of it: a wake-up before the sleep is kept.
        std::lock_guard lock(mutex_);
        if (dispatcher_) {
            dispatcher_->wakeUp();
        }
    }
    blocking_.wake();
}

bool DesktopCueWait::holds(const QObject* receiver, const QEvent& event) const {
    switch (event.type()) {
    // The window system's input stays in its queue meanwhile; input that comes as a posted
    // event is held here: a key that the accessibility bridge sent round the screen reader
    // before the cue began, and that the bridge hands on when the answer comes.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    // A close request comes from the window system to the window; the widgets' own close
    // events follow from it and are not the window system's.
    case QEvent::Close:
        return receiver->isWindowType();
    default:
        return std::ranges::find(heldTypes_, event.type()) != heldTypes_.end();
    }
}

bool DesktopCueWait::eventFilter(QObject* watched, QEvent* event) {
    if (!waiting_ || !holds(watched, *event)) {
        return false;
    }
    held_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

void DesktopCueWait::postHeld() {
    std::vector<Held> held = std::move(held_);
    held_.clear();
    for (Held& each : held) {
        if (each.receiver) {
            QCoreApplication::postEvent(each.receiver, each.event.release());
        }
    }
}

} // namespace dublo
