// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Qt's own texts in a Czech run, where the system has Qt's translation (Debian:
// qt6-translations-l10n): what a screen reader is told a card place or a menu word does is
// worded by Qt, not by the game.

#include "app/language.h"
#include "screens/accessible.h"

#include <QAccessible>
#include <QTranslator>
#include <QWidget>
#include <QtTest>

namespace {

// The name a screen reader gets for pressing `control`.
QString pressName(QWidget& control) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&control);
    if (access == nullptr || access->actionInterface() == nullptr) {
        return {};
    }
    return access->actionInterface()->localizedActionName(
        QAccessibleActionInterface::pressAction());
}

} // namespace

class QtTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void pressingIsNamedInCzech() {
        QTranslator qt;
        if (!dublo::loadQtTranslation(qt, dublo::czech)) {
            QSKIP(qPrintable("no Czech translation of Qt in " + dublo::qtTranslationFolder()));
        }
        for (const QAccessible::Role role : {QAccessible::Button, QAccessible::MenuItem}) {
            QWidget control;
            dublo::setAccessibleRole(control, role);
            QCOMPARE(pressName(control), QStringLiteral("Press"));
            QVERIFY(QCoreApplication::installTranslator(&qt));
            QCOMPARE(pressName(control), QStringLiteral("Stisknout"));
            QCoreApplication::removeTranslator(&qt);
        }
    }
};

QTEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"
