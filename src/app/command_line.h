// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/game_table.h"

#include <QString>
#include <QStringList>

#include <optional>

class QTranslator;

namespace dublo {

// What the command line asks of the program. The game itself needs no arguments; these
// are the ones a user or a desktop menu may still give it.
struct CommandLine {
    enum class Action {
        Play,        // start the game
        ShowHelp,    // print `message` on standard output and end with status 0
        ShowVersion, // the same, for --version
        Refuse,      // print `message` on standard error and end with status 2
    };
    Action action = Action::Play;
    QString message;

    // --unscaled: the full-screen windows at their 1024 x 768 pixels from the top-left
    // corner of the screen, instead of scaled to fit it and centred.
    bool unscaled = false;
    // --window / --fullscreen: the menus and the board in a window or covering the screen,
    // for this run, whatever the settings say. Unset when neither is given.
    std::optional<bool> windowed;
    // --mute: the cues in silence for this run.
    bool mute = false;
    // --lang CODE: the language for this run, one the program has; empty when not given, and
    // then the environment decides (app/language.h).
    QString language;

    // --players N, --no-computer, --board 4x4|6x6|8x8: who plays and on which board, for this
    // run. With none of them, one player against the computer on 8 x 8.
    TableSetup setup;

    // --records: print the records as tab-separated text and end, without a display.
    bool records = false;

    // Qt's own window-system arguments, read here only to be known before the display is
    // looked at; they stay in argv for the application object. Empty when not given.
    QString platform; // -platform NAME
    QString display;  // -display NAME (X11)
    // -platformpluginpath FOLDER: where Qt looks for platform plugins first. Set, even when
    // empty, only if given: it then stands in for QT_QPA_PLATFORM_PLUGIN_PATH.
    std::optional<QString> platformPluginPath;
};

// Reads the program's arguments, the program's name first. Needs no application object,
// so that --help and --version answer where there is no display at all. The messages are
// in Czech, or through `translator` in its language; the errors Qt's parser words (an unknown
// option, a missing value) through `qtTranslator`, Qt's own translation, else in English.
CommandLine readCommandLine(const QStringList& arguments, const QString& version,
                            const QTranslator* translator = nullptr,
                            const QTranslator* qtTranslator = nullptr);

// A value the user gave, as a message quotes it: control and formatting characters written
// as escapes (\n, \x1b, \u202e), and cut to `longest` characters with "…" after.
QString shownValue(const QString& value, int longest = 40);

// argv as text, before any application object exists.
QStringList argumentsOf(int argc, const char* const argv[]);

// Prints what a ShowHelp, ShowVersion or Refuse asks for and returns the exit status.
int finishWithoutPlaying(const CommandLine& line);

} // namespace dublo
