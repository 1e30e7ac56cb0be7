// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/window_registry.h"

#include "app/settings_file.h"
#include "app/sound_switch.h"
#include "game/game_table.h"

#include "platform/window_loss.h"
#include "screens/accessible.h"
#include "screens/flash_notice.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/frm_war.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace dublo {

namespace {

// Once the program ends nothing more is handled: input still queued, and timer ticks
// that fall due before the event loop has stopped, are dropped on the floor.
class SwallowEverything final : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Timer:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }
};

// F11 and M, whatever window they were sent to: like every key, one that was pressed during a
// cue acts once the cue is over, on the page the program has put in front.
class PlayerKeys final : public QObject {
public:
    PlayerKeys(std::function<void()> toggleWindowed, std::function<void()> toggleSound)
        : toggleWindowed_(std::move(toggleWindowed)), toggleSound_(std::move(toggleSound)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const std::function<void()>* action = nullptr;
        if (key->key() == Qt::Key_F11 && modifiers == Qt::NoModifier) {
            action = &toggleWindowed_;
        } else if (key->key() == Qt::Key_M &&
                   (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
            action = &toggleSound_;
        }
        if (!action) {
            return false;
        }
        // The first window or control that sees the key acts on it; held down, it acts once.
        if (!key->isAutoRepeat()) {
            (*action)();
        }
        return true;
    }

private:
    std::function<void()> toggleWindowed_;
    std::function<void()> toggleSound_;
};

} // namespace

WindowRegistry::WindowRegistry(RandomSource& random, CuePlayer& cues, DisplayModeSwitch& display,
                               std::function<void()> stopProcess)
    : cues_(cues), display_(display), stopProcess_(std::move(stopProcess)),
      lossWatch_(std::make_unique<WindowLossWatch>([this] { endProgram(); })) {
    if (!stopProcess_) {
        stopProcess_ = [] { QCoreApplication::exit(0); };
    }
    boardCues_ = std::make_unique<BoardCues>(cues);
    table_ = std::make_unique<GameTable>(random, *boardCues_, *this);
    if (QCoreApplication::instance()) {
        playerKeys_ =
            std::make_unique<PlayerKeys>([this] { toggleWindowed(); }, [this] { toggleSound(); });
    }
}

// The screens go before the game window that holds their pages.
WindowRegistry::~WindowRegistry() {
    boardCues_->showOn(nullptr);
    board_.reset();
    level_.reset();
    menu_.reset();
    war_.reset();
}

GameWindow& WindowRegistry::gameWindow() {
    if (!gameWindow_) {
        gameWindow_ = std::make_unique<GameWindow>();
        // The menus and the board offer no other way out: a close request (Alt+F4, the close
        // box of the window in a window) ends the game.
        gameWindow_->setCloseHandler([this] { endProgram(); });
    }
    return *gameWindow_;
}

void WindowRegistry::start() {
    run({{Op::Show, Window::War}});
}

void WindowRegistry::setUpTable(const TableSetup& setup) {
    table_->setUp(setup);
}

FrmWar& WindowRegistry::frmWar() {
    if (!war_) {
        war_ = std::make_unique<FrmWar>(*this, display_, &placement());
        watch(*war_);
    }
    return *war_;
}

FrmMenu& WindowRegistry::frmMenu() {
    if (!menu_) {
        menu_ = std::make_unique<FrmMenu>(*this, cues_);
        watch(*menu_);
    }
    return *menu_;
}

FrmObtiznost& WindowRegistry::frmObtiznost() {
    if (!level_) {
        level_ = std::make_unique<FrmObtiznost>(*this, cues_);
        watch(*level_);
    }
    return *level_;
}

FrmHra& WindowRegistry::frmHra() {
    if (!board_) {
        board_ = std::make_unique<FrmHra>(*table_);
        board_->setVerbosity(fullNarration_ ? Verbosity::Full : Verbosity::Short);
        board_->onVerbosityChanged([this](Verbosity verbosity) {
            fullNarration_ = verbosity == Verbosity::Full;
            if (settings_) {
                settings_->storeFullNarration(fullNarration_);
            }
        });
        boardCues_->showOn(board_.get());
        watch(*board_);
    }
    return *board_;
}

void WindowRegistry::setFullNarration(bool full) {
    fullNarration_ = full;
    if (board_) {
        board_->setVerbosity(full ? Verbosity::Full : Verbosity::Short);
    }
}

// The notice's close box unloads the notice; the pages go in the game window.
void WindowRegistry::watch(Form& form) {
    form.setUnloadListener([this] { windowUnloaded(); });
    form.setGameWindow(&gameWindow());
    form.setStageMode(stageMode_);
}

Form& WindowRegistry::form(Window window) {
    switch (window) {
    case Window::War:
        return frmWar();
    case Window::Menu:
        return frmMenu();
    case Window::Level:
        return frmObtiznost();
    case Window::Board:
        break;
    }
    return frmHra();
}

void WindowRegistry::run(std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
        if (ended_) {
            return;
        }
        Form& target = form(step.window);
        switch (step.op) {
        case Op::Show:
            target.show();
            active_ = step.window;
            break;
        case Op::Hide:
            target.hide();
            break;
        case Op::Enable:
            target.enable();
            break;
        case Op::Disable:
            target.disable();
            break;
        case Op::Unload:
            target.unload();
            break;
        }
    }
}

// "Ano" (after switching the display) and "Ne" on the notice.
void WindowRegistry::openMainMenuFromNotice() {
    run({{Op::Show, Window::Menu},
         {Op::Enable, Window::Menu},
         {Op::Hide, Window::War},
         {Op::Disable, Window::War}});
}

// "Nová hra" in the main menu, after its cue.
void WindowRegistry::openLevelWindow() {
    run({{Op::Enable, Window::Level}, {Op::Show, Window::Level}, {Op::Unload, Window::Menu}});
}

// A level chosen, after its cue: showing the board loads it, and the load deals.
void WindowRegistry::openBoard() {
    run({{Op::Show, Window::Board}, {Op::Enable, Window::Board}, {Op::Unload, Window::Menu}});
}

// Escape on the level window.
void WindowRegistry::backToMainMenu() {
    run({{Op::Enable, Window::Menu},
         {Op::Show, Window::Menu},
         {Op::Disable, Window::Level},
         {Op::Hide, Window::Level}});
}

// Escape on the board, or the end of a game after its outcome cue.
void WindowRegistry::leaveBoard(NextWindow next) {
    const Window to = next == NextWindow::MainMenu ? Window::Menu : Window::Level;
    run({{Op::Unload, Window::Board}, {Op::Show, to}, {Op::Enable, to}});
}

void WindowRegistry::toggleWindowed() {
    if (ended_ || !gameWindow_ || !gameWindow_->isVisible()) {
        return;
    }
    gameWindow_->toggleWindowed();
    if (settings_) {
        settings_->storeWindowed(placement().windowed());
    }
    if (QWidget* front = frontWidget()) {
        announce(*front, placement().windowed()
                             ? QCoreApplication::translate("WindowRegistry", "V okně")
                             : QCoreApplication::translate("WindowRegistry", "Celá obrazovka"));
    }
}

void WindowRegistry::toggleSound() {
    if (ended_ || !sound_) {
        return;
    }
    sound_->setMuted(!sound_->muted());
    if (settings_) {
        settings_->storeMuted(sound_->muted());
    }
    if (QWidget* front = frontWidget()) {
        const QString said = sound_->muted()
                                 ? QCoreApplication::translate("WindowRegistry", "Zvuk vypnut")
                                 : QCoreApplication::translate("WindowRegistry", "Zvuk zapnut");
        flashNotice(*front, said);
        announce(*front, said); // the notice is no control a screen reader stops at
    }
}

// Closes every window at once and stops: no handler of the program runs any more.
void WindowRegistry::endProgram() {
    if (ended_) {
        return;
    }
    ended_ = true;
    if (gameWindow_) {
        gameWindow_->keepPlace();
        if (settings_ && placement().geometry()) {
            settings_->storeWindow(*placement().geometry(), placement().maximized());
        }
    }
    inputBlock_ = std::make_unique<SwallowEverything>();
    if (auto* application = QCoreApplication::instance()) {
        application->installEventFilter(inputBlock_.get());
    }
    for (Form* form :
         std::initializer_list<Form*>{war_.get(), menu_.get(), level_.get(), board_.get()}) {
        if (form) {
            form->disable();
            form->hide();
        }
    }
    if (gameWindow_) {
        gameWindow_->hide();
    }
    stopProcess_();
}

// What the player sees in front: the page in front of the game window, or the notice.
QWidget* WindowRegistry::frontWidget() const {
    if (!active_) {
        return nullptr;
    }
    if (*active_ == Window::War) {
        return war_ && war_->isLoaded() ? &war_->page() : nullptr;
    }
    return gameWindow_ ? gameWindow_->frontPage() : nullptr;
}

// The program also ends when no screen is loaded any more: closing the notice by its
// close box before answering it.
void WindowRegistry::windowUnloaded() {
    for (const Form* form :
         std::initializer_list<const Form*>{war_.get(), menu_.get(), level_.get(), board_.get()}) {
        if (form && form->isLoaded()) {
            return;
        }
    }
    endProgram();
}

} // namespace dublo
