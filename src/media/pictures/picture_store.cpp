// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/pictures/picture_store.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImageReader>
#include <QResource>
#include <QString>
#include <QStringList>

#include <iterator>

// The resource lives in this static library; naming it here keeps the linker from dropping
// it, and registering it again is harmless. Q_INIT_RESOURCE must stand outside a namespace.
static void initPictureResources() {
    Q_INIT_RESOURCE(pictures);
}

namespace dublo {

namespace {

QPixmap loadPicture(const QString& name) {
    initPictureResources();
    return QPixmap(QStringLiteral(":/dublo/pictures/") + name);
}

// The large variant of a picture where there is one, else the design's picture, scaled
// smoothly to the device pixels it covers.
QPixmap loadPicture(const QString& name, const QString& large, QSize design, QSize shown,
                    qreal ratio) {
    if (shown == design && ratio == 1.0) {
        return loadPicture(name);
    }
    initPictureResources();
    const QSize pixels(qRound(shown.width() * ratio), qRound(shown.height() * ratio));
    if (pixels.isEmpty()) {
        return {};
    }
    const QString largePath = QStringLiteral(":/dublo/pictures/large/") + large;
    QImageReader reader(QFile::exists(largePath) ? largePath
                                                 : QStringLiteral(":/dublo/pictures/") + name);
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
    // In the order of face01.gif … face32.gif, eight to a line.
    // clang-format off
    static const char* const words[] = {
        "beruška", "pes", "tulipán", "týpí", "auto", "motorka", "sklápěčka", "joystick",
        "troll", "miminko", "baterka", "televize", "konvice", "vysavač", "kohoutek", "pytle peněz",
        "sud", "srdce", "stromeček", "drak", "pingpong", "basketbalový míč", "cyklista",
            "fotbalový míč",
        "hrozny", "jojo", "revolver", "motorová pila", "diář", "kytara", "přilba", "prsten"};
    // clang-format on
    static_assert(std::size(words) == 32);
    if (k < 1 || k > 32) {
        return {};
    }
    return QString::fromUtf8(words[k - 1]);
}

QPixmap cardBackPicture() {
    return loadPicture(QStringLiteral("cardback.jpg"));
}

QPixmap mainMenuPicture() {
    return loadPicture(QStringLiteral("menu.gif"));
}

QPixmap levelMenuPicture() {
    return loadPicture(QStringLiteral("levels.gif"));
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
    return loadPicture(QStringLiteral("menu.gif"), QStringLiteral("menu.jpg"), menuPictureSize,
                       shown, ratio);
}

QPixmap levelMenuPictureAt(QSize shown, qreal ratio) {
    return loadPicture(QStringLiteral("levels.gif"), QStringLiteral("levels.jpg"), menuPictureSize,
                       shown, ratio);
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
