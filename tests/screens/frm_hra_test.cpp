// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The board page driven through its real controls: clicks and keys on the places,
// what is on the screen while a cue plays, and the change of screen when a game ends.

#include "app/window_registry.h"
#include "game/cues.h"
#include "game/difficulty.h"
#include "media/cue_files.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/picture_box.h"
#include "support/game_rules.h"
#include "support/program_rig.h"

#include <QApplication>
#include <QFontMetrics>

#include <QLabel>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace dublo;

namespace {

QRect placeRect(int n) {
    return {30 + 100 * ((n - 1) % 8), 30 + 90 * ((n - 1) / 8), 80, 80};
}

// What the display shows of a window: the backing store as last flushed, not a fresh
// rendering of the widgets.
// The page as the game window shows it, where it is in front.
QImage onScreen(QWidget& page) {
    QWidget* window = page.window();
    return window->screen()->grabWindow(window->winId()).toImage();
}

QImage placeOn(const QImage& screen, int n) {
    return screen.copy(placeRect(n));
}

// A running program, walked up to a freshly dealt board: face k lies on places
// 2k - 1 and 2k.
struct Game : test::ProgramRig {
    Game() { walkToBoard(); }

    // As for a player: the board is on the screen before the first click. Notes the card
    // back as the places hold it and as the display shows it.
    bool waitUntilOnScreen() {
        if (!QTest::qWaitForWindowExposed(&board().page())) {
            return false;
        }
        back = place(64)->pixmap().toImage();
        backOnScreen = placeOn(onScreen(board().page()), 64);
        return true;
    }

    QLabel* label(const char* name) {
        return board().page().findChild<QLabel*>(QString::fromLatin1(name));
    }
    void click(int n) { QTest::mouseClick(place(n), Qt::LeftButton); }
    bool showsBack(int n) { return place(n)->pixmap().toImage() == back; }
    // Whether the display shows a face on place n: neither the back nor a hole.
    bool faceOnScreen(const QImage& screen, int n) {
        const QImage shown = placeOn(screen, n);
        QImage hole(shown.size(), shown.format());
        hole.fill(Qt::black);
        return shown != backOnScreen && shown != hole;
    }

    QImage back;         // the card back as a place holds it
    QImage backOnScreen; // and as the display shows it
};

} // namespace

class FrmHraTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Game> game_;

private slots:
    // Every case starts from a fresh program on a freshly dealt board on the screen.
    void init() {
        game_ = std::make_unique<Game>();
        QVERIFY(game_->waitUntilOnScreen());
    }
    void cleanup() { game_.reset(); }

    void layoutIsInDesignPixels() {
        Game& game = *game_;
        QWidget& window = game.board().page();
        QCOMPARE(window.objectName(), QStringLiteral("FrmHra"));
        QVERIFY(window.window()->isFullScreen());
        QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(window.findChildren<PictureBox*>(QStringLiteral("PicP")).size(), 64);
        for (const int n : {1, 2, 8, 9, 57, 64}) {
            QCOMPARE(game.place(n)->geometry(), placeRect(n));
        }

        const struct {
            const char* name;
            QPoint topLeft;
            int pixelSize;
            QString text;
        } labels[] = {{"LblPoc", {850, 80}, 43, QStringLiteral("Počítač")},
                      {"Poc", {890, 220}, 96, QStringLiteral("0")},
                      {"Hrac", {890, 390}, 96, QStringLiteral("0")},
                      {"LblHrac", {880, 640}, 43, QStringLiteral("Hráč")}};
        for (const auto& expected : labels) {
            QLabel* label = game.label(expected.name);
            QVERIFY2(label, expected.name);
            QCOMPARE(label->pos(), expected.topLeft);
            QCOMPARE(label->font().pixelSize(), expected.pixelSize);
            QVERIFY(label->font().bold());
            QCOMPARE(label->text(), expected.text);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 255, 0));
            QVERIFY(!label->autoFillBackground());
        }
    }

    void clickRevealsCoveredPlace() {
        Game& game = *game_;
        QVERIFY(game.showsBack(5));
        game.click(5);
        QVERIFY(!game.showsBack(5));
        QCOMPARE(game.board().table().PicP[5].picture, game.board().table().Dublo[5]);
        QVERIFY(game.log.cues().empty());
        // The same card again does nothing.
        game.click(5);
        QVERIFY(game.log.cues().empty());
        QCOMPARE(game.board().table().ClickNo, 2);
    }

    void pairLeavesBoardAndRaisesPlayerScore() {
        Game& game = *game_;
        bool bothUpDuringCue = false;
        game.cues.whilePlaying = [&](Cue) {
            const QImage screen = onScreen(game.board().page());
            bothUpDuringCue = game.faceOnScreen(screen, 1) && game.faceOnScreen(screen, 2);
        };
        game.click(1);
        game.click(2);
        QCOMPARE(game.log.cues(), std::vector<Cue>{Cue::PlayerPair});
        QVERIFY(bothUpDuringCue);
        QVERIFY(!game.place(1)->isVisible());
        QVERIFY(!game.place(2)->isVisible());
        QCOMPARE(game.label("Hrac")->text(), QStringLiteral("1"));
        QCOMPARE(game.label("Poc")->text(), QStringLiteral("0"));
    }

    // A miss: its cue with both cards up on the screen, then every card covered and
    // the computer's whole turn inside the same click.
    void missCoversAllAndComputerPlaysInSameClick() {
        Game& game = *game_;
        game.random.pushPlaces({5, 7});             // the computer's miss
        std::vector<std::vector<bool>> upDuringCue; // places 1, 3, 5, 7 per cue
        game.cues.whilePlaying = [&](Cue) {
            const QImage screen = onScreen(game.board().page());
            std::vector<bool> up;
            for (const int n : {1, 3, 5, 7}) {
                up.push_back(game.faceOnScreen(screen, n));
            }
            upDuringCue.push_back(up);
        };
        game.click(1);
        game.click(3);

        const std::vector<Cue> expected{Cue::PlayerMiss, Cue::ComputerMiss};
        QCOMPARE(game.log.cues(), expected);
        QCOMPARE(upDuringCue.size(), std::size_t{2});
        QCOMPARE(upDuringCue[0], (std::vector<bool>{true, true, false, false}));
        QCOMPARE(upDuringCue[1], (std::vector<bool>{false, false, true, true}));
        for (int n = 1; n <= 64; ++n) {
            QVERIFY2(game.place(n)->isVisible() && game.showsBack(n),
                     qPrintable(QString::number(n)));
        }
        QVERIFY(game.board().table().PlayerOnTurn);
    }

    void escapeWithOneCardUpReturnsToLevelWindowAndNextGameIsFresh() {
        Game& game = *game_;
        game.click(1);
        game.click(2); // a pair: Hrac 1, places 1 and 2 gone
        game.click(3);
        game.log.clear();
        QTest::keyClick(game.place(3), Qt::Key_Escape);

        QVERIFY(!game.board().isLoaded());
        QVERIFY(game.windows.frmObtiznost().isVisible());
        QVERIFY(game.windows.frmObtiznost().isEnabled());
        QVERIFY(game.log.cues().empty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        test::scriptDeal(game.random);
        game.windows.openBoard();
        QVERIFY(game.board().isVisible());
        for (int n = 1; n <= 64; ++n) {
            QVERIFY(game.place(n)->isVisible() && game.showsBack(n));
        }
        QCOMPARE(game.label("Hrac")->text(), QStringLiteral("0"));
        QCOMPARE(game.board().table().ClickNo, 1);
        QCOMPARE(game.board().table().PlayerPairs, 0);
        game.click(1);
        game.click(2);
        QCOMPARE(game.log.cues(), std::vector<Cue>{Cue::PlayerPair});
    }

    void otherKeysDoNothing() {
        Game& game = *game_;
        game.click(1);
        QTest::keyClick(game.place(1), Qt::Key_A);
        QTest::keyClick(game.place(1), Qt::Key_Return);
        QVERIFY(game.board().isVisible());
        QCOMPARE(game.board().table().ClickNo, 2);
    }

    // The 32nd pair: only the outcome cue, with the last two cards up and the score
    // one short; then the board goes, from inside its own click, and the menu is back.
    void lastPairPlaysOutcomeAndBringsMainMenu() {
        Game& game = *game_;
        QString scoreDuringOutcome;
        bool lastCardsUp = false;
        game.cues.whilePlaying = [&](Cue cue) {
            if (cue == Cue::PlayerWins) {
                const QImage screen = onScreen(game.board().page());
                lastCardsUp = placeOn(screen, 63) != placeOn(screen, 62) && !screen.isNull() &&
                              !game.showsBack(63) && !game.showsBack(64);
                scoreDuringOutcome = game.label("Hrac")->text();
            }
        };
        for (int pair = 1; pair <= 32; ++pair) {
            game.click(2 * pair - 1);
            game.click(2 * pair);
        }
        QCOMPARE(game.log.cues().size(), std::size_t{32});
        QCOMPARE(game.log.cues().back(), Cue::PlayerWins);
        QCOMPARE(game.log.cues()[30], Cue::PlayerPair);
        QVERIFY(lastCardsUp);
        QCOMPARE(scoreDuringOutcome, QStringLiteral("31"));

        QVERIFY(!game.board().isLoaded());
        QVERIFY(game.windows.frmMenu().isVisible());
        QVERIFY(game.windows.frmMenu().isEnabled());
        QVERIFY(game.windows.frmObtiznost().isVisible());
        QCOMPARE(game.board().table().PairsFound, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(game.stops, 0);
    }

    void placeThreeShowsLightCyanThroughTheFace() {
        Game& game = *game_;
        const QColor buttonFace = QApplication::palette().color(QPalette::Button);
        QCOMPARE(game.place(3)->palette().color(QPalette::Window), QColor(192, 255, 255));
        QCOMPARE(game.place(4)->palette().color(QPalette::Window), buttonFace);

        game.click(3); // face 2
        const QImage face = game.place(3)->pixmap().toImage();
        QPoint clear(-1, -1);
        for (int y = 0; y < face.height() && clear.x() < 0; ++y) {
            for (int x = 0; x < face.width(); ++x) {
                if (qAlpha(face.pixel(x, y)) == 0) {
                    clear = {x, y};
                    break;
                }
            }
        }
        QVERIFY2(clear.x() >= 0, "the face has transparent pixels");
        const QImage shown = game.place(3)->grab().toImage();
        QCOMPARE(QColor(shown.pixel(clear)), QColor(192, 255, 255));
    }

    void scoreOfTenWidensToTheRightOnly() {
        Game& game = *game_;
        game.board().table().Hrac = std::to_string(9);
        const QRect before = game.label("Hrac")->geometry();
        const QRect poc = game.label("Poc")->geometry();
        game.click(1);
        game.click(2);
        QLabel* hrac = game.label("Hrac");
        QCOMPARE(hrac->text(), QStringLiteral("10"));
        QCOMPARE(hrac->pos(), before.topLeft());
        QVERIFY(hrac->width() > before.width());
        QCOMPARE(game.label("Poc")->geometry(), poc);
    }

    // Every score a game can reach stands whole inside the design's width, with a margin,
    // in the score face the board shows.
    void everyScoreFitsOnTheScreen() {
        Game& game = *game_;
        QLabel* hrac = game.label("Hrac");
        int widest = 0;
        for (int score = 0; score <= 32; ++score) {
            hrac->setText(QString::number(score));
            hrac->adjustSize();
            widest = std::max(widest, hrac->width());
            const QRect ink = QFontMetrics(hrac->font()).boundingRect(hrac->text());
            QVERIFY2(hrac->x() + std::max(hrac->width(), ink.right() + 1) <= 1024 - 8,
                     qPrintable(QString::number(score)));
        }
        QVERIFY(widest > 80); // still big: two digits nearly as wide as a card and more
    }

    // Every card the rules turn is on the screen while the cue that follows it plays: here
    // over three hundred computer turns, each after the player's miss by two clicks that come
    // without a turn of the event loop between them (as two fast clicks on a busy machine
    // come in one batch), or with one, or with a repaint of the board still pending.
    void everyTurnedCardIsOnTheScreenForItsCue() {
        Game& game = *game_;
        GameTable& table = game.board().table();
        int computerCues = 0;
        std::vector<QString> unseen;
        game.cues.whilePlaying = [&](Cue cue) {
            const QImage screen = onScreen(game.board().page());
            computerCues += test::isComputerTurnCue(cue) ? 1 : 0;
            const std::vector<int> up = test::turnedForCue(table, cue);
            for (const int n : up) {
                if (!game.faceOnScreen(screen, n)) {
                    unseen.push_back(QStringLiteral("%1 card %2 at cue %3")
                                         .arg(QLatin1String(cueText(cue).data()))
                                         .arg(n)
                                         .arg(game.log.cues().size()));
                }
            }
        };
        for (int turn = 0; turn < 300 && unseen.empty(); ++turn) {
            const auto [a, b] = test::twoThatDiffer(table, 1 + (turn * 7) % 64, {});
            const auto [c, d] = test::twoThatDiffer(table, 1 + (turn * 13) % 64, {a, b});
            QVERIFY(a && c);
            game.random.pushPlaces({c, d}); // the computer misses too
            game.click(a);
            switch (turn % 3) {
            case 0: // the second click in the same batch
                break;
            case 1: // a turn of the event loop between them
                QCoreApplication::processEvents();
                break;
            case 2: // a change on the board whose repaint is still pending
                game.place(b)->update();
                break;
            }
            game.click(b);
        }
        QVERIFY2(unseen.empty(), unseen.empty() ? "" : qPrintable(unseen.front()));
        QCOMPARE(computerCues, 300);
    }

    void placesTakeFocusInIndexOrderSkippingRemovedOnes() {
        Game& game = *game_;
        QWidget& window = game.board().page();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), game.place(1));
        QTest::keyClick(game.place(1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), game.place(2));

        game.click(3);
        game.click(4); // removed
        game.place(2)->setFocus();
        QTest::keyClick(game.place(2), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), game.place(5));
        QTest::keyClick(game.place(5), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), game.place(2));
    }
};

QTEST_MAIN(FrmHraTest)
#include "frm_hra_test.moc"
