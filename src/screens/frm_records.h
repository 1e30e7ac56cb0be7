// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/records.h"
#include "screens/form.h"
#include "screens/navigation.h"

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dublo {

class RecordsChart;
class Voice;

// The records page, reached from the main menu: for each kind of game, board and level the
// games, wins, draws, losses, the best score and the longest winning streak, solo the fewest
// turns and the best time, between people each name's wins, as a table a screen reader reads
// row by row; under it the last games as a chart, the chosen one said in words beneath. Escape
// or "Zpět" goes back to the menu. What it shows is read afresh at every load.
class FrmRecords final : public Form {
public:
    static constexpr int chartGames = 40;

    FrmRecords(Navigation& navigation, std::function<RecordsContent()> records)
        : navigation_(navigation), records_(std::move(records)) {}

    // The rows of the table as shown, cells joined by tabs (for tests and the benchmark).
    QStringList rows() const;
    QString chosenGame() const;

protected:
    std::unique_ptr<QWidget> createWindow() override;
    void onUnload() override;
    void onStage(const Stage& stage) override;

private:
    void fill(const RecordsContent& content);
    void fitTable(const Stage& stage);
    void describeChosen(const GameRecord& game);

    Navigation& navigation_;
    std::function<RecordsContent()> records_;

    // Controls, valid while the page is loaded.
    QLabel* title_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* chartTitle_ = nullptr;
    RecordsChart* chart_ = nullptr;
    QLabel* legend_ = nullptr;
    QLabel* chosen_ = nullptr;
    QLabel* empty_ = nullptr;
    QPushButton* back_ = nullptr;
    Voice* voice_ = nullptr;
};

// A game in words: when it ended, how, the score, the level and board.
QString describeGame(const GameRecord& game);

} // namespace dublo
