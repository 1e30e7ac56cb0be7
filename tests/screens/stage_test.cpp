// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The stage over screens of many sizes: where the 1024 x 768 design stands and at what
// scale, where a card place and a hot spot end up, and that the mouse finds them there:
// a click at a place's scaled centre turns that place, a click on the scaled underline
// chooses nothing, and the strip of the hot spot below the underline still chooses.

#include "app/window_registry.h"
#include "game/cues.h"
#include "game/difficulty.h"
#include "screens/form.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/picture_box.h"
#include "screens/stage.h"
#include "support/event_log.h"
#include "support/menu_mouse.h"
#include "support/menu_words.h"
#include "support/program_rig.h"
#include "support/screen_doubles.h"

#include <QtTest>

#include <algorithm>

using namespace dublo;

namespace {

// Card place 64, the bottom-right one, and hot spot 0 of the main menu ("Nová hra") with
// the underline under it, in design pixels; the hot spot and the underline inside the
// menu picture, which stands at (310, 130).
const QRect place64(730, 660, 80, 80);
const QPoint picMenuAt(310, 130);
const QRect& newGameSpot = test::MainMenuWords[0].spot;
const QRect& newGameUnderline = test::MainMenuWords[0].underline;

void addScreens() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("stage");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QRect>("spot");
    QTest::newRow("1024x768") << QSize(1024, 768) << 1.0 << QRect(0, 0, 1024, 768) << place64
                              << newGameSpot;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.40625 << QRect(240, 0, 1440, 1080)
                               << QRect(1267, 928, 113, 113) << QRect(42, 65, 438, 88);
    QTest::newRow("2560x1440") << QSize(2560, 1440) << 1.875 << QRect(320, 0, 1920, 1440)
                               << QRect(1689, 1238, 150, 150) << QRect(56, 86, 583, 118);
    QTest::newRow("1280x1024") << QSize(1280, 1024) << 1.25 << QRect(0, 32, 1280, 960)
                               << QRect(913, 857, 100, 100) << QRect(38, 58, 388, 78);
    QTest::newRow("800x600") << QSize(800, 600) << 0.78125 << QRect(0, 0, 800, 600)
                             << QRect(570, 516, 63, 63) << QRect(23, 36, 243, 49);
    QTest::newRow("3840x2160") << QSize(3840, 2160) << 2.8125 << QRect(480, 0, 2880, 2160)
                               << QRect(2533, 1856, 225, 225) << QRect(84, 129, 875, 178);
    // A tall screen: black above and below.
    QTest::newRow("1024x1280") << QSize(1024, 1280) << 1.0 << QRect(0, 256, 1024, 768)
                               << place64.translated(0, 256) << newGameSpot;
}

// A window of that size shows its design on its stage; everything is on the stage.
void showAtSize(QWidget& window, QSize size) {
    window.showNormal();
    window.setGeometry(QRect(QPoint(0, 0), size));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.size(), size);
}

QPoint onStage(const Stage& stage, QPointF design) {
    return stage.rect().topLeft() + QPoint(stage.map(design.x()), stage.map(design.y()));
}

} // namespace

class StageTest : public QObject {
    Q_OBJECT

private slots:
    void mapping_data() { addScreens(); }
    void mapping() {
        QFETCH(QSize, screen);
        QFETCH(double, scale);
        QFETCH(QRect, stage);
        QFETCH(QRect, place);
        QFETCH(QRect, spot);
        const Stage fitted = Stage::fit(screen, StageMode::Scaled);
        QCOMPARE(fitted.scale(), scale);
        QCOMPARE(fitted.rect(), stage);
        QVERIFY(QRect(QPoint(0, 0), screen).contains(fitted.rect()));
        QCOMPARE(fitted.mapPicture(place64.topLeft(), place64.size()).translated(stage.topLeft()),
                 place);
        QCOMPARE(fitted.mapEdges(newGameSpot), spot);
        // The underline stays inside its hot spot with a strip of the hot spot below it.
        const QRect line = fitted.mapEdges(newGameUnderline);
        QVERIFY(spot.contains(line));
        QVERIFY(line.bottom() < spot.bottom());
        QVERIFY(line.top() > spot.top());
        // A point of the stage maps back to the design point it shows.
        const QPointF back = fitted.toDesign(QPointF(fitted.map(400.0), fitted.map(300.0)));
        QVERIFY(std::abs(back.x() - 400) <= 0.5 / scale && std::abs(back.y() - 300) <= 0.5 / scale);
    }

    // The literal layout: the design at its pixel size from the top-left corner, on the
    // whole window, nothing clipped to 1024 x 768.
    void literalLayout() {
        for (const QSize screen : {QSize(1920, 1080), QSize(800, 600), QSize(1024, 768)}) {
            const Stage literal = Stage::fit(screen, StageMode::Literal);
            QCOMPARE(literal.scale(), 1.0);
            QCOMPARE(literal.rect(), QRect(QPoint(0, 0), screen));
            QCOMPARE(literal.mapPicture(place64.topLeft(), place64.size()), place64);
            QCOMPARE(literal.mapTwips(12500), 1042);
        }
    }

    // At scale 1 every whole design pixel stays where it is, and twips round exactly as
    // the design's own twips-to-pixels rule does.
    void designScaleChangesNothing() {
        const Stage design;
        for (int twips = -200; twips <= 12500; ++twips) {
            QCOMPARE(design.mapTwips(twips), twipsToPixels(twips));
        }
        QCOMPARE(design.mapEdges(newGameSpot), newGameSpot);
    }

    // With the flag for the literal layout, the board on a large screen hangs from the
    // top-left corner at its pixel size.
    void literalBoardOnALargeScreen() {
        test::ProgramRig program;
        program.windows.setStageMode(StageMode::Literal);
        program.walkToBoard();
        QWidget& window = *program.board().page().window();
        showAtSize(window, QSize(1920, 1080));
        QCOMPARE(stageOf(program.board().page()).rect(), QRect(0, 0, 1920, 1080));
        PictureBox* box = program.place(64);
        QCOMPARE(QRect(box->mapTo(&window, QPoint(0, 0)), box->size()), place64);
    }

    void boardPlaces_data() { addScreens(); }
    void boardPlaces() {
        QFETCH(QSize, screen);
        QFETCH(QRect, stage);
        QFETCH(QRect, place);
        test::ProgramRig program;
        program.walkToBoard();
        FrmHra& board = program.board();
        QWidget& window = *board.page().window();
        showAtSize(window, screen);
        const Stage fitted = stageOf(board.page());
        QCOMPARE(fitted.rect(), stage);

        PictureBox* box = program.place(64);
        QVERIFY(box);
        QCOMPARE(QRect(box->mapTo(&window, QPoint(0, 0)), box->size()), place);
        QCOMPARE(box->pixmap().deviceIndependentSize().toSize(), place.size());

        // A click at the scaled centre of place 64, then of place 63: the pair is taken.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          onStage(fitted, QRectF(place64).center()));
        QVERIFY(board.table().PicP[64].picture == board.table().Dublo[64]);
        QCOMPARE(board.table().ClickNo, 2);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          onStage(fitted, QRectF(place64.translated(-100, 0)).center()));
        QCOMPARE(board.table().PlayerPairs, 1);
        QVERIFY(!board.table().PicP[63].visible && !board.table().PicP[64].visible);
    }

    void menuUnderline_data() { addScreens(); }
    void menuUnderline() {
        QFETCH(QSize, screen);
        QFETCH(QRect, spot);
        test::MenuRig<FrmMenu> rig;
        rig.form.show();
        QWidget& window = *rig.page().window();
        showAtSize(window, screen);
        const Stage fitted = stageOf(rig.page());
        QCOMPARE(test::hotSpot(window, 0)->geometry(), spot);

        auto at = [&](QPointF inPicture) { return onStage(fitted, picMenuAt + inPicture); };
        QTest::mouseMove(window.windowHandle(), at({100, 60}));
        auto* pline = window.findChild<PictureBox*>(QStringLiteral("Pline"));
        QCOMPARE(pline->geometry(), fitted.mapEdges(newGameUnderline));

        // On the underline: nothing.
        const QRectF line = QRectF(pline->geometry())
                                .translated(pline->parentWidget()->mapTo(&window, QPoint(0, 0)));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, line.center().toPoint());
        QCOMPARE(rig.log.story(), test::Story{});
        // Just below it, in the hot spot's strip, and above it: "Nová hra" each time.
        const QRect shownSpot(test::hotSpot(window, 0)->mapTo(&window, QPoint(0, 0)),
                              test::hotSpot(window, 0)->size());
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          QPoint(shownSpot.left() + 5, int(line.bottom()) + 1));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          QPoint(shownSpot.left() + 5, shownSpot.top() + 2));
        QCOMPARE(std::ranges::count(rig.log.cues(), Cue::NewGame), 2);
    }
};

QTEST_MAIN(StageTest)
#include "stage_test.moc"
