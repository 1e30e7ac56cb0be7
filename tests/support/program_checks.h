// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// What must hold of a running program between two inputs, whatever the player did: the
// windows stand as some row of the screen flow leaves them, the right one in front and
// covering the screen; and a board on the screen keeps the rules of the game. Each check
// gives an empty text, or what is wrong.

#include "game/game_table.h"
#include "screens/frm_hra.h"
#include "screens/picture_box.h"
#include "support/game_rules.h"
#include "support/program_rig.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace dublo::test {

inline QString windowsProblem(ProgramRig& program) {
    const QString state = program.states().join(QLatin1Char(' ')); // notice, menu, level, board

    // Every arrangement of loaded windows the screen flow can leave, and the one in front.
    struct Row {
        const char* state;
        const char* front;
    };
    static constexpr Row rows[] = {
        {"shown - - -", "FrmWar"},                    // start
        {"hidden/off shown - -", "FrmMenu"},          // notice answered
        {"hidden/off - shown -", "FrmObtiznost"},     // "Nová hra"; Escape on the board
        {"hidden/off - shown shown", "FrmHra"},       // a level chosen
        {"hidden/off shown hidden/off -", "FrmMenu"}, // Escape on the level window
        {"hidden/off shown shown -", "FrmMenu"},      // a game finished
    };
    const Row* row = nullptr;
    for (const Row& candidate : rows) {
        if (state == QLatin1String(candidate.state)) {
            row = &candidate;
        }
    }
    if (!row) {
        return QStringLiteral("windows (notice, menu, level, board) stand as no row of the "
                              "screen flow leaves them: %1")
            .arg(state);
    }
    QWidget* active = QApplication::activeWindow();
    if (!active || active->objectName() != QLatin1String(row->front)) {
        return QStringLiteral("%1 should be in front with %2, but %3 is")
            .arg(QLatin1String(row->front), state,
                 active ? active->objectName() : QStringLiteral("none"));
    }
    int visible = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        visible += widget->isVisible() ? 1 : 0;
    }
    const int expectedVisible = static_cast<int>(state.count(QStringLiteral("shown")));
    if (visible != expectedVisible) {
        return QStringLiteral("%1 windows on the screen, %2 expected")
            .arg(visible)
            .arg(expectedVisible);
    }
    // Full screen, or (after F11) a window of its own with the design fitted into it.
    if (row->front != std::string_view("FrmWar")) {
        const bool windowed = program.windows.placement().windowed();
        if (!windowed && active->geometry() != active->screen()->geometry()) {
            return QStringLiteral("%1 in front does not cover the screen")
                .arg(active->objectName());
        }
        const auto* fitted = qobject_cast<const FullScreenWindow*>(active);
        if (windowed && (active->isFullScreen() || !fitted ||
                         fitted->stage() != Stage::fit(active->size(), StageMode::Scaled))) {
            return QStringLiteral("%1 in front is not a window with the design fitted in it")
                .arg(active->objectName());
        }
    }
    return {};
}

// A board between two inputs: the scores count the pairs, on the screen and in the table;
// the places on the screen are the table's; between turns every card is covered.
inline QString boardProblem(FrmHra& form) {
    const GameTable& table = form.table();
    if (const std::string fault = betweenClicksFault(table); !fault.empty()) {
        return QString::fromStdString(fault);
    }
    QWidget& window = form.window();
    const auto* hrac = window.findChild<QLabel*>(QStringLiteral("Hrac"));
    const auto* poc = window.findChild<QLabel*>(QStringLiteral("Poc"));
    if (!hrac || !poc || hrac->text() != QString::fromStdString(table.Hrac) ||
        poc->text() != QString::fromStdString(table.Poc)) {
        return QStringLiteral("the score labels show %1 : %2 for %3 : %4")
            .arg(hrac ? hrac->text() : QString(), poc ? poc->text() : QString())
            .arg(table.PlayerPairs)
            .arg(table.ComputerPairs);
    }
    for (auto* box : window.findChildren<PictureBox*>(QStringLiteral("PicP"))) {
        const Place& place = table.PicP[box->property("index").toInt()];
        if (box->isVisibleTo(&window) != place.visible) {
            return QStringLiteral("place %1 on the screen is not the board's")
                .arg(box->property("index").toInt());
        }
    }
    return {};
}

} // namespace dublo::test
