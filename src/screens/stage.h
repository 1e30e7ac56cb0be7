// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace dublo {

// The full-screen windows are drawn for a screen of 1024 x 768 pixels.
inline constexpr QSize designScreen{1024, 768};

// How a full-screen window shows its design on the screen it is on.
enum class StageMode {
    // Scaled by the same factor both ways until it fills the screen's width or height,
    // centred, black round it.
    Scaled,
    // At its pixel size from the top-left corner of the screen, whatever the screen's size.
    Literal,
};

// Where a full-screen window shows its 1024 x 768 design, and at what scale. Every control
// keeps its design geometry in design pixels (twips / 12); this is the one place that turns
// design pixels into the pixels of the window. Coordinates it gives are relative to the
// stage's own top-left corner (the controls are children of a widget covering the stage),
// except rect(), which is where the stage stands in the window.
class Stage {
public:
    // The design at its own size, in a window of the design's size.
    Stage() = default;

    // The stage for a window of the given size.
    static Stage fit(QSize window, StageMode mode);

    double scale() const { return scale_; }
    QRect rect() const { return rect_; }

    // A length or a position in design pixels, at the stage's scale: the nearest whole
    // pixel, an exact half going up. At scale 1 a whole number stays as it is.
    int map(double design) const;
    // The same for a value in twips (12 to a design pixel), without rounding to design
    // pixels first: a line moved in twips moves smoothly at every scale.
    int mapTwips(int twips) const;
    QPoint map(QPoint design) const { return {map(design.x()), map(design.y())}; }
    QSize map(QSize design) const { return {map(design.width()), map(design.height())}; }
    // A rectangle whose four edges are mapped one by one, so that rectangles that touch
    // or nest in the design still touch or nest: the hot spots and the underline.
    QRect mapEdges(const QRect& design) const;
    // A picture: its top-left corner mapped, its size scaled, the same size wherever it
    // stands (the 64 places share one card picture of one size).
    QRect mapPicture(QPoint designTopLeft, QSize designSize) const {
        return {map(designTopLeft), map(designSize)};
    }

    // A point of the stage back in design pixels (inside a container: relative to it).
    QPointF toDesign(QPointF onStage) const { return onStage / scale_; }

    friend bool operator==(const Stage&, const Stage&) = default;

private:
    double scale_ = 1.0;
    QRect rect_{QPoint(0, 0), designScreen};
};

} // namespace dublo
