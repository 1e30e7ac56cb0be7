// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QLabel>
#include <QPixmap>

namespace dublo {

// A picture box: shows one picture at its own size on a background colour that
// shows through the picture's transparent pixels, takes the keyboard focus, and
// reports clicks and keys. Controls inside it (an underline, hot spots) are children.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Shows the picture and takes its size; the top-left corner stays where it is.
    void setPicture(const QPixmap& picture);
    void setBackground(const QColor& colour);

signals:
    void clicked();
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace dublo
