#pragma once

#include "game/cue_player.h"
#include "game/picture.h"
#include "game/random_source.h"
#include "game/table_view.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dublo {

// A fixed array indexed from 1, like the board's control arrays.
template <typename T, int N> class OneBased {
public:
    static constexpr int size() { return N; }
    T& operator[](int index) { return items_[static_cast<std::size_t>(index - 1)]; }
    const T& operator[](int index) const { return items_[static_cast<std::size_t>(index - 1)]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::array<T, N> items_{};
};

inline constexpr int PlaceCount = 64;
inline constexpr int PairCount = 32;
inline constexpr int EscapeKey = 27;

// The game board `FrmHra` as the rules see it: the 64 card places, the face store,
// the score labels and the board's variables. One object lives for the whole run;
// every game starts with load(), and a click on a place runs PicP_Click(), which
// carries the player's part, the computer's whole turn and the end of the game.
//
// The controls (places, face store, score captions) come back in their design state
// at every load; the variables keep their values from one game to the next unless
// the load resets them.
class GameTable {
public:
    GameTable(RandomSource& random, CuePlayer& cues, ScreenFlow& flow);

    // The board window attaches itself while it is loaded; nullptr detaches it.
    void attachView(TableView* view) { view_ = view; }

    // The board's load routine: design state of the controls, reset, reseed, deal.
    void load();
    // A click on card place n (1..64).
    void PicP_Click(int n);
    // A key going down while card place n has the focus; only Escape acts.
    void PicP_KeyDown(int n, int keyCode, int shift);
    // Puts the back on all 64 places; nothing else.
    void CoverAll();
    // Announces the outcome of a finished board and hands over to the main menu.
    void FinishGame();

    // Controls of the board.
    OneBased<Place, PlaceCount> PicP;
    OneBased<Picture, PlaceCount> Dublo{};
    Picture PDublo = Picture::back();
    std::string Hrac = "0";
    std::string Poc = "0";

    // Variables of the board.
    std::int16_t PairsFound = 0;
    std::int16_t PlayerPairs = 0;
    std::int16_t ComputerPairs = 0;
    std::int16_t ClickNo = 0;
    bool PlayerOnTurn = false;
    OneBased<std::int16_t, 2> PlayerPick{};
    OneBased<std::int16_t, 2> ComputerPick{};
    std::int16_t ComputerScoreShown = 0;
    std::int16_t PlayerScoreShown = 0;
    OneBased<bool, PlaceCount> Dealt{};
    std::int16_t DealA = 0;
    std::int16_t DealB = 0;

private:
    enum class Level { None, Amater, Pokrocily, Profesional };

    void restoreDesignState();
    void deal();
    void reveal(int place);
    void removeFromBoard(int place);
    void showBack(int place);
    void announce(std::string_view cue);
    void raiseCaption(std::string& caption);

    // The computer's turn at one level; true when it took the 32nd pair.
    bool computerTurn(Level level);
    bool rollsPeek(Level level);
    void drawComputerPick();
    void peekSearch();
    bool computerPickAcceptable() const;

    RandomSource& random_;
    CuePlayer& cues_;
    ScreenFlow& flow_;
    TableView* view_ = nullptr;
};

// Reads a score caption as a whole number; false when it is not one.
bool readCaption(std::string_view caption, int& value);

} // namespace dublo
