// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/cue_player.h"
#include "game/game_table.h"
#include "game/random_source.h"
#include "game/table_view.h"
#include "platform/display_mode.h"
#include "screens/frm_volby.h"
#include "screens/game_window.h"
#include "screens/navigation.h"
#include "screens/stage.h"
#include "screens/window_placement.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QWidget;

namespace dublo {

class Form;
class SettingsFile;
class SoundSwitch;
class FrmHra;
class CardSet;
class BoardCues;
class GameTable;
struct TableSetup;
class WindowLossWatch;
class FrmMenu;
class FrmObtiznost;
class FrmWar;
class FrmVolby;
class FrmRecords;
class RecordsFile;
class GameRecorder;
class Clock;

// The four screens of the program, each created the first time it is needed and kept for the
// whole run, and every change between them, step by step in a fixed order. The notice is a
// window of its own; the main menu, the level screen and the board are pages of the one game
// window.
class WindowRegistry final : public Navigation, public ScreenFlow {
public:
    // stopProcess leaves the event loop; the program's own quits the application.
    WindowRegistry(RandomSource& random, CuePlayer& cues, DisplayModeSwitch& display,
                   std::function<void()> stopProcess = {});
    ~WindowRegistry() override;

    // How the menus and the board show their 1024 x 768 design: scaled to fit the screen
    // (the default) or at their pixel size from the top-left corner. Set before start().
    void setStageMode(StageMode mode) { stageMode_ = mode; }

    // The one window of the menus and the board, created at the first use.
    GameWindow& gameWindow();
    // Full screen or in a window (F11). Set the mode and the window's place before start();
    // F11 changes the mode later.
    WindowPlacement& placement() { return gameWindow().placement(); }
    // The cues heard or in silence (M). Without one, M does nothing.
    void setSoundSwitch(SoundSwitch* sound) { sound_ = sound; }
    // Where what the player changes (F11, M, the window's place) is kept for the next run.
    // Without one it lasts for this run only.
    void setSettings(SettingsFile* settings) { settings_ = settings; }
    // Where every game that began is kept when it ends, and what the records page shows.
    // Without one no game is kept.
    void setRecords(RecordsFile* records);
    // The clock the records and the board's time read; the system's unless told.
    void setClock(Clock& clock);
    GameRecorder& recorder() { return *recorder_; }
    // The turns and the time on a board of the computer or people too (T), from the settings.
    void setTurnsAndTimeShown(bool shown);
    // The narration in full (each card's row and column) rather than short, as remembered;
    // a page of choices may change it at any time (D on the board changes and stores it too).
    void setFullNarration(bool full);

    // F11: the game window between full screen and a window. On the notice it does nothing:
    // the game window is not there yet.
    void toggleWindowed();
    // M: the cues' sound off or on, said for a moment on the window in front.
    void toggleSound();

    // Who plays and on which board, from the next game on (the command line's choice for the
    // run). Without it, one player against the computer on 8 x 8.
    void setUpTable(const TableSetup& setup);
    // The game choices the settings remember, and the table of this run (the command line's
    // options in place of some of them). What the player changes on the choices page holds
    // from the next game on and is remembered, the command line's option included.
    void setChoices(const GameChoices& remembered, const TableSetup& ofRun);
    // The choices of this run, as the choices page shows them.
    const GameChoices& choices() const { return run_; }
    // The card set of the board from the next game on; the default set unless told. The
    // table deals from as many faces as it has; a set too small for the board set up deals on
    // the largest board it fills (CardSetChooser::boards() tells which, to offer only those).
    void setCardSet(std::shared_ptr<const CardSet> cards);
    // Where the choices page finds the program's card sets, and the choice of this run as the
    // settings write it (--pictures's folder, for this run only). A set the player chooses on
    // the page is the board's from the next game on, and remembered.
    void setCardChoice(const QString& cardsFolder, const QString& choice);

    // The program starts with the notice.
    void start();

    FrmWar& frmWar();
    FrmMenu& frmMenu();
    FrmObtiznost& frmObtiznost();
    FrmHra& frmHra();
    FrmVolby& frmVolby();
    FrmRecords& frmRecords();

    // The program has ended: every window is closed and the event loop told to stop.
    bool ended() const { return ended_; }

    // Navigation
    void openMainMenuFromNotice() override;
    void endProgram() override;
    void openLevelWindow() override;
    void openBoard() override;
    void backToMainMenu() override;
    void openChoices() override;
    void backFromChoices() override;
    void openRecords() override;
    void closeRecords() override;

    // ScreenFlow
    void leaveBoard(NextWindow next) override;

private:
    enum class Window { War, Menu, Level, Board, Choices, Records };
    enum class Op { Show, Hide, Enable, Disable, Unload };
    struct Step {
        Op op;
        Window window;
    };

    void run(std::initializer_list<Step> steps);
    Form& form(Window window);
    void watch(Form& form);
    void windowUnloaded();
    void choicesChanged(const GameChoices& now);
    void storeChoices();
    void cardsChosen(const QString& choice, std::shared_ptr<const CardSet> cards);
    QWidget* frontWidget() const;

    CuePlayer& cues_;
    DisplayModeSwitch& display_;
    std::function<void()> stopProcess_;

    // Goes after the screens, whose pages it holds.
    std::unique_ptr<GameWindow> gameWindow_;
    std::unique_ptr<FrmWar> war_;
    std::unique_ptr<FrmMenu> menu_;
    std::unique_ptr<FrmObtiznost> level_;
    // The rules of the board for the whole run; the board window is handed them. They play
    // their cues through the board, which shows and says what they told before each cue.
    std::unique_ptr<BoardCues> boardCues_;
    std::unique_ptr<GameTable> table_;
    std::unique_ptr<FrmHra> board_;
    std::unique_ptr<FrmVolby> choicesPage_;
    // The game choices as the settings keep them, and those of this run.
    GameChoices remembered_;
    GameChoices run_;
    std::shared_ptr<const CardSet> cards_;
    std::unique_ptr<FrmRecords> recordsPage_;
    QString cardsFolder_;
    QString cardChoice_;

    // The screen the program showed last.
    std::optional<Window> active_;
    // A window destroyed by another program ends the game: nothing is left to play on.
    std::unique_ptr<WindowLossWatch> lossWatch_;
    std::unique_ptr<QObject> inputBlock_;
    std::unique_ptr<QObject> playerKeys_;
    SoundSwitch* sound_ = nullptr;
    SettingsFile* settings_ = nullptr;
    RecordsFile* records_ = nullptr;
    bool turnsAndTimeShown_ = false;
    std::unique_ptr<Clock> systemClock_;
    std::unique_ptr<GameRecorder> recorder_;
    bool fullNarration_ = false;
    bool ended_ = false;
    StageMode stageMode_ = StageMode::Scaled;
};

} // namespace dublo
