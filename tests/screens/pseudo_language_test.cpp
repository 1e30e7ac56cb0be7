// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// A language whose every text is 40 % longer than the Czech and full of accents still fits
// every screen: nothing is cut off by its window or its box, and no two texts overlap. The
// language is made up here, as a translator of the program's own: any further language is
// data of the same kind. Run on a 1024 x 768 screen and on an 800 x 600 one.

#include "app/records_file.h"
#include "game/difficulty.h"
#include "game/game_table.h"
#include "screens/flash_notice.h"
#include "screens/frm_hra.h"
#include "screens/frm_records.h"
#include "screens/frm_volby.h"
#include "screens/picture_box.h"
#include "support/menu_mouse.h"
#include "support/program_rig.h"
#include "support/sample_records.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <vector>

using namespace dublo;

namespace {

// Every plain letter with an accent, and filler words of accented capitals after the text,
// until it is 40 % longer. Placeholders (%1) stay as they are.
QString pseudo(const QString& text) {
    static const QString plain = QStringLiteral("acdeinorstuyzACDEINORSTUYZ");
    static const QString accented = QString::fromUtf8("áčďěíňóřšťůýžÁČĎĚÍŇÓŘŠŤŮÝŽ");
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const qsizetype at = plain.indexOf(c);
        const bool placeholder = i > 0 && text.at(i - 1) == QLatin1Char('%') && c.isDigit();
        result += at >= 0 && !placeholder ? accented.at(at) : c;
    }
    const auto longer = static_cast<qsizetype>(std::ceil(text.size() * 1.4));
    static const QString filler = QString::fromUtf8("ŽÝŘČŮ");
    while (result.size() < longer) {
        result += QLatin1Char(' ');
        result += filler.left(std::min<qsizetype>(filler.size(), longer - result.size()));
    }
    return result;
}

class PseudoTranslator final : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        // The pictures keep their names: a made-up language has none of its own.
        if (qstrcmp(context, "Pictures") == 0) {
            return {};
        }
        return pseudo(QString::fromUtf8(source));
    }
    bool isEmpty() const override { return false; }
};

QRect inWindow(const QWidget& widget, const QWidget& window) {
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

QString textOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        return box->title();
    }
    return {};
}

constexpr int buttonPadding = 6;

// The room the text needs, beyond the widget's own size; empty when it fits.
QString overflow(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            return needed > label->height() ? QStringLiteral("needs %1 px of height, has %2")
                                                  .arg(needed)
                                                  .arg(label->height())
                                            : QString();
        }
        const QSize needed = label->sizeHint();
        return needed.width() > label->width() || needed.height() > label->height()
                   ? QStringLiteral("needs %1 x %2 px, has %3 x %4")
                         .arg(needed.width())
                         .arg(needed.height())
                         .arg(label->width())
                         .arg(label->height())
                   : QString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        // The words and a little room on either side; a style's least width for a button
        // plays no part.
        const int needed =
            QFontMetrics(button->font()).horizontalAdvance(button->text()) + 2 * buttonPadding;
        return needed > button->width()
                   ? QStringLiteral("needs %1 px of width, has %2").arg(needed).arg(button->width())
                   : QString();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        const int needed = QFontMetrics(box->font()).horizontalAdvance(box->title()) + 16;
        return needed > box->width()
                   ? QStringLiteral("title needs %1 px, has %2").arg(needed).arg(box->width())
                   : QString();
    }
    return {};
}

bool isFlashNotice(const QWidget* widget) {
    return widget->objectName() == QLatin1String("flashNotice");
}

bool related(const QWidget* a, const QWidget* b) {
    return a->isAncestorOf(b) || b->isAncestorOf(a);
}

// A screen as it is drawn: every text fits its box and the window, none overlaps another
// text or a picture. The help line runs across the screen by design: only its height counts.
void checkWindow(QWidget& page, const char* where) {
    QWidget& window = *page.window();
    QVERIFY2(QTest::qWaitForWindowExposed(&window), where);
    QCoreApplication::processEvents();
    std::vector<QWidget*> texts;
    std::vector<QWidget*> pictures;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) ||
            !(widget == &page || page.isAncestorOf(widget) || isFlashNotice(widget))) {
            continue;
        }
        if (qobject_cast<PictureBox*>(widget) != nullptr) {
            pictures.push_back(widget);
        } else if (!textOf(widget).isEmpty()) {
            texts.push_back(widget);
        }
    }
    for (QWidget* text : texts) {
        const QString name = QStringLiteral("%1: %2 \"%3\"")
                                 .arg(QLatin1String(where), text->objectName(), textOf(text));
        const QString tooSmall = overflow(text);
        QVERIFY2(tooSmall.isEmpty(), qPrintable(name + QStringLiteral(" ") + tooSmall));
        const bool runsAcross = text->objectName() == QLatin1String("Nap");
        // Each box that holds it, up to the window, shows all of it.
        for (QWidget* holder = text->parentWidget(); holder != nullptr;
             holder = holder == &window ? nullptr : holder->parentWidget()) {
            const QRect box = inWindow(*holder, window);
            const QRect rect = inWindow(*text, window);
            const bool inside = runsAcross
                                    ? rect.top() >= box.top() && rect.bottom() <= box.bottom()
                                    : box.contains(rect);
            QVERIFY2(inside, qPrintable(QStringLiteral("%1 at (%2, %3) %4 x %5 is cut off by %6 %7")
                                            .arg(name)
                                            .arg(rect.x())
                                            .arg(rect.y())
                                            .arg(rect.width())
                                            .arg(rect.height())
                                            .arg(QLatin1String(holder->metaObject()->className()),
                                                 holder->objectName())));
        }
        // The notice that the sound is off lies over the window for a moment, by design.
        for (QWidget* other : texts) {
            if (other != text && !related(other, text) && !isFlashNotice(other) &&
                !isFlashNotice(text)) {
                QVERIFY2(!inWindow(*text, window).intersects(inWindow(*other, window)),
                         qPrintable(name + QStringLiteral(" overlaps ") + other->objectName()));
            }
        }
        for (QWidget* picture : pictures) {
            if (!related(picture, text)) {
                QVERIFY2(!inWindow(*text, window).intersects(inWindow(*picture, window)),
                         qPrintable(name + QStringLiteral(" overlaps ") + picture->objectName()));
            }
        }
    }

    // On the rendered window: a text that wraps ends above the bottom of its box, and no
    // yellow letter touches the window's right edge.
    const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QWidget* text : texts) {
        const auto* label = qobject_cast<QLabel*>(text);
        if (label == nullptr || !label->wordWrap()) {
            continue;
        }
        const QRect rect = inWindow(*label, window);
        const QRgb background = drawn.pixel(rect.right() - 1, rect.bottom() - 1);
        for (int y = rect.bottom() - 2; y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                QVERIFY2(drawn.pixel(x, y) == background,
                         qPrintable(QStringLiteral("%1: %2 is drawn down to its bottom edge")
                                        .arg(QLatin1String(where), label->objectName())));
            }
        }
    }
    for (int y = 0; y < drawn.height(); ++y) {
        const QRgb pixel = drawn.pixel(drawn.width() - 1, y);
        QVERIFY2(!(qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) < 100),
                 qPrintable(QStringLiteral("%1: yellow at the right edge, row %2")
                                .arg(QLatin1String(where))
                                .arg(y)));
    }
}

QPoint middleOf(QWidget& window, int index) {
    return test::hotSpot(window, index)->geometry().center() - QPoint(0, 20);
}

} // namespace

class PseudoLanguageTest : public QObject {
    Q_OBJECT

private:
    PseudoTranslator translator_;

private slots:
    void initTestCase() {
        QVERIFY(QCoreApplication::installTranslator(&translator_));
        // The made-up language is 40 % longer and accented.
        QCOMPARE(pseudo(QStringLiteral("Konec")), QString::fromUtf8("Kóňěč Ž"));
        QCOMPARE(pseudo(QStringLiteral("%1: %2")), QString::fromUtf8("%1: %2 ŽÝ"));
    }

    void everyScreen() {
        test::ProgramRig rig(level::Amater);
        rig.windows.start();
        QWidget& notice = rig.windows.frmWar().page();
        checkWindow(notice, "notice");
        rig.windows.toggleSound(); // the notice that the sound is off
        checkWindow(notice, "notice, sound off");
        rig.windows.toggleSound();

        rig.windows.openMainMenuFromNotice();
        QWidget& menu = rig.windows.frmMenu().page();
        test::clickAt(menu, middleOf(menu, 1)); // the author strip
        checkWindow(menu, "menu, author");
        test::clickAt(menu, middleOf(menu, 2)); // the help line
        checkWindow(menu, "menu, help line");
        rig.windows.toggleSound();
        checkWindow(menu, "menu, sound off");

        test::scriptDeal(rig.random);
        test::clickAt(menu, middleOf(menu, 0));
        QWidget& levels = rig.windows.frmObtiznost().page();
        test::clickAt(levels, middleOf(levels, 0));
        QWidget& board = rig.board().page();
        checkWindow(board, "board");
        for (int pair = 1; pair <= 12; ++pair) {
            QTest::mouseClick(rig.place(2 * pair - 1), Qt::LeftButton);
            QTest::mouseClick(rig.place(2 * pair), Qt::LeftButton);
        }
        rig.windows.toggleSound();
        checkWindow(board, "board, twelve pairs, sound on");
    }

    // The level screen with its way to the game choices, and the choices page with every
    // player's name shown.
    void choicesPage() {
        test::ProgramRig rig(level::Amater);
        rig.windows.setUpTable({4, true, board8x8});
        rig.windows.start();
        rig.windows.openMainMenuFromNotice();
        rig.windows.openLevelWindow();
        checkWindow(rig.windows.frmObtiznost().page(), "level screen");
        rig.windows.openChoices();
        checkWindow(rig.windows.frmVolby().page(), "choices");
        rig.windows.toggleSound();
        checkWindow(rig.windows.frmVolby().page(), "choices, sound off");
    }

    // Every side's name and score, the turns solo and the outcome at the end fit too, with
    // five sides as with one.
    void boardOfEverySide_data() {
        QTest::addColumn<int>("humans");
        QTest::addColumn<bool>("computer");
        QTest::addColumn<int>("columns");
        QTest::newRow("four players and the computer, 6 x 6") << 4 << true << 6;
        QTest::newRow("three players, 4 x 4") << 3 << false << 4;
        QTest::newRow("solo, 4 x 4") << 1 << false << 4;
    }
    void boardOfEverySide() {
        QFETCH(int, humans);
        QFETCH(bool, computer);
        QFETCH(int, columns);
        test::ProgramRig rig(20240613u, test::ScriptedRandom::Fallback::Seeded);
        Difficulty = std::string(level::Amater);
        rig.windows.setUpTable({humans, computer, BoardSize{columns, columns}});
        rig.windows.start();
        rig.windows.openMainMenuFromNotice();
        rig.windows.openLevelWindow();
        rig.windows.openBoard();
        QWidget& board = rig.board().page();
        checkWindow(board, "board of sides");
        // The first player takes pair after pair to the end; the board is looked at after a
        // pair and while the outcome's cue plays.
        GameTable& table = rig.board().table();
        bool outcomeSeen = false;
        rig.cues.whilePlaying = [&](Cue cue) {
            if (cue == Cue::PlayerWins || cue == Cue::ComputerWins || cue == Cue::Draw) {
                checkWindow(board, "board of sides, the outcome");
                outcomeSeen = true;
            }
        };
        int guard = 0;
        while (rig.board().isLoaded() && ++guard < 200) {
            int a = 0;
            int b = 0;
            for (int n = 1; n <= table.places() && b == 0; ++n) {
                for (int m = n + 1; m <= table.places() && table.PicP[n].visible; ++m) {
                    if (table.PicP[m].visible && table.Dublo[n] == table.Dublo[m]) {
                        a = n;
                        b = m;
                        break;
                    }
                }
            }
            QVERIFY(b != 0);
            QTest::mouseClick(rig.place(a), Qt::LeftButton);
            QTest::mouseClick(rig.place(b), Qt::LeftButton);
            if (guard == 2) {
                checkWindow(board, "board of sides, a pair taken");
            }
        }
        QVERIFY(outcomeSeen);
    }

    // The records page with games of every kind, its table's columns within its width; the
    // board of one player against the computer with the turns and the time chosen.
    void recordsAndTheBoardsTime() {
        QTemporaryDir folder;
        RecordsFile records(folder.filePath(QStringLiteral("records")));
        test::keepSampleGames(records);
        test::ProgramRig rig(level::Amater);
        rig.windows.setRecords(&records);
        rig.windows.start();
        rig.windows.openMainMenuFromNotice();
        checkWindow(rig.windows.frmMenu().page(), "menu with the records' button");
        rig.windows.openRecords();
        QWidget& page = rig.windows.frmRecords().page();
        checkWindow(page, "records");
        auto* table = page.findChild<QTableWidget*>(QStringLiteral("recordsTable"));
        int widths = 0;
        for (int column = 0; column < table->columnCount(); ++column) {
            widths += table->columnWidth(column);
            for (int row = 0; row < table->rowCount(); ++row) {
                const QTableWidgetItem* item = table->item(row, column);
                QVERIFY2(QFontMetrics(table->font()).horizontalAdvance(item->text()) <=
                             table->columnWidth(column),
                         qPrintable(item->text()));
            }
        }
        QVERIFY2(
            widths <= table->viewport()->width(),
            qPrintable(QStringLiteral("%1 of %2").arg(widths).arg(table->viewport()->width())));
        rig.windows.closeRecords();

        rig.windows.setTurnsAndTimeShown(true);
        rig.windows.openLevelWindow();
        test::scriptDeal(rig.random);
        rig.windows.openBoard();
        QTest::mouseClick(rig.place(1), Qt::LeftButton);
        QTest::mouseClick(rig.place(2), Qt::LeftButton);
        checkWindow(rig.board().page(), "board with the turns and the time");
    }
};

QTEST_MAIN(PseudoLanguageTest)
#include "pseudo_language_test.moc"
