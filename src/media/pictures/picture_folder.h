// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

namespace dublo {

// Why a file of the player's folder is left out.
enum class LeftOutReason {
    Empty,       // no bytes at all
    NotAPicture, // no format the program reads (a text named .png)
    Damaged,     // a picture's format, but its data cannot be decoded (truncated, corrupt)
    TooLarge,    // more bytes or pixels than a card is worth decoding from
    Unreadable,  // cannot be opened or read
    NotAFile,    // a folder, device, pipe or socket, or a link to one
    NotInTime,   // the reading's time was up before its turn
};

struct LeftOutFile {
    QString file; // its name in the folder
    LeftOutReason reason;
};

// What a folder of the player's own pictures holds.
struct FolderPictures {
    QString folder;
    bool found = false; // the folder was there and could be listed
    QStringList files;  // the full paths of the good pictures, in name order
    QStringList names;  // each one's name: the file's name without its extension
    // Each picture's own copy, PNG bytes of it already fitted to a largestCardSquare square,
    // where its format decodes only whole (PNG, WebP) and it is far larger than any card:
    // every card drawn then decodes the copy, not the original. Empty for the others, which
    // are drawn from their file.
    std::vector<QByteArray> smaller;
    std::vector<LeftOutFile> leftOut;
};

// The file names read as pictures: .png, .jpg, .jpeg, .webp, .svg in any letter case. Other
// files of the folder (a text, a thumbnail database) are not counted at all.
bool isPictureName(const QString& fileName);

// The largest square a face of the player's own is drawn at: a 4 x 4 card of a 3840 x 2160
// window is about 340 px, and 720 keeps it crisp at two device pixels to each.
inline constexpr int largestCardSquare = 720;

// Reads the folder, never writing to it: every picture file is opened and decoded once at a
// small size to prove it a picture, or at largestCardSquare for its own copy (`smaller`). Files
// still to be read when `deadline` passes are left out as NotInTime, so the whole reading ends soon
// after it, one decode at most later. Safe to run off the GUI thread (needs no application object
// beyond QImageReader's plugins).
FolderPictures readPictureFolder(const QString& folder,
                                 std::chrono::steady_clock::time_point deadline);

// The bytes of a picture file, or nothing with `reason` told. A link is followed only to a
// regular file; a pipe or device is never opened for reading (so it cannot block), and a file
// larger than `mostBytes` is not read.
std::optional<QByteArray> readPictureBytes(const QString& path, LeftOutReason* reason,
                                           qint64 mostBytes = 64LL * 1024 * 1024);

// A picture decoded straight to `pixels` (both sides > 0), turned upright as its EXIF data
// says, scaled to cover the square and cropped round its centre: never distorted, never
// decoded larger than it needs to be where the format can decode smaller (JPEG, SVG). A
// picture of more than 100 megapixels (or a side over 30,000) is TooLarge without decoding.
QImage decodeCardPicture(const QByteArray& bytes, QSize pixels, LeftOutReason* reason);

// The sentence the choices page and the command line say of the left-out files, once, in
// Czech or the installed translation's language: "Vynechané soubory: 3 (poškozený obrázek: 2,
// není obrázek: 1)." Empty when none was left out.
QString leftOutSummary(const std::vector<LeftOutFile>& leftOut);

} // namespace dublo
