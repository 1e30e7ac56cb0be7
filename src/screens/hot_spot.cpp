// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/hot_spot.h"

#include "screens/accessible.h"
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
void placeUnderline(Underline& pline, const QRect& design, const Stage& stage) {
    pline.design = design;
    const QRect shown = stage.mapEdges(design);
    pline.move(shown.topLeft());
    pline.setFixedSize(shown.size());
}

// What a mouse move over hot spot `index` does: the underline jumps under its word. The
// word becomes the current one, for the keys and for a screen reader.
void underlineWord(Underline& pline, const TwipsRect& spot, HotSpot& word, int index) {
    QRect line = pline.design;
    line.moveTop(twipsToPixels(spot.top + underlineBelowHotSpotTop));
    line.setWidth(twipsToPixels(spot.width));
    placeUnderline(pline, line, stageOf(pline));
    if (pline.word != index) {
        pline.word = index;
        makeCurrentWord(word);
    }
}

} // namespace

void MenuPicture::restage(const Stage& stage, const QPixmap& picture) {
    picMenu->move(stage.map(QPoint(twipsToPixels(picMenuLeft), twipsToPixels(picMenuTop))));
    picMenu->setPicture(picture);
    for (std::size_t i = 0; i < pMenu.size(); ++i) {
        pMenu[i]->setGeometry(stage.mapEdges(pMenuDesign[i]));
    }
    placeUnderline(*pline, pline->design, stage);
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

    menu.pline = new Underline(menu.picMenu);
    menu.pline->setObjectName("Pline");
    menu.pline->setBackground(underlineYellow);
    menu.pline->design = twipsToPixels(underline);
    menu.pline->raise();
    menu.restage(stageOf(stageArea), picture);

    Underline* pline = menu.pline;
    for (std::size_t i = 0; i < hotSpots.size(); ++i) {
        HotSpot* word = menu.pMenu[i];
        QObject::connect(word, &HotSpot::moved, pline,
                         [pline, spot = hotSpots[i], word, index = static_cast<int>(i)] {
                             underlineWord(*pline, spot, *word, index);
                         });
        QObject::connect(word, &HotSpot::clicked,
                         [onClick, index = static_cast<int>(i)] { onClick(index); });
    }
    // A key the underline does not take goes on to the picture: one handler serves both.
    QObject::connect(
        menu.picMenu, &PictureBox::keyPressed, pline,
        [pline, spots = std::vector<TwipsRect>(hotSpots.begin(), hotSpots.end()),
         words = menu.pMenu, onClick](int key, Qt::KeyboardModifiers) {
            const int count = static_cast<int>(words.size());
            const int current = pline->word;
            if (key == Qt::Key_Down || key == Qt::Key_Up) {
                const int next = (current + (key == Qt::Key_Down ? 1 : count - 1)) % count;
                underlineWord(*pline, spots[static_cast<std::size_t>(next)],
                              *words[static_cast<std::size_t>(next)], next);
            } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                onClick(current);
            }
        });
    return menu;
}

int MenuPicture::underlined() const {
    return pline ? pline->word : 0;
}

void MenuPicture::underline(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < pMenu.size()) {
        emit pMenu[static_cast<std::size_t>(index)]->moved();
    }
}

void MenuPicture::describe(const QString& menu, const QStringList& words) {
    setAccessibleRole(*picMenu, QAccessible::PopupMenu);
    dublo::describe(*picMenu, menu);
    tellCurrentWordOnFocus(*picMenu);
    for (std::size_t i = 0; i < pMenu.size() && i < static_cast<std::size_t>(words.size()); ++i) {
        setAccessibleRole(*pMenu[i], QAccessible::MenuItem);
        dublo::describe(*pMenu[i], words[static_cast<qsizetype>(i)]);
    }
    const int current = pline->word;
    if (current >= 0 && static_cast<std::size_t>(current) < pMenu.size()) {
        makeCurrentWord(*pMenu[static_cast<std::size_t>(current)]);
    }
    // The underline is not a word of its own: the word it is under is the current one.
    presentAsDecoration(*pline);
}

} // namespace dublo
