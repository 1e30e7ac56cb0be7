// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// A probe, run by hand on a real display (Xvfb or a desktop): the board with a card set,
// every card turned face up, photographed from the screen, and the program's resident memory
// with the board up. Not a test: it shows what a player sees, and the figures are compared
// between a shipped set and a folder of photos.
//
//   card_set_probe CHOICE 4x4|6x6|8x8 window|fullscreen OUT.png
//   card_set_probe CHOICE chooser - OUT.png       the chooser of the choices page, alone
//
// CHOICE is as the settings keep it: "default", "animals" or a folder's full path.

#include "screens/card_set_chooser.h"
#include "support/program_rig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <malloc.h>

#include <cstdio>

using namespace dublo;

namespace {

long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 5) {
        std::fprintf(stderr,
                     "usage: card_set_probe CHOICE 4x4|6x6|8x8 window|fullscreen OUT.png\n");
        return 2;
    }
    if (arguments[2] == QLatin1String("chooser")) {
        CardSetChooser chooser(QStringLiteral(DUBLO_CARDS_FOLDER));
        chooser.resize(560, 90);
        chooser.show();
        QSignalSpy chosen(&chooser, &CardSetChooser::chosen);
        chooser.setChoice(arguments[1]);
        if (chosen.isEmpty()) {
            chosen.wait(10000);
        }
        QTest::qWait(300);
        chooser.grab().save(arguments[4]);
        std::printf("%s\n", qPrintable(chooser.summary()));
        return 0;
    }
    QElapsedTimer reading;
    reading.start();
    const CardChoice cards = cardChoiceFor(arguments[1], QStringLiteral(DUBLO_CARDS_FOLDER));
    const qint64 readMs = reading.elapsed();
    for (const QString& line : cards.lines) {
        std::fprintf(stderr, "%s\n", qPrintable(line));
    }
    BoardSize board = board8x8;
    for (const BoardSize each : boardSizes) {
        if (arguments[2] == QStringLiteral("%1x%2").arg(each.columns).arg(each.rows)) {
            board = each;
        }
    }
    test::ProgramRig program(20240613u, test::ScriptedRandom::Fallback::Seeded);
    program.windows.placement().setWindowed(arguments[3] == QLatin1String("window"));
    program.windows.setCardSet(cards.cards);
    program.windows.setUpTable({1, true, board});
    program.windows.start();
    program.windows.openMainMenuFromNotice();
    program.windows.openLevelWindow();
    program.windows.openBoard();
    FrmHra& frmHra = program.board();
    if (!QTest::qWaitForWindowExposed(&frmHra.page())) {
        return 1;
    }
    QTest::qWait(500);
    const long before = residentKilobytes();
    QElapsedTimer turning;
    turning.start();
    GameTable& table = frmHra.table();
    for (int n = 1; n <= table.places(); ++n) {
        frmHra.cardTurned(0, n, table.Dublo[n]);
    }
    frmHra.showChanges();
    const qint64 turnMs = turning.elapsed();
    QTest::qWait(800);
    const long after = residentKilobytes();
    malloc_trim(0);
    const long trimmed = residentKilobytes();
    QGuiApplication::primaryScreen()->grabWindow(0).save(arguments[4]);
    std::printf("set %s faces %d board %s: read %lld ms, every card turned in %lld ms; RSS "
                "before turning %ld kB, with every face up %ld kB, after malloc_trim %ld kB\n",
                qPrintable(arguments[1]), cards.cards->faces(), qPrintable(arguments[2]), readMs,
                turnMs, before, after, trimmed);
    return 0;
}
