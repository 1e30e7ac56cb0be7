// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// A running program driven as a player drives it: clicks and keys sent through the window
// system's path to the window on the screen, rather than the registry's calls; and a key
// pressed while a cue holds the user-interface thread, which waits in the queue.

#include "screens/form.h"
#include "screens/game_window.h"
#include "screens/picture_box.h"
#include "support/menu_mouse.h"
#include "support/program_rig.h"
#include "support/scripted_random.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace dublo::test {

// A key pressed and let go while the user-interface thread is busy: the display server binds
// it to the window that has the keyboard focus now, and it waits in the queue.
inline void queueKey(int key) {
    QWindow* addressed = QGuiApplication::focusWindow();
    QVERIFY(addressed);
    const QString text =
        key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key - Qt::Key_A + 'a')) : QString();
    QCoreApplication::postEvent(addressed,
                                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(addressed,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// Lets everything queued meanwhile be handled, the window's activation included.
inline void settle() {
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(10);
    }
}

// What the player has in front: the page in front of the game window, or the notice, by name.
inline QString front() {
    QWidget* active = QApplication::activeWindow();
    if (const auto* game = qobject_cast<const GameWindow*>(active)) {
        const Page* page = game->frontPage();
        return page ? page->objectName() : QStringLiteral("none");
    }
    return active ? active->objectName() : QStringLiteral("none");
}

// The walks and the clicks tell whether they got where they meant to; the case checks.
struct PlayedProgram : ProgramRig {
    using ProgramRig::ProgramRig;

    // Waits, as a player would, until the screen the program put in front is active.
    static bool waitUntilActive(Form& form) {
        return QTest::qWaitForWindowActive(&form.page()) &&
               (!form.page().parentWidget() ||
                front() == form.page().objectName()); // a page is in front of its window
    }
    static void clickHotSpot(Form& form, int index) {
        const QRect spot = hotSpot(form.page(), index)->geometry();
        clickAt(form.page(), {spot.center().x(), spot.top() + spot.height() / 4});
    }
    bool clickPlace(int n) {
        PictureBox* box = place(n);
        if (box == nullptr) {
            return false;
        }
        QWidget* window = box->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          box->mapTo(window, box->rect().center()));
        return true;
    }

    // The notice answered "Ne": the main menu.
    bool toMenu() {
        windows.start();
        if (!waitUntilActive(windows.frmWar())) {
            return false;
        }
        QTest::mouseClick(windows.frmWar().page().findChild<QPushButton*>(QStringLiteral("Ne")),
                          Qt::LeftButton);
        return waitUntilActive(windows.frmMenu());
    }
    // "Nová hra" in the main menu: the level screen.
    bool newGame() {
        clickHotSpot(windows.frmMenu(), 0);
        return waitUntilActive(windows.frmObtiznost());
    }
    // "Amatér" on the level screen: a board whose neighbouring places 2k - 1 and 2k hold one
    // face.
    bool chooseAmater() {
        scriptDeal(random);
        clickHotSpot(windows.frmObtiznost(), 0);
        return waitUntilActive(windows.frmHra());
    }
    bool toLevelWindow() { return toMenu() && newGame(); }
    bool toBoard() { return toLevelWindow() && chooseAmater(); }
};

} // namespace dublo::test
