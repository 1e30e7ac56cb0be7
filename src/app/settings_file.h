// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/table_setup.h"

#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QSettings;

namespace dublo {

// What the game remembers from one run to the next.
struct Preferences {
    bool windowed = false;       // in a window rather than full screen (F11)
    std::optional<QRect> window; // the window's client area, once the player has had one
    bool maximized = false;      // the window was maximised
    bool muted = false;          // the cues in silence (M)
    // The page of game choices: who plays, their names and the board; one player against the
    // computer on 8 x 8 until the player chooses otherwise.
    TableSetup table;
    // The computer's level as the choices last set it, one of `Difficulty`'s texts; empty until
    // the player has chosen on that page.
    std::string level;
    // The card set: empty or "default" for the default set, a shipped set's name ("animals"),
    // or the full path of a folder of the player's own pictures.
    QString cards;
    bool turnsAndTime = false;  // the turns and time on a board with the computer or people (T)
    bool fullNarration = false; // a screen reader told each card's row and column too (D)
};

// The player's settings file, an INI file in the standard per-user place (QSettings). Nothing
// in it can stop the game: a file that cannot be read, or holds what the game does not know,
// gives the defaults and one line on standard error; a file that cannot be written, or that the
// player has made read-only, leaves the settings for this run only, said once. Only a regular
// file the player owns is read or written: a link, a folder, a device or a pipe in its place,
// another user's file or one too large to be the game's is left as it is, named in one line.
// Every write replaces the whole file at once (a temporary file renamed over it), so a run
// killed meanwhile leaves the old file or the new; it waits a second at most for a lock.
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
    // The game choices: the table and the computer's level (empty: none chosen).
    void storeChoices(const TableSetup& table, const std::string& level);
    void storeCards(const QString& cards);
    void storeTurnsAndTime(bool shown);
    void storeFullNarration(bool full);

private:
    void store(const std::function<void(QSettings&)>& write);
    static void readChoices(const QSettings& settings, Preferences& preferences, bool& known);
    void warn(const QString& text);
    void cannotSave();
    // A file the game cannot have written goes aside, beside it, said in one line.
    void putAside();

    QString path_;
    bool writeFailed_ = false;
    // Something other than the player's own regular file stands at the path: never touched.
    bool refused_ = false;
};

// Whether the lock beside the settings file at `path` can be had within a second: free, or
// left behind by a run that was killed (empty, or naming a process that is gone), or older
// than any write takes (half a second). Another copy's lock is waited for, a second at most.
bool lockIsFree(const QString& path);

} // namespace dublo
