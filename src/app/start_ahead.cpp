// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/start_ahead.h"

#include <fontconfig/fontconfig.h>

namespace dublo {

// fontconfig keeps the configuration it loads as the process's own: Qt's font database finds
// it loaded.
FontSetUpAhead::FontSetUpAhead() : thread_([] { FcInit(); }) {}

FontSetUpAhead::~FontSetUpAhead() {
    wait();
}

void FontSetUpAhead::wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

PictureAhead::PictureAhead(const QString& path)
    : picture_(std::async(std::launch::async, [path] { return QImage(path); })) {}

PictureAhead::~PictureAhead() {
    if (picture_.valid()) {
        picture_.wait();
    }
}

QImage PictureAhead::take() {
    return picture_.valid() ? picture_.get() : QImage();
}

} // namespace dublo
