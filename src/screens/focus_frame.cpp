// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/focus_frame.h"

#include <QPainter>

#include <algorithm>

namespace dublo {

namespace {

// In design pixels: a 4 px line 2 px outside the control, so that the frame ends 6 px out,
// inside the 10 px between two rows of cards.
constexpr int designLine = 4;
constexpr int designGap = 2;
const QColor frameYellow(255, 255, 0);

} // namespace

FocusFrame::FocusFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

void FocusFrame::surround(const QWidget& control, const Stage& stage) {
    line_ = std::max(2, stage.map(designLine));
    const int out = line_ + std::max(1, stage.map(designGap));
    setGeometry(control.geometry().adjusted(-out, -out, out, out));
    raise();
}

void FocusFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(line_, line_, -line_, -line_);
    painter.setClipRegion(QRegion(outer).subtracted(QRegion(inner)));
    painter.fillRect(outer, frameYellow);
}

} // namespace dublo
