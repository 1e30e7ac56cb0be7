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
    const QRect inside = window.geometry();
    const QRect outside = window.frameGeometry();
    frame_ = QMargins(inside.left() - outside.left(), inside.top() - outside.top(),
                      outside.right() - inside.right(), outside.bottom() - inside.bottom());
}

QRect WindowPlacement::geometryOn(const QScreen* screen) const {
    QList<QRect> screens;
    for (const QScreen* any : QGuiApplication::screens()) {
        screens.append(any->availableGeometry());
    }
    // A window that has no frame of its own yet (or none at all, with no window manager) is
    // held to the frame a desktop may still draw round it.
    return placeWindow(geometry_, frame_.isNull() ? assumedFrame : frame_, screens,
                       screen ? screen->availableGeometry() : QRect(QPoint(0, 0), designScreen));
}

QRect placeWindow(const std::optional<QRect>& remembered, const QMargins& frame,
                  const QList<QRect>& screens, const QRect& area) {
    if (remembered) {
        const QRect whole = remembered->marginsAdded(frame);
        for (const QRect& screen : screens) {
            if (screen.contains(whole)) {
                return *remembered;
            }
        }
    }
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
