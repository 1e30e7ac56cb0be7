// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/cue_player.h"
#include "game/random_source.h"
#include "game/table_view.h"
#include "platform/display_mode.h"
#include "screens/navigation.h"
#include "screens/stage.h"

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QWidget;

namespace dublo {

class Form;
class FrmHra;
class GameTable;
class KeysToActiveWindow;
class ScreenHandOver;
class WindowLossWatch;
class FrmMenu;
class FrmObtiznost;
class FrmWar;

// The four windows of the program, each created the first time it is needed and kept
// for the whole run, and every hand-over between them, step by step in a fixed order.
class WindowRegistry final : public Navigation, public ScreenFlow {
public:
    // stopProcess leaves the event loop; the program's own quits the application.
    WindowRegistry(RandomSource& random, CuePlayer& cues, DisplayModeSwitch& display,
                   std::function<void()> stopProcess = {});
    ~WindowRegistry() override;

    // How the menus and the board show their 1024 x 768 design: scaled to fit the screen
    // (the default) or at their pixel size from the top-left corner. Set before start().
    void setStageMode(StageMode mode) { stageMode_ = mode; }

    // The program starts with the notice.
    void start();

    FrmWar& frmWar();
    FrmMenu& frmMenu();
    FrmObtiznost& frmObtiznost();
    FrmHra& frmHra();

    // The program has ended: every window is closed and the event loop told to stop.
    bool ended() const { return ended_; }

    // Navigation
    void openMainMenuFromNotice() override;
    void endProgram() override;
    void openLevelWindow() override;
    void openBoard() override;
    void backToMainMenu() override;

    // ScreenFlow
    void leaveBoard(NextWindow next) override;

private:
    enum class Window { War, Menu, Level, Board };
    enum class Op { Show, Hide, Enable, Disable, Unload };
    struct Step {
        Op op;
        Window window;
    };

    void run(std::initializer_list<Step> steps);
    Form& form(Window window);
    void watch(Form& form, bool fullScreen);
    void windowUnloaded();
    QWidget* activeWindow() const;

    CuePlayer& cues_;
    DisplayModeSwitch& display_;
    std::function<void()> stopProcess_;

    std::unique_ptr<FrmWar> war_;
    std::unique_ptr<FrmMenu> menu_;
    std::unique_ptr<FrmObtiznost> level_;
    // The rules of the board for the whole run; the board window is handed them.
    std::unique_ptr<GameTable> table_;
    std::unique_ptr<FrmHra> board_;
    // Keeps each window drawn until the one that replaces it is on the screen. It goes before
    // the windows do: a window it still keeps is told to leave at once.
    std::unique_ptr<ScreenHandOver> handOver_;

    // The window the program made active last: keys go to its focus control.
    std::optional<Window> active_;
    std::unique_ptr<KeysToActiveWindow> keys_;
    // A window destroyed by another program ends the game: nothing is left to play on.
    std::unique_ptr<WindowLossWatch> lossWatch_;
    std::unique_ptr<QObject> inputBlock_;
    bool ended_ = false;
    StageMode stageMode_ = StageMode::Scaled;
};

} // namespace dublo
