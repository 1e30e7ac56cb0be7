// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/form.h"

#include <QCloseEvent>

namespace dublo {

namespace {

// Turns the platform's close requests on the notice into the window object's own handling:
// the Qt window never closes by itself.
class CloseRequests final : public QObject {
public:
    // Being a child of the window, the filter is destroyed with it and needs no other owner.
    CloseRequests(QWidget& window, std::function<void()> onRequest)
        : QObject(&window), onRequest_(std::move(onRequest)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Close) {
            // Ignoring the event keeps the window open, and returning true stops it from reaching
            // the window's own close handling.
            event->ignore();
            onRequest_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> onRequest_;
};

} // namespace

Form::~Form() {
    // The QPointer is null if the page has already been destroyed, for instance by its parent, so
    // it is not deleted twice. An own game window is still alive here, since members go after this
    // body.
    delete page_.data();
}

void Form::load() {
    if (page_) {
        return;
    }
    std::unique_ptr<QWidget> created = createWindow();
    // Set before onLoad(), so a load() or page() call made from there finds this page instead of
    // building a second one.
    page_ = created.get();
    onWindow_ = qobject_cast<Page*>(page_.data());
    if (onWindow_) {
        if (!gameWindow_) {
            ownWindow_ = std::make_unique<GameWindow>();
            gameWindow_ = ownWindow_.get();
        }
        // Connected before the page is added, so a stage set while adding it already reaches
        // onStage(), which can therefore run before onLoad().
        onWindow_->setStageListener([this](const Stage& stage) { onStage(stage); });
        gameWindow_->addPage(*onWindow_);
        created.release(); // the game window's child now
    } else {
        new CloseRequests(*created, [this] { closeRequested(); });
        created.release();
    }
    onLoad();
}

void Form::show() {
    load();
    visible_ = true;
    if (onWindow_) {
        gameWindow_->showPage(*onWindow_);
        if (!gameWindow_->isVisible()) {
            gameWindow_->present();
        } else {
            gameWindow_->raise();
            gameWindow_->activateWindow();
        }
    } else {
        page_->show();
        page_->raise();
        page_->activateWindow();
    }
    onShown();
}

void Form::hide() {
    if (!page_ || !visible_) {
        return;
    }
    visible_ = false;
    if (onWindow_) {
        gameWindow_->hidePage(*onWindow_);
    } else {
        page_->hide();
    }
    onHidden();
}

void Form::enable() {
    load();
    page_->setEnabled(true);
}

void Form::disable() {
    if (page_) {
        page_->setEnabled(false);
    }
}

void Form::unload() {
    if (!page_) {
        return;
    }
    // Runs first, while the controls still exist and page_ still points to them.
    onUnload();
    QWidget* doomed = page_;
    Page* doomedPage = onWindow_;
    // Cleared before anything is hidden: from here isLoaded() is false, and a nested unload()
    // returns at once.
    page_ = nullptr;
    onWindow_ = nullptr;
    visible_ = false;
    doomed->setEnabled(false);
    if (doomedPage) {
        doomedPage->setStageListener({}); // the controls are no longer the window object's
        gameWindow_->hidePage(*doomedPage);
    }
    doomed->hide();
    doomed->deleteLater();
    // Called last, with the state already reset, so the listener may load the form again; that
    // builds a new page while the old one awaits deletion.
    if (unloadListener_) {
        unloadListener_();
    }
}

QWidget& Form::page() {
    load();
    return *page_;
}

void Form::closeRequested() {
    if (closeHandler_) {
        closeHandler_();
    } else {
        unload();
    }
}

std::unique_ptr<Page> makePage(const char* objectName, StageMode mode) {
    return std::make_unique<Page>(objectName, mode);
}

} // namespace dublo
