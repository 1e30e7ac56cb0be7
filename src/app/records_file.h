// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/records.h"

#include <QString>

#include <cstddef>
#include <optional>

#include <sys/stat.h>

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
//
// What was read is kept: the file is read again only when it is no longer the one read (its
// inode, size or change time differ: another copy's game, a rewrite, a chmod), and a game this
// copy adds to the file it holds is added to what it holds as well.
class RecordsFile final : public RecordSink {
public:
    // About 20,000 games; a file twice the size is not the game's.
    static constexpr std::size_t defaultLimit = 2 << 20;

    static QString standardPath();

    explicit RecordsFile(QString path = standardPath(), std::size_t limit = defaultLimit);

    const QString& path() const { return path_; }

    // What the file holds now; a file that is not there yet gives no games, in silence. Read a
    // line at a time, never whole, and only when it has changed since it was last read.
    RecordsContent read();

    // Adds a game that has ended (RecordSink).
    void keep(const GameRecord& game) override;

    // False once this run's games are not kept (said once).
    bool keeping() const { return !stopped_; }

private:
    // The file as it stood when what it held was read or last added to.
    struct Seen {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec changed{};
        bool operator==(const Seen& other) const {
            return device == other.device && inode == other.inode && size == other.size &&
                   changed.tv_sec == other.changed.tv_sec &&
                   changed.tv_nsec == other.changed.tv_nsec;
        }
    };
    static Seen seenOf(const struct stat& status) {
        return {status.st_dev, status.st_ino, status.st_size, status.st_ctim};
    }

    bool append(const GameRecord& game);
    bool create();
    void rewrite();
    void stop(const QString& why);

    QString path_;
    std::size_t limit_;
    bool stopped_ = false;
    bool damagedLines_ = false; // to be left out at the next write
    std::optional<Seen> seen_;  // none: what is held is not the file's
    RecordsContent held_;
};

// `dublo --records`: the records as tab-separated text on standard output; the exit status.
int printRecords(RecordsFile file);

} // namespace dublo
