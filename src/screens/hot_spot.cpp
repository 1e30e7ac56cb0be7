#include "screens/hot_spot.h"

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

MenuPicture buildMenuPicture(QWidget& window, const QPixmap& picture,
                             std::span<const TwipsRect> hotSpots, const TwipsRect& underline,
                             std::function<void(int)> onClick) {
    MenuPicture menu;
    menu.picMenu = new PictureBox(&window);
    menu.picMenu->setObjectName("PicMenu");
    menu.picMenu->setBackground(Qt::black);
    menu.picMenu->move(twipsToPixels(picMenuLeft), twipsToPixels(picMenuTop));
    menu.picMenu->setPicture(picture);

    for (std::size_t i = 0; i < hotSpots.size(); ++i) {
        auto* spot = new HotSpot(menu.picMenu);
        spot->setObjectName("PMenu");
        spot->setProperty("index", static_cast<int>(i));
        spot->setGeometry(twipsToPixels(hotSpots[i]));
        menu.pMenu.push_back(spot);
    }

    menu.pline = new PictureBox(menu.picMenu);
    menu.pline->setObjectName("Pline");
    menu.pline->setBackground(underlineYellow);
    const QRect line = twipsToPixels(underline);
    menu.pline->move(line.topLeft());
    menu.pline->setFixedSize(line.size());
    menu.pline->raise();

    for (std::size_t i = 0; i < hotSpots.size(); ++i) {
        PictureBox* pline = menu.pline;
        const TwipsRect spot = hotSpots[i];
        QObject::connect(menu.pMenu[i], &HotSpot::moved, pline, [pline, spot] {
            pline->move(pline->x(), twipsToPixels(spot.top + underlineBelowHotSpotTop));
            pline->setFixedWidth(twipsToPixels(spot.width));
        });
        QObject::connect(menu.pMenu[i], &HotSpot::clicked,
                         [onClick, index = static_cast<int>(i)] { onClick(index); });
    }
    return menu;
}

} // namespace dublo
