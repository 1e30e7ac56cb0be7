// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The board with another card set than the default one: the player's own folder, hostile
// files in it, on the 4 x 4 board, and the animals; and the chooser of the choices page.

#include "media/pictures/card_set.h"
#include "media/pictures/picture_folder.h"
#include "screens/card_set_chooser.h"
#include "support/picture_folder_fixture.h"
#include "support/program_rig.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

using namespace dublo;

namespace {

std::shared_ptr<const CardSet> folderSet(const test::PictureFolder& folder) {
    return CardSet::fromPictures(readPictureFolder(
        folder.dir.path(), std::chrono::steady_clock::now() + std::chrono::seconds(60)));
}

} // namespace

class CardSetsBoardTest : public QObject {
    Q_OBJECT

private slots:
    // Each good picture of the folder is on the board under its name, turned as a player turns
    // it; the bad files are nowhere.
    void everyGoodPictureIsOnTheBoardUnderItsName() {
        test::PictureFolder folder;
        test::ProgramRig program(20240613u, test::ScriptedRandom::Fallback::Seeded);
        const auto cards = folderSet(folder);
        QCOMPARE(cards->faces(), 8);
        program.windows.setCardSet(cards);
        // Asked for 8 x 8, eight pictures deal on the 4 x 4 board they fill.
        program.windows.setUpTable({1, false, board8x8});
        program.windows.start();
        program.windows.openMainMenuFromNotice();
        program.windows.openLevelWindow();
        program.windows.openBoard();
        QVERIFY(QTest::qWaitForWindowExposed(&program.board().page()));
        GameTable& table = program.board().table();
        QCOMPARE(table.setup().faces, 8);
        QCOMPARE(table.setup().board, board4x4);
        const QSize card = program.place(1)->size();
        for (int k = 1; k <= 8; ++k) {
            const QString name = test::PictureFolder::nameOf(folder.good[k - 1]);
            std::vector<int> places;
            for (int n = 1; n <= table.places(); ++n) {
                if (table.Dublo[n].artwork() == k) {
                    places.push_back(n);
                }
            }
            QCOMPARE(places.size(), std::size_t{2});
            PictureBox* first = program.place(places[0]);
            QTest::mouseClick(first, Qt::LeftButton);
            QCOMPARE(first->accessibleName(),
                     QStringLiteral("karta %1, obrázek %2").arg(places[0]).arg(name));
            QCOMPARE(first->pixmap().deviceIndependentSize().toSize(), card);
            QTest::mouseClick(program.place(places[1]), Qt::LeftButton);
        }
    }

    // The animals' names are what the board says.
    void theAnimalsAreNamedOnTheBoard() {
        const auto sets = installedCardSets(QStringLiteral(DUBLO_CARDS_FOLDER));
        QCOMPARE(sets.size(), std::size_t{2});
        test::ProgramRig program;
        program.windows.setCardSet(sets[1]);
        program.walkToBoard();
        QVERIFY(QTest::qWaitForWindowExposed(&program.board().page()));
        QTest::mouseClick(program.place(1), Qt::LeftButton);
        QCOMPARE(program.place(1)->accessibleName(), QString::fromUtf8("karta 1, obrázek kočka"));
    }

    // The chooser lists the sets with their faces, reads a folder off the GUI thread and says
    // how many files it left out and which boards the rest fills.
    void theChooserTellsWhatAFolderGives() {
        test::PictureFolder folder;
        CardSetChooser chooser(QStringLiteral(DUBLO_CARDS_FOLDER));
        auto* list = chooser.findChild<QComboBox*>(QStringLiteral("cardSets"));
        QVERIFY(list);
        QCOMPARE(list->count(), 3); // the default set, the animals, a folder
        QCOMPARE(list->itemText(1), QString::fromUtf8("Zvířata (32 obrázků)"));
        QSignalSpy chosen(&chooser, &CardSetChooser::chosen);
        chooser.setChoice(folder.dir.path());
        QVERIFY(chosen.wait(20000));
        QCOMPARE(chooser.choice(), folder.dir.path());
        QCOMPARE(chooser.cardSet()->faces(), 8);
        QCOMPARE(chooser.boards(), std::vector<BoardSize>{board4x4});
        QVERIFY2(chooser.summary().contains(
                     QString::fromUtf8("Vynechané soubory: %1").arg(folder.bad.size())),
                 qPrintable(chooser.summary()));
        QVERIFY2(chooser.summary().contains(QString::fromUtf8("stačí na plochu 4 × 4")),
                 qPrintable(chooser.summary()));
        QCOMPARE(list->accessibleDescription(), chooser.summary());
        QCOMPARE(list->currentIndex(), 2);

        chooser.setChoice(QStringLiteral("animals"));
        QCOMPARE(chooser.cardSet()->id(), QStringLiteral("animals"));
        QCOMPARE(list->currentIndex(), 1);
        chooser.setChoice(QString());
        QCOMPARE(chooser.cardSet(), CardSet::builtIn());
        QCOMPARE(chooser.choice(), QString());
    }

    // At the start of a run: a folder gone, a set gone, a folder too small for any board.
    void aChoiceThatCannotBeHadIsTheDefaultSetWithOneLine() {
        test::PictureFolder folder;
        struct Case {
            QString choice;
            QString line;
        };
        const QString gone = folder.path(QStringLiteral("gone"));
        QDir(folder.dir.path()).mkdir(QStringLiteral("few"));
        folder.write(QStringLiteral("few/a.png"),
                     test::encoded(test::halves({8, 8}, Qt::red, Qt::blue), "png"));
        const Case cases[] = {
            {gone, QString::fromUtf8("Složka s obrázky %1 tu není: hraje se s výchozími obrázky.")
                       .arg(gone)},
            {QStringLiteral("plants"),
             QString::fromUtf8("Sada karet plants tu není: hraje se s výchozími obrázky.")},
            {folder.path(QStringLiteral("few")),
             QString::fromUtf8("Obrázků je jen 1: na hru je potřeba nejméně 8. Hraje se s "
                               "výchozími obrázky.")},
        };
        for (const Case& c : cases) {
            const CardChoice choice = cardChoiceFor(c.choice, QStringLiteral(DUBLO_CARDS_FOLDER));
            QCOMPARE(choice.cards, CardSet::builtIn());
            QCOMPARE(choice.choice, QString());
            QCOMPARE(choice.lines, QStringList{c.line});
        }
        const CardChoice own = cardChoiceFor(folder.dir.path(), QStringLiteral(DUBLO_CARDS_FOLDER));
        QCOMPARE(own.cards->faces(), 8);
        QCOMPARE(own.lines.size(), 1); // the files left out, once
        QCOMPARE(tooFewText(8, board8x8),
                 QString::fromUtf8("Obrázků je jen 8: stačí na plochu 4 × 4."));
        QCOMPARE(tooFewText(20, board8x8),
                 QString::fromUtf8("Obrázků je jen 20: stačí na plochu 4 × 4 a 6 × 6."));
        QVERIFY(tooFewText(32, board8x8).isEmpty());
    }
};

QTEST_MAIN(CardSetsBoardTest)
#include "card_sets_board_test.moc"
