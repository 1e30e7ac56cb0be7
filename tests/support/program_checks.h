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
    if (row->front != std::string_view("FrmWar") &&
        active->geometry() != active->screen()->geometry()) {
        return QStringLiteral("%1 in front does not cover the screen").arg(active->objectName());
    }
    return {};
}

// A board between two inputs: the scores count the pairs, on the screen and in the table;
// the places on the screen are the table's; between turns every card is covered.
inline QString boardProblem(FrmHra& form) {
    const GameTable& table = form.table();
    if (table.PairsFound != table.PlayerPairs + table.ComputerPairs) {
        return QStringLiteral("PairsFound %1, PlayerPairs %2, ComputerPairs %3")
            .arg(table.PairsFound)
            .arg(table.PlayerPairs)
            .arg(table.ComputerPairs);
    }
    QWidget& window = form.window();
    const auto* hrac = window.findChild<QLabel*>(QStringLiteral("Hrac"));
    const auto* poc = window.findChild<QLabel*>(QStringLiteral("Poc"));
    if (!hrac || !poc || hrac->text() != QString::number(table.PlayerPairs) ||
        poc->text() != QString::number(table.ComputerPairs) ||
        table.Hrac != std::to_string(table.PlayerPairs) ||
        table.Poc != std::to_string(table.ComputerPairs)) {
        return QStringLiteral("the scores show %1 : %2 for %3 : %4 pairs")
            .arg(hrac ? hrac->text() : QString(), poc ? poc->text() : QString())
            .arg(table.PlayerPairs)
            .arg(table.ComputerPairs);
    }
    int removed = 0;
    int up = 0;
    for (auto* box : window.findChildren<PictureBox*>(QStringLiteral("PicP"))) {
        const Place& place = table.PicP[box->property("index").toInt()];
        if (box->isVisibleTo(&window) != place.visible) {
            return QStringLiteral("place %1 on the screen is not the board's")
                .arg(box->property("index").toInt());
        }
        removed += place.visible ? 0 : 1;
        up += place.visible && !place.picture.isBack() ? 1 : 0;
    }
    if (removed != 2 * table.PairsFound) {
        return QStringLiteral("%1 places removed for %2 pairs").arg(removed).arg(table.PairsFound);
    }
    // Between turns every place on the board shows the back; halfway through the
    // player's turn only the first card is up.
    const int expectedUp = table.ClickNo == 2 ? 1 : 0;
    if (up != expectedUp || !table.PlayerOnTurn) {
        return QStringLiteral("%1 places face up between clicks (ClickNo %2)")
            .arg(up)
            .arg(table.ClickNo);
    }
    return {};
}

} // namespace dublo::test
