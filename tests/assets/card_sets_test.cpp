// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The card sets: the default one as data with its names unchanged, the animals as shipped,
// and a folder of the player's own pictures with good and hostile files in it.

#include "app/language.h"
#include "media/pictures/card_set.h"
#include "media/pictures/picture_folder.h"
#include "media/pictures/picture_store.h"
#include "support/picture_folder_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <set>

namespace dublo {
namespace {

using namespace std::chrono_literals;

// The names the screen reader said of the 32 faces before the set became data.
const char* const czechNames[] = {"beruška",   "pes",
                                  "tulipán",   "týpí",
                                  "auto",      "motorka",
                                  "sklápěčka", "joystick",
                                  "troll",     "miminko",
                                  "baterka",   "televize",
                                  "konvice",   "vysavač",
                                  "kohoutek",  "pytle peněz",
                                  "sud",       "srdce",
                                  "stromeček", "drak",
                                  "pingpong",  "basketbalový míč",
                                  "cyklista",  "fotbalový míč",
                                  "hrozny",    "jojo",
                                  "revolver",  "motorová pila",
                                  "diář",      "kytara",
                                  "přilba",    "prsten"};

bool sameImage(const QPixmap& a, const QPixmap& b) {
    return a.toImage().convertToFormat(QImage::Format_ARGB32) ==
           b.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(DefaultCardSet, NamesAndPicturesAreThoseTheProgramHadBuiltIn) {
    const auto set = CardSet::builtIn();
    ASSERT_EQ(set->faces(), 32);
    EXPECT_EQ(set->id(), "default");
    for (int k = 1; k <= 32; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(set->faceName(k), QString::fromUtf8(czechNames[k - 1]));
        EXPECT_EQ(faceWord(k), set->faceName(k));
        // The same pixels at the design's size, on a 4K screen's 8 x 8 and 4 x 4 cards.
        EXPECT_TRUE(sameImage(set->face(k), facePicture(k)));
        EXPECT_TRUE(sameImage(set->faceAt(k, {225, 225}, 1.0), facePictureAt(k, {225, 225}, 1.0)));
        EXPECT_TRUE(sameImage(set->faceAt(k, {80, 80}, 2.0), facePictureAt(k, {80, 80}, 2.0)));
    }
    EXPECT_TRUE(sameImage(set->back(), cardBackPicture()));
    EXPECT_TRUE(sameImage(set->backAt({225, 225}, 1.0), cardBackPictureAt({225, 225}, 1.0)));
    EXPECT_TRUE(set->faceName(0).isEmpty() && set->faceName(33).isEmpty());
    EXPECT_TRUE(set->faceAt(33, {80, 80}, 1.0).isNull());
}

TEST(DefaultCardSet, SpeaksTheLanguageOfTheInstalledTranslation) {
    QTranslator english;
    ASSERT_TRUE(loadTranslation(english, QStringLiteral("en")));
    QCoreApplication::installTranslator(&english);
    const QString puppy = CardSet::builtIn()->faceName(2);
    const QString title = CardSet::builtIn()->title();
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(puppy, "puppy");
    EXPECT_EQ(title, "Pictures");
    EXPECT_EQ(CardSet::builtIn()->faceName(2), "pes");
}

// The animals as the program finds them beside it, and as their sources keep them.
TEST(ShippedCardSets, TheAnimalsAreThirtyTwoOtherFacesNamedInBothLanguages) {
    const auto sets = installedCardSets(QStringLiteral(DUBLO_CARDS_FOLDER));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0], CardSet::builtIn());
    const auto& animals = sets[1];
    EXPECT_EQ(animals->id(), "animals");
    EXPECT_EQ(animals->title(), QString::fromUtf8("Zvířata"));
    EXPECT_EQ(animals->licence(), "MIT");
    ASSERT_EQ(animals->faces(), 32);
    std::set<QString> names;
    std::set<QString> defaults;
    for (int k = 1; k <= 32; ++k) {
        defaults.insert(CardSet::builtIn()->faceName(k));
    }
    for (int k = 1; k <= 32; ++k) {
        SCOPED_TRACE(k);
        names.insert(animals->faceName(k));
        EXPECT_EQ(defaults.count(animals->faceName(k)), 0u);
        const QImage small = animals->face(k).toImage();
        ASSERT_EQ(small.size(), QSize(80, 80));
        EXPECT_TRUE(small.hasAlphaChannel()); // the place's colour shows round the animal
        // The 4 x 4 board's card on a 3840 x 2160 screen, drawn from the large variant.
        const QPixmap large = animals->faceAt(k, {176, 176}, 2.8);
        EXPECT_EQ(large.size(), QSize(493, 493));
    }
    EXPECT_EQ(names.size(), 32u);
    // Its own back is none: the default one.
    EXPECT_TRUE(sameImage(animals->back(), cardBackPicture()));
}

TEST(ShippedCardSets, ABrokenSetIsLeftOutAndTheOthersStay) {
    test::PictureFolder folder; // any folder: a set of its own is made in it
    QDir(folder.dir.path()).mkdir("broken");
    QDir(folder.dir.path()).mkdir("nofaces");
    folder.write("nofaces/set.ini", "title = Nic\n[face01]\npicture = missing.gif\nname = nic\n");
    QDir(folder.dir.path()).mkdir("outside");
    folder.write("outside/set.ini", "[face01]\npicture = ../01 jablko.png\nname = ven\n");
    QDir(folder.dir.path()).mkdir("tiny");
    folder.write("tiny/set.ini", "title = Malá\n[a]\npicture = a.png\nname = á\nname.en = a\n");
    folder.write("tiny/a.png", test::encoded(QImage(80, 80, QImage::Format_RGB32), "png"));
    const auto sets = installedCardSets(folder.dir.path());
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[1]->id(), "tiny");
    EXPECT_EQ(sets[1]->faces(), 1);
    EXPECT_EQ(sets[1]->faceName(1), QString::fromUtf8("á"));
}

// Every good picture is found under its name, every bad file is left out with its reason,
// and nothing blocks: the pipe is never opened for reading.
TEST(PictureFolder, GoodPicturesAreFacesAndEveryBadFileIsLeftOutWithItsReason) {
    test::PictureFolder folder;
    const auto started = std::chrono::steady_clock::now();
    const FolderPictures read = readPictureFolder(folder.dir.path(), started + 60s);
    ASSERT_TRUE(read.found);
    QStringList names;
    for (const QString& file : folder.good) {
        names << test::PictureFolder::nameOf(file);
    }
    EXPECT_EQ(read.names, names);
    ASSERT_EQ(read.files.size(), folder.good.size());
    for (qsizetype i = 0; i < read.files.size(); ++i) {
        EXPECT_EQ(read.files[i], folder.path(folder.good[i]));
    }
    const std::map<QString, LeftOutReason> expected = {
        {"prazdny.png", LeftOutReason::Empty},    {"useknuty.png", LeftOutReason::Damaged},
        {"text.png", LeftOutReason::NotAPicture}, {"obri.png", LeftOutReason::TooLarge},
        {"roura.png", LeftOutReason::NotAFile},   {"nuly.jpg", LeftOutReason::NotAFile},
        {"zmizela.png", LeftOutReason::NotAFile}, {"zamceny.png", LeftOutReason::Unreadable},
    };
    std::map<QString, LeftOutReason> left;
    for (const LeftOutFile& file : read.leftOut) {
        left[file.file] = file.reason;
    }
    ASSERT_EQ(left.size(), static_cast<std::size_t>(folder.bad.size()));
    for (const QString& bad : folder.bad) {
        SCOPED_TRACE(bad.toStdString());
        ASSERT_TRUE(left.count(bad));
        EXPECT_EQ(left[bad], expected.at(bad));
    }
    EXPECT_FALSE(leftOutSummary(read.leftOut).isEmpty());
    EXPECT_TRUE(leftOutSummary({}).isEmpty());
}

TEST(PictureFolder, FilesStillToReadWhenTheTimeIsUpAreLeftOut) {
    test::PictureFolder folder;
    const FolderPictures read =
        readPictureFolder(folder.dir.path(), std::chrono::steady_clock::now() - 1s);
    EXPECT_TRUE(read.files.isEmpty());
    EXPECT_EQ(read.leftOut.size(),
              static_cast<std::size_t>(folder.good.size() + folder.bad.size()));
    for (const LeftOutFile& file : read.leftOut) {
        EXPECT_EQ(file.reason, LeftOutReason::NotInTime);
    }
}

TEST(PictureFolder, AFolderThatIsNotThereIsNotFound) {
    test::PictureFolder folder;
    EXPECT_FALSE(
        readPictureFolder(folder.path("gone"), std::chrono::steady_clock::now() + 5s).found);
    EXPECT_FALSE(
        readPictureFolder(folder.path("01 jablko.png"), std::chrono::steady_clock::now() + 5s)
            .found);
}

// Each picture fills the card's square cropped round its centre, upright, never stretched.
TEST(PictureFolder, APictureIsCroppedRoundItsCentreUprightAtTheSizeAsked) {
    test::PictureFolder folder;
    struct Case {
        const char* file;
        QSize pixels;
        QColor top;    // a quarter down the middle
        QColor bottom; // three quarters down
    };
    const Case cases[] = {
        {"01 jablko.png", {80, 80}, Qt::red, Qt::green},
        // Upright by its EXIF data: red on top. Read as stored it would be red on the left.
        {"02 otočená.jpg", {120, 120}, Qt::red, Qt::blue},
        {"03 fotka.JPEG", {493, 493}, Qt::yellow, Qt::darkBlue},
        {"04 webp.webp", {100, 100}, Qt::cyan, Qt::magenta},
        {"05 kresba.svg", {300, 300}, Qt::red, Qt::blue},
        // 1200 × 100: the middle 100 × 100, white over black, not a squashed strip.
        {"06 panorama.png", {200, 200}, Qt::white, Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LeftOutReason reason{};
        const std::optional<QByteArray> bytes = readPictureBytes(folder.path(c.file), &reason);
        ASSERT_TRUE(bytes);
        const QImage image = decodeCardPicture(*bytes, c.pixels, &reason);
        ASSERT_EQ(image.size(), c.pixels);
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
                   std::abs(a.blue() - b.blue()) < 40;
        };
        const int x = c.pixels.width() / 2;
        EXPECT_TRUE(near(image.pixelColor(x, c.pixels.height() / 4), c.top))
            << image.pixelColor(x, c.pixels.height() / 4).name().toStdString();
        EXPECT_TRUE(near(image.pixelColor(x, 3 * c.pixels.height() / 4), c.bottom))
            << image.pixelColor(x, 3 * c.pixels.height() / 4).name().toStdString();
    }
}

// What the screen reader says of a photo is its file's name as a person reads it: the last
// extension alone left off, in whatever case, and accents composed as typed, so that the
// speech says "babička" and not "babicka" for a name whose "č" is a "c" and a combining caron
// (as folders copied from a Mac have them).
TEST(PictureFolder, APhotoIsNamedByItsFileWithoutTheExtensionAndWithItsAccents) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QString file;
        QString name;
    };
    const QChar caron(0x030C); // combining: "c" and this is "č" as a Mac writes it
    const Case cases[] = {
        {QString("babic") + caron + "ka.jpg", "babička"},
        {QString("Z") + caron + "ofie na kole.PNG", "Žofie na kole"},
        {"dědeček.jpeg", "dědeček"},
        {"Mr. Bean.webp", "Mr. Bean"},
        {"sea at Brighton.svg", "sea at Brighton"},
    };
    const QImage picture = test::halves({40, 40}, Qt::red, Qt::blue);
    for (const Case& c : cases) {
        const QString suffix = QFileInfo(c.file).suffix().toLower();
        QFile file(dir.filePath(c.file));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (suffix == QLatin1String("svg")) {
            file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                       R"(<rect width="40" height="40" fill="red"/></svg>)");
        } else {
            const QByteArray format = suffix == QLatin1String("jpeg") ? "jpg" : suffix.toLatin1();
            file.write(test::encoded(picture, format.constData()));
        }
    }
    const FolderPictures read =
        readPictureFolder(dir.path(), std::chrono::steady_clock::now() + 60s);
    EXPECT_TRUE(read.leftOut.empty());
    const std::set<QString> names(read.names.begin(), read.names.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_TRUE(names.count(c.name));
    }
    EXPECT_EQ(names.size(), std::size(cases));
}

TEST(PictureFolder, ThePlayersPicturesMakeASetNamedByTheirFiles) {
    test::PictureFolder folder;
    const auto set = CardSet::fromPictures(
        readPictureFolder(folder.dir.path(), std::chrono::steady_clock::now() + 60s));
    ASSERT_EQ(set->faces(), folder.good.size());
    EXPECT_EQ(set->id(), "");
    for (int k = 1; k <= set->faces(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(set->faceName(k), test::PictureFolder::nameOf(folder.good[k - 1]));
        const QPixmap face = set->faceAt(k, {80, 80}, 2.0);
        EXPECT_EQ(face.size(), QSize(160, 160));
        EXPECT_EQ(face.devicePixelRatio(), 2.0);
    }
    EXPECT_TRUE(sameImage(set->back(), cardBackPicture()));
}

// A large PNG, which decodes only whole, is decoded once while the folder is read: its card is
// drawn from the copy kept then, so it still draws, right side up, once the file is gone; a
// small one is drawn from its file.
TEST(PictureFolder, ALargePngIsDrawnFromItsCopyNotDecodedWholeAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString& file, const QImage& image) {
        QFile out(dir.filePath(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(test::encoded(image, "png", 0)); // the smallest file: flat colours pack well
    };
    write(QStringLiteral("velký.png"), test::halves({6000, 4000}, Qt::red, Qt::blue));
    write(QStringLiteral("malý.png"), test::halves({300, 300}, Qt::green, Qt::black));
    const FolderPictures read =
        readPictureFolder(dir.path(), std::chrono::steady_clock::now() + 60s);
    const auto set = CardSet::fromPictures(read);
    ASSERT_EQ(set->faces(), 2);
    ASSERT_EQ(set->faceName(2), QStringLiteral("velký"));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("velký.png"))));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("malý.png"))));
    EXPECT_TRUE(set->faceAt(1, {80, 80}, 2.0).isNull());
    // The largest card and a small one.
    for (const QSize shown : {QSize(360, 360), QSize(80, 80)}) {
        SCOPED_TRACE(shown.width());
        const QImage face = set->faceAt(2, shown, 2.0).toImage();
        ASSERT_EQ(face.size(), shown * 2);
        // The copy of a photo is a JPEG: its colours within a few steps of the original's.
        const auto near = [](QColor seen, QColor meant) {
            return std::abs(seen.red() - meant.red()) <= 6 &&
                   std::abs(seen.green() - meant.green()) <= 6 &&
                   std::abs(seen.blue() - meant.blue()) <= 6;
        };
        EXPECT_TRUE(near(face.pixelColor(shown.width(), shown.height() / 2), Qt::red));
        EXPECT_TRUE(near(face.pixelColor(shown.width(), 3 * shown.height() / 2), Qt::blue));
    }
}

} // namespace
} // namespace dublo
