// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Dublo: pexeso for one to four players, with the computer or without it.

#include "app/command_line.h"
#include "app/desktop_cue_wait.h"
#include "app/language.h"
#include "app/settings_file.h"
#include "app/sound_switch.h"
#include "app/start_ahead.h"
#include "app/window_registry.h"
#include "game/random_source.h"
#include "platform/display_check.h"
#include "platform/display_mode.h"
#include "platform/process_limits.h"
#include "screens/accessible.h"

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

#include "media/sound/sound_cue_player.h"

namespace {

// The icon is for the window manager's lists and title bars: it is decoded beside the start,
// and sent to the display once the first window has been painted, so the notice comes up sooner.
class IconAfterFirstPaint final : public QObject {
public:
    explicit IconAfterFirstPaint(dublo::PictureAhead& icon) : icon_(icon) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon_.take())));
            });
        }
        return false;
    }

private:
    dublo::PictureAhead& icon_;
};

} // namespace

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

    // --help and --version answer before anything looks for a display.
    const dublo::CommandLine line = dublo::readCommandLine(arguments, QStringLiteral(DUBLO_VERSION),
                                                           &translation, &qtTranslation);
    if (line.action != dublo::CommandLine::Action::Play) {
        return dublo::finishWithoutPlaying(line);
    }

    // A session whose limits leave the game too little ends the start here with one line, not
    // with a library's abort in the middle of a game.
    if (const std::optional<std::string> refusal = dublo::raiseProcessLimits()) {
        std::fprintf(stderr, "%s\n", refusal->c_str());
        return 1;
    }
    // Fontconfig's set-up while Qt connects to the display.
    dublo::FontSetUpAhead fonts;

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
    windows.setUpTable(line.setup);
    dublo::WindowPlacement& placement = windows.placement();
    placement.setWindowed(line.windowed.value_or(preferences.windowed));
    if (preferences.window) {
        placement.remember(*preferences.window, preferences.maximized);
    }
    IconAfterFirstPaint icon(iconPicture);
    fonts.wait();
    windows.start();
    return QApplication::exec();
}
