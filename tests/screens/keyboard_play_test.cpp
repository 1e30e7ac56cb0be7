// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Play by keyboard: the arrow keys move the focus frame over the board's places, Space and
// Enter turn the card under it as a click does, Up, Down, Enter and Space work the two menus
// as the mouse does, and Escape keeps its meaning. A whole game at each level is played by keys
// alone, through the same checks as the random input.

#include "game/cues.h"
#include "game/difficulty.h"
#include "screens/board_access.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/picture_box.h"
#include "support/event_log.h"
#include "support/game_rules.h"
#include "support/menu_mouse.h"
#include "support/menu_word_rows.h"
#include "support/program_checks.h"
#include "support/program_rig.h"
#include "support/screen_doubles.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace dublo;
using dublo::test::MenuWord;
using dublo::test::Story;

Q_DECLARE_METATYPE(dublo::Step)

namespace {

using Places = std::vector<int>;

// The board of a running program, played by keys sent to the window in front as the
// window system sends them.
struct KeyGame : test::ProgramRig {
    using ProgramRig::ProgramRig;

    static void press(Qt::Key key) {
        QWidget* front = QApplication::activeWindow();
        QVERIFY(front);
        QTest::keyClick(front->windowHandle(), key);
    }
    void toBoard() {
        walkToBoard();
        QVERIFY(QTest::qWaitForWindowActive(&board().page()));
    }
    // The place that has the keyboard's focus, 0 for none.
    int focused() {
        const QWidget* focus = QApplication::focusWidget();
        return focus && focus->objectName() == QStringLiteral("PicP")
                   ? focus->property("index").toInt()
                   : 0;
    }
    QWidget* frame() { return board().page().findChild<QWidget*>(QStringLiteral("FocusFrame")); }
    bool frameShown() { return frame() && frame()->isVisible(); }
    // The frame stands round the focused place: a 4 px line 2 px outside it, at the stage's
    // scale.
    bool frameRoundFocus() {
        const Stage stage = stageOf(board().page());
        const int out = stage.map(4) + stage.map(2);
        return frameShown() && focused() != 0 &&
               frame()->geometry() == place(focused())->geometry().adjusted(-out, -out, out, out);
    }
};

// Every event of a log as one line, with what the view was told: two logs of the same game
// compare equal line by line.
std::vector<std::string> linesOf(const test::EventLog& log) {
    std::vector<std::string> lines;
    for (const test::Event& event : log.events()) {
        lines.push_back(std::to_string(static_cast<int>(event.kind)) + " " +
                        std::to_string(event.place) + " " + std::string(cueText(event.cue)) + " " +
                        event.call + " " + std::to_string(static_cast<int>(event.next)) + " " +
                        std::to_string(event.told.visible) + "/" +
                        std::to_string(event.told.picture.id()) + " " + event.toldCaptions.first +
                        ":" + event.toldCaptions.second);
    }
    return lines;
}

} // namespace

class KeyboardPlayTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Difficulty.clear(); }

    // Where one arrow key leads from a place, with some places taken.
    void stepTable_data() {
        QTest::addColumn<Places>("taken");
        QTest::addColumn<int>("from");
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("to");

        const Places none;
        QTest::newRow("right within a row") << none << 1 << Step::Right << 2;
        QTest::newRow("right from a row's end: the next row's first")
            << none << 8 << Step::Right << 9;
        QTest::newRow("right from the last place: the first") << none << 64 << Step::Right << 1;
        QTest::newRow("left from the first place: the last") << none << 1 << Step::Left << 64;
        QTest::newRow("left from a row's start: the row above's end")
            << none << 17 << Step::Left << 16;
        QTest::newRow("right over taken places") << Places{2, 3, 4} << 1 << Step::Right << 5;
        QTest::newRow("right past a taken row's end") << Places{8, 9, 10} << 7 << Step::Right << 11;
        QTest::newRow("right wraps past taken first places")
            << Places{64, 1, 2} << 63 << Step::Right << 3;
        QTest::newRow("left over taken places, wrapping")
            << Places{1, 64, 63} << 2 << Step::Left << 62;
        QTest::newRow("down within a column") << none << 3 << Step::Down << 11;
        QTest::newRow("down from the bottom: the column's top") << none << 59 << Step::Down << 3;
        QTest::newRow("up from the top: the column's bottom") << none << 3 << Step::Up << 59;
        QTest::newRow("down over taken places") << Places{11, 19} << 3 << Step::Down << 27;
        QTest::newRow("down wraps over taken places to the top")
            << Places{59, 3, 11} << 51 << Step::Down << 19;
        QTest::newRow("up over taken places, wrapping") << Places{3, 59} << 11 << Step::Up << 51;
        Places column1Alone; // column 1 holds only place 9 (row 1)
        for (const int n : {1, 17, 25, 33, 41, 49, 57}) {
            column1Alone.push_back(n);
        }
        QTest::newRow("down in a column with no other place: the next column, same row on")
            << column1Alone << 9 << Step::Down << 10;
        QTest::newRow("up in a column with no other place: the column to the left, wrapping")
            << column1Alone << 9 << Step::Up << 16;
        Places column2Mostly = column1Alone; // and column 2 has only place 58 (row 7)
        for (const int n : {2, 10, 18, 26, 34, 42, 50}) {
            column2Mostly.push_back(n);
        }
        QTest::newRow("down to the next column wraps within it from the same row")
            << column2Mostly << 9 << Step::Down << 58;
        Places lastColumnAlone;
        for (const int n : {8, 16, 24, 32, 40, 48, 56}) {
            lastColumnAlone.push_back(n);
        }
        QTest::newRow("down from the last column's lone place: the first column")
            << lastColumnAlone << 64 << Step::Down << 57;
        QTest::newRow("up from the last column's lone place: the column to its left")
            << lastColumnAlone << 64 << Step::Up << 63;
        Places allButTwo;
        for (int n = 1; n <= 64; ++n) {
            if (n != 20 && n != 45) {
                allButTwo.push_back(n);
            }
        }
        QTest::newRow("two places left: right goes to the other")
            << allButTwo << 45 << Step::Right << 20;
        QTest::newRow("two places left: down goes to the other")
            << allButTwo << 20 << Step::Down << 45;
        QTest::newRow("two places left: up goes to the other") << allButTwo << 20 << Step::Up << 45;
        Places allButOne = allButTwo;
        allButOne.push_back(45);
        for (const Step step : {Step::Left, Step::Right, Step::Up, Step::Down}) {
            QTest::addRow("one place left: step %d stays", static_cast<int>(step))
                << allButOne << 20 << step << 20;
        }
    }
    void stepTable() {
        QFETCH(Places, taken);
        QFETCH(int, from);
        QFETCH(Step, step);
        QFETCH(int, to);
        const std::set<int> gone(taken.begin(), taken.end());
        QCOMPARE(stepFrom(from, step, [&](int n) { return !gone.contains(n); }), to);
    }

    // A smaller board's steps keep to its own rows and columns: no place beyond it is reached.
    void stepOnASmallerBoard_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("from");
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("to");
        QTest::newRow("4 x 4, right from a row's end") << 4 << 4 << Step::Right << 5;
        QTest::newRow("4 x 4, right from the last place wraps") << 4 << 16 << Step::Right << 1;
        QTest::newRow("4 x 4, left from the first wraps") << 4 << 1 << Step::Left << 16;
        QTest::newRow("4 x 4, down") << 4 << 2 << Step::Down << 6;
        QTest::newRow("4 x 4, down from the bottom wraps") << 4 << 14 << Step::Down << 2;
        QTest::newRow("4 x 4, up from the top wraps") << 4 << 3 << Step::Up << 15;
        QTest::newRow("6 x 6, down") << 6 << 6 << Step::Down << 12;
        QTest::newRow("6 x 6, up from the top wraps") << 6 << 1 << Step::Up << 31;
    }
    void stepOnASmallerBoard() {
        QFETCH(int, columns);
        QFETCH(int, from);
        QFETCH(Step, step);
        QFETCH(int, to);
        const BoardSize board{columns, columns};
        QCOMPARE(stepFrom(
                     from, step, [&](int n) { return n <= board.places(); }, board),
                 to);
    }

    // The real board follows the table: the focus goes where the step leads, over places
    // that a pair has left, and the frame goes with it.
    void arrowsMoveTheFocusAndTheFrame() {
        KeyGame game;
        game.toBoard();
        QTest::mouseClick(game.place(2), Qt::LeftButton);
        QTest::mouseClick(game.place(1), Qt::LeftButton); // pair: 1 and 2 leave the board
        QCOMPARE(game.board().table().PlayerPairs, 1);
        QVERIFY(!game.frameShown()); // the mouse plays as it always did

        struct Move {
            Qt::Key key;
            int to;
        };
        game.place(3)->setFocus();
        for (const Move move :
             {Move{Qt::Key_Left, 64}, Move{Qt::Key_Right, 3}, Move{Qt::Key_Up, 59},
              Move{Qt::Key_Down, 3}, Move{Qt::Key_Down, 11}, Move{Qt::Key_Left, 10},
              Move{Qt::Key_Up, 58}, Move{Qt::Key_Up, 50}}) {
            KeyGame::press(move.key);
            QCOMPARE(game.focused(), move.to);
            QVERIFY(game.frameRoundFocus());
        }
    }

    // The frame shows from the first key until a click on a place; the next board shows it at
    // once for a player who played by keys, and a click hides it again.
    void frameShowsFromTheFirstKeyUntilAClick() {
        KeyGame game;
        game.toBoard();
        QVERIFY(!game.frameShown());
        QCOMPARE(game.focused(), 1);
        KeyGame::press(Qt::Key_Space); // place 1 turns, and the frame shows round it
        QVERIFY(game.frameRoundFocus());
        QVERIFY(game.board().table().PicP[1].picture == game.board().table().Dublo[1]);
        QTest::mouseClick(game.place(2), Qt::LeftButton); // a pair: the focus goes on to 3
        QCOMPARE(game.board().table().PlayerPairs, 1);
        QCOMPARE(game.focused(), 3);
        QVERIFY(!game.frameShown());
        KeyGame::press(Qt::Key_Right);
        QCOMPARE(game.focused(), 4);
        QVERIFY(game.frameRoundFocus());

        KeyGame::press(Qt::Key_Escape); // back to the level window, then a new board
        QVERIFY(!game.board().isLoaded());
        test::scriptDeal(game.random);
        game.windows.openBoard();
        QVERIFY(QTest::qWaitForWindowActive(&game.board().page()));
        QCOMPARE(game.focused(), 1);
        QVERIFY(game.frameRoundFocus());
        QTest::mouseClick(game.place(9), Qt::LeftButton);
        QVERIFY(!game.frameShown());
    }

    // A bright line round the place and a black gap inside it, on the screen at any scale.
    void frameIsDrawnRoundThePlace_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("design size") << QSize(1024, 768);
        QTest::newRow("twice the design") << QSize(2048, 1536);
        QTest::newRow("a wide window") << QSize(1280, 800);
    }
    void frameIsDrawnRoundThePlace() {
        QFETCH(QSize, screen);
        KeyGame game;
        game.toBoard();
        QWidget& page = game.board().page();
        QWidget& window = *page.window();
        window.showNormal();
        window.setGeometry(QRect(QPoint(0, 0), screen));
        QTRY_COMPARE(window.size(), screen);
        KeyGame::press(Qt::Key_Down); // place 9, a card back
        QCOMPARE(game.focused(), 9);
        QVERIFY(game.frameRoundFocus());

        const Stage stage = stageOf(page);
        const QRect card =
            game.place(9)->geometry().translated(game.place(9)->parentWidget()->pos());
        const QImage shown = page.grab().toImage();
        const int line = stage.map(4);
        const auto colourAt = [&](QPoint at) { return shown.pixelColor(at); };
        const QColor yellow(255, 255, 0);
        // The line: on every side, in its middle.
        const int mid = stage.map(2) + line / 2 + 1;
        QCOMPARE(colourAt({card.center().x(), card.top() - mid}), yellow);
        QCOMPARE(colourAt({card.center().x(), card.bottom() + mid}), yellow);
        QCOMPARE(colourAt({card.left() - mid, card.center().y()}), yellow);
        QCOMPARE(colourAt({card.right() + mid, card.center().y()}), yellow);
        // The gap between line and card, and the card itself, as they were.
        QCOMPARE(colourAt({card.center().x(), card.top() - 1}), QColor(Qt::black));
        QVERIFY(colourAt(card.center()) != yellow);
    }

    // Space, Enter and Return on the focused place are clicks on it: the same game, event
    // for event, whether a turn, a pair, a miss or the computer's whole turn that ends it.
    void keysTurnCardsAsClicksDo() {
        std::vector<std::string> byMouse;
        {
            KeyGame game;
            game.toBoard();
            game.log.clear();
            for (const int n : {1, 2, 3, 5}) {
                QTest::mouseClick(game.place(n), Qt::LeftButton);
            }
            QVERIFY(game.windows.frmMenu().isVisible()); // the computer took the rest
            byMouse = linesOf(game.log);
        }
        KeyGame game;
        game.toBoard();
        game.log.clear();
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Enter,  // 1, 2: a pair
                                  Qt::Key_Return, Qt::Key_Right, Qt::Key_Right, // 3, then 5
                                  Qt::Key_Space}) {
            KeyGame::press(key);
        }
        QVERIFY(game.windows.frmMenu().isVisible());
        QCOMPARE(linesOf(game.log), byMouse);
        QVERIFY(!byMouse.empty());
    }

    // Up and Down move the underline as a mouse move over the word does, wrapping round,
    // from wherever the mouse left it; Enter or Space then chooses as a click on the word does.
    void menuKeysWorkAsTheMouse_data() {
        QTest::addColumn<const MenuWord*>("word");
        QTest::addColumn<bool>("levels");
        for (const MenuWord& word : test::MainMenuWords) {
            QTest::addRow("menu: %s", word.name) << &word << false;
        }
        for (const MenuWord& word : test::LevelWords) {
            QTest::addRow("levels: %s", word.name) << &word << true;
        }
    }
    void menuKeysWorkAsTheMouse() {
        QFETCH(const MenuWord*, word);
        QFETCH(bool, levels);
        const int count = levels ? 3 : 4;
        const auto run = [&](auto& rig, bool byKeys) {
            rig.form.show();
            QWidget& page = rig.page();
            QVERIFY(QTest::qWaitForWindowActive(&page));
            auto* pline = page.findChild<QWidget*>(QStringLiteral("Pline"));
            const QRect spot = test::hotSpot(page, word->index)->geometry();
            if (!byKeys) {
                test::clickAt(page, spot.topLeft() + QPoint(40, 10));
                return;
            }
            // Up from the first word wraps to the last, Down from the last to the first.
            KeyGame::press(Qt::Key_Up);
            QCOMPARE(pline->geometry(),
                     (levels ? test::LevelWords[2] : test::MainMenuWords[3]).underline);
            for (int i = 0; i <= word->index; ++i) {
                KeyGame::press(Qt::Key_Down);
            }
            QCOMPARE(pline->geometry(), word->underline);
            // The keys go on from the word the mouse was last over.
            const int other = (word->index + 1) % count;
            test::moveTo(page, test::hotSpot(page, other)->geometry().topLeft() + QPoint(5, 5));
            KeyGame::press(Qt::Key_Up);
            QCOMPARE(pline->geometry(), word->underline);
            KeyGame::press(word->index % 2 == 0 ? Qt::Key_Return : Qt::Key_Space);
        };
        Story expected{std::string(cueText(word->cue))};
        if (!word->call.empty()) {
            expected.emplace_back(word->call);
        }
        for (const bool byKeys : {false, true}) {
            if (levels) {
                test::MenuRig<FrmObtiznost> rig;
                run(rig, byKeys);
                QCOMPARE(rig.log.story(), expected);
                QCOMPARE(Difficulty, std::string(word->level));
            } else {
                test::MenuRig<FrmMenu> rig;
                run(rig, byKeys);
                QCOMPARE(rig.log.story(), expected);
            }
            Difficulty.clear();
        }
    }

    // Escape keeps its meaning after the arrows: the board goes back to the level window,
    // the level window to the main menu, and the main menu does nothing; the level window
    // keeps its underline where the keys left it.
    void escapeKeepsItsMeaning() {
        KeyGame game;
        game.toBoard();
        KeyGame::press(Qt::Key_Down);
        KeyGame::press(Qt::Key_Escape);
        QCOMPARE(game.states(), KeyGame::states("hidden/off", "-", "shown", "-"));
        QVERIFY(QTest::qWaitForWindowActive(&game.windows.frmObtiznost().page()));
        KeyGame::press(Qt::Key_Down);
        KeyGame::press(Qt::Key_Down);
        const QRect underline = game.windows.frmObtiznost()
                                    .page()
                                    .findChild<QWidget*>(QStringLiteral("Pline"))
                                    ->geometry();
        QCOMPARE(underline, test::LevelWords[2].underline);
        KeyGame::press(Qt::Key_Escape);
        QCOMPARE(game.states(), KeyGame::states("hidden/off", "shown", "hidden/off", "-"));
        QVERIFY(QTest::qWaitForWindowActive(&game.windows.frmMenu().page()));
        game.log.clear();
        KeyGame::press(Qt::Key_Escape);
        KeyGame::press(Qt::Key_Down);
        QCOMPARE(game.log.story(), Story{});
        KeyGame::press(Qt::Key_Up);
        KeyGame::press(Qt::Key_Return); // "Nová hra": the level window as it was left
        QVERIFY(QTest::qWaitForWindowActive(&game.windows.frmObtiznost().page()));
        QCOMPARE(game.windows.frmObtiznost()
                     .page()
                     .findChild<QWidget*>(QStringLiteral("Pline"))
                     ->geometry(),
                 underline);
    }

    // From the notice to the end of a game and the main menu, by keys alone: the player
    // knows where the pairs lie, takes them in place order and misses on purpose every third
    // turn so that the computer plays. After every key the windows and the board pass the
    // random input's checks, and the frame stands round the focused place.
    void wholeGameByKeys_data() {
        QTest::addColumn<int>("level");
        QTest::newRow("Amatér") << 0;
        QTest::newRow("Pokročilý") << 1;
        QTest::newRow("Profesionál") << 2;
    }
    void wholeGameByKeys() {
        QFETCH(int, level);
        KeyGame game(7u + static_cast<std::uint32_t>(level),
                     test::ScriptedRandom::Fallback::Seeded);
        QString problem;
        game.cues.whilePlaying = [&](Cue) {
            if (game.board().isLoaded() && test::facesUp(game.board().table()) > 2) {
                problem = QStringLiteral("more than two cards up during a cue");
            }
        };
        int keys = 0;
        const auto press = [&](Qt::Key key) {
            ++keys;
            const bool onBoard = game.board().isVisible();
            KeyGame::press(key);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            if (problem.isEmpty()) {
                problem = test::screensProblem(game);
            }
            if (problem.isEmpty() && game.board().isVisible()) {
                problem = test::boardProblem(game.board());
                if (problem.isEmpty() && onBoard && !game.frameRoundFocus()) {
                    problem = QStringLiteral("the frame is not round place %1").arg(game.focused());
                }
            }
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        };

        game.windows.start();
        QVERIFY(QTest::qWaitForWindowActive(&game.windows.frmWar().page()));
        press(Qt::Key_Tab);    // "Ano" to "Ne"
        press(Qt::Key_Return); // "Ne"
        QVERIFY(QTest::qWaitForWindowActive(&game.windows.frmMenu().page()));
        press(Qt::Key_Return); // "Nová hra"
        QVERIFY(QTest::qWaitForWindowActive(&game.windows.frmObtiznost().page()));
        for (int i = 0; i < level; ++i) {
            press(Qt::Key_Down);
        }
        test::scriptDeal(game.random);
        press(Qt::Key_Enter);
        QCOMPARE(Difficulty, std::string(test::LevelWords[static_cast<std::size_t>(level)].level));
        QVERIFY(QTest::qWaitForWindowActive(&game.board().page()));

        const GameTable& table = game.board().table();
        const auto onBoard = [&](int n) { return table.PicP[n].covered(); };
        // Moves the focus to place `target`: along the column or the row when it shares one,
        // else right through the places.
        const auto goTo = [&](int target) {
            for (int guard = 0; game.focused() != target && guard < 64; ++guard) {
                const int from = game.focused();
                const int row = (from - 1) / 8;
                const int column = (from - 1) % 8;
                const int targetRow = (target - 1) / 8;
                const int targetColumn = (target - 1) % 8;
                Qt::Key key = Qt::Key_Right;
                if (column == targetColumn) {
                    key = targetRow > row ? Qt::Key_Down : Qt::Key_Up;
                } else if (row == targetRow && targetColumn < column) {
                    key = Qt::Key_Left;
                }
                press(key);
            }
            QCOMPARE(game.focused(), target);
        };
        const Qt::Key turnKeys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
        int turns = 0;
        while (game.board().isLoaded() && keys < 3000) {
            int first = 1;
            while (!onBoard(first)) {
                ++first;
            }
            int second = first % 2 == 1 ? first + 1 : first - 1; // its pair
            if (++turns % 3 == 0) {                              // a miss on purpose
                for (int n = 64; n > first; --n) {
                    if (onBoard(n) && n != second) {
                        second = n;
                        break;
                    }
                }
            }
            goTo(first);
            press(turnKeys[turns % 3]);
            goTo(second);
            press(turnKeys[(turns + 1) % 3]);
        }

        QVERIFY(!game.board().isLoaded());
        QCOMPARE(table.PlayerPairs + table.ComputerPairs, 32); // FinishGame clears PairsFound
        QVERIFY(table.PlayerPairs > 0);
        QCOMPARE(game.states(), KeyGame::states("hidden/off", "shown", "shown", "-"));
        const std::vector<Cue> cues = game.log.cues();
        QCOMPARE(cues.back(), test::winner(table.PlayerPairs, table.ComputerPairs));
        QCOMPARE(std::ranges::count_if(cues, test::isOutcome), 1);
        qInfo("%d keys, %d : %d pairs", keys, table.PlayerPairs, table.ComputerPairs);
    }
};

QTEST_MAIN(KeyboardPlayTest)
#include "keyboard_play_test.moc"
