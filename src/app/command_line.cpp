// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/command_line.h"

#include "app/language.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

#include <cstdio>

namespace dublo {

namespace {

// The texts of --help, in Czech like every text of the game; translations/dublo_CODE.ts has
// them in other languages.
const char* const context = "CommandLine";

// Keys and settings, after the options in --help; the manual page says the same.
const char* const keysAndSettings = QT_TRANSLATE_NOOP(
    "CommandLine", "\n"
                   "Klávesy při hře:\n"
                   "  F11                  Přepne mezi celou obrazovkou a oknem.\n"
                   "  M                    Vypne a zapne zvuky.\n"
                   "  Šipky                Posunují rámeček po kartách nebo podtržení po slovech\n"
                   "                       nabídky.\n"
                   "  Mezerník, Enter      Otočí kartu v rámečku nebo vybere podtržené slovo.\n"
                   "  Escape               Vrátí z hrací plochy na volbu obtížnosti a z volby\n"
                   "                       obtížnosti do hlavní nabídky.\n"
                   "  Alt+V                Otevře z volby obtížnosti volby hry: hráče, jejich\n"
                   "                       jména, počítač a hrací plochu.\n"
                   "\n"
                   "Nastavení:\n"
                   "  F11, M, velikost a místo okna a volby hry si hra pamatuje v souboru\n"
                   "  $XDG_CONFIG_HOME/dublo/dublo.ini (obvykle ~/.config/dublo/dublo.ini).\n"
                   "  --window, --fullscreen, --mute, --lang, --players, --no-computer a --board\n"
                   "  platí pro jedno spuštění a hra si je nepamatuje.\n");

QString boardName(BoardSize board) {
    return QStringLiteral("%1x%2").arg(board.columns).arg(board.rows);
}

// "4x4" (or "4X4") to its board; nothing for a size the game has no board of.
std::optional<BoardSize> boardNamed(const QString& name) {
    for (const BoardSize board : boardSizes) {
        if (name.compare(boardName(board), Qt::CaseInsensitive) == 0) {
            return board;
        }
    }
    return std::nullopt;
}

// "1" to "4"; nothing for any other number of humans or a word.
std::optional<int> humansNamed(const QString& name) {
    if (name.size() == 1 && name.at(0) >= QLatin1Char('1') &&
        name.at(0).unicode() < '1' + mostHumans) {
        return name.at(0).unicode() - '0';
    }
    return std::nullopt;
}

// A value the game has no use for: the refusal's words ("… '%1' …; zná: %2", the value given
// and the values the game knows).
struct Refusal {
    const char* text;
    QString known;
};

// What an option with a value sets in the reading, from the last value given.
using Reader = std::optional<Refusal> (*)(CommandLine& line, const QString& value);

// An option of the game's: its name, taken with one dash or two; its words in --help; what it
// sets, as a switch or from its value, whose name --help shows. One that sets nothing is Qt's,
// named in --help: the application object takes it, and where the window system's plugin has no
// use for it (-display under Wayland) it is passed over.
struct Option {
    const char* name;
    const char* description;
    void (*set)(CommandLine& line) = nullptr;
    const char* valueName = nullptr;
    Reader read = nullptr;
    // Fills the description's %1, where it has one.
    QString (*detail)() = nullptr;
};

// The game's options, in the order --help names them. An option given more than once means
// what it says the last time; the values are checked in this order.
const Option options[] = {
    {"unscaled",
     QT_TRANSLATE_NOOP("CommandLine", "Ukáže nabídky a hrací plochu v jejich vlastních 1024 x 768 "
                                      "pixelech od levého horního rohu obrazovky, ne zvětšené na "
                                      "celou obrazovku."),
     [](CommandLine& line) { line.unscaled = true; }},
    {"window",
     QT_TRANSLATE_NOOP("CommandLine", "Hraje se ve vlastním okně, pro toto spuštění "
                                      "(při hře přepíná F11)."),
     [](CommandLine& line) { line.windowed = true; }},
    {"fullscreen",
     QT_TRANSLATE_NOOP("CommandLine", "Hraje se přes celou obrazovku, pro toto spuštění "
                                      "(při hře přepíná F11)."),
     [](CommandLine& line) { line.windowed = false; }},
    {"mute",
     QT_TRANSLATE_NOOP("CommandLine", "Zvuky se přehrají potichu, pro toto spuštění "
                                      "(při hře je vypíná a zapíná M)."),
     [](CommandLine& line) { line.mute = true; }},
    {"lang",
     QT_TRANSLATE_NOOP("CommandLine", "Jazyk hry, pro toto spuštění, jeden z %1 (cs je čeština, "
                                      "vlastní jazyk hry). Bez této volby rozhoduje prostředí "
                                      "(LANGUAGE, LC_ALL, LC_MESSAGES, LANG)."),
     nullptr, QT_TRANSLATE_NOOP("CommandLine", "kód"),
     [](CommandLine& line, const QString& value) -> std::optional<Refusal> {
         const QStringList available = availableLanguages();
         line.language = matchLanguage(value, available);
         if (line.language.isEmpty()) {
             return Refusal{QT_TRANSLATE_NOOP("CommandLine", "jazyk '%1' hra nezná; zná: %2"),
                            available.join(QStringLiteral(", "))};
         }
         return std::nullopt;
     },
     [] { return availableLanguages().join(QStringLiteral(", ")); }},
    {"players",
     QT_TRANSLATE_NOOP("CommandLine", "Počet hráčů u jednoho počítače, 1 až 4, pro toto "
                                      "spuštění (bez této volby podle voleb hry, "
                                      "nejprve 1). Hrají po řadě, počítač po nich."),
     nullptr, QT_TRANSLATE_NOOP("CommandLine", "počet"),
     [](CommandLine& line, const QString& value) -> std::optional<Refusal> {
         const std::optional<int> humans = humansNamed(value);
         if (!humans) {
             return Refusal{QT_TRANSLATE_NOOP("CommandLine", "počet hráčů '%1' hra nezná; zná: %2"),
                            QStringLiteral("1, 2, 3, 4")};
         }
         line.setup.humans = *humans;
         line.playersGiven = true;
         return std::nullopt;
     }},
    {"no-computer",
     QT_TRANSLATE_NOOP("CommandLine", "Počítač nehraje, pro toto spuštění. Jeden hráč "
                                      "bez počítače hraje sám a hra počítá jeho tahy."),
     [](CommandLine& line) { line.setup.computer = false; }},
    {"board",
     QT_TRANSLATE_NOOP("CommandLine", "Velikost hrací plochy, pro toto spuštění: 4x4, "
                                      "6x6 nebo 8x8 (bez této volby podle voleb hry, "
                                      "nejprve 8x8)."),
     nullptr, QT_TRANSLATE_NOOP("CommandLine", "velikost"),
     [](CommandLine& line, const QString& value) -> std::optional<Refusal> {
         const std::optional<BoardSize> size = boardNamed(value);
         if (!size) {
             QStringList known;
             for (const BoardSize each : boardSizes) {
                 known.append(boardName(each));
             }
             return Refusal{QT_TRANSLATE_NOOP("CommandLine", "plochu '%1' hra nezná; zná: %2"),
                            known.join(QStringLiteral(", "))};
         }
         line.setup.board = *size;
         line.boardGiven = true;
         return std::nullopt;
     }},
    {"pictures",
     QT_TRANSLATE_NOOP("CommandLine", "Karty s obrázky ze složky, pro toto spuštění: "
                                      "každý soubor PNG, JPEG, WebP a SVG v ní."),
     nullptr, QT_TRANSLATE_NOOP("CommandLine", "složka"),
     [](CommandLine& line, const QString& value) -> std::optional<Refusal> {
         line.pictures = value;
         return std::nullopt;
     }},
    {"records",
     QT_TRANSLATE_NOOP("CommandLine", "Vypíše záznamy odehraných her jako text oddělený "
                                      "tabulátory (řádek záhlaví, pak hra na řádek) a "
                                      "skončí; displej nepotřebuje."),
     [](CommandLine& line) { line.records = true; }},
    {"platform",
     QT_TRANSLATE_NOOP("CommandLine",
                       "Zásuvný modul okenního systému Qt (xcb, wayland, offscreen …)."),
     nullptr, QT_TRANSLATE_NOOP("CommandLine", "název"), nullptr},
    {"display", QT_TRANSLATE_NOOP("CommandLine", "Displej X, který se otevře, jako v DISPLAY."),
     nullptr, QT_TRANSLATE_NOOP("CommandLine", "displej"), nullptr},
};

// Qt's parser's errors, as it words them: in English before the application object exists,
// through the application's translators after.
const char* const qtContext = "QCommandLineParser";
const char* const unknownOption = "Unknown option '%1'.";
const char* const unknownOptions = "Unknown options: %1.";
const char* const qtErrors[] = {unknownOption, unknownOptions, "Missing value after '%1'.",
                                "Unexpected value after '%1'."};

// Whether the parser failed only at options it does not know, and at no value of the game's
// options: Qt words the unknown options only when no value was wrong.
bool onlyUnknownOptions(const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty()) {
        return false;
    }
    const QString error =
        unknown.size() == 1
            ? QCoreApplication::translate(qtContext, unknownOption).arg(unknown.constFirst())
            : QCoreApplication::translate(qtContext, unknownOptions)
                  .arg(unknown.join(QStringLiteral(", ")));
    return parser.errorText() == error;
}

// Qt's parser's error, worded again through Qt's own translation, the value in it shown as
// shownValue() shows it.
QString parserError(const QCommandLineParser& parser, const QTranslator* qtTranslator) {
    const QString error = parser.errorText();
    for (const char* source : qtErrors) {
        for (const QString& worded :
             {QString::fromLatin1(source), QCoreApplication::translate(qtContext, source)}) {
            const QString before = worded.section(QStringLiteral("%1"), 0, 0);
            const QString after = worded.section(QStringLiteral("%1"), 1);
            if (error.size() > before.size() + after.size() && error.startsWith(before) &&
                error.endsWith(after)) {
                const QString value =
                    error.mid(before.size(), error.size() - before.size() - after.size());
                return translated(qtTranslator, qtContext, source).arg(shownValue(value));
            }
        }
    }
    return shownValue(error, 200);
}

// Drops the folder, so "/usr/games/dublo" becomes "dublo" in messages. The empty list is tested
// first because constFirst() needs at least one element.
QString programName(const QStringList& arguments) {
    return arguments.isEmpty() ? QStringLiteral("dublo")
                               : QFileInfo(arguments.constFirst()).fileName();
}

// The parser with every option of the game's, and --help and --version, their words in --help
// through `translator`.
void addOptions(QCommandLineParser& parser, const QTranslator* translator) {
    const auto text = [translator](const char* source) {
        return translated(translator, context, source);
    };
    parser.setApplicationDescription(text(QT_TRANSLATE_NOOP(
        "CommandLine", "Pexeso pro jednoho až čtyři hráče, s počítačem i bez něj.")));
    // Qt's own arguments are written with one dash: -platform, -display.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")},
                      text(QT_TRANSLATE_NOOP("CommandLine", "Vypíše tuto nápovědu."))});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")},
                      text(QT_TRANSLATE_NOOP("CommandLine", "Vypíše verzi programu."))});
    for (const Option& option : options) {
        QString description = text(option.description);
        if (option.detail) {
            description = description.arg(option.detail());
        }
        parser.addOption({QString::fromLatin1(option.name), description,
                          option.valueName ? text(option.valueName) : QString()});
    }
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments, const QString& version,
                            const QTranslator* translator, const QTranslator* qtTranslator,
                            QtArguments qt) {
    const auto text = [translator](const char* source) {
        return translated(translator, context, source);
    };
    QCommandLineParser parser;
    addOptions(parser, translator);

    CommandLine line;
    const QString name = programName(arguments);
    const auto refuse = [&](const QString& reason) {
        line.action = CommandLine::Action::Refuse;
        line.message = QStringLiteral("%1: %2\n").arg(name, reason) +
                       text(QT_TRANSLATE_NOOP("CommandLine", "Zkuste '%1 --help'.")).arg(name) +
                       QLatin1Char('\n');
        return line;
    };
    // Before the application object, what the game does not know may be Qt's: -style fusion
    // reads as an unknown option and a word.
    const bool qtTaken = qt == QtArguments::Taken;
    if (!parser.parse(arguments) && (qtTaken || !onlyUnknownOptions(parser))) {
        return refuse(parserError(parser, qtTranslator));
    }
    if (parser.isSet(QStringLiteral("help"))) {
        line.action = CommandLine::Action::ShowHelp;
        QString helpText = parser.helpText();
        // Qt words its two headings in English; here they speak the game's language.
        helpText.replace(QStringLiteral("Usage:"),
                         text(QT_TRANSLATE_NOOP("CommandLine", "Použití:")));
        helpText.replace(QStringLiteral("[options]"),
                         text(QT_TRANSLATE_NOOP("CommandLine", "[volby]")));
        helpText.replace(QStringLiteral("\nOptions:\n"),
                         QLatin1Char('\n') + text(QT_TRANSLATE_NOOP("CommandLine", "Volby:")) +
                             QLatin1Char('\n'));
        // Without an application object Qt does not know the program's name.
        helpText.replace(QStringLiteral("<executable_name>"), name);
        line.message = helpText + text(keysAndSettings);
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        line.action = CommandLine::Action::ShowVersion;
        line.message = QStringLiteral("%1 %2\n").arg(name, version);
        return line;
    }
    if (qtTaken && !parser.positionalArguments().isEmpty()) {
        return refuse(text(QT_TRANSLATE_NOOP("CommandLine", "nečekaný argument '%1'"))
                          .arg(shownValue(parser.positionalArguments().constFirst())));
    }
    if (parser.isSet(QStringLiteral("window")) && parser.isSet(QStringLiteral("fullscreen"))) {
        return refuse(
            text(QT_TRANSLATE_NOOP("CommandLine", "--window a --fullscreen se navzájem vylučují")));
    }
    for (const Option& option : options) {
        const QString optionName = QString::fromLatin1(option.name);
        if (!parser.isSet(optionName)) {
            continue;
        }
        if (option.set) {
            option.set(line);
        }
        // value() is the last one given.
        const QString value = parser.value(optionName);
        if (option.read) {
            if (const std::optional<Refusal> refusal = option.read(line, value)) {
                return refuse(text(refusal->text).arg(shownValue(value), refusal->known));
            }
        }
    }
    return line;
}

QString requestedLanguage(const QStringList& arguments) {
    QCommandLineParser parser;
    addOptions(parser, nullptr);
    parser.parse(arguments);
    return parser.value(QStringLiteral("lang"));
}

QString shownValue(const QString& value, int longest) {
    QString shown;
    const QList<uint> characters = value.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t character = characters.at(i);
        QString piece;
        switch (character) {
        case U'\n':
            piece = QStringLiteral("\\n");
            break;
        case U'\r':
            piece = QStringLiteral("\\r");
            break;
        case U'\t':
            piece = QStringLiteral("\\t");
            break;
        default: {
            const QChar::Category category = QChar::category(character);
            if (category == QChar::Other_Control || category == QChar::Other_Format ||
                category == QChar::Other_Surrogate || category == QChar::Separator_Line ||
                category == QChar::Separator_Paragraph) {
                piece = character < 0x100
                            ? QStringLiteral("\\x%1").arg(uint(character), 2, 16, QLatin1Char('0'))
                            : QStringLiteral("\\u%1").arg(uint(character), 4, 16, QLatin1Char('0'));
            } else {
                piece = QString::fromUcs4(&character, 1);
            }
        }
        }
        if (shown.size() + piece.size() > longest) {
            return shown + QStringLiteral("…");
        }
        shown += piece;
    }
    return shown;
}

// Keeps the program's name as the first element, which parse() skips and programName() reads.
QStringList argumentsOf(int argc, const char* const argv[]) {
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// Writes the message and returns the exit status: 0 after help or version, 1 if that output could
// not be flushed, 2 after a refusal.
int finishWithoutPlaying(const CommandLine& line) {
    const QByteArray text = line.message.toLocal8Bit();
    switch (line.action) {
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowVersion:
        std::fputs(text.constData(), stdout);
        // Redirected output is buffered, so a full disk may show only at the flush.
        return std::fflush(stdout) == 0 ? 0 : 1;
    case CommandLine::Action::Refuse:
        std::fputs(text.constData(), stderr);
        return 2;
    // Nothing to print; the status is 0.
    case CommandLine::Action::Play:
        break;
    }
    return 0;
}

TableSetup tableOfRun(const CommandLine& line, TableSetup remembered) {
    if (line.playersGiven) {
        remembered.humans = line.setup.humans;
    }
    if (line.boardGiven) {
        remembered.board = line.setup.board;
    }
    if (!line.setup.computer) {
        remembered.computer = false;
    }
    return remembered;
}

} // namespace dublo
