// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The records page with 10,000 games kept: from the menu's "Záznamy" to the page painted, the
// file read, counted and drawn (median of 25 opens; the file was read before them, as a run
// that has opened the page once has it), the first open of a run, when the page waits for the
// file to be read, and the same with no games. Runs on the offscreen platform:
//   records_page_bench                 prints the figures
//   records_page_bench PATH            the same with the games of PATH
//   records_page_bench --write PATH    writes a records file of 10,000 games (records_start.sh)

#include "app/records_file.h"
#include "screens/frm_records.h"
#include "support/program_rig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace dublo;

namespace {

constexpr int gamesKept = 10'000;

void writeGames(const QString& path) {
    RecordsFile file(path, RecordsFile::defaultLimit);
    const char* levels[] = {"Amater", "Pokrocily", "Profesional"};
    const BoardSize boards[] = {board4x4, board6x6, board8x8};
    for (int n = 0; n < gamesKept; ++n) {
        GameRecord game;
        game.endedAt = 1'790'000'000 + n * 600;
        game.milliseconds = 90'000 + n % 1000 * 100;
        game.board = boards[n % 3];
        game.turns = game.board.pairs() + n % 23;
        if (n % 10 == 9) {
            game.sides = {{SideKind::Human, "Hráč 1", game.board.pairs()}};
            game.ending = Ending::Solo;
        } else {
            game.level = levels[n / 3 % 3];
            const int mine = n * 7 % (game.board.pairs() + 1);
            const int theirs = game.board.pairs() - mine;
            game.sides = {{SideKind::Human, "Hráč 1", mine},
                          {SideKind::Computer, "Počítač", theirs}};
            game.ending = mine > theirs   ? Ending::HumanWins
                          : mine < theirs ? Ending::ComputerWins
                                          : Ending::Draw;
            game.winner = mine > theirs ? 0 : mine < theirs ? 1 : -1;
        }
        file.keep(game);
    }
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Opens the page from the menu and paints it, `times` times; the milliseconds of each.
std::vector<double> opens(RecordsFile* records, int times) {
    test::ProgramRig rig;
    rig.windows.setRecords(records);
    rig.windows.start();
    rig.windows.openMainMenuFromNotice();
    std::vector<double> took;
    for (int i = 0; i < times; ++i) {
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        rig.windows.openRecords();
        rig.windows.gameWindow().repaint();
        took.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        rig.windows.closeRecords();
    }
    return took;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], "--write") == 0) {
        writeGames(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    QApplication application(argc, argv);
    QTemporaryDir folder;
    // A file of games already written may be given (records_page_bench PATH).
    const QString path =
        argc == 2 ? QString::fromLocal8Bit(argv[1]) : folder.filePath(QStringLiteral("records"));
    QElapsedTimer clock;
    clock.start();
    if (argc != 2) {
        writeGames(path);
        std::printf("10,000 games kept one by one (append and fsync each): %.0f ms\n",
                    static_cast<double>(clock.elapsed()));
    }
    // The first open of a run reads the file with it; later ones find what was read kept.
    RecordsFile unread(path);
    const double first = opens(&unread, 1).front();
    RecordsFile records(path);
    clock.restart();
    const RecordsContent content = records.read();
    std::printf("read: %zu games in %.2f ms\n", content.games().size(),
                static_cast<double>(clock.nsecsElapsed()) / 1e6);
    const std::vector<double> full = opens(&records, 25);
    const std::vector<double> empty = opens(nullptr, 25);
    std::printf("records page with 10,000 games, menu to painted: median %.2f ms (min %.2f, max "
                "%.2f)\n",
                medianOf(full), *std::min_element(full.begin(), full.end()),
                *std::max_element(full.begin(), full.end()));
    std::printf("records page with 10,000 games, the first open of a run (the file read with "
                "it): %.2f ms\n",
                first);
    std::printf("records page with no games: median %.2f ms\n", medianOf(empty));
    return 0;
}
