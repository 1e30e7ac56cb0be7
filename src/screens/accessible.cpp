// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace dublo {

namespace {

bool pressable(QAccessible::Role role) {
    return role == QAccessible::Button || role == QAccessible::MenuItem;
}

// What a screen reader is told of a control beyond Qt's own: kept by a child of the control,
// which also turns a press asked for by a screen reader into the control's click.
class ControlState final : public QObject {
public:
    explicit ControlState(QWidget& control) : QObject(&control) {
        control.installEventFilter(this);
    }

    // The state of a control given a role here; nullptr for any other.
    static ControlState* of(const QObject& control) {
        for (QObject* child : control.children()) {
            if (auto* state = dynamic_cast<ControlState*>(child)) {
                return state;
            }
        }
        return nullptr;
    }
    static ControlState& ensure(QWidget& control) {
        ControlState* state = of(control);
        return state ? *state : *new ControlState(control);
    }

    QAccessible::Role role = QAccessible::NoRole;
    bool current = false;              // the menu word under the underline
    bool decoration = false;           // shown to the eye alone
    std::optional<QString> unseenName; // the name of a control not yet on the screen

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != accessiblePressEvent() || !pressable(role)) {
            return false;
        }
        QMetaObject::invokeMethod(watched, "clicked");
        return true;
    }
};

// A control of the program with the role it was given. A current menu word reports the
// focus as long as its menu picture (or the underline in it) has the keyboard's focus.
class ControlAccessible final : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* control, QAccessible::Role role)
        : QAccessibleWidget(control, role) {}

    const ControlState* controlState() const { return ControlState::of(*widget()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const ControlState* own = controlState();
        if (own && own->decoration) {
            state.invisible = true;
            state.focusable = false;
            state.focused = false;
            return state;
        }
        if (role() == QAccessible::Window && !widget()->isWindow()) {
            // A page of the game window is presented as a window of its own: it is the active
            // one while it holds the keyboard's focus, or Orca would not read that focus.
            const QWidget* focus = QApplication::focusWidget();
            state.active = focus && widget()->isAncestorOf(focus) && focus->isActiveWindow();
        }
        if (role() != QAccessible::MenuItem) {
            return state;
        }
        state.focusable = true;
        const QWidget* picture = widget()->parentWidget();
        const QWidget* focus = QApplication::focusWidget();
        state.focused = own && own->current && picture && focus &&
                        (focus == picture || picture->isAncestorOf(focus));
        return state;
    }

    // A decoration is no child of its control to a screen reader: the menu's underline is no
    // item of the menu, and the menu counts its words alone.
    int childCount() const override { return static_cast<int>(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> children = shownChildren();
        return index >= 0 && static_cast<std::size_t>(index) < children.size()
                   ? children[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> children = shownChildren();
        const auto found = std::ranges::find(children, child);
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            if (const ControlState* own = controlState(); own && own->unseenName) {
                return *own->unseenName;
            }
        }
        return QAccessibleWidget::text(t);
    }

    std::vector<QAccessibleInterface*> shownChildren() const {
        std::vector<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            const ControlState* state = child ? ControlState::of(*child->object()) : nullptr;
            if (child && !(state && state->decoration)) {
                children.push_back(child);
            }
        }
        return children;
    }

    QStringList actionNames() const override {
        return pressable(role()) ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }

    // Pressed as by a click, once the screen reader's request has been answered: the click
    // may play a cue and change windows. The press comes as an event of its own, so that one
    // asked for while a cue plays waits for the cue's end, as a click does.
    void doAction(const QString& action) override {
        if (action == pressAction() && pressable(role())) {
            QCoreApplication::postEvent(widget(), new QEvent(accessiblePressEvent()));
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// Tells the focus of the picture's current word once the picture's own focus has been told:
// Qt tells it after the focus-in event, so the word's comes from the event queue.
class CurrentWordOnFocus final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            QMetaObject::invokeMethod(
                this,
                [this, picture = QPointer(watched)] {
                    if (picture) {
                        tell(*static_cast<QWidget*>(picture.data()));
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void tell(QWidget& picture) {
        if (!QAccessible::isActive() || !picture.hasFocus()) {
            return;
        }
        for (QObject* child : picture.children()) {
            auto* word = qobject_cast<QWidget*>(child);
            const ControlState* state = word ? ControlState::of(*word) : nullptr;
            if (state && state->current && word->isVisible()) {
                QAccessibleEvent focus(word, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
                return;
            }
        }
    }
};

QAccessibleInterface* controlFactory(const QString& /*className*/, QObject* object) {
    auto* control = qobject_cast<QWidget*>(object);
    const ControlState* state = control ? ControlState::of(*control) : nullptr;
    if (!state || state->role == QAccessible::NoRole) {
        return nullptr;
    }
    return new ControlAccessible(control, state->role);
}

} // namespace

QEvent::Type accessiblePressEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void setAccessibleRole(QWidget& control, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(controlFactory);
        return true;
    }();
    (void)installed;
    ControlState::ensure(control).role = role;
}

void presentAsDecoration(QWidget& control) {
    setAccessibleRole(control, QAccessible::Graphic);
    ControlState::ensure(control).decoration = true;
}

void describe(QWidget& control, const QString& name) {
    if (control.accessibleName() != name) {
        control.setAccessibleName(name); // tells a screen reader of the new name
    }
}

void describeUnseen(QWidget& control, const QString& name) {
    if (control.isVisible()) {
        ControlState::ensure(control).unseenName.reset();
        describe(control, name);
        return;
    }
    ControlState::ensure(control).unseenName = name;
}

void describeWindow(QWidget& window, const QString& name) {
    setAccessibleRole(window, QAccessible::Window);
    describe(window, name);
}

void makeCurrentWord(QWidget& word) {
    if (QWidget* picture = word.parentWidget()) {
        for (QObject* sibling : picture->children()) {
            if (ControlState* state = ControlState::of(*sibling);
                state && state->role == QAccessible::MenuItem) {
                state->current = false;
            }
        }
    }
    ControlState::ensure(word).current = true;
    if (QAccessible::isActive() && word.isVisible()) {
        QAccessibleEvent event(&word, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void tellCurrentWordOnFocus(QWidget& picture) {
    picture.installEventFilter(new CurrentWordOnFocus(&picture));
}

void announce(QWidget& inWindow, const QString& text) {
    if (!QAccessible::isActive() || text.isEmpty()) {
        return;
    }
    QWidget* window = inWindow.window();
    Voice* voice = nullptr;
    for (QWidget* child : window->findChildren<QWidget*>(QStringLiteral("voice"))) {
        if ((voice = dynamic_cast<Voice*>(child))) {
            break;
        }
    }
    if (!voice) {
        voice = new Voice(*window);
    }
    voice->say(text);
}

Voice::Voice(QWidget& parent) : QWidget(&parent) {
    setObjectName(QStringLiteral("voice"));
    setFocusPolicy(Qt::NoFocus);
    hide();
    // Orca says a notification's role ("oznámení") unless it is in a status bar.
    setAccessibleRole(*this, QAccessible::StatusBar);
    for (QWidget*& note : notes_) {
        note = new QWidget(this);
        note->setObjectName(QStringLiteral("note"));
        note->setFocusPolicy(Qt::NoFocus);
        setAccessibleRole(*note, QAccessible::Notification);
    }
}

void Voice::say(const QString& text) {
    QWidget& note = *notes_[next_];
    next_ = (next_ + 1) % notes_.size();
    note.setAccessibleName(text);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(&note, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace dublo
