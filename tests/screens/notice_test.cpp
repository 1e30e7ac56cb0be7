// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The startup notice: its window, texts and buttons, and where each answer leads.

#include "screens/frm_war.h"
#include "support/event_log.h"
#include "support/screen_doubles.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace dublo;
using dublo::test::EventLog;
using dublo::test::RecordingDisplaySwitch;
using dublo::test::Story;

// Drives the startup notice through its real widgets and checks both its looks and where each
// answer leads. The notice is built on two recording doubles that write to one shared log, so a
// test presses a button or key and then compares the log's story with the calls it expects. A
// fresh notice is shown and made active before each test and each data row, and destroyed after
// it, so no focus, window state or logged event carries over. The data-driven tests hold the input
// and the expected story in their rows.
class NoticeTest : public QObject {
    Q_OBJECT

private:
    EventLog log_;
    std::unique_ptr<test::RecordingNavigation> navigation_;
    std::unique_ptr<RecordingDisplaySwitch> display_;
    // Declared after the doubles because it is built on references to them: members are destroyed
    // in reverse order, so the notice goes first.
    std::unique_ptr<FrmWar> notice_;

    QWidget& window() { return notice_->page(); }
    // Finds a button at any depth by its object name, not its caption, and gives null when there
    // is none. The button captioned Konec, for example, is found as Command1.
    QPushButton* button(const char* name) {
        return window().findChild<QPushButton*>(QString::fromLatin1(name));
    }

private slots:
    void init() {
        log_.clear();
        navigation_ = std::make_unique<test::RecordingNavigation>(log_);
        display_ = std::make_unique<RecordingDisplaySwitch>(log_);
        notice_ = std::make_unique<FrmWar>(*navigation_, *display_);
        notice_->show();
        // Key presses and focusWidget() depend on the window being active, so a test does not
        // start before that. A failure here makes Qt Test skip the test function.
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }
    // The notice must go before the next init() replaces the doubles, since it was handed
    // references to the old ones.
    void cleanup() { notice_.reset(); }

    void windowAndTexts() {
        QCOMPARE(window().objectName(), QStringLiteral("FrmWar"));
        QCOMPARE(window().windowTitle(), QString::fromUtf8("Chcete změnit rozlišení ?"));
        QCOMPARE(window().size(), QSize(374, 312));
        // Minimum and maximum both equal the size, which is what fixes the window at 374 x 312.
        QCOMPARE(window().minimumSize(), QSize(374, 312));
        QCOMPARE(window().maximumSize(), QSize(374, 312));
        const Qt::WindowFlags flags = window().windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!(flags & Qt::FramelessWindowHint));
        QCOMPARE(window().font(), QApplication::font());

        auto* frame = window().findChild<QGroupBox*>(QStringLiteral("Frame1"));
        QCOMPARE(frame->title(), QString::fromUtf8("Upozornění"));
        QCOMPARE(frame->geometry(), QRect(10, 10, 351, 251));
        auto* label = frame->findChild<QLabel*>(QStringLiteral("Label1"));
        // Relative to the frame, not the window: the label ends at 10 + 331 = 341 across and 30 +
        // 211 = 241 down, inside the frame's 351 x 251.
        QCOMPARE(label->geometry(), QRect(10, 30, 331, 211));
        QVERIFY(label->wordWrap());
        QCOMPARE(
            label->text(),
            QString::fromUtf8(
                "  Požadavky jsou následující, hra potřebuje velikost písma 125% jinak hrozí "
                "posunování tlačítek a různé podobné věci. Dále hra vyžaduje rozlišení 1024 x 768 "
                "po kliknutí na Ano se rozlišení přepne, ale písmo si v nastavení musíte změnit "
                "sami. Pokud máte aktuální rozlišení 1024 x 768 stačí dát Ne. Pokud nemůže "
                "potřebné rozlišení nastavit nebo ho váš počítač nepodporuje dejte buď Ne, ale "
                "nezaručuji 100% běh programu, nebo dejte konec a program se vypne."));
    }

    void buttonsInOneRowAnoFocusedNoneDefault() {
        // Buttons are 71 wide and start 100 apart, leaving gaps of 29. The row begins at 270,
        // below the frame's end at 10 + 251 = 261, and ends at 301 of the window's 312.
        const struct {
            const char* name;
            const char* text;
            QRect geometry;
        } buttons[] = {{"Ano", "Ano", {50, 270, 71, 31}},
                       {"Ne", "Ne", {150, 270, 71, 31}},
                       {"Command1", "Konec", {250, 270, 71, 31}}};
        for (const auto& expected : buttons) {
            QPushButton* b = button(expected.name);
            QVERIFY(b);
            QCOMPARE(b->text(), QString::fromLatin1(expected.text));
            QCOMPARE(b->geometry(), expected.geometry);
            // Both flags must be off: an autoDefault button in a dialog becomes the default once
            // it gets the focus.
            QVERIFY(!b->isDefault() && !b->autoDefault());
        }
        QCOMPARE(QApplication::focusWidget(), button("Ano"));
        // Keys go to the native window rather than to a chosen widget, so Qt itself routes them by
        // the current focus, as with real typing.
        QTest::keyClick(window().windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("Ne"));
        QTest::keyClick(window().windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("Command1"));
        QTest::keyClick(window().windowHandle(), Qt::Key_Tab);
        // The third Tab returns to the first button, so the three buttons are the whole tab chain.
        QCOMPARE(QApplication::focusWidget(), button("Ano"));
        // Moving the focus alone must not call either double.
        QCOMPARE(log_.story(), Story{});
    }

    void answers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Story>("expected");
        QTest::newRow("Ano") << QStringLiteral("Ano")
                             << Story{"switchTo1024x768", "openMainMenuFromNotice"};
        QTest::newRow("Ne") << QStringLiteral("Ne") << Story{"openMainMenuFromNotice"};
        QTest::newRow("Konec") << QStringLiteral("Command1") << Story{"endProgram"};
    }
    void answers() {
        QFETCH(QString, name);
        QFETCH(Story, expected);
        // The temporary Latin-1 array lives to the end of the full expression, so the pointer
        // stays valid during the lookup. With no position given, the click lands on the button's
        // centre.
        QTest::mouseClick(button(name.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(log_.story(), expected);
    }

    // The platform's button keys press the focused button: Space, Return and keypad Enter.
    // No button is the default, so a key answers for the button that has the focus only.
    void buttonKeysAnswerOnTheFocusedButton_data() {
        // Number of Tab presses before the key, counted from Ano, which has the focus at the
        // start: 0 stays on Ano, 1 reaches Ne, 2 reaches Command1.
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Story>("expected");
        const Story ano{"switchTo1024x768", "openMainMenuFromNotice"};
        const Story ne{"openMainMenuFromNotice"};
        const Story konec{"endProgram"};
        // Typed as the flags class because a row's value must match its column's type exactly; a
        // bare Qt::NoModifier is the enum and would not match.
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
        QTest::newRow("Space on Ano") << 0 << int(Qt::Key_Space) << none << ano;
        QTest::newRow("Return on Ano") << 0 << int(Qt::Key_Return) << none << ano;
        QTest::newRow("keypad Enter on Ano") << 0 << int(Qt::Key_Enter) << keypad << ano;
        QTest::newRow("Return on Ne") << 1 << int(Qt::Key_Return) << none << ne;
        QTest::newRow("keypad Enter on Ne") << 1 << int(Qt::Key_Enter) << keypad << ne;
        QTest::newRow("Return on Konec") << 2 << int(Qt::Key_Return) << none << konec;
        QTest::newRow("keypad Enter on Konec") << 2 << int(Qt::Key_Enter) << keypad << konec;
        // Ano has the focus here and plain Return would press it, so the empty story shows that
        // the modifier alone makes the difference.
        QTest::newRow("Ctrl+Return is no button key")
            << 0 << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << Story{};
    }
    void buttonKeysAnswerOnTheFocusedButton() {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Story, expected);
        for (int i = 0; i < tabs; ++i) {
            QTest::keyClick(window().windowHandle(), Qt::Key_Tab);
        }
        QTest::keyClick(window().windowHandle(), Qt::Key(key), modifiers);
        QCOMPARE(log_.story(), expected);
    }

    // A maximise request (the button Qt's own title bar shows on Wayland, which asks the
    // window) leaves the notice as it was, of a size nothing can change.
    void maximisingIsTurnedDown() {
        const QRect before = window().geometry();
        QWindow* handle = window().windowHandle();
        // The request is made on the QWindow, not through the widget's own calls, and the or keeps
        // the states already set.
        handle->setWindowStates(handle->windowStates() | Qt::WindowMaximized);
        // Window state changes can arrive through later events, so these checks poll while the
        // event loop runs instead of reading once.
        QTRY_VERIFY(!(window().windowState() & Qt::WindowMaximized));
        QTRY_COMPARE(window().geometry(), before);
        QTRY_COMPARE(window().maximumSize(), QSize(374, 312));
        QCOMPARE(window().minimumSize(), QSize(374, 312));
    }

    // The close box unloads the notice and answers nothing; with no window left loaded,
    // the program's window registry ends it.
    void closeBoxUnloadsTheNotice() {
        window().close();
        // Closing unloads the window but leaves the notice object alive, so it can still be asked;
        // cleanup() destroys it.
        QVERIFY(!notice_->isLoaded());
        QCOMPARE(log_.story(), Story{});
    }
};

// Creates the QApplication that widgets, the font comparison and focusWidget() need.
QTEST_MAIN(NoticeTest)
#include "notice_test.moc"
