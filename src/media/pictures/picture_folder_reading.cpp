// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/pictures/picture_folder_reading.h"

#include <QtConcurrent/QtConcurrentRun>

namespace dublo {

QFuture<FolderPictures> readPictureFolderAsync(const QString& folder,
                                               std::chrono::milliseconds within) {
    // Fixed before the task is queued, so any wait for a free pool thread counts against `within`.
    const auto deadline = std::chrono::steady_clock::now() + within;
    // Captured by value: the caller's `folder` may be gone when the worker runs.
    return QtConcurrent::run([folder, deadline] { return readPictureFolder(folder, deadline); });
}

} // namespace dublo
