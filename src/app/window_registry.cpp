// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/window_registry.h"

#include "game/game_table.h"

#include "platform/key_delivery.h"
#include "platform/window_loss.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/frm_war.h"
#include "screens/hand_over.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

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

} // namespace

WindowRegistry::WindowRegistry(RandomSource& random, CuePlayer& cues, DisplayModeSwitch& display,
                               std::function<void()> stopProcess)
    : cues_(cues), display_(display), stopProcess_(std::move(stopProcess)),
      keys_(std::make_unique<KeysToActiveWindow>([this]() -> QWindow* {
          QWidget* window = activeWindow();
          return window ? window->windowHandle() : nullptr;
      })),
      lossWatch_(std::make_unique<WindowLossWatch>([this] { endProgram(); })) {
    if (!stopProcess_) {
        stopProcess_ = [] { QCoreApplication::exit(0); };
    }
    table_ = std::make_unique<GameTable>(random, cues, *this);
    handOver_ = std::make_unique<ScreenHandOver>();
}

WindowRegistry::~WindowRegistry() = default;

void WindowRegistry::start() {
    run({{Op::Show, Window::War}});
}

FrmWar& WindowRegistry::frmWar() {
    if (!war_) {
        war_ = std::make_unique<FrmWar>(*this, display_);
        watch(*war_, false);
    }
    return *war_;
}

FrmMenu& WindowRegistry::frmMenu() {
    if (!menu_) {
        menu_ = std::make_unique<FrmMenu>(*this, cues_);
        watch(*menu_, true);
    }
    return *menu_;
}

FrmObtiznost& WindowRegistry::frmObtiznost() {
    if (!level_) {
        level_ = std::make_unique<FrmObtiznost>(*this, cues_);
        watch(*level_, true);
    }
    return *level_;
}

FrmHra& WindowRegistry::frmHra() {
    if (!board_) {
        board_ = std::make_unique<FrmHra>(*table_);
        watch(*board_, true);
    }
    return *board_;
}

void WindowRegistry::watch(Form& form, bool fullScreen) {
    form.setUnloadListener([this] { windowUnloaded(); });
    form.setHandOver(handOver_.get());
    if (fullScreen) {
        form.setStageMode(stageMode_);
        // A borderless full-screen window offers no other way out: a close request
        // (Alt+F4) ends the game. The notice's close box unloads the notice.
        form.setCloseHandler([this] { endProgram(); });
    }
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
    cues_.prepare();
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

// Closes every window at once and stops: no handler of the program runs any more.
void WindowRegistry::endProgram() {
    if (ended_) {
        return;
    }
    ended_ = true;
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
    handOver_->finish();
    stopProcess_();
}

QWidget* WindowRegistry::activeWindow() const {
    if (!active_) {
        return nullptr;
    }
    Form* active = nullptr;
    switch (*active_) {
    case Window::War:
        active = war_.get();
        break;
    case Window::Menu:
        active = menu_.get();
        break;
    case Window::Level:
        active = level_.get();
        break;
    case Window::Board:
        active = board_.get();
        break;
    }
    return active && active->isLoaded() ? &active->window() : nullptr;
}

// The program also ends when no window is loaded any more: closing the notice by its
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
