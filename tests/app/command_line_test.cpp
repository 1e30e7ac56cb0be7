// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/command_line.h"

#include "app/language.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTranslator>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dublo {
namespace {

using Action = CommandLine::Action;

// The arguments as the application object leaves them, unless `qt` says otherwise.
CommandLine read(const QStringList& arguments, const QTranslator* translator = nullptr,
                 const QTranslator* qtTranslator = nullptr, QtArguments qt = QtArguments::Taken) {
    return readCommandLine(QStringList{QStringLiteral("/usr/games/dublo")} + arguments,
                           QStringLiteral("1.00"), translator, qtTranslator, qt);
}

CommandLine read(const QStringList& arguments, QtArguments qt) {
    return read(arguments, nullptr, nullptr, qt);
}

// Before the application object an argument the game does not know may be Qt's, or the value
// of one (-style fusion): it is left for Qt. What Qt leaves must all be the game's.
TEST(CommandLine, ActionBeforeAndAfterQtTakesItsArguments) {
    struct Case {
        QStringList arguments;
        Action before;
        Action after;
    };
    const std::vector<Case> cases = {
        {{}, Action::Play, Action::Play},
        {{"--help"}, Action::ShowHelp, Action::ShowHelp},
        {{"-h"}, Action::ShowHelp, Action::ShowHelp},
        {{"--version"}, Action::ShowVersion, Action::ShowVersion},
        {{"-v"}, Action::ShowVersion, Action::ShowVersion},
        // Named in --help: passed over where the window system's plugin leaves them.
        {{"-platform", "offscreen"}, Action::Play, Action::Play},
        {{"--platform", "xcb", "-display", ":5"}, Action::Play, Action::Play},
        {{"-display", ":0.0", "-reverse", "-style", "fusion"}, Action::Play, Action::Refuse},
        {{"--qwindowgeometry", "640x480", "--mute"}, Action::Play, Action::Refuse},
        // Help wins over what else is given, as with most programs.
        {{"-platform", "nosuch", "--help"}, Action::ShowHelp, Action::ShowHelp},
        {{"-style", "fusion", "--help"}, Action::ShowHelp, Action::Refuse},
        {{"--nosuch"}, Action::Play, Action::Refuse},
        {{"-x"}, Action::Play, Action::Refuse},
        {{"game.txt"}, Action::Play, Action::Refuse},
        {{"--", "--mute"}, Action::Play, Action::Refuse},
        // A value missing, unexpected or unknown to the game is refused before Qt is asked,
        // whatever else is given.
        {{"-platform"}, Action::Refuse, Action::Refuse},
        {{"-display"}, Action::Refuse, Action::Refuse},
        {{"-reverse", "--players"}, Action::Refuse, Action::Refuse},
        {{"--mute=yes", "-reverse"}, Action::Refuse, Action::Refuse},
        {{"-style", "fusion", "--lang", "xx"}, Action::Refuse, Action::Refuse},
        {{"-reverse", "--window", "--fullscreen"}, Action::Refuse, Action::Refuse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(read(c.arguments, QtArguments::Present).action, c.before);
        EXPECT_EQ(read(c.arguments).action, c.after);
    }
    // Before Qt, the game's own options are read all the same.
    const CommandLine line =
        read({"-style", "fusion", "--board", "4x4", "-reverse", "--mute"}, QtArguments::Present);
    EXPECT_EQ(line.setup.board, board4x4);
    EXPECT_TRUE(line.mute);
}

// The program's two readings around a real application object, on Qt's offscreen platform: Qt
// takes its own arguments and uses them, the game reads what is left, and refuses what neither
// knows. `out` is what the probe prints, in part, on standard output (status 0) or standard
// error (status 2).
TEST(CommandLine, QtTakesItsOwnArgumentsAndTheGameTheRest) {
    struct Case {
        QStringList arguments;
        int status;
        std::vector<const char*> out;
        std::vector<const char*> notOut = {};
    };
    const std::vector<Case> cases = {
        {{},
         0,
         {"platform=offscreen ", "reverse=0 ",
          "windowed=- mute=0 language= players=1 "
          "computer=1 board=8x8"}},
        {{"-style", "fusion", "-reverse", "--mute"}, 0, {"style=fusion ", "reverse=1 ", "mute=1 "}},
        {{"--style=fusion", "--unscaled"}, 0, {"style=fusion ", "unscaled=1 "}},
        {{"--qwindowgeometry", "300x200+5+5", "--board", "6x6", "--players", "2", "--players", "3"},
         0,
         {"players=3 ", "board=6x6"}},
        {{"-qwindowtitle", "Pexeso", "--no-computer", "--board=4x4", "--board", "8x8"},
         0,
         {"computer=0 board=8x8"}},
        // The last language given counts, either way round.
        {{"--lang", "en", "--lang", "cs"}, 0, {"language=cs "}},
        {{"--lang", "cs", "-reverse", "--lang=en"}, 0, {"language=en ", "reverse=1 "}},
        // X11's -display, which the offscreen plugin leaves, is passed over.
        {{"-display", ":9", "--window"}, 0, {"windowed=1 "}},
        {{"--fullscreen", "-platform", "offscreen"}, 0, {"platform=offscreen ", "windowed=0 "}},
        // Refused: what neither Qt nor the game knows, and Qt's -style without its value.
        {{"-style", "fusion", "--nosuch"}, 2, {"'nosuch'"}, {"fusion"}},
        {{"-reverse", "extra"}, 2, {"'extra'"}, {"reverse"}},
        {{"-reverse", "-style"}, 2, {"'style'"}, {"reverse"}},
        {{"--lang", "en", "--lang", "xx"}, 2, {"'xx'", "cs, en"}},
        {{"--lang", "xx", "--lang", "en", "--window", "--fullscreen"}, 2, {"navzájem vylučují"}},
        // A value the terminal would act on is shown escaped, where the game or Qt words it.
        {{"-reverse", "--board", "\x1b[2J6x6"}, 2, {"'\\x1b[2J6x6'"}, {"\x1b"}},
        {{"-reverse", "--\x1b[31mred"}, 2, {"'\\x1b[31mred'"}, {"\x1b"}},
        {{"-style", "fusion", "--help"}, 0, {"--no-computer", "--board <velikost>"}},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral(DUBLO_TEST_RUNTIME_DIR));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(DUBLO_COMMAND_LINE_PROBE), c.arguments);
        ASSERT_TRUE(probe.waitForFinished(60'000));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), c.status);
        const QString output = QString::fromLocal8Bit(probe.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(probe.readAllStandardError());
        const QString& out = c.status == 0 ? output : errors;
        SCOPED_TRACE(("stdout: " + output + "\nstderr: " + errors).toStdString());
        EXPECT_EQ(c.status == 0 ? errors : output, QString());
        for (const char* part : c.out) {
            EXPECT_TRUE(out.contains(QString::fromUtf8(part))) << part;
        }
        for (const char* part : c.notOut) {
            EXPECT_FALSE(out.contains(QString::fromUtf8(part))) << part;
        }
    }
}

// --help in Czech, the game's own language, and through the English translation.
TEST(CommandLine, HelpNamesTheProgramAndItsOptions) {
    struct Language {
        const char* code;
        const char* heading;
        std::vector<const char*> words;
    };
    const std::vector<Language> languages = {
        {"cs",
         "Použití: dublo [volby]",
         {"--platform <název>", "--display <displej>", "--lang <kód>", "Šipky", "Mezerník, Enter"}},
        {"en",
         "Usage: dublo [options]",
         {"--platform <name>", "--display <display>", "--lang <code>", "Arrow keys",
          "Space, Enter"}},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.code);
        QTranslator translator;
        EXPECT_EQ(loadTranslation(translator, QLatin1String(language.code)),
                  QLatin1String(language.code) != czech);
        const CommandLine line = read({"--help"}, &translator);
        EXPECT_TRUE(line.message.startsWith(QString::fromUtf8(language.heading)))
            << line.message.toStdString();
        for (const char* option : {"--help", "--version", "--unscaled", "--window", "--fullscreen",
                                   "--mute", "--players", "--no-computer", "--board"}) {
            EXPECT_TRUE(line.message.contains(QLatin1String(option))) << option;
        }
        // The keys while playing, and where the settings are kept.
        for (const char* word : language.words) {
            EXPECT_TRUE(line.message.contains(QString::fromUtf8(word))) << word;
        }
        for (const char* key : {"F11 ", "M ", "Escape", "dublo.ini"}) {
            EXPECT_TRUE(line.message.contains(QLatin1String(key))) << key;
        }
        // Qt's less useful arguments are accepted but not advertised.
        EXPECT_FALSE(line.message.contains("stylesheet"));
    }
}

// --lang takes a language the program has, by its code or a locale name; any other is refused
// with the list of those it has.
TEST(CommandLine, LanguageForThisRun) {
    // An empty language means that --lang was not given.
    EXPECT_EQ(read({}).language, QString());
    EXPECT_EQ(read({"--lang", "en"}).language, "en");
    // The result is the program's own code, not the text typed: "en_GB.UTF-8" gives "en", and "C"
    // below gives the game's own language, "cs".
    EXPECT_EQ(read({"--lang=en_GB.UTF-8"}).language, "en");
    EXPECT_EQ(read({"-lang", "cs"}).language, "cs");
    EXPECT_EQ(read({"--lang", "C"}).language, "cs");
    const CommandLine refused = read({"--lang", "xx"});
    EXPECT_EQ(refused.action, Action::Refuse);
    EXPECT_TRUE(refused.message.contains("'xx'")) << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains("cs, en")) << refused.message.toStdString();
    EXPECT_EQ(read({"--lang"}).action, Action::Refuse);
}

// Given twice, --lang means the last one, both for the language --help and the refusals speak
// (read before the rest) and for the game.
TEST(CommandLine, TheLastLanguageGivenCounts) {
    struct Case {
        QStringList arguments;
        QString requested;
        Action action;
    };
    const std::vector<Case> cases = {
        {{"--lang", "en", "--lang", "xx"}, "xx", Action::Refuse},
        {{"--lang", "xx", "--lang", "en"}, "en", Action::Play},
        {{"--lang=cs", "-lang", "en"}, "en", Action::Play},
        {{"-lang", "en", "--mute", "--lang=cs"}, "cs", Action::Play},
        {{"--mute"}, "", Action::Play},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const QStringList arguments = QStringList{"dublo"} + c.arguments;
        EXPECT_EQ(requestedLanguage(arguments), c.requested);
        const CommandLine line = read(c.arguments);
        EXPECT_EQ(line.action, c.action);
        if (c.action == Action::Play && !c.requested.isEmpty()) {
            EXPECT_EQ(line.language, c.requested);
        }
    }
}

// Who plays and on which board, for one run; without a word of it, the design's game.
TEST(CommandLine, SidesAndBoardForThisRun) {
    struct Setup {
        QStringList arguments;
        Action action;
        TableSetup setup;
    };
    const std::vector<Setup> setups = {
        {{}, Action::Play, {1, true, board8x8}},
        {{"--players", "3", "--board", "6x6"}, Action::Play, {3, true, board6x6}},
        {{"--players=4", "--no-computer"}, Action::Play, {4, false, board8x8}},
        {{"--no-computer", "--board=4X4"}, Action::Play, {1, false, board4x4}},
        {{"-players", "2", "-board", "8x8"}, Action::Play, {2, true, board8x8}},
        // The last one given counts.
        {{"--players", "2", "--players", "1"}, Action::Play, {1, true, board8x8}},
        {{"--board", "4x4", "--board", "6x6"}, Action::Play, {1, true, board6x6}},
        {{"--players", "9", "--players", "2"}, Action::Play, {2, true, board8x8}},
        {{"--players", "2", "--players", "0"}, Action::Refuse, {}},
        {{"--players", "5"}, Action::Refuse, {}},
        {{"--players", " 2"}, Action::Refuse, {}},
        {{"--players", "+2"}, Action::Refuse, {}},
        {{"--players", "two"}, Action::Refuse, {}},
        {{"--players"}, Action::Refuse, {}},
        {{"--board", "5x5"}, Action::Refuse, {}},
        {{"--board", "8x4"}, Action::Refuse, {}},
        {{"--board", "8"}, Action::Refuse, {}},
        {{"--board", "6x6x"}, Action::Refuse, {}},
        {{"--no-computer=yes"}, Action::Refuse, {}},
    };
    for (const Setup& c : setups) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = read(c.arguments);
        EXPECT_EQ(line.action, c.action) << line.message.toStdString();
        if (c.action == Action::Play) {
            EXPECT_EQ(line.setup, c.setup);
        }
    }
    const CommandLine players = read({"--players", "5"});
    EXPECT_TRUE(players.message.contains("'5'")) << players.message.toStdString();
    EXPECT_TRUE(players.message.contains("1, 2, 3, 4")) << players.message.toStdString();
    QTranslator english;
    ASSERT_TRUE(loadTranslation(english, QStringLiteral("en")));
    EXPECT_EQ(read({"--board", "5x5"}, &english).message.toStdString(),
              "dublo: no board '5x5' in the game; it has: 4x4, 6x6, 8x8\nTry 'dublo --help'.\n");
}

// A value the user gave is quoted with its control characters as escapes, so that a refusal
// neither moves the terminal's cursor nor colours it, and cut short.
TEST(CommandLine, RefusedValuesAreEscapedAndCutShort) {
    struct Case {
        QString value;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"6x6", "6x6"},
        {QString::fromUtf8("čtyři"), QString::fromUtf8("čtyři")},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1b[2J", "\\x1b[2J"},
        {"\x7f\u0085", "\\x7f\\x85"},
        {QString::fromUtf8("abc\u202edef"), "abc\\u202edef"},
        {QString(40, 'x'), QString(40, 'x')},
        {QString(41, 'x'), QString(40, 'x') + QString::fromUtf8("…")},
        // An escape is never cut in two.
        {QString(38, 'x') + "\x1b", QString(38, 'x') + QString::fromUtf8("…")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(shownValue(c.value).toStdString(), c.shown.toStdString());
    }
    // Every refusal that quotes what was given.
    for (const QStringList& arguments :
         {QStringList{"--board", "\x1b]0;title\x07" + QString(60, 'y')},
          QStringList{"--players", "\x1b[31m"}, QStringList{"--lang", "\nxx"},
          QStringList{"\x1b[H" + QString(60, 'z')}, QStringList{"--\x1b[Hno"}}) {
        const CommandLine line = read(arguments);
        SCOPED_TRACE(line.message.toStdString());
        EXPECT_EQ(line.action, Action::Refuse);
        EXPECT_FALSE(line.message.contains(QChar(0x1b)));
        EXPECT_EQ(line.message.count('\n'), 2);
        EXPECT_LT(line.message.size(), 120);
    }
}

TEST(CommandLine, UnscaledLayoutIsOneFlagAway) {
    EXPECT_FALSE(read({}).unscaled);
    const CommandLine line = read({"--unscaled", "-platform", "xcb"});
    EXPECT_EQ(line.action, Action::Play);
    EXPECT_TRUE(line.unscaled);
    EXPECT_EQ(read({"--unscaled=yes"}).action, Action::Refuse);
}

// Window or full screen, and the sound, for one run: unset unless given.
TEST(CommandLine, WindowAndSoundForThisRun) {
    struct Mode {
        QStringList arguments;
        Action action;
        // Three states: true for --window, false for --fullscreen, unset when neither is given.
        // Unlike it, mute is a plain flag, where false just means not asked for.
        std::optional<bool> windowed;
        bool mute;
    };
    const std::vector<Mode> modes = {
        {{}, Action::Play, std::nullopt, false},
        {{"--window"}, Action::Play, true, false},
        {{"--fullscreen"}, Action::Play, false, false},
        {{"--mute"}, Action::Play, std::nullopt, true},
        {{"--mute", "--window", "--unscaled"}, Action::Play, true, true},
        {{"--window", "--fullscreen"}, Action::Refuse, std::nullopt, false},
        {{"--mute=yes"}, Action::Refuse, std::nullopt, false},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.arguments.join(' ').toStdString());
        const CommandLine line = read(mode.arguments);
        EXPECT_EQ(line.action, mode.action);
        // For a refused command line only the action counts; the last two values in those rows are
        // fillers and are not compared.
        if (line.action == Action::Play) {
            EXPECT_EQ(line.windowed, mode.windowed);
            EXPECT_EQ(line.mute, mode.mute);
        }
    }
    // The table has the two options the other way round, so the clash is refused in either order.
    // The message, in Czech, says that they exclude each other.
    EXPECT_TRUE(read({"--fullscreen", "--window"}).message.contains("navzájem vylučují"));
}

TEST(CommandLine, VersionAndRefusalMessages) {
    // Compared whole, so the closing line break is part of what is expected.
    EXPECT_EQ(read({"--version"}).message, "dublo 1.00\n");
    const CommandLine refused = read({"--nosuch"});
    EXPECT_TRUE(refused.message.startsWith("dublo: ")) << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains("nosuch"));
    EXPECT_TRUE(refused.message.endsWith("Zkuste 'dublo --help'.\n"));
    QTranslator english;
    // Asserted, because without the translation the hint below would come in Czech and fail for a
    // misleading reason.
    ASSERT_TRUE(loadTranslation(english, QStringLiteral("en")));
    EXPECT_TRUE(read({"extra"}, &english).message.endsWith("Try 'dublo --help'.\n"));
}

// The errors Qt's parser words itself, in Czech through Qt's own translation where the system
// has it (Debian: qt6-translations-l10n), else in Qt's English.
TEST(CommandLine, QtsErrorsInThePlayersLanguage) {
    struct Case {
        QStringList arguments;
        const char* czech;
        const char* english;
    };
    const std::vector<Case> cases = {
        {{"--nosuch"}, "Neznámá volba 'nosuch'.", "Unknown option 'nosuch'."},
        {{"-x", "--other"}, "Neznámé volby: x, other.", "Unknown options: x, other."},
        {{"-display"}, "Chybějící hodnota po '-display'.", "Missing value after '-display'."},
        {{"--mute=yes"}, "Neočekávaná hodnota po '--mute'.", "Unexpected value after '--mute'."},
    };
    QTranslator none;
    EXPECT_FALSE(loadQtTranslation(none, czech, QStringLiteral("/nonexistent")));
    QTranslator qt;
    const bool czechQt = loadQtTranslation(qt, czech);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const std::string tryHelp = "\nZkuste 'dublo --help'.\n";
        EXPECT_EQ(read(c.arguments, nullptr, &none).message.toStdString(),
                  "dublo: " + std::string(c.english) + tryHelp);
        if (czechQt) {
            EXPECT_EQ(read(c.arguments, nullptr, &qt).message.toStdString(),
                      "dublo: " + std::string(c.czech) + tryHelp);
        }
    }
    if (!czechQt) {
        GTEST_SKIP() << "no Czech translation of Qt in " << qtTranslationFolder().toStdString();
    }
}

// The language the environment asks for, read as gettext reads it.
TEST(Language, FromTheEnvironment) {
    struct Case {
        // Holds only the variables that are set. One that is set but empty is a case of its own:
        // with LC_ALL empty, LC_MESSAGES still decides.
        std::map<std::string, QString> variables;
        QString language;
    };
    // Handed in rather than asked of the program, so these rows do not depend on which
    // translations it has.
    const QStringList available{QStringLiteral("cs"), QStringLiteral("en")};
    // With LANGUAGE "de:en_GB:cs", "de" is passed over as not available and "en_GB" matches "en",
    // so "cs" is never reached. With "fr:de" nothing in the list matches, nor does LANG, which
    // leaves "cs".
    const std::vector<Case> cases = {
        {{}, "cs"},
        {{{"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "en_GB"}}, "en"},
        {{{"LANG", "cs_CZ.UTF-8"}}, "cs"},
        {{{"LANG", "C"}}, "cs"},
        {{{"LANG", "POSIX"}}, "cs"},
        {{{"LANG", "C.UTF-8"}}, "cs"},
        // A locale the game has no translation for gives its own language.
        {{{"LANG", "de_DE.UTF-8"}}, "cs"},
        // LC_ALL before LC_MESSAGES before LANG.
        {{{"LANG", "cs_CZ.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "cs_CZ.UTF-8"}}, "cs"},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LC_ALL", ""}}, "en"},
        // LANGUAGE lists the wishes in order, but not over a C locale.
        {{{"LANG", "cs_CZ.UTF-8"}, {"LANGUAGE", "de:en_GB:cs"}}, "en"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:de"}}, "cs"},
        {{{"LANG", "C"}, {"LANGUAGE", "en"}}, "cs"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "C:cs"}}, "cs"},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment, which the test therefore neither reads nor
        // changes. A variable that is not in the row gives a null string.
        const auto variable = [&c](const char* name) {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? QString() : found->second;
        };
        // Names the failing row by its variables, in the map's alphabetical order rather than the
        // order written in the table.
        QString trace;
        for (const auto& [name, value] : c.variables) {
            trace += QString::fromStdString(name) + '=' + value + ' ';
        }
        SCOPED_TRACE(trace.toStdString());
        EXPECT_EQ(languageFromEnvironment(variable, available), c.language);
    }
}

TEST(Language, TheProgramHasEnglish) {
    EXPECT_EQ(availableLanguages(), QStringList({"cs", "en"}));
    QTranslator czechTranslator;
    EXPECT_FALSE(loadTranslation(czechTranslator, czech));
    EXPECT_EQ(translated(&czechTranslator, "FrmHra", "Počítač"), QString::fromUtf8("Počítač"));
    QTranslator english;
    ASSERT_TRUE(loadTranslation(english, QStringLiteral("en")));
    EXPECT_EQ(translated(&english, "FrmHra", "Počítač"), "Computer");
    // The code the card sets' names are looked up by (name.en = puppy).
    EXPECT_EQ(translated(&english, "CardSet", "cs"), "en");
}

} // namespace
} // namespace dublo
