#pragma once

namespace dublo {

// What the board shows. The board window implements it while it is loaded; the
// game table tells it what changed and when everything must be on the screen.
class TableView {
public:
    virtual ~TableView() = default;
    // The picture or the visibility of card place 1..64 changed.
    virtual void placeChanged(int place) = 0;
    // The text of the score label `Hrac` or `Poc` changed.
    virtual void captionsChanged() = 0;
    // Every change so far must be on the screen now: a sound is about to block.
    virtual void showChanges() = 0;
};

// The window the board hands over to when it closes.
enum class NextWindow { MainMenu, LevelWindow };

// How the board leaves the screen: unload the board window, then show and enable
// the next one. Called from inside the handling of a click or a key on the board;
// the game table itself stays valid and finishes that handling afterwards.
class ScreenFlow {
public:
    virtual ~ScreenFlow() = default;
    virtual void leaveBoard(NextWindow next) = 0;
};

} // namespace dublo
