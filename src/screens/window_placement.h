// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QList>
#include <QMargins>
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

    // Where a window goes on `screen`: as remembered, if the window with its frame lies wholly
    // on one of the screens there are now, otherwise the design's size (or less, to fit)
    // centred on the screen.
    QRect geometryOn(const QScreen* screen) const;

private:
    bool windowed_ = false;
    std::optional<QRect> geometry_;
    bool maximized_ = false;
    // The frame round the client area, as the window system drew it when the place was kept.
    QMargins frame_;
};

// The frame assumed round a window whose frame has not been seen yet: a title bar and a border
// as large as desktops draw them, so that a place is kept only where even such a frame fits.
inline constexpr QMargins assumedFrame{8, 40, 8, 8};

// The rule behind geometryOn: the client area `remembered`, with `frame` round it, where it lies
// wholly inside one of the `screens` (their available areas); otherwise the design's size, or
// less to fit, centred on `area`, the available area of the screen the window is on.
QRect placeWindow(const std::optional<QRect>& remembered, const QMargins& frame,
                  const QList<QRect>& screens, const QRect& area);

} // namespace dublo
