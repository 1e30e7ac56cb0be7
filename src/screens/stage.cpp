// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/stage.h"

#include <algorithm>
#include <cmath>

namespace dublo {

// Fits the design to a window as one scale and one rectangle, then maps lengths by that scale, all
// through the rounding in map(double).
Stage Stage::fit(QSize window, StageMode mode) {
    Stage stage;
    // The scale stays 1 here: toDesign divides by it, so it must not become zero.
    if (window.isEmpty()) {
        return stage;
    }
    if (mode == StageMode::Literal) {
        stage.rect_ = QRect(QPoint(0, 0), window);
        return stage;
    }
    // A 1920 x 1080 window takes min(1.875, 1.40625): the stage is 1440 x 1080 at x = 240.
    stage.scale_ = std::min(double(window.width()) / designScreen.width(),
                            double(window.height()) / designScreen.height());
    const QSize size = stage.map(designScreen);
    stage.rect_ = QRect(
        QPoint((window.width() - size.width()) / 2, (window.height() - size.height()) / 2), size);
    return stage;
}

int Stage::map(double design) const {
    return static_cast<int>(std::floor(design * scale_ + 0.5));
}

int Stage::mapTwips(int twips) const {
    return map(twips / 12.0);
}

QRect Stage::mapEdges(const QRect& design) const {
    const int left = map(design.x());
    const int top = map(design.y());
    // At scale 1.5, two touching widths of 1 from x = 0 become 2 and 1, meeting at 2.
    return {left, top, map(design.x() + design.width()) - left,
            map(design.y() + design.height()) - top};
}

} // namespace dublo
