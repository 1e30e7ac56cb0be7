// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QAccessible>
#include <QEvent>
#include <QString>
#include <QWidget>

#include <array>

namespace dublo {

// What a screen reader is told about the program's own controls. Qt presents a picture
// box as a piece of text and a hot spot as a plain area; a control given a role here is
// presented with that role and the control's accessible name, and a button or a menu
// item can be pressed from the screen reader as by a click.
void setAccessibleRole(QWidget& control, QAccessible::Role role);

// The event that carries a press asked for by a screen reader to the control (a button or a
// menu item given its role here); the control then acts as on a click.
QEvent::Type accessiblePressEvent();

// Names a page of the game window for a screen reader and presents it as a window of its own:
// the game window's title, "Dublo", is the same for every page.
void describeWindow(QWidget& window, const QString& name);

// Shows the control to nobody but the eye: a screen reader finds no object to stop at there,
// though the control may take the keyboard's focus (the menus' underline, where the word it is
// under stands for the focus).
void presentAsDecoration(QWidget& control);

// Names the control for a screen reader; one that is already so named stays as it is, so
// a screen reader hears of a change only when there is one.
void describe(QWidget& control, const QString& name);

// As describe(), for a control given a role here that may not be on the screen yet (a card
// place as the board loads): until it is shown its name is kept without telling, since no
// screen reader has met it yet. A board that told its 64 places at once would keep Orca
// busy past the 100 ms Qt gives a key's round trip through the screen reader.
void describeUnseen(QWidget& control, const QString& name);

// A menu word stands for the keyboard's focus without taking it: the menu picture keeps
// the focus, and the word under the underline is the current one. Marks `word` current
// (and no other word of its picture), and tells a screen reader the focus is on it.
void makeCurrentWord(QWidget& word);

// Whenever the menu picture takes the keyboard's focus (its window shown, or activated again),
// a screen reader hears of the current word too, after the picture itself: a player who
// enters a menu learns which item Enter would choose.
void tellCurrentWordOnFocus(QWidget& picture);

// Has a screen reader say `text` at once, by the voice of the window of `inWindow` (made
// there at the first need). Nothing without a screen reader.
void announce(QWidget& inWindow, const QString& text);

// A voice for what happens on a screen away from the keyboard's focus: an invisible child of
// the window that a screen reader presents as notifications in a status bar, which Orca says
// with no word of its own before them ("oznámení" for a notification elsewhere). Qt 6.4 has no
// announcement event; a change of the focused control's name or description would be said
// as it is, but Qt 6.4 hands the screen reader the control instead of the text with it, and
// Orca 43 says nothing. Each utterance has a notification of its own, kept with its text for
// the next few utterances, because Orca reads a notification's text only when it comes to the
// event, which may be after the next one.
class Voice final : public QWidget {
public:
    explicit Voice(QWidget& parent);
    // Has the screen reader say `text`, even when the same text comes twice.
    void say(const QString& text);

private:
    std::array<QWidget*, 8> notes_{};
    std::size_t next_ = 0;
};

} // namespace dublo
