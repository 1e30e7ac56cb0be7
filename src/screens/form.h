#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace dublo {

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
    bool isVisible() const { return widget_ && widget_->isVisible(); }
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

private:
    void closeRequested();

    QWidget* widget_ = nullptr; // owned; destroyed with deleteLater() at unload
    std::function<void()> closeHandler_;
    std::function<void()> unloadListener_;
};

// The on-screen window the three full-screen windows share: borderless, black, the
// caption "Form1" that no title bar shows, 1024 x 768 until shown full screen.
std::unique_ptr<QWidget> makeFullScreenWindow(const char* objectName);

} // namespace dublo
