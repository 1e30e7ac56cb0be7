// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QImage>
#include <QString>

#include <future>
#include <thread>

namespace dublo {

// Work of the start that the notice waits for inside Qt, done on a thread of its own beside
// the program's own start, so that the notice is on the screen sooner. Both are work Qt does
// anyway; done ahead, the user-interface thread finds it done (or waits for the rest of it).

// The system's font set-up: fontconfig reads some fifty files of configuration and its caches
// the first time a text is measured. Begun before Qt connects to the display, it is done by
// the time the notice's texts are laid out; wait() before the first window is built.
class FontSetUpAhead {
public:
    FontSetUpAhead();
    ~FontSetUpAhead();
    FontSetUpAhead(const FontSetUpAhead&) = delete;
    FontSetUpAhead& operator=(const FontSetUpAhead&) = delete;

    void wait();

private:
    std::thread thread_;
};

// A picture of the program's resources decoded ahead; take() hands it over, waiting for it if
// it is not yet decoded. Decoding the first picture of a run also loads Qt's picture readers:
// Qt asks every one installed whether it reads the format, which is a library loaded for each.
// The style draws the notice's frame from a picture, so without this its first paint waits for
// them.
class PictureAhead {
public:
    explicit PictureAhead(const QString& path);
    ~PictureAhead();
    PictureAhead(const PictureAhead&) = delete;
    PictureAhead& operator=(const PictureAhead&) = delete;

    QImage take();

private:
    std::future<QImage> picture_;
};

} // namespace dublo
