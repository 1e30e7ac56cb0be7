// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/command_line.h"

#include "app/language.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTranslator>

#include <cstdio>
#include <initializer_list>

namespace dublo {

namespace {

// Arguments that Qt's application object takes out of argv itself. They are accepted here
// without a word in --help, all but -platform and -display; the display check reads
// -platformpluginpath too.
struct QtArgument {
    const char* name;
    bool takesValue;
};
constexpr QtArgument hiddenQtArguments[] = {
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowicon", true},
    {"icon", true},
    {"qwindowtitle", true},
    {"title", true},
    {"name", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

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
                   "\n"
                   "Nastavení:\n"
                   "  F11, M a velikost a místo okna si hra pamatuje v souboru\n"
                   "  $XDG_CONFIG_HOME/dublo/dublo.ini (obvykle ~/.config/dublo/dublo.ini).\n"
                   "  --window, --fullscreen, --mute, --lang, --players, --no-computer a --board\n"
                   "  platí pro jedno spuštění a hra si je nepamatuje.\n");

// The errors Qt's parser words itself, in English: before the application object exists, Qt
// translates nothing. Each is worded again through Qt's own translation.
QString parserError(const QCommandLineParser& parser, const QTranslator* qtTranslator) {
    const QString error = parser.errorText();
    for (const char* source : {"Unknown option '%1'.", "Unknown options: %1.",
                               "Missing value after '%1'.", "Unexpected value after '%1'."}) {
        const QString english = QString::fromLatin1(source);
        const QString before = english.section(QStringLiteral("%1"), 0, 0);
        const QString after = english.section(QStringLiteral("%1"), 1);
        if (error.size() > before.size() + after.size() && error.startsWith(before) &&
            error.endsWith(after)) {
            const QString value =
                error.mid(before.size(), error.size() - before.size() - after.size());
            return translated(qtTranslator, "QCommandLineParser", source).arg(shownValue(value));
        }
    }
    return shownValue(error, 200);
}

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

QString programName(const QStringList& arguments) {
    return arguments.isEmpty() ? QStringLiteral("dublo")
                               : QFileInfo(arguments.constFirst()).fileName();
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments, const QString& version,
                            const QTranslator* translator, const QTranslator* qtTranslator) {
    const auto text = [translator](const char* source) {
        return translated(translator, context, source);
    };
    QCommandLineParser parser;
    parser.setApplicationDescription(text(QT_TRANSLATE_NOOP(
        "CommandLine", "Pexeso pro jednoho až čtyři hráče, s počítačem i bez něj.")));
    // Qt's own arguments are written with one dash: -platform, -display.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  text(QT_TRANSLATE_NOOP("CommandLine", "Vypíše tuto nápovědu.")));
    const QCommandLineOption showVersion(
        {QStringLiteral("v"), QStringLiteral("version")},
        text(QT_TRANSLATE_NOOP("CommandLine", "Vypíše verzi programu.")));
    parser.addOption(help);
    parser.addOption(showVersion);

    // The game's own options, each with a field in CommandLine.
    const QCommandLineOption unscaled(
        QStringLiteral("unscaled"),
        text(QT_TRANSLATE_NOOP("CommandLine",
                               "Ukáže nabídky a hrací plochu v jejich vlastních 1024 x 768 "
                               "pixelech od levého horního rohu obrazovky, ne zvětšené na "
                               "celou obrazovku.")));
    parser.addOption(unscaled);
    const QCommandLineOption window(
        QStringLiteral("window"),
        text(QT_TRANSLATE_NOOP("CommandLine", "Hraje se ve vlastním okně, pro toto spuštění "
                                              "(při hře přepíná F11).")));
    const QCommandLineOption fullScreen(
        QStringLiteral("fullscreen"),
        text(QT_TRANSLATE_NOOP("CommandLine", "Hraje se přes celou obrazovku, pro toto spuštění "
                                              "(při hře přepíná F11).")));
    const QCommandLineOption mute(
        QStringLiteral("mute"),
        text(QT_TRANSLATE_NOOP("CommandLine", "Zvuky se přehrají potichu, pro toto spuštění "
                                              "(při hře je vypíná a zapíná M).")));
    const QCommandLineOption language(
        QStringLiteral("lang"),
        text(QT_TRANSLATE_NOOP("CommandLine",
                               "Jazyk hry, pro toto spuštění, jeden z %1 (cs je čeština, vlastní "
                               "jazyk hry). Bez této volby rozhoduje prostředí (LANGUAGE, "
                               "LC_ALL, LC_MESSAGES, LANG)."))
            .arg(availableLanguages().join(QStringLiteral(", "))),
        text(QT_TRANSLATE_NOOP("CommandLine", "kód")));
    parser.addOption(window);
    parser.addOption(fullScreen);
    parser.addOption(mute);
    parser.addOption(language);
    const QCommandLineOption players(
        QStringLiteral("players"),
        text(QT_TRANSLATE_NOOP("CommandLine", "Počet hráčů u jednoho počítače, 1 až 4, pro toto "
                                              "spuštění (bez této volby 1). Hrají po řadě, "
                                              "počítač po nich.")),
        text(QT_TRANSLATE_NOOP("CommandLine", "počet")));
    const QCommandLineOption noComputer(
        QStringLiteral("no-computer"),
        text(QT_TRANSLATE_NOOP("CommandLine", "Počítač nehraje, pro toto spuštění. Jeden hráč "
                                              "bez počítače hraje sám a hra počítá jeho tahy.")));
    const QCommandLineOption board(
        QStringLiteral("board"),
        text(QT_TRANSLATE_NOOP("CommandLine", "Velikost hrací plochy, pro toto spuštění: 4x4, "
                                              "6x6 nebo 8x8 (bez této volby 8x8).")),
        text(QT_TRANSLATE_NOOP("CommandLine", "velikost")));
    parser.addOption(players);
    parser.addOption(noComputer);
    parser.addOption(board);
    const QCommandLineOption records(
        QStringLiteral("records"),
        text(QT_TRANSLATE_NOOP("CommandLine", "Vypíše záznamy odehraných her jako text oddělený "
                                              "tabulátory (řádek záhlaví, pak hra na řádek) a "
                                              "skončí; displej nepotřebuje.")));
    parser.addOption(records);

    const QCommandLineOption platform(
        QStringLiteral("platform"),
        text(QT_TRANSLATE_NOOP("CommandLine",
                               "Zásuvný modul okenního systému Qt (xcb, wayland, offscreen …).")),
        text(QT_TRANSLATE_NOOP("CommandLine", "název")));
    const QCommandLineOption display(
        QStringLiteral("display"),
        text(QT_TRANSLATE_NOOP("CommandLine", "Displej X, který se otevře, jako v DISPLAY.")),
        text(QT_TRANSLATE_NOOP("CommandLine", "displej")));
    parser.addOption(platform);
    parser.addOption(display);
    for (const QtArgument& argument : hiddenQtArguments) {
        QCommandLineOption option(QString::fromLatin1(argument.name));
        if (argument.takesValue) {
            option.setValueName(QStringLiteral("value"));
        }
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    CommandLine line;
    const QString name = programName(arguments);
    const QString tryHelp =
        text(QT_TRANSLATE_NOOP("CommandLine", "Zkuste '%1 --help'.")).arg(name) + QLatin1Char('\n');
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Refuse;
        line.message =
            QStringLiteral("%1: %2\n").arg(name, parserError(parser, qtTranslator)) + tryHelp;
        return line;
    }
    if (parser.isSet(help)) {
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
    if (parser.isSet(showVersion)) {
        line.action = CommandLine::Action::ShowVersion;
        line.message = QStringLiteral("%1 %2\n").arg(name, version);
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        line.action = CommandLine::Action::Refuse;
        line.message = QStringLiteral("%1: ").arg(name) +
                       text(QT_TRANSLATE_NOOP("CommandLine", "nečekaný argument '%1'"))
                           .arg(shownValue(parser.positionalArguments().constFirst())) +
                       QLatin1Char('\n') + tryHelp;
        return line;
    }
    if (parser.isSet(window) && parser.isSet(fullScreen)) {
        line.action = CommandLine::Action::Refuse;
        line.message =
            QStringLiteral("%1: ").arg(name) +
            text(QT_TRANSLATE_NOOP("CommandLine", "--window a --fullscreen se navzájem vylučují")) +
            QLatin1Char('\n') + tryHelp;
        return line;
    }
    // An option given more than once means what it says the last time (value() is the last).
    const auto refuse = [&](const char* source, const QString& value, const QString& known) {
        line.action = CommandLine::Action::Refuse;
        line.message = QStringLiteral("%1: ").arg(name) +
                       text(source).arg(shownValue(value), known) + QLatin1Char('\n') + tryHelp;
        return line;
    };
    if (parser.isSet(language)) {
        const QStringList available = availableLanguages();
        line.language = matchLanguage(parser.value(language), available);
        if (line.language.isEmpty()) {
            return refuse(QT_TRANSLATE_NOOP("CommandLine", "jazyk '%1' hra nezná; zná: %2"),
                          parser.value(language), available.join(QStringLiteral(", ")));
        }
    }
    if (parser.isSet(players)) {
        const std::optional<int> humans = humansNamed(parser.value(players));
        if (!humans) {
            return refuse(QT_TRANSLATE_NOOP("CommandLine", "počet hráčů '%1' hra nezná; zná: %2"),
                          parser.value(players), QStringLiteral("1, 2, 3, 4"));
        }
        line.setup.humans = *humans;
    }
    if (parser.isSet(board)) {
        const std::optional<BoardSize> size = boardNamed(parser.value(board));
        if (!size) {
            QStringList known;
            for (const BoardSize each : boardSizes) {
                known.append(boardName(each));
            }
            return refuse(QT_TRANSLATE_NOOP("CommandLine", "plochu '%1' hra nezná; zná: %2"),
                          parser.value(board), known.join(QStringLiteral(", ")));
        }
        line.setup.board = *size;
    }
    line.setup.computer = !parser.isSet(noComputer);
    if (parser.isSet(window) || parser.isSet(fullScreen)) {
        line.windowed = parser.isSet(window);
    }
    line.mute = parser.isSet(mute);
    line.records = parser.isSet(records);
    line.unscaled = parser.isSet(unscaled);
    line.platform = parser.value(platform);
    line.display = parser.value(display);
    if (parser.isSet(QStringLiteral("platformpluginpath"))) {
        line.platformPluginPath = parser.value(QStringLiteral("platformpluginpath"));
    }
    return line;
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

QStringList argumentsOf(int argc, const char* const argv[]) {
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

int finishWithoutPlaying(const CommandLine& line) {
    const QByteArray text = line.message.toLocal8Bit();
    switch (line.action) {
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowVersion:
        std::fputs(text.constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case CommandLine::Action::Refuse:
        std::fputs(text.constData(), stderr);
        return 2;
    case CommandLine::Action::Play:
        break;
    }
    return 0;
}

} // namespace dublo
