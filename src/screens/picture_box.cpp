// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/picture_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace dublo {

// A label reduced to one picture at its top-left corner: setPicture fixes the widget to the
// picture's size, and mouse and key events leave as signals, with pressed_ carrying a left press
// over to its release.
PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
}

void PictureBox::setPicture(const QPixmap& picture) {
    setPixmap(picture);
    // The size is in logical pixels: a 200 x 100 pixmap with a pixel ratio of 2 makes a 100 x 50
    // box.
    setFixedSize(picture.deviceIndependentSize().toSize());
}

void PictureBox::setBackground(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

// A click is a press and a release of the left button over the box.
void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
    }
    QLabel::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    // The release of any button clears the press, so a right release while the left button is held
    // cancels the click.
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (event->button() == Qt::LeftButton && wasPressed &&
        rect().contains(event->position().toPoint())) {
        emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    emit keyPressed(event->key(), event->modifiers());
    QLabel::keyPressEvent(event);
}

} // namespace dublo
