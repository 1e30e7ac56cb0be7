// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QRect>

#include <optional>

class QScreen;
class QWidget;

namespace dublo {

// Whether the game window covers the whole screen (as the design is made for) or stands as an
// ordinary window with a title bar, and where that window stands: kept when the player leaves
// the windowed mode, so that F11 twice brings the window back where it was, and at the end of
// the run for the next one.
class WindowPlacement final {
public:
    bool windowed() const { return windowed_; }
    void setWindowed(bool windowed) { windowed_ = windowed; }

    // The window's client area as the player left it, if it has been placed yet.
    std::optional<QRect> geometry() const { return geometry_; }
    bool maximized() const { return maximized_; }
    // Where the window now stands (from the settings, or as the player left it).
    void remember(const QRect& geometry, bool maximized);
    // Takes the place of the window shown in the windowed mode, as the player has moved, sized
    // or maximised it: before it leaves the windowed mode, and when the program ends. A window
    // the window system is still placing would give a passing place; one is read only at these
    // moments.
    void keep(const QWidget& window);

    // Where a window goes on `screen`: as remembered, if that still lies on a screen, otherwise
    // the design's size (or less, to fit) centred on the screen.
    QRect geometryOn(const QScreen* screen) const;

private:
    bool windowed_ = false;
    std::optional<QRect> geometry_;
    bool maximized_ = false;
};

} // namespace dublo
