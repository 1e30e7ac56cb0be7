// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/kept_file.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace dublo {

// Judges a path by a single lstat, whose failure for any reason counts as Missing. Type and owner
// are settled before size, so TooLarge is only said of the player's own regular file, and `what`
// is set only on the way to Other. The other two functions report trouble on standard error, one
// of them after moving the file away.
KeptPlace keptPlaceOf(const QString& path, qint64 largest, QString& what) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return KeptPlace::Missing;
    }
    if (S_ISLNK(status.st_mode)) {
        what = QStringLiteral("a symbolic link");
    } else if (S_ISDIR(status.st_mode)) {
        what = QStringLiteral("a folder");
    } else if (!S_ISREG(status.st_mode)) {
        what = QStringLiteral("a device, pipe or socket");
    } else if (status.st_uid != ::geteuid()) {
        what = QStringLiteral("another user's file");
    } else if (status.st_size > largest) {
        return KeptPlace::TooLarge;
    } else {
        return KeptPlace::PlayersFile;
    }
    return KeptPlace::Other;
}

void warnOnce(const QString& text) {
    std::fprintf(stderr, "dublo: %s\n", text.toLocal8Bit().constData());
}

void putAside(const QString& path, const QString& kind) {
    const QString aside = path + QStringLiteral(".damaged");
    // QFile::rename refuses to replace an existing file, so an older .damaged must go first.
    QFile::remove(aside);
    QFile::rename(path, aside);
    warnOnce(
        QStringLiteral("%1 is not %2 the game can read; put aside as %3").arg(path, kind, aside));
}

} // namespace dublo
