// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/game_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedLayout>
#include <QTimer>

namespace dublo {

namespace {

void paintBlack(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::black);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// A control the keyboard's focus can go to on a page that is in front.
bool canTakeFocus(const QWidget& control, const QWidget& page) {
    return control.isEnabled() && control.isVisibleTo(&page) &&
           (control.focusPolicy() & Qt::TabFocus) != 0;
}

// Whether the program gives a full-screen window the size of its screen itself. On X11 no window
// manager may be there to do it. A Wayland compositor always does, and gives the window back the
// size it had in a window when it leaves the full screen: the size of the screen set meanwhile
// would become that size.
bool coversScreenItself() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

Page::Page(const char* objectName, StageMode mode) : mode_(mode), stageArea_(new QWidget(this)) {
    setObjectName(QString::fromLatin1(objectName));
    paintBlack(*this);
    resize(designScreen);
    stageArea_->setGeometry(stage_.rect());
}

void Page::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refit();
}

void Page::refit() {
    const Stage stage = Stage::fit(size(), mode_);
    const qreal ratio = devicePixelRatioF();
    if (stage == stage_ && ratio == ratio_) {
        return;
    }
    stage_ = stage;
    ratio_ = ratio;
    stageArea_->setGeometry(stage_.rect());
    if (stageListener_) {
        stageListener_(stage_);
    }
}

QWidget* Page::keptFocus() const {
    return keptFocus_ && isAncestorOf(keptFocus_) && canTakeFocus(*keptFocus_, *this) ? keptFocus_
                                                                                      : nullptr;
}

GameWindow::GameWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), shown_(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("Dublo"));
    setWindowTitle(QStringLiteral("Dublo"));
    paintBlack(*this);
    shown_->setContentsMargins(0, 0, 0, 0);
    // The window's size is the placement's, whatever the pages on it.
    shown_->setSizeConstraint(QLayout::SetNoConstraint);
    resize(designScreen);
}

GameWindow::~GameWindow() = default;

void GameWindow::addPage(Page& page) {
    // Qt drops a focus control set before the page had its parent: the page keeps it.
    QWidget* designed = page.focusWidget();
    page.hide();
    page.setParent(this);
    page.setGeometry(rect());
    if (designed && !page.keptFocus()) {
        page.keepFocus(designed);
    }
}

void GameWindow::showPage(Page& page) {
    if (shown_->currentWidget() == &page) {
        return;
    }
    leaveFront();
    // From where it stood on the stack, if it was shown, to the top.
    shown_->removeWidget(&page);
    page.setGeometry(rect());
    shown_->addWidget(&page);
    shown_->setCurrentWidget(&page);
    focusFront();
}

void GameWindow::hidePage(Page& page) {
    const bool inFront = shown_->currentWidget() == &page;
    if (inFront) {
        leaveFront();
    }
    // The page under it, if any, comes to the front before it is hidden.
    shown_->removeWidget(&page);
    if (inFront) {
        focusFront();
    }
}

Page* GameWindow::frontPage() const {
    return qobject_cast<Page*>(shown_->currentWidget());
}

// Only the page in front is on the screen: those under it are covered whole, and hidden they
// cost no painting, take no input and no focus, and are not shown to assistive technology.
// The focus goes with the page: the control that had it when the page left the front gets it
// back (at the first time, the control the page was built with focused), or else the first in
// tab order.
void GameWindow::leaveFront() {
    Page* front = frontPage();
    QWidget* focus = focusWidget();
    if (front && focus && front->isAncestorOf(focus)) {
        front->keepFocus(focus);
        focus->clearFocus(); // rather than let Qt pass it to a control of another page
    }
}

void GameWindow::focusFront() {
    Page* front = frontPage();
    if (!front) {
        return;
    }
    QWidget* target = front->keptFocus();
    for (QWidget* next = front->nextInFocusChain(); !target && next && next != front;
         next = next->nextInFocusChain()) {
        if (front->isAncestorOf(next) && canTakeFocus(*next, *front)) {
            target = next;
        }
    }
    if (target) {
        target->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void GameWindow::present() {
    const QRect place = placement_.geometryOn(screen());
    if (placement_.windowed()) {
        setFramed(true);
        shownInWindow_ = true;
        if (!coversScreenItself() && isVisible() && isFullScreen()) {
            // A Wayland compositor puts the window back where it was; it gets its size once the
            // compositor has let it go (eventFilter).
            leavingFullScreen_ = place.size();
            setWindowState(windowState() & ~Qt::WindowFullScreen);
        } else {
            // A window manager that sizes the window itself as it leaves the full screen is
            // told the place again once it has (changeEvent). A Wayland compositor here shows
            // the window for the first time, at this size: a size given later, as it goes from
            // maximised to minimised, would not be the one the compositor asked for, and weston
            // would end the program.
            if (coversScreenItself()) {
                windowedPlace_ = place;
            }
            setWindowState(windowState() & ~Qt::WindowFullScreen);
            setGeometry(place);
        }
        followWindowScreen();
        if (placement_.maximized() && !leavingFullScreen_) {
            showMaximized();
        } else {
            showNormal();
        }
    } else {
        windowedPlace_.reset();
        if (coversScreenItself()) {
            setFramed(false);
        } else if (!isVisible()) {
            // A compositor leaves the frame out of the full screen itself, and gives the window
            // back the size it had, frame and all, as it leaves the full screen: the size it
            // opens at in a window.
            setFramed(true);
            resize(place.size());
        }
        coverScreen();
        showFullScreen();
    }
    raise();
    activateWindow();
}

// The frame changes on the window as it stands: setWindowFlags() would hide a shown window and
// show it again, and the window system would not make it active again.
void GameWindow::setFramed(bool framed) {
    const Qt::WindowFlags flags =
        framed ? Qt::WindowFlags(Qt::Window) : (Qt::Window | Qt::FramelessWindowHint);
    if (windowFlags() == flags) {
        return;
    }
    overrideWindowFlags(flags);
    if (QWindow* handle = windowHandle()) {
        handle->setFlags(flags);
    }
}

void GameWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !windowedPlace_ ||
        (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized))) {
        return;
    }
    const QRect place = *windowedPlace_;
    windowedPlace_.reset();
    QTimer::singleShot(0, this, [this, place] {
        if (placement_.windowed() && !(windowState() & ~Qt::WindowActive) && geometry() != place) {
            setGeometry(place);
        }
    });
}

// A Wayland compositor takes a window out of the full screen with its next picture, and Qt
// sends none when the window keeps its size (weston would keep it full screen, centred on
// black); the size Qt gives it then may lack its frame. Once the compositor has answered, the
// window gets the size it goes to in a window, and is drawn anew. A maximised window is
// maximised only then: asked in the same breath as the end of the full screen, weston would
// answer with a maximised state of no size, and end the program at the window's next picture.
bool GameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == followedWindow_ && event->type() == QEvent::WindowStateChange &&
        leavingFullScreen_ &&
        !(followedWindow_->windowStates() & (Qt::WindowFullScreen | Qt::WindowMinimized))) {
        const QSize size = *leavingFullScreen_;
        leavingFullScreen_.reset();
        // Through another size: a new size makes the toolkit draw a new picture, with room for
        // the frame, and send it.
        QTimer::singleShot(0, this, [this, size] {
            if (isMaximized() || isFullScreen() || !placement_.windowed()) {
                return;
            }
            if (placement_.maximized()) {
                showMaximized();
                return;
            }
            resize(size.width(), size.height() - 1);
            QTimer::singleShot(0, this, [this, size] {
                if (!isMaximized() && !isFullScreen()) {
                    resize(size);
                }
            });
        });
    }
    return QWidget::eventFilter(watched, event);
}

// The window stays mapped: a Wayland compositor puts a window that leaves the full screen back
// where it was, while it places a window shown anew where it likes (weston: anywhere). Only a
// window that has never been in a window is shown anew in one: a compositor would put it in the
// screen's corner, while it places a new window as it places every other (mutter, KWin:
// centred).
void GameWindow::toggleWindowed() {
    keepPlace();
    placement_.setWindowed(!placement_.windowed());
    if (placement_.windowed() && !shownInWindow_ && isVisible() && !coversScreenItself()) {
        hide();
    }
    present();
}

void GameWindow::keepPlace() {
    placement_.keep(*this);
}

// Covers the screen the window is on, now and whenever that screen changes its size (a display
// mode switch) or the window moves to another screen. Without a window manager nobody else sizes
// the window to the screen; a Wayland compositor does it itself.
void GameWindow::coverScreen() {
    if (!followedWindow_ || followedWindow_ != windowHandle()) {
        followWindowScreen();
        return;
    }
    if (const QScreen* current = screen(); current && coversScreenItself()) {
        setGeometry(current->geometry());
    }
}

// The native window exists from here on; it tells when it moves to another screen.
void GameWindow::followWindowScreen() {
    create();
    QWindow* handle = windowHandle();
    if (!handle || handle == followedWindow_) {
        return;
    }
    followedWindow_ = handle;
    handle->installEventFilter(this);
    connect(handle, &QWindow::screenChanged, this, &GameWindow::followScreen);
    followScreen(screen());
}

void GameWindow::followScreen(QScreen* screen) {
    disconnect(screenGeometry_);
    if (!screen) {
        return;
    }
    screenGeometry_ = connect(screen, &QScreen::geometryChanged, this, [this](const QRect& area) {
        if (isVisible() && !placement_.windowed() && coversScreenItself()) {
            setGeometry(area);
        }
    });
    if (!placement_.windowed() && coversScreenItself()) {
        setGeometry(screen->geometry());
    }
    // Another screen may draw at another pixel ratio, with the same size.
    for (Page* page : findChildren<Page*>(Qt::FindDirectChildrenOnly)) {
        page->refit();
    }
}

// The stack sizes the page in front; the others, under it or not shown, are kept at the window's
// size too, so that each comes to the front as it will be drawn.
void GameWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (Page* page : findChildren<Page*>(Qt::FindDirectChildrenOnly)) {
        page->setGeometry(rect());
    }
}

void GameWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (closeHandler_) {
        closeHandler_();
    }
}

Stage stageOf(const QWidget& control) {
    for (const QWidget* widget = &control; widget; widget = widget->parentWidget()) {
        if (const auto* page = qobject_cast<const Page*>(widget)) {
            return page->stage();
        }
    }
    return {};
}

} // namespace dublo
