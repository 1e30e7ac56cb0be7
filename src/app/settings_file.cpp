// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>

#include <cstdio>

namespace dublo {

namespace {

const QString windowedKey = QStringLiteral("window/windowed");
const QString geometryKey = QStringLiteral("window/geometry");
const QString maximizedKey = QStringLiteral("window/maximized");
const QString mutedKey = QStringLiteral("sound/muted");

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

bool sensible(const QRect& window) {
    return window.width() >= smallestSide && window.height() >= smallestSide &&
           window.width() <= largestSide && window.height() <= largestSide &&
           qAbs(window.x()) <= largestSide && qAbs(window.y()) <= largestSide;
}

} // namespace

QString SettingsFile::standardPath() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("dublo"),
                     QStringLiteral("dublo"))
        .fileName();
}

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

void SettingsFile::warn(const QString& text) {
    std::fprintf(stderr, "dublo: %s\n", text.toLocal8Bit().constData());
}

Preferences SettingsFile::read() {
    Preferences preferences;
    if (!QFileInfo::exists(path_)) {
        return preferences;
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
    if (settings.contains(geometryKey)) {
        const QVariant value = settings.value(geometryKey);
        if (value.typeId() == QMetaType::QRect && sensible(value.toRect())) {
            preferences.window = value.toRect();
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

void SettingsFile::store(const std::function<void(QSettings&)>& write) {
    if (writeFailed_) {
        return; // said once; the settings hold for this run
    }
    const QFileInfo file(path_);
    // A file the player has made read-only stays as it is (a write would rename a new file
    // over it, which the folder allows).
    if (file.isFile() && !(file.permissions() & QFileDevice::WriteOwner)) {
        cannotSave();
        return;
    }
    if (file.isFile()) {
        // QSettings would not write over a damaged file: it goes aside. It reads a file's
        // sections only when asked for their keys; a write asks for all of them, and fails on
        // lines that are not settings (prose, say).
        QSettings existing(path_, QSettings::IniFormat);
        existing.allKeys();
        if (existing.status() == QSettings::FormatError || !isText(path_)) {
            const QString aside = path_ + QStringLiteral(".damaged");
            QFile::remove(aside);
            QFile::rename(path_, aside);
        }
    }
    removeEmptyLock(path_);
    QSettings settings(path_, QSettings::IniFormat);
    // The file is written to a temporary file and renamed over the old one, never in place.
    settings.setAtomicSyncRequired(true);
    write(settings);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        cannotSave();
    }
}

void SettingsFile::cannotSave() {
    writeFailed_ = true;
    warn(QStringLiteral("cannot save the settings in %1; they hold for this run only").arg(path_));
}

void removeEmptyLock(const QString& path) {
    const QFileInfo lock(path + QStringLiteral(".lock"));
    if (lock.isFile() && lock.size() == 0) {
        QFile::remove(lock.filePath());
    }
}

} // namespace dublo
