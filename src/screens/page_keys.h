// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QWidget>

#include <functional>

namespace dublo {

// A key that acts wherever the focus is on `page`: the page's controls pass on the keys they do
// not use, and the page hears them last. Without modifiers (Shift aside), held down it acts once.
// Goes with the page.
void onPageKey(QWidget& page, Qt::Key key, std::function<void()> action);

// The key a translated text names ("Z"), for a key that differs from language to language.
Qt::Key keyNamed(const QString& text);

} // namespace dublo
