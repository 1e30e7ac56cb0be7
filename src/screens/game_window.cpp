// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/game_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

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

GameWindow::GameWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Dublo"));
    setWindowTitle(QStringLiteral("Dublo"));
    paintBlack(*this);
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
    std::erase(shown_, &page);
    shown_.emplace_back(&page);
    restack();
}

void GameWindow::hidePage(Page& page) {
    std::erase(shown_, &page);
    restack();
}

Page* GameWindow::frontPage() const {
    return front_;
}

// Only the page in front is on the screen: those under it are covered whole, and hidden they
// cost no painting, take no input and no focus, and are not shown to assistive technology.
// The focus goes with the page: the control that had it when the page left the front gets it
// back (at the first time, the control the page was built with focused), or else the first in
// tab order.
void GameWindow::restack() {
    std::erase_if(shown_, [](const QPointer<Page>& page) { return page.isNull(); });
    Page* front = shown_.empty() ? nullptr : shown_.back().data();
    if (front == front_) {
        return;
    }
    Page* old = front_;
    front_ = front;
    if (old) {
        QWidget* focus = focusWidget();
        if (focus && old->isAncestorOf(focus)) {
            old->keepFocus(focus);
            focus->clearFocus(); // rather than let Qt pass it to a control of another page
        }
    }
    if (front) {
        front->show();
        front->raise();
    }
    if (old) {
        old->hide();
    }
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
        // A window system that sizes the window itself as it leaves the full screen (a Wayland
        // compositor: to the size it had before) is told the place again once it has
        // (changeEvent).
        windowedPlace_ = place;
        setFramed(true);
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        setGeometry(place);
        followWindowScreen();
        if (placement_.maximized()) {
            showMaximized();
        } else {
            showNormal();
        }
    } else {
        windowedPlace_.reset();
        setFramed(false);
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

void GameWindow::toggleWindowed() {
    keepPlace();
    placement_.setWindowed(!placement_.windowed());
    // A Wayland compositor keeps the size a window had before the full screen, and the frame
    // the toolkit drew, whatever the window asks for then (weston: a window the size of the
    // screen, running off it); a window shown anew starts in the mode it asks for.
    if (isVisible() && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        hide();
    }
    present();
}

void GameWindow::keepPlace() {
    placement_.keep(*this);
}

// Covers the screen the window is on, now and whenever that screen changes its size (a display
// mode switch) or the window moves to another screen. Without a window manager nobody else sizes
// the window to the screen.
void GameWindow::coverScreen() {
    if (!followedWindow_ || followedWindow_ != windowHandle()) {
        followWindowScreen();
        return;
    }
    if (const QScreen* current = screen()) {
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
    connect(handle, &QWindow::screenChanged, this, &GameWindow::followScreen);
    followScreen(screen());
}

void GameWindow::followScreen(QScreen* screen) {
    disconnect(screenGeometry_);
    if (!screen) {
        return;
    }
    screenGeometry_ = connect(screen, &QScreen::geometryChanged, this, [this](const QRect& area) {
        if (isVisible() && !placement_.windowed()) {
            setGeometry(area);
        }
    });
    if (!placement_.windowed()) {
        setGeometry(screen->geometry());
    }
    // Another screen may draw at another pixel ratio, with the same size.
    for (Page* page : findChildren<Page*>(Qt::FindDirectChildrenOnly)) {
        page->refit();
    }
}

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
