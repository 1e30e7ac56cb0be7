// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/language.h"
#include "media/pictures/picture_store.h"
#include "support/menu_words.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTranslator>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <vector>

namespace dublo {
namespace {

// Checks the pictures the store hands out: their sizes, their transparency, and where the yellow
// lettering lies on the menus and the author strip. Most tests turn the pixmap into an ARGB32
// image first, so that pixel and alpha reads work alike whatever format it came in. For lettering,
// the yellow pixels are sorted into expected boxes, and the bounds found in each box are then
// measured against it. The menu tests take a loader as their parameter, so the same checks run on
// the Czech and the English pictures.
QImage imageOf(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

int alphaAt(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y));
}

// The face of the lettering; the stone is blue, the shadow red and the outline dark brown.
bool isYellow(QRgb pixel) {
    // Partly transparent edge pixels do not count as face. The stone's average colour, RGB(7, 67,
    // 129), misses all three colour limits: 7 < 200, 67 < 160 and 129 > 110.
    return qAlpha(pixel) == 255 && qRed(pixel) >= 200 && qGreen(pixel) >= 160 &&
           qBlue(pixel) <= 110;
}

// The text only names the word in failure messages. It is a bare pointer, so the string must
// outlive the Word.
struct Word {
    const char* text;
    QRect box; // the pixels the lettering must keep to
};

// Both corner points belong to the rectangle: boxFromTo(0, 399, 2, 23) is 400 wide and 22 high.
QRect boxFromTo(int x0, int x1, int y0, int y1) {
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// Every yellow pixel of the picture lies in one of the boxes; returns the yellow bounding box
// found in each, in the boxes' order.
std::vector<QRect> letteringByBox(const QImage& image, const std::vector<Word>& words) {
    // These start as null rectangles, so a box in which no yellow turns up stays empty, which the
    // callers test for.
    std::vector<QRect> found(words.size());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isYellow(image.pixel(x, y))) {
                continue;
            }
            bool inside = false;
            for (std::size_t i = 0; i < words.size(); ++i) {
                if (words[i].box.contains(x, y)) {
                    // Uniting with a one-pixel rectangle stretches the bounds just enough to take
                    // in this pixel; the first hit replaces the null rectangle.
                    found[i] |= QRect(x, y, 1, 1);
                    inside = true;
                }
            }
            EXPECT_TRUE(inside) << "yellow pixel outside every word at " << x << "," << y;
            if (!inside) {
                // One stray pixel ends the scan, so a misplaced word gives one message instead of
                // thousands. The bounds returned are then incomplete.
                return found;
            }
        }
    }
    return found;
}

TEST(PictureStore, EveryPictureLoadsWithItsSize) {
    struct Case {
        QString name;
        std::function<QPixmap()> load;
        QSize size;
    };
    std::vector<Case> cases = {
        {"card back", cardBackPicture, {80, 80}},
        {"main menu", mainMenuPicture, {400, 500}},
        {"level menu", levelMenuPicture, {400, 500}},
        {"author strip", authorStripPicture, {400, 100}},
    };
    for (int k = 1; k <= 32; ++k) {
        // k is captured by value because the loader runs in the loop below, after this k is gone.
        cases.push_back(
            {QStringLiteral("face %1").arg(k), [k] { return facePicture(k); }, {80, 80}});
    }
    for (const Case& c : cases) {
        const QPixmap pixmap = c.load();
        EXPECT_FALSE(pixmap.isNull()) << c.name.toStdString();
        EXPECT_EQ(pixmap.size(), c.size) << c.name.toStdString();
    }
}

TEST(PictureStore, FacesOutsideOneToThirtyTwoAreNull) {
    // 0 and 33 are the nearest numbers on either side of the valid range.
    for (int k : {-1, 0, 33, 64}) {
        EXPECT_TRUE(facePicture(k).isNull()) << k;
    }
}

TEST(PictureStore, FacesAreThirtyTwoDistinctPicturesWithTransparentBackground) {
    QSet<QByteArray> seen;
    for (int k = 1; k <= 32; ++k) {
        const QImage face = imageOf(facePicture(k));
        ASSERT_FALSE(face.isNull()) << k;
        // A pixel with alpha between 1 and 254 enters neither count, so even one of them leaves
        // the sum below 6400.
        int transparent = 0;
        int opaque = 0;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                const int alpha = alphaAt(face, x, y);
                transparent += alpha == 0;
                opaque += alpha == 255;
            }
        }
        // One transparent colour: every pixel is either see-through or solid.
        EXPECT_EQ(transparent + opaque, 80 * 80) << k;
        // The corners show the place's background; the drawing fills a good part.
        EXPECT_EQ(alphaAt(face, 0, 0), 0) << k;
        EXPECT_GT(transparent, 400) << k;
        EXPECT_GT(opaque, 1000) << k;
        // The bytes are copied into the set, since the image dies at the end of each pass. Equal
        // faces collapse into one entry, so a duplicate brings the final size below 32.
        seen.insert(QByteArray(reinterpret_cast<const char*>(face.constBits()),
                               static_cast<qsizetype>(face.sizeInBytes())));
    }
    EXPECT_EQ(seen.size(), 32);
}

TEST(PictureStore, CardBackIsOpaqueAndTheSameEveryTime) {
    // Left in its own format: a conversion to ARGB32 would add an alpha channel and defeat the
    // check for one.
    const QImage back = cardBackPicture().toImage();
    ASSERT_FALSE(back.isNull());
    EXPECT_FALSE(back.hasAlphaChannel());
    const QImage argb = back.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            ASSERT_EQ(alphaAt(argb, x, y), 255) << x << "," << y;
        }
    }
    EXPECT_EQ(cardBackPicture().toImage(), back);
}

// The boxes the menu words' lettering keeps to.
template <std::size_t N> std::vector<Word> letteringOf(const std::array<test::MenuWord, N>& words) {
    std::vector<Word> boxes;
    for (const test::MenuWord& word : words) {
        boxes.push_back({word.name, word.lettering});
    }
    return boxes;
}

// The loader is a std::function because it holds both plain functions and the capturing lambda
// from inEnglish.
struct MenuCase {
    const char* name;
    std::function<QPixmap()> load;
    std::vector<Word> words;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MenuCase.
void PrintTo(const MenuCase& menu, std::ostream* out) {
    *out << menu.name << " menu";
}

// A picture as the store gives it with the English translation installed.
std::function<QPixmap()> inEnglish(QPixmap (*load)()) {
    return [load] {
        QTranslator english;
        // An ASSERT would not compile here, since it returns nothing and the lambda must return a
        // pixmap.
        EXPECT_TRUE(loadTranslation(english, QStringLiteral("en")));
        QCoreApplication::installTranslator(&english);
        QPixmap picture = load();
        // Taken out again before the return, so that the next load without inEnglish gives the
        // Czech picture.
        QCoreApplication::removeTranslator(&english);
        return picture;
    };
}

// The English words fill the boxes of the Czech ones, on their own pictures.
TEST(PictureStore, EnglishMenusAreTheirOwnPictures) {
    for (QPixmap (*load)() : {mainMenuPicture, levelMenuPicture}) {
        EXPECT_NE(imageOf(inEnglish(load)()), imageOf(load()));
    }
    // The large variants too, as a larger screen shows them.
    EXPECT_NE(imageOf(inEnglish([] { return mainMenuPictureAt(QSize(800, 1000), 1.0); })()),
              imageOf(mainMenuPictureAt(QSize(800, 1000), 1.0)));
}

class MenuLettering : public testing::TestWithParam<MenuCase> {};

TEST_P(MenuLettering, EachWordStaysInsideItsBoxAndFillsIt) {
    const MenuCase& menu = GetParam();
    const QImage image = imageOf(menu.load());
    ASSERT_EQ(image.size(), QSize(400, 500));
    const std::vector<QRect> found = letteringByBox(image, menu.words);
    for (std::size_t i = 0; i < menu.words.size(); ++i) {
        const Word& word = menu.words[i];
        const QRect& ink = found[i];
        // An empty rectangle has no meaningful edges, so the test stops before measuring them.
        ASSERT_FALSE(ink.isEmpty()) << word.text;
        EXPECT_TRUE(word.box.contains(ink)) << word.text;
        // The yellow face reaches close to every side of the box; only the outline and the
        // shadow lie between it and the box's edge.
        EXPECT_LE(ink.left() - word.box.left(), 4) << word.text;
        // The right and bottom allow more room than the left and top. With a box ending at x =
        // 300, a face ending at 292 passes and one ending at 291 fails.
        EXPECT_LE(word.box.right() - ink.right(), 8) << word.text;
        EXPECT_LE(ink.top() - word.box.top(), 4) << word.text;
        EXPECT_LE(word.box.bottom() - ink.bottom(), 6) << word.text;
    }
}

TEST_P(MenuLettering, StoneIsRoundedInsideATransparentMargin) {
    const QImage image = imageOf(GetParam().load());
    ASSERT_EQ(image.size(), QSize(400, 500));
    // These points pair with the inside ones below to pin the edge: on the left, x = 1 is clear
    // and x = 5 is solid. The diagonal pair proves the rounding, as a square corner would already
    // cover (10, 10).
    for (const QPoint& outside : {QPoint(0, 0), QPoint(1, 250), QPoint(398, 250), QPoint(200, 498),
                                  QPoint(10, 10), QPoint(390, 490)}) {
        EXPECT_EQ(alphaAt(image, outside.x(), outside.y()), 0) << outside.x() << "," << outside.y();
    }
    for (const QPoint& inside : {QPoint(5, 250), QPoint(394, 250), QPoint(200, 5), QPoint(200, 494),
                                 QPoint(20, 20), QPoint(380, 480)}) {
        EXPECT_EQ(alphaAt(image, inside.x(), inside.y()), 255) << inside.x() << "," << inside.y();
    }

    // The stone between the words is dark blue, about RGB(7, 67, 129) on average.
    double red = 0, green = 0, blue = 0;
    int count = 0;
    // Averages 40 rows of 320 pixels, 12800 in all, so the stone's grain evens out.
    for (int y = 440; y < 480; ++y) {
        for (int x = 40; x < 360; ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            ++count;
        }
    }
    EXPECT_NEAR(red / count, 7, 12);
    EXPECT_NEAR(green / count, 67, 20);
    EXPECT_NEAR(blue / count, 129, 30);
}

// English cases reuse the Czech boxes, so a translated word must fit the same place. The names
// become part of the test names, where GoogleTest takes only letters, digits and underscores, and
// must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuLettering,
    testing::Values(
        MenuCase{"main", mainMenuPicture, letteringOf(test::MainMenuWords)},
        MenuCase{"level", levelMenuPicture, letteringOf(test::LevelWords)},
        MenuCase{"main_en", inEnglish(mainMenuPicture), letteringOf(test::MainMenuWords)},
        MenuCase{"level_en", inEnglish(levelMenuPicture), letteringOf(test::LevelWords)}),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST(PictureStore, AuthorStripHasThreeCentredLinesOnTransparency) {
    const QImage strip = imageOf(authorStripPicture());
    ASSERT_EQ(strip.size(), QSize(400, 100));
    EXPECT_EQ(alphaAt(strip, 0, 0), 0);
    EXPECT_EQ(alphaAt(strip, 399, 99), 0);
    // The boxes span the full width and so fix only the rows; centring is checked separately
    // below.
    const std::vector<Word> lines = {{"name", boxFromTo(0, 399, 2, 23)},
                                     {"web address", boxFromTo(0, 399, 46, 61)},
                                     {"e-mail", boxFromTo(0, 399, 84, 99)}};
    const std::vector<QRect> found = letteringByBox(strip, lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_FALSE(found[i].isEmpty()) << lines[i].text;
        EXPECT_NEAR(found[i].center().x(), 200, 3) << lines[i].text;
        // The first box is 22 high, so its ink must span at least 16 rows; the other two are 16
        // high and need 10.
        EXPECT_GE(found[i].height(), lines[i].box.height() - 6) << lines[i].text;
    }
}

} // namespace
} // namespace dublo
