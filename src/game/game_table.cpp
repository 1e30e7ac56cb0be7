// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "game/game_table.h"

#include "game/cues.h"
#include "game/difficulty.h"

#include <charconv>

namespace dublo {

// Holds the rules of one game: it deals 32 faces over 64 places, takes the player's clicks, plays
// the computer's turns and settles the result. A click runs synchronously to its end, so the whole
// computer turn happens inside the click that missed. PicP is what a place shows now and Dublo the
// face it hides; turning a card copies one into the other. Changes reach the view through the tell
// methods, but load sends nothing, so a view gets a fresh deal by being attached after it.
bool readCaption(std::string_view caption, int& value) {
    const auto first = caption.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return false;
    }
    const auto last = caption.find_last_not_of(' ');
    const std::string_view digits = caption.substr(first, last - first + 1);
    // Parsed apart from value, so the caller keeps its old number on failure: "12a" parses as 12
    // but stops short of the end and is refused.
    int parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return false;
    }
    value = parsed;
    return true;
}

GameTable::GameTable(RandomSource& random, CuePlayer& cues, ScreenFlow& flow)
    : random_(random), cues_(cues), flow_(flow) {}

void GameTable::attachView(TableView* view) {
    view_ = view;
    if (view_) {
        for (int n = 1; n <= placeCount; ++n) {
            tellPlace(n);
        }
        tellCaptions();
    }
}

void GameTable::tellPlace(int place) {
    if (view_) {
        view_->placeChanged(place, PicP[place]);
    }
}

void GameTable::tellCaptions() {
    if (view_) {
        view_->captionsChanged(Hrac, Poc);
    }
}

// Needed before each deal, because deal leaves Dublo in dealt order. Dealt from again, entries 1
// to 32 could hold one face twice and put four equal cards out.
void GameTable::restoreDesignState() {
    for (int n = 1; n <= placeCount; ++n) {
        PicP[n] = Place{};
        // Face k stands in entries k and k + 32 as two separate pictures.
        Dublo[n] = Picture::storeEntry(n);
    }
    PDublo = Picture::back();
    Hrac = "0";
    Poc = "0";
}

void GameTable::load() {
    restoreDesignState();
    PlayerPairs = 0;
    ComputerPairs = 0;
    PairsFound = 0;
    for (int n = 1; n <= placeCount; ++n) {
        PicP[n].picture = PDublo;
        // A place still marked from the last game would keep deal drawing for ever.
        Dealt[n] = false;
    }
    PlayerOnTurn = true;
    ClickNo = 1;
    random_.reseedFromClock();
    deal();
}

// PicP serves as scratch space while the faces are handed out. Writing straight into Dublo would
// spoil faces still to come: if face 1 fell on place 7, face 7 would be lost.
void GameTable::deal() {
    for (int face = 1; face <= pairCount; ++face) {
        // Both places are drawn again whenever either is unusable.
        do {
            DealA = drawPlace(random_);
            DealB = drawPlace(random_);
        } while (Dealt[DealA] || DealA == DealB || Dealt[DealB]);
        Dealt[DealA] = true;
        Dealt[DealB] = true;
        PicP[DealA].picture = Dublo[face];
        PicP[DealB].picture = Dublo[face];
    }
    for (int n = 1; n <= placeCount; ++n) {
        Dublo[n] = PicP[n].picture;
        PicP[n].picture = PDublo;
    }
}

// Places already taken get the back too, but stay invisible.
void GameTable::CoverAll() {
    for (int n = 1; n <= placeCount; ++n) {
        showBack(n);
    }
}

void GameTable::reveal(int place) {
    PicP[place].picture = Dublo[place];
    tellPlace(place);
}

void GameTable::showBack(int place) {
    PicP[place].picture = PDublo;
    tellPlace(place);
}

void GameTable::removeFromBoard(int place) {
    PicP[place].visible = false;
    tellPlace(place);
}

void GameTable::announce(Cue cue) {
    if (view_) {
        // The view must show the turned cards before play, which returns only once the cue is
        // over.
        view_->cueComing(cue);
        view_->showChanges();
    }
    cues_.play(cue);
}

void GameTable::raiseCaption(std::string& caption) {
    int value = 0;
    if (!readCaption(caption, value)) {
        return; // not a number: the caption keeps its text and the turn goes on
    }
    caption = std::to_string(static_cast<long long>(value) + 1); // no overflow at INT_MAX
    tellCaptions();
}

// ClickNo is 1 or 2 between clicks. A miss on the second card raises it to 3, which covers the
// board and passes the turn; a pair returns before that step. The range check matters because
// OneBased checks no index.
void GameTable::PicP_Click(int n) {
    if (n < 1 || n > placeCount) {
        return;
    }

    // The player's part.
    if (PicP[n].covered() && PlayerOnTurn) {
        reveal(n);
        if (ClickNo == 1) {
            PlayerPick[1] = static_cast<std::int16_t>(n);
        } else if (ClickNo == 2) {
            PlayerPick[2] = static_cast<std::int16_t>(n);
            if (PicP[PlayerPick[1]].picture == PicP[PlayerPick[2]].picture) {
                ++PairsFound;
                ++PlayerPairs;
                if (PairsFound == pairCount) {
                    FinishGame();
                    return;
                }
                announce(Cue::PlayerPair);
                raiseCaption(Hrac);
                removeFromBoard(PlayerPick[1]);
                removeFromBoard(PlayerPick[2]);
                ClickNo = 1;
                return; // the player plays again
            }
            announce(Cue::PlayerMiss);
        }
        ++ClickNo;
        if (ClickNo == 3) {
            PlayerOnTurn = false;
            CoverAll();
            ClickNo = 1;
        }
    }

    // The computer's part: only the chosen level acts, right after the player's miss.
    if (!PlayerOnTurn) {
        if (const auto level = ComputerPlayer::levelOf(Difficulty)) {
            computerTurn(*level);
        }
    }
}

void GameTable::PicP_KeyDown(int /*n*/, int keyCode, int /*shift*/) {
    if (keyCode == escapeKey) {
        flow_.leaveBoard(NextWindow::LevelWindow);
    }
}

void GameTable::computerTurn(Level level) {
    computer_.startTurn(level);
    for (;;) {
        computer_.choosePick(level, *this);
        const int first = computer_.ComputerPick[1];
        const int second = computer_.ComputerPick[2];
        reveal(first);
        reveal(second);
        if (PicP[first].picture != PicP[second].picture) {
            announce(Cue::ComputerMiss);
            PlayerOnTurn = true;
            CoverAll();
            return;
        }

        ++PairsFound;
        ++ComputerPairs;
        // The last pair must end the loop, as choosePick would find no pair left.
        if (PairsFound == pairCount) {
            FinishGame();
            return;
        }
        announce(Cue::ComputerPair);
        raiseCaption(Poc);
        removeFromBoard(first);
        removeFromBoard(second);
    }
}

void GameTable::FinishGame() {
    // The counters decide, since the captions omit the last pair: shown 16 to 15, a last pair for
    // the computer makes 16 to 16, a draw.
    if (PairsFound == pairCount && PlayerPairs > ComputerPairs) {
        announce(Cue::PlayerWins);
        flow_.leaveBoard(NextWindow::MainMenu);
    }
    if (PairsFound == pairCount && PlayerPairs < ComputerPairs) {
        announce(Cue::ComputerWins);
        flow_.leaveBoard(NextWindow::MainMenu);
    }
    if (PairsFound == pairCount && PlayerPairs == ComputerPairs) {
        announce(Cue::Draw);
        flow_.leaveBoard(NextWindow::MainMenu);
    }
    // Cleared only here, because all three tests read it.
    PairsFound = 0;
}

} // namespace dublo
