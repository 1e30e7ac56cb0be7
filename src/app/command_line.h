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
    // --pictures DIR: the cards show the pictures of this folder, for this run; empty when
    // not given, and then the settings' card set.
    QString pictures;
    // --records: print the records as tab-separated text and end, without a display.
    bool records = false;

    // Which of --players and --board were given (--no-computer is given where `setup` has no
    // computer): only those stand in for the choices the settings remember.
    bool playersGiven = false;
    bool boardGiven = false;
};

// The table of this run: the choices remembered, with what the command line gives in their place.
TableSetup tableOfRun(const CommandLine& line, TableSetup remembered);

// Whether the application object has taken Qt's own arguments (-platform, -display, -style,
// -reverse, -qwindowgeometry …) out of the list yet. Qt knows them, and its window system's
// plugin those of its own; the game names only -platform and -display in --help.
enum class QtArguments {
    // Before it has: an option the game does not know, and any word after it, may be Qt's, and
    // are left for the application object. --help and --version answer, and a value the game
    // does not take is refused.
    Present,
    // After: every argument left is the game's, and any other is refused.
    Taken,
};

// Reads the program's arguments, the program's name first. Needs no application object,
// so that --help and --version answer where there is no display at all. The messages are
// in Czech, or through `translator` in its language; the errors Qt's parser words (an unknown
// option, a missing value) through `qtTranslator`, Qt's own translation, else in English. An
// option given more than once means what it says the last time.
CommandLine readCommandLine(const QStringList& arguments, const QString& version,
                            const QTranslator* translator = nullptr,
                            const QTranslator* qtTranslator = nullptr,
                            QtArguments qt = QtArguments::Taken);

// The value of --lang (also --lang=CODE or -lang CODE) among the program's arguments, the
// program's name first, read as readCommandLine() reads it: the last one where it is given more
// than once, empty when not given. Read before the rest, whose --help speaks that language.
QString requestedLanguage(const QStringList& arguments);

// A value the user gave, as a message quotes it: control and formatting characters written
// as escapes (\n, \x1b, \u202e), and cut to `longest` characters with "…" after.
QString shownValue(const QString& value, int longest = 40);

// argv as text, before any application object exists.
QStringList argumentsOf(int argc, const char* const argv[]);

// Prints what a ShowHelp, ShowVersion or Refuse asks for and returns the exit status.
int finishWithoutPlaying(const CommandLine& line);

} // namespace dublo
