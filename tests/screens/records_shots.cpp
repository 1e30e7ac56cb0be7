// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Pictures of the records page and of the board's turns and time, for a person to look at:
//   records_shots FOLDER LANGUAGE   (cs or en; the screen's size comes from the platform)
// writes FOLDER/records-LANGUAGE-WxH.png, board-…, solo-… and menu-….

#include "app/language.h"
#include "app/records_file.h"
#include "game/game_table.h"
#include "screens/frm_records.h"
#include "support/program_rig.h"
#include "support/sample_records.h"
#include "support/test_clock.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace dublo;

namespace {

void save(QWidget& window, const QString& folder, const QString& name) {
    QApplication::processEvents();
    window.repaint();
    const QSize size = window.screen()->size();
    const QString path =
        QStringLiteral("%1/%2-%3x%4.png").arg(folder, name).arg(size.width()).arg(size.height());
    window.grab().save(path);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString folder = application.arguments().value(1, QStringLiteral("."));
    const QString language = application.arguments().value(2, QStringLiteral("cs"));
    QDir().mkpath(folder);
    QTranslator translation;
    if (language != QLatin1String("cs")) {
        loadTranslation(translation, language);
        QCoreApplication::installTranslator(&translation);
    }
    QTemporaryDir data;
    RecordsFile file(data.filePath(QStringLiteral("records")));
    test::keepSampleGames(file);

    test::TestClock clock;
    test::ProgramRig rig;
    rig.windows.setRecords(&file);
    rig.windows.setClock(clock);
    rig.windows.start();
    rig.windows.openMainMenuFromNotice();
    QWidget& window = rig.windows.gameWindow();
    save(window, folder, QStringLiteral("menu-") + language);
    rig.windows.openRecords();
    save(window, folder, QStringLiteral("records-") + language);
    auto* chart = window.findChild<QWidget*>(QStringLiteral("recordsChart"));
    chart->setFocus();
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(chart, Qt::Key_Left);
    }
    save(window, folder, QStringLiteral("records-chart-") + language);
    rig.windows.closeRecords();

    // One player against the computer with the turns and the time chosen, a few turns in.
    rig.windows.setTurnsAndTimeShown(true);
    rig.windows.openLevelWindow();
    test::scriptDeal(rig.random);
    rig.windows.openBoard();
    for (const int n : {1, 2, 3, 4, 5}) {
        clock.steady += 7000;
        QTest::mouseClick(rig.place(n), Qt::LeftButton);
    }
    save(window, folder, QStringLiteral("board-") + language);

    // Alone on 6 x 6: the time always, the turns in the panel. A deal of the rig's own seed.
    test::ProgramRig alone(20240613u, test::ScriptedRandom::Fallback::Seeded);
    alone.windows.setRecords(&file);
    alone.windows.setClock(clock);
    alone.windows.setUpTable({1, false, board6x6});
    alone.windows.start();
    alone.windows.openMainMenuFromNotice();
    alone.windows.openLevelWindow();
    alone.windows.openBoard();
    for (int n = 1; n <= 6; ++n) {
        clock.steady += 4000;
        QTest::mouseClick(alone.place(n), Qt::LeftButton);
    }
    QWidget& soloWindow = alone.windows.gameWindow();
    save(soloWindow, folder, QStringLiteral("solo-") + language);
    return 0;
}
