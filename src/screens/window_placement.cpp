// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/window_placement.h"

#include "screens/stage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace dublo {

void WindowPlacement::remember(const QRect& geometry, bool maximized) {
    if (geometry.isValid()) {
        geometry_ = geometry;
    }
    maximized_ = maximized;
}

void WindowPlacement::keep(const QWidget& window) {
    if (!windowed_ || !window.isVisible() ||
        (window.windowState() & (Qt::WindowFullScreen | Qt::WindowMinimized))) {
        return;
    }
    remember(window.isMaximized() ? window.normalGeometry() : window.geometry(),
             window.isMaximized());
}

QRect WindowPlacement::geometryOn(const QScreen* screen) const {
    if (geometry_) {
        for (const QScreen* any : QGuiApplication::screens()) {
            if (any->availableGeometry().intersects(*geometry_)) {
                return *geometry_;
            }
        }
    }
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), designScreen);
    // Room for the title bar and the frame round the window, and small enough that a desktop
    // does not take it for a window meant to fill the screen (GNOME maximises a new window that
    // covers 80 % of the screen's area).
    const QSize room = area.size() * 17 / 20;
    QSize size = designScreen;
    if (size.width() > room.width() || size.height() > room.height()) {
        size.scale(room, Qt::KeepAspectRatio);
    }
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(area.center());
    return placed;
}

} // namespace dublo
