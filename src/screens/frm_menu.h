// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/cue_player.h"
#include "screens/form.h"
#include "screens/hot_spot.h"
#include "screens/navigation.h"

#include <QElapsedTimer>

class QLabel;
class QPushButton;
class QTimer;

namespace dublo {

// The main menu: the menu picture with a hot spot over each of its four words and a
// yellow underline under the word the mouse was last on. "Nová hra" opens the level
// window, "Autor" shows the author strip under the picture, "Nápověda" sends the help
// line across the lower part of the screen, "Konec" ends the program. By mouse, or by
// Up, Down, Enter and Space on the picture.
class FrmMenu final : public Form {
public:
    FrmMenu(Navigation& navigation, CuePlayer& cues) : navigation_(navigation), cues_(cues) {}

protected:
    std::unique_ptr<QWidget> createWindow() override;
    void onLoad() override;
    void onUnload() override;
    void onStage(const Stage& stage) override;

private:
    // Keeps one help timer at the classic desktop timer granularity, 64 ticks a second, on
    // average: each tick sets the interval up to the next 1/64 s since the start.
    struct Pace {
        QElapsedTimer clock;
        qint64 ticks = 0;
        void start(QTimer& timer);
        void next(QTimer& timer);
        void schedule(QTimer& timer);
    };

    void PMenu_Click(int index);
    void Timer1_Timer();
    void Timer2_Timer();
    void moveHelpLeft();
    void playCue(Cue cue);
    void placeRecordsButton(const Stage& stage);

    Navigation& navigation_;
    CuePlayer& cues_;

    // Controls, valid while the page is loaded.
    MenuPicture picture_;
    PictureBox* la_ = nullptr;
    QLabel* nap_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    // Beside the picture: the way to the records page, by mouse, by its key and by a screen
    // reader's press.
    QPushButton* records_ = nullptr;

    // `Nap`.Left in twips; the label stands at the nearest pixel, so nothing drifts.
    int napLeft_ = 0;
    Pace pace1_;
    Pace pace2_;
    bool cuePlaying_ = false;
};

} // namespace dublo
