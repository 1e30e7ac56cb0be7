// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/board_access.h"

#include "game/board.h"
#include "media/pictures/card_set.h"
#include "media/pictures/picture_store.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace dublo {

namespace {

// The narration's texts, translated in the context lupdate gives the texts of BoardNarration's
// members, which call it as a class's own tr().
QString tr(const char* text) {
    return QCoreApplication::translate("dublo::BoardNarration", text);
}

// The remainder that stays in [0, n) for negative numbers too.
constexpr int wrap(int value, int n) {
    // In C++ the remainder takes the sign of the dividend, so -1 % 64 is -1. Adding n makes that
    // 63, and the second remainder brings back values the addition pushed to n or beyond: 64 gives
    // 0 + 64, then 0 again.
    return (value % n + n) % n;
}

} // namespace

std::optional<Step> stepOf(int key) {
    switch (key) {
    case Qt::Key_Left:
        return Step::Left;
    case Qt::Key_Right:
        return Step::Right;
    case Qt::Key_Up:
        return Step::Up;
    case Qt::Key_Down:
        return Step::Down;
    default:
        return std::nullopt;
    }
}

// `from` is taken to be a place on the board, and the board to have at least one column and one
// row, since both are divided by. onBoard is asked only about places from 1 to placeCount, and the
// search ends at the first it accepts.
int stepFrom(int from, Step step, const std::function<bool(int)>& onBoard, BoardSize board) {
    const int columns = board.columns;
    const int rows = board.rows;
    const int placeCount = board.places();
    // Rows and columns count from 0 here, places from 1 in reading order: with 8 columns, row 1
    // and column 3 make place 12.
    const auto placeAt = [columns](int row, int column) { return row * columns + column + 1; };
    // The 1 comes off before dividing so that the last place of a row stays in it: with 8 columns,
    // place 8 is row 0, column 7.
    const int row = (from - 1) / columns;
    const int column = (from - 1) % columns;
    if (step == Step::Left || step == Step::Right) {
        const int direction = step == Step::Right ? 1 : -1;
        // Distances 1 to placeCount - 1 visit each other place once and never `from` itself. On 64
        // places, Right from 64 computes wrap(64, 64) + 1 = 1, and Left from 1 computes wrap(-1,
        // 64) + 1 = 64.
        for (int i = 1; i < placeCount; ++i) {
            const int n = wrap(from - 1 + direction * i, placeCount) + 1;
            if (onBoard(n)) {
                return n;
            }
        }
        return from;
    }
    const int direction = step == Step::Down ? 1 : -1;
    // The rest of the focus's own column comes first. On 8 × 8, Down from place 60 (row 7, column
    // 3) wraps to row 0 and tries place 4.
    for (int i = 1; i < rows; ++i) {
        const int n = placeAt(wrap(row + direction * i, rows), column);
        if (onBoard(n)) {
            return n;
        }
    }
    // The same direction now moves sideways: +1 takes Down to the right, -1 takes Up to the left.
    for (int c = 1; c < columns; ++c) {
        const int next = wrap(column + direction * c, columns);
        // Here i starts at 0, because the same row of another column is a new candidate; in the
        // loop above it would have been `from` itself.
        for (int i = 0; i < rows; ++i) {
            const int n = placeAt(wrap(row + direction * i, rows), next);
            if (onBoard(n)) {
                return n;
            }
        }
    }
    return from;
}

QString placeDescription(int n, Place state, const CardSet* cards) {
    // Asked first, so a place whose card is gone is told as removed whatever picture its state
    // still holds.
    if (!state.visible) {
        return QCoreApplication::translate("FrmHra", "karta %1, odebraná").arg(n);
    }
    if (state.picture.isBack()) {
        return QCoreApplication::translate("FrmHra", "karta %1, zakrytá").arg(n);
    }
    // Both values go into one arg() call, which fills the markers in a single pass; a face name
    // that itself contains "%2" is left as it is.
    return QCoreApplication::translate("FrmHra", "karta %1, obrázek %2")
        .arg(QString::number(n),
             cards ? cards->faceName(state.picture.artwork()) : faceWord(state.picture.artwork()));
}

bool designSides(const std::vector<SideKind>& sides) {
    // The whole list is compared, so number and order both count: {Computer, Human}, or two humans
    // and a computer, is not the design's table.
    return sides == std::vector<SideKind>{SideKind::Human, SideKind::Computer};
}

QString sideName(const std::vector<SideKind>& sides, int side,
                 const std::vector<std::string>& names) {
    const auto index = static_cast<std::size_t>(side);
    // A side that is not at the table has an empty name. The check must stay ahead of every use of
    // index, which is a huge number when side is negative.
    if (side < 0 || index >= sides.size()) {
        return {};
    }
    // The kind is asked before the names, so a name given for a computer's seat is not used.
    if (sides[index] == SideKind::Computer) {
        return QCoreApplication::translate("FrmHra", "Počítač");
    }
    if (index < names.size() && !names[index].empty()) {
        return QString::fromStdString(names[index]);
    }
    // The humans sit first: side 0 is "Hráč 1".
    return QCoreApplication::translate("FrmHra", "Hráč %1").arg(side + 1);
}

QString rowAndColumn(int n, BoardSize board) {
    // With 8 columns, place 20 is row 19 / 8 + 1 = 3 and column 19 % 8 + 1 = 4.
    return QCoreApplication::translate("FrmHra", "řada %1, sloupec %2")
        .arg(QString::number((n - 1) / board.columns + 1),
             QString::number((n - 1) % board.columns + 1));
}

void BoardNarration::reset(const std::vector<SideKind>& sides,
                           const std::vector<std::string>& names, BoardSize board) {
    // The card set and the verbosity are not touched: they are settings that carry over from game
    // to game.
    sides_ = sides;
    names_ = names;
    board_ = board;
    said_.clear();
    computerCards_.clear();
    computerTurn_.clear();
    pendingCard_.clear();
    onTurn_ = 0;
    firstCard_ = true;
    computerNamed_ = false;
}

bool BoardNarration::computer(int side) const {
    return side >= 0 && static_cast<std::size_t>(side) < sides_.size() &&
           sides_[static_cast<std::size_t>(side)] == SideKind::Computer;
}

// Whose words these are is decided by onTurn_, so a caller must set it before speaking. The copy
// in computerTurn_ outlives take(), which is how the turn can be told again later.
void BoardNarration::say(const QString& text) {
    said_ << text;
    if (computer(onTurn_)) {
        computerTurn_ << text;
    }
}

// "pes 12"; in full "pes, karta 12, řada 2, sloupec 4".
QString BoardNarration::card(int place, Picture picture) const {
    const QString face = cards_ ? cards_->faceName(picture.artwork()) : faceWord(picture.artwork());
    if (verbosity_ == Verbosity::Full) {
        return tr("%1, karta %2, %3")
            .arg(face, QString::number(place), rowAndColumn(place, board_));
    }
    return tr("%1 %2").arg(face, QString::number(place));
}

// "Vy 3, počítač 2.": the player's score, then the computer's; with other sides every side's
// by name, "Hráč 1: 3, Hráč 2: 1, Počítač: 2."
QString BoardNarration::scores(const std::vector<int>& scores) const {
    if (!designSides(sides_)) {
        QStringList each;
        for (std::size_t side = 0; side < scores.size(); ++side) {
            each << tr("%1: %2").arg(name(static_cast<int>(side)), QString::number(scores[side]));
        }
        return each.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    // A missing score is told as 0, so an empty list gives "Vy 0, počítač 0."
    const int player = scores.empty() ? 0 : scores.front();
    const int computerScore = scores.size() > 1 ? scores[1] : 0;
    return tr("Vy %1, počítač %2.").arg(QString::number(player), QString::number(computerScore));
}

QString BoardNarration::onTurn(int side) const {
    // named() covers the tables of several sides; the second condition adds the human who plays
    // alone, for whom named() is false.
    if (named() || (!designSides(sides_) && !computer(side))) {
        return tr("Hraje %1.").arg(name(side));
    }
    return computer(side) ? tr("Hraje počítač.") : tr("Hrajete vy.");
}

void BoardNarration::cardTurned(int side, int place, Picture picture) {
    // Set before anything is said, because say() files the text by it.
    onTurn_ = side;
    if (computer(side)) {
        // Told whole with the cue that ends the attempt.
        computerCards_.emplace_back(place, picture);
        return;
    }
    if (!firstCard_) {
        pendingCard_ = card(place, picture); // told with what came of it
        return;
    }
    firstCard_ = false;
    const QString text = card(place, picture) + QLatin1Char('.');
    say(named() ? tr("%1: %2").arg(name(side), text) : text);
}

// The end of an attempt: the human's second card with its outcome, or the computer's whole
// attempt. In short, two faces that differ say the miss themselves ("jojo 2.", "Počítač:
// troll 14, srdce 54."), and the computer is named at the first attempt of its turn only:
// "Počítač: pes 3 a 40, pár." "kočka 5 a 9, pár." "troll 14, srdce 54."
void BoardNarration::attempt(int side, const QString& outcome, bool pair) {
    // Whoever plays next, the same side after a pair or another after a miss, starts a fresh
    // attempt with a first card.
    firstCard_ = true;
    const bool full = verbosity_ == Verbosity::Full;
    if (!computer(side)) {
        say(pair || full ? tr("%1, %2.").arg(pendingCard_, outcome) : pendingCard_ + '.');
        pendingCard_.clear();
        return;
    }
    QStringList cards;
    // Both cards show the same picture, so the first one's face stands for both and the second
    // adds only its place.
    if (pair && computerCards_.size() == 2 && !full) {
        // One picture, two places: "pes 3 a 40".
        cards << tr("%1 a %2").arg(card(computerCards_[0].first, computerCards_[0].second),
                                   QString::number(computerCards_[1].first));
    } else {
        for (const auto& [place, picture] : computerCards_) {
            cards << card(place, picture);
        }
    }
    computerCards_.clear();
    // In full each card's own text has commas in it, so a semicolon is needed to tell where one
    // card ends and the next begins.
    QString text = cards.join(full ? QStringLiteral("; ") : QStringLiteral(", "));
    if (pair || full) {
        text = tr("%1, %2").arg(text, outcome);
    }
    // computerNamed_ stays set until cardsCovered() gives the computer a new turn, so an attempt
    // that follows a pair goes without the name. In full the name is said at each attempt.
    if (full || !computerNamed_) {
        text = tr("%1: %2").arg(name(side), text);
        computerNamed_ = true;
    }
    say(text + '.');
}

void BoardNarration::pairFound(int side, Picture /*picture*/) {
    attempt(side, tr("pár"), true);
}

void BoardNarration::pairTaken(int side, const std::vector<int>& scoresNow) {
    // The size is checked because scoresNow[1] is read below; a shorter list goes on to scores(),
    // which copes with it.
    if (designSides(sides_) && computer(side) && verbosity_ == Verbosity::Short &&
        scoresNow.size() > 1) {
        // Only the computer's score moved: "Počítač 2."
        say(tr("Počítač %1.").arg(scoresNow[1]));
        return;
    }
    say(scores(scoresNow));
}

void BoardNarration::missed(int side) {
    attempt(side, tr("vedle"), false);
}

void BoardNarration::cardsCovered(int next) {
    // The order matters: with onTurn_ already moved and computerTurn_ emptied, the full hand-over
    // to the computer becomes the first sentence of its new turn. When a human is next,
    // computerTurn_ is kept, so the turn just played can still be repeated.
    onTurn_ = next;
    if (computer(next)) {
        computerTurn_.clear(); // its new turn
        computerNamed_ = false;
    }
    const bool solo = sides_.size() == 1;
    if (verbosity_ == Verbosity::Full) {
        say(solo ? tr("Karty zakryty.") : tr("Karty zakryty. %1").arg(onTurn(next)));
        return;
    }
    // The computer's summary begins with its name, and solo nobody else plays.
    if (solo || computer(next)) {
        return;
    }
    say(named() ? onTurn(next) : tr("Hrajete."));
}

void BoardNarration::gameOver(const GameOver& over) {
    // The pair that ends the game is not counted on the board: the outcome tells the sum.
    const QString sum = QLatin1Char(' ') + scores(over.scores);
    if (over.outcome == Outcome::Solo) {
        say(tr("Konec hry, počet tahů: %1.").arg(over.turns) + sum);
        return;
    }
    // A draw has no winner to name, so it goes on to the switch on any table.
    if (!designSides(sides_) && over.outcome != Outcome::Draw) {
        say(tr("Konec hry, vyhrává %1.").arg(name(over.winner)) + sum);
        return;
    }
    switch (over.outcome) {
    case Outcome::HumanWins:
    case Outcome::Solo:
        say(tr("Konec hry, vyhráli jste.") + sum);
        break;
    case Outcome::ComputerWins:
        say(tr("Konec hry, vyhrál počítač.") + sum);
        break;
    case Outcome::Draw:
        say(tr("Konec hry, remíza.") + sum);
        break;
    }
}

void SeenCards::cardTurned(int place, Picture picture) {
    // Each place is kept once, at its first turning; turning it again neither adds an entry nor
    // changes the order.
    if (std::ranges::none_of(seen_, [place](const auto& seen) { return seen.first == place; })) {
        seen_.emplace_back(place, picture);
    }
}

void SeenCards::pairTaken(int first, int second) {
    std::erase_if(seen_,
                  [&](const auto& seen) { return seen.first == first || seen.first == second; });
}

QString SeenCards::told(const CardSet* cards) const {
    // A list rather than a map, to keep the order in which faces were first seen: pes at 12, troll
    // at 14 and pes at 40 give "pes: 12 a 40; troll: 14."
    std::vector<std::pair<int, QStringList>> faces; // artwork, places
    for (const auto& [place, picture] : seen_) {
        auto face = std::ranges::find_if(
            faces, [&](const auto& each) { return each.first == picture.artwork(); });
        if (face == faces.end()) {
            faces.emplace_back(picture.artwork(), QStringList{});
            // emplace_back() may move the elements and always invalidates the end iterator, so the
            // iterator is taken afresh.
            face = std::prev(faces.end());
        }
        face->second << QString::number(place);
    }
    if (faces.empty()) {
        return QCoreApplication::translate("dublo::BoardNarration", "Nic neznáte.");
    }
    QStringList each;
    for (const auto& [artwork, places] : faces) {
        each << QCoreApplication::translate("dublo::BoardNarration", "%1: %2")
                    .arg(cards ? cards->faceName(artwork) : faceWord(artwork),
                         places.join(QCoreApplication::translate("dublo::BoardNarration", " a ")));
    }
    return each.join(QStringLiteral("; ")) + QLatin1Char('.');
}

QString BoardNarration::take() {
    // Taking empties the queue: a second call gives an empty string until something new is said.
    QString text = said_.join(QLatin1Char(' '));
    said_.clear();
    return text;
}

} // namespace dublo
