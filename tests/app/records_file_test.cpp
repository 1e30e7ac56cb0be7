// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The records file: killed in the middle of a stream of games, many times, it holds every game
// kept before the kill; damaged, read-only, immutable, on a full disk, with a folder or a torn
// line in its place, it says one line and loses nothing it held; two copies finishing games
// at the same moment keep them all.

#include "app/records_file.h"
#include "support/stderr_capture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace dublo;

namespace {

// Game number n: its turns and its end say which it is.
GameRecord game(int n, const std::string& name = "Hráč") {
    GameRecord record;
    record.endedAt = 1'800'000'000 + n;
    record.milliseconds = 1000 * n;
    record.level = "Amater";
    record.turns = n;
    record.ending = n % 3 == 0 ? Ending::ComputerWins : Ending::HumanWins;
    record.winner = n % 3 == 0 ? 1 : 0;
    record.sides = {{SideKind::Human, name, 17}, {SideKind::Computer, "Počítač", 15}};
    return record;
}

QStringList linesOf(soundtest::StderrCapture& capture) {
    return QString::fromStdString(capture.finish()).split('\n', Qt::SkipEmptyParts);
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Every game the file has counted, dropped into its totals or kept.
int countedGames(const RecordsContent& content) {
    int games = 0;
    const Tallies tallies = content.tallies();
    for (const auto& [key, tally] : tallies.all()) {
        games += tally.games;
    }
    return games;
}

constexpr const char* writerVariable = "DUBLO_RECORDS_WRITER";
constexpr const char* fullDiskVariable = "DUBLO_RECORDS_FULL_DISK";
constexpr std::size_t smallLimit = 16 * 1024; // a rewrite every hundred games or so

// The child: keeps game after game, numbered on from the file's, until it is killed, and says
// each number once the game is kept. With a name, a copy of its own keeps `count` games.
int runWriter(const QString& orders) {
    const QStringList parts = orders.split('\t');
    RecordsFile file(parts.value(0), parts.value(1).toULongLong());
    const QString name = parts.value(2);
    if (!name.isEmpty()) {
        for (int n = 1; n <= parts.value(3).toInt(); ++n) {
            file.keep(game(n, name.toStdString()));
        }
        return file.keeping() ? 0 : 1;
    }
    for (int n = countedGames(file.read()) + 1;; ++n) {
        file.keep(game(n));
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}

// The child on a full disk: the file may grow by a few bytes only.
int runOnFullDisk(const QString& path) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    const rlimit limit{static_cast<rlim_t>(status.st_size + 30),
                       static_cast<rlim_t>(status.st_size + 30)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    RecordsFile file(path);
    file.keep(game(1000));
    file.keep(game(1001));
    return 0;
}

bool chattr(const QString& flag, const QString& path) {
    return QProcess::execute(QStringLiteral("chattr"), {flag, path}) == 0;
}

} // namespace

class RecordsFileTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        path_ = folder_->filePath(QStringLiteral("dublo/records"));
    }

    void gamesComeBackInTheirOrder() {
        RecordsFile file(path_);
        QCOMPARE(file.read().games().size(), std::size_t{0});
        for (int n = 1; n <= 5; ++n) {
            file.keep(game(n));
        }
        const RecordsContent content = RecordsFile(path_).read();
        QCOMPARE(content.games().size(), std::size_t{5});
        for (int n = 1; n <= 5; ++n) {
            QVERIFY(content.games()[static_cast<std::size_t>(n - 1)] == game(n));
        }
        QVERIFY(bytesOf(path_).startsWith("dublo records 1\n"));
        QVERIFY(!QFile::exists(path_ + QStringLiteral(".damaged")));
    }

    // A copy reads its file once and adds its own games to what it holds; whatever else changes
    // the file (another copy's game, its rewrite past the limit, a torn line, the file gone or
    // made anew) has it read again: after each step it holds what a fresh read finds.
    void whatWasReadFollowsTheFile() {
        RecordsFile mine(path_, smallLimit);
        RecordsFile other(path_, smallLimit);
        int n = 0;
        const auto same = [&] {
            const RecordsContent held = mine.read();
            const RecordsContent fresh = RecordsFile(path_, smallLimit).read();
            return held.games() == fresh.games() && held.tallies() == fresh.tallies();
        };
        QVERIFY(same());
        // Each step ends with a game of mine kept before anything is read again.
        const std::vector<std::pair<const char*, std::function<void()>>> steps{
            {"my own games", [&] { mine.keep(game(++n)), mine.keep(game(++n)); }},
            {"another copy's game, then mine",
             [&] {
                 other.keep(game(++n, "Druhý"));
                 mine.keep(game(++n));
             }},
            {"another copy's rewrite, then my game",
             [&] {
                 for (int i = 0; i < 200; ++i) {
                     other.keep(game(++n, "Druhý"));
                 }
                 mine.keep(game(++n));
             }},
            {"my games through my own rewrites",
             [&] {
                 for (int i = 0; i < 200; ++i) {
                     mine.keep(game(++n));
                 }
             }},
            {"a torn line, then my game",
             [&] {
                 writeBytes(path_, bytesOf(path_) + "1\t18000");
                 mine.keep(game(++n));
             }},
            {"the file gone and made anew by another copy, then my game",
             [&] {
                 QVERIFY(QFile::remove(path_));
                 other.keep(game(++n, "Druhý"));
                 mine.keep(game(++n));
             }},
        };
        for (const auto& [step, change] : steps) {
            change();
            QVERIFY2(same(), step);
        }
        QVERIFY(mine.read().games().back() == game(n));
    }

    // Past its limit the file drops its oldest games into totals, and keeps its size.
    void aFullFileKeepsItsTotals() {
        RecordsFile file(path_, smallLimit);
        for (int n = 1; n <= 1000; ++n) {
            file.keep(game(n));
        }
        const RecordsContent content = RecordsFile(path_, smallLimit).read();
        QCOMPARE(countedGames(content), 1000);
        QVERIFY(content.games().back() == game(1000));
        QVERIFY(QFileInfo(path_).size() <= static_cast<qint64>(smallLimit));
        Tallies all;
        for (int n = 1; n <= 1000; ++n) {
            all.add(game(n));
        }
        QVERIFY(content.tallies() == all);
    }

    // SIGKILL at a random moment of a stream of games (appends and rewrites), 40 times: the
    // file is whole, with every game the writer had kept, none twice and none missing.
    void killedDuringAStreamOfWrites() {
        int reported = 0;
        for (int round = 0; round < 40; ++round) {
            QProcess writer;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(writerVariable),
                               path_ + '\t' + QString::number(smallLimit));
            writer.setProcessEnvironment(environment);
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(writer.waitForReadyRead(30000));
            QTest::qWait(QRandomGenerator::global()->bounded(1, 40));
            writer.kill();
            QVERIFY(writer.waitForFinished(30000));
            for (const QByteArray& line : writer.readAllStandardOutput().split('\n')) {
                if (!line.isEmpty()) {
                    reported = std::max(reported, line.toInt());
                }
            }
            soundtest::StderrCapture capture(
                folder_->filePath(QStringLiteral("stderr.txt")).toStdString());
            const RecordsContent content = RecordsFile(path_, smallLimit).read();
            const QStringList said = linesOf(capture);
            // At most a torn last line, said in one line.
            QVERIFY2(said.size() <= 1, qPrintable(said.join('\n')));
            const int counted = countedGames(content);
            QVERIFY2(
                counted >= reported,
                qPrintable(
                    QStringLiteral("round %1: %2 of %3").arg(round).arg(counted).arg(reported)));
            // The games kept are the last ones, in order, none twice.
            const int first = counted - static_cast<int>(content.games().size()) + 1;
            for (std::size_t i = 0; i < content.games().size(); ++i) {
                QCOMPARE(content.games()[i].turns, first + static_cast<int>(i));
            }
            QVERIFY(!QFile::exists(path_ + QStringLiteral(".damaged")));
        }
        QVERIFY(reported > 40);
        // A new file left half written by a kill goes at the next rewrite.
        RecordsFile file(path_, smallLimit);
        for (int n = 0; n < 200; ++n) {
            file.keep(game(reported + 1000 + n));
        }
        const QStringList left = QDir(QFileInfo(path_).absolutePath())
                                     .entryList({QStringLiteral("records.new-*")}, QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
    }

    // Two copies finishing games at the same moment, with room for all and with rewrites under
    // way: every game of both is counted.
    void twoCopiesKeepEveryGame_data() {
        QTest::addColumn<qulonglong>("limit");
        QTest::newRow("appends only") << qulonglong(RecordsFile::defaultLimit);
        QTest::newRow("with rewrites") << qulonglong(smallLimit);
    }
    void twoCopiesKeepEveryGame() {
        QFETCH(qulonglong, limit);
        constexpr int each = 300;
        for (int round = 0; round < 3; ++round) {
            QFile::remove(path_);
            QProcess a;
            QProcess b;
            for (auto [copy, name] : {std::pair{&a, "A"}, std::pair{&b, "B"}}) {
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(QString::fromLatin1(writerVariable),
                                   QStringLiteral("%1\t%2\t%3\t%4")
                                       .arg(path_)
                                       .arg(limit)
                                       .arg(QString::fromLatin1(name))
                                       .arg(each));
                copy->setProcessEnvironment(environment);
                copy->setProcessChannelMode(QProcess::ForwardedChannels);
                copy->start(QCoreApplication::applicationFilePath(), {});
            }
            QVERIFY(a.waitForFinished(60000));
            QVERIFY(b.waitForFinished(60000));
            QCOMPARE(a.exitCode(), 0);
            QCOMPARE(b.exitCode(), 0);
            const RecordsContent content = RecordsFile(path_, limit).read();
            QCOMPARE(countedGames(content), 2 * each);
            if (limit == RecordsFile::defaultLimit) {
                std::map<std::string, int> byName;
                for (const GameRecord& kept : content.games()) {
                    ++byName[kept.sides.front().name];
                }
                QCOMPARE(byName["A"], each);
                QCOMPARE(byName["B"], each);
            }
        }
    }

    // Whatever is wrong with the file, one line, and nothing it held is lost.
    void troubles_data() {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<bool>("keptAfter"); // the next game is kept
        QTest::newRow("damaged") << QStringLiteral("damaged") << true;
        QTest::newRow("read-only") << QStringLiteral("read-only") << false;
        QTest::newRow("immutable") << QStringLiteral("immutable") << false;
        QTest::newRow("full disk") << QStringLiteral("full disk") << true;
        QTest::newRow("a folder in its place") << QStringLiteral("folder") << false;
        QTest::newRow("a torn last line") << QStringLiteral("torn") << true;
        QTest::newRow("a link in its place") << QStringLiteral("link") << false;
    }
    void troubles() {
        QFETCH(QString, trouble);
        QFETCH(bool, keptAfter);
        {
            RecordsFile file(path_);
            for (int n = 1; n <= 3; ++n) {
                file.keep(game(n));
            }
        }
        const QByteArray before = bytesOf(path_);
        const QString other = folder_->filePath(QStringLiteral("other"));
        int held = 3; // the games the file holds before the game below
        if (trouble == QLatin1String("damaged")) {
            writeBytes(path_, "Dear diary,\nI won again.\n");
            held = 0;
        } else if (trouble == QLatin1String("read-only")) {
            QVERIFY(QFile::setPermissions(path_, QFileDevice::ReadOwner));
        } else if (trouble == QLatin1String("immutable")) {
            if (!chattr(QStringLiteral("+i"), path_)) {
                QSKIP("the file system here has no immutable attribute, or chattr is not allowed");
            }
        } else if (trouble == QLatin1String("folder")) {
            QVERIFY(QFile::rename(path_, other));
            QVERIFY(QDir().mkpath(path_));
        } else if (trouble == QLatin1String("link")) {
            QVERIFY(QFile::rename(path_, other));
            QVERIFY(QFile::link(other, path_));
        } else if (trouble == QLatin1String("torn")) {
            QFile file(path_);
            QVERIFY(file.open(QIODevice::Append));
            file.write(QByteArray::fromStdString(encodeGame(game(4))).left(30));
        } else if (trouble == QLatin1String("full disk")) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(fullDiskVariable), path_);
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(child.waitForFinished(30000));
            const QStringList said = QString::fromLocal8Bit(child.readAllStandardError())
                                         .split('\n', Qt::SkipEmptyParts);
            QCOMPARE(said.size(), 1);
            QVERIFY2(said.first().contains(QStringLiteral("not kept")), qPrintable(said.first()));
        }
        const QByteArray troubled = bytesOf(trouble == QLatin1String("link") ? other : path_);

        soundtest::StderrCapture capture(
            folder_->filePath(QStringLiteral("stderr.txt")).toStdString());
        RecordsFile file(path_);
        const RecordsContent content = file.read();
        file.keep(game(10));
        file.keep(game(11));
        const QStringList said = linesOf(capture);
        if (trouble == QLatin1String("immutable")) {
            chattr(QStringLiteral("-i"), path_);
        }

        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().startsWith(QStringLiteral("dublo: ")) && said.first().contains(path_),
                 qPrintable(said.first()));
        // Nothing is read through a link or from a folder; what the file held stays where it is.
        const bool elsewhere =
            trouble == QLatin1String("folder") || trouble == QLatin1String("link");
        QCOMPARE(static_cast<int>(content.games().size()), elsewhere ? 0 : held);
        if (trouble == QLatin1String("damaged")) {
            QCOMPARE(bytesOf(path_ + QStringLiteral(".damaged")), troubled);
        } else if (trouble == QLatin1String("folder")) {
            QVERIFY(QFileInfo(path_).isDir());
            QCOMPARE(bytesOf(other), before);
        } else if (trouble == QLatin1String("link")) {
            QVERIFY(QFileInfo(path_).isSymLink());
            QCOMPARE(bytesOf(other), before);
        } else if (!keptAfter) {
            QCOMPARE(bytesOf(path_), troubled);
        }
        if (keptAfter) {
            const RecordsContent after = RecordsFile(path_).read();
            std::vector<GameRecord> expected;
            for (int n = 1; n <= held; ++n) {
                expected.push_back(game(n));
            }
            expected.push_back(game(10));
            expected.push_back(game(11));
            QVERIFY(after.games() == expected);
        }
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
};

int main(int argc, char* argv[]) {
    if (const char* orders = std::getenv(writerVariable)) {
        return runWriter(QString::fromLocal8Bit(orders));
    }
    if (const char* path = std::getenv(fullDiskVariable)) {
        return runOnFullDisk(QString::fromLocal8Bit(path));
    }
    QCoreApplication application(argc, argv);
    RecordsFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "records_file_test.moc"
