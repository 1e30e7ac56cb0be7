// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The main flows in each language the program has: the notice, the menu, a level, a pair and
// the end of a game, clicked as a player clicks them. Each language shows its own words and
// the game underneath is one and the same: the same cues in the same order, the same windows
// handing over, the same board after every click.

#include "app/language.h"
#include "support/menu_mouse.h"
#include "support/program_rig.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <vector>

using namespace dublo;

namespace {

struct Words {
    const char* noticeTitle;
    const char* noButton;
    const char* frame;
    const char* helpLineStart;
    const char* menuName;
    const char* levelWindowName;
    const char* computer;
    const char* player;
    const char* playerScoreOfOne;
};

const Words czechWords{
    "Chcete změnit rozlišení ?", "Ne",      "Upozornění", " Cílem hry", "Dublo: hlavní nabídka",
    "Dublo: obtížnost",          "Počítač", "Hráč",       "Hráč: 1"};
const Words englishWords{"Change the resolution?",
                         "No",
                         "Notice",
                         " The aim of the game",
                         "Dublo: main menu",
                         "Dublo: level",
                         "Computer",
                         "Player",
                         "Player: 1"};

// Where the player's mouse goes: the picture's hot spots by their place on the picture.
QPoint middleOf(QWidget& window, int index) {
    return test::hotSpot(window, index)->geometry().center() - QPoint(0, 20);
}

// What a whole run records, for comparing the languages with each other.
struct Run {
    std::vector<Cue> cues;
    QStringList windowsAfterEachStep;
    QString scoresAtTheEnd;
};

} // namespace

class LanguageFlowsTest : public QObject {
    Q_OBJECT

private:
    std::vector<Run> runs_;

    // Plays the flows, noting what they did in `run`; a failed comparison ends it.
    void playInOneLanguage(const Words& words, Run& run) {
        test::ProgramRig rig(level::Amater);
        rig.windows.start();
        QWidget& notice = rig.windows.frmWar().page();
        QCOMPARE(notice.windowTitle(), QString::fromUtf8(words.noticeTitle));
        QCOMPARE(notice.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(),
                 QString::fromUtf8(words.frame));
        auto* ne = notice.findChild<QPushButton*>(QStringLiteral("Ne"));
        QCOMPARE(ne->text(), QString::fromUtf8(words.noButton));
        QTest::mouseClick(ne, Qt::LeftButton);
        run.windowsAfterEachStep << rig.states().join(',');

        // The menu: the help line, then "Nová hra".
        QWidget& menu = rig.windows.frmMenu().page();
        QCOMPARE(menu.accessibleName(), QString::fromUtf8(words.menuName));
        test::clickAt(menu, middleOf(menu, 2));
        auto* nap = menu.findChild<QLabel*>(QStringLiteral("Nap"));
        QVERIFY(nap && nap->isVisible());
        QVERIFY(nap->text().startsWith(QString::fromUtf8(words.helpLineStart)));
        test::scriptDeal(rig.random);
        test::clickAt(menu, middleOf(menu, 0));
        run.windowsAfterEachStep << rig.states().join(',');

        // The level window: "Amatér", and the board is dealt.
        QWidget& levels = rig.windows.frmObtiznost().page();
        QCOMPARE(levels.accessibleName(), QString::fromUtf8(words.levelWindowName));
        test::clickAt(levels, middleOf(levels, 0));
        run.windowsAfterEachStep << rig.states().join(',');

        // A pair, then every other pair to the end of the game.
        auto* lblPoc = rig.board().page().findChild<QLabel*>(QStringLiteral("LblPoc"));
        auto* lblHrac = rig.board().page().findChild<QLabel*>(QStringLiteral("LblHrac"));
        auto* hrac = rig.board().page().findChild<QLabel*>(QStringLiteral("Hrac"));
        QCOMPARE(lblPoc->text(), QString::fromUtf8(words.computer));
        QCOMPARE(lblHrac->text(), QString::fromUtf8(words.player));
        QTest::mouseClick(rig.place(1), Qt::LeftButton);
        QTest::mouseClick(rig.place(2), Qt::LeftButton);
        QCOMPARE(hrac->text(), QStringLiteral("1"));
        QCOMPARE(hrac->accessibleName(), QString::fromUtf8(words.playerScoreOfOne));
        run.scoresAtTheEnd = hrac->text();
        for (int pair = 2; pair <= 32; ++pair) {
            QTest::mouseClick(rig.place(2 * pair - 1), Qt::LeftButton);
            QTest::mouseClick(rig.place(2 * pair), Qt::LeftButton);
        }
        run.windowsAfterEachStep << rig.states().join(',');
        run.cues = rig.log.cues();
    }

private slots:
    void mainFlows_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Czech") << QStringLiteral("cs");
        QTest::newRow("English") << QStringLiteral("en");
    }

    void mainFlows() {
        QFETCH(QString, language);
        QTranslator translator;
        QCOMPARE(loadTranslation(translator, language), language != czech);
        QCoreApplication::installTranslator(&translator);
        Run run;
        playInOneLanguage(language == czech ? czechWords : englishWords, run);
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(!QTest::currentTestFailed());

        // Whatever the language: the help line, a new game, the level, the pair, thirty more,
        // the player's win; and the screens change alike.
        QCOMPARE(run.cues.size(), std::size_t{35});
        QCOMPARE(run.cues.front(), Cue::Help);
        QCOMPARE(run.cues.back(), Cue::PlayerWins);
        runs_.push_back(run);
        if (runs_.size() > 1) {
            QCOMPARE(run.cues, runs_.front().cues);
            QCOMPARE(run.windowsAfterEachStep, runs_.front().windowsAfterEachStep);
            QCOMPARE(run.scoresAtTheEnd, runs_.front().scoresAtTheEnd);
        }
    }
};

QTEST_MAIN(LanguageFlowsTest)
#include "language_flows_test.moc"
