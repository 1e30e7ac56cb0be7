#include "screens/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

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
    onLoad();
}

void Form::show() {
    load();
    if (fullScreen()) {
        // Without a window manager nobody else sizes the window to the screen.
        if (const QScreen* screen = widget_->screen()) {
            widget_->setGeometry(screen->geometry());
        }
        widget_->showFullScreen();
    } else {
        widget_->show();
    }
    widget_->raise();
    widget_->activateWindow();
    onShown();
}

void Form::hide() {
    if (widget_) {
        widget_->hide();
    }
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
    doomed->setEnabled(false);
    doomed->hide();
    doomed->deleteLater();
    if (unloadListener_) {
        unloadListener_();
    }
}

QWidget& Form::window() {
    load();
    return *widget_;
}

std::unique_ptr<QWidget> makeFullScreenWindow(const char* objectName) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window->setObjectName(QString::fromLatin1(objectName));
    window->setWindowTitle(QStringLiteral("Form1"));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::black);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->resize(1024, 768);
    return window;
}

void Form::closeRequested() {
    if (closeHandler_) {
        closeHandler_();
    } else {
        unload();
    }
}

} // namespace dublo
