// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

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

// Keys and settings, after the options in --help; the manual page says the same.
const char* const keysAndSettings =
    "\n"
    "Keys while playing:\n"
    "  F11                  Switch between the full screen and a window.\n"
    "  M                    Switch the sound cues off and on.\n"
    "  Arrow keys           Move the focus frame over the cards, or the underline over\n"
    "                       the words of a menu.\n"
    "  Space, Enter         Turn the card in the focus frame, or choose the underlined\n"
    "                       word.\n"
    "  Escape               Leave the board for the level window, and the level window\n"
    "                       for the main menu.\n"
    "\n"
    "Settings:\n"
    "  F11, M and the window's size and place are remembered in\n"
    "  $XDG_CONFIG_HOME/dublo/dublo.ini (usually ~/.config/dublo/dublo.ini).\n"
    "  --window, --fullscreen and --mute hold for one run and are not remembered.\n";

QString programName(const QStringList& arguments) {
    return arguments.isEmpty() ? QStringLiteral("dublo")
                               : QFileInfo(arguments.constFirst()).fileName();
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Pexeso, the memory card game, for one player against the computer."));
    // Qt's own arguments are written with one dash: -platform, -display.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption showVersion({QStringLiteral("v"), QStringLiteral("version")},
                                         QStringLiteral("Show the version and end."));
    parser.addOption(help);
    parser.addOption(showVersion);

    // The game's own options, each with a field in CommandLine.
    const QCommandLineOption unscaled(
        QStringLiteral("unscaled"),
        QStringLiteral("Show the menus and the board at their own 1024 x 768 pixels from the "
                       "top-left corner of the screen, instead of scaled to fit the screen."));
    parser.addOption(unscaled);
    const QCommandLineOption window(
        QStringLiteral("window"),
        QStringLiteral("Play in a window of its own, for this run (F11 switches while playing)."));
    const QCommandLineOption fullScreen(
        QStringLiteral("fullscreen"),
        QStringLiteral("Play covering the whole screen, for this run (F11 switches while "
                       "playing)."));
    const QCommandLineOption mute(
        QStringLiteral("mute"),
        QStringLiteral("Play the sound cues in silence, for this run (M switches the sound off "
                       "and on while playing)."));
    parser.addOption(window);
    parser.addOption(fullScreen);
    parser.addOption(mute);

    const QCommandLineOption platform(
        QStringLiteral("platform"),
        QStringLiteral("Qt's window system plugin (xcb, wayland, offscreen …)."),
        QStringLiteral("name"));
    const QCommandLineOption display(QStringLiteral("display"),
                                     QStringLiteral("The X display to open, as in DISPLAY."),
                                     QStringLiteral("display"));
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
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Refuse;
        line.message = QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(name, parser.errorText());
        return line;
    }
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::ShowHelp;
        QString text = parser.helpText() + QString::fromUtf8(keysAndSettings);
        // Without an application object Qt does not know the program's name.
        text.replace(QStringLiteral("<executable_name>"), name);
        line.message = text;
        return line;
    }
    if (parser.isSet(showVersion)) {
        line.action = CommandLine::Action::ShowVersion;
        line.message = QStringLiteral("%1 %2\n").arg(name, version);
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        line.action = CommandLine::Action::Refuse;
        line.message = QStringLiteral("%1: unexpected argument '%2'\nTry '%1 --help'.\n")
                           .arg(name, parser.positionalArguments().constFirst());
        return line;
    }
    if (parser.isSet(window) && parser.isSet(fullScreen)) {
        line.action = CommandLine::Action::Refuse;
        line.message = QStringLiteral("%1: --window and --fullscreen exclude each other\nTry "
                                      "'%1 --help'.\n")
                           .arg(name);
        return line;
    }
    if (parser.isSet(window) || parser.isSet(fullScreen)) {
        line.windowed = parser.isSet(window);
    }
    line.mute = parser.isSet(mute);
    line.unscaled = parser.isSet(unscaled);
    line.platform = parser.value(platform);
    line.display = parser.value(display);
    if (parser.isSet(QStringLiteral("platformpluginpath"))) {
        line.platformPluginPath = parser.value(QStringLiteral("platformpluginpath"));
    }
    return line;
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
