// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "screens/game_window.h"
#include "screens/stage.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace dublo {

// One screen of the program as the rest of the program sees it: an object that lives for the
// whole run, and an on-screen page with its controls that exists only while the screen is
// loaded. The main menu, the level screen and the board are pages of the one game window; the
// notice is a small window of its own. Unloading destroys the page and every control with its
// state; the object and its own variables stay.
class Form {
public:
    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    bool isLoaded() const { return page_ != nullptr; }
    // Shown, whether in front or covered by a page shown after it.
    bool isVisible() const { return page_ && visible_; }
    bool isEnabled() const { return page_ && page_->isEnabled(); }

    // Builds the page and its controls in their design state and runs the load routine; the
    // page stays invisible. Does nothing when already loaded.
    void load();
    // Loads if needed, makes the page visible and brings it to the front of the game window,
    // which comes to the front of the desktop and is activated; focus returns to the control
    // that last had it.
    void show();
    void hide();
    // Enabling a screen that is not loaded loads it first.
    void enable();
    void disable();
    // Destroys the page and its controls. Safe from inside a handler of one of its own
    // controls: the page is disabled and hidden at once, so input still queued for it goes
    // nowhere, and the widgets go away once that handler has returned.
    void unload();

    // The on-screen page (the notice's own window); loads first, as any access to a control does.
    QWidget& page();

    // The window the game's pages go in. Without one, a page goes in a game window of its own.
    void setGameWindow(GameWindow* window) { gameWindow_ = window; }
    // What a close request from the platform (the notice's close box) does; without a handler
    // the window unloads itself.
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }
    // Told after every unload, once the page is gone from the screen.
    void setUnloadListener(std::function<void()> listener) {
        unloadListener_ = std::move(listener);
    }
    // How a page shows its design: scaled to fit the window, or literally at its pixel size from
    // the top-left corner. Takes effect at the next load.
    void setStageMode(StageMode mode) { stageMode_ = mode; }

protected:
    // Creates the page (or the notice's window) with all its controls in their design state.
    virtual std::unique_ptr<QWidget> createWindow() = 0;
    // Runs after the controls exist, before the page is first drawn.
    virtual void onLoad() {}
    // Runs just before the controls are destroyed: drop every pointer to them.
    virtual void onUnload() {}
    // Runs when the program has shown the page and asked for the window to be activated. The
    // window system activates it a little later; keys pressed meanwhile already go to it.
    virtual void onShown() {}
    // Runs when the program has hidden the screen.
    virtual void onHidden() {}
    // The page's stage has changed (the window's size, or its screen's pixel ratio): place every
    // control and draw every picture for the new stage.
    virtual void onStage(const Stage& stage) { (void)stage; }
    StageMode stageMode() const { return stageMode_; }

private:
    void closeRequested();

    StageMode stageMode_ = StageMode::Scaled;
    GameWindow* gameWindow_ = nullptr;
    // The game window of a page shown without one given (a screen tried on its own).
    std::unique_ptr<GameWindow> ownWindow_;

    QPointer<QWidget> page_;   // owned; destroyed with deleteLater() at unload
    Page* onWindow_ = nullptr; // page_ as a page of the game window, not the notice
    bool visible_ = false;
    std::function<void()> closeHandler_;
    std::function<void()> unloadListener_;
};

std::unique_ptr<Page> makePage(const char* objectName, StageMode mode);

} // namespace dublo
