// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QImage>
#include <QString>

#include <future>

namespace dublo {

// Work of the start that the notice waits for inside Qt, done on a thread of its own beside
// the program's own start, so that the notice is on the screen sooner. It is work Qt does
// anyway; done ahead, the user-interface thread finds it done (or waits for the rest of it).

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
