// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "game/game_table.h"

#include "game/cues.h"
#include "game/difficulty.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace dublo {

// Runs a game of finding pairs on one board, from the deal to the handover to the main menu.
// load() takes over the setup left by setUp(), deals the faces and puts side 0 on turn. After that
// PicP_Click() drives the play: a human's second card leads through countPair() and takePair() on
// a pair, or through passTurn() on a miss, and the computer's whole turn runs inside that same
// click. Pairs are counted as integers, while the scores shown are read back from the caption
// texts where these hold a number. The facts of play go through view_, which points at the tee or
// is null.
bool readCaption(std::string_view caption, int& value) {
    const auto first = caption.find_first_not_of(' ');
    // An empty caption or one of spaces only is no number, and `value` keeps what the caller put
    // in it, as on every failure here.
    if (first == std::string_view::npos) {
        return false;
    }
    const auto last = caption.find_last_not_of(' ');
    const std::string_view digits = caption.substr(first, last - first + 1);
    int parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // The whole trimmed text must be used up: " 12 " gives 12, while "1 2" and "12a" stop early
    // and fail. A number too large for int fails through `error`.
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return false;
    }
    value = parsed;
    return true;
}

namespace {

// A score label as the design draws it at the start of a game.
const std::string noPairs(1, '0');

} // namespace

GameTable::GameTable(RandomSource& random, CuePlayer& cues, ScreenFlow& flow)
    : random_(random), cues_(cues), flow_(flow) {}

// Only next_ changes, so a game already on the table keeps its sides and board until the next
// load(). The clamp keeps at least one human and no more than the arrays for the humans after the
// first have room for.
void GameTable::setUp(const TableSetup& setup) {
    next_ = setup;
    next_.humans = std::clamp(next_.humans, 1, mostHumans);
}

SideKind GameTable::kindOf(int side) const {
    return side < setup_.humans ? SideKind::Human : SideKind::Computer;
}

// The computer is sorted out first because its index moves with the number of humans: with two
// humans it is side 2, and side 1 is otherPairs_[0].
std::int16_t& GameTable::pairsOf(int side) {
    if (kindOf(side) == SideKind::Computer) {
        return ComputerPairs;
    }
    return side == 0 ? PlayerPairs : otherPairs_[static_cast<std::size_t>(side - 1)];
}

std::string& GameTable::captionOf(int side) {
    if (kindOf(side) == SideKind::Computer) {
        return Poc;
    }
    return side == 0 ? Hrac : otherCaptions_[static_cast<std::size_t>(side - 1)];
}

std::vector<int> GameTable::scoresShown() const {
    std::vector<int> scores;
    for (int side = 0; side < sides(); ++side) {
        // The counted pairs are the fallback: readCaption() leaves `value` alone when the caption
        // is not a number.
        int value = pairsOf(side);
        readCaption(captionOf(side), value);
        scores.push_back(value);
    }
    return scores;
}

TableShown GameTable::shown() const {
    TableShown table;
    table.size = setup_.board;
    for (int side = 0; side < sides(); ++side) {
        table.sides.push_back(kindOf(side));
        table.names.push_back(side < setup_.humans ? setup_.names[static_cast<std::size_t>(side)]
                                                   : std::string());
    }
    table.places.assign(PicP.begin(), PicP.end());
    table.scores = scoresShown();
    table.onTurn = onTurn_;
    return table;
}

void GameTable::attachView(TableView* view) {
    tee_.view = view;
    retee();
    if (view) {
        // The table is shown to the new view directly and not through the tee. The watcher had its
        // tableShown() at the deal, and a second one in the middle of a game would make a recorder
        // start over.
        view->tableShown(shown());
    }
}

void GameTable::setWatcher(TableView* watcher) {
    tee_.watcher = watcher;
    retee();
}

// Call this after every change of the tee's two pointers. With nobody to tell, view_ is null and
// the `if (view_)` tests skip the work of telling.
void GameTable::retee() {
    view_ = tee_.watcher || tee_.view ? &tee_ : nullptr;
}

void GameTable::leaveUnfinished() {
    if (view_) {
        view_->gameLeft();
    }
}

void GameTable::Tee::tableShown(const TableShown& table) {
    // The lambda may capture by reference because tell() calls it at once, for the watcher and
    // then the view, and does not keep it.
    tell([&](TableView& to) { to.tableShown(table); });
}
void GameTable::Tee::cardTurned(int side, int place, Picture picture) {
    tell([&](TableView& to) { to.cardTurned(side, place, picture); });
}
void GameTable::Tee::pairFound(int side, int first, int second, Picture picture) {
    tell([&](TableView& to) { to.pairFound(side, first, second, picture); });
}
void GameTable::Tee::pairTaken(int side, int first, int second, Picture picture,
                               const std::vector<int>& scores) {
    tell([&](TableView& to) { to.pairTaken(side, first, second, picture, scores); });
}
void GameTable::Tee::missed(int side) {
    tell([&](TableView& to) { to.missed(side); });
}
void GameTable::Tee::cardsCovered(int next) {
    tell([&](TableView& to) { to.cardsCovered(next); });
}
void GameTable::Tee::gameOver(const GameOver& over) {
    tell([&](TableView& to) { to.gameOver(over); });
}
void GameTable::Tee::gameLeft() {
    tell([&](TableView& to) { to.gameLeft(); });
}

void GameTable::restoreDesignState() {
    // This must come first: places() and pairs() read setup_, so the lists below would otherwise
    // be sized for the previous game's board.
    setup_ = next_;
    PicP.reset(places());
    Dublo.reset(places());
    Dealt.reset(places());
    for (int n = 1; n <= places(); ++n) {
        // Face k stands in entries k and k + 32 as two separate pictures.
        Dublo[n] = Picture::storeEntry(n);
    }
    PDublo = Picture::back();
    Hrac = noPairs;
    Poc = noPairs;
    otherCaptions_.fill(noPairs);
}

void GameTable::load() {
    restoreDesignState();
    PlayerPairs = 0;
    ComputerPairs = 0;
    otherPairs_.fill(0);
    PairsFound = 0;
    for (int n = 1; n <= places(); ++n) {
        PicP[n].picture = PDublo;
        Dealt[n] = false;
    }
    PlayerOnTurn = true;
    onTurn_ = 0;
    turns_ = 0;
    ClickNo = 1;
    // The reseed comes before the deal, so the choice of faces and their places both belong to the
    // new sequence.
    random_.reseedFromClock();
    deal();
    // Only the watcher is told here; a view gets the whole board when it attaches.
    if (tee_.watcher) {
        tee_.watcher->tableShown(shown());
    }
}

// The faces a board deals, in the order it deals them. The 8 x 8 board holds all 32, each
// once, in order, and draws nothing for them; a smaller board draws its choice first, one
// number for each face it takes (the first faces of a shuffle of the 32).
// A set of fewer faces deals from its own, the same way.
std::vector<int> GameTable::chooseFaces() {
    // There are never fewer faces to choose from than the board has pairs, nor more than exist. A
    // set of 10 faces on a board of 18 pairs is raised to 18, and these are then dealt in order
    // without a draw.
    const int available = std::clamp(setup_.faces, pairs(), faceCount);
    std::vector<int> faces(static_cast<std::size_t>(available));
    std::iota(faces.begin(), faces.end(), 1);
    if (pairs() >= available) {
        return faces;
    }
    for (int i = 0; i < pairs(); ++i) {
        const int left = available - i;
        // Picks among the faces not chosen yet, and min() keeps the index on the last of them at
        // most. With 32 available, i = 0 and a draw of 0.5, pick is 16, so face 17 is swapped to
        // the front.
        const int pick = std::min(left - 1, static_cast<int>(drawn(random_) * left));
        std::swap(faces[static_cast<std::size_t>(i)], faces[static_cast<std::size_t>(i + pick)]);
    }
    faces.resize(static_cast<std::size_t>(pairs()));
    return faces;
}

void GameTable::deal() {
    const std::vector<int> faces = chooseFaces();
    for (const int face : faces) {
        // Both places are drawn again whenever either is unusable.
        do {
            DealA = drawPlace(random_, places());
            DealB = drawPlace(random_, places());
        } while (Dealt[DealA] || DealA == DealB || Dealt[DealB]);
        // Marking both places keeps later faces off them. As each face takes two free places and
        // there are half as many faces as places, the board ends up exactly full.
        Dealt[DealA] = true;
        Dealt[DealB] = true;
        PicP[DealA].picture = Picture::storeEntry(face);
        PicP[DealB].picture = Picture::storeEntry(face);
    }
    for (int n = 1; n <= places(); ++n) {
        // PicP served as the working area for the deal. The faces now move to Dublo, where
        // reveal() looks them up, and the board shows backs.
        Dublo[n] = PicP[n].picture;
        PicP[n].picture = PDublo;
    }
}

void GameTable::CoverAll() {
    for (int n = 1; n <= places(); ++n) {
        showBack(n);
    }
    if (view_) {
        view_->cardsCovered(onTurn_);
    }
}

void GameTable::reveal(int side, int place) {
    PicP[place].picture = Dublo[place];
    if (view_) {
        view_->cardTurned(side, place, PicP[place].picture);
    }
}

// Visibility is left alone, so a removed place gets the back as well but still does not count as
// covered.
void GameTable::showBack(int place) {
    PicP[place].picture = PDublo;
}

void GameTable::removeFromBoard(int place) {
    PicP[place].visible = false;
}

void GameTable::raiseCaption(int side) {
    std::string& caption = captionOf(side);
    int value = 0;
    if (!readCaption(caption, value)) {
        return; // not a number: the caption keeps its text and the turn goes on
    }
    caption = std::to_string(static_cast<long long>(value) + 1); // no overflow at INT_MAX
}

// The next side plays, with every card covered.
void GameTable::passTurn() {
    // With two humans and the computer the turn goes 0, 1, 2, 0. In a solo game it stays at 0, and
    // the miss just covers the cards.
    onTurn_ = (onTurn_ + 1) % sides();
    PlayerOnTurn = kindOf(onTurn_) == SideKind::Human;
    CoverAll();
}

void GameTable::PicP_Click(int n) {
    if (n < 1 || n > places()) {
        return;
    }

    // The human's part.
    if (PicP[n].covered() && PlayerOnTurn) {
        if (kindOf(onTurn_) != SideKind::Human) {
            onTurn_ = 0;
        }
        const int side = onTurn_;
        reveal(side, n);
        if (ClickNo == 1) {
            PlayerPick[1] = static_cast<std::int16_t>(n);
        } else if (ClickNo == 2) {
            PlayerPick[2] = static_cast<std::int16_t>(n);
            ++turns_;
            const int first = PlayerPick[1];
            const int second = PlayerPick[2];
            const Picture picture = PicP[first].picture;
            if (picture == PicP[second].picture) {
                // The last pair ends the game inside countPair(). takePair() is then skipped, so
                // the pair's cue is not played, its caption is not raised and its cards stay on
                // the board.
                if (countPair(side, first, second, picture)) {
                    return;
                }
                takePair(side, first, second, picture, Cue::PlayerPair);
                ClickNo = 1;
                return; // the same side plays again
            }
            if (view_) {
                view_->missed(side);
            }
            // play() returns only when the cue has finished, so both cards stay face up meanwhile;
            // passTurn() covers them afterwards.
            cues_.play(Cue::PlayerMiss);
        }
        // ClickNo goes from 1 to 2 after the first card and from 2 to 3 after a miss; 3 ends the
        // attempt and goes back to 1.
        ++ClickNo;
        if (ClickNo == 3) {
            passTurn();
            ClickNo = 1;
        }
    }

    // The computer's part: only the chosen level acts, right after the last human's miss.
    if (!PlayerOnTurn && setup_.computer) {
        if (const auto level = ComputerPlayer::levelOf(Difficulty)) {
            computerTurn(*level);
        }
    }
}

void GameTable::PicP_KeyDown(int /*n*/, int keyCode, int /*shift*/) {
    if (keyCode == escapeKey) {
        // The unfinished game is reported before the flow is asked to leave the board.
        leaveUnfinished();
        flow_.leaveBoard(NextWindow::LevelWindow);
    }
}

void GameTable::computerTurn(Level level) {
    // The computer's index follows the last human's, and so passTurn() after its miss wraps to
    // side 0.
    onTurn_ = setup_.humans;
    const int side = onTurn_;
    computer_.startTurn(level);
    // Each pair goes round again. Only a miss or the last pair of the board leaves the loop.
    for (;;) {
        computer_.choosePick(level, *this);
        const int first = computer_.ComputerPick[1];
        const int second = computer_.ComputerPick[2];
        reveal(side, first);
        reveal(side, second);
        ++turns_;
        const Picture picture = PicP[first].picture;
        if (picture != PicP[second].picture) {
            if (view_) {
                view_->missed(side);
            }
            cues_.play(Cue::ComputerMiss);
            passTurn();
            return;
        }

        if (countPair(side, first, second, picture)) {
            return;
        }
        takePair(side, first, second, picture, Cue::ComputerPair);
    }
}

// Counts the side's pair and tells it; true when it was the board's last and the game is over.
bool GameTable::countPair(int side, int first, int second, Picture picture) {
    ++PairsFound;
    ++pairsOf(side);
    if (view_) {
        view_->pairFound(side, first, second, picture);
    }
    // The counters must be raised before this test, because FinishGame() makes its scores from
    // them and not from the captions.
    if (PairsFound == pairs()) {
        FinishGame();
        return true;
    }
    return false;
}

// The pair's cue, then the side's score rises and the two cards leave the board.
void GameTable::takePair(int side, int first, int second, Picture picture, Cue cue) {
    cues_.play(cue);
    raiseCaption(side);
    removeFromBoard(first);
    removeFromBoard(second);
    // Told after the caption has risen, so that the scores passed along include this pair.
    if (view_) {
        view_->pairTaken(side, first, second, picture, scoresShown());
    }
}

void GameTable::FinishGame() {
    if (PairsFound == pairs()) {
        GameOver over;
        over.turns = turns_;
        for (int side = 0; side < sides(); ++side) {
            over.scores.push_back(pairsOf(side));
        }
        const auto most = std::max_element(over.scores.begin(), over.scores.end());
        // A winner needs the highest score alone: 10, 12, 10 gives side 1, while 12, 12, 8 leaves
        // `winner` as it was, and a negative value counts as a draw below.
        if (std::count(over.scores.begin(), over.scores.end(), *most) == 1) {
            over.winner = static_cast<int>(most - over.scores.begin());
        }
        // Solo is tested first, since a lone side always has the highest score and would otherwise
        // come out as a human's win.
        if (sides() == 1) {
            over.outcome = Outcome::Solo;
        } else if (over.winner < 0) {
            over.outcome = Outcome::Draw;
        } else {
            over.outcome =
                kindOf(over.winner) == SideKind::Human ? Outcome::HumanWins : Outcome::ComputerWins;
        }
        if (view_) {
            view_->gameOver(over);
        }
        switch (over.outcome) {
        case Outcome::HumanWins:
        case Outcome::Solo:
            cues_.play(Cue::PlayerWins);
            break;
        case Outcome::ComputerWins:
            cues_.play(Cue::ComputerWins);
            break;
        case Outcome::Draw:
            cues_.play(Cue::Draw);
            break;
        }
        // The cue has played to its end by now, so the board is left only after the outcome has
        // been heard.
        flow_.leaveBoard(NextWindow::MainMenu);
    }
    PairsFound = 0;
}

} // namespace dublo
