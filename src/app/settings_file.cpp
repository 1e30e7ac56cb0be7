// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/settings_file.h"

#include "app/kept_file.h"
#include "game/difficulty.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace dublo {

namespace {

const QString windowedKey = QStringLiteral("window/windowed");
const QString geometryKey = QStringLiteral("window/geometry");
const QString maximizedKey = QStringLiteral("window/maximized");
const QString mutedKey = QStringLiteral("sound/muted");
const QString playersKey = QStringLiteral("game/players");
const QString computerKey = QStringLiteral("game/computer");
const QString levelKey = QStringLiteral("game/level");
const QString boardKey = QStringLiteral("game/board");
QString nameKey(std::size_t human) {
    return QStringLiteral("game/name%1").arg(human + 1);
}

QString boardText(BoardSize board) {
    return QStringLiteral("%1x%2").arg(board.columns).arg(board.rows);
}

// A name as the choices page takes it: a line of at most `longestName` characters, no
// control or formatting character in it.
bool sensibleName(const QString& name) {
    if (name.size() > longestName || name.trimmed() != name) {
        return false;
    }
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            return false;
        }
    }
    return true;
}
const QString cardsKey = QStringLiteral("cards/set");
const QString turnsAndTimeKey = QStringLiteral("board/turnsAndTime");
const QString fullNarrationKey = QStringLiteral("narration/full");

// A settings file larger than this is not one the game wrote (it writes a few hundred bytes):
// it is neither read nor kept.
constexpr qint64 largestFile = 1 << 20;
// How long a write waits for another copy of the game to finish its own (a few milliseconds); a
// lock older than `staleLock` is one a killed run left behind, or a stranger's.
constexpr int lockWait = 1000;
constexpr int staleLock = 500;

// A window smaller than this, or larger, is not one the player has made.
constexpr int smallestSide = 160;
constexpr int largestSide = 32768;

// A flag as QSettings writes it; anything else is not the game's.
std::optional<bool> flag(const QSettings& settings, const QString& key, bool fallback) {
    if (!settings.contains(key)) {
        return fallback;
    }
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    const QString text = value.toString();
    if (value.typeId() == QMetaType::QString &&
        (text == QLatin1String("true") || text == QLatin1String("false"))) {
        return text == QLatin1String("true");
    }
    return std::nullopt;
}

// QSettings reads nearly anything as an INI file; bytes that are not text are not one, nor is
// a folder.
bool isText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.read(1 << 20);
    if (bytes.contains('\0')) {
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(bytes));
    return !utf8.hasError();
}

// What stands at the settings file's place, looked at without following a link.
using Place = KeptPlace;

Place placeOf(const QString& path, QString& what) {
    return keptPlaceOf(path, largestFile, what);
}

bool sensible(const QRect& window) {
    return window.width() >= smallestSide && window.height() >= smallestSide &&
           window.width() <= largestSide && window.height() <= largestSide &&
           qAbs(window.x()) <= largestSide && qAbs(window.y()) <= largestSide;
}

} // namespace

QString SettingsFile::standardPath() {
    // Where QSettings keeps the INI file of the organisation and application "dublo", named
    // without asking QSettings, which would open whatever stands there already.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/dublo/dublo.ini");
}

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

void SettingsFile::warn(const QString& text) {
    warnOnce(text);
}

Preferences SettingsFile::read() {
    Preferences preferences;
    QString what;
    switch (placeOf(path_, what)) {
    case Place::Missing:
        return preferences;
    case Place::Other:
        // Only the player's own regular file is read or written: nothing the name leads to
        // elsewhere is touched, and a pipe does not hold the start.
        refused_ = true;
        warn(QStringLiteral("%1 is %2, not a settings file the game keeps; using the defaults, "
                            "and the choices hold for this run only")
                 .arg(path_, what));
        return preferences;
    case Place::TooLarge:
        warn(QStringLiteral("%1 is too large to be the game's settings; using the defaults")
                 .arg(path_));
        return preferences;
    case Place::PlayersFile:
        break;
    }
    const QSettings settings(path_, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError || !isText(path_)) {
        warn(QStringLiteral("cannot read the settings in %1; using the defaults").arg(path_));
        return preferences;
    }
    bool known = true;
    const auto readFlag = [&](const QString& key, bool& into) {
        if (const std::optional<bool> value = flag(settings, key, into)) {
            into = *value;
        } else {
            known = false;
        }
    };
    readFlag(windowedKey, preferences.windowed);
    readFlag(maximizedKey, preferences.maximized);
    readFlag(mutedKey, preferences.muted);
    readFlag(turnsAndTimeKey, preferences.turnsAndTime);
    readFlag(fullNarrationKey, preferences.fullNarration);
    if (settings.contains(geometryKey)) {
        const QVariant value = settings.value(geometryKey);
        if (value.typeId() == QMetaType::QRect && sensible(value.toRect())) {
            preferences.window = value.toRect();
        } else {
            known = false;
        }
    }
    readChoices(settings, preferences, known);
    if (settings.contains(cardsKey)) {
        const QVariant value = settings.value(cardsKey);
        if (value.typeId() == QMetaType::QString && value.toString().size() <= 4096 &&
            !value.toString().contains(QChar(0))) {
            preferences.cards = value.toString();
        } else {
            known = false;
        }
    }
    if (!known) {
        warn(QStringLiteral("the settings in %1 hold values the game does not know; using the "
                            "defaults for those")
                 .arg(path_));
    }
    return preferences;
}

void SettingsFile::storeWindowed(bool windowed) {
    store([windowed](QSettings& settings) { settings.setValue(windowedKey, windowed); });
}

void SettingsFile::storeWindow(const QRect& window, bool maximized) {
    store([window, maximized](QSettings& settings) {
        settings.setValue(geometryKey, window);
        settings.setValue(maximizedKey, maximized);
    });
}

void SettingsFile::storeMuted(bool muted) {
    store([muted](QSettings& settings) { settings.setValue(mutedKey, muted); });
}

// The game choices, each on its own: a value the game does not know leaves that one choice at
// its default.
void SettingsFile::readChoices(const QSettings& settings, Preferences& preferences, bool& known) {
    TableSetup& table = preferences.table;
    if (settings.contains(playersKey)) {
        bool number = false;
        const int humans = settings.value(playersKey).toString().toInt(&number);
        if (number && humans >= 1 && humans <= mostHumans) {
            table.humans = humans;
        } else {
            known = false;
        }
    }
    if (const std::optional<bool> computer = flag(settings, computerKey, table.computer)) {
        table.computer = *computer;
    } else {
        known = false;
    }
    if (settings.contains(boardKey)) {
        const QString text = settings.value(boardKey).toString();
        bool found = false;
        for (const BoardSize board : boardSizes) {
            if (text == boardText(board)) {
                table.board = board;
                found = true;
            }
        }
        known = known && found;
    }
    for (std::size_t human = 0; human < table.names.size(); ++human) {
        if (!settings.contains(nameKey(human))) {
            continue;
        }
        const QVariant value = settings.value(nameKey(human));
        if (value.typeId() == QMetaType::QString && sensibleName(value.toString())) {
            table.names[human] = value.toString().toStdString();
        } else {
            known = false;
        }
    }
    if (settings.contains(levelKey)) {
        const QString text = settings.value(levelKey).toString();
        bool found = false;
        for (const std::string_view each : {level::Amater, level::Pokrocily, level::Profesional}) {
            if (text == QLatin1String(each.data(), static_cast<qsizetype>(each.size()))) {
                preferences.level = std::string(each);
                found = true;
            }
        }
        known = known && found;
    }
}

void SettingsFile::storeChoices(const TableSetup& table, const std::string& level) {
    store([table, level](QSettings& settings) {
        settings.setValue(playersKey, table.humans);
        settings.setValue(computerKey, table.computer);
        settings.setValue(boardKey, boardText(table.board));
        for (std::size_t human = 0; human < table.names.size(); ++human) {
            const QString name = QString::fromStdString(table.names[human]);
            if (name.isEmpty()) {
                settings.remove(nameKey(human));
            } else {
                settings.setValue(nameKey(human), name);
            }
        }
        if (level.empty()) {
            settings.remove(levelKey);
        } else {
            settings.setValue(levelKey, QString::fromStdString(level));
        }
    });
}

void SettingsFile::storeCards(const QString& cards) {
    store([cards](QSettings& settings) { settings.setValue(cardsKey, cards); });
}

void SettingsFile::storeTurnsAndTime(bool shown) {
    store([shown](QSettings& settings) { settings.setValue(turnsAndTimeKey, shown); });
}

void SettingsFile::storeFullNarration(bool full) {
    store([full](QSettings& settings) { settings.setValue(fullNarrationKey, full); });
}

void SettingsFile::store(const std::function<void(QSettings&)>& write) {
    if (writeFailed_ || refused_) {
        return; // said once; the settings hold for this run
    }
    QString what;
    const Place place = placeOf(path_, what);
    if (place == Place::Other) {
        refused_ = true;
        warn(QStringLiteral("%1 is %2, not a settings file the game keeps; the choices hold for "
                            "this run only")
                 .arg(path_, what));
        return;
    }
    const QFileInfo file(path_);
    // A file the player has made read-only stays as it is (a write would rename a new file
    // over it, which the folder allows).
    if (file.isFile() && !(file.permissions() & QFileDevice::WriteOwner)) {
        cannotSave();
        return;
    }
    if (place == Place::TooLarge) {
        putAside();
    } else if (file.isFile()) {
        // QSettings would not write over a damaged file: it goes aside. It reads a file's
        // sections only when asked for their keys; a write asks for all of them, and fails on
        // lines that are not settings (prose, say).
        QSettings existing(path_, QSettings::IniFormat);
        existing.allKeys();
        if (existing.status() == QSettings::FormatError || !isText(path_)) {
            putAside();
        }
    }
    // QSettings waits for the lock beside the file as long as it takes: the wait for another
    // copy's write is a second at most here, and a lock that stands in the way (a folder, a
    // stranger's, one a killed run left) leaves the choice for this run.
    if (!QDir().mkpath(file.absolutePath()) || !lockIsFree(path_)) {
        cannotSave();
        return;
    }
    QSettings settings(path_, QSettings::IniFormat);
    // The file is written to a temporary file and renamed over the old one, never in place.
    settings.setAtomicSyncRequired(true);
    write(settings);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        cannotSave();
    }
}

void SettingsFile::putAside() {
    dublo::putAside(path_, QStringLiteral("a settings file"));
}

void SettingsFile::cannotSave() {
    writeFailed_ = true;
    warn(QStringLiteral("cannot save the settings in %1; they hold for this run only").arg(path_));
}

bool lockIsFree(const QString& path) {
    // Taken and let go at once: QSettings takes it again for its write, a moment later. A lock
    // that names no live process of this machine, or that is older than any write takes, is
    // taken for stale and removed (QLockFile guards the removal against another copy's, and a
    // lock is written whole the moment it is made, so a copy's fresh lock is never taken).
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(staleLock);
    return lock.tryLock(lockWait);
}

} // namespace dublo
