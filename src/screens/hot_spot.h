// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "screens/picture_box.h"
#include "screens/stage.h"

#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <span>
#include <vector>

namespace dublo {

// The menus are laid out in twips, 12 to a pixel at the 120 dpi the screens are drawn
// for. A pixel value is the nearest whole pixel, an exact half going up (towards +inf),
// the same rule for positions and sizes; negative positions round the same way, so a
// line moving left never jumps at the window's edge.
constexpr int twipsPerPixel = 12;
constexpr int twipsToPixels(int twips) {
    const int doubled = 2 * twips + twipsPerPixel;
    const int denominator = 2 * twipsPerPixel;
    return doubled >= 0 ? doubled / denominator : -((-doubled + denominator - 1) / denominator);
}

// A rectangle in twips, as the menu tables give them.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

QRect twipsToPixels(const TwipsRect& rect);

// An invisible rectangle over a word of a menu picture: it draws nothing, takes no
// keyboard focus, and reports every mouse move over it and every click on it. Created
// before the picture boxes of the same container, it lies beneath them.
class HotSpot : public QWidget {
    Q_OBJECT
public:
    explicit HotSpot(QWidget* parent = nullptr);

signals:
    void moved();
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// The yellow underline of a menu picture, which knows where the design puts it and which
// word it is under.
class Underline final : public PictureBox {
public:
    using PictureBox::PictureBox;
    QRect design; // in design pixels, inside the picture
    int word = 0; // the hot spot whose word it is under
};

// The picture of a menu window, `PicMenu`, with its hot spots `PMenu`(0..) and the yellow
// underline `Pline` over them.
struct MenuPicture {
    PictureBox* picMenu = nullptr;
    Underline* pline = nullptr;
    std::vector<HotSpot*> pMenu;
    std::vector<QRect> pMenuDesign; // in design pixels, inside the picture

    // Places the picture, the hot spots and the underline where the stage shows them, the
    // picture drawn for that stage.
    void restage(const Stage& stage, const QPixmap& picture);

    // The word the underline is under, and the underline put under word `index` as a mouse
    // move over it puts it.
    int underlined() const;
    void underline(int index);

    // Names the picture (a menu) and its words (menu items, in the hot spots' order) for a
    // screen reader; the underline is read as the word it is under.
    void describe(const QString& menu, const QStringList& words);
};

// Builds the menu picture at Left 3720, Top 1560 of `stageArea`: the picture box first (tab
// position 0), the hot spots in it, then the underline on top (tab position 1). On every
// mouse move over hot spot i the underline jumps 650 twips below its top and takes its
// width (its left edge and height never change); a click on hot spot i calls onClick(i).
//
// By keyboard, while the picture or the underline has the focus: Down and Up move the
// underline to the next and the previous word, wrapping round, as a mouse move over that
// word does; Enter or Space chooses the word the underline is under, as a click on it does. The
// underline starts under the first word, where the design puts it.
MenuPicture buildMenuPicture(QWidget& stageArea, const QPixmap& picture,
                             std::span<const TwipsRect> hotSpots, const TwipsRect& underline,
                             std::function<void(int)> onClick);

} // namespace dublo
