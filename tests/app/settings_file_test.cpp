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

#include <sys/stat.h>
#include <unistd.h>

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
    bool said = false;
    for (int generation = last + 1;; ++generation) {
        // As the game does before each write: a kill may have landed as the last writer made
        // its lock.
        if (!lockIsFree(path)) {
            continue;
        }
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("test/generation"), generation);
        settings.setValue(QStringLiteral("test/payload"), payloadFor(generation));
        settings.sync();
        if (!said) {
            std::fputs("written\n", stdout);
            std::fflush(stdout);
            said = true;
        }
    }
}

constexpr const char* copyVariable = "DUBLO_SETTINGS_COPY";

// A copy of the game in a child process, as a player uses it: "m" presses M 41 times (the sound
// ends up off), "f11" presses F11 once.
int runCopy(const QString& path, const QString& what) {
    SettingsFile file(path);
    if (what == QLatin1String("f11")) {
        file.storeWindowed(true);
        return 0;
    }
    for (int press = 1; press <= 41; ++press) {
        file.storeMuted(press % 2 == 1);
    }
    return 0;
}

// The kind of thing at a path, without following a link.
char kindOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return '-';
    }
    return S_ISLNK(status.st_mode)    ? 'l'
           : S_ISDIR(status.st_mode)  ? 'd'
           : S_ISFIFO(status.st_mode) ? 'p'
           : S_ISREG(status.st_mode)  ? 'f'
                                      : '?';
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
        // A folder's name as the player wrote it: spaces, accents, an equals sign.
        const QString pictures = QString::fromUtf8("/home/hráč/Obrázky/výlet = léto 2026");
        file.storeCards(pictures);
        const Preferences preferences = SettingsFile(path).read();
        QCOMPARE(preferences.cards, pictures);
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

    // Only the player's own regular file is read or written. Whatever else stands at the
    // settings' place, or where a link there leads, is left as it is: the game starts with the
    // defaults at once (a pipe does not hold it), says so in one line, and keeps the player's
    // choices for the run.
    void otherThingsInThePlace_data() {
        QTest::addColumn<QString>("thing");
        QTest::newRow("a link to another file") << QStringLiteral("link to file");
        QTest::newRow("a link to a pipe") << QStringLiteral("link to pipe");
        QTest::newRow("a link to nothing") << QStringLiteral("dangling link");
        QTest::newRow("a pipe") << QStringLiteral("pipe");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("another user's file") << QStringLiteral("another's file");
    }
    void otherThingsInThePlace() {
        QFETCH(QString, thing);
        const QString path = folder_->filePath(QStringLiteral("dublo.ini"));
        const QString target = folder_->filePath(QStringLiteral("target"));
        const QByteArray theirs = "[sound]\nmuted=true\n";
        if (thing == QLatin1String("link to file") || thing == QLatin1String("another's file")) {
            writeBytes(target, theirs);
        } else if (thing == QLatin1String("link to pipe") || thing == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else if (thing == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(target));
        }
        if (thing.startsWith(QLatin1String("link")) || thing == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(target, path));
        } else {
            QVERIFY(QFile::rename(target, path));
        }
        const QString looked = thing.startsWith(QLatin1String("link")) ? target : path;
        if (thing == QLatin1String("another's file")) {
            if (::geteuid() != 0) {
                QSKIP("giving a file to another user needs root");
            }
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        }
        const char pathKind = kindOf(path);
        const char lookedKind = kindOf(looked);

        soundtest::StderrCapture capture(
            folder_->filePath(QStringLiteral("stderr.txt")).toStdString());
        SettingsFile file(path);
        const Preferences preferences = file.read();
        file.storeMuted(false);
        file.storeWindowed(true);
        file.storeWindow(QRect(10, 20, 800, 600), false);
        const QStringList said = linesOf(capture);

        QVERIFY(!preferences.muted);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().startsWith(QStringLiteral("dublo: ")) && said.first().contains(path),
                 qPrintable(said.first()));
        QCOMPARE(kindOf(path), pathKind);
        QCOMPARE(kindOf(looked), lookedKind);
        if (lookedKind == 'f') {
            QFile kept(looked);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), theirs);
        }
        QVERIFY(!QFile::exists(path + QStringLiteral(".damaged")));
    }

    // The lock beside the file never holds a write for long: another copy's is waited for, a
    // second at most; one left behind, a stranger's (another machine's, with a shared home) or
    // junk is taken for stale; a folder in its place leaves the choice for this run, said once.
    // (The bound below is far from a second and far below the freezes there once were: 25 s,
    // and for ever.)
    void locksInTheWay_data() {
        QTest::addColumn<QByteArray>("lock"); // "<dir>": a folder stands there
        QTest::addColumn<bool>("stored");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("junk") << QByteArray("\x01\x02 nonsense\n") << true;
        QTest::newRow("another machine's")
            << (QByteArray::number(::getpid()) + "\ndublo\nsome-other-host\n") << true;
        QTest::newRow("a process that is gone") << QByteArray("999999999\ndublo\n\n") << true;
        QTest::newRow("a folder") << QByteArray("<dir>") << false;
    }
    void locksInTheWay() {
        QFETCH(QByteArray, lock);
        QFETCH(bool, stored);
        const QString path = folder_->filePath(QStringLiteral("dublo.ini"));
        if (lock == "<dir>") {
            QVERIFY(QDir().mkpath(path + QStringLiteral(".lock")));
        } else {
            writeBytes(path + QStringLiteral(".lock"), lock);
        }
        soundtest::StderrCapture capture(
            folder_->filePath(QStringLiteral("stderr.txt")).toStdString());
        QElapsedTimer took;
        took.start();
        SettingsFile file(path);
        file.storeMuted(true);
        file.storeWindowed(true);
        QVERIFY2(took.elapsed() < 10000, "a write waited for the lock");
        const QStringList said = linesOf(capture);
        QCOMPARE(said.size(), stored ? 0 : 1);
        QCOMPARE(SettingsFile(path).read().muted, stored);
        QCOMPARE(SettingsFile(path).read().windowed, stored);
    }

    // Two copies of the game at once, one pressing M 41 times while the other presses F11
    // once: neither loses the other's choice.
    void twoCopiesKeepBothChoices() {
        const QString path = folder_->filePath(QStringLiteral("dublo.ini"));
        for (int round = 0; round < 20; ++round) {
            QFile::remove(path);
            QProcess m;
            QProcess f11;
            for (auto [copy, what] : {std::pair{&m, "m"}, std::pair{&f11, "f11"}}) {
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(QString::fromLatin1(copyVariable), path + '\t' + what);
                copy->setProcessEnvironment(environment);
                copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
                copy->start(QCoreApplication::applicationFilePath(), {});
            }
            QVERIFY(m.waitForFinished(60000));
            QVERIFY(f11.waitForFinished(60000));
            const Preferences stored = SettingsFile(path).read();
            QVERIFY2(stored.windowed, qPrintable(QStringLiteral("round %1").arg(round)));
            QVERIFY2(stored.muted, qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }

    // The narration's verbosity (D on the board) is kept beside the other settings, which it
    // leaves as they were.
    void fullNarrationIsRemembered() {
        const QString path = folder_->filePath(QStringLiteral("dublo.ini"));
        SettingsFile file(path);
        file.storeMuted(true);
        QVERIFY(!SettingsFile(path).read().fullNarration);
        file.storeFullNarration(true);
        const Preferences stored = SettingsFile(path).read();
        QVERIFY(stored.fullNarration);
        QVERIFY(stored.muted);
        file.storeFullNarration(false);
        QVERIFY(!SettingsFile(path).read().fullNarration);
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

int main(int argc, char* argv[]) {
    if (const char* path = std::getenv(writerVariable)) {
        return runWriter(QString::fromLocal8Bit(path));
    }
    if (const char* copy = std::getenv(copyVariable)) {
        const QStringList parts = QString::fromLocal8Bit(copy).split('\t');
        return runCopy(parts.value(0), parts.value(1));
    }
    QApplication application(argc, argv);
    SettingsFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "settings_file_test.moc"
