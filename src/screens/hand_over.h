// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QWindow;

namespace dublo {

// Keeps the desktop from showing between two windows of the program. A window that leaves
// the screen (hidden, or unloaded and destroyed) stays drawn, behind the one that takes
// its place, until that one has its first picture on the screen: the window system needs a
// few tens of milliseconds from showing a new window to its first frame. For the rest of
// the program the window has left at once: it is hidden or gone, and takes no input.
class ScreenHandOver final : public QObject {
public:
    ScreenHandOver();
    ~ScreenHandOver() override;

    // `window` has just been shown and brought to the front: windows leaving now wait for
    // its first picture, unless it was on the screen already.
    void arriving(QWidget& window, bool alreadyOnScreen);
    // `window` has been hidden: it leaves the screen once what replaces it is drawn, unless
    // `stillHidden` says it has been shown again meanwhile.
    void leaving(QWidget& window, std::function<bool()> stillHidden);
    // `window` has been unloaded: it leaves the screen and is destroyed in the same way.
    void leavingForGood(std::unique_ptr<QWidget> window);
    // Every leaving window goes at once: the program ends.
    void finish();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Leaving {
        QPointer<QWidget> window;
        std::function<bool()> stillHidden; // none: unloaded, destroyed once gone
    };

    void settleSoon();
    void settle();
    void letGo();
    void leaveNow();
    void stopWaiting();

    std::vector<Leaving> leaving_;
    // Unloaded windows that have left the screen, their deletion queued.
    std::vector<QPointer<QWidget>> dying_;
    // The window whose first picture the leaving windows wait for.
    QPointer<QWindow> awaited_;
    // A window system that never shows the new window does not keep the old one for ever.
    QTimer patience_;
    bool settling_ = false;
};

} // namespace dublo
