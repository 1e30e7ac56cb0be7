// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace dublo {

// What a screen reader is told about the program's own controls. Qt presents a picture
// box as a piece of text and a hot spot as a plain area; a control given a role here is
// presented with that role and the control's accessible name, and a button or a menu
// item can be pressed from the screen reader as by a click.
void setAccessibleRole(QWidget& control, QAccessible::Role role);

// Names a window for a screen reader and presents it as a window: the full-screen windows
// keep the caption "Form1", which no title bar shows.
void describeWindow(QWidget& window, const QString& name);

// Names the control for a screen reader; one that is already so named stays as it is, so
// a screen reader hears of a change only when there is one.
void describe(QWidget& control, const QString& name);

// A menu word stands for the keyboard's focus without taking it: the menu picture keeps
// the focus, and the word under the underline is the current one. Marks `word` current
// (and no other word of its picture), and tells a screen reader the focus is on it.
void makeCurrentWord(QWidget& word);

} // namespace dublo
