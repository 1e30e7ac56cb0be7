// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/records.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <vector>

namespace dublo {

// The last games as bars: each game's margin (game/records.h) up from the middle line for the
// players, down for the computer, coloured by how it ended. Drawn with QPainter at the screen's
// own resolution, so it is sharp at any scale. One bar is the chosen one, framed: the mouse
// over a bar chooses it, and with the focus the arrow keys, Home and End; the chosen game is
// told to the listener (for the caption under the chart) and is the chart's name for a screen
// reader.
class RecordsChart final : public QWidget {
public:
    explicit RecordsChart(QWidget* parent);

    // The games, oldest first; the last one is chosen.
    void setGames(std::vector<GameRecord> games);
    int chosen() const { return chosen_; }
    void choose(int index);
    void setChoiceListener(std::function<void(const GameRecord&)> listener) {
        listener_ = std::move(listener);
    }

    static QColor colourOf(Ending ending);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRectF barRect(int index) const;
    int barAt(QPointF point) const;

    std::vector<GameRecord> games_;
    int largest_ = 1; // the largest margin, up or down
    int chosen_ = -1;
    std::function<void(const GameRecord&)> listener_;
};

} // namespace dublo
