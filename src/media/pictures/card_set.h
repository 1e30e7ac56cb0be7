// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "media/pictures/picture_folder.h"

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace dublo {

// One card face of a set: its picture, and what it shows in each language.
struct CardFace {
    // A set's own face: the design-size picture (80 × 80) and its large variant, full paths;
    // a picture of the player's own has only `large`, its file, drawn at every size.
    QString picture;
    QString large;
    // A picture of the player's own too large to decode at every draw: its copy fitted to the
    // largest card (FolderPictures::smaller), PNG bytes the face is drawn from instead.
    QByteArray smaller;
    // The face's name by language code: "cs" (the game's own) always, others where the set
    // names them. A name the set lacks in the language asked for is the Czech one.
    std::map<QString, QString> names;
};

// A card set: the faces a board is dealt from, the card back, and the set's credits. The
// program's own sets are data: each is a folder with a set.ini, found by listing the card
// sets' folder (installedCardSets), the default set in the program's resources.
//
// set.ini, UTF-8, one `key = value` a line, `#` starts a comment:
//
//   title = Zvířata          the set's name on the choices page; title.en = Animals …
//   credits = …              who made the pictures, as the author page and doc/copyright say
//   licence = MIT            the pictures' licence, an SPDX expression
//   back = cardback.jpg      optional, with back.large: the set's own card back
//   [face01]                 each face in the order the board deals them, at most 32
//   picture = face01.gif     80 × 80, one transparent colour (as the default faces)
//   large = large/face01.png drawn at every other size
//   name = kočka             what the screen reader says; name.en = cat …
class CardSet {
public:
    // The faces the board deals from: the first 32 of a larger set.
    static constexpr int mostFaces = 32;

    // The default set, built into the program.
    static std::shared_ptr<const CardSet> builtIn();
    // The set in `folder` (its set.ini), or null with `problem` told when it has none or
    // names no face whose picture is there. `id` is the folder's name.
    static std::shared_ptr<const CardSet> fromFolder(const QString& folder, QString* problem);
    // The player's own pictures, as readPictureFolder found them: each face named by its
    // file, drawn from the file at the size it is shown, cropped to the card's square round
    // its centre. The card back is the default one.
    static std::shared_ptr<const CardSet> fromPictures(const FolderPictures& pictures);

    // "default", a shipped set's folder name, or "" for a folder of the player's own.
    const QString& id() const { return id_; }
    // The set's name in the language of the installed translation.
    QString title() const;
    const QString& credits() const { return credits_; }
    const QString& licence() const { return licence_; }

    // How many faces the board may deal from: at most mostFaces.
    int faces() const;
    // Face k (1..faces()) at its design size (the 80 × 80 picture), or drawn at `shown`
    // window pixels with `ratio` device pixels to each; null for any other k or a picture
    // that cannot be decoded.
    QPixmap face(int k) const;
    QPixmap faceAt(int k, QSize shown, qreal ratio) const;
    // What face k shows, in the language of the installed translation; empty for any other k.
    QString faceName(int k) const;

    QPixmap back() const;
    QPixmap backAt(QSize shown, qreal ratio) const;

private:
    QString id_;
    std::map<QString, QString> titles_;
    QString credits_;
    QString licence_;
    QString back_;
    QString backLarge_;
    std::vector<CardFace> faces_;
    bool own_ = false; // the player's pictures: drawn from their files, cropped
};

// The code of the language the installed translation speaks ("cs" without one): it picks a
// set's names.
QString cardSetLanguage();

// Every set the program has: the default one first, then each folder of `cardsFolder` (the
// card sets' folder among the program's data, "cards") with a set.ini, by folder name. A
// folder whose set cannot be read is left out.
std::vector<std::shared_ptr<const CardSet>> installedCardSets(const QString& cardsFolder);

} // namespace dublo
