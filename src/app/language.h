// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The language the game speaks. Czech is its own: the texts in the code are Czech, and so are
// the pictures and cues in their usual places. Every other language is a translation built
// into the program (translations/dublo_CODE.ts) with, where it has them, its own menu pictures
// and cues in a folder named by its code.

#include <QString>
#include <QStringList>

#include <functional>

class QTranslator;

namespace dublo {

// The game's own language.
inline const QString czech = QStringLiteral("cs");

// The languages the program can speak: "cs" first, then each built-in translation's code.
QStringList availableLanguages();

// The language a locale name or code stands for, among `available`: "en_GB.UTF-8" is "en_GB"
// if that is available, else "en"; "C", "POSIX" and the Czech ones are "cs". Empty when none
// of `available` matches.
QString matchLanguage(const QString& locale, const QStringList& available);

// The language the environment asks for, as gettext reads it: the locale of messages is the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; when it is "C" or "POSIX"
// the game speaks Czech, otherwise the colon-separated list LANGUAGE comes first and the
// locale after it. The first that matches one of `available` wins; Czech when none does.
QString languageFromEnvironment(const std::function<QString(const char*)>& variable,
                                const QStringList& available);

// Loads the translation for `language` into `translator`; for Czech, or a language without a
// translation, leaves it empty (and then it translates nothing). True when one was loaded.
bool loadTranslation(QTranslator& translator, const QString& language);

// Where Qt keeps the translations of its own texts (Debian: qt6-translations-l10n).
QString qtTranslationFolder();

// Loads Qt's own translation for `language` (qtbase_CODE.qm from `folder`) into `translator`:
// the texts Qt words itself, such as the name of a button's action that a screen reader says
// and the command line's errors. Czech needs it as much as any other language. Without the
// file, quietly leaves `translator` empty, and Qt's texts stay English. True when one was
// loaded.
bool loadQtTranslation(QTranslator& translator, const QString& language,
                       const QString& folder = qtTranslationFolder());

// A text through `translator` when it has it, else the text itself (the Czech).
QString translated(const QTranslator* translator, const char* context, const char* text);

} // namespace dublo
