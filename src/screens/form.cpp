#include "screens/form.h"

namespace dublo {

Form::~Form() {
    delete widget_;
}

void Form::load() {
    if (widget_) {
        return;
    }
    widget_ = createWindow().release();
    onLoad();
}

void Form::show() {
    load();
    if (fullScreen()) {
        widget_->showFullScreen();
    } else {
        widget_->show();
    }
    widget_->raise();
    widget_->activateWindow();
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
    doomed->hide();
    doomed->deleteLater();
}

QWidget& Form::window() {
    load();
    return *widget_;
}

} // namespace dublo
