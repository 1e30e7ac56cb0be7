// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The settings file: whatever state it is in (missing, damaged, unreadable, not writable,
// half written when a run was killed) the game starts with the defaults or what it can read,
// says so in one line, and goes on; what the player changes (F11, M, the window's place)
// is there at the next run.

#include "app/settings_file.h"
#include "app/window_registry.h"
#include "support/program_rig.h"
#include "support/stderr_capture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace dublo;

namespace {

// What the program said on standard error while `capture` looked, a line each.
QStringList linesOf(soundtest::StderrCapture& capture) {
    return QString::fromStdString(capture.finish()).split('\n', Qt::SkipEmptyParts);
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// What a killed writer's file must hold: a generation and a payload made from it.
QString payloadFor(int generation) {
    return QString::number(generation).repeated(200000 / (QString::number(generation).size()));
}

constexpr const char* writerVariable = "DUBLO_SETTINGS_WRITER";

// The child process: writes generation after generation, on from the file's last one, until
// it is killed; says so on its standard output once the first is written.
int runWriter(const QString& path) {
    const int last = QSettings(path, QSettings::IniFormat).value("test/generation").toInt();
    for (int generation = last + 1;; ++generation) {
        // As the game does before each write: a kill may have landed as the last writer made
        // its lock.
        removeEmptyLock(path);
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("test/generation"), generation);
        settings.setValue(QStringLiteral("test/payload"), payloadFor(generation));
        settings.sync();
        if (generation == last + 1) {
            std::fputs("written\n", stdout);
            std::fflush(stdout);
        }
    }
}

} // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh folder for each test and each row.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    // What the game starts with, and how many lines it says, for each state of the file.
    void read_data() {
        QTest::addColumn<QByteArray>("content"); // "<dir>": a folder stands there
        QTest::addColumn<bool>("windowed");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<int>("lines");
        const QRect none;
        QTest::newRow("as the game writes it")
            << QByteArray("[window]\nwindowed=true\ngeometry=@Rect(10 20 800 600)\n"
                          "maximized=false\n[sound]\nmuted=true\n")
            << true << true << QRect(10, 20, 800, 600) << 0;
        QTest::newRow("empty") << QByteArray() << false << false << none << 0;
        QTest::newRow("other keys only")
            << QByteArray("[other]\nthing=1\n") << false << false << none << 0;
        QTest::newRow("a flag the game does not know")
            << QByteArray("[window]\nwindowed=banana\n[sound]\nmuted=true\n") << false << true
            << none << 1;
        QTest::newRow("a window of no size")
            << QByteArray("[window]\nwindowed=true\ngeometry=@Rect(0 0 -5 7)\n") << true << false
            << none << 1;
        QTest::newRow("a window of text")
            << QByteArray("[window]\ngeometry=wide\n[sound]\nmuted=false\n") << false << false
            << none << 1;
        QTest::newRow("binary garbage")
            << QByteArray::fromHex("00ff5b1e0a3d3d3d5b5b5d0affee00c3283d0a") << false << false
            << none << 1;
        QTest::newRow("cut off in a section name")
            << QByteArray("[window]\nwindowed=true\n[sou") << false << false << none << 1;
        QTest::newRow("a folder") << QByteArray("<dir>") << false << false << none << 1;
    }
    void read() {
        QFETCH(QByteArray, content);
        QFETCH(bool, windowed);
        QFETCH(bool, muted);
        QFETCH(QRect, window);
        QFETCH(int, lines);
        const QString path = folder_->filePath(QStringLiteral("dublo.ini"));
        if (content == "<dir>") {
            QVERIFY(QDir().mkpath(path));
        } else {
            writeBytes(path, content);
        }

        soundtest::StderrCapture capture(
            folder_->filePath(QStringLiteral("stderr.txt")).toStdString());
        const Preferences preferences = SettingsFile(path).read();
        const QStringList said = linesOf(capture);

        QCOMPARE(said.size(), lines);
        if (lines > 0) {
            QVERIFY2(said.first().startsWith(QStringLiteral("dublo: ")), qPrintable(said.first()));
            QVERIFY(said.first().contains(path));
        }
        QCOMPARE(preferences.windowed, windowed);
        QCOMPARE(preferences.muted, muted);
        QCOMPARE(preferences.window.value_or(QRect()), window);
    }

    // The first run has no file: the defaults, and nothing to say.
    void missingFileGivesTheDefaultsQuietly() {
        soundtest::StderrCapture capture(
            folder_->filePath(QStringLiteral("stderr.txt")).toStdString());
        const Preferences preferences =
            SettingsFile(folder_->filePath(QStringLiteral("nothing/dublo.ini"))).read();
        QVERIFY(linesOf(capture).isEmpty());
        QVERIFY(!preferences.windowed);
        QVERIFY(!preferences.muted);
        QVERIFY(!preferences.window);
    }

    // Unreadable for its owner (root reads everything: the folder case above stands in).
    void unreadableFile() {
        if (geteuid() == 0) {
            QSKIP("root reads every file");
        }
        const QString path = folder_->filePath(QStringLiteral("dublo.ini"));
        writeBytes(path, "[sound]\nmuted=true\n");
        QVERIFY(QFile::setPermissions(path, QFile::Permissions()));
        soundtest::StderrCapture capture(
            folder_->filePath(QStringLiteral("stderr.txt")).toStdString());
        const Preferences preferences = SettingsFile(path).read();
        QCOMPARE(linesOf(capture).size(), 1);
        QVERIFY(!preferences.muted);
    }

    // Stored, then read by the next run; other keys in the file stay.
    void roundTrip() {
        const QString path = folder_->filePath(QStringLiteral("sub/dublo.ini"));
        SettingsFile file(path);
        file.storeWindowed(true);
        file.storeMuted(true);
        file.storeWindow(QRect(30, 40, 1280, 800), true);
        file.storeMuted(false);
        const Preferences preferences = SettingsFile(path).read();
        QVERIFY(preferences.windowed);
        QVERIFY(!preferences.muted);
        QCOMPARE(preferences.window.value_or(QRect()), QRect(30, 40, 1280, 800));
        QVERIFY(preferences.maximized);
    }

    // A damaged file is put aside at the first write, and the new one holds what was written.
    void damagedFileIsReplaced() {
        const QString path = folder_->filePath(QStringLiteral("dublo.ini"));
        const QByteArray damaged = QByteArray::fromHex("00ff5b1e0a3d3d3d5b5b5d0affee00c3283d0a");
        writeBytes(path, damaged);
        SettingsFile(path).storeMuted(true);
        QFile aside(path + QStringLiteral(".damaged"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), damaged);
        soundtest::StderrCapture capture(
            folder_->filePath(QStringLiteral("stderr.txt")).toStdString());
        QVERIFY(SettingsFile(path).read().muted);
        QVERIFY(linesOf(capture).isEmpty());
    }

    // A run killed as it made the settings' lock leaves the lock empty. The next write takes it
    // away: it neither freezes the game until the lock counts as stale (30 s; the bound below
    // is that freeze, far from any write's own time) nor fails.
    void emptyLockLeftByAKilledRun() {
        const QString path = folder_->filePath(QStringLiteral("dublo.ini"));
        writeBytes(path + QStringLiteral(".lock"), "");
        QElapsedTimer took;
        took.start();
        SettingsFile(path).storeMuted(true);
        QVERIFY2(took.elapsed() < 10000, "the write waited for the empty lock to go stale");
        QVERIFY(SettingsFile(path).read().muted);
    }

    // Where nothing can be written the game goes on; it says so once, not at every change.
    void notWritable_data() {
        QTest::addColumn<bool>("folderReadOnly"); // else: a file stands where the folder goes
        QTest::newRow("a file in the folder's place") << false;
        QTest::newRow("read-only folder and file") << true;
    }
    void notWritable() {
        QFETCH(bool, folderReadOnly);
        if (folderReadOnly && geteuid() == 0) {
            QSKIP("root writes into read-only folders");
        }
        QString path;
        if (folderReadOnly) {
            const QString folder = folder_->filePath(QStringLiteral("ro"));
            QVERIFY(QDir().mkpath(folder));
            path = folder + QStringLiteral("/dublo.ini");
            writeBytes(path, "[sound]\nmuted=true\n");
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        } else {
            writeBytes(folder_->filePath(QStringLiteral("plain")), "a file");
            path = folder_->filePath(QStringLiteral("plain/dublo.ini"));
        }
        soundtest::StderrCapture capture(
            folder_->filePath(QStringLiteral("stderr.txt")).toStdString());
        SettingsFile file(path);
        const Preferences before = file.read();
        file.storeMuted(false);
        file.storeWindowed(true);
        const QStringList said = linesOf(capture);
        QCOMPARE(said.size(), 1);
        QVERIFY(said.first().contains(QStringLiteral("this run only")));
        QCOMPARE(SettingsFile(path).read().muted, before.muted);
        if (folderReadOnly) {
            QFile::setPermissions(folder_->filePath(QStringLiteral("ro")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    // A large file of text the game did not write (1 MB and more): every change of the run is
    // stored, the second as the first.
    void largeTextFile_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("keys the game does not know") << QByteArray("poznámka=hráčova poznámka\n");
        QTest::newRow("prose, no keys") << QByteArray("Hráč si sem píše, co chce, bez rovnítek.\n");
        QTest::newRow("one long line") << QByteArray("ž");
    }
    void largeTextFile() {
        QFETCH(QByteArray, line);
        const QString path = folder_->filePath(QStringLiteral("dublo.ini"));
        QByteArray text;
        while (text.size() < (1 << 20) + 7) {
            text += line;
        }
        writeBytes(path, text);
        soundtest::StderrCapture capture(
            folder_->filePath(QStringLiteral("stderr.txt")).toStdString());
        SettingsFile file(path);
        file.read();
        file.storeMuted(true);
        file.storeWindowed(true);
        file.storeMuted(false);
        const QStringList said = linesOf(capture);
        QVERIFY2(!said.join(' ').contains(QStringLiteral("cannot save")),
                 qPrintable(said.join(' ')));
        const Preferences stored = SettingsFile(path).read();
        QVERIFY(stored.windowed);
        QVERIFY(!stored.muted);
    }

    // A file the player has made read-only stays as it is, in a folder the game could write
    // in: the changes hold for this run only, said once.
    void readOnlyFileIsLeftAlone() {
        const QString path = folder_->filePath(QStringLiteral("dublo.ini"));
        const QByteArray mine = "[sound]\nmuted=true\n";
        writeBytes(path, mine);
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        // Leaves out what the permissions are for the user running the test (root writes).
        const QFile::Permissions modeBits = ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        QVERIFY(QFile::setPermissions(path, readOnly));
        soundtest::StderrCapture capture(
            folder_->filePath(QStringLiteral("stderr.txt")).toStdString());
        SettingsFile file(path);
        QVERIFY(file.read().muted);
        file.storeMuted(false);
        file.storeWindowed(true);
        const QStringList said = linesOf(capture);
        QCOMPARE(said.size(), 1);
        QVERIFY(said.first().contains(QStringLiteral("this run only")));
        QCOMPARE(QFile::permissions(path) & modeBits, readOnly);
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), mine);
    }

    // A run killed while it writes its settings leaves the old file or the new one, whole:
    // QSettings writes a temporary file and renames it over the old one. A child process writes
    // large generations without a pause and is killed at random moments.
    void killedMidWrite() {
        const QString path = folder_->filePath(QStringLiteral("dublo.ini"));
        QRandomGenerator dice(20261213u);
        int seen = 0;
        int lastGeneration = 0;
        for (int round = 0; round < 12; ++round) {
            QProcess writer;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(writerVariable), path);
            writer.setProcessEnvironment(environment);
            writer.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(writer.waitForStarted());
            // A slow start (a sanitized build on a busy machine) is waited out: the kill
            // lands at a random moment of the writing itself.
            QVERIFY(writer.waitForReadyRead(30000));
            QTest::qSleep(dice.bounded(200));
            writer.kill();
            QVERIFY(writer.waitForFinished());

            if (!QFile::exists(path)) {
                continue; // killed before its first write was done
            }
            const QSettings settings(path, QSettings::IniFormat);
            QCOMPARE(settings.status(), QSettings::NoError);
            const int generation = settings.value(QStringLiteral("test/generation")).toInt();
            QVERIFY(generation >= std::max(lastGeneration, 1));
            QCOMPARE(settings.value(QStringLiteral("test/payload")).toString(),
                     payloadFor(generation));
            ++seen;
            lastGeneration = generation;
        }
        QVERIFY2(seen >= 6, "the writer hardly ever finished a write");
        qInfo("generations written whole: %d", lastGeneration);
    }

    // What the player changes while playing is stored as it changes; the window's place when
    // the program ends. The command line's choices are not: they are the registry's starting
    // state, and only F11 and M write.
    void playerChangesAreStored() {
        const QString path = folder_->filePath(QStringLiteral("dublo.ini"));
        SettingsFile file(path);
        test::ProgramRig program;
        program.windows.setSettings(&file);
        program.sound.setMuted(true); // as --mute does
        program.windows.start();
        program.windows.openMainMenuFromNotice();
        QVERIFY(!QFile::exists(path));

        QTest::keyClick(program.windows.gameWindow().windowHandle(), Qt::Key_F11);
        QVERIFY(SettingsFile(path).read().windowed);
        QVERIFY(!SettingsFile(path).read().muted);
        program.windows.gameWindow().setGeometry(QRect(50, 60, 640, 480));
        QTest::keyClick(program.windows.gameWindow().windowHandle(), Qt::Key_M);
        QVERIFY(!SettingsFile(path).read().muted); // M turned the sound on

        program.windows.endProgram();
        const Preferences stored = SettingsFile(path).read();
        QCOMPARE(stored.window.value_or(QRect()), QRect(50, 60, 640, 480));
        QVERIFY(stored.windowed);
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

int main(int argc, char* argv[]) {
    if (const char* path = std::getenv(writerVariable)) {
        return runWriter(QString::fromLocal8Bit(path));
    }
    QApplication application(argc, argv);
    SettingsFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "settings_file_test.moc"
