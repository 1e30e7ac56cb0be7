// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/board.h"
#include "media/pictures/card_set.h"
#include "media/pictures/picture_folder.h"

#include <QFutureWatcher>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace dublo {

// The boards a set of `faces` faces fills, smallest first: 8 faces fill 4 × 4, 18 also
// 6 × 6, 32 all three.
std::vector<BoardSize> boardsFilled(int faces);

// What is said of a set too small for `wanted`: "Obrázků je jen 12: stačí na plochu 4 × 4."
// or, too few for any board, "Obrázků je jen 5: na hru je potřeba nejméně 8." Empty when the
// set fills `wanted`.
QString tooFewText(int faces, BoardSize wanted);

// A choice of cards as the settings keep it (Preferences::cards), made into its set.
struct CardChoice {
    std::shared_ptr<const CardSet> cards; // never null: the default set where the choice fails
    QString choice;                       // what to keep: "" for the default set
    std::vector<LeftOutFile> leftOut;     // a folder's files left out
    QStringList lines;                    // what to tell the player, each once
};

// The set of a choice at the start of a run: "" or "default", a set in `cardsFolder` by name,
// or a folder of the player's pictures, read off this thread within folderReadingTime (this
// thread waits, before any window is up). A set that is gone, or a folder with no picture
// that can be shown, gives the default set and one line; a folder's left-out files one line.
CardChoice cardChoiceFor(const QString& choice, const QString& cardsFolder);

// The choice of the card set, for the page of game choices: a list of the sets the program
// has (each with its number of faces) and "Vlastní složka…", which asks for a folder of the
// player's own pictures; a line under it tells how many pictures the folder gave, how many
// files were left out and why, and which boards it fills. Works by mouse, keys (the list
// takes the focus, Alt+down opens it, the button is a Tab further) and screen reader (the
// line is the list's description, and said as it changes). A folder is read off the GUI
// thread; until it is, the set stays as it was.
//
// To put it on a page: make it with the card sets' folder (the data folder's "cards"), give it
// the settings' choice with setChoice(), and on chosen() hand cardSet() to
// WindowRegistry::setCardSet() and choice() to SettingsFile::storeCards(); boards() tells which
// board choices to offer.
class CardSetChooser final : public QWidget {
    Q_OBJECT
public:
    explicit CardSetChooser(const QString& cardsFolder, QWidget* parent = nullptr);
    ~CardSetChooser() override;

    // The choice as the settings keep it; a folder is read, and chosen() comes once it is.
    void setChoice(const QString& choice);
    QString choice() const { return choice_; }
    std::shared_ptr<const CardSet> cardSet() const { return cards_; }
    // The choice that stands and its set, as chosen before (a folder already read): shown with
    // its count of faces and the boards it is too small for, not read again; chosen() does not
    // come.
    void showChosen(const QString& choice, std::shared_ptr<const CardSet> cards);
    std::vector<BoardSize> boards() const { return boardsFilled(cards_->faces()); }
    // The line under the list, as shown.
    QString summary() const;
    // A folder is being read.
    bool reading() const { return watcher_.isRunning(); }

signals:
    // The chosen set is ready (a folder read): cardSet(), choice() and boards() tell it.
    void chosen();

private:
    void listChanged(int index);
    void askForFolder();
    void readFolder(const QString& folder);
    void folderRead();
    void tell(const QString& line);
    void selectEntry();

    std::vector<std::shared_ptr<const CardSet>> sets_;
    std::shared_ptr<const CardSet> cards_;
    QString choice_;
    QComboBox* list_ = nullptr;
    QPushButton* folderButton_ = nullptr;
    QLabel* line_ = nullptr;
    QFutureWatcher<FolderPictures> watcher_;
    QString pendingFolder_;
};

} // namespace dublo
