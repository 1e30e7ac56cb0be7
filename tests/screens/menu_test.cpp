// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The main menu: hot spots over the words, the underline, the four choices with their
// cues, the author strip and the scrolling help line.

#include "game/cues.h"
#include "media/cue_files.h"
#include "screens/frm_menu.h"
#include "screens/hot_spot.h"
#include "screens/picture_box.h"
#include "support/event_log.h"
#include "support/menu_mouse.h"
#include "support/menu_word_rows.h"
#include "support/screen_doubles.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace dublo;
using dublo::test::EventLog;
using dublo::test::MainMenuWords;
using dublo::test::MenuWord;
using dublo::test::Story;

class MenuTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::MenuRig<FrmMenu>> rig_;

    QWidget* hotSpot(int index) { return test::hotSpot(page(), index); }
    void moveTo(QPoint inPicture) { test::moveTo(page(), inPicture); }
    void clickAt(QPoint inPicture) { test::clickAt(page(), inPicture); }
    QWidget& page() { return rig_->form.page(); }
    template <typename T> T* control(const char* name) {
        return page().findChild<T*>(QString::fromLatin1(name));
    }
    void clickWord(int index) { clickAt(hotSpot(index)->geometry().topLeft() + QPoint(40, 10)); }
    QRect underline() { return control<PictureBox>("Pline")->geometry(); }
    QLabel* nap() { return control<QLabel>("Nap"); }
    bool helpRunning() {
        return control<QTimer>("Timer1")->isActive() && control<QTimer>("Timer2")->isActive();
    }
    bool helpStopped() {
        return !control<QTimer>("Timer1")->isActive() && !control<QTimer>("Timer2")->isActive();
    }

    // A tick of help timer `name` as it falls due, without waiting for it. The timer keeps
    // its own schedule; no tick of it comes while the test does not return to the event loop.
    bool tick(const char* name) {
        return QMetaObject::invokeMethod(control<QTimer>(name), "timeout");
    }
    // Where the help line stands after `ticks` ticks of either timer: 12500 twips less 70 a
    // tick, at the nearest pixel.
    static int napAfter(int ticks) { return twipsToPixels(12500 - 70 * ticks); }

    static constexpr int napStartPx = 1042; // 12500 twips

    // One row per word of the menu, for every test that goes through the four words.
    static void wordRows() { test::addWordRows(MainMenuWords); }

private slots:
    void init() {
        rig_ = std::make_unique<test::MenuRig<FrmMenu>>();
        rig_->form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page()));
    }
    void cleanup() { rig_.reset(); }

    void hotSpotsCoverTheirWords_data() { wordRows(); }
    void hotSpotsCoverTheirWords() {
        QFETCH(const MenuWord*, word);
        const int index = word->index;
        const QRect expected = word->spot;
        const QRect lettering = word->lettering;
        const int uncoveredLeft = word->uncoveredLeft;
        QWidget* spot = hotSpot(index);
        QVERIFY(spot);
        QCOMPARE(spot->geometry(), expected);
        QCOMPARE(spot->focusPolicy(), Qt::NoFocus);
        QVERIFY(spot->hasMouseTracking());
        QVERIFY(spot->geometry().contains(lettering.adjusted(uncoveredLeft, 0, 0, 0)));
        QCOMPARE(spot->geometry().contains(lettering), uncoveredLeft == 0);

        // The lettering the picture really carries in the hot spot's rows.
        const QRect painted = test::letteringBox(control<PictureBox>("PicMenu")->pixmap(),
                                                 expected.top(), expected.bottom());
        QVERIFY2(expected.contains(painted.adjusted(uncoveredLeft, 0, 0, 0)),
                 qPrintable(QStringLiteral("lettering at %1,%2 %3×%4")
                                .arg(painted.x())
                                .arg(painted.y())
                                .arg(painted.width())
                                .arg(painted.height())));
    }

    void underlineJumpsUnderTheWordAndStays_data() { wordRows(); }
    void underlineJumpsUnderTheWordAndStays() {
        QFETCH(const MenuWord*, word);
        const int index = word->index;
        const QRect expected = word->underline;
        const QRect design = test::MainMenuUnderline;
        QCOMPARE(underline(), design);
        moveTo(design.center()); // over the underline itself: nothing moves
        QCOMPARE(underline(), design);

        moveTo(hotSpot(index)->geometry().topLeft() + QPoint(5, 5));
        QCOMPARE(underline(), expected);
        moveTo({370, 20}); // off every hot spot
        QCOMPARE(underline(), expected);
        QCOMPARE(control<PictureBox>("Pline")->focusPolicy(), Qt::StrongFocus);
    }

    // Where the underline lies over a hot spot, the mouse is over the underline: a click
    // there chooses nothing. Above it and in the strip below it, the word is chosen.
    void clickOnTheUnderlineChoosesNothing_data() { wordRows(); }
    void clickOnTheUnderlineChoosesNothing() {
        QFETCH(const MenuWord*, word);
        const int index = word->index;
        const Cue cue = word->cue;
        auto chosen = [&] { return std::ranges::count(rig_->log.cues(), cue); };
        const QRect spot = hotSpot(index)->geometry();
        moveTo(spot.topLeft() + QPoint(5, 5));
        clickAt(underline().center());
        clickAt({underline().left() + 5, underline().top()});
        clickAt({underline().left() + 5, underline().bottom()});
        QCOMPARE(rig_->log.story(), Story{});

        clickAt({spot.left() + 5, underline().bottom() + 1});
        QCOMPARE(chosen(), 1);
        clickAt({spot.left() + 5, spot.bottom()});
        QCOMPARE(chosen(), 2);
        clickAt({spot.left() + 5, underline().top() - 1});
        QCOMPARE(chosen(), 3);
    }

    // Each choice is heard first, with the screen as it was; only then does it act.
    void cueSoundsBeforeTheChoiceActs_data() { wordRows(); }
    void cueSoundsBeforeTheChoiceActs() {
        QFETCH(const MenuWord*, word);
        const int index = word->index;
        Story expected{std::string(cueText(word->cue))};
        if (!word->call.empty()) {
            expected.emplace_back(word->call);
        }
        bool checked = false;
        rig_->cues.whilePlaying = [&](Cue) {
            QCOMPARE(rig_->log.story().size(), std::size_t{1});
            QVERIFY(!control<PictureBox>("LA")->isVisible());
            QVERIFY(!nap()->isVisible());
            QVERIFY(helpStopped());
            checked = true;
        };
        clickWord(index);
        QVERIFY(checked);
        QCOMPARE(rig_->log.story(), expected);
        QCOMPARE(control<PictureBox>("LA")->isVisible(), index == 1);
        QCOMPARE(nap()->isVisible(), index == 2);
    }

    // "Nápověda" starts the line at 12500 twips every time; "Autor" hides and freezes it;
    // the author strip and the help line are never up together.
    void helpRestartsAndAuthorFreezesIt() {
        auto* la = control<PictureBox>("LA");
        clickWord(2);
        QVERIFY(nap()->isVisible() && !la->isVisible() && helpRunning());
        QCOMPARE(nap()->x(), napStartPx);
        QTRY_VERIFY(nap()->x() < napStartPx - 100);

        clickWord(2);
        QCOMPARE(nap()->x(), napStartPx);
        QTRY_VERIFY(nap()->x() < napStartPx - 100);

        clickWord(1);
        QVERIFY(la->isVisible() && !nap()->isVisible() && helpStopped());
        const int frozen = nap()->x();
        QTest::qWait(100);
        QCOMPARE(nap()->x(), frozen);
        clickWord(1);
        QVERIFY(la->isVisible() && !nap()->isVisible() && helpStopped());
        QCOMPARE(nap()->x(), frozen);

        clickWord(2);
        QVERIFY(nap()->isVisible() && !la->isVisible() && helpRunning());
        QCOMPARE(nap()->x(), napStartPx);
        QCOMPARE(nap()->y(), 700);
    }

    // However many ticks have passed, and of whichever timer, the line stands at
    // 12500 − 70 n twips, placed at the nearest pixel: no rounding error piles up.
    void helpLineMovesInWholeTicks() {
        clickWord(2);
        QCOMPARE(nap()->x(), napAfter(0));
        for (int ticks = 1; ticks <= 40; ++ticks) {
            QVERIFY(tick(ticks % 3 == 0 ? "Timer2" : "Timer1"));
            QCOMPARE(nap()->x(), napAfter(ticks));
        }
    }

    // The line runs out of sight after a few hundred ticks; the timers stop right after its
    // right end has passed the left edge, not before, and a later "Nápověda" starts it anew.
    void helpLineStopsOnceOutOfSight() {
        clickWord(2);
        int ticks = 0;
        while (helpRunning() && ticks < 2000) {
            QVERIFY(tick(ticks % 2 == 0 ? "Timer1" : "Timer2"));
            ++ticks;
        }
        QVERIFY(helpStopped());
        const int rightEnd = nap()->x() + nap()->width();
        QVERIFY2(rightEnd <= 0 && rightEnd > -6, qPrintable(QString::number(rightEnd)));
        QCOMPARE(nap()->x(), napAfter(ticks));
        QVERIFY(nap()->isVisible());
        QTest::qWait(50);
        QCOMPARE(nap()->x() + nap()->width(), rightEnd);

        clickWord(2);
        QVERIFY(helpRunning());
        QCOMPARE(nap()->x(), napStartPx);
    }

    void noTickIsHandledWhileACuePlays() {
        clickWord(2);
        QTRY_VERIFY(nap()->x() < napStartPx);
        int atStart = 0;
        int atEnd = 0;
        rig_->cues.whilePlaying = [&](Cue) {
            atStart = nap()->x();
            QTest::qWait(120); // the timers fall due many times meanwhile
            atEnd = nap()->x();
        };
        clickWord(1);
        QCOMPARE(atEnd, atStart);
    }

    void freshAtEveryLoad() {
        clickWord(2);
        clickWord(1);
        moveTo(hotSpot(3)->geometry().topLeft() + QPoint(5, 5));
        rig_->form.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rig_->form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page()));

        QVERIFY(!control<PictureBox>("LA")->isVisible());
        QVERIFY(!nap()->isVisible());
        QVERIFY(helpStopped());
        QCOMPARE(underline(), test::MainMenuUnderline);
        QCOMPARE(nap()->pos(), QPoint(1000, 700));
        QCOMPARE(control<PictureBox>("PicMenu")->geometry(), QRect(310, 130, 400, 500));
        QCOMPARE(control<PictureBox>("LA")->geometry(), QRect(310, 640, 400, 100));
    }

    void helpLineIsOneLineOfYellowTimes() {
        QLabel* line = nap();
        QCOMPARE(line->text(),
                 QString::fromUtf8(" Cílem hry je získat co největší počet dvojic. Pokud se vám "
                                   "podaří obrátit dvě stejná políčka máte bod a jedete ještě "
                                   "jednou. Hra pro normální běh potřebuje zvukovou kartu."));
        QCOMPARE(line->font().family(), QStringLiteral("Times New Roman"));
        QVERIFY(line->font().bold());
        QCOMPARE(line->font().pixelSize(), 40);
        QCOMPARE(line->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QVERIFY(!line->autoFillBackground());
        QVERIFY(!line->wordWrap());
        // One line, sized to the text: far wider than the screen, one line of type high.
        QVERIFY(line->width() > 2 * 1024);
        QVERIFY(line->height() < 2 * QFontMetrics(line->font()).lineSpacing());
        QCOMPARE(page().window()->windowTitle(), QStringLiteral("Dublo"));
        QCOMPARE(page().palette().color(QPalette::Window), QColor(0, 0, 0));
    }
};

QTEST_MAIN(MenuTest)
#include "menu_test.moc"
