// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

namespace dublo {

// The changes of screen that the notice, the main menu and the level screen trigger. The
// program's window registry carries them out; the board leaves through ScreenFlow
// (game/table_view.h).
class Navigation {
public:
    virtual ~Navigation() = default;
    // "Ano" (after the display switch) or "Ne" on the notice: the main menu comes up
    // and the notice goes away for the rest of the run.
    virtual void openMainMenuFromNotice() = 0;
    // "Konec" on the notice, or "Konec" in the main menu after its cue.
    virtual void endProgram() = 0;
    // "Nová hra" in the main menu, after its cue: the level window replaces the menu.
    virtual void openLevelWindow() = 0;
    // A level chosen, after its cue and with `Difficulty` set: a fresh board deals.
    virtual void openBoard() = 0;
    // Escape on the level window: back to a fresh main menu.
    virtual void backToMainMenu() = 0;
    // The way to the game choices beside the level screen: the choices page comes in front.
    virtual void openChoices() {}
    // Escape or "Zpět" on the choices page: back to the level screen.
    virtual void backFromChoices() {}
    // The main menu's way to the records page, and the page's way back to the menu.
    virtual void openRecords() {}
    virtual void closeRecords() {}
};

} // namespace dublo
