// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/hand_over.h"

#include "platform/display_sync.h"

#include <QEvent>
#include <QWindow>

#include <utility>

namespace dublo {

namespace {

// Far longer than a window system takes to show a new window (50 ms on a desktop, 250 ms
// in a nested compositor drawing in software), and short enough that a window left behind
// by one that never shows does not linger for long.
constexpr int patienceMs = 1000;

} // namespace

ScreenHandOver::ScreenHandOver() {
    patience_.setSingleShot(true);
    patience_.setInterval(patienceMs);
    connect(&patience_, &QTimer::timeout, this, [this] {
        stopWaiting();
        letGo();
    });
}

// Windows whose deletion was still queued when the event loop stopped go with the program.
ScreenHandOver::~ScreenHandOver() {
    finish();
    for (const QPointer<QWidget>& window : dying_) {
        delete window.data();
    }
}

void ScreenHandOver::arriving(QWidget& window, bool alreadyOnScreen) {
    stopWaiting();
    QWindow* handle = window.windowHandle();
    if (!alreadyOnScreen && handle && !handle->isExposed()) {
        awaited_ = handle;
        handle->installEventFilter(this);
        patience_.start();
    }
    settleSoon();
}

void ScreenHandOver::leaving(QWidget& window, std::function<bool()> stillHidden) {
    leaving_.push_back({&window, std::move(stillHidden)});
    settleSoon();
}

void ScreenHandOver::leavingForGood(std::unique_ptr<QWidget> window) {
    leaving_.push_back({window.release(), {}});
    settleSoon();
}

void ScreenHandOver::finish() {
    stopWaiting();
    leaveNow();
}

// The new window's first exposure: Qt paints it while handling this event and hands the
// picture to the window system; once the display server has it, the old windows may go.
bool ScreenHandOver::eventFilter(QObject* watched, QEvent* event) {
    if (watched == awaited_ && event->type() == QEvent::Expose && awaited_->isExposed()) {
        stopWaiting();
        settleSoon();
    }
    return false;
}

// The steps of one hand-over run in one handler, the new window shown before or after the
// old one leaves: the leaving windows are looked at once that handler has returned.
void ScreenHandOver::settleSoon() {
    if (!settling_) {
        settling_ = true;
        QTimer::singleShot(0, this, &ScreenHandOver::settle);
    }
}

void ScreenHandOver::settle() {
    settling_ = false;
    if (!awaited_) {
        letGo();
    }
}

void ScreenHandOver::letGo() {
    if (leaving_.empty()) {
        return;
    }
    syncWithDisplay();
    leaveNow();
}

void ScreenHandOver::leaveNow() {
    for (Leaving& gone : std::exchange(leaving_, {})) {
        if (!gone.window) {
            continue;
        }
        if (!gone.stillHidden) {
            gone.window->hide();
            gone.window->deleteLater();
            dying_.push_back(gone.window);
        } else if (gone.stillHidden()) {
            gone.window->hide();
        }
    }
    std::erase_if(dying_, [](const QPointer<QWidget>& window) { return window.isNull(); });
}

void ScreenHandOver::stopWaiting() {
    patience_.stop();
    if (awaited_) {
        awaited_->removeEventFilter(this);
    }
    awaited_ = nullptr;
}

} // namespace dublo
