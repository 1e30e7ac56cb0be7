// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/board.h"
#include "game/cue_player.h"
#include "game/game_table.h"
#include "game/records.h"
#include "game/table_view.h"
#include "screens/board_access.h"
#include "screens/form.h"
#include "screens/stage.h"

#include <QPixmap>

#include <functional>
#include <memory>

#include <vector>

class QFrame;
class QLabel;
class QTimer;

namespace dublo {

class CardSet;
class FocusFrame;
class Voice;
class PictureBox;

// The game board: a black page of the game window with the 64 card places
// `PicP`(1..64) in an 8 x 8 grid and the two scores with their captions on the right.
// A smaller board's places are larger, on the same part of the stage; a table of other sides
// than one player and the computer shows each side's name and score on the right instead.
// The board is handed the one GameTable of the run; while the page is loaded it
// shows what the table tells it and passes it the clicks and keys of the places.
//
// Everything is laid out in pixels of the 120 dpi design (twips / 12), whatever the
// font DPI of the display: fonts are sized in pixels too.
//
// By keyboard: the arrow keys move the focus from place to place and Space or Enter turns
// the card there, as a click does. A yellow frame shows the focus from the first of these
// keys until the next click on a place, in this game and the ones after it: a player who
// plays by mouse sees the board as it always was, one who plays by keys always sees where
// the focus is. A screen reader hears each place, both scores and every change of them.
// For a player who listens, letters the game has no other use for answer at once: R says the
// computer's last turn again, S the scores and whose turn it is, K the cards seen and not yet
// taken with their places, P the row and column of the place with the focus, and D switches
// the narration between short and full. The board's keys are said once as it opens.
class FrmHra final : public Form, public TableView {
public:
    explicit FrmHra(GameTable& table);
    ~FrmHra() override;

    GameTable& table() { return table_; }

    // The card set the board deals from and names the faces by; the default set unless told.
    // A change shows from the board's next picture on: it is made between games.
    void setCardSet(std::shared_ptr<const CardSet> cards);
    const CardSet& cardSet() const { return *cards_; }

    // TableView
    void tableShown(const TableShown& table) override;
    void cardTurned(int side, int place, Picture picture) override;
    void pairFound(int side, int first, int second, Picture picture) override;
    void pairTaken(int side, int first, int second, Picture picture,
                   const std::vector<int>& scores) override;
    void missed(int side) override;
    void cardsCovered(int next) override;
    void gameOver(const GameOver& over) override;

    // The turns and the time of the game so far, small under the cards, as `progress` counts
    // them: always in a solo game, on any other table when the player chooses it (T on the
    // board, told to `listener`). Said only when asked for (I). Without a recorder, none.
    void setProgress(GameRecorder* progress) { progress_ = progress; }
    void setTurnsAndTimeShown(bool shown);
    bool turnsAndTimeShown() const { return turnsAndTimeShown_; }
    void setTurnsAndTimeListener(std::function<void(bool)> listener) {
        turnsAndTimeListener_ = std::move(listener);
    }
    // How much the narration says; a change by the player's key (D) is told to `changed`.
    void setVerbosity(Verbosity verbosity) { narration_.setVerbosity(verbosity); }
    void onVerbosityChanged(std::function<void(Verbosity)> changed) {
        verbosityChanged_ = std::move(changed);
    }

    // A cue is about to block the user-interface thread: says what is left to say, and
    // paints the whole board synchronously and waits until the display server has it.
    void showChanges();

protected:
    std::unique_ptr<QWidget> createWindow() override;
    void onLoad() override;
    void onUnload() override;
    void onStage(const Stage& stage) override;

private:
    // The controls of the loaded page; all are children of `page`.
    struct Controls {
        QWidget* page = nullptr;
        QWidget* stage = nullptr; // the parent of every control; changes are painted in it
        OneBased<PictureBox*, placeCount> PicP;
        QLabel* LblPoc = nullptr;
        QLabel* Poc = nullptr;
        QLabel* Hrac = nullptr;
        QLabel* LblHrac = nullptr;
        // Any other table: every side's name and score down the right, the side on turn in a
        // bright frame; solo, the turns so far; the outcome across the board at the end.
        struct Side {
            QLabel* name = nullptr;
            QLabel* score = nullptr;
        };
        std::vector<Side> sides;
        QFrame* onTurn = nullptr;
        QLabel* turns = nullptr;
        QLabel* outcome = nullptr;
        QLabel* progress = nullptr; // the turns and the time so far
        QTimer* progressTick = nullptr;
        Stage shownOn; // the stage the page was last laid out on
        FocusFrame* frame = nullptr;
        Voice* voice = nullptr; // what a screen reader says of the game
        // The pictures as the stage shows them: the card back, and each face from the
        // first time it is turned.
        QSize cardSize{80, 80};
        qreal ratio = 1.0;
        QPixmap back;
        OneBased<QPixmap, pairCount> faces;
    };

    const QPixmap& pixmapOf(Picture picture);
    void showPlace(int place, Place state);
    void showScores(const std::vector<int>& scores);
    void showCaption(QLabel* label, std::string_view text);
    void buildSidePanel();
    void placeSidePanel();
    void markOnTurn(int side);
    int blockHeight() const;
    void showTurns();
    void placeOnStage();
    void onPlaceClicked(PictureBox* box, int n);
    void onPlaceKey(PictureBox* box, int n, int key, Qt::KeyboardModifiers modifiers);

    // Play by keys and by screen reader.
    void buildKeyboardAccess();
    void playByKeys(int n, int key);
    void placeFocusFrame();
    void describePlace(int n, Place state);
    void describeScores();
    void speak();
    void showProgress();
    QString progressText() const;
    bool memoryKey(int n, int key);
    void sayNow(const QString& text);

    GameTable& table_;
    Controls controls_;
    std::vector<SideKind> sides_;
    std::vector<std::string> names_; // as the players gave them; empty: the side's own
    BoardSize board_ = board8x8;
    std::vector<int> scores_;
    int onTurn_ = 0;
    int turns_ = 0;
    OneBased<Place, placeCount> places_{}; // what each place shows, as told
    BoardNarration narration_;
    std::shared_ptr<const CardSet> cards_;
    SeenCards seen_;
    std::function<void(Verbosity)> verbosityChanged_;
    bool keyboardPlay_ = false; // the focus frame is shown
    GameRecorder* progress_ = nullptr;
    bool turnsAndTimeShown_ = false;
    std::function<void(bool)> turnsAndTimeListener_;
};

// The cues of the board as the screens play them: before a cue blocks the user-interface
// thread, everything the table has told the board so far is put on the screen and said.
class BoardCues final : public CuePlayer {
public:
    explicit BoardCues(CuePlayer& sound) : sound_(sound) {}
    // The board whose changes are shown before each cue; nullptr for none.
    void showOn(FrmHra* board) { board_ = board; }
    void play(Cue cue) override;

private:
    CuePlayer& sound_;
    FrmHra* board_ = nullptr;
};

} // namespace dublo
