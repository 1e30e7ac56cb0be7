// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/frm_obtiznost.h"

#include "game/cues.h"
#include "game/difficulty.h"
#include "media/pictures/picture_store.h"
#include "platform/display_sync.h"
#include "screens/accessible.h"
#include "screens/picture_box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

#include <array>
#include <string_view>

namespace dublo {

namespace {

// The three hot spots inside the picture and the underline's design place, in twips.
constexpr std::array<TwipsRect, 3> pMenuGeometry = {
    {{360, 920, 3132, 756}, {360, 2590, 3732, 756}, {360, 4400, 3852, 756}}};
constexpr TwipsRect plineDesign = {360, 1800, 3252, 75};

// The way to the game choices, in design pixels: a small line of text in the black margin
// under the picture (which ends at y = 630), centred. The picture keeps its three words: a
// player with the mouse sees where the choices are, and one with a screen reader finds them
// next in the focus order after the level words.
constexpr QRect choicesDesign{312, 668, 400, 40};
constexpr int choicesPixels = 20;

struct Level {
    Cue cue;
    std::string_view difficulty;
};
constexpr std::array<Level, 3> levels = {{{Cue::Amater, level::Amater},
                                          {Cue::Pokrocily, level::Pokrocily},
                                          {Cue::Profesional, level::Profesional}}};

} // namespace

// Gives the focus back to the picture whenever the page is shown or the game window becomes
// active with the page in front, so Escape works at once however the page was reached. The
// program shows the page and gives the picture the focus at once (onShown); when the window was
// not active, the activation that the window system reports a moment later is that same one,
// and keys handled in between (Tab) keep their effect.
class FocusOnActivation final : public QObject {
public:
    FocusOnActivation(QWidget& page, QWidget& target) : QObject(&page), target_(target) {
        page.installEventFilter(this);
    }

    void shownByProgram() {
        target_.setFocus(Qt::ActiveWindowFocusReason);
        shownByProgram_ = !target_.isActiveWindow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            if (!shownByProgram_) {
                target_.setFocus(Qt::ActiveWindowFocusReason);
            }
            shownByProgram_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& target_;
    bool shownByProgram_ = false;
};

std::unique_ptr<QWidget> FrmObtiznost::createWindow() {
    auto page = makePage("FrmObtiznost", stageMode());

    picture_ = buildMenuPicture(page->stageArea(), levelMenuPicture(), pMenuGeometry, plineDesign,
                                [this](int index) { PMenu_Click(index); });
    describeWindow(*page, QCoreApplication::translate("FrmObtiznost", "Dublo: obtížnost"));
    picture_.describe(QCoreApplication::translate("FrmObtiznost", "Obtížnost"),
                      {QCoreApplication::translate("FrmObtiznost", "Amatér"),
                       QCoreApplication::translate("FrmObtiznost", "Pokročilý"),
                       QCoreApplication::translate("FrmObtiznost", "Profesionál")});
    QObject::connect(picture_.picMenu, &PictureBox::keyPressed,
                     [this](int key, Qt::KeyboardModifiers) { PicMenu_KeyDown(key); });

    // Alt and the underlined letter, or Tab from the level words and Enter, or a click.
    choices_ = new QPushButton(QCoreApplication::translate("FrmObtiznost", "&Volby hry…"),
                               &page->stageArea());
    choices_->setObjectName(QStringLiteral("choices"));
    choices_->setAutoDefault(false);
    choices_->setCursor(Qt::PointingHandCursor);
    QObject::connect(choices_, &QPushButton::clicked, choices_, [this] {
        if (isLoaded()) {
            navigation_.openChoices();
        }
    });

    placeChoicesButton(page->stage());

    focusOnActivation_ = new FocusOnActivation(*page, *picture_.picMenu);
    picture_.picMenu->setFocus();
    return page;
}

void FrmObtiznost::onStage(const Stage& stage) {
    picture_.restage(stage,
                     levelMenuPictureAt(stage.map(menuPictureSize), page().devicePixelRatioF()));
    placeChoicesButton(stage);
}

void FrmObtiznost::placeChoicesButton(const Stage& stage) {
    if (choices_) {
        choices_->setGeometry(stage.mapEdges(choicesDesign));
        const int line = std::max(1, stage.map(2));
        choices_->setStyleSheet(
            QStringLiteral("QPushButton { font-family: 'Gatineau'; font-size: %1px; color: #c8c800;"
                           " background: #000000; border: %2px solid #000000; }"
                           "QPushButton:hover { color: #ffff00; }"
                           "QPushButton:focus { color: #ffffff; background: #0028aa;"
                           " border-color: #ffffff; }")
                .arg(std::max(1, stage.map(choicesPixels)))
                .arg(line));
    }
}

int FrmObtiznost::underlinedLevel() {
    return isLoaded() ? picture_.underlined() : 0;
}

void FrmObtiznost::underlineLevel(int index) {
    if (isLoaded()) {
        picture_.underline(index);
    }
}

void FrmObtiznost::onUnload() {
    picture_ = {};
    choices_ = nullptr;
    focusOnActivation_ = nullptr;
}

// The picture has the focus as soon as the page is in front, before the window system has
// activated the window: a key queued meanwhile finds it there.
void FrmObtiznost::onShown() {
    if (focusOnActivation_) {
        focusOnActivation_->shownByProgram();
    }
}

void FrmObtiznost::PMenu_Click(int index) {
    if (!isLoaded()) {
        return;
    }
    const Level& chosen = levels[static_cast<std::size_t>(index)];
    showChangesNow(page());
    cues_.play(chosen.cue);
    Difficulty = chosen.difficulty;
    navigation_.openBoard();
}

// A key that reaches the picture from the underline (Tab moved the focus there) is not
// the picture's: only a key pressed while the picture itself has the window's focus
// counts, also when the window system has not yet reported the window active.
void FrmObtiznost::PicMenu_KeyDown(int key) {
    if (key == Qt::Key_Escape && picture_.picMenu &&
        picture_.picMenu->window()->focusWidget() == picture_.picMenu) {
        navigation_.backToMainMenu();
    }
}

} // namespace dublo
