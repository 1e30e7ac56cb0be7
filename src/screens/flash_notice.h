// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QString>

#include <chrono>

class QWidget;

namespace dublo {

// How long a flashed notice stays on the screen.
inline constexpr std::chrono::milliseconds flashNoticeTime{1500};

// Shows a short line of text at the top of a window for a moment ("Zvuk vypnut"), over
// whatever the window shows, then removes it. It takes no focus and no clicks; a second notice
// replaces the first. Once it is gone nothing of it is left: no widget, no timer.
void flashNotice(QWidget& window, const QString& text);

// The notice a window shows now, if any (for tests).
QWidget* flashedNotice(const QWidget& window);

} // namespace dublo
