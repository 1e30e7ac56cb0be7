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

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace dublo;

namespace {

// Sixty games of every kind, a little of everything a player meets.
void keepSampleGames(RecordsFile& file) {
    const std::string people[] = {"Hráč 1", "Hráč 2"};
    for (int n = 0; n < 60; ++n) {
        GameRecord game;
        game.endedAt = 1'798'000'000 + n * 5400;
        game.milliseconds = 120'000 + n * 3'700;
        game.turns = 30 + n % 17;
        if (n % 9 == 4) {
            game.board = board6x6;
            game.sides = {{SideKind::Human, "Hráč", 18}};
            game.ending = Ending::Solo;
        } else if (n % 11 == 6) {
            game.board = board4x4;
            game.sides = {{SideKind::Human, people[0], 3 + n % 3},
                          {SideKind::Human, people[1], 5 - n % 3}};
            game.winner = game.sides[0].pairs > game.sides[1].pairs ? 0 : 1;
            game.ending =
                game.sides[0].pairs == game.sides[1].pairs ? Ending::Draw : Ending::HumanWins;
        } else {
            const char* levels[] = {"Amater", "Pokrocily", "Profesional"};
            game.level = levels[n % 3];
            const int mine = 8 + (n * 7) % 17;
            game.sides = {{SideKind::Human, "Hráč", mine},
                          {SideKind::Computer, "Počítač", 32 - mine}};
            game.ending = n % 13 == 0 ? Ending::Left
                          : mine > 16 ? Ending::HumanWins
                          : mine < 16 ? Ending::ComputerWins
                                      : Ending::Draw;
            game.winner = mine > 16 ? 0 : mine < 16 ? 1 : -1;
        }
        file.keep(game);
    }
}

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
    keepSampleGames(file);

    test::ProgramRig rig;
    rig.windows.setRecords(&file);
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
        QTest::mouseClick(rig.place(n), Qt::LeftButton);
    }
    save(window, folder, QStringLiteral("board-") + language);
    return 0;
}
