// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// What must hold of a running program between two inputs, whatever the player did: the
// screens stand as some row of the screen flow leaves them, the right one in front, in the one
// window on the screen, which covers the screen; and a board on the screen keeps the rules of the
// game. Each check gives an empty text, or what is wrong.

#include "game/game_table.h"
#include "screens/frm_hra.h"
#include "screens/game_window.h"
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

inline QString screensProblem(ProgramRig& program) {
    const QString state = program.states().join(QLatin1Char(' ')); // notice, menu, level, board

    // Every arrangement of loaded screens the screen flow can leave, and the one in front.
    struct Row {
        const char* state;
        const char* front;
    };
    static constexpr Row rows[] = {
        {"shown - - -", "FrmWar"},                    // start
        {"hidden/off shown - -", "FrmMenu"},          // notice answered
        {"hidden/off - shown -", "FrmObtiznost"},     // "Nová hra"; Escape on the board
        {"hidden/off - shown shown", "FrmHra"},       // a level chosen
        {"hidden/off shown hidden/off -", "FrmMenu"}, // Escape on the level screen
        {"hidden/off shown shown -", "FrmMenu"},      // a game finished
    };
    const Row* row = nullptr;
    for (const Row& candidate : rows) {
        if (state == QLatin1String(candidate.state)) {
            row = &candidate;
        }
    }
    if (!row) {
        return QStringLiteral("screens (notice, menu, level, board) stand as no row of the "
                              "screen flow leaves them: %1")
            .arg(state);
    }
    const bool onNotice = row->front == std::string_view("FrmWar");
    GameWindow& game = program.windows.gameWindow();
    QWidget* active = QApplication::activeWindow();
    const QString front = active == &game && game.frontPage() ? game.frontPage()->objectName()
                          : active                            ? active->objectName()
                                                              : QStringLiteral("none");
    // The records page comes in front of the main menu and the game choices in front of the
    // level screen, each over the page it was opened from.
    const bool overItsPage =
        (front == QLatin1String("FrmRecords") && row->front == std::string_view("FrmMenu")) ||
        (front == QLatin1String("FrmVolby") && row->front == std::string_view("FrmObtiznost"));
    if (front != QLatin1String(row->front) && !overItsPage) {
        return QStringLiteral("%1 should be in front with %2, but %3 is")
            .arg(QLatin1String(row->front), state, front);
    }
    // One window on the screen: the notice, or the game window, which alone draws the page in
    // front.
    int visible = 0;
    // A list's popup (the card sets') is the page's own, open until the next click.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        visible += widget->isVisible() && widget->windowType() != Qt::Popup ? 1 : 0;
    }
    if (visible != 1) {
        return QStringLiteral("%1 windows on the screen").arg(visible);
    }
    if (onNotice) {
        return {};
    }
    for (const Page* page : game.findChildren<Page*>(Qt::FindDirectChildrenOnly)) {
        if (page->isVisible() != (page == game.frontPage())) {
            return QStringLiteral("%1 is drawn behind %2")
                .arg(page->objectName(), game.frontPage()->objectName());
        }
    }
    // Full screen, or (after F11) a window of its own with the design fitted into it.
    const bool windowed = program.windows.placement().windowed();
    if (!windowed && game.geometry() != game.screen()->geometry()) {
        return QStringLiteral("the game window does not cover the screen");
    }
    if (windowed && (game.isFullScreen() ||
                     game.frontPage()->stage() != Stage::fit(game.size(), StageMode::Scaled))) {
        return QStringLiteral("the game window is not a window with the design fitted in it");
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
    QWidget& page = form.page();
    const auto* hrac = page.findChild<QLabel*>(QStringLiteral("Hrac"));
    const auto* poc = page.findChild<QLabel*>(QStringLiteral("Poc"));
    // One player against the computer shows the scores in `Hrac` and `Poc`; other tables in the
    // panel of sides, which the board's own tests check.
    const bool designSides = table.setup().humans == 1 && table.setup().computer;
    if (designSides && (!hrac || !poc || hrac->text() != QString::fromStdString(table.Hrac) ||
                        poc->text() != QString::fromStdString(table.Poc))) {
        return QStringLiteral("the score labels show %1 : %2 for %3 : %4")
            .arg(hrac ? hrac->text() : QString(), poc ? poc->text() : QString())
            .arg(table.PlayerPairs)
            .arg(table.ComputerPairs);
    }
    for (auto* box : page.findChildren<PictureBox*>(QStringLiteral("PicP"))) {
        const Place& place = table.PicP[box->property("index").toInt()];
        if (box->isVisibleTo(&page) != place.visible) {
            return QStringLiteral("place %1 on the screen is not the board's")
                .arg(box->property("index").toInt());
        }
    }
    return {};
}

} // namespace dublo::test
