// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// A player's mouse on a menu picture: its controls found by name, moves and clicks sent
// to the window as the window system sends them, and the lettering the picture carries.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QTest>
#include <QWidget>

namespace dublo::test {

inline QWidget* picMenu(QWidget& page) {
    return page.findChild<QWidget*>(QStringLiteral("PicMenu"));
}
inline QWidget* hotSpot(QWidget& page, int index) {
    for (QWidget* spot : page.findChildren<QWidget*>(QStringLiteral("PMenu"))) {
        if (spot->property("index").toInt() == index) {
            return spot;
        }
    }
    return nullptr;
}

// The widget under the point gets the move or the click, sent to the page's window as the
// window system sends them.
inline void moveTo(QWidget& page, QPoint inPicture) {
    QWidget* window = page.window();
    QTest::mouseMove(window->windowHandle(), picMenu(page)->mapTo(window, inPicture));
}
inline void clickAt(QWidget& page, QPoint inPicture) {
    QWidget* window = page.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      picMenu(page)->mapTo(window, inPicture));
}

// The box round the lettering of the word in rows [top, bottom] of a menu picture:
// every pixel with a strong red component, which the yellow letters and their red shadow
// have and the blue stone does not.
inline QRect letteringBox(const QPixmap& picture, int top, int bottom) {
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 0 && qRed(pixel) > 128) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

} // namespace dublo::test
