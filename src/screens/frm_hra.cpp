// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/frm_hra.h"

#include "media/pictures/card_set.h"
#include "media/pictures/picture_store.h"
#include "platform/display_sync.h"
#include "screens/accessible.h"
#include "screens/board_access.h"
#include "screens/focus_frame.h"
#include "screens/picture_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace dublo {

namespace {

// The design is drawn in pixels at 120 dpi: 12 twips to a pixel.
constexpr int placeLeft(int n) {
    return 30 + 100 * ((n - 1) % 8);
}
constexpr int placeTop(int n) {
    return 30 + 90 * ((n - 1) / 8);
}
constexpr int placeSize = 80;

// A place on a board of any size: a smaller board's places grow to cover the part of the
// stage the 8 x 8 board covers, in the same proportions; on 8 x 8 they are the design's.
QRect placeRect(int n, BoardSize board) {
    const double scale = 8.0 / board.columns;
    const int column = (n - 1) % board.columns;
    const int row = (n - 1) / board.columns;
    return {30 + static_cast<int>(std::lround(100 * scale * column)),
            30 + static_cast<int>(std::lround(90 * scale * row)),
            static_cast<int>(std::lround(placeSize * scale)),
            static_cast<int>(std::lround(placeSize * scale))};
}

// The sides' panel right of the board, in design pixels: a block for each side, the side on
// turn framed in white on blue, which stands out from the black page across a room.
constexpr int panelLeft = 840;
constexpr int panelWidth = 1024 - panelLeft - 6;
constexpr int panelTop = 20;
constexpr int panelPadding = 12;
constexpr int onTurnBorder = 6;
constexpr int onTurnGap = 8; // between one side's frame and the next block
constexpr QColor onTurnFill(0, 40, 170);
constexpr QColor onTurnEdge(255, 255, 255);
constexpr int outcomePixels = 64;
// The turns and the time so far: a line under the lowest cards (every board's end at 740).
constexpr QPoint progressTopLeft(30, 745);
constexpr int progressPixels = 16;
constexpr int progressRoom = 780;
constexpr QColor progressColour(200, 200, 120);
constexpr QColor lightCyan(192, 255, 255);
constexpr QColor yellow(255, 255, 0);

// Point sizes of the design turned into pixels at its 120 dpi.
constexpr int captionPixels = 43; // 25.8 pt
// The design's 72 pt (120 px) digits came from a narrower face than the bundled stand-in:
// at 120 px its widest two-digit score is 150 px and runs off the screen from x = 890. At
// 96 px the widest ("27") is 120 px, ending at x = 1010, 14 px inside the design's width.
constexpr int scorePixels = 96;

// A label as the design draws it: its type, in design pixels, and its top-left corner,
// which stays where it is when the label grows with its text.
struct LabelDesign {
    const char* name;
    const char* family;
    int pixelSize;
    Qt::Alignment alignment;
    QPoint topLeft;
};

constexpr Qt::Alignment leftAligned = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
constexpr LabelDesign lblPocDesign{"LblPoc", "Gatineau", captionPixels, leftAligned, {850, 80}};
constexpr LabelDesign pocDesign{"Poc", "Memorandum", scorePixels, centred, {890, 220}};
constexpr LabelDesign hracDesign{"Hrac", "Memorandum", scorePixels, centred, {890, 390}};
constexpr LabelDesign lblHracDesign{"LblHrac", "Gatineau", captionPixels, leftAligned, {880, 640}};

QLabel* makeLabel(QWidget* window, const LabelDesign& design) {
    auto* label = new QLabel(window);
    label->setObjectName(QString::fromLatin1(design.name));
    QFont font(QString::fromLatin1(design.family));
    font.setPixelSize(design.pixelSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, yellow);
    label->setPalette(palette);
    label->setAutoFillBackground(false); // the text stands on the black window
    label->setAlignment(design.alignment);
    label->setMargin(0);
    label->setIndent(0);
    label->setFocusPolicy(Qt::NoFocus);
    label->move(design.topLeft);
    return label;
}

// A caption in a language with longer words than the Czech ones may not fit between its left
// edge and the right edge of the design: its type is then set smaller until it does, keeping
// a few pixels clear. The Czech captions fit at the design's size.
constexpr int rightEdgeClearance = 6;
constexpr int smallestPixels = 12;

int fittedPixelSize(const QLabel& label, const LabelDesign& design) {
    const int room = designScreen.width() - rightEdgeClearance - design.topLeft.x();
    QFont font = label.font();
    for (int size = design.pixelSize; size > smallestPixels; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).boundingRect(label.text()).right() < room) {
            return size;
        }
    }
    return smallestPixels;
}

// At the design's own size, before the window has a stage.
void fitCaption(QLabel* label, const LabelDesign& design) {
    const int size = fittedPixelSize(*label, design);
    if (size != design.pixelSize) {
        QFont font = label->font();
        font.setPixelSize(size);
        label->setFont(font);
        label->adjustSize();
    }
}

void placeLabel(QLabel* label, const LabelDesign& design, const Stage& stage) {
    QFont font = label->font();
    font.setPixelSize(stage.map(fittedPixelSize(*label, design)));
    label->setFont(font);
    label->move(stage.map(design.topLeft));
    label->adjustSize();
}

// The largest type, from `start` pixels down, in which `text` fits `room` design pixels wide.
int fittingPixels(QFont font, const QString& text, int start, int room) {
    for (int size = start; size > smallestPixels; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) < room) {
            return size;
        }
    }
    return smallestPixels;
}

// Key codes as the board's key handler knows them: Escape is 27, letters and digits
// their character codes; other keys keep Qt's codes, which never collide with those.
int keyCodeOf(int key) {
    return key == Qt::Key_Escape ? escapeKey : key;
}

int shiftStateOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

FrmHra::FrmHra(GameTable& table) : table_(table), cards_(CardSet::builtIn()) {
    narration_.setCardSet(cards_.get());
}

void FrmHra::setCardSet(std::shared_ptr<const CardSet> cards) {
    cards_ = cards ? std::move(cards) : CardSet::builtIn();
    narration_.setCardSet(cards_.get());
    controls_.faces = {};
    if (controls_.page) {
        controls_.back = cards_->backAt(controls_.cardSize, controls_.ratio);
    }
}

FrmHra::~FrmHra() {
    table_.attachView(nullptr);
}

std::unique_ptr<QWidget> FrmHra::createWindow() {
    registerBundledFonts(); // the scores' type, at the first use
    auto page = makePage("FrmHra", stageMode());
    QWidget* stage = &page->stageArea();

    Controls controls;
    controls.page = page.get();
    controls.stage = stage;
    controls.back = cards_->back();

    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    for (int n = 1; n <= placeCount; ++n) {
        auto* box = new PictureBox(stage);
        box->setObjectName(QStringLiteral("PicP"));
        box->setProperty("index", n);
        box->move(placeLeft(n), placeTop(n));
        box->setFixedSize(placeSize, placeSize);
        box->setBackground(n == 3 ? lightCyan : buttonFace);
        QObject::connect(box, &PictureBox::clicked, box,
                         [this, box, n] { onPlaceClicked(box, n); });
        QObject::connect(box, &PictureBox::keyPressed, box,
                         [this, box, n](int key, Qt::KeyboardModifiers modifiers) {
                             onPlaceKey(box, n, key, modifiers);
                         });
        if (n > 1) {
            QWidget::setTabOrder(controls.PicP[n - 1], box);
        }
        controls.PicP[n] = box;
    }
    controls.PicP[1]->setFocus();

    controls.LblPoc = makeLabel(stage, lblPocDesign);
    controls.Poc = makeLabel(stage, pocDesign);
    controls.Hrac = makeLabel(stage, hracDesign);
    controls.LblHrac = makeLabel(stage, lblHracDesign);
    showCaption(controls.LblPoc, QCoreApplication::translate("FrmHra", "Počítač").toStdString());
    showCaption(controls.LblHrac, QCoreApplication::translate("FrmHra", "Hráč").toStdString());
    fitCaption(controls.LblPoc, lblPocDesign);
    fitCaption(controls.LblHrac, lblHracDesign);

    // The turns and the time, a small line under the cards, for the eye only: a screen reader
    // hears them when the player asks (I).
    controls.progress = new QLabel(stage);
    controls.progress->setObjectName(QStringLiteral("progress"));
    QFont progressFont(QStringLiteral("Gatineau"));
    progressFont.setPixelSize(progressPixels);
    controls.progress->setFont(progressFont);
    QPalette progressPalette = controls.progress->palette();
    progressPalette.setColor(QPalette::WindowText, progressColour);
    controls.progress->setPalette(progressPalette);
    controls.progress->setFocusPolicy(Qt::NoFocus);
    controls.progress->move(progressTopLeft);
    controls.progress->hide();
    presentAsDecoration(*controls.progress);
    // Ticks only while the time is shown and running: an idle board wakes no one up.
    controls.progressTick = new QTimer(page.get());
    controls.progressTick->setInterval(500);
    QObject::connect(controls.progressTick, &QTimer::timeout, controls.progressTick,
                     [this] { showProgress(); });

    controls_ = std::move(controls);
    buildKeyboardAccess();
    return page;
}

void FrmHra::onLoad() {
    table_.load();
    table_.attachView(this); // tells the whole board
    // The keys, once the screen reader has heard of the focus on the first place.
    QMetaObject::invokeMethod(
        controls_.page,
        [this] {
            sayNow(QCoreApplication::translate(
                "FrmHra", "Šipky vybírají kartu, mezerník ji otočí. R opakuje tah počítače, S "
                          "skóre, K známé karty, P řada a sloupec, D podrobnost, I tahy a čas, T "
                          "je ukáže, M zvuk, Escape zpět."));
        },
        Qt::QueuedConnection);
}

// Every place and label where the stage shows it, the card back drawn for it; the faces
// are drawn for it as they are turned.
void FrmHra::onStage(const Stage& stage) {
    controls_.shownOn = stage;
    placeOnStage();
}

void FrmHra::placeOnStage() {
    const Stage& stage = controls_.shownOn;
    const QRect first = placeRect(1, board_);
    controls_.cardSize = stage.map(first.size());
    controls_.ratio = controls_.page->devicePixelRatioF();
    controls_.back = cards_->backAt(controls_.cardSize, controls_.ratio);
    controls_.faces = {};
    for (int n = 1; n <= placeCount; ++n) {
        PictureBox* box = controls_.PicP[n];
        const QRect place = n <= board_.places() ? placeRect(n, board_) : placeRect(n, board8x8);
        box->setGeometry(stage.mapPicture(place.topLeft(), place.size()));
        box->setPicture(pixmapOf(places_[n].picture));
    }
    placeLabel(controls_.LblPoc, lblPocDesign, stage);
    placeLabel(controls_.Poc, pocDesign, stage);
    placeLabel(controls_.Hrac, hracDesign, stage);
    placeLabel(controls_.LblHrac, lblHracDesign, stage);
    placeSidePanel();
    showProgress();
    placeFocusFrame();
}

// The panel of a table other than the design's, made anew for each game's sides.
void FrmHra::buildSidePanel() {
    for (const Controls::Side& side : controls_.sides) {
        delete side.name;
        delete side.score;
    }
    controls_.sides.clear();
    delete controls_.onTurn;
    delete controls_.turns;
    delete controls_.outcome;
    controls_.onTurn = nullptr;
    controls_.turns = nullptr;
    controls_.outcome = nullptr;
    const bool design = designSides(sides_);
    for (QLabel* label : {controls_.LblPoc, controls_.Poc, controls_.Hrac, controls_.LblHrac}) {
        label->setVisible(design);
    }
    if (design) {
        // The player's own name, when given, stands where the design says "Hráč".
        const QString player = names_.empty() || names_.front().empty()
                                   ? QCoreApplication::translate("FrmHra", "Hráč")
                                   : QString::fromStdString(names_.front());
        if (controls_.LblHrac->text() != player) {
            showCaption(controls_.LblHrac, player.toStdString());
            placeLabel(controls_.LblHrac, lblHracDesign, controls_.shownOn);
        }
        return;
    }
    QWidget* stage = controls_.stage;
    controls_.onTurn = new QFrame(stage);
    controls_.onTurn->setObjectName(QStringLiteral("onTurn"));
    controls_.onTurn->setFocusPolicy(Qt::NoFocus);
    controls_.onTurn->setAttribute(Qt::WA_TransparentForMouseEvents);
    controls_.onTurn->show();
    const auto label = [stage](const char* name, const char* family) {
        auto* text = new QLabel(stage);
        text->setObjectName(QString::fromLatin1(name));
        QFont font(QString::fromLatin1(family));
        font.setBold(true);
        text->setFont(font);
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, yellow);
        text->setPalette(palette);
        text->setFocusPolicy(Qt::NoFocus);
        text->setMargin(0);
        text->setIndent(0);
        text->show();
        return text;
    };
    for (std::size_t side = 0; side < sides_.size(); ++side) {
        Controls::Side shown;
        shown.name = label("sideName", "Gatineau");
        shown.name->setText(sideName(sides_, static_cast<int>(side), names_));
        shown.score = label("sideScore", "Memorandum");
        shown.score->setText(QStringLiteral("0"));
        controls_.sides.push_back(shown);
    }
    if (sides_.size() == 1) {
        controls_.turns = label("turns", "Gatineau");
    }
    controls_.outcome = label("outcome", "Gatineau");
    controls_.outcome->setAlignment(Qt::AlignCenter);
    controls_.outcome->setWordWrap(true);
    controls_.outcome->setAutoFillBackground(true);
    QPalette palette = controls_.outcome->palette();
    palette.setColor(QPalette::Window, onTurnFill);
    controls_.outcome->setPalette(palette);
    controls_.outcome->hide();
}

// Each side a block of the panel, its name above its score; solo, the turns below the block.
void FrmHra::placeSidePanel() {
    if (controls_.sides.empty()) {
        return;
    }
    const Stage& stage = controls_.shownOn;
    const int height = blockHeight();
    const int room = panelWidth - 2 * panelPadding;
    // Each block holds a name's line and a score's inside its frame; the type, measured at the
    // design's size, shrinks until both fit, the widest name and a two-digit score the width.
    const int inside = height - 2 * panelPadding - onTurnGap;
    const auto lineOf = [](const QFont& type, int pixels) {
        QFont font = type;
        font.setPixelSize(pixels);
        return QFontMetrics(font).height() + 2; // the label's box is a little taller
    };
    const QFont nameType = controls_.sides.front().name->font();
    const QFont scoreType = controls_.sides.front().score->font();
    int namePixels = captionPixels;
    for (const Controls::Side& side : controls_.sides) {
        namePixels =
            std::min(namePixels, fittingPixels(nameType, side.name->text(), namePixels, room));
    }
    while (namePixels > smallestPixels && lineOf(nameType, namePixels) > inside * 2 / 5) {
        --namePixels;
    }
    const int nameLine = lineOf(nameType, namePixels);
    int scorePixelsHere = fittingPixels(scoreType, QStringLiteral("88"), scorePixels, room);
    while (scorePixelsHere > smallestPixels &&
           lineOf(scoreType, scorePixelsHere) > inside - nameLine) {
        --scorePixelsHere;
    }
    const auto place = [&](QLabel* label, int pixels, int top) {
        QFont font = label->font();
        font.setPixelSize(stage.map(pixels));
        label->setFont(font);
        label->move(stage.map(QPoint(panelLeft + panelPadding, top)));
        label->adjustSize();
    };
    for (std::size_t side = 0; side < controls_.sides.size(); ++side) {
        const int top = panelTop + static_cast<int>(side) * height + panelPadding;
        place(controls_.sides[side].name, namePixels, top);
        place(controls_.sides[side].score, scorePixelsHere, top + nameLine);
    }
    if (controls_.turns) {
        place(controls_.turns,
              fittingPixels(nameType, controls_.turns->text() + QStringLiteral("888"), namePixels,
                            room),
              panelTop + static_cast<int>(controls_.sides.size()) * height + panelPadding);
    }
    const int border = std::max(2, stage.map(onTurnBorder));
    controls_.onTurn->setStyleSheet(QStringLiteral("QFrame#onTurn { background: %1; border: %2px "
                                                   "solid %3; }")
                                        .arg(onTurnFill.name())
                                        .arg(border)
                                        .arg(onTurnEdge.name()));
    markOnTurn(onTurn_);
    // The outcome over the middle of the board, as wide as the board.
    QFont font = controls_.outcome->font();
    font.setPixelSize(stage.map(outcomePixels));
    controls_.outcome->setFont(font);
    controls_.outcome->setGeometry(stage.mapEdges(QRect(60, 300, 720, 170)));
}

int FrmHra::blockHeight() const {
    const int blocks = static_cast<int>(controls_.sides.size()) + (controls_.turns ? 1 : 0);
    return std::min(180, (designScreen.height() - 2 * panelTop) / std::max(blocks, 2));
}

void FrmHra::markOnTurn(int side) {
    onTurn_ = side;
    if (!controls_.onTurn || side < 0 || static_cast<std::size_t>(side) >= controls_.sides.size()) {
        return;
    }
    const int height = blockHeight();
    controls_.onTurn->setGeometry(controls_.shownOn.mapEdges(
        QRect(panelLeft, panelTop + side * height, panelWidth, height - onTurnGap)));
    controls_.onTurn->lower();
}

void FrmHra::onUnload() {
    table_.attachView(nullptr);
    controls_ = Controls{};
}

const QPixmap& FrmHra::pixmapOf(Picture picture) {
    if (picture.isBack()) {
        return controls_.back;
    }
    QPixmap& face = controls_.faces[picture.artwork()];
    if (face.isNull()) {
        face = cards_->faceAt(picture.artwork(), controls_.cardSize, controls_.ratio);
    }
    return face;
}

void FrmHra::showCaption(QLabel* label, std::string_view text) {
    const QString caption = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (label->text() == caption) {
        return;
    }
    label->setText(caption);
    label->adjustSize(); // grows to the right: the top-left corner stays
}

void FrmHra::showPlace(int place, Place state) {
    if (!controls_.page || place < 1 || place > placeCount) {
        return;
    }
    places_[place] = state;
    PictureBox* box = controls_.PicP[place];
    const QPixmap& picture = pixmapOf(state.picture);
    if (box->pixmap().cacheKey() != picture.cacheKey()) {
        box->setPicture(picture);
    }
    if (box->isVisibleTo(controls_.page) != state.visible) {
        box->setVisible(state.visible);
        placeFocusFrame(); // the focus leaves a removed place for the next one
    }
    describePlace(place, state);
}

// The design's two scores: the player's (side 0) and the computer's.
void FrmHra::showScores(const std::vector<int>& scores) {
    if (!controls_.page) {
        return;
    }
    scores_ = scores;
    if (!controls_.sides.empty()) {
        for (std::size_t side = 0; side < scores.size() && side < controls_.sides.size(); ++side) {
            QLabel* score = controls_.sides[side].score;
            const QString text = QString::number(scores[side]);
            if (score->text() != text) {
                score->setText(text);
                score->adjustSize();
            }
            describe(*score, QCoreApplication::translate("FrmHra", "%1: %2")
                                 .arg(controls_.sides[side].name->text(), text));
        }
        return;
    }
    int computer = 0;
    for (std::size_t side = 0; side < scores.size() && side < sides_.size(); ++side) {
        if (sides_[side] == SideKind::Computer) {
            computer = scores[side];
        }
    }
    showCaption(controls_.Poc, std::to_string(computer));
    showCaption(controls_.Hrac, std::to_string(scores.empty() ? 0 : scores.front()));
    describeScores();
}

void FrmHra::tableShown(const TableShown& table) {
    sides_ = table.sides;
    names_ = table.names;
    narration_.reset(table.sides, table.names, table.size);
    seen_.reset();
    turns_ = 0;
    onTurn_ = table.onTurn;
    const bool resized = board_ != table.size;
    board_ = table.size;
    if (controls_.page) {
        buildSidePanel();
        showTurns();
        if (resized || !controls_.sides.empty()) {
            placeOnStage();
        }
    }
    const auto size = static_cast<int>(table.places.size());
    for (int n = 1; n <= placeCount; ++n) {
        showPlace(n, n <= size ? table.places[static_cast<std::size_t>(n - 1)] : Place{false, {}});
    }
    showScores(table.scores);
    showProgress();
}

// Solo, the turns so far: each two cards turned are one.
void FrmHra::showTurns() {
    if (controls_.turns) {
        controls_.turns->setText(QCoreApplication::translate("FrmHra", "Tahy: %1").arg(turns_));
        controls_.turns->adjustSize();
    }
}

void FrmHra::cardTurned(int side, int place, Picture picture) {
    showPlace(place, Place{true, picture});
    showProgress(); // the time runs from the first card
    narration_.cardTurned(side, place, picture);
    seen_.cardTurned(place, picture);
}

void FrmHra::pairFound(int side, int /*first*/, int /*second*/, Picture picture) {
    ++turns_;
    showTurns();
    showProgress();
    narration_.pairFound(side, picture);
}

void FrmHra::pairTaken(int side, int first, int second, Picture picture,
                       const std::vector<int>& scores) {
    showScores(scores);
    showPlace(first, Place{false, picture});
    showPlace(second, Place{false, picture});
    narration_.pairTaken(side, scores);
    seen_.pairTaken(first, second);
}

void FrmHra::missed(int side) {
    ++turns_;
    showTurns();
    showProgress();
    narration_.missed(side);
}

void FrmHra::cardsCovered(int next) {
    for (int n = 1; n <= placeCount; ++n) {
        showPlace(n, Place{places_[n].visible, Picture::back()});
    }
    markOnTurn(next);
    narration_.cardsCovered(next);
}

void FrmHra::gameOver(const GameOver& over) {
    // The design's board says nothing at its end but its cue; any other says the outcome.
    if (controls_.outcome) {
        QString text;
        switch (over.outcome) {
        case Outcome::HumanWins:
        case Outcome::ComputerWins:
            text = QCoreApplication::translate("FrmHra", "Vyhrává %1!")
                       .arg(sideName(sides_, over.winner, names_));
            break;
        case Outcome::Draw:
            text = QCoreApplication::translate("FrmHra", "Remíza!");
            break;
        case Outcome::Solo:
            text = QCoreApplication::translate("FrmHra", "Hotovo, počet tahů: %1").arg(over.turns);
            break;
        }
        controls_.outcome->setText(text);
        controls_.outcome->show();
        controls_.outcome->raise();
        describe(*controls_.outcome, text);
    }
    showProgress(); // the time stops
    narration_.gameOver(over);
}

void FrmHra::speak() {
    if (!controls_.voice) {
        return;
    }
    sayNow(narration_.take());
}

// What just happened is said as the cue that announces it begins. Before every cue, whatever
// the page thinks changed, the page's repaint() has Qt paint at once everything pending in the
// window (each card told turned or covered, each score) and flush it; the display server then
// takes it before the sound blocks. Nothing told is left for a later turn of the event loop.
void FrmHra::showChanges() {
    if (!controls_.page) {
        return;
    }
    speak();
    showChangesNow(*controls_.page);
}

void BoardCues::play(Cue cue) {
    if (board_) {
        board_->showChanges();
    }
    sound_.play(cue);
}

void FrmHra::onPlaceClicked(PictureBox* box, int n) {
    // Input that was queued for a page that has been unloaded meanwhile goes nowhere.
    if (!controls_.page || !controls_.page->isAncestorOf(box)) {
        return;
    }
    if (keyboardPlay_) {
        keyboardPlay_ = false;
        placeFocusFrame();
    }
    table_.PicP_Click(n);
    speak(); // what is left to say when the handling is over
}

void FrmHra::onPlaceKey(PictureBox* box, int n, int key, Qt::KeyboardModifiers modifiers) {
    if (!controls_.page || !controls_.page->isAncestorOf(box)) {
        return;
    }
    if (modifiers == Qt::NoModifier && memoryKey(n, key)) {
        return;
    }
    table_.PicP_KeyDown(n, keyCodeOf(key), shiftStateOf(modifiers));
    playByKeys(n, key);
}

void FrmHra::sayNow(const QString& text) {
    if (controls_.voice && !text.isEmpty()) {
        controls_.voice->say(text);
    }
}

// The keys that help a player's memory; none of them is a key of the game's own. Whatever
// is left to say goes first.
bool FrmHra::memoryKey(int n, int key) {
    switch (key) {
    case Qt::Key_R: {
        const QString turn = narration_.computerTurn();
        speak();
        sayNow(turn.isEmpty() ? QCoreApplication::translate("FrmHra", "Počítač ještě nehrál.")
                              : turn);
        return true;
    }
    case Qt::Key_S:
        speak();
        sayNow(narration_.scores(scores_) + QLatin1Char(' ') + narration_.onTurn(onTurn_));
        return true;
    case Qt::Key_K:
        speak();
        sayNow(seen_.told(cards_.get()));
        return true;
    case Qt::Key_P:
        speak();
        sayNow(rowAndColumn(n, board_) + QLatin1Char('.'));
        return true;
    case Qt::Key_D: {
        const Verbosity now =
            narration_.verbosity() == Verbosity::Short ? Verbosity::Full : Verbosity::Short;
        narration_.setVerbosity(now);
        speak();
        sayNow(now == Verbosity::Full ? QCoreApplication::translate("FrmHra", "Podrobně.")
                                      : QCoreApplication::translate("FrmHra", "Stručně."));
        if (verbosityChanged_) {
            verbosityChanged_(now);
        }
        return true;
    }
    default:
        return false;
    }
}

void FrmHra::buildKeyboardAccess() {
    QWidget& page = *controls_.page;
    describeWindow(page, QCoreApplication::translate("FrmHra", "Dublo: hra"));
    page.setAccessibleDescription(
        QCoreApplication::translate("FrmHra", "Šipky vybírají kartu, mezerník nebo Enter ji otočí, "
                                              "Escape vrací k volbě obtížnosti."));
    for (int n = 1; n <= placeCount; ++n) {
        setAccessibleRole(*controls_.PicP[n], QAccessible::Button);
    }
    controls_.voice = new Voice(*controls_.stage);
    controls_.frame = new FocusFrame(controls_.stage);
    controls_.frame->hide();
    QObject::connect(qApp, &QApplication::focusChanged, controls_.frame,
                     [this](QWidget* /*old*/, QWidget* now) {
                         if (now && controls_.page && controls_.page->isAncestorOf(now)) {
                             placeFocusFrame();
                         }
                     });
    placeFocusFrame();
}

// A key on place n after the board's own key handler: Escape has left the board by then.
void FrmHra::playByKeys(int n, int key) {
    if (!controls_.page) {
        return;
    }
    PictureBox* box = controls_.PicP[n];
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        keyboardPlay_ = true;
        placeFocusFrame();
        if (box->isVisibleTo(controls_.page)) { // as a click, only on a place on the board
            table_.PicP_Click(n);
            speak();
        }
        return;
    }
    if (key == Qt::Key_T) {
        setTurnsAndTimeShown(!turnsAndTimeShown_);
        if (turnsAndTimeListener_) {
            turnsAndTimeListener_(turnsAndTimeShown_);
        }
        return;
    }
    if (key == Qt::Key_I && progress_ && controls_.voice) {
        controls_.voice->say(progressText());
        return;
    }
    if (const std::optional<Step> step = stepOf(key)) {
        const int next = stepFrom(
            n, *step,
            [this](int place) { return controls_.PicP[place]->isVisibleTo(controls_.page); },
            board_);
        keyboardPlay_ = true;
        controls_.PicP[next]->setFocus(Qt::OtherFocusReason);
        placeFocusFrame();
    }
}

// The frame stands round the place that has the window's focus while the player plays by
// keys; it is drawn with the other changes before the next cue.
void FrmHra::placeFocusFrame() {
    FocusFrame* frame = controls_.frame;
    if (!frame) {
        return;
    }
    QWidget* focus = controls_.page->focusWidget();
    const bool onPlace = keyboardPlay_ && focus && focus->isVisibleTo(controls_.page) &&
                         std::ranges::find(controls_.PicP, focus) != controls_.PicP.end();
    if (onPlace) {
        frame->surround(*focus, stageOf(*frame));
    }
    frame->setVisible(onPlace);
}

void FrmHra::describePlace(int n, Place state) {
    describeUnseen(*controls_.PicP[n], placeDescription(n, state, cards_.get()));
}

// Each score is read with its caption, and a screen reader hears when it changes.
void FrmHra::describeScores() {
    // "Hráč: 3"; a language may put the caption and the number otherwise.
    const char* const scoreText = QT_TRANSLATE_NOOP("FrmHra", "%1: %2");
    describe(*controls_.Hrac, QCoreApplication::translate("FrmHra", scoreText)
                                  .arg(controls_.LblHrac->text(), controls_.Hrac->text()));
    describe(*controls_.Poc, QCoreApplication::translate("FrmHra", scoreText)
                                 .arg(controls_.LblPoc->text(), controls_.Poc->text()));
}

void FrmHra::setTurnsAndTimeShown(bool shown) {
    turnsAndTimeShown_ = shown;
    showProgress();
}

// "Tahy: 12   Čas: 1:05"; solo the side panel has the turns already.
QString FrmHra::progressText() const {
    const std::int64_t seconds = progress_ ? progress_->milliseconds() / 1000 : 0;
    QString time =
        QStringLiteral("%1:%2").arg(seconds / 60 % 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (seconds >= 3600) {
        time = QStringLiteral("%1:%2").arg(seconds / 3600).arg(time.rightJustified(5, u'0'));
    }
    if (sides_.size() == 1) {
        return QCoreApplication::translate("FrmHra", "Čas: %1").arg(time);
    }
    return QCoreApplication::translate("FrmHra", "Tahy: %1   Čas: %2")
        .arg(progress_ ? progress_->turns() : turns_)
        .arg(time);
}

void FrmHra::showProgress() {
    QLabel* label = controls_.progress;
    if (!label) {
        return;
    }
    const bool shown = progress_ && (sides_.size() == 1 || turnsAndTimeShown_);
    if (shown) {
        const QString text = progressText();
        const Stage& stage = controls_.shownOn;
        QFont font = label->font();
        font.setPixelSize(stage.map(fittingPixels(font, text, progressPixels, progressRoom)));
        label->setFont(font);
        label->setText(text);
        label->adjustSize();
        // Its type's line may be taller than its design's at a small scale: the line stays
        // above the stage's bottom edge.
        const QPoint at = stage.map(progressTopLeft);
        label->move(at.x(),
                    std::min(at.y(), stage.map(designScreen.height()) - label->height() - 1));
    }
    label->setVisible(shown);
    if (shown && progress_->begun()) {
        if (!controls_.progressTick->isActive()) {
            controls_.progressTick->start();
        }
    } else {
        controls_.progressTick->stop();
    }
}

} // namespace dublo
