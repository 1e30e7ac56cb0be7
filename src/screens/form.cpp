// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/form.h"

#include "screens/hand_over.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace dublo {

namespace {

// Turns the platform's close requests on a window into the window object's own
// handling: the Qt window never closes by itself.
class CloseRequests final : public QObject {
public:
    CloseRequests(QWidget& window, std::function<void()> onRequest)
        : QObject(&window), onRequest_(std::move(onRequest)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Close) {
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
    delete widget_;
}

void Form::load() {
    if (widget_) {
        return;
    }
    widget_ = createWindow().release();
    new CloseRequests(*widget_, [this] { closeRequested(); });
    if (auto* window = qobject_cast<FullScreenWindow*>(widget_)) {
        window->setStageListener([this](const Stage& stage) { onStage(stage); });
    }
    onLoad();
}

void Form::show() {
    load();
    QWindow* handle = widget_->windowHandle();
    const bool onScreen = widget_->isVisible() && handle && handle->isExposed();
    hidden_ = false;
    if (auto* window = qobject_cast<FullScreenWindow*>(widget_); window && fullScreen()) {
        window->coverScreen();
        window->showFullScreen();
    } else if (fullScreen()) {
        widget_->showFullScreen();
    } else {
        widget_->show();
    }
    widget_->raise();
    widget_->activateWindow();
    if (handOver_) {
        handOver_->arriving(*widget_, onScreen);
    }
    onShown();
}

void Form::hide() {
    if (!widget_ || hidden_ || !widget_->isVisible()) {
        return;
    }
    if (!handOver_) {
        widget_->hide();
        return;
    }
    hidden_ = true;
    handOver_->leaving(*widget_, [this, window = QPointer<QWidget>(widget_)] {
        return hidden_ && widget_ == window;
    });
}

void Form::enable() {
    load();
    widget_->setEnabled(true);
}

void Form::disable() {
    if (widget_) {
        widget_->setEnabled(false);
    }
}

void Form::unload() {
    if (!widget_) {
        return;
    }
    onUnload();
    QWidget* doomed = widget_;
    widget_ = nullptr;
    hidden_ = false;
    doomed->setEnabled(false);
    if (auto* window = qobject_cast<FullScreenWindow*>(doomed)) {
        window->setStageListener({}); // the controls are no longer the window object's
    }
    if (handOver_ && doomed->isVisible()) {
        handOver_->leavingForGood(std::unique_ptr<QWidget>(doomed));
    } else {
        doomed->hide();
        doomed->deleteLater();
    }
    if (unloadListener_) {
        unloadListener_();
    }
}

QWidget& Form::window() {
    load();
    return *widget_;
}

FullScreenWindow::FullScreenWindow(const char* objectName, StageMode mode)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), mode_(mode),
      stageArea_(new QWidget(this)) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QStringLiteral("Form1"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    resize(designScreen);
    stageArea_->setGeometry(stage_.rect());
}

void FullScreenWindow::coverScreen() {
    if (!followingWindow_) {
        // The native window exists from here on; it tells when it moves to another screen.
        create();
        if (QWindow* handle = windowHandle()) {
            followingWindow_ = true;
            connect(handle, &QWindow::screenChanged, this, &FullScreenWindow::followScreen);
        }
        followScreen(screen());
        return;
    }
    // Without a window manager nobody else sizes the window to the screen.
    if (const QScreen* current = screen()) {
        setGeometry(current->geometry());
    }
}

void FullScreenWindow::followScreen(QScreen* screen) {
    disconnect(screenGeometry_);
    if (!screen) {
        return;
    }
    screenGeometry_ = connect(screen, &QScreen::geometryChanged, this, [this](const QRect& area) {
        if (isVisible()) {
            setGeometry(area);
        }
    });
    setGeometry(screen->geometry());
    // Another screen may draw at another pixel ratio, with the same size.
    refit();
}

void FullScreenWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refit();
}

void FullScreenWindow::refit() {
    const Stage stage = Stage::fit(size(), mode_);
    const qreal ratio = devicePixelRatioF();
    if (stage == stage_ && ratio == ratio_) {
        return;
    }
    stage_ = stage;
    ratio_ = ratio;
    stageArea_->setGeometry(stage_.rect());
    if (stageListener_) {
        stageListener_(stage_);
    }
}

std::unique_ptr<FullScreenWindow> makeFullScreenWindow(const char* objectName, StageMode mode) {
    return std::make_unique<FullScreenWindow>(objectName, mode);
}

Stage stageOf(const QWidget& control) {
    if (const auto* window = qobject_cast<const FullScreenWindow*>(control.window())) {
        return window->stage();
    }
    return {};
}

void Form::closeRequested() {
    if (closeHandler_) {
        closeHandler_();
    } else {
        unload();
    }
}

} // namespace dublo
