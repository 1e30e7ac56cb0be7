// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/hot_spot.h"

#include "screens/form.h"
#include "screens/picture_box.h"

#include <QMouseEvent>

namespace dublo {

namespace {
constexpr int picMenuLeft = 3720;
constexpr int picMenuTop = 1560;
constexpr int underlineBelowHotSpotTop = 650;
const QColor underlineYellow(255, 255, 0);
// Halves go up on both sides of zero; nothing else is ever a tie.
static_assert(twipsToPixels(75) == 6 && twipsToPixels(2550) == 213 && twipsToPixels(3270) == 273);
static_assert(twipsToPixels(-6) == 0 && twipsToPixels(-7) == -1 && twipsToPixels(-18) == -1);
const char* const underlineDesign = "designGeometry";

} // namespace

QRect twipsToPixels(const TwipsRect& rect) {
    return {twipsToPixels(rect.left), twipsToPixels(rect.top), twipsToPixels(rect.width),
            twipsToPixels(rect.height)};
}

HotSpot::HotSpot(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void HotSpot::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit moved();
}

// A click is a press and a release of the left button over the hot spot.
void HotSpot::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void HotSpot::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    event->accept();
    if (event->button() == Qt::LeftButton && wasPressed &&
        rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

namespace {

// Where the underline stands in the design, kept with it, and where it stands on the stage.
void placeUnderline(PictureBox& pline, const QRect& design, const Stage& stage) {
    pline.setProperty(underlineDesign, design);
    const QRect shown = stage.mapEdges(design);
    pline.move(shown.topLeft());
    pline.setFixedSize(shown.size());
}

} // namespace

void MenuPicture::restage(const Stage& stage, const QPixmap& picture) {
    picMenu->move(stage.map(QPoint(twipsToPixels(picMenuLeft), twipsToPixels(picMenuTop))));
    picMenu->setPicture(picture);
    for (std::size_t i = 0; i < pMenu.size(); ++i) {
        pMenu[i]->setGeometry(stage.mapEdges(pMenuDesign[i]));
    }
    placeUnderline(*pline, pline->property(underlineDesign).toRect(), stage);
}

MenuPicture buildMenuPicture(QWidget& stageArea, const QPixmap& picture,
                             std::span<const TwipsRect> hotSpots, const TwipsRect& underline,
                             std::function<void(int)> onClick) {
    MenuPicture menu;
    menu.picMenu = new PictureBox(&stageArea);
    menu.picMenu->setObjectName("PicMenu");
    menu.picMenu->setBackground(Qt::black);

    for (std::size_t i = 0; i < hotSpots.size(); ++i) {
        auto* spot = new HotSpot(menu.picMenu);
        spot->setObjectName("PMenu");
        spot->setProperty("index", static_cast<int>(i));
        menu.pMenu.push_back(spot);
        menu.pMenuDesign.push_back(twipsToPixels(hotSpots[i]));
    }

    menu.pline = new PictureBox(menu.picMenu);
    menu.pline->setObjectName("Pline");
    menu.pline->setBackground(underlineYellow);
    menu.pline->setProperty(underlineDesign, twipsToPixels(underline));
    menu.pline->raise();
    menu.restage(stageOf(stageArea), picture);

    for (std::size_t i = 0; i < hotSpots.size(); ++i) {
        PictureBox* pline = menu.pline;
        const TwipsRect spot = hotSpots[i];
        QObject::connect(menu.pMenu[i], &HotSpot::moved, pline, [pline, spot] {
            QRect line = pline->property(underlineDesign).toRect();
            line.moveTop(twipsToPixels(spot.top + underlineBelowHotSpotTop));
            line.setWidth(twipsToPixels(spot.width));
            placeUnderline(*pline, line, stageOf(*pline));
        });
        QObject::connect(menu.pMenu[i], &HotSpot::clicked,
                         [onClick, index = static_cast<int>(i)] { onClick(index); });
    }
    return menu;
}

} // namespace dublo
