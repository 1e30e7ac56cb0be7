// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "platform/display_mode.h"
#include "screens/form.h"
#include "screens/navigation.h"

namespace dublo {

// The notice the program opens with: what the game needs (the 125 % font setting and a
// 1024 × 768 display), and three answers. "Ano" switches the display to 1024 × 768 and
// opens the main menu, "Ne" only opens the menu, "Konec" ends the program; so does the
// close box, which unloads the notice, the one window the program has at that time.
class FrmWar final : public Form {
public:
    FrmWar(Navigation& navigation, DisplayModeSwitch& display)
        : navigation_(navigation), display_(display) {}

protected:
    std::unique_ptr<QWidget> createWindow() override;
    bool fullScreen() const override { return false; }

private:
    void Ano_Click();
    void Ne_Click();
    void Command1_Click();

    Navigation& navigation_;
    DisplayModeSwitch& display_;
};

} // namespace dublo
