// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QObject>
#include <QRect>

#include <optional>

class QScreen;
class QWidget;

namespace dublo {

// Whether the main menu, the level window and the board cover the whole screen (as they are
// designed to) or stand in an ordinary window with a title bar, and where that window stands.
// One for the whole run, shared by the three windows: each one comes up in the mode, at the
// size and in the place the one before it left, so going from window to window does not jump.
class WindowPlacement final : public QObject {
    Q_OBJECT
public:
    bool windowed() const { return windowed_; }
    void setWindowed(bool windowed);

    // The window's client area as the player left it, if it has been placed yet.
    std::optional<QRect> geometry() const { return geometry_; }
    bool maximized() const { return maximized_; }
    // Where the window now stands (from the settings, or as the player left it).
    void remember(const QRect& geometry, bool maximized);
    // Takes the place of a window shown in the windowed mode, as the player has moved, sized
    // or maximised it: before another window takes over from it, before it leaves the
    // windowed mode, and when the program ends. A window the window system is still placing
    // would give a passing place; one is read only at these moments.
    void keep(const QWidget& window);

    // Where a window goes on `screen`: as remembered, if that still lies on a screen, otherwise
    // the design's size (or less, to fit) centred on the screen.
    QRect geometryOn(const QScreen* screen) const;

signals:
    void windowedChanged(bool windowed);

private:
    bool windowed_ = false;
    std::optional<QRect> geometry_;
    bool maximized_ = false;
};

} // namespace dublo
