// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QString>

namespace dublo {

// The one way the game keeps a file of its own (the settings, the records): only a regular
// file the player owns is read or written. A link, a folder, a device, a pipe or another user's
// file at its place is left as it is and named in one line; a file too large to be the game's
// is not read whole; a file the game cannot read goes aside, beside it, said in one line.

// What stands at a kept file's place, looked at without following a link.
enum class KeptPlace { Missing, PlayersFile, TooLarge, Other };

// `what` names anything but the player's regular file ("a symbolic link", "a folder" …).
KeptPlace keptPlaceOf(const QString& path, qint64 largest, QString& what);

// One line on standard error, "dublo: " first.
void warnOnce(const QString& text);

// Moves the file to `path`.damaged, over an older one there, and says so in one line that
// names `kind` ("a settings file", "a records file").
void putAside(const QString& path, const QString& kind);

} // namespace dublo
