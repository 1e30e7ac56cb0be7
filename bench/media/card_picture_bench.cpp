// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// How long a card of the player's own drawn from a 9000 × 9000 PNG takes: from the copy the
// folder's reading keeps, and from the file itself as every draw did before there was a copy.
// And the resident memory with ten 8000 × 8000 PNGs' cards drawn and kept, as a board keeps
// them, both ways. Run with QT_QPA_PLATFORM=offscreen.
#include "media/pictures/card_set.h"
#include "media/pictures/picture_folder.h"
#include "support/picture_folder_fixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using namespace dublo;

// The folder of one large PNG, made once.
const FolderPictures& bigFolder() {
    static QTemporaryDir dir;
    static const FolderPictures read = [] {
        QFile out(dir.filePath(QStringLiteral("velký.png")));
        out.open(QIODevice::WriteOnly);
        out.write(test::encoded(test::halves({9000, 9000}, Qt::red, Qt::blue), "png", 0));
        out.close();
        return readPictureFolder(dir.path(),
                                 std::chrono::steady_clock::now() + std::chrono::seconds(60));
    }();
    return read;
}

// A 4 x 4 card of a 3840 × 2160 window.
void draw(benchmark::State& state, const std::shared_ptr<const CardSet>& set) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(set->faceAt(1, {340, 340}, 1.0));
    }
}

void BM_LargePngCardFromCopy(benchmark::State& state) {
    draw(state, CardSet::fromPictures(bigFolder()));
}

void BM_LargePngCardFromFile(benchmark::State& state) {
    FolderPictures withoutCopy = bigFolder();
    withoutCopy.smaller.clear();
    draw(state, CardSet::fromPictures(withoutCopy));
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Ten faces of a folder of 8000 × 8000 PNGs drawn on 340 px cards and kept; the counters say
// the resident megabytes then and the copies' bytes kept.
void tenLargePngs(benchmark::State& state, bool copies) {
    QTemporaryDir dir;
    const QByteArray png = test::encoded(test::halves({8000, 8000}, Qt::red, Qt::blue), "png", 0);
    for (int i = 0; i < 10; ++i) {
        QFile out(dir.filePath(QStringLiteral("%1.png").arg(i)));
        out.open(QIODevice::WriteOnly);
        out.write(png);
    }
    for (auto _ : state) {
        FolderPictures read = readPictureFolder(dir.path(), std::chrono::steady_clock::now() +
                                                                std::chrono::seconds(120));
        double kept = 0;
        for (const QByteArray& copy : read.smaller) {
            kept += double(copy.size());
        }
        if (!copies) {
            read.smaller.clear();
            kept = 0;
        }
        const auto set = CardSet::fromPictures(read);
        std::vector<QPixmap> board;
        for (int k = 1; k <= set->faces(); ++k) {
            board.push_back(set->faceAt(k, {340, 340}, 1.0));
        }
        state.counters["residentMB"] = residentMegabytes();
        state.counters["copiesKB"] = kept / 1024.0;
        state.counters["faces"] = double(board.size());
    }
}

void BM_TenLargePngsWithCopies(benchmark::State& state) {
    tenLargePngs(state, true);
}

void BM_TenLargePngsFromFiles(benchmark::State& state) {
    tenLargePngs(state, false);
}

BENCHMARK(BM_LargePngCardFromCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargePngCardFromFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TenLargePngsFromFiles)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TenLargePngsWithCopies)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
