// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/pictures/picture_folder.h"

#include <QBuffer>
#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <map>

namespace dublo {

namespace {

constexpr qint64 mostPixels = 100LL * 1000 * 1000;
constexpr int longestSide = 30000;
// The size a picture is proven at while the folder is read.
constexpr QSize probeSize(16, 16);

// A picture whose format cannot decode straight to a smaller size and that has many times the
// pixels of the largest card: decoding it whole at every draw would cost hundreds of
// megabytes and a second of the screen, so the folder's reading keeps a smaller copy.
bool decodesOnlyWholeAndLarge(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Only JPEG and SVG decode straight to a smaller size: PNG's reader says it can but
    // decodes whole and scales afterwards.
    const QByteArray format = reader.format();
    if (!reader.canRead() || format == "jpeg" || format == "jpg" || format == "svg" ||
        format == "svgz") {
        return false;
    }
    const QSize stored = reader.size();
    constexpr qint64 largest = qint64(largestCardSquare) * largestCardSquare;
    return stored.isValid() && qint64(stored.width()) * stored.height() > 4 * largest;
}

// Closes a descriptor as it leaves its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

bool isPictureName(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    static const std::array<QString, 5> suffixes = {QStringLiteral("png"), QStringLiteral("jpg"),
                                                    QStringLiteral("jpeg"), QStringLiteral("webp"),
                                                    QStringLiteral("svg")};
    return std::find(suffixes.begin(), suffixes.end(), suffix) != suffixes.end();
}

std::optional<QByteArray> readPictureBytes(const QString& path, LeftOutReason* reason,
                                           qint64 mostBytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // The type first, by the link's target: a pipe or a device is never opened.
    if (::stat(name.constData(), &status) != 0) {
        *reason = ::lstat(name.constData(), &status) == 0 ? LeftOutReason::NotAFile
                                                          : LeftOutReason::Unreadable;
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        *reason = LeftOutReason::NotAFile;
        return std::nullopt;
    }
    // Opened without waiting, in case it became a pipe since; checked again once open.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        *reason = LeftOutReason::Unreadable;
        return std::nullopt;
    }
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        *reason = LeftOutReason::NotAFile;
        return std::nullopt;
    }
    if (status.st_size == 0) {
        *reason = LeftOutReason::Empty;
        return std::nullopt;
    }
    if (status.st_size > mostBytes) {
        *reason = LeftOutReason::TooLarge;
        return std::nullopt;
    }
    QByteArray bytes(static_cast<qsizetype>(status.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::read(fd.get(), bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            *reason = LeftOutReason::Unreadable;
            return std::nullopt;
        }
        if (n == 0) {
            break; // shorter than it was: what is there is the picture
        }
        got += n;
    }
    bytes.truncate(got);
    if (bytes.isEmpty()) {
        *reason = LeftOutReason::Empty;
        return std::nullopt;
    }
    return bytes;
}

QImage decodeCardPicture(const QByteArray& bytes, QSize pixels, LeftOutReason* reason) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        *reason = LeftOutReason::NotAPicture;
        return {};
    }
    const bool vector = reader.format() == "svg" || reader.format() == "svgz";
    QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty()) {
        if (!vector) {
            *reason = LeftOutReason::Damaged;
            return {};
        }
        stored = pixels;
    }
    // A drawing is drawn at any size; a photo's pixels are counted before any is decoded.
    if (!vector && (stored.width() > longestSide || stored.height() > longestSide ||
                    qint64(stored.width()) * stored.height() > mostPixels)) {
        *reason = LeftOutReason::TooLarge;
        return {};
    }
    // Scaled to cover the square: the shorter side fills it. Turning a picture upright swaps
    // its sides, which leaves the shorter side the shorter one.
    const qreal scale =
        std::max(qreal(pixels.width()) / stored.width(), qreal(pixels.height()) / stored.height());
    const QSize cover(std::max(pixels.width(), qRound(stored.width() * scale)),
                      std::max(pixels.height(), qRound(stored.height() * scale)));
    reader.setScaledSize(cover);
    reader.setQuality(100); // smooth scaling where the format scales
    QImage image = reader.read();
    if (image.isNull()) {
        *reason = LeftOutReason::Damaged;
        return {};
    }
    if (image.size() != cover && image.size() != cover.transposed()) {
        image = image.scaled(cover, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    const QRect centre((image.width() - pixels.width()) / 2, (image.height() - pixels.height()) / 2,
                       pixels.width(), pixels.height());
    return image.copy(centre);
}

FolderPictures readPictureFolder(const QString& folder,
                                 std::chrono::steady_clock::time_point deadline) {
    FolderPictures result;
    result.folder = folder;
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir() || !dir.isReadable()) {
        return result;
    }
    result.found = true;
    QStringList entries =
        dir.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const QString& name) { return !isPictureName(name); }),
                  entries.end());
    // In the order a person sorts names: "2.jpg" before "10.jpg".
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(entries.begin(), entries.end(), collator);
    for (const QString& entry : entries) {
        if (std::chrono::steady_clock::now() > deadline) {
            result.leftOut.push_back({entry, LeftOutReason::NotInTime});
            continue;
        }
        const QString path = dir.filePath(entry);
        LeftOutReason reason = LeftOutReason::Damaged;
        const std::optional<QByteArray> bytes = readPictureBytes(path, &reason);
        if (!bytes) {
            result.leftOut.push_back({entry, reason});
            continue;
        }
        const bool ownCopy = decodesOnlyWholeAndLarge(*bytes);
        const QImage proof = decodeCardPicture(
            *bytes, ownCopy ? QSize(largestCardSquare, largestCardSquare) : probeSize, &reason);
        if (proof.isNull()) {
            result.leftOut.push_back({entry, reason});
            continue;
        }
        QByteArray smaller;
        if (ownCopy) {
            QBuffer buffer(&smaller);
            buffer.open(QIODevice::WriteOnly);
            // A photo's copy as JPEG (a tenth of the bytes); one that has see-through parts
            // keeps them as PNG.
            if (proof.hasAlphaChannel()) {
                proof.save(&buffer, "png");
            } else {
                proof.save(&buffer, "jpg", 92);
            }
        }
        result.smaller.push_back(std::move(smaller));
        result.files << path;
        // A name as the player would type it: a folder copied from a Mac keeps "č" as "c" and a
        // combining caron, which the speech says as a bare "c".
        result.names << QFileInfo(entry).completeBaseName().normalized(
            QString::NormalizationForm_C);
    }
    return result;
}

QString leftOutSummary(const std::vector<LeftOutFile>& leftOut) {
    if (leftOut.empty()) {
        return {};
    }
    std::map<LeftOutReason, int> counts;
    for (const LeftOutFile& file : leftOut) {
        ++counts[file.reason];
    }
    const auto said = [](LeftOutReason reason) {
        switch (reason) {
        case LeftOutReason::Empty:
            return QCoreApplication::translate("Pictures", "prázdný soubor");
        case LeftOutReason::NotAPicture:
            return QCoreApplication::translate("Pictures", "není obrázek");
        case LeftOutReason::Damaged:
            return QCoreApplication::translate("Pictures", "poškozený obrázek");
        case LeftOutReason::TooLarge:
            return QCoreApplication::translate("Pictures", "příliš velký");
        case LeftOutReason::Unreadable:
            return QCoreApplication::translate("Pictures", "nelze přečíst");
        case LeftOutReason::NotAFile:
            return QCoreApplication::translate("Pictures", "není soubor");
        case LeftOutReason::NotInTime:
            return QCoreApplication::translate("Pictures", "nestihl se načíst");
        }
        return QString();
    };
    QStringList parts;
    for (const auto& [reason, count] : counts) {
        parts << QStringLiteral("%1: %2").arg(said(reason)).arg(count);
    }
    return QCoreApplication::translate("Pictures", "Vynechané soubory: %1 (%2).")
        .arg(QString::number(leftOut.size()), parts.join(QStringLiteral(", ")));
}

} // namespace dublo
