// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Dublo: pexeso for one player against the computer.

#include "app/command_line.h"
#include "app/window_registry.h"
#include "game/random_source.h"
#include "platform/display_check.h"
#include "platform/display_mode.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <thread>

#include "media/pictures/picture_store.h"
#include "media/sound/sound_cue_player.h"

namespace {

// The icon is for the window manager's lists and title bars: decoding it and sending it to
// the display wait until the first window has been painted, so the notice comes up sooner.
class IconAfterFirstPaint final : public QObject {
public:
    IconAfterFirstPaint() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/dublo.png")));
            });
        }
        return false;
    }
};

// Reading the system's font configuration (some sixty files and the font cache) is the
// largest part of the notice's first paint. It runs on a second thread while Qt connects to
// the display; Qt's font look-up, at the notice, then finds it done.
// Through the already loaded fontconfig of Qt's, if Qt has one; otherwise it does nothing.
class FontConfigurationAhead {
public:
    FontConfigurationAhead()
        : reader_([] {
              using Init = int (*)();
              if (auto* init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) {
                  init();
              }
          }) {}
    ~FontConfigurationAhead() { wait(); }
    FontConfigurationAhead(const FontConfigurationAhead&) = delete;
    FontConfigurationAhead& operator=(const FontConfigurationAhead&) = delete;

    void wait() {
        if (reader_.joinable()) {
            reader_.join();
        }
    }

private:
    std::thread reader_;
};

} // namespace

int main(int argc, char* argv[]) {
    // --help and --version answer before anything looks for a display.
    const dublo::CommandLine line =
        dublo::readCommandLine(dublo::argumentsOf(argc, argv), QStringLiteral(DUBLO_VERSION));
    if (line.action != dublo::CommandLine::Action::Play) {
        return dublo::finishWithoutPlaying(line);
    }

    dublo::DisplayRequest request{line.platform.toLocal8Bit().toStdString(),
                                  line.display.toLocal8Bit().toStdString(), std::nullopt};
    if (line.platformPluginPath) {
        request.pluginPath = line.platformPluginPath->toLocal8Bit().toStdString();
    }
    std::string problem;
    if (!dublo::displayAvailable(request, problem)) {
        std::fprintf(stderr, "dublo: %s\n", problem.c_str());
        return 1;
    }
    // Only once there is a display to show fonts on.
    FontConfigurationAhead fonts;

    // The board is laid out in fixed pixels: scale only by whole factors, so that a
    // 1024 x 768 screen at 120 dpi still shows all of it.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dublo"));
    QApplication::setApplicationVersion(QStringLiteral(DUBLO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.dublo.Dublo"));
    // Windows come and go by the program's own steps; it ends by them too.
    QApplication::setQuitOnLastWindowClosed(false);
    fonts.wait(); // the notice's text is the first to look fonts up

    dublo::ClockRandom random;
    dublo::SoundCuePlayer cues;
    const auto display = dublo::makeDisplayModeSwitch();
    dublo::WindowRegistry windows(random, cues, *display);
    windows.setStageMode(line.unscaled ? dublo::StageMode::Literal : dublo::StageMode::Scaled);
    IconAfterFirstPaint icon;
    windows.start();
    return QApplication::exec();
}
