// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/window_registry.h"

#include "app/records_file.h"
#include "app/settings_file.h"
#include "app/sound_switch.h"
#include "game/clock.h"
#include "game/game_table.h"
#include "game/records.h"
#include "media/pictures/card_set.h"
#include "screens/card_set_chooser.h"

#include "platform/window_loss.h"
#include "screens/accessible.h"
#include "screens/board_access.h"
#include "screens/flash_notice.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/frm_records.h"
#include "screens/frm_war.h"

#include "game/difficulty.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <string_view>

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

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const std::function<void()>* action = nullptr;
        if (key->key() == Qt::Key_F11 && modifiers == Qt::NoModifier) {
            action = &toggleWindowed_;
        } else if (key->key() == Qt::Key_M &&
                   (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) &&
                   !qobject_cast<QLineEdit*>(watched) &&
                   !qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            // In a name being typed, M is a letter.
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

// The word of the level screen that stands for a level text, -1 for none.
int levelWord(const std::string& level) {
    const std::array<std::string_view, 3> words{level::Amater, level::Pokrocily,
                                                level::Profesional};
    for (std::size_t index = 0; index < words.size(); ++index) {
        if (words[index] == level) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// A side's name in the records: as the board shows it.
std::string nameAsShown(const TableShown& table, int side) {
    return sideName(table.sides, side, table.names).toStdString();
}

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
    systemClock_ = std::make_unique<SystemClock>();
    setClock(*systemClock_);
    if (QCoreApplication::instance()) {
        playerKeys_ =
            std::make_unique<PlayerKeys>([this] { toggleWindowed(); }, [this] { toggleSound(); });
    }
}

// The screens go before the game window that holds their pages.
WindowRegistry::~WindowRegistry() {
    table_->setWatcher(nullptr);
    boardCues_->showOn(nullptr);
    board_.reset();
    choicesPage_.reset();
    recordsPage_.reset();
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

void WindowRegistry::setRecords(RecordsFile* records) {
    records_ = records;
    recorder_->setSink(records);
}

void WindowRegistry::setClock(Clock& clock) {
    table_->setWatcher(nullptr);
    recorder_ = std::make_unique<GameRecorder>(clock, nameAsShown);
    recorder_->setSink(records_);
    table_->setWatcher(recorder_.get());
    if (board_) {
        board_->setProgress(recorder_.get());
    }
}

void WindowRegistry::setTurnsAndTimeShown(bool shown) {
    turnsAndTimeShown_ = shown;
    if (board_) {
        board_->setTurnsAndTimeShown(shown);
    }
}

void WindowRegistry::start() {
    run({{Op::Show, Window::War}});
}

void WindowRegistry::setUpTable(const TableSetup& setup) {
    run_.table = setup;
    TableSetup dealt = setup;
    if (cards_) {
        // A set too small for the board deals on the largest board it fills.
        dealt.faces = cards_->faces();
        if (const std::vector<BoardSize> filled = boardsFilled(dealt.faces);
            !filled.empty() && dealt.faces < dealt.board.pairs()) {
            dealt.board = filled.back();
        }
    }
    table_->setUp(dealt);
}

void WindowRegistry::setCardSet(std::shared_ptr<const CardSet> cards) {
    cards_ = std::move(cards);
    if (board_) {
        board_->setCardSet(cards_);
    }
    setUpTable(run_.table);
}

void WindowRegistry::setCardChoice(const QString& cardsFolder, const QString& choice) {
    cardsFolder_ = cardsFolder;
    cardChoice_ = choice;
}

// A set chosen on the choices page: the board's from the next game on, and kept for the next
// run.
void WindowRegistry::cardsChosen(const QString& choice, std::shared_ptr<const CardSet> cards) {
    cardChoice_ = choice;
    setCardSet(std::move(cards));
    if (settings_) {
        settings_->storeCards(choice);
    }
}

void WindowRegistry::setChoices(const GameChoices& remembered, const TableSetup& ofRun) {
    remembered_ = remembered;
    run_ = remembered;
    setUpTable(ofRun);
}

// A change on the choices page: the table of the next game, and what the settings keep. Only
// what the player changed is kept, so that a command line's option the player left alone is
// not remembered.
void WindowRegistry::choicesChanged(const GameChoices& now) {
    TableSetup& kept = remembered_.table;
    if (now.table.humans != run_.table.humans) {
        kept.humans = now.table.humans;
    }
    if (now.table.computer != run_.table.computer) {
        kept.computer = now.table.computer;
    }
    if (now.table.board != run_.table.board) {
        kept.board = now.table.board;
    }
    for (std::size_t human = 0; human < kept.names.size(); ++human) {
        if (now.table.names[human] != run_.table.names[human]) {
            kept.names[human] = now.table.names[human];
        }
    }
    const bool newLevel = now.level != run_.level;
    if (newLevel) {
        remembered_.level = now.level;
    }
    run_.level = now.level;
    setUpTable(now.table);
    if (newLevel && level_) {
        level_->underlineLevel(levelWord(now.level));
    }
    storeChoices();
}

void WindowRegistry::storeChoices() {
    if (settings_) {
        settings_->storeChoices(remembered_.table, remembered_.level);
    }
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

FrmVolby& WindowRegistry::frmVolby() {
    if (!choicesPage_) {
        choicesPage_ = std::make_unique<FrmVolby>(*this);
        choicesPage_->setChangeListener([this](const GameChoices& now) { choicesChanged(now); });
        choicesPage_->setCardListener(
            [this](const QString& choice, std::shared_ptr<const CardSet> cards) {
                cardsChosen(choice, std::move(cards));
            });
        watch(*choicesPage_);
    }
    return *choicesPage_;
}

FrmHra& WindowRegistry::frmHra() {
    if (!board_) {
        board_ = std::make_unique<FrmHra>(*table_);
        if (cards_) {
            board_->setCardSet(cards_);
        }
        board_->setProgress(recorder_.get());
        board_->setTurnsAndTimeShown(turnsAndTimeShown_);
        board_->setTurnsAndTimeListener([this](bool shown) {
            turnsAndTimeShown_ = shown;
            if (settings_) {
                settings_->storeTurnsAndTime(shown);
            }
        });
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

FrmRecords& WindowRegistry::frmRecords() {
    if (!recordsPage_) {
        recordsPage_ = std::make_unique<FrmRecords>(
            *this, [this] { return records_ ? records_->read() : RecordsContent{}; });
        watch(*recordsPage_);
    }
    return *recordsPage_;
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
    case Window::Choices:
        return frmVolby();
    case Window::Records:
        return frmRecords();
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
    const bool first = !frmObtiznost().isLoaded();
    run({{Op::Enable, Window::Level}, {Op::Show, Window::Level}, {Op::Unload, Window::Menu}});
    // The level the choices remember is the one Enter starts; with none the design's underline.
    if (first && !remembered_.level.empty() && run_.table.computer && !ended_) {
        frmObtiznost().underlineLevel(levelWord(remembered_.level));
    }
}

// A level chosen, after its cue: showing the board loads it, and the load deals. The level
// chosen is the computer's level of the choices too; remembered where the choices have one.
void WindowRegistry::openBoard() {
    if (run_.table.computer && Difficulty != run_.level) {
        run_.level = Difficulty;
        if (!remembered_.level.empty()) {
            remembered_.level = Difficulty;
            storeChoices();
        }
    }
    run({{Op::Show, Window::Board}, {Op::Enable, Window::Board}, {Op::Unload, Window::Menu}});
}

// Escape on the level window.
void WindowRegistry::backToMainMenu() {
    run({{Op::Enable, Window::Menu},
         {Op::Show, Window::Menu},
         {Op::Disable, Window::Level},
         {Op::Hide, Window::Level}});
}

// The way to the game choices on the level window: the choices come in front of it.
void WindowRegistry::openChoices() {
    frmVolby().setChoices(run_);
    frmVolby().setCards(cardsFolder_, cardChoice_, cards_);
    run({{Op::Show, Window::Choices}, {Op::Enable, Window::Choices}});
}

// Escape or "Zpět" on the choices: the level window in front again, its picture focused.
void WindowRegistry::backFromChoices() {
    run({{Op::Unload, Window::Choices}, {Op::Show, Window::Level}});
}

// The records page over the menu, and back to the menu as it was.
void WindowRegistry::openRecords() {
    run({{Op::Show, Window::Records}, {Op::Enable, Window::Records}});
}

void WindowRegistry::closeRecords() {
    run({{Op::Unload, Window::Records}, {Op::Show, Window::Menu}, {Op::Enable, Window::Menu}});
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
    // A game on the board when the window closes is kept as left.
    if (board_ && board_->isLoaded()) {
        table_->leaveUnfinished();
    }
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
         std::initializer_list<Form*>{war_.get(), menu_.get(), level_.get(), board_.get(),
                                      choicesPage_.get(), recordsPage_.get()}) {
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
         std::initializer_list<const Form*>{war_.get(), menu_.get(), level_.get(), board_.get(),
                                            choicesPage_.get(), recordsPage_.get()}) {
        if (form && form->isLoaded()) {
            return;
        }
    }
    endProgram();
}

} // namespace dublo
