// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/frm_war.h"

#include "platform/frame_ahead.h"
#include "screens/accessible.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace dublo {

namespace {

const QSize clientArea(374, 312);

const char* const noticeText = QT_TRANSLATE_NOOP(
    "FrmWar",
    "  Požadavky jsou následující, hra potřebuje velikost písma 125% jinak hrozí posunování "
    "tlačítek a různé podobné věci. Dále hra vyžaduje rozlišení 1024 x 768 po kliknutí na Ano "
    "se rozlišení přepne, ale písmo si v nastavení musíte změnit sami. Pokud máte aktuální "
    "rozlišení 1024 x 768 stačí dát Ne. Pokud nemůže potřebné rozlišení nastavit nebo ho váš "
    "počítač nepodporuje dejte buď Ne, ale nezaručuji 100% běh programu, nebo dejte konec a "
    "program se vypne.");

// A push button that Return and keypad Enter press while it has the focus, as Space
// does; it is never the window's default button.
class NoticeButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!event->isAutoRepeat()) {
                click();
            }
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// The notice cannot grow. Where the window system offers to maximise it all the same (on
// Wayland Qt draws the title bar itself, with that button on every window), the request is
// turned down. A Wayland compositor may answer it before the program can: weston maximises the
// window, and ends a program whose window then keeps another size. So from the moment the
// window asks, it may take the size the compositor gives it; once maximised, it asks to be
// restored, and once restored it is of its fixed size again. A compositor that does not
// maximise a window of a fixed size (mutter, KWin) answers nothing: the notice is of its fixed
// size again a second after it asked.
class NoticeWindow final : public QWidget {
public:
    NoticeWindow(QSize size, Qt::WindowFlags flags) : QWidget(nullptr, flags), size_(size) {
        setFixedSize(size_);
        unanswered_.setSingleShot(true);
        unanswered_.setInterval(1000);
        connect(&unanswered_, &QTimer::timeout, this, [this] {
            if (!(watched_ && watched_->windowStates() & Qt::WindowMaximized)) {
                setFixedSize(size_);
            }
        });
    }

    // Hidden for the rest of the run, the notice leaves the desktop: its native window goes, and
    // with it the notice's place among the program's windows that a screen reader lists.
    void leaveTheDesktop() { destroy(); }

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        QWindow* handle = windowHandle();
        if (!handle || handle == watched_) {
            return;
        }
        watched_ = handle;
        handle->installEventFilter(this);
        // Emitted as the window asks, before the request leaves the program.
        connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state == Qt::WindowMaximized) {
                setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                unanswered_.start();
            }
        });
    }

    // The window system's word on the window's state: the program's own requests send none.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == watched_ && event->type() == QEvent::WindowStateChange) {
            if (watched_->windowStates() & Qt::WindowMaximized) {
                unanswered_.stop();
                QTimer::singleShot(
                    0, this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); });
            } else if (maximumSize() != size_ && !unanswered_.isActive()) {
                // Restored: the window has the size it had again.
                setFixedSize(size_);
            }
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QSize size_;
    QPointer<QWindow> watched_;
    QTimer unanswered_;
};

// "Ano" switches the display mode for the full-screen game; a game in a window needs no switch.
void offerModeSwitch(QPushButton& ano, bool windowed) {
    ano.setEnabled(!windowed);
    const QString why =
        windowed ? QCoreApplication::translate(
                       "FrmWar", "Hra poběží v okně, rozlišení obrazovky není třeba měnit.")
                 : QString();
    ano.setToolTip(why);
    ano.setAccessibleDescription(why);
}

// Qt gives a disabled button no tooltip events: the window shows the button's tooltip for it.
class DisabledButtonTips final : public QObject {
public:
    DisabledButtonTips(QWidget& window, QPushButton& button)
        : QObject(&window), window_(window), button_(button) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || event->type() != QEvent::ToolTip || button_.isEnabled() ||
            button_.toolTip().isEmpty()) {
            return false;
        }
        const auto* help = static_cast<QHelpEvent*>(event);
        if (!button_.geometry().contains(help->pos())) {
            return false;
        }
        QToolTip::showText(help->globalPos(), button_.toolTip(), &button_);
        return true;
    }

private:
    QWidget& window_;
    QPushButton& button_;
};

QPushButton* makeButton(QWidget& window, const char* name, const char* text, int left) {
    auto* button = new NoticeButton(QCoreApplication::translate("FrmWar", text), &window);
    button->setObjectName(name);
    button->setGeometry(left, 270, 71, 31);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

std::unique_ptr<QWidget> FrmWar::createWindow() {
    // A fixed single border: title bar and close box, nothing to resize the window by.
    auto window = std::make_unique<NoticeWindow>(
        clientArea, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setObjectName("FrmWar");
    // Asked now, the window manager's frame is known by the time the notice is built.
    FrameAhead windowFrame(*window);
    window->setWindowTitle(QCoreApplication::translate("FrmWar", "Chcete změnit rozlišení ?"));
    // A screen reader reads a dialog's description as it opens, before the focused button:
    // the notice's text, which it would not find in the frame.
    setAccessibleRole(*window, QAccessible::Dialog);
    window->setAccessibleDescription(QCoreApplication::translate("FrmWar", noticeText).trimmed());

    // The buttons come first: they are first in the tab order, "Ano" before all.
    QPushButton* ano = makeButton(*window, "Ano", QT_TRANSLATE_NOOP("FrmWar", "Ano"), 50);
    QPushButton* ne = makeButton(*window, "Ne", QT_TRANSLATE_NOOP("FrmWar", "Ne"), 150);
    QPushButton* konec = makeButton(*window, "Command1", QT_TRANSLATE_NOOP("FrmWar", "Konec"), 250);
    QWidget::setTabOrder(ano, ne);
    QWidget::setTabOrder(ne, konec);
    QObject::connect(ano, &QPushButton::clicked, [this] { Ano_Click(); });
    QObject::connect(ne, &QPushButton::clicked, [this] { Ne_Click(); });
    QObject::connect(konec, &QPushButton::clicked, [this] { Command1_Click(); });

    auto* frame = new QGroupBox(QCoreApplication::translate("FrmWar", "Upozornění"), window.get());
    frame->setObjectName("Frame1");
    frame->setGeometry(10, 10, 351, 251);
    auto* label = new QLabel(QCoreApplication::translate("FrmWar", noticeText), frame);
    label->setObjectName("Label1");
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(10, 30, 331, 211);

    // Centred by its whole frame, title bar included; the window's client area is placed inside
    // it.
    const QMargins margins = windowFrame.margins();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed({}, clientArea.grownBy(margins));
        placed.moveCenter(screen->geometry().center());
        window->setGeometry(placed.marginsRemoved(margins));
    }
    if (placement_) {
        offerModeSwitch(*ano, placement_->windowed());
        new DisabledButtonTips(*window, *ano);
        if (placement_->windowed()) {
            // A screen reader skips the disabled "Ano" the text speaks of: it hears why.
            window->setAccessibleDescription(window->accessibleDescription() + QLatin1Char(' ') +
                                             ano->accessibleDescription());
        }
    }
    ano->setFocus();
    return window;
}

void FrmWar::onHidden() {
    static_cast<NoticeWindow&>(page()).leaveTheDesktop();
}

void FrmWar::Ano_Click() {
    display_.switchTo1024x768();
    navigation_.openMainMenuFromNotice();
}

void FrmWar::Ne_Click() {
    navigation_.openMainMenuFromNotice();
}

void FrmWar::Command1_Click() {
    navigation_.endProgram();
}

} // namespace dublo
