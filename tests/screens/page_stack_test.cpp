// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The game window's page stack: the last page shown and not hidden since is in front, the only
// one drawn, at the window's size; a page hidden gives the front back to the one under it; the
// focus goes with the page.

#include "screens/game_window.h"
#include "screens/stage.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include <map>
#include <memory>
#include <vector>

using namespace dublo;

namespace {

// One step and what stands after it: "+A" shows page A, "-A" hides it, "A2" gives the focus to
// A's second control, "size" resizes the window. `front` is the page in front ('.': none),
// `focus` the control with the focus ("": not checked).
struct Step {
    // The action "disable A2" is carried out by the test function itself; run() would look it up
    // as a control's name and std::map::at would throw.
    const char* action;
    char front;
    const char* focus = "";
};

} // namespace

// The macro has to stand at global scope, so the unnamed namespace is closed before it and opened
// again after. It lets a step list travel through a test data column.
Q_DECLARE_METATYPE(std::vector<Step>)

namespace {

// Plays each row's steps on a new game window with three pages of two buttons each, and checks
// front page, visibility, size and focus after each step, so a failure shows at the step that
// caused it.
class PageStack : public QObject {
    Q_OBJECT

    struct Pages {
        GameWindow window;
        // Plain pointers for lookup only: the window owns the pages, and each page owns its
        // buttons through its stage area.
        std::map<char, Page*> pages;
        std::map<QString, QPushButton*> controls;

        Pages() {
            for (const char name : {'A', 'B', 'C'}) {
                const QByteArray objectName(1, name);
                auto page = std::make_unique<Page>(objectName.constData(), StageMode::Scaled);
                for (int i = 1; i <= 2; ++i) {
                    const QString control = QString(QChar::fromLatin1(name)) + QString::number(i);
                    auto* button = new QPushButton(control, &page->stageArea());
                    button->setObjectName(control);
                    button->setGeometry(10, 40 * i, 100, 30);
                    controls[control] = button;
                }
                window.addPage(*page);
                pages[name] = page.release(); // the window's child now
            }
            // Set before the window is presented, so that it first appears in windowed mode.
            window.placement().setWindowed(true);
            window.present();
        }

        void run(const Step& step) {
            const QByteArray action(step.action);
            if (action == "size") {
                // Grows from the current size, so a repeated step changes it again: two steps add
                // 74 x 46 in all.
                window.resize(window.size() + QSize(37, 23));
            } else if (action.startsWith('+')) {
                window.showPage(*pages.at(action.at(1)));
            } else if (action.startsWith('-')) {
                window.hidePage(*pages.at(action.at(1)));
            } else {
                controls.at(QString::fromLatin1(action))->setFocus(Qt::OtherFocusReason);
            }
            // Lets pending resize, show and focus events be handled before check() looks at the
            // result.
            QCoreApplication::processEvents();
        }

        // A failed QCOMPARE returns from this helper only, so the caller has to ask whether the
        // test has failed.
        void check(const Step& step) {
            Page* front = step.front == '.' ? nullptr : pages.at(step.front);
            QCOMPARE(window.frontPage(), front);
            for (const auto& [name, page] : pages) {
                // With no front page the pointer is null and equals no entry in the map, so all
                // three pages must be hidden.
                QCOMPARE(page->isVisible(), page == front);
            }
            if (front) {
                QCOMPARE(front->geometry(), window.rect());
                // Compared with a stage worked out afresh from the window's size, so a page that
                // was hidden during a resize must have caught up.
                QCOMPARE(front->stage(), Stage::fit(window.size(), StageMode::Scaled));
            }
            if (*step.focus != '\0') {
                QWidget* focus = QApplication::focusWidget();
                QCOMPARE(focus ? focus->objectName() : QStringLiteral("none"),
                         QString::fromLatin1(step.focus));
            }
        }
    };

private slots:
    void frontAfterEachStep_data() {
        QTest::addColumn<std::vector<Step>>("steps");
        QTest::newRow("shown in order, hidden from the front") << std::vector<Step>{
            {"+A", 'A'}, {"+B", 'B'}, {"+C", 'C'}, {"-C", 'B'}, {"-B", 'A'}, {"-A", '.'}};
        // Showing A again must move it, not add it twice: after "-A" and "-B" nothing is left in
        // front.
        QTest::newRow("shown again: from under the front to the top")
            << std::vector<Step>{{"+A", 'A'}, {"+B", 'B'}, {"+A", 'A'}, {"-A", 'B'}, {"-B", '.'}};
        QTest::newRow("the front shown again stays, once on the stack")
            << std::vector<Step>{{"+A", 'A'}, {"+B", 'B'}, {"+B", 'B'}, {"-B", 'A'}, {"-A", '.'}};
        // Hiding B leaves C in front, but "-C" must then uncover A, not B. The second "-B" finds B
        // already hidden and changes nothing.
        QTest::newRow("hidden from under the front")
            << std::vector<Step>{{"+A", 'A'}, {"+B", 'B'}, {"+C", 'C'}, {"-B", 'C'},
                                 {"-C", 'A'}, {"-B", 'A'}, {"-A", '.'}};
        QTest::newRow("a page never shown hidden")
            << std::vector<Step>{{"-C", '.'}, {"+A", 'A'}, {"-C", 'A'}};
        // A is resized once under B, B once after being hidden, and C is first shown after both
        // resizes; each must fill the window when it comes to the front.
        QTest::newRow("resized while under the front, at the window's size in front")
            << std::vector<Step>{{"+A", 'A'},   {"+B", 'B'}, {"size", 'B'}, {"-B", 'A'},
                                 {"size", 'A'}, {"+C", 'C'}, {"+B", 'B'}};
        // A2 and B2 are remembered while their pages are covered or hidden. C was never given a
        // choice of control, so it comes back with its first one, C1.
        QTest::newRow("the focus kept per page") << std::vector<Step>{
            {"+A", 'A', "A1"}, {"A2", 'A', "A2"}, {"+B", 'B', "B1"}, {"B2", 'B', "B2"},
            {"-B", 'A', "A2"}, {"+B", 'B', "B2"}, {"+C", 'C', "C1"}, {"+A", 'A', "A2"},
            {"-A", 'C', "C1"}, {"-C", 'B', "B2"}};
        // A2 had the focus last but is disabled while B covers it, so uncovering A must fall back
        // to A1.
        QTest::newRow("a control that cannot take the focus again")
            << std::vector<Step>{{"+A", 'A', "A1"},
                                 {"A2", 'A', "A2"},
                                 {"+B", 'B', "B1"},
                                 {"disable A2", 'B', "B1"},
                                 {"-B", 'A', "A1"}};
    }

    void frontAfterEachStep() {
        QFETCH(std::vector<Step>, steps);
        Pages pages;
        // focusWidget() is null while no window of the program is active, so the focus checks need
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&pages.window));
        for (const Step& step : steps) {
            const QByteArray trace = QByteArray("after ") + step.action;
            if (QByteArray(step.action) == "disable A2") {
                pages.controls.at(QStringLiteral("A2"))->setEnabled(false);
            } else {
                pages.run(step);
            }
            pages.check(step);
            // Stops at the first failing step and prints its action, since the later steps build
            // on its state and QCOMPARE does not name the step.
            if (QTest::currentTestFailed()) {
                qWarning("%s", trace.constData());
                return;
            }
        }
    }
};

} // namespace

QTEST_MAIN(PageStack)
#include "page_stack_test.moc"
