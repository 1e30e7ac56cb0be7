// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/game_table.h"
#include "screens/form.h"
#include "screens/navigation.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace dublo {

class CardSet;
class CardSetChooser;

// What the page of game choices sets: who plays, their names, the board, and the computer's
// level as the choices last set it (empty: none chosen there yet).
struct GameChoices {
    TableSetup table;
    std::string level;
    friend bool operator==(const GameChoices&, const GameChoices&) = default;
};

// The page of game choices, one step from the level screen: the number of human players, each
// one's name, the computer (none, or one of its levels) and the board. Its rows stand one under
// the other, each a titled group of its own; a screen reader reads each row's title with the
// control in it, and Tab goes from row to row. Every change is handed on at once; Escape or
// "Zpět" returns to the level screen, where a new game starts. Made anew at every visit, from
// the choices as they stand.
class FrmVolby final : public Form {
public:
    explicit FrmVolby(Navigation& navigation) : navigation_(navigation) {}

    // The choices the page shows at its next load.
    void setChoices(const GameChoices& choices) { choices_ = choices; }
    const GameChoices& choices() const { return choices_; }
    // Told of every change the player makes, with the choices as they then stand.
    void setChangeListener(std::function<void(const GameChoices&)> listener) {
        changed_ = std::move(listener);
    }

    // The card sets the page offers (the program's, in `cardsFolder`, and a folder of the
    // player's own), the choice that stands as the settings keep it, and its set.
    void setCards(const QString& cardsFolder, const QString& choice,
                  std::shared_ptr<const CardSet> cards);
    // Told when the player has chosen another set (a folder once it is read), with the choice as
    // the settings keep it and the set.
    void setCardListener(
        std::function<void(const QString& choice, std::shared_ptr<const CardSet>)> listener) {
        cardsChanged_ = std::move(listener);
    }

    // A human's name as the page offers it before the player changes it: "Hráč 1" … "Hráč 4".
    static QString defaultName(int human);

protected:
    std::unique_ptr<QWidget> createWindow() override;
    void onUnload() override;
    void onShown() override;
    void onStage(const Stage& stage) override;

private:
    // A further row (a card set, a switch) is one more of these calls in createWindow(), in the
    // order the rows are read; its choice goes in GameChoices and is handed on by tell().
    // A row of the page under `title`, its choices laid side by side.
    QGroupBox* addRow(const QString& title, const char* objectName);
    // A row of exclusive choices; choosing the one at index i calls onChoose(i).
    QButtonGroup* addChoiceRow(const QString& title, const char* objectName,
                               const QStringList& labels, int checked,
                               std::function<void(int)> onChoose);
    void showNames();
    void tell();
    // The boards the card set fills are offered; the others are disabled, with the reason.
    void offerBoards();

    Navigation& navigation_;
    GameChoices choices_;
    std::function<void(const GameChoices&)> changed_;
    QString cardsFolder_;
    QString cardChoice_;
    std::shared_ptr<const CardSet> cards_;
    std::function<void(const QString&, std::shared_ptr<const CardSet>)> cardsChanged_;

    // Valid while the page is loaded (owned by it).
    QWidget* area_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* back_ = nullptr;
    QButtonGroup* players_ = nullptr;
    std::array<QLineEdit*, mostHumans> names_{};
    QButtonGroup* boards_ = nullptr;
    CardSetChooser* chooser_ = nullptr;
};

} // namespace dublo
