// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <memory>

namespace dublo {

// Switches the display to 1024 x 768, keeping its other settings, when the display
// offers exactly that; otherwise changes nothing. Never restores an old mode and
// never reports anything.
class DisplayModeSwitch {
public:
    virtual ~DisplayModeSwitch() = default;
    virtual void switchTo1024x768() = 0;
};

// The switch for the display the program runs on (a no-op where it cannot switch).
std::unique_ptr<DisplayModeSwitch> makeDisplayModeSwitch();

} // namespace dublo
