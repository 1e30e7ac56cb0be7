// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/board_access.h"

#include "game/board.h"
#include "media/pictures/picture_store.h"

namespace dublo {

namespace {

constexpr int columns = 8;
constexpr int rows = placeCount / columns;

constexpr int placeAt(int row, int column) {
    return row * columns + column + 1;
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

int stepFrom(int from, Step step, const std::function<bool(int)>& onBoard) {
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

QString placeDescription(int n, Place state) {
    const QString card = QStringLiteral("karta %1, ").arg(n);
    if (!state.visible) {
        return card + QStringLiteral("odebraná");
    }
    if (state.picture.isBack()) {
        return card + QStringLiteral("zakrytá");
    }
    return card + QStringLiteral("obrázek ") + faceWord(state.picture.artwork());
}

} // namespace dublo
