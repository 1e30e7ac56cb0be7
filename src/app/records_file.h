// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/records.h"

#include <QString>

#include <cstddef>

namespace dublo {

// The player's records, $XDG_DATA_HOME/dublo/records (usually ~/.local/share/dublo/records), in
// the line format of game/records.h. Kept as the settings are (app/kept_file.h): only the
// player's own regular file is touched, and nothing in it stops the game.
//
// A game is added by appending its line with one write() to the file opened O_APPEND, then
// fsync(): a run killed at any moment leaves every earlier line as it was, and at worst a torn
// last line, which its checksum shows and the next line is kept apart from. Two copies of the
// game append side by side without a lock on the lines themselves: the kernel puts each O_APPEND
// write at the end whole. A file past its size limit is rewritten without its oldest games
// (their totals kept) to a new file renamed over the old one; the copies hold a lock beside the
// file (flock, which a killed run lets go) shared while they append and alone while one
// rewrites, so that no game goes into a file being replaced. No wait for the lock is longer than
// a second. A file that is damaged (not the game's) goes aside with one line; one the player made
// read-only, or a full disk, keeps the records there as they are, and the game says once that
// this run's games are not kept.
class RecordsFile final : public RecordSink {
public:
    // About 20,000 games; a file twice the size is not the game's.
    static constexpr std::size_t defaultLimit = 2 << 20;

    static QString standardPath();

    explicit RecordsFile(QString path = standardPath(), std::size_t limit = defaultLimit);

    const QString& path() const { return path_; }

    // What the file holds now; a file that is not there yet gives no games, in silence. Read a
    // line at a time, never whole.
    RecordsContent read();

    // Adds a game that has ended (RecordSink).
    void keep(const GameRecord& game) override;

    // False once this run's games are not kept (said once).
    bool keeping() const { return !stopped_; }

private:
    bool append(const GameRecord& game);
    bool create();
    void rewrite();
    void stop(const QString& why);

    QString path_;
    std::size_t limit_;
    bool stopped_ = false;
    bool damagedLines_ = false; // to be left out at the next write
};

// `dublo --records`: the records as tab-separated text on standard output; the exit status.
int printRecords(RecordsFile file);

} // namespace dublo
