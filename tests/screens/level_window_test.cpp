// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The level window: hot spots over the three levels, the underline that stays where it
// was left, the level's cue before `Difficulty` and the board, Escape and the focus.

#include "game/difficulty.h"
#include "media/cue_files.h"
#include "screens/frm_obtiznost.h"
#include "screens/picture_box.h"
#include "support/event_log.h"
#include "support/menu_mouse.h"
#include "support/menu_word_rows.h"
#include "support/screen_doubles.h"

#include <QtTest>

#include <memory>

using namespace dublo;
using dublo::test::EventLog;
using dublo::test::LevelWords;
using dublo::test::MenuWord;
using dublo::test::Story;

class LevelWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::MenuRig<FrmObtiznost>> rig_;

    QWidget* hotSpot(int index) { return test::hotSpot(page(), index); }
    void moveTo(QPoint inPicture) { test::moveTo(page(), inPicture); }
    void clickAt(QPoint inPicture) { test::clickAt(page(), inPicture); }
    QWidget& page() { return rig_->form.page(); }
    PictureBox* picMenu() { return page().findChild<PictureBox*>(QStringLiteral("PicMenu")); }
    PictureBox* pline() { return page().findChild<PictureBox*>(QStringLiteral("Pline")); }
    void key(Qt::Key key) { QTest::keyClick(page().window()->windowHandle(), key); }
    // Whether the widget's window became the active one.
    bool activate(QWidget& widget) {
        widget.activateWindow();
        return QTest::qWaitForWindowActive(&widget);
    }

    // One row per level word, for every test that goes through the three.
    static void wordRows() { test::addWordRows(LevelWords); }

private slots:
    void init() {
        Difficulty.clear();
        rig_ = std::make_unique<test::MenuRig<FrmObtiznost>>();
        rig_->form.enable();
        rig_->form.show();
        QVERIFY(QTest::qWaitForWindowActive(&page()));
    }
    void cleanup() { rig_.reset(); }

    void hotSpotsAndUnderline_data() { wordRows(); }
    void hotSpotsAndUnderline() {
        QFETCH(const MenuWord*, word);
        const int index = word->index;
        const QRect spot = word->spot;
        const QRect lettering = word->lettering;
        const QRect underline = word->underline;
        QCOMPARE(hotSpot(index)->geometry(), spot);
        QVERIFY(spot.contains(lettering));
        QVERIFY(spot.contains(test::letteringBox(picMenu()->pixmap(), spot.top(), spot.bottom())));

        const QRect design = test::LevelUnderline;
        QCOMPARE(pline()->geometry(), design);
        moveTo(design.center()); // the underline itself, between two hot spots
        moveTo({370, 20});       // the picture outside the hot spots
        QCOMPARE(pline()->geometry(), design);
        moveTo(spot.topLeft() + QPoint(5, 5));
        QCOMPARE(pline()->geometry(), underline);

        // The underline stays where it was left when the window goes and comes back.
        rig_->form.hide();
        rig_->form.show();
        QCOMPARE(pline()->geometry(), underline);
    }

    // The level's cue sounds first, while `Difficulty` still holds the old level; then the
    // level is stored and the board opens. A click on the underline chooses nothing.
    void levelChosenAfterItsCue_data() { wordRows(); }
    void levelChosenAfterItsCue() {
        QFETCH(const MenuWord*, word);
        const int index = word->index;
        const QRect spot = hotSpot(index)->geometry();
        moveTo(spot.topLeft() + QPoint(5, 5));
        clickAt(pline()->geometry().center());
        QCOMPARE(rig_->log.story(), Story{});

        Difficulty = "before";
        rig_->cues.whilePlaying = [&](Cue) {
            QCOMPARE(Difficulty, std::string("before"));
            QCOMPARE(rig_->log.story().size(), std::size_t{1});
        };
        clickAt({spot.left() + 5, spot.bottom()}); // the strip under the underline
        QCOMPARE(rig_->log.story(),
                 (Story{std::string(cueText(word->cue)), std::string(word->call)}));
        QCOMPARE(Difficulty, std::string(word->level));
        QVERIFY(rig_->form.isVisible()); // stays behind the board
    }

    void escapeOnThePictureReturnsToTheMenu() {
        QCOMPARE(QApplication::focusWidget(), picMenu());
        key(Qt::Key_A);
        key(Qt::Key_Home); // Return and Space choose the underlined level
        QCOMPARE(rig_->log.story(), Story{});
        key(Qt::Key_Escape);
        QCOMPARE(rig_->log.story(), Story{"backToMainMenu"});
    }

    // Tab takes the focus to the underline, where Escape does nothing; the picture gets
    // the focus back whenever the window becomes active again.
    void escapeNeedsThePictureFocused() {
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pline());
        key(Qt::Key_Escape);
        QCOMPARE(rig_->log.story(), Story{});

        QWidget other;
        other.show();
        QVERIFY(activate(other));
        QVERIFY(activate(page()));
        QCOMPARE(QApplication::focusWidget(), picMenu());
        key(Qt::Key_Escape);
        QCOMPARE(rig_->log.story(), Story{"backToMainMenu"});

        // Hidden behind the main menu and shown again by "Nová hra".
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pline());
        QVERIFY(activate(other));
        rig_->form.disable();
        rig_->form.hide();
        rig_->form.enable();
        rig_->form.show();
        QVERIFY(QTest::qWaitForWindowActive(&page()));
        QCOMPARE(QApplication::focusWidget(), picMenu());
    }
};

QTEST_MAIN(LevelWindowTest)
#include "level_window_test.moc"
