// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "platform/display_mode.h"
#include "screens/form.h"
#include "screens/navigation.h"
#include "screens/window_placement.h"

namespace dublo {

// The notice the program opens with: what the game needs (the 125 % font setting and a
// 1024 × 768 display), and three answers. "Ano" switches the display to 1024 × 768 and
// opens the main menu, "Ne" only opens the menu, "Konec" ends the program; so does the
// close box, which unloads the notice, the one window the program has at that time.
class FrmWar final : public Form {
public:
    // `placement` tells whether the game will open in a window, where "Ano" has no display mode
    // to switch.
    FrmWar(Navigation& navigation, DisplayModeSwitch& display,
           const WindowPlacement* placement = nullptr)
        : navigation_(navigation), display_(display), placement_(placement) {}

protected:
    std::unique_ptr<QWidget> createWindow() override;
    void onHidden() override;

private:
    void Ano_Click();
    void Ne_Click();
    void Command1_Click();

    Navigation& navigation_;
    DisplayModeSwitch& display_;
    const WindowPlacement* placement_;
};

} // namespace dublo
