// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "media/pictures/picture_folder.h"

#include <QFuture>
#include <QString>

#include <chrono>

namespace dublo {

// How long reading a folder of the player's own pictures may take: the files not read by
// then are left out.
inline constexpr std::chrono::milliseconds folderReadingTime{5000};

// A folder of the player's pictures read on a worker thread of Qt's pool (readPictureFolder),
// its deadline `within` from now. The caller watches the future (QFutureWatcher) or, before
// any window is up, waits for it: it ends within the deadline and one decode.
QFuture<FolderPictures>
readPictureFolderAsync(const QString& folder, std::chrono::milliseconds within = folderReadingTime);

} // namespace dublo
