// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The menus' words as rows of a Qt test's data table, one row per word, in a column
// "word". Apart from menu_words.h so that tests outside Qt Test can read the words.

#include "support/menu_words.h"

#include <QMetaType>
#include <QTest>

#include <array>
#include <cstddef>

Q_DECLARE_METATYPE(const dublo::test::MenuWord*)

namespace dublo::test {

template <std::size_t N> void addWordRows(const std::array<MenuWord, N>& words) {
    QTest::addColumn<const MenuWord*>("word");
    for (const MenuWord& word : words) {
        QTest::newRow(word.name) << &word;
    }
}

} // namespace dublo::test
