// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/board_access.h"

#include "game/board.h"
#include "media/pictures/card_set.h"
#include "media/pictures/picture_store.h"

#include <QCoreApplication>

namespace dublo {

namespace {

// The narration's texts, translated in the context lupdate gives the texts of BoardNarration's
// members, which call it as a class's own tr().
QString tr(const char* text) {
    return QCoreApplication::translate("dublo::BoardNarration", text);
}

// The remainder that stays in [0, n) for negative numbers too.
constexpr int wrap(int value, int n) {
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

int stepFrom(int from, Step step, const std::function<bool(int)>& onBoard, BoardSize board) {
    const int columns = board.columns;
    const int rows = board.rows;
    const int placeCount = board.places();
    const auto placeAt = [columns](int row, int column) { return row * columns + column + 1; };
    const int row = (from - 1) / columns;
    const int column = (from - 1) % columns;
    if (step == Step::Left || step == Step::Right) {
        const int direction = step == Step::Right ? 1 : -1;
        for (int i = 1; i < placeCount; ++i) {
            const int n = wrap(from - 1 + direction * i, placeCount) + 1;
            if (onBoard(n)) {
                return n;
            }
        }
        return from;
    }
    const int direction = step == Step::Down ? 1 : -1;
    for (int i = 1; i < rows; ++i) {
        const int n = placeAt(wrap(row + direction * i, rows), column);
        if (onBoard(n)) {
            return n;
        }
    }
    for (int c = 1; c < columns; ++c) {
        const int next = wrap(column + direction * c, columns);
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
    if (!state.visible) {
        return QCoreApplication::translate("FrmHra", "karta %1, odebraná").arg(n);
    }
    if (state.picture.isBack()) {
        return QCoreApplication::translate("FrmHra", "karta %1, zakrytá").arg(n);
    }
    return QCoreApplication::translate("FrmHra", "karta %1, obrázek %2")
        .arg(QString::number(n),
             cards ? cards->faceName(state.picture.artwork()) : faceWord(state.picture.artwork()));
}

bool designSides(const std::vector<SideKind>& sides) {
    return sides == std::vector<SideKind>{SideKind::Human, SideKind::Computer};
}

QString sideName(const std::vector<SideKind>& sides, int side,
                 const std::vector<std::string>& names) {
    const auto index = static_cast<std::size_t>(side);
    if (side < 0 || index >= sides.size()) {
        return {};
    }
    if (sides[index] == SideKind::Computer) {
        return QCoreApplication::translate("FrmHra", "Počítač");
    }
    if (index < names.size() && !names[index].empty()) {
        return QString::fromStdString(names[index]);
    }
    // The humans sit first: side 0 is "Hráč 1".
    return QCoreApplication::translate("FrmHra", "Hráč %1").arg(side + 1);
}

void BoardNarration::reset(const std::vector<SideKind>& sides,
                           const std::vector<std::string>& names) {
    sides_ = sides;
    names_ = names;
    said_.clear();
}

bool BoardNarration::computer(int side) const {
    return side >= 0 && static_cast<std::size_t>(side) < sides_.size() &&
           sides_[static_cast<std::size_t>(side)] == SideKind::Computer;
}

// "Hráč 3, Počítač 2.": the player's score, then the computer's; with other sides every
// side's by name, "Hráč 1: 3, Hráč 2: 1, Počítač: 2."
QString BoardNarration::scores(const std::vector<int>& scores) const {
    if (!designSides(sides_)) {
        QStringList each;
        for (std::size_t side = 0; side < scores.size(); ++side) {
            each << tr("%1: %2").arg(name(static_cast<int>(side)), QString::number(scores[side]));
        }
        return each.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    int player = scores.empty() ? 0 : scores.front();
    int computerScore = 0;
    for (std::size_t side = 0; side < scores.size(); ++side) {
        if (computer(static_cast<int>(side))) {
            computerScore = scores[side];
        }
    }
    return tr("Hráč %1, Počítač %2.").arg(QString::number(player), QString::number(computerScore));
}

void BoardNarration::cardTurned(int side, int place, Picture picture) {
    const QString card = placeDescription(place, Place{true, picture}, cards_);
    if (!designSides(sides_) && sides_.size() > 1) {
        say(tr("%1: %2.").arg(name(side), card));
        return;
    }
    say(computer(side) ? tr("Počítač: %1.").arg(card) : card + QLatin1Char('.'));
}

void BoardNarration::pairFound(int side, Picture picture) {
    const QString face = cards_ ? cards_->faceName(picture.artwork()) : faceWord(picture.artwork());
    if (!designSides(sides_) && sides_.size() > 1) {
        say(tr("%1 má pár, obrázek %2.").arg(name(side), face));
        return;
    }
    say(computer(side) ? tr("Počítač má pár, obrázek %1.").arg(face)
                       : tr("Pár, obrázek %1.").arg(face));
}

void BoardNarration::pairTaken(int side, const std::vector<int>& scoresNow) {
    say(scores(scoresNow));
    if (!designSides(sides_) && sides_.size() > 1) {
        say(tr("%1 hraje dál.").arg(name(side)));
    } else if (!computer(side)) {
        say(tr("Hrajete dál."));
    }
}

void BoardNarration::missed(int side) {
    if (!designSides(sides_) && sides_.size() > 1) {
        say(tr("%1 vedle.").arg(name(side)));
        return;
    }
    say(computer(side) ? tr("Počítač vedle.") : tr("Vedle."));
}

void BoardNarration::cardsCovered(int next) {
    if (!designSides(sides_) && sides_.size() > 1) {
        say(tr("Karty zakryty. Hraje %1.").arg(name(next)));
        return;
    }
    say(computer(next) ? tr("Karty zakryty. Hraje počítač.") : tr("Karty zakryty. Hrajete vy."));
}

void BoardNarration::gameOver(const GameOver& over) {
    // The pair that ends the game is not counted on the board: the outcome tells the sum.
    const QString sum = QLatin1Char(' ') + scores(over.scores);
    if (over.outcome == Outcome::Solo) {
        say(tr("Konec hry, počet tahů: %1.").arg(over.turns) + sum);
        return;
    }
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

QString BoardNarration::take() {
    QString text = said_.join(QLatin1Char(' '));
    said_.clear();
    return text;
}

} // namespace dublo
