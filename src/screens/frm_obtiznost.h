// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/cue_player.h"
#include "screens/form.h"
#include "screens/hot_spot.h"
#include "screens/navigation.h"

class QPushButton;

namespace dublo {

class FocusOnActivation;

// The level screen: the level picture with a hot spot over each of "Amatér",
// "Pokročilý" and "Profesionál" and the yellow underline. A click on a word, or Enter or
// Space on the word the underline is under (Up and Down move it), sets `Difficulty` and
// opens a freshly dealt board; Escape on the picture returns to the main menu. Loaded once
// and never unloaded, so the underline stays where it was left.
class FrmObtiznost final : public Form {
public:
    FrmObtiznost(Navigation& navigation, CuePlayer& cues) : navigation_(navigation), cues_(cues) {}

    // The level the underline is under (0 "Amatér" … 2 "Profesionál"), and the underline put
    // under one, as a mouse move over its word does: the level the game choices set is the one
    // Enter starts.
    int underlinedLevel();
    void underlineLevel(int index);

protected:
    std::unique_ptr<QWidget> createWindow() override;
    void onUnload() override;
    void onShown() override;
    void onStage(const Stage& stage) override;

private:
    void PMenu_Click(int index);
    void PicMenu_KeyDown(int key);
    void placeChoicesButton(const Stage& stage);

    Navigation& navigation_;
    CuePlayer& cues_;
    MenuPicture picture_;                            // valid while the page is loaded
    QPushButton* choices_ = nullptr;                 // the way to the game choices
    FocusOnActivation* focusOnActivation_ = nullptr; // owned by the page
};

} // namespace dublo
