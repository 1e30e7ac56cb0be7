// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// On a screen of the design's own 1024 x 768 pixels the three full-screen windows look
// exactly as they always have: each is rendered and compared, pixel for pixel, with a
// picture of the same window made from the plain pixel layout.
//
// DUBLO_WRITE_REFERENCES=1 writes the pictures anew into tests/screens/reference/; do that
// only for a change that is meant to alter what a player sees, and look at them first.

#include "media/pictures/picture_store.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/picture_box.h"
#include "support/event_log.h"
#include "support/menu_mouse.h"
#include "support/program_rig.h"
#include "support/screen_doubles.h"

#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace dublo;

namespace {

QImage rendered(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Compares with the reference picture of that name, or writes it when asked to.
void compareWithReference(const QImage& actual, const QString& name) {
    const QString path = QStringLiteral(DUBLO_REFERENCE_DIR "/") + name + QStringLiteral(".png");
    if (qEnvironmentVariableIsSet("DUBLO_WRITE_REFERENCES")) {
        QDir().mkpath(QStringLiteral(DUBLO_REFERENCE_DIR));
        QVERIFY(actual.save(path));
        return;
    }
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(), qPrintable(path));
    QCOMPARE(actual.size(), expected.size());
    int differing = 0;
    QRect where;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    if (differing > 0) {
        const QString saved =
            QDir::current().absoluteFilePath(name + QStringLiteral("-actual.png"));
        actual.save(saved);
        QFAIL(qPrintable(QStringLiteral("%1 pixels differ within (%2, %3) %4 x %5; see %6")
                             .arg(differing)
                             .arg(where.x())
                             .arg(where.y())
                             .arg(where.width())
                             .arg(where.height())
                             .arg(saved)));
    }
}

} // namespace

class DesignSizeRenderingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerBundledFonts(); }

    // The author strip up, the underline under "Nápověda"; then the help line stopped
    // part-way across the screen.
    void mainMenu() {
        test::MenuRig<FrmMenu> rig;
        rig.form.show();
        QWidget& window = rig.page();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::moveTo(window, test::hotSpot(window, 2)->geometry().topLeft() + QPoint(40, 10));
        test::clickAt(window, test::hotSpot(window, 1)->geometry().topLeft() + QPoint(40, 10));
        compareWithReference(rendered(window), QStringLiteral("menu-author"));

        test::clickAt(window, test::hotSpot(window, 2)->geometry().topLeft() + QPoint(40, 10));
        for (auto* timer : window.findChildren<QTimer*>()) {
            timer->stop();
        }
        auto* nap = window.findChild<QLabel*>(QStringLiteral("Nap"));
        nap->move(nap->parentWidget()->mapFrom(&window, QPoint(180, 0)).x(), nap->y());
        compareWithReference(rendered(window), QStringLiteral("menu-help"));
    }

    void levelWindow() {
        test::MenuRig<FrmObtiznost> rig;
        rig.form.show();
        QWidget& window = rig.page();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::moveTo(window, test::hotSpot(window, 1)->geometry().topLeft() + QPoint(40, 10));
        compareWithReference(rendered(window), QStringLiteral("levels"));
    }

    // Two-digit scores, a taken pair, and a face up on place 3 with its light cyan.
    void board() {
        test::ProgramRig program;
        program.walkToBoard();
        QWidget& window = program.board().page();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        program.board().table().Hrac = "26";
        program.board().table().Poc = "10";
        auto place = [&](int n) { return program.place(n); };
        QTest::mouseClick(place(1), Qt::LeftButton);
        QTest::mouseClick(place(2), Qt::LeftButton);
        QTest::mouseClick(place(3), Qt::LeftButton);
        compareWithReference(rendered(window), QStringLiteral("board"));
    }
};

QTEST_MAIN(DesignSizeRenderingTest)
#include "design_size_rendering_test.moc"
