// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QPixmap>
#include <QString>

namespace dublo {

// The pictures built into the program. Each call decodes the picture afresh from the
// program's resources, so a window gets its own picture objects when it loads; a picture
// that cannot be decoded comes back as a null pixmap. Needs a QGuiApplication.

// Card face k, k = 1..32: 80 × 80 with one transparent colour, so the place's background
// shows through. Null for any other k.
QPixmap facePicture(int k);

// What card face k, k = 1..32, shows, in one or two words, as a screen reader says it: in
// Czech "beruška", "pes" …, or in the language of the installed translation, as the default
// card set names it (assets/pictures/set.ini). Empty for any other k.
QString faceWord(int k);

// The card back: 80 × 80, fully opaque.
QPixmap cardBackPicture();

// The main menu (400 × 500) with the words "NOVÁ HRA", "AUTOR", "NÁPOVĚDA", "KONEC", and the
// level menu (400 × 500) with "AMATÉR", "POKROČILÝ", "PROFESIONÁL"; transparent round the
// rounded corners and in a 3 px margin. The installed translation may name the pictures of
// its language instead, whose words fill the same boxes.
QPixmap mainMenuPicture();
QPixmap levelMenuPicture();

// The author strip, 400 × 100, three lines of lettering on a transparent background.
QPixmap authorStripPicture();

// Each picture drawn for another size than the design's: `shown` in the window's pixels,
// `ratio` device pixels to each of those. At the design's own size and ratio 1 it is the
// design's picture itself, pixel for pixel; otherwise it is drawn from the picture's large
// variant at exactly the size it is shown, so that it stays sharp at any scale.
// The pictures' design sizes, in design pixels.
inline constexpr QSize cardPictureSize(80, 80);
inline constexpr QSize menuPictureSize(400, 500); // the main menu's and the level window's
inline constexpr QSize authorStripSize(400, 100);

QPixmap facePictureAt(int k, QSize shown, qreal ratio);

// The picture at `path` drawn that way: itself at `design` and ratio 1, else its large
// variant at `largePath` (where there is one) scaled to the device pixels it covers.
QPixmap pictureAt(const QString& path, const QString& largePath, QSize design, QSize shown,
                  qreal ratio);
// The folder of the pictures built into the program, the default card set's (":/dublo/pictures").
QString builtInPicturesFolder();
QPixmap cardBackPictureAt(QSize shown, qreal ratio);
QPixmap mainMenuPictureAt(QSize shown, qreal ratio);
QPixmap levelMenuPictureAt(QSize shown, qreal ratio);
QPixmap authorStripPictureAt(QSize shown, qreal ratio);

// Adds the bundled fonts to the application's font database and lets the screens ask for the
// families by the names they are designed with: "Memorandum" (score digits), "Gatineau"
// (score captions) and "Times New Roman" (the help line). A family installed on the system
// under the requested name still takes precedence. Needs a QGuiApplication; the windows that
// show these families call it as they are built, and only the first call does anything. A
// font that fails to load is skipped.
void registerBundledFonts();

} // namespace dublo
