// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// For the probes that run inside weston's headless compositor: letting Qt settle, and the
// compositor's picture of the screen as the player would see it.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace dublo::test {

// Whether the program runs on Wayland; says on which platform it runs instead if not.
inline bool onWayland() {
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        return true;
    }
    std::fprintf(stderr, "not on Wayland but on %s\n", qPrintable(QGuiApplication::platformName()));
    return false;
}

// Lets Qt show the window and settle, as the program does between two handlers.
inline void runEventLoopFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// The compositor's picture of the screen, taken by weston-screenshooter into `shots` (the
// program waits meanwhile, as during a cue). Without one the probe ends with status 2.
inline QImage westonPicture(const QDir& shots) {
    const QStringList pattern{QStringLiteral("wayland-screenshot-*.png")};
    for (const QString& old : shots.entryList(pattern)) {
        QFile::remove(shots.filePath(old));
    }
    const int status = std::system("weston-screenshooter");
    const QStringList taken = shots.entryList(pattern);
    if (status != 0 || taken.isEmpty()) {
        std::fprintf(stderr, "no screenshot (weston-screenshooter: %d)\n", status);
        std::exit(2);
    }
    return QImage(shots.filePath(taken.first())).convertToFormat(QImage::Format_RGB32);
}

// The box round every pixel of `colour` on `picture`; empty where there is none.
inline QRect boxOfColour(const QImage& picture, const QColor& colour) {
    QRect box;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) == colour) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

} // namespace dublo::test
