// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "screens/stage.h"
#include "screens/window_placement.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

class QScreen;
class QStackedLayout;

namespace dublo {

// One screen of the game (the main menu, the level screen or the board) as a page of the game
// window: black, as large as the window, its controls on the stage, a child that covers the part
// of the page where the 1024 x 768 design is shown and clips everything to it.
class Page final : public QWidget {
    Q_OBJECT
public:
    Page(const char* objectName, StageMode mode);

    // The parent of every control of the page.
    QWidget& stageArea() { return *stageArea_; }
    const Stage& stage() const { return stage_; }

    // Told whenever the stage changes, once the stage area has its new place.
    void setStageListener(std::function<void(const Stage&)> listener) {
        stageListener_ = std::move(listener);
    }
    // Fits the stage to the page's size and the screen's pixel ratio, if either has changed.
    void refit();

    // The control that had the focus when the page last left the front, if it still can.
    QWidget* keptFocus() const;
    void keepFocus(QWidget* control) { keptFocus_ = control; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    StageMode mode_;
    QWidget* stageArea_;
    Stage stage_;
    qreal ratio_ = 1.0;
    std::function<void(const Stage&)> stageListener_;
    QPointer<QWidget> keptFocus_;
};

// The one top-level window of the game, titled "Dublo", full screen or (F11) an ordinary window
// with a title bar. It holds the pages of the screens that are loaded; those shown are on its
// page stack in the order they were shown: the last one shown and not hidden since is in front,
// the only one drawn and the only one that takes input; those under it count as shown, covered
// by it.
class GameWindow final : public QWidget {
    Q_OBJECT
public:
    GameWindow();
    ~GameWindow() override;

    // Full screen or in a window, and where the window stands.
    WindowPlacement& placement() { return placement_; }
    const WindowPlacement& placement() const { return placement_; }

    // A close request from the platform (Alt+F4, the close box); the window stays as it is.
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

    // Takes `page` in, hidden, as large as the window.
    void addPage(Page& page);
    // `page` goes on top of the shown pages, in front.
    void showPage(Page& page);
    // `page` is no longer shown; the one under it, if any, comes to the front.
    void hidePage(Page& page);
    // The page in front, if a page is shown.
    Page* frontPage() const;

    // Shows the window full screen or in a window, as the placement says, and brings it to the
    // front; the page in front gets the keyboard's focus.
    void present();
    // F11: keeps the place of the window in a window, then changes the mode.
    void toggleWindowed();
    // Takes the place of the window in the windowed mode as the player has moved, sized or
    // maximised it.
    void keepPlace();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaveFront();
    void focusFront();
    void setFramed(bool framed);
    void coverScreen();
    void followWindowScreen();
    void followScreen(QScreen* screen);

    WindowPlacement placement_;
    std::function<void()> closeHandler_;
    // The shown pages, from the bottom to the one in front (the current one).
    QStackedLayout* shown_;
    // Where the window goes once it has left the full screen.
    std::optional<QRect> windowedPlace_;
    // The size a window leaving the full screen on Wayland is given once the compositor has let
    // it go.
    std::optional<QSize> leavingFullScreen_;
    // Whether the window has been shown in a window yet.
    bool shownInWindow_ = false;
    QPointer<QWindow> followedWindow_;
    QMetaObject::Connection screenGeometry_;
};

// The stage a control stands on: that of its page, or the design's own for a control of any
// other window.
Stage stageOf(const QWidget& control);

} // namespace dublo
