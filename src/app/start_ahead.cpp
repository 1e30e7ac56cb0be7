// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/start_ahead.h"

namespace dublo {

// Decodes a picture on a separate thread from construction on; the image can be taken once.
PictureAhead::PictureAhead(const QString& path)
    : picture_(std::async(std::launch::async, [path] { return QImage(path); })) {}

PictureAhead::~PictureAhead() {
    if (picture_.valid()) {
        picture_.wait();
    }
}

QImage PictureAhead::take() {
    // get() empties the future, so a second call returns a null image.
    return picture_.valid() ? picture_.get() : QImage();
}

} // namespace dublo
