// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/pictures/picture_store.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// Lets a failing comparison show the text of a QString.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace dublo {
namespace {

struct FontCase {
    const char* requested;
    const char* bundled;
    double pointSize;
};

void PrintTo(const FontCase& font, std::ostream* out) {
    *out << font.requested;
}

class BundledFonts : public testing::TestWithParam<FontCase> {
protected:
    static void SetUpTestSuite() {
        // Remembered before the bundled fonts come in: a real font of the requested name wins.
        installed_ = QFontDatabase::families();
        registerBundledFonts();
    }

    static QFont requestedFont() {
        QFont font(QString::fromUtf8(GetParam().requested));
        font.setPointSizeF(GetParam().pointSize);
        font.setBold(true);
        return font;
    }

    static QString expectedFamily() {
        const QString requested = QString::fromUtf8(GetParam().requested);
        return installed_.contains(requested) ? requested : QString::fromUtf8(GetParam().bundled);
    }

    inline static QStringList installed_;
};

TEST_P(BundledFonts, RequestedNameResolvesToTheBundledFamily) {
    EXPECT_EQ(QFontInfo(requestedFont()).family(), expectedFamily());
    // The glyphs come from that family, not from a fallback.
    EXPECT_EQ(QRawFont::fromFont(requestedFont()).familyName().toLower(),
              expectedFamily().toLower());
}

// Each Czech letter has a glyph of its own, and its mark shows: the glyph reaches higher or
// wider than the plain letter's (for í, than the dotless ı's).
TEST_P(BundledFonts, CzechLettersHaveVisibleMarks) {
    const QRawFont raw = QRawFont::fromFont(requestedFont());
    ASSERT_TRUE(raw.isValid());
    const QString accented = QString::fromUtf8("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž");
    const QString plain = QString::fromUtf8("ACDEEINORSTUUYZacdeeınorstuuyz");
    ASSERT_EQ(accented.size(), plain.size());
    for (qsizetype i = 0; i < accented.size(); ++i) {
        const QString letter(accented.at(i));
        ASSERT_TRUE(raw.supportsCharacter(accented.at(i))) << letter.toStdString();
        const QList<quint32> marked = raw.glyphIndexesForString(letter);
        const QList<quint32> bare = raw.glyphIndexesForString(QString(plain.at(i)));
        ASSERT_EQ(marked.size(), 1);
        ASSERT_EQ(bare.size(), 1);
        EXPECT_NE(marked.first(), bare.first()) << letter.toStdString();
        const QRectF markedBox = raw.pathForGlyph(marked.first()).boundingRect();
        const QRectF bareBox = raw.pathForGlyph(bare.first()).boundingRect();
        EXPECT_TRUE(markedBox.top() < bareBox.top() - 1 || markedBox.right() > bareBox.right() + 1)
            << letter.toStdString();
    }
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
        EXPECT_TRUE(raw.supportsCharacter(digit));
    }
}

INSTANTIATE_TEST_SUITE_P(Families, BundledFonts,
                         testing::Values(FontCase{"Memorandum", "Cherry Bomb", 72},
                                         FontCase{"Gatineau", "Comic Neue", 25.8},
                                         FontCase{"Times New Roman", "Liberation Serif", 24}),
                         [](const testing::TestParamInfo<FontCase>& info) {
                             QString name = QString::fromUtf8(info.param.requested);
                             name.remove(QLatin1Char(' '));
                             return name.toStdString();
                         });

} // namespace
} // namespace dublo
