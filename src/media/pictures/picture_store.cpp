// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/pictures/picture_store.h"

#include "media/pictures/card_set.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImageReader>
#include <QResource>
#include <QString>
#include <QStringList>

// The resource lives in this static library; naming it here keeps the linker from dropping
// it, and registering it again is harmless. Q_INIT_RESOURCE must stand outside a namespace.
static void initPictureResources() {
    Q_INIT_RESOURCE(pictures);
}

namespace dublo {

namespace {

// The menu pictures carry words: a language other than Czech has its own, named by its
// translation (context "Pictures", for instance "menu.gif" → "en/menu.gif"). A picture the
// translation names but the program lacks is the Czech one.
const char* const pictureContext = "Pictures";
const char* const mainMenuName = QT_TRANSLATE_NOOP("Pictures", "menu.gif");
const char* const mainMenuLargeName = QT_TRANSLATE_NOOP("Pictures", "menu.jpg");
const char* const levelMenuName = QT_TRANSLATE_NOOP("Pictures", "levels.gif");
const char* const levelMenuLargeName = QT_TRANSLATE_NOOP("Pictures", "levels.jpg");

QString inLanguage(const char* name, const QString& folder) {
    initPictureResources();
    const QString translated = QCoreApplication::translate(pictureContext, name);
    if (translated != QLatin1String(name) && QFile::exists(folder + translated)) {
        return translated;
    }
    return QString::fromLatin1(name);
}

QPixmap loadPicture(const QString& name) {
    initPictureResources();
    return QPixmap(QStringLiteral(":/dublo/pictures/") + name);
}

} // namespace

// The large variant of a picture where there is one, else the design's picture, scaled
// smoothly to the device pixels it covers.
QPixmap pictureAt(const QString& path, const QString& largePath, QSize design, QSize shown,
                  qreal ratio) {
    initPictureResources();
    if (shown == design && ratio == 1.0) {
        return QPixmap(path);
    }
    const QSize pixels(qRound(shown.width() * ratio), qRound(shown.height() * ratio));
    if (pixels.isEmpty()) {
        return {};
    }
    QImageReader reader(!largePath.isEmpty() && QFile::exists(largePath) ? largePath : path);
    // A JPEG decodes straight to a smaller size, far faster than decoding it whole.
    if (reader.format() == "jpeg" && reader.size().width() >= pixels.width()) {
        reader.setScaledSize(pixels);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    if (image.size() != pixels) {
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap picture = QPixmap::fromImage(std::move(image));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QString builtInPicturesFolder() {
    initPictureResources();
    return QStringLiteral(":/dublo/pictures");
}

namespace {

QPixmap loadPicture(const QString& name, const QString& large, QSize design, QSize shown,
                    qreal ratio) {
    return pictureAt(QStringLiteral(":/dublo/pictures/") + name,
                     QStringLiteral(":/dublo/pictures/large/") + large, design, shown, ratio);
}

QString faceName(int k) {
    return QStringLiteral("face%1").arg(k, 2, 10, QLatin1Char('0'));
}

struct BundledFont {
    const char* requestedFamily;
    const char* file;
};

constexpr BundledFont bundledFonts[] = {
    {"Memorandum", "CherryBomb-Regular.otf"},
    {"Gatineau", "ComicNeue-Bold.otf"},
    {"Times New Roman", "LiberationSerif-Bold.ttf"},
};

} // namespace

QPixmap facePicture(int k) {
    if (k < 1 || k > 32) {
        return {};
    }
    return loadPicture(QStringLiteral("face%1.gif").arg(k, 2, 10, QLatin1Char('0')));
}

QString faceWord(int k) {
    return CardSet::builtIn()->faceName(k);
}

QPixmap cardBackPicture() {
    return loadPicture(QStringLiteral("cardback.jpg"));
}

QPixmap mainMenuPicture() {
    return loadPicture(inLanguage(mainMenuName, QStringLiteral(":/dublo/pictures/")));
}

QPixmap levelMenuPicture() {
    return loadPicture(inLanguage(levelMenuName, QStringLiteral(":/dublo/pictures/")));
}

QPixmap authorStripPicture() {
    return loadPicture(QStringLiteral("author.gif"));
}

QPixmap facePictureAt(int k, QSize shown, qreal ratio) {
    if (k < 1 || k > 32) {
        return {};
    }
    return loadPicture(faceName(k) + QStringLiteral(".gif"), faceName(k) + QStringLiteral(".png"),
                       cardPictureSize, shown, ratio);
}

QPixmap cardBackPictureAt(QSize shown, qreal ratio) {
    return loadPicture(QStringLiteral("cardback.jpg"), QStringLiteral("cardback.jpg"),
                       cardPictureSize, shown, ratio);
}

QPixmap mainMenuPictureAt(QSize shown, qreal ratio) {
    return loadPicture(inLanguage(mainMenuName, QStringLiteral(":/dublo/pictures/")),
                       inLanguage(mainMenuLargeName, QStringLiteral(":/dublo/pictures/large/")),
                       menuPictureSize, shown, ratio);
}

QPixmap levelMenuPictureAt(QSize shown, qreal ratio) {
    return loadPicture(inLanguage(levelMenuName, QStringLiteral(":/dublo/pictures/")),
                       inLanguage(levelMenuLargeName, QStringLiteral(":/dublo/pictures/large/")),
                       menuPictureSize, shown, ratio);
}

QPixmap authorStripPictureAt(QSize shown, qreal ratio) {
    return loadPicture(QStringLiteral("author.gif"), QStringLiteral("author.png"), authorStripSize,
                       shown, ratio);
}

void registerBundledFonts() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    initPictureResources();
    for (const BundledFont& font : bundledFonts) {
        // The font's bytes stay where the program carries them; a compressed one is unpacked.
        const QResource resource(QStringLiteral(":/dublo/fonts/") + QLatin1String(font.file));
        const QByteArray data =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                          static_cast<qsizetype>(resource.size()))
                : resource.uncompressedData();
        const int id = QFontDatabase::addApplicationFontFromData(data);
        if (id < 0) {
            continue;
        }
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            continue;
        }
        // Only the bundled family stands in, whatever the platform's defaults would offer.
        const QString requested = QLatin1String(font.requestedFamily);
        QFont::removeSubstitutions(requested);
        QFont::insertSubstitution(requested, families.first());
    }
}

} // namespace dublo
