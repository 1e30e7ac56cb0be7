// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/board_access.h"

#include "game/board.h"
#include "game/game_table.h"
#include "media/pictures/picture_store.h"

#include <QCoreApplication>

namespace dublo {

namespace {

// The narration's texts, translated in the context lupdate gives the texts of BoardNarration's
// members, which call it as a class's own tr().
QString tr(const char* text) {
    return QCoreApplication::translate("dublo::BoardNarration", text);
}

// Places are numbered from 1 in reading order, while rows and columns count from 0. With 8
// columns, row 1 and column 3 give place 1 * 8 + 3 + 1 = 12.
constexpr int columns = 8;
constexpr int rows = placeCount / columns;

constexpr int placeAt(int row, int column) {
    return row * columns + column + 1;
}

// The remainder that stays in [0, n) for negative numbers too.
constexpr int wrap(int value, int n) {
    // C++ keeps the sign of the dividend in a remainder, so one % is not enough: for -1 and 64 it
    // gives -1, adding 64 gives 63, and the second % brings values that were not negative back
    // below n.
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

int stepFrom(int from, Step step, const std::function<bool(int)>& onBoard) {
    const int row = (from - 1) / columns;
    const int column = (from - 1) % columns;
    if (step == Step::Left || step == Step::Right) {
        const int direction = step == Step::Right ? 1 : -1;
        // Counting to placeCount - 1 tries every other place once and never `from` itself. Left
        // from place 1 computes wrap(-1, 64) + 1 = 64.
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
    // Reached only when the column has no other place left. Here i starts at 0, since the same row
    // of a neighbouring column is a candidate, whereas in the own column it would be `from`.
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

QString placeDescription(int n, Place state) {
    if (!state.visible) {
        return QCoreApplication::translate("FrmHra", "karta %1, odebraná").arg(n);
    }
    if (state.picture.isBack()) {
        return QCoreApplication::translate("FrmHra", "karta %1, zakrytá").arg(n);
    }
    // Both values go in with one arg() call, so a percent sign in the picture's word could not be
    // taken for a placeholder.
    return QCoreApplication::translate("FrmHra", "karta %1, obrázek %2")
        .arg(QString::number(n), faceWord(state.picture.artwork()));
}

void BoardNarration::reset() {
    places_ = {};
    // Anything not yet taken is dropped, so the last game's words do not run into the new one.
    said_.clear();
    // clear() leaves a null string, which captionsChanged() takes as the sign that no scores have
    // come yet.
    hrac_.clear();
    poc_.clear();
    lastFace_ = 0;
    computerOnTurn_ = false;
    coverTold_ = false;
}

void BoardNarration::placeChanged(int n, Place now) {
    if (n < 1 || n > placeCount) {
        return;
    }
    const Place before = places_[n];
    // Stored before any return below, so the next change is compared with the latest state even
    // when this one goes untold.
    places_[n] = now;
    if (!now.visible || !before.visible) {
        return; // a pair leaving the board is told with the pair
    }
    if (before.picture.isBack() && !now.picture.isBack()) {
        lastFace_ = now.picture.artwork();
        // A newly turned card makes the next covering worth telling again. When two cards are then
        // covered, the first is announced and the second is silent.
        coverTold_ = false;
        const QString card = placeDescription(n, now);
        say(computerOnTurn_ ? tr("Počítač: %1.").arg(card) : card + QLatin1Char('.'));
    } else if (!before.picture.isBack() && now.picture.isBack() && !coverTold_) {
        coverTold_ = true; // once for all the cards covered together
        // The turn named here is the one cueComing() set at the miss, so the miss cue has to
        // arrive before the cards are covered.
        say(computerOnTurn_ ? tr("Karty zakryty. Hraje počítač.")
                            : tr("Karty zakryty. Hrajete vy."));
    }
}

void BoardNarration::captionsChanged(const QString& hrac, const QString& poc) {
    const bool first = hrac_.isNull();
    if (!first && hrac == hrac_ && poc == poc_) {
        return;
    }
    hrac_ = hrac;
    poc_ = poc;
    if (first) {
        return; // the scores of a new board, read with the board
    }
    say(tr("Hráč %1, Počítač %2.").arg(hrac, poc));
    // A pair does not pass the turn, so a changed score with the player still on turn means that
    // the player goes on.
    if (!computerOnTurn_) {
        say(tr("Hrajete dál."));
    }
}

void BoardNarration::cueComing(Cue cue) {
    const QString face = faceWord(lastFace_);
    // The pair that ends the game is not counted on the board: the outcome tells the sum.
    const auto finalScore = [this] {
        int player = 0;
        int computer = 0;
        if (!readCaption(hrac_.toStdString(), player) ||
            !readCaption(poc_.toStdString(), computer)) {
            // If either caption can't be read as a number, the outcome is told without a score.
            return QString();
        }
        (computerOnTurn_ ? computer : player) += 1;
        return QLatin1Char(' ') +
               tr("Hráč %1, Počítač %2.").arg(QString::number(player), QString::number(computer));
    };
    const auto pair = [&] {
        say(computerOnTurn_ ? tr("Počítač má pár, obrázek %1.").arg(face)
                            : tr("Pár, obrázek %1.").arg(face));
    };
    switch (cue) {
    case Cue::PlayerPair:
        pair();
        break;
    case Cue::PlayerMiss:
        say(tr("Vedle."));
        // Only a miss passes the turn. It is switched after the miss is worded, ready for the
        // covering and the cards that follow.
        computerOnTurn_ = true;
        break;
    case Cue::ComputerPair:
        pair();
        break;
    case Cue::ComputerMiss:
        say(tr("Počítač vedle."));
        computerOnTurn_ = false;
        break;
    case Cue::PlayerWins:
        pair();
        say(tr("Konec hry, vyhráli jste.") + finalScore());
        break;
    case Cue::ComputerWins:
        pair();
        say(tr("Konec hry, vyhrál počítač.") + finalScore());
        break;
    case Cue::Draw:
        pair();
        say(tr("Konec hry, remíza.") + finalScore());
        break;
    default:
        break;
    }
}

QString BoardNarration::take() {
    QString text = said_.join(QLatin1Char(' '));
    // Emptied as it is handed over, so nothing is said twice and a second call in a row gives an
    // empty text.
    said_.clear();
    return text;
}

} // namespace dublo
