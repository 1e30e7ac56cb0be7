// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/pictures/card_set.h"

#include "media/pictures/picture_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dublo {

namespace {

// Turns a folder with a set.ini, or a list of loose pictures, into a set of card faces, and serves
// each face's picture and name by number. Text goes from readSetFile() through byLanguage() and
// inFolder() into faces that hold paths and names; pixels are loaded only when a picture is asked
// for. Names are kept in every language given and chosen at each call, with Czech as the fallback.
// A set is filled in once by its factory function and then shared as const.
const QString czechCode = QStringLiteral("cs");
// A set.ini larger than this is no set's.
constexpr qint64 mostSetBytes = 256 * 1024;

// What set.ini says: the lines before the first [section], and each section's, in order.
struct SetFile {
    std::map<QString, QString> head;
    std::vector<std::map<QString, QString>> sections;
};

std::optional<SetFile> readSetFile(const QString& path) {
    QFile file(path);
    // A missing file has size 0, so it passes the size test and is turned away by open(). Testing
    // the size first keeps a huge file from being read into memory.
    if (file.size() > mostSetBytes || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    SetFile set;
    std::map<QString, QString>* into = &set.head;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Trimming also takes the carriage return off lines that end in CR LF.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            set.sections.emplace_back();
            // Growing the vector may move the sections, so the pointer is taken afresh after each
            // one is added. The text between the brackets is not kept; only the order of sections
            // counts.
            into = &set.sections.back();
            continue;
        }
        // The first equals sign splits the line, so "a=b=c" gives key "a" and value "b=c". A line
        // without one, or with nothing before it, is dropped; a repeated key keeps its last value.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            (*into)[line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
        }
    }
    return set;
}

// "name", "name.en" … as a map by language: "name" is Czech.
std::map<QString, QString> byLanguage(const std::map<QString, QString>& keys, const QString& key) {
    std::map<QString, QString> names;
    for (const auto& [k, value] : keys) {
        if (k == key) {
            names[czechCode] = value;
        } else if (k.startsWith(key + QLatin1Char('.'))) {
            names[k.mid(key.size() + 1)] = value;
        }
    }
    return names;
}

// An entry that is present but empty still counts as found, so Czech is tried only when the
// language has no entry at all.
QString inLanguage(const std::map<QString, QString>& names) {
    const auto own = names.find(cardSetLanguage());
    if (own != names.end()) {
        return own->second;
    }
    const auto czech = names.find(czechCode);
    return czech != names.end() ? czech->second : QString();
}

QString valueOf(const std::map<QString, QString>& keys, const QString& key) {
    const auto found = keys.find(key);
    return found != keys.end() ? found->second : QString();
}

// The path of a file a set names, relative to the set's folder: empty for a name that leaves
// the folder.
QString inFolder(const QString& folder, const QString& name) {
    // ".." is refused as a whole part of the path, even in "a/../b.png", while "a..b.png" passes.
    if (name.isEmpty() || QDir::isAbsolutePath(name) ||
        name.split(QLatin1Char('/')).contains("..")) {
        return {};
    }
    return folder + QLatin1Char('/') + name;
}

} // namespace

// Looked up at each call, so sets already read follow a change of the installed translation.
QString cardSetLanguage() {
    return QCoreApplication::translate(
        "CardSet", "cs",
        "The code of this translation's language: the key a card set's set.ini names the faces "
        "by in it (name.en = cat).");
}

// Read once, at the first call, and never null: if the folder cannot be read, the result is a set
// without faces. The set read is const, so a copy is made to take the fixed id in place of the
// folder's name.
std::shared_ptr<const CardSet> CardSet::builtIn() {
    static const std::shared_ptr<const CardSet> set = [] {
        QString problem;
        std::shared_ptr<const CardSet> read = fromFolder(builtInPicturesFolder(), &problem);
        auto own = std::make_shared<CardSet>(read ? *read : CardSet{});
        own->id_ = QStringLiteral("default");
        return std::shared_ptr<const CardSet>(std::move(own));
    }();
    return set;
}

// `problem` must not be null; it is written only when the result is null.
std::shared_ptr<const CardSet> CardSet::fromFolder(const QString& folder, QString* problem) {
    const std::optional<SetFile> file = readSetFile(folder + QStringLiteral("/set.ini"));
    if (!file) {
        *problem = QStringLiteral("%1 has no set.ini that can be read").arg(folder);
        return nullptr;
    }
    auto set = std::make_shared<CardSet>();
    set->id_ = QFileInfo(folder).fileName();
    set->titles_ = byLanguage(file->head, QStringLiteral("title"));
    set->credits_ = valueOf(file->head, QStringLiteral("credits"));
    set->licence_ = valueOf(file->head, QStringLiteral("licence"));
    set->back_ = inFolder(folder, valueOf(file->head, QStringLiteral("back")));
    set->backLarge_ = inFolder(folder, valueOf(file->head, QStringLiteral("back.large")));
    for (const auto& section : file->sections) {
        CardFace face;
        face.picture = inFolder(folder, valueOf(section, QStringLiteral("picture")));
        face.large = inFolder(folder, valueOf(section, QStringLiteral("large")));
        face.names = byLanguage(section, QStringLiteral("name"));
        // A face left out shifts the later ones: if the second section's picture is missing, the
        // third section becomes face 2.
        if (face.picture.isEmpty() || !QFile::exists(face.picture) || face.names.empty()) {
            continue;
        }
        // The large picture is optional, so losing it does not cost the face.
        if (!face.large.isEmpty() && !QFile::exists(face.large)) {
            face.large.clear();
        }
        set->faces_.push_back(std::move(face));
    }
    if (set->faces_.empty()) {
        *problem = QStringLiteral("%1/set.ini names no face that is there").arg(folder);
        return nullptr;
    }
    return set;
}

std::shared_ptr<const CardSet> CardSet::fromPictures(const FolderPictures& pictures) {
    auto set = std::make_shared<CardSet>();
    set->own_ = true;
    // Titles and names go under Czech, the fallback of inLanguage(), and so are found in every
    // language.
    set->titles_[czechCode] = QFileInfo(pictures.folder).fileName();
    for (qsizetype i = 0; i < pictures.files.size(); ++i) {
        CardFace face;
        face.large = pictures.files[i];
        if (static_cast<std::size_t>(i) < pictures.smaller.size()) {
            face.smaller = pictures.smaller[static_cast<std::size_t>(i)];
        }
        face.names[czechCode] = pictures.names.value(i);
        set->faces_.push_back(std::move(face));
    }
    return set;
}

QString CardSet::title() const {
    return inLanguage(titles_);
}

// Faces past mostFaces stay in the vector, but faceAt() and faceName() refuse their numbers.
int CardSet::faces() const {
    return std::min(mostFaces, static_cast<int>(faces_.size()));
}

QPixmap CardSet::face(int k) const {
    return faceAt(k, cardPictureSize, 1.0);
}

QPixmap CardSet::faceAt(int k, QSize shown, qreal ratio) const {
    // Faces count from 1, so face 1 is at index 0; a number out of range gives a null pixmap.
    if (k < 1 || k > faces()) {
        return {};
    }
    const CardFace& face = faces_[static_cast<std::size_t>(k - 1)];
    if (!own_) {
        return pictureAt(face.picture, face.large, cardPictureSize, shown, ratio);
    }
    // Device pixels: 100 x 100 at ratio 1.5 is decoded at 150 x 150, and setting the ratio on the
    // pixmap below makes it draw at 100 x 100 again.
    const QSize pixels(qRound(shown.width() * ratio), qRound(shown.height() * ratio));
    if (pixels.isEmpty()) {
        return {};
    }
    LeftOutReason reason{};
    // Bytes already held in memory spare reading the file.
    const std::optional<QByteArray> bytes =
        face.smaller.isEmpty() ? readPictureBytes(face.large, &reason) : face.smaller;
    if (!bytes) {
        return {};
    }
    QPixmap picture = QPixmap::fromImage(decodeCardPicture(*bytes, pixels, &reason));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QString CardSet::faceName(int k) const {
    if (k < 1 || k > faces()) {
        return {};
    }
    return inLanguage(faces_[static_cast<std::size_t>(k - 1)].names);
}

QPixmap CardSet::back() const {
    return backAt(cardPictureSize, 1.0);
}

QPixmap CardSet::backAt(QSize shown, qreal ratio) const {
    // The file is looked for at each call, since fromFolder() stores the back's path unchecked.
    if (back_.isEmpty() || !QFile::exists(back_)) {
        return cardBackPictureAt(shown, ratio);
    }
    return pictureAt(back_, backLarge_.isEmpty() ? back_ : backLarge_, cardPictureSize, shown,
                     ratio);
}

std::vector<std::shared_ptr<const CardSet>> installedCardSets(const QString& cardsFolder) {
    // The built-in set comes first, so the list is never empty.
    std::vector<std::shared_ptr<const CardSet>> sets{CardSet::builtIn()};
    if (cardsFolder.isEmpty()) {
        return sets;
    }
    const QDir dir(cardsFolder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QString problem;
        // "default" is the built-in set's id, so a folder of that name would give two sets one id.
        if (name == QLatin1String("default")) {
            continue;
        }
        // A folder that gives no set is passed over and its problem text dropped.
        if (std::shared_ptr<const CardSet> set =
                CardSet::fromFolder(dir.filePath(name), &problem)) {
            sets.push_back(std::move(set));
        }
    }
    return sets;
}

} // namespace dublo
