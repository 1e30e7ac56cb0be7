// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The wait while a cue is heard keeps the program answering the desktop, and holds back the
// player's input and the game's own timers until the cue is over.

#include "app/desktop_cue_wait.h"
#include "screens/accessible.h"
#include "screens/picture_box.h"

#include <QAccessible>
#include <QInputDevice>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace dublo;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// A window that writes down the keys and the close requests it is given.
class Recorder final : public QWidget {
public:
    QStringList seen;

protected:
    void keyPressEvent(QKeyEvent* event) override { seen << event->text(); }
    void closeEvent(QCloseEvent* event) override {
        seen << QStringLiteral("close");
        event->ignore();
    }
};

// Runs `during` on another thread while the wait lasts, then ends the wait as a cue's end does.
void waitWhile(DesktopCueWait& wait, const std::function<void()>& during) {
    std::atomic<bool> over{false};
    std::thread cue([&] {
        during();
        over = true;
        wait.wake();
    });
    wait.until(Clock::now() + 10s, [&] { return over.load(); });
    cue.join();
}

} // namespace

class DesktopCueWaitTest : public QObject {
    Q_OBJECT

private slots:
    // A call from another thread (as the accessibility bus delivers a screen reader's) is
    // answered during the cue; the cue's end is seen at once.
    void desktopCallsAreAnsweredDuringTheCue() {
        DesktopCueWait wait;
        QObject answerer;
        std::atomic<bool> answered{false};
        bool duringTheCue = false;
        waitWhile(wait, [&] {
            QMetaObject::invokeMethod(&answerer, [&] {
                duringTheCue = wait.waiting();
                answered = true;
            });
            while (!answered) {
                std::this_thread::sleep_for(1ms);
            }
        });
        QVERIFY(answered);
        QVERIFY(duringTheCue);
        QVERIFY(!wait.waiting());
    }

    // Keys, close requests, the screen reader's presses and the timers wait for the cue's
    // end, and then come in the order they were given.
    void inputAndTimersWaitForTheCue() {
        Recorder window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* word = new PictureBox(&window);
        setAccessibleRole(*word, QAccessible::MenuItem);
        QObject::connect(word, &PictureBox::clicked,
                         [&] { window.seen << QStringLiteral("press"); });
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(1);

        DesktopCueWait wait({accessiblePressEvent()});
        QWindow* handle = window.windowHandle();
        // The keyboard the window system's keys come from, made here: made on the cue's
        // thread it would belong to no parent and outlive the application.
        QInputDevice::primaryKeyboard();
        waitWhile(wait, [&] {
            QWindowSystemInterface::handleKeyEvent(handle, QEvent::KeyPress, Qt::Key_A, {},
                                                   QStringLiteral("a"));
            QWindowSystemInterface::handleCloseEvent(handle);
            QWindowSystemInterface::handleKeyEvent(handle, QEvent::KeyPress, Qt::Key_B, {},
                                                   QStringLiteral("b"));
            QCoreApplication::postEvent(word, new QEvent(accessiblePressEvent()));
            // As the accessibility bridge hands on a key the screen reader has seen.
            QCoreApplication::postEvent(
                &window, new QKeyEvent(QEvent::KeyPress, Qt::Key_C, {}, QStringLiteral("c")));
            std::this_thread::sleep_for(100ms); // the timer would tick a hundred times
        });
        QCOMPARE(window.seen, QStringList{});
        QCOMPARE(ticks, 0);

        QTRY_VERIFY(window.seen.size() == 5 && ticks > 0);
        // The keys stay in the window system's queue, in order; the close request and the
        // press are posted again when the cue ends.
        QVERIFY(window.seen.indexOf(QStringLiteral("a")) <
                window.seen.indexOf(QStringLiteral("b")));
        QVERIFY(window.seen.contains(QStringLiteral("close")));
        QVERIFY(window.seen.contains(QStringLiteral("press")));
        QVERIFY(window.seen.contains(QStringLiteral("c")));
    }

    // Without a wake the deadline ends the wait; a wait asked for inside a wait (by a call
    // answered during it) just blocks until its own deadline.
    void theDeadlineEndsTheWait() {
        DesktopCueWait wait;
        QObject answerer;
        bool nestedWaited = false;
        std::thread desktop([&] {
            QMetaObject::invokeMethod(&answerer, [&] {
                const auto inner = Clock::now();
                wait.sleepUntil(inner + 20ms);
                nestedWaited = Clock::now() >= inner + 20ms;
            });
        });
        const auto start = Clock::now();
        wait.sleepUntil(start + 150ms);
        desktop.join();
        QVERIFY(Clock::now() >= start + 150ms);
        QVERIFY(nestedWaited);
    }
};

QTEST_MAIN(DesktopCueWaitTest)
#include "desktop_cue_wait_test.moc"
