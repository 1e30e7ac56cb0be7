// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/frm_menu.h"

#include "game/cues.h"
#include "media/pictures/picture_store.h"
#include "platform/display_sync.h"
#include "screens/accessible.h"
#include "screens/page_keys.h"
#include "screens/picture_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>

namespace dublo {

namespace {

// The four hot spots inside the picture and the underline's design place, in twips.
constexpr std::array<TwipsRect, 4> pMenuGeometry = {{{360, 550, 3732, 750},
                                                     {360, 1900, 2532, 750},
                                                     {360, 3270, 3732, 750},
                                                     {360, 4680, 2532, 750}}};
constexpr TwipsRect plineDesign = {360, 1440, 3732, 75};

constexpr int laLeft = 3720;
constexpr int laTop = 7680;
constexpr int napDesignLeft = 12000;
// Where "Nápověda" starts the help line, and how far each timer tick moves it left.
constexpr int napStartLeft = 12500;
constexpr int napStep = 70;
constexpr int napTop = 8400;
// "Times New Roman" bold 24 pt on 120 dpi.
constexpr int napPixelSize = 40;
// 1/64 s, the granularity at which the two timers ticked on the desktop they were made on.
constexpr qint64 tickNanoseconds = 1'000'000'000 / 64;
// The records button, in the top right corner, clear of the picture and the help line's path.
constexpr QPoint recordsTopRight(1004, 20);
constexpr int recordsPixels = 20;
constexpr int recordsRoom = 1004 - 720; // right of the picture

// What the author strip says in its lettering.
const char* const authorText =
    QT_TRANSLATE_NOOP("FrmMenu", "Dublo team, www.dublo.example, dublo@dublo.example");
const char* const napText = QT_TRANSLATE_NOOP(
    "FrmMenu",
    " Cílem hry je získat co největší počet dvojic. Pokud se vám podaří obrátit dvě stejná "
    "políčka máte bod a jedete ještě jednou. Hra pro normální běh potřebuje zvukovou kartu.");

QTimer* makeTimer(QWidget& window, const char* name) {
    auto* timer = new QTimer(&window);
    timer->setObjectName(name);
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

} // namespace

std::unique_ptr<QWidget> FrmMenu::createWindow() {
    registerBundledFonts();   // the help line's type, at the first use
    napLeft_ = napDesignLeft; // the page may be staged before it is loaded
    auto page = makePage("FrmMenu", stageMode());
    QWidget& stage = page->stageArea();

    picture_ = buildMenuPicture(stage, mainMenuPicture(), pMenuGeometry, plineDesign,
                                [this](int index) { PMenu_Click(index); });
    describeWindow(*page, QCoreApplication::translate("FrmMenu", "Dublo: hlavní nabídka"));
    picture_.describe(QCoreApplication::translate("FrmMenu", "Hlavní nabídka"),
                      {QCoreApplication::translate("FrmMenu", "Nová hra"),
                       QCoreApplication::translate("FrmMenu", "Autor"),
                       QCoreApplication::translate("FrmMenu", "Nápověda"),
                       QCoreApplication::translate("FrmMenu", "Konec")});

    la_ = new PictureBox(&stage);
    la_->setObjectName("LA");
    la_->setBackground(QApplication::palette().color(QPalette::ButtonText));
    la_->move(twipsToPixels(laLeft), twipsToPixels(laTop));
    la_->setPicture(authorStripPicture());
    la_->hide();
    // The strip's lettering as text, for a screen reader's reading keys.
    setAccessibleRole(*la_, QAccessible::StaticText);
    describe(*la_, QCoreApplication::translate("FrmMenu", authorText));

    nap_ = new QLabel(QCoreApplication::translate("FrmMenu", napText), &stage);
    nap_->setObjectName("Nap");
    QFont font("Times New Roman");
    font.setBold(true);
    font.setPixelSize(napPixelSize);
    nap_->setFont(font);
    QPalette palette = nap_->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    nap_->setPalette(palette);
    nap_->setAutoFillBackground(false);
    nap_->setTextFormat(Qt::PlainText);
    nap_->setWordWrap(false);
    nap_->adjustSize();
    nap_->move(twipsToPixels(napDesignLeft), twipsToPixels(napTop));
    nap_->hide();

    timer1_ = makeTimer(*page, "Timer1");
    timer2_ = makeTimer(*page, "Timer2");
    QObject::connect(timer1_, &QTimer::timeout, [this] { Timer1_Timer(); });
    QObject::connect(timer2_, &QTimer::timeout, [this] { Timer2_Timer(); });

    records_ = new QPushButton(QCoreApplication::translate("FrmMenu", "Záznamy (Z)"), &stage);
    records_->setObjectName("records");
    records_->setFocusPolicy(Qt::TabFocus);
    records_->setStyleSheet(
        QStringLiteral("QPushButton { background: black; color: yellow; border: 1px solid yellow;"
                       " padding: 2px 10px; } QPushButton:focus { border: 2px solid white; }"));
    QObject::connect(records_, &QPushButton::clicked, records_, [this] {
        if (isLoaded() && !cuePlaying_) {
            navigation_.openRecords();
        }
    });
    // "Z" for "záznamy"; a language may have a key of its own.
    onPageKey(*page,
              keyNamed(QCoreApplication::translate("FrmMenu", "Z", "the key of the records page")),
              [this] { records_->click(); });

    placeRecordsButton(Stage());

    picture_.picMenu->setFocus();
    return page;
}

void FrmMenu::onStage(const Stage& stage) {
    const qreal ratio = page().devicePixelRatioF();
    picture_.restage(stage, mainMenuPictureAt(stage.map(menuPictureSize), ratio));
    la_->move(stage.map(QPoint(twipsToPixels(laLeft), twipsToPixels(laTop))));
    la_->setPicture(authorStripPictureAt(stage.map(authorStripSize), ratio));
    QFont font = nap_->font();
    font.setPixelSize(stage.map(napPixelSize));
    nap_->setFont(font);
    nap_->adjustSize();
    nap_->move(stage.mapTwips(napLeft_), stage.mapTwips(napTop));
    placeRecordsButton(stage);
}

// Its type from the design's size down until it fits right of the picture.
void FrmMenu::placeRecordsButton(const Stage& stage) {
    QFont recordsFont(QStringLiteral("Gatineau"));
    int pixels = recordsPixels;
    recordsFont.setPixelSize(pixels);
    while (pixels > 10 &&
           QFontMetrics(recordsFont).horizontalAdvance(records_->text()) + 24 > recordsRoom) {
        recordsFont.setPixelSize(--pixels);
    }
    recordsFont.setPixelSize(stage.map(pixels));
    records_->setFont(recordsFont);
    records_->adjustSize();
    records_->move(stage.map(recordsTopRight) - QPoint(records_->width(), 0));
}

void FrmMenu::onLoad() {
    napLeft_ = napDesignLeft;
    cuePlaying_ = false;
}

void FrmMenu::onUnload() {
    timer1_->stop();
    timer2_->stop();
    picture_ = {};
    la_ = nullptr;
    nap_ = nullptr;
    timer1_ = nullptr;
    timer2_ = nullptr;
    records_ = nullptr;
}

void FrmMenu::PMenu_Click(int index) {
    if (!isLoaded()) {
        return;
    }
    switch (index) {
    case 0:
        playCue(Cue::NewGame);
        navigation_.openLevelWindow();
        break;
    case 1:
        playCue(Cue::Author);
        la_->show();
        nap_->hide();
        timer1_->stop();
        timer2_->stop();
        // As the help line below: said, and kept with its word while it shows.
        picture_.pMenu[2]->setAccessibleDescription(QString());
        picture_.pMenu[1]->setAccessibleDescription(la_->accessibleName());
        announce(page(), la_->accessibleName());
        break;
    case 2:
        playCue(Cue::Help);
        pace1_.start(*timer1_);
        pace2_.start(*timer2_);
        la_->hide();
        nap_->show();
        napLeft_ = napStartLeft;
        nap_->move(stageOf(*nap_).mapTwips(napLeft_), nap_->y());
        // The line is across the screen in a few seconds, past a screen reader's review of
        // the screen: it is said whole, and "Nápověda" keeps it as its description, read with
        // the word where the screen reader tells where it is.
        announce(page(), nap_->text().trimmed());
        picture_.pMenu[1]->setAccessibleDescription(QString());
        picture_.pMenu[2]->setAccessibleDescription(nap_->text().trimmed());
        break;
    case 3:
        playCue(Cue::Quit);
        navigation_.endProgram();
        break;
    default:
        break;
    }
}

void FrmMenu::Timer1_Timer() {
    moveHelpLeft();
    if (timer1_) {
        pace1_.next(*timer1_);
    }
}

void FrmMenu::Timer2_Timer() {
    moveHelpLeft();
    if (timer2_) {
        pace2_.next(*timer2_);
    }
}

void FrmMenu::moveHelpLeft() {
    if (cuePlaying_ || !nap_) {
        return;
    }
    napLeft_ -= napStep;
    nap_->move(stageOf(*nap_).mapTwips(napLeft_), nap_->y());
    // Once its right end has passed the stage's left edge nothing more of the line can be
    // seen until "Nápověda" starts it again: no more ticks are spent on it.
    if (nap_->x() + nap_->width() <= 0) {
        timer1_->stop();
        timer2_->stop();
    }
}

// The cue is heard with the menu as it stands; a tick that falls due meanwhile is dropped.
void FrmMenu::playCue(Cue cue) {
    showChangesNow(page());
    cuePlaying_ = true;
    cues_.play(cue);
    cuePlaying_ = false;
}

void FrmMenu::Pace::start(QTimer& timer) {
    clock.start();
    ticks = 0;
    schedule(timer);
}

void FrmMenu::Pace::next(QTimer& timer) {
    if (timer.isActive()) {
        ++ticks;
        schedule(timer);
    }
}

void FrmMenu::Pace::schedule(QTimer& timer) {
    const qint64 due = (ticks + 1) * tickNanoseconds;
    const qint64 wait = (due - clock.nsecsElapsed() + 500'000) / 1'000'000;
    timer.start(static_cast<int>(std::max<qint64>(wait, 1)));
}

} // namespace dublo
