// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/language.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace dublo {

namespace {

// Where the build puts the compiled translations, as dublo_CODE.qm.
const QString translationFolder = QStringLiteral(":/i18n");
const QString translationPrefix = QStringLiteral("dublo_");

// "en_GB.UTF-8@euro" → "en_GB": the encoding and the modifier say nothing of the language.
QString withoutEncoding(QString locale) {
    locale = locale.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    // A code written "pt-BR" thus compares equal to "pt_BR".
    return locale.replace(QLatin1Char('-'), QLatin1Char('_'));
}

// Compared after the encoding is cut, so "C.UTF-8" counts as "C" too.
bool isPlainC(const QString& locale) {
    const QString name = withoutEncoding(locale);
    return name == QLatin1String("C") || name == QLatin1String("POSIX");
}

} // namespace

QStringList availableLanguages() {
    QStringList languages{czech};
    const QStringList files =
        QDir(translationFolder)
            .entryList({translationPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // "dublo_en.qm" loses its six-character prefix, then ".qm", and leaves "en".
        languages.append(file.mid(translationPrefix.size()).chopped(3));
    }
    return languages;
}

QString matchLanguage(const QString& locale, const QStringList& available) {
    if (isPlainC(locale)) {
        return czech;
    }
    const QString name = withoutEncoding(locale);
    if (name.isEmpty()) {
        return {};
    }
    if (available.contains(name)) {
        return name;
    }
    // Only the region is dropped: "en_GB" falls back to "en", but "en" never finds an available
    // "en_GB".
    const QString language = name.section(QLatin1Char('_'), 0, 0);
    if (available.contains(language)) {
        return language;
    }
    return {};
}

QString languageFromEnvironment(const std::function<QString(const char*)>& variable,
                                const QStringList& available) {
    QString locale;
    // The first variable that isn't empty settles the locale, even if no translation fits it:
    // later ones are not tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.isEmpty()) {
            break;
        }
    }
    // Tested before LANGUAGE is read, so LC_ALL=C gives Czech even with LANGUAGE=en.
    if (locale.isEmpty() || isPlainC(locale)) {
        return czech;
    }
    QStringList wanted = variable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // The locale comes last: with LANGUAGE=de:en, LANG=cs_CZ.UTF-8 and only "cs" and "en"
    // available, "de" fails and "en" wins before Czech is tried.
    wanted.append(locale);
    for (const QString& entry : wanted) {
        // In LANGUAGE, "C" is no choice of a language; gettext skips it too.
        if (isPlainC(entry)) {
            continue;
        }
        const QString language = matchLanguage(entry, available);
        if (!language.isEmpty()) {
            return language;
        }
    }
    return czech;
}

bool loadTranslation(QTranslator& translator, const QString& language) {
    if (language.isEmpty() || language == czech) {
        return false;
    }
    // The path starts with ":/", so the file is read from the program's own resources.
    return translator.load(translationPrefix + language, translationFolder);
}

QString qtTranslationFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool loadQtTranslation(QTranslator& translator, const QString& language, const QString& folder) {
    if (language.isEmpty()) {
        return false;
    }
    // QTranslator::load adds ".qm" itself and, when that name isn't found, tries shorter ones cut
    // at "_" or ".": "qtbase_pt_BR" can end up as "qtbase_pt".
    return translator.load(QStringLiteral("qtbase_") + language, folder);
}

QString translated(const QTranslator* translator, const char* context, const char* text) {
    if (translator != nullptr) {
        const QString translation = translator->translate(context, text);
        // QTranslator answers with an empty string for a text it doesn't have, so an empty
        // translator and a null one both end at the text itself, read as UTF-8.
        if (!translation.isEmpty()) {
            return translation;
        }
    }
    return QString::fromUtf8(text);
}

} // namespace dublo
