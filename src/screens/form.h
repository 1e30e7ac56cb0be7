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

class QScreen;

namespace dublo {

class ScreenHandOver;

// One window of the program as the rest of the program sees it: an object that
// lives for the whole run, and an on-screen window with its controls that exists
// only while the window is loaded. Unloading destroys the on-screen window and every
// control with its state; the object and its own variables stay.
class Form {
public:
    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    bool isLoaded() const { return widget_ != nullptr; }
    bool isVisible() const { return widget_ && !hidden_ && widget_->isVisible(); }
    bool isEnabled() const { return widget_ && widget_->isEnabled(); }

    // Builds the window and its controls in their design state and runs the load
    // routine; the window stays invisible. Does nothing when already loaded.
    void load();
    // Loads if needed, makes the window visible, brings it to the front and
    // activates it; focus returns to the control that last had it.
    void show();
    void hide();
    // Enabling a window that is not loaded loads it first.
    void enable();
    void disable();
    // Destroys the on-screen window and its controls. Safe from inside a handler of
    // one of its own controls: the window is disabled and hidden at once, so input
    // still queued for it goes nowhere, and the widgets go away once that handler
    // has returned.
    void unload();

    // The on-screen window; loads the window first, as any access to a control does.
    QWidget& window();

    // What a close request from the platform (a close box, Alt+F4) does; without a
    // handler the window unloads itself.
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }
    // Told after every unload, once the window is gone from the screen.
    void setUnloadListener(std::function<void()> listener) {
        unloadListener_ = std::move(listener);
    }
    // How a full-screen window shows its design: scaled to fit its screen, or literally
    // at its pixel size from the top-left corner. Takes effect at the next load.
    void setStageMode(StageMode mode) { stageMode_ = mode; }
    // Lets the window, once hidden or unloaded, stay drawn until the window shown in its place
    // is on the screen. Without one it leaves the screen at once.
    void setHandOver(ScreenHandOver* handOver) { handOver_ = handOver; }
    // Full screen or in a window, shared with the other windows: see WindowPlacement. Without
    // one a full-screen window covers the screen. Takes effect at the next load.
    void setPlacement(WindowPlacement* placement) { placement_ = placement; }
    // A visible full-screen window takes up the placement's mode again (F11); the program's
    // active window is shown again instead, which also brings it to the front.
    void present();

protected:
    // Creates the on-screen window with all its controls in their design state.
    virtual std::unique_ptr<QWidget> createWindow() = 0;
    // Runs after the controls exist, before the window is first drawn.
    virtual void onLoad() {}
    // Runs just before the controls are destroyed: drop every pointer to them.
    virtual void onUnload() {}
    // Runs when the program has shown the window and asked for it to be activated. The
    // window system activates it a little later; keys pressed meanwhile already go to it.
    virtual void onShown() {}
    // Full-screen windows cover the whole screen when shown.
    virtual bool fullScreen() const { return true; }
    // A full-screen window's stage has changed (its screen, its size or its pixel ratio):
    // place every control and draw every picture for the new stage.
    virtual void onStage(const Stage& stage) { (void)stage; }
    StageMode stageMode() const { return stageMode_; }
    WindowPlacement* placement() const { return placement_; }

private:
    void closeRequested();

    StageMode stageMode_ = StageMode::Scaled;
    WindowPlacement* placement_ = nullptr;

    QWidget* widget_ = nullptr; // owned; destroyed with deleteLater() at unload
    // Hidden for the program, while the hand-over still keeps it drawn.
    bool hidden_ = false;
    ScreenHandOver* handOver_ = nullptr;
    std::function<void()> closeHandler_;
    std::function<void()> unloadListener_;
};

// The on-screen window the three full-screen windows share: borderless, black, the
// caption "Form1" that no title bar shows, 1024 x 768 until shown full screen. Its controls
// live on the stage, a child that covers the part of the window where the 1024 x 768
// design is shown and clips everything to it; the rest of the window stays black. When the
// player asks for a window (F11), it is an ordinary resizable window with a title bar, and
// the stage fits the window as it fits a screen.
class FullScreenWindow final : public QWidget {
    Q_OBJECT
public:
    FullScreenWindow(const char* objectName, StageMode mode);

    // The parent of every control of the window.
    QWidget& stageArea() { return *stageArea_; }
    const Stage& stage() const { return stage_; }

    // Told whenever the stage changes, once the stage area has its new place.
    void setStageListener(std::function<void(const Stage&)> listener) {
        stageListener_ = std::move(listener);
    }

    void setPlacement(WindowPlacement* placement) { placement_ = placement; }
    // Shows the window full screen or in a window, as the placement says; full screen when
    // there is none.
    void present();

    // Covers the screen the window is on, now and whenever that screen changes its size
    // (a display mode switch) or the window moves to another screen.
    void coverScreen();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refit();
    void followScreen(QScreen* screen);
    void followWindowScreen();
    bool coveringScreen() const;
    void setFramed(bool framed);

    StageMode mode_;
    WindowPlacement* placement_ = nullptr;
    QWidget* stageArea_;
    Stage stage_;
    qreal ratio_ = 1.0;
    std::function<void(const Stage&)> stageListener_;
    QPointer<QWindow> followedWindow_;
    QMetaObject::Connection screenGeometry_;
};

std::unique_ptr<FullScreenWindow> makeFullScreenWindow(const char* objectName, StageMode mode);

// The stage a control stands on: that of its full-screen window, or the design's own for
// a control of any other window.
Stage stageOf(const QWidget& control);

} // namespace dublo
