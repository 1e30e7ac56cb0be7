// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// A running program with recording doubles around it, and the walk a player takes to a
// freshly dealt board: notice "Ne", menu "Nová hra", a level.

#include "app/sound_switch.h"
#include "app/window_registry.h"
#include "game/difficulty.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/frm_war.h"
#include "screens/picture_box.h"
#include "support/event_log.h"
#include "support/screen_doubles.h"
#include "support/scripted_random.h"

#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>

namespace dublo::test {

struct ProgramRig {
    explicit ProgramRig(std::string_view levelText = level::Amater) {
        Difficulty = std::string(levelText);
        windows.setSoundSwitch(&sound);
    }
    // A program drawing from `seed` with `fallback`, that leaves Difficulty as it finds it:
    // the level a player chose in an earlier run of the program stays.
    ProgramRig(std::uint32_t seed, ScriptedRandom::Fallback fallback) : random(seed, fallback) {
        windows.setSoundSwitch(&sound);
    }
    ProgramRig(const ProgramRig&) = delete;
    ProgramRig& operator=(const ProgramRig&) = delete;

    // Face k lies on places 2k - 1 and 2k of the board it deals.
    void walkToBoard() {
        windows.start();
        windows.openMainMenuFromNotice();
        windows.openLevelWindow();
        scriptDeal(random);
        windows.openBoard();
    }

    // Loaded, visible and enabled, as one string per screen: "-" not loaded, "hidden" loaded
    // and invisible, "shown" visible (a page in front, or covered by one shown after it); a
    // disabled screen adds "/off".
    static QString state(const Form& form) {
        if (!form.isLoaded()) {
            return QStringLiteral("-");
        }
        QString text = form.isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
        if (!form.isEnabled()) {
            text += QStringLiteral("/off");
        }
        return text;
    }
    // The notice, the main menu, the level screen and the board, in that order.
    QStringList states() {
        return {state(windows.frmWar()), state(windows.frmMenu()), state(windows.frmObtiznost()),
                state(windows.frmHra())};
    }
    // The states() a test expects, in the same order.
    static QStringList states(const char* war, const char* menu, const char* level,
                              const char* board) {
        return {QString::fromLatin1(war), QString::fromLatin1(menu), QString::fromLatin1(level),
                QString::fromLatin1(board)};
    }

    FrmHra& board() { return windows.frmHra(); }
    // Card place n (1..64) of the loaded board, found as a player's mouse finds it.
    PictureBox* place(int n) {
        for (auto* box : board().page().findChildren<PictureBox*>(QStringLiteral("PicP"))) {
            if (box->property("index").toInt() == n) {
                return box;
            }
        }
        return nullptr;
    }

    // A computer turn that runs out of scripted numbers takes the pairs in place order.
    ScriptedRandom random{20240613u, ScriptedRandom::Fallback::WalkPlaces};
    EventLog log;
    RecordingCuePlayer cues{log};
    // The cues with the sound turned off (M).
    RecordingCuePlayer silentCues{log, true};
    SoundSwitch sound{cues, silentCues};
    RecordingDisplaySwitch display{log};
    int stops = 0; // how often the program asked to leave the event loop
    WindowRegistry windows{random, sound, display, [this] { ++stops; }};
};

} // namespace dublo::test
