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
        window->setPlacement(placement_);
    }
    onLoad();
}

void Form::show() {
    load();
    QWindow* handle = widget_->windowHandle();
    const bool onScreen = widget_->isVisible() && handle && handle->isExposed();
    hidden_ = false;
    if (auto* window = qobject_cast<FullScreenWindow*>(widget_); window && fullScreen()) {
        window->present();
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

void Form::present() {
    if (auto* window = qobject_cast<FullScreenWindow*>(widget_); window && isVisible()) {
        window->present();
    }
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

void FullScreenWindow::present() {
    if (placement_ && placement_->windowed()) {
        setFramed(true);
        setWindowTitle(QStringLiteral("Dublo")); // a title bar shows it
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        setGeometry(placement_->geometryOn(screen()));
        followWindowScreen();
        if (placement_->maximized()) {
            showMaximized();
        } else {
            showNormal();
        }
        return;
    }
    setFramed(false);
    setWindowTitle(QStringLiteral("Form1"));
    coverScreen();
    showFullScreen();
}

// The frame changes on the window as it stands: setWindowFlags() would hide a shown window
// and show it again, and the window system would not make it active again.
void FullScreenWindow::setFramed(bool framed) {
    const Qt::WindowFlags flags =
        framed ? Qt::WindowFlags(Qt::Window) : (Qt::Window | Qt::FramelessWindowHint);
    if (windowFlags() == flags) {
        return;
    }
    overrideWindowFlags(flags);
    if (QWindow* handle = windowHandle()) {
        handle->setFlags(flags);
    }
}

bool FullScreenWindow::coveringScreen() const {
    return !placement_ || !placement_->windowed();
}

void FullScreenWindow::coverScreen() {
    if (!followedWindow_ || followedWindow_ != windowHandle()) {
        followWindowScreen();
        return;
    }
    // Without a window manager nobody else sizes the window to the screen.
    if (const QScreen* current = screen()) {
        setGeometry(current->geometry());
    }
}

// The native window exists from here on; it tells when it moves to another screen. A new
// frame may come with a new native window.
void FullScreenWindow::followWindowScreen() {
    create();
    QWindow* handle = windowHandle();
    if (!handle || handle == followedWindow_) {
        return;
    }
    followedWindow_ = handle;
    connect(handle, &QWindow::screenChanged, this, &FullScreenWindow::followScreen);
    followScreen(screen());
}

void FullScreenWindow::followScreen(QScreen* screen) {
    disconnect(screenGeometry_);
    if (!screen) {
        return;
    }
    screenGeometry_ = connect(screen, &QScreen::geometryChanged, this, [this](const QRect& area) {
        if (isVisible() && coveringScreen()) {
            setGeometry(area);
        }
    });
    if (coveringScreen()) {
        setGeometry(screen->geometry());
    }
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
