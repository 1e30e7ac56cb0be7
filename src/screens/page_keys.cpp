// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/page_keys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace dublo {

namespace {

// Turns a key press that reaches a page into a call of an action, through an event filter that
// lives as the page's child.
class PageKey final : public QObject {
public:
    PageKey(QWidget& page, Qt::Key key, std::function<void()> action)
        : QObject(&page), key_(key), action_(std::move(action)) {
        page.installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* press = static_cast<QKeyEvent*>(event);
        // Shift+Z and digits from the keypad still match, while Ctrl+Z passes on.
        const Qt::KeyboardModifiers modifiers =
            press->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (press->key() != key_ || modifiers != Qt::NoModifier) {
            return false;
        }
        // Repeats are swallowed too, so they reach neither the page nor filters installed earlier.
        if (!press->isAutoRepeat()) {
            action_();
        }
        return true;
    }

private:
    Qt::Key key_;
    std::function<void()> action_;
};

} // namespace

void onPageKey(QWidget& page, Qt::Key key, std::function<void()> action) {
    // The page owns the filter; for a key registered twice, the later action runs alone.
    new PageKey(page, key, std::move(action));
}

Qt::Key keyNamed(const QString& text) {
    const QKeySequence sequence(text);
    // Modifiers are dropped: "Ctrl+Z" gives Z.
    return sequence.isEmpty() ? Qt::Key_unknown : sequence[0].key();
}

} // namespace dublo
