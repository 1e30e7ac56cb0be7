// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Reads its arguments as the program does, before and after the application object has taken
// Qt's own, and prints what it read: the game's options, and what Qt made of its own.
#include "app/command_line.h"

#include <QApplication>
#include <QStyle>

#include <cstdio>

int main(int argc, char* argv[]) {
    using dublo::CommandLine;
    const QString version = QStringLiteral("1.00");
    const CommandLine early = dublo::readCommandLine(dublo::argumentsOf(argc, argv), version,
                                                     nullptr, nullptr, dublo::QtArguments::Present);
    if (early.action != CommandLine::Action::Play) {
        return dublo::finishWithoutPlaying(early);
    }
    const QApplication application(argc, argv);
    const CommandLine line = dublo::readCommandLine(QCoreApplication::arguments(), version, nullptr,
                                                    nullptr, dublo::QtArguments::Taken);
    if (line.action != CommandLine::Action::Play) {
        return dublo::finishWithoutPlaying(line);
    }
    const QString read =
        QStringLiteral("platform=%1 style=%2 reverse=%3 unscaled=%4 windowed=%5 mute=%6 "
                       "language=%7 players=%8 computer=%9 board=%10x%11\n")
            .arg(QGuiApplication::platformName(), QApplication::style()->name())
            .arg(int(QGuiApplication::isRightToLeft()))
            .arg(int(line.unscaled))
            .arg(line.windowed ? QString::number(int(*line.windowed)) : QStringLiteral("-"))
            .arg(int(line.mute))
            .arg(line.language)
            .arg(line.setup.humans)
            .arg(int(line.setup.computer))
            .arg(line.setup.board.columns)
            .arg(line.setup.board.rows);
    std::fputs(read.toLocal8Bit().constData(), stdout);
    return 0;
}
