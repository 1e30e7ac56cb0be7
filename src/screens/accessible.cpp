// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMetaObject>
#include <QWidget>

namespace dublo {

namespace {

const char* const roleProperty = "accessibleRole";
const char* const currentProperty = "currentWord";

bool pressable(QAccessible::Role role) {
    return role == QAccessible::Button || role == QAccessible::MenuItem;
}

// A control of the program with the role it was given. A current menu word reports the
// focus as long as its menu picture (or the underline in it) has the keyboard's focus.
class ControlAccessible final : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* control, QAccessible::Role role)
        : QAccessibleWidget(control, role) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (role() != QAccessible::MenuItem) {
            return state;
        }
        state.focusable = true;
        const QWidget* picture = widget()->parentWidget();
        const QWidget* focus = QApplication::focusWidget();
        state.focused = widget()->property(currentProperty).toBool() && picture && focus &&
                        (focus == picture || picture->isAncestorOf(focus));
        return state;
    }

    QStringList actionNames() const override {
        return pressable(role()) ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }

    // Pressed as by a click, once the screen reader's request has been answered: the click
    // may play a cue and change windows.
    void doAction(const QString& action) override {
        if (action == pressAction() && pressable(role())) {
            QMetaObject::invokeMethod(widget(), "clicked", Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* controlFactory(const QString& /*className*/, QObject* object) {
    auto* control = qobject_cast<QWidget*>(object);
    const QVariant role = control ? control->property(roleProperty) : QVariant();
    if (!role.isValid()) {
        return nullptr;
    }
    return new ControlAccessible(control, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void setAccessibleRole(QWidget& control, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(controlFactory);
        return true;
    }();
    (void)installed;
    control.setProperty(roleProperty, static_cast<int>(role));
}

void describe(QWidget& control, const QString& name) {
    if (control.accessibleName() != name) {
        control.setAccessibleName(name); // tells a screen reader of the new name
    }
}

void describeWindow(QWidget& window, const QString& name) {
    setAccessibleRole(window, QAccessible::Window);
    describe(window, name);
}

void makeCurrentWord(QWidget& word) {
    if (QWidget* picture = word.parentWidget()) {
        for (QObject* sibling : picture->children()) {
            if (sibling->property(roleProperty).toInt() == QAccessible::MenuItem) {
                sibling->setProperty(currentProperty, false);
            }
        }
    }
    word.setProperty(currentProperty, true);
    if (QAccessible::isActive() && word.isVisible()) {
        QAccessibleEvent event(&word, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace dublo
