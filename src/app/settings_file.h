// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QSettings;

namespace dublo {

// What the game remembers from one run to the next.
struct Preferences {
    bool windowed = false;       // in a window rather than full screen (F11)
    std::optional<QRect> window; // the window's client area, once the player has had one
    bool maximized = false;      // the window was maximised
    bool muted = false;          // the cues in silence (M)
};

// The player's settings file, an INI file in the standard per-user place (QSettings). Nothing
// in it can stop the game: a file that cannot be read, or holds what the game does not know,
// gives the defaults and one line on standard error; a file that cannot be written, or that the
// player has made read-only, leaves the settings for this run only, said once. Every write
// replaces the whole file at once (a temporary file renamed over it), so a run killed meanwhile
// leaves the old file or the new.
class SettingsFile {
public:
    // $XDG_CONFIG_HOME/dublo/dublo.ini, usually ~/.config/dublo/dublo.ini.
    static QString standardPath();

    explicit SettingsFile(QString path = standardPath());

    const QString& path() const { return path_; }

    // The settings as stored; a file that is not there yet (the first run) gives the defaults
    // in silence.
    Preferences read();

    void storeWindowed(bool windowed);
    void storeWindow(const QRect& window, bool maximized);
    void storeMuted(bool muted);

private:
    void store(const std::function<void(QSettings&)>& write);
    void warn(const QString& text);
    void cannotSave();

    QString path_;
    bool writeFailed_ = false;
};

// Takes away the lock file beside the settings file at `path` if it is empty: what a run
// killed while it made the lock leaves, or a crash before the disk had the lock's bytes. Left
// there, it would hold every write of the settings for 30 s, until it counts as stale. A live
// writer's lock names its process, and is left alone.
void removeEmptyLock(const QString& path);

} // namespace dublo
