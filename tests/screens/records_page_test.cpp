// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The records as the player meets them: whole games played through the program, with a clock
// of the test's own, are in the records with their figures; the records page is reached from
// the main menu by mouse, by its key and by a screen reader's press, reads row by row, and goes
// back by Escape; the board shows the turns and the time as chosen.

#include "app/records_file.h"
#include "app/settings_file.h"
#include "screens/frm_records.h"
#include "support/program_rig.h"
#include "support/sample_records.h"
#include "support/test_clock.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace dublo;

namespace {

// The running program, its records in a folder of the test's own and its time the test's.
struct Program {
    explicit Program(const QString& folder) : records(folder + QStringLiteral("/records")) {
        rig.windows.setRecords(&records);
        rig.windows.setClock(clock);
    }
    void click(int n) {
        clock.steady += 1000;
        QTest::mouseClick(rig.place(n), Qt::LeftButton);
    }
    QWidget* front() { return rig.windows.gameWindow().frontPage(); }
    // On the page in front (a page unloaded a moment ago may not be gone yet).
    template <typename Widget> Widget* find(const char* name) {
        return front()->findChild<Widget*>(QString::fromLatin1(name));
    }

    test::TestClock clock;
    RecordsFile records;
    test::ProgramRig rig;
};

} // namespace

class RecordsPageTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    // A game won, one left after its first card, one left before it, one the window closed
    // over: three games in the records, each with its figures.
    void gamesPlayedAreInTheRecords() {
        Program program(folder_->path());
        program.rig.walkToBoard();
        for (int n = 1; n <= 64; ++n) {
            program.click(n);
        }
        QCOMPARE(program.front(), &program.rig.windows.frmMenu().page());

        program.rig.windows.openLevelWindow();
        test::scriptDeal(program.rig.random);
        program.rig.windows.openBoard();
        program.click(1);
        program.click(2);
        program.click(3);
        program.clock.steady += 500;
        QTest::keyClick(program.rig.place(3), Qt::Key_Escape);
        test::scriptDeal(program.rig.random);
        program.rig.windows.openBoard();
        QTest::keyClick(program.rig.place(1), Qt::Key_Escape); // never begun
        test::scriptDeal(program.rig.random);
        program.rig.windows.openBoard();
        program.click(5);
        program.rig.windows.endProgram(); // the window closed

        const RecordsContent content = RecordsFile(program.records.path()).read();
        QCOMPARE(content.games().size(), std::size_t{3});
        const GameRecord& won = content.games()[0];
        QVERIFY(won.ending == Ending::HumanWins);
        QCOMPARE(won.turns, 32);
        QCOMPARE(won.milliseconds, 63 * 1000);
        QCOMPARE(won.level, std::string("Amater"));
        QVERIFY(won.sides == (std::vector<SideRecord>{{SideKind::Human, "Hráč 1", 32},
                                                      {SideKind::Computer, "Počítač", 0}}));
        const GameRecord& left = content.games()[1];
        QVERIFY(left.ending == Ending::Left);
        QCOMPARE(left.sides[0].pairs, 1);
        QCOMPARE(left.turns, 1);
        QCOMPARE(left.milliseconds, 2 * 1000 + 500);
        QVERIFY(content.games()[2].ending == Ending::Left);
        QCOMPARE(content.games()[2].sides[0].pairs, 0);
    }

    void wayInAndOut_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("mouse") << QStringLiteral("mouse");
        QTest::newRow("key") << QStringLiteral("key");
        QTest::newRow("screen reader") << QStringLiteral("screen reader");
    }
    void wayInAndOut() {
        QFETCH(QString, way);
        Program program(folder_->path());
        program.rig.windows.start();
        program.rig.windows.openMainMenuFromNotice();
        QWidget& menu = program.rig.windows.frmMenu().page();
        auto* button = program.find<QAbstractButton>("records");
        QVERIFY(button);
        if (way == QLatin1String("mouse")) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (way == QLatin1String("key")) {
            QTest::keyClick(menu.focusWidget(), Qt::Key_Z);
        } else {
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
            QVERIFY(reader->actionInterface());
            QVERIFY(reader->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
            reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        // A screen reader's press clicks the button a moment later, as Qt's buttons do.
        QTRY_COMPARE(program.front(), &program.rig.windows.frmRecords().page());
        QTest::keyClick(program.front()->focusWidget(), Qt::Key_Escape);
        QCOMPARE(program.front(), &menu);
        QVERIFY(!program.rig.windows.frmRecords().isLoaded());
        // And by its button back.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(program.find<QAbstractButton>("back"), Qt::LeftButton);
        QCOMPARE(program.front(), &menu);
    }

    // The table, as a screen reader reads it, row by row; the chart's chosen game in words,
    // moved by the arrow keys.
    void thePageReadsRowByRow() {
        Program program(folder_->path());
        test::keepSampleGames(program.records);
        program.rig.windows.start();
        program.rig.windows.openMainMenuFromNotice();
        program.rig.windows.openRecords();
        FrmRecords& page = program.rig.windows.frmRecords();
        const QStringList rows = page.rows();
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0], QStringLiteral("Amatér, 8 × 8\t18\t8\t1\t8\t24\t2"));
        QCOMPARE(rows[3], QStringLiteral("Sám, 6 × 6\t7\t–\t–\t–\t34 tahů, 2:14\t–"));
        QCOMPARE(rows[4],
                 QStringLiteral("Hráči proti sobě, 4 × 4\t5\tHráč 1: 2, Hráč 2: 2\t1\t–\t5\t–"));
        auto* table = program.find<QTableWidget>("recordsTable");
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(table);
        QAccessibleTableInterface* cells = reader->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), 5);
        for (int row = 0; row < cells->rowCount(); ++row) {
            QStringList heard;
            for (int column = 0; column < cells->columnCount(); ++column) {
                heard << cells->cellAt(row, column)->text(QAccessible::Name);
            }
            QCOMPARE(heard.join('\t'), rows[row]);
        }
        QCOMPARE(table->columnCount(), 7);
        int widths = 0;
        for (int column = 0; column < table->columnCount(); ++column) {
            widths += table->columnWidth(column);
        }
        QVERIFY(widths <= table->viewport()->width());

        auto* chart = program.find<QWidget>("recordsChart");
        const QString last = page.chosenGame();
        QVERIFY2(last.contains(QStringLiteral("prohra 13 : 19")), qPrintable(last));
        chart->setFocus();
        QTest::keyClick(chart, Qt::Key_Left);
        QVERIFY(page.chosenGame() != last);
        QCOMPARE(chart->accessibleName(),
                 QStringLiteral("Graf posledních her: %1").arg(page.chosenGame()));
        QTest::keyClick(chart, Qt::Key_End);
        QCOMPARE(page.chosenGame(), last);
    }

    void noGamesYet() {
        Program program(folder_->path());
        program.rig.windows.start();
        program.rig.windows.openMainMenuFromNotice();
        program.rig.windows.openRecords();
        QVERIFY(program.find<QLabel>("empty")->isVisible());
        QVERIFY(!program.find<QWidget>("recordsTable")->isVisible());
        QVERIFY(!program.find<QWidget>("recordsChart")->isVisible());
    }

    // One player against the computer sees the board as ever until T; solo always sees the
    // time. T is kept in the settings.
    void turnsAndTimeOnTheBoard() {
        Program program(folder_->path());
        SettingsFile settings(folder_->filePath(QStringLiteral("dublo.ini")));
        program.rig.windows.setSettings(&settings);
        program.rig.walkToBoard();
        auto* progress = program.find<QLabel>("progress");
        QVERIFY(progress);
        program.click(1);
        program.click(2); // a pair
        program.click(3);
        QVERIFY(!progress->isVisible());
        QTest::keyClick(program.rig.place(3), Qt::Key_T);
        QVERIFY(progress->isVisible());
        QVERIFY2(progress->text().startsWith(QStringLiteral("Tahy: ")),
                 qPrintable(progress->text()));
        QCOMPARE(progress->text(), QStringLiteral("Tahy: 1   Čas: 0:02"));
        QVERIFY(SettingsFile(settings.path()).read().turnsAndTime);
        QTest::keyClick(program.rig.place(3), Qt::Key_T);
        QVERIFY(!progress->isVisible());
        QVERIFY(!SettingsFile(settings.path()).read().turnsAndTime);

        QTest::keyClick(program.rig.place(3), Qt::Key_Escape);
        program.rig.windows.setUpTable({1, false, board8x8});
        test::scriptDeal(program.rig.random);
        program.rig.windows.openBoard();
        progress = program.find<QLabel>("progress");
        program.click(1);
        program.clock.steady += 64'000;
        program.click(3);
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->text(), QStringLiteral("Čas: 1:05"));
        // Shown to the eye only; I says it.
        QCOMPARE(QAccessible::queryAccessibleInterface(progress)->role(), QAccessible::Graphic);
        const auto said = [&] {
            QStringList names;
            for (QWidget* note : program.front()->findChildren<QWidget*>()) {
                if (note->accessibleName() == QStringLiteral("Čas: 1:05")) {
                    names << note->objectName();
                }
            }
            return names;
        };
        QVERIFY(said().isEmpty());
        QTest::keyClick(program.rig.place(3), Qt::Key_I);
        QCOMPARE(said().size(), 1);
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_MAIN(RecordsPageTest)
#include "records_page_test.moc"
