// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// A folder of the player's own pictures, made for a test: a good picture in every format the
// game reads, in several shapes and sizes, one photo turned by its EXIF data, and files that
// must be left out (empty, truncated, a text named .png, a PNG header claiming 100,000 ×
// 100,000 pixels, a pipe, a link to /dev/zero, a dangling link, and
// for a user other than root a file it may not read).

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <map>

namespace dublo::test {

inline QByteArray encoded(const QImage& image, const char* format, int quality = 90) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// A picture of `size` whose top half is `top` and bottom half `bottom`: where its halves end
// up shows whether it was turned.
inline QImage halves(QSize size, QColor top, QColor bottom) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width(), size.height() / 2, top);
    painter.fillRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2, bottom);
    return image;
}

// A JPEG with an EXIF block whose orientation is `orientation` (6: turn 90° clockwise to
// show it upright), inserted after the start-of-image marker.
inline QByteArray withExifOrientation(const QByteArray& jpeg, std::uint8_t orientation) {
    QByteArray exif("Exif\0\0", 6);
    // Big-endian TIFF header, one IFD at offset 8 with the one entry 0x0112 (SHORT, 1).
    exif += QByteArray("MM\0\x2a\0\0\0\x08", 8);
    exif += QByteArray("\0\x01", 2);
    exif += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);
    exif += char(0);
    exif += char(orientation);
    exif += QByteArray("\0\0", 2);
    exif += QByteArray("\0\0\0\0", 4);
    const int length = static_cast<int>(exif.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xff);
    segment += exif;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

inline std::uint32_t crc32Of(const QByteArray& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// A valid PNG whose header claims width × height, with a correct checksum, so that only the
// size gives it away.
inline QByteArray pngClaiming(std::uint32_t width, std::uint32_t height) {
    QByteArray png = encoded(QImage(4, 4, QImage::Format_RGB32), "png");
    const auto put = [&](int at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            png[at + i] = char((value >> (24 - 8 * i)) & 0xff);
        }
    };
    // Signature (8), length (4), "IHDR" at 12, width at 16, height at 20, CRC at 29.
    put(16, width);
    put(20, height);
    put(29, crc32Of(png.mid(12, 17)));
    return png;
}

struct PictureFolder {
    QTemporaryDir dir;
    // The good pictures by their names; the bad files' names.
    QStringList good;
    QStringList bad;

    QString path(const QString& name) const { return dir.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    void addGood(const QString& name, const QByteArray& bytes) {
        write(name, bytes);
        good << name;
    }
    void addBad(const QString& name, const QByteArray& bytes) {
        write(name, bytes);
        bad << name;
    }

    // Eight good pictures, enough for the 4 x 4 board and no more, and the bad files.
    PictureFolder() {
        addGood(QStringLiteral("01 jablko.png"),
                encoded(halves({300, 300}, Qt::red, Qt::green), "png"));
        // Stored lying on its side, 400 × 200 with red on the left: upright it is red on top.
        QImage lying(400, 200, QImage::Format_RGB32);
        {
            QPainter painter(&lying);
            painter.fillRect(0, 0, 200, 200, Qt::red);
            painter.fillRect(200, 0, 200, 200, Qt::blue);
        }
        addGood(QStringLiteral("02 otočená.jpg"), withExifOrientation(encoded(lying, "jpeg"), 6));
        addGood(QStringLiteral("03 fotka.JPEG"),
                encoded(halves({4000, 3000}, Qt::yellow, Qt::darkBlue), "jpeg", 80));
        addGood(QStringLiteral("04 webp.webp"),
                encoded(halves({120, 240}, Qt::cyan, Qt::magenta), "webp"));
        addGood(QStringLiteral("05 kresba.svg"),
                "<svg xmlns='http://www.w3.org/2000/svg' width='20000' height='20000' "
                "viewBox='0 0 10 10'><rect width='10' height='5' fill='red'/>"
                "<rect y='5' width='10' height='5' fill='blue'/></svg>");
        addGood(QStringLiteral("06 panorama.png"),
                encoded(halves({1200, 100}, Qt::white, Qt::black), "png"));
        addGood(QStringLiteral("07 bod.png"),
                encoded(halves({1, 2}, Qt::gray, Qt::darkGray), "png"));
        addGood(QStringLiteral("08 pruhledna.png"), [] {
            QImage image(64, 64, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter(&image).fillRect(16, 16, 32, 32, Qt::darkGreen);
            return encoded(image, "png");
        }());

        addBad(QStringLiteral("prazdny.png"), {});
        const QByteArray whole = encoded(halves({256, 256}, Qt::red, Qt::blue), "png");
        addBad(QStringLiteral("useknuty.png"), whole.left(whole.size() / 2));
        addBad(QStringLiteral("text.png"), "This is a text, not a picture.\n");
        addBad(QStringLiteral("obri.png"), pngClaiming(100000, 100000));
        ::mkfifo(QFile::encodeName(path(QStringLiteral("roura.png"))).constData(), 0644);
        bad << QStringLiteral("roura.png");
        QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("nuly.jpg")));
        bad << QStringLiteral("nuly.jpg");
        QFile::link(path(QStringLiteral("neni.png")), path(QStringLiteral("zmizela.png")));
        bad << QStringLiteral("zmizela.png");
        if (::geteuid() != 0) { // root reads every file whatever its mode
            addBad(QStringLiteral("zamceny.png"), whole);
            QFile::setPermissions(path(QStringLiteral("zamceny.png")), {});
        }
        // Not counted at all: not a picture's name.
        write(QStringLiteral("popis.txt"), "Fotky z výletu.\n");
    }

    static QString nameOf(const QString& file) {
        return file.left(file.lastIndexOf(QLatin1Char('.')));
    }
};

} // namespace dublo::test
