// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "screens/stage.h"

#include <QWidget>

namespace dublo {

// A bright yellow frame round one control, just outside it, with a thin black gap between
// them: it stands out on the black window as well as beside any picture, card back or face.
// It draws nothing inside and takes no mouse input, so clicks go through to the control.
class FocusFrame final : public QWidget {
public:
    explicit FocusFrame(QWidget* parent);

    // Stands round `control`, a sibling, with the line and the gap at the stage's scale.
    void surround(const QWidget& control, const Stage& stage);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int line_ = 4;
};

} // namespace dublo
