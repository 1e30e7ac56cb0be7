// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/records_chart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace dublo {

namespace {

// Paints a row of games as bars and moves one selection among them. setGames, the mouse and the
// keys all go through choose(), which keeps chosen_ at -1 or a valid index into games_ and tells
// the listener. barRect and barAt must divide the width alike, or the mouse would pick a different
// bar from the one drawn under it.
constexpr qreal gapShare = 0.25; // of a bar's slot, between bars
constexpr qreal leastBar = 0.04; // a game of margin 0 still shows, this share of half the height

} // namespace

RecordsChart::RecordsChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("recordsChart"));
    // Without tracking, move events would come only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor RecordsChart::colourOf(Ending ending) {
    switch (ending) {
    case Ending::HumanWins:
        return {70, 200, 90};
    case Ending::ComputerWins:
        return {230, 70, 60};
    case Ending::Draw:
        return {240, 200, 40};
    case Ending::Solo:
        return {80, 150, 255};
    case Ending::Left:
        break;
    }
    return {140, 140, 140};
}

void RecordsChart::setGames(std::vector<GameRecord> games) {
    games_ = std::move(games);
    // Starting at 1 keeps barRect from dividing by zero when every margin is 0.
    largest_ = 1;
    for (const GameRecord& game : games_) {
        largest_ = std::max(largest_, std::abs(marginOf(game)));
    }
    // Forgetting the old choice stops choose() from returning early when the new last index equals
    // it, so the listener hears of the new game.
    chosen_ = -1;
    choose(static_cast<int>(games_.size()) - 1);
    // Needed for an empty list, where choose() returns before its own update.
    update();
}

void RecordsChart::choose(int index) {
    if (games_.empty() || index < 0) {
        chosen_ = -1;
        return;
    }
    index = std::min(index, static_cast<int>(games_.size()) - 1);
    // Moving the mouse within one bar does not call the listener again.
    if (index == chosen_) {
        return;
    }
    chosen_ = index;
    update();
    if (listener_) {
        listener_(games_[static_cast<std::size_t>(index)]);
    }
}

QRectF RecordsChart::barRect(int index) const {
    // With fewer than 20 games the slots stay a twentieth of the width: 5 games in 400 pixels take
    // 20 each and fill the left quarter.
    const qreal slot = width() / static_cast<qreal>(std::max<std::size_t>(games_.size(), 20));
    const qreal middle = height() / 2.0;
    const qreal half = middle - 4;
    const int margin = marginOf(games_[static_cast<std::size_t>(index)]);
    // At height 208, half is 100: with largest_ 10, margin 5 gives 50 pixels and margin 0 gives 4.
    const qreal length = std::max(leastBar, std::abs(margin) / static_cast<qreal>(largest_)) * half;
    const qreal left = index * slot + slot * gapShare / 2;
    const qreal bar = slot * (1 - gapShare);
    return margin >= 0 ? QRectF(left, middle - length, bar, length)
                       : QRectF(left, middle, bar, length);
}

int RecordsChart::barAt(QPointF point) const {
    const qreal slot = width() / static_cast<qreal>(std::max<std::size_t>(games_.size(), 20));
    // Only x counts, so the gaps and the empty half of a slot belong to its bar too.
    const int index = static_cast<int>(point.x() / slot);
    return index >= 0 && index < static_cast<int>(games_.size()) ? index : -1;
}

void RecordsChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::black);
    const qreal middle = height() / 2.0;
    painter.setPen(QPen(QColor(90, 90, 90), std::max(1.0, height() / 200.0)));
    painter.drawLine(QPointF(0, middle), QPointF(width(), middle));
    for (int index = 0; index < static_cast<int>(games_.size()); ++index) {
        painter.fillRect(barRect(index), colourOf(games_[static_cast<std::size_t>(index)].ending));
    }
    if (chosen_ >= 0) {
        const qreal line = std::max(2.0, height() / 100.0);
        painter.setPen(QPen(hasFocus() ? QColor(255, 255, 0) : QColor(255, 255, 255), line));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(barRect(chosen_).adjusted(-line, -line, line, line));
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 0), 1));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void RecordsChart::mouseMoveEvent(QMouseEvent* event) {
    if (const int index = barAt(event->position()); index >= 0) {
        choose(index);
    }
}

void RecordsChart::keyPressEvent(QKeyEvent* event) {
    const int last = static_cast<int>(games_.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Left:
        // With no games this passes 0, which choose() turns back into -1.
        choose(std::max(0, chosen_ - 1));
        break;
    case Qt::Key_Right:
        choose(std::min(last, chosen_ + 1));
        break;
    case Qt::Key_Home:
        choose(0);
        break;
    case Qt::Key_End:
        choose(last);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void RecordsChart::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The frame's colour and the outer border depend on the focus.
    update();
}

void RecordsChart::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace dublo
