#include "game/game_table.h"

#include "game/cues.h"
#include "game/difficulty.h"

#include <charconv>

namespace dublo {

bool readCaption(std::string_view caption, int& value) {
    const auto first = caption.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return false;
    }
    const auto last = caption.find_last_not_of(' ');
    const std::string_view digits = caption.substr(first, last - first + 1);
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

void GameTable::restoreDesignState() {
    for (int n = 1; n <= PlaceCount; ++n) {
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
    for (int n = 1; n <= PlaceCount; ++n) {
        PicP[n].picture = PDublo;
        Dealt[n] = false;
    }
    PlayerOnTurn = true;
    ClickNo = 1;
    random_.reseedFromClock();
    deal();
}

void GameTable::deal() {
    for (int face = 1; face <= PairCount; ++face) {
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
    for (int n = 1; n <= PlaceCount; ++n) {
        Dublo[n] = PicP[n].picture;
        PicP[n].picture = PDublo;
    }
}

void GameTable::CoverAll() {
    for (int n = 1; n <= PlaceCount; ++n) {
        showBack(n);
    }
}

void GameTable::reveal(int place) {
    PicP[place].picture = Dublo[place];
    if (view_) {
        view_->placeChanged(place);
    }
}

void GameTable::showBack(int place) {
    PicP[place].picture = PDublo;
    if (view_) {
        view_->placeChanged(place);
    }
}

void GameTable::removeFromBoard(int place) {
    PicP[place].visible = false;
    if (view_) {
        view_->placeChanged(place);
    }
}

void GameTable::announce(std::string_view cue) {
    if (view_) {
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
    if (view_) {
        view_->captionsChanged();
    }
}

void GameTable::PicP_Click(int n) {
    if (n < 1 || n > PlaceCount) {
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
                if (PairsFound == PairCount) {
                    FinishGame();
                    return;
                }
                announce(cue::PlayerPair);
                raiseCaption(Hrac);
                removeFromBoard(PlayerPick[1]);
                removeFromBoard(PlayerPick[2]);
                ClickNo = 1;
                return; // the player plays again
            }
            announce(cue::PlayerMiss);
        }
        ++ClickNo;
        if (ClickNo == 3) {
            PlayerOnTurn = false;
            CoverAll();
            ClickNo = 1;
        }
    }

    // The computer's part: the levels are consulted in order, and only the chosen one
    // acts, right after the player's miss.
    for (const Level level : {Level::Amater, Level::Pokrocily, Level::Profesional}) {
        const std::string_view text = level == Level::Amater      ? level::Amater
                                      : level == Level::Pokrocily ? level::Pokrocily
                                                                  : level::Profesional;
        if (Difficulty == text && !PlayerOnTurn) {
            if (computerTurn(level)) {
                return; // the computer took the last pair and the game is over
            }
        }
    }
}

void GameTable::PicP_KeyDown(int /*n*/, int keyCode, int /*shift*/) {
    if (keyCode == EscapeKey) {
        flow_.leaveBoard(NextWindow::LevelWindow);
    }
}

bool GameTable::computerTurn(Level level) {
    if (level != Level::Amater) {
        random_.reseedFromClock(); // once per turn, however many pairs it holds
    }
    for (;;) {
        if (rollsPeek(level)) {
            peekSearch();
        } else {
            drawComputerPick();
        }
        while (!computerPickAcceptable()) {
            drawComputerPick();
        }

        const int first = ComputerPick[1];
        const int second = ComputerPick[2];
        reveal(first);
        reveal(second);
        if (PicP[first].picture != PicP[second].picture) {
            announce(cue::ComputerMiss);
            PlayerOnTurn = true;
            CoverAll();
            return false;
        }

        ++PairsFound;
        ++ComputerPairs;
        if (PairsFound == PairCount) {
            FinishGame();
            return true;
        }
        announce(cue::ComputerPair);
        raiseCaption(Poc);
        removeFromBoard(first);
        removeFromBoard(second);
    }
}

bool GameTable::rollsPeek(Level level) {
    switch (level) {
    case Level::Pokrocily: {
        const std::int16_t PeekRoll = roll(random_, 7);
        return PeekRoll == 1;
    }
    case Level::Profesional: {
        // The computer looks more often as the board empties; it counts the pairs
        // taken from what the two score labels show.
        std::int16_t PeekRollPro = roll(random_, 4);
        int shown = 0;
        if (readCaption(Poc, shown)) {
            ComputerScoreShown = static_cast<std::int16_t>(shown);
        }
        if (readCaption(Hrac, shown)) {
            PlayerScoreShown = static_cast<std::int16_t>(shown);
        }
        const int taken = ComputerScoreShown + PlayerScoreShown;
        if (taken > 10) {
            PeekRollPro = roll(random_, 3);
        }
        if (taken > 20) {
            PeekRollPro = roll(random_, 2);
        }
        if (taken > 27) {
            PeekRollPro = roll(random_, 1);
        }
        return PeekRollPro == 1;
    }
    case Level::Amater:
    case Level::None:
        break;
    }
    return false;
}

void GameTable::drawComputerPick() {
    ComputerPick[1] = drawPlace(random_);
    ComputerPick[2] = drawPlace(random_);
}

void GameTable::peekSearch() {
    // Looks under the cards: draws until it hits two places that hold one face.
    for (;;) {
        drawComputerPick();
        const int first = ComputerPick[1];
        const int second = ComputerPick[2];
        if (first != second && Dublo[first] == Dublo[second] && PicP[first].visible &&
            PicP[second].visible) {
            return;
        }
    }
}

bool GameTable::computerPickAcceptable() const {
    const int first = ComputerPick[1];
    const int second = ComputerPick[2];
    return first != second && PicP[first].covered() && PicP[second].covered();
}

void GameTable::FinishGame() {
    if (PairsFound == PairCount && PlayerPairs > ComputerPairs) {
        announce(cue::PlayerWins);
        flow_.leaveBoard(NextWindow::MainMenu);
    }
    if (PairsFound == PairCount && PlayerPairs < ComputerPairs) {
        announce(cue::ComputerWins);
        flow_.leaveBoard(NextWindow::MainMenu);
    }
    if (PairsFound == PairCount && PlayerPairs == ComputerPairs) {
        announce(cue::Draw);
        flow_.leaveBoard(NextWindow::MainMenu);
    }
    PairsFound = 0;
}

} // namespace dublo
