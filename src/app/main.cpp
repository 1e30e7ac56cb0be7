// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Dublo: pexeso for one to four players, with the computer or without it.

#include "app/command_line.h"
#include "app/desktop_cue_wait.h"
#include "app/language.h"
#include "app/records_file.h"
#include "app/settings_file.h"
#include "app/sound_switch.h"
#include "app/start_ahead.h"
#include "app/window_registry.h"
#include "game/random_source.h"
#include "platform/display_check.h"
#include "platform/display_mode.h"
#include "platform/process_limits.h"
#include "screens/accessible.h"
#include "screens/card_set_chooser.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/after_first_paint.h"
#include "media/sound/sound_cue_player.h"

int main(int argc, char* argv[]) {
    // The language first, so that --help speaks it: --lang, else the environment's locale;
    // Czech, the game's own, where neither asks for a language it has.
    const QStringList arguments = dublo::argumentsOf(argc, argv);
    const QStringList available = dublo::availableLanguages();
    QString language = dublo::matchLanguage(dublo::requestedLanguage(arguments), available);
    if (language.isEmpty()) {
        language = dublo::languageFromEnvironment(
            [](const char* name) { return QString::fromLocal8Bit(std::getenv(name)); }, available);
    }
    QTranslator translation;
    dublo::loadTranslation(translation, language);
    // Qt's own texts (a screen reader's name of a button's action, the command line's errors)
    // in the same language, where the system has Qt's translation.
    QTranslator qtTranslation;
    dublo::loadQtTranslation(qtTranslation, language);

    // --help and --version answer before anything looks for a display, and so does a value the
    // game has no use for (--board 5x5).
    const dublo::CommandLine early =
        dublo::readCommandLine(arguments, QStringLiteral(DUBLO_VERSION), &translation,
                               &qtTranslation, dublo::QtArguments::Present);
    if (early.action != dublo::CommandLine::Action::Play) {
        return dublo::finishWithoutPlaying(early);
    }
    if (early.records) {
        return dublo::printRecords(dublo::RecordsFile());
    }

    // A session whose limits leave the game too little ends the start here with one line, not
    // with a library's abort in the middle of a game.
    if (const std::optional<std::string> refusal = dublo::raiseProcessLimits()) {
        std::fprintf(stderr, "%s\n", refusal->c_str());
        return 1;
    }

    // The board is laid out in fixed pixels: scale only by whole factors, so that a
    // 1024 x 768 screen at 120 dpi still shows all of it.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    std::unique_ptr<QApplication> application;
    {
        // No display, or none that takes the program: one line and status 1.
        const dublo::DisplayCheck check;
        application = std::make_unique<QApplication>(argc, argv);
    }
    // The application object has taken Qt's arguments (-platform, -style, -reverse …) and its
    // window system's (-display): what it left is the game's, and anything else is refused.
    const dublo::CommandLine line =
        dublo::readCommandLine(QCoreApplication::arguments(), QStringLiteral(DUBLO_VERSION),
                               &translation, &qtTranslation, dublo::QtArguments::Taken);
    if (line.action != dublo::CommandLine::Action::Play) {
        return dublo::finishWithoutPlaying(line);
    }
    dublo::PictureAhead iconPicture(QStringLiteral(":/icons/dublo.png"));
    QCoreApplication::installTranslator(&qtTranslation);
    QCoreApplication::installTranslator(&translation);
    QApplication::setApplicationName(QStringLiteral("Dublo"));
    QApplication::setApplicationVersion(QStringLiteral(DUBLO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.dublo.Dublo"));
    // Windows come and go by the program's own steps; it ends by them too.
    QApplication::setQuitOnLastWindowClosed(false);

    // What the player chose last time; the command line overrides it for this run only.
    dublo::SettingsFile settings;
    const dublo::Preferences preferences = settings.read();

    // A language other than Czech speaks its cues from its folder in the data folder, where it
    // has one; otherwise the Czech cues play.
    std::string cueFolder;
    const std::optional<std::string> data = dublo::dataFolder();
    if (language != dublo::czech && data &&
        QFileInfo(QString::fromStdString(*data) + QLatin1Char('/') + language).isDir()) {
        cueFolder = language.toStdString();
    }
    dublo::ClockRandom random;
    // While a cue is heard the game's thread waits for its end, answering the desktop
    // meanwhile: the player's input, and a screen reader's press, wait for the cue's end.
    dublo::DesktopCueWait cueWait({dublo::accessiblePressEvent()});
    dublo::SoundCuePlayer heard(cueWait, cueFolder);
    dublo::SilentCuePlayer silent(cueWait, cueFolder);
    dublo::SoundSwitch cues(heard, silent);
    cues.setMuted(line.mute || preferences.muted);
    const auto display = dublo::makeDisplayModeSwitch();
    dublo::WindowRegistry windows(random, cues, *display);
    windows.setStageMode(line.unscaled ? dublo::StageMode::Literal : dublo::StageMode::Scaled);
    windows.setSoundSwitch(&cues);
    windows.setSettings(&settings);
    // The cards: --pictures for this run, else the set the settings name.
    const QString cardsFolder =
        data ? QString::fromStdString(*data) + QStringLiteral("/cards") : QString();
    const dublo::CardChoice cards = dublo::cardChoiceFor(
        line.pictures.isEmpty() ? preferences.cards : line.pictures, cardsFolder);
    dublo::TableSetup setup = dublo::tableOfRun(line, preferences.table);
    QStringList told = cards.lines;
    if (const QString few = dublo::tooFewText(cards.cards->faces(), setup.board); !few.isEmpty()) {
        // The largest board the pictures fill; the set has enough for 4 x 4 at least.
        setup.board = dublo::boardsFilled(cards.cards->faces()).back();
        told << few;
    }
    for (const QString& each : told) {
        std::fprintf(stderr, "dublo: %s\n", each.toLocal8Bit().constData());
    }
    windows.setCardSet(cards.cards);
    windows.setCardChoice(cardsFolder, cards.choice);
    windows.setChoices({preferences.table, preferences.level}, setup);
    dublo::RecordsFile records;
    windows.setRecords(&records);
    windows.setTurnsAndTimeShown(preferences.turnsAndTime);
    windows.setFullNarration(preferences.fullNarration);
    dublo::WindowPlacement& placement = windows.placement();
    placement.setWindowed(line.windowed.value_or(preferences.windowed));
    if (preferences.window) {
        placement.remember(*preferences.window, preferences.maximized);
    }
    // The icon is for the window manager's lists and title bars: it is decoded beside the
    // start, and sent to the display once the first window has been painted, so the notice
    // comes up sooner.
    dublo::AfterFirstPaint icon([&iconPicture] {
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(iconPicture.take())));
    });
    // The sound server is connected to once the notice is up, so that the first cue plays as
    // soon as any other.
    dublo::AfterFirstPaint soundReady([&heard] { heard.prepare(); });
    windows.start();
    return QApplication::exec();
}
