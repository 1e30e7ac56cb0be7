// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// A second yardstick for the start: the notice's content built in plain Qt Widgets, with
// nothing else of the game (no display check, no pictures, no sound): the same title, group
// box, wrapped text in the system font and three buttons, where the notice stands on a
// 1024 x 768 screen. Against the plainest window it shows what the notice's text and frame
// cost in Qt itself.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle(QString::fromUtf8("Chcete změnit rozlišení ?"));
    window.setFixedSize(374, 312);
    const char* const buttons[] = {"Ano", "Ne", "Konec"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(buttons[i]), &window);
        button->setGeometry(50 + 100 * i, 270, 71, 31);
    }
    auto* frame = new QGroupBox(QString::fromUtf8("Upozornění"), &window);
    frame->setGeometry(10, 10, 351, 251);
    auto* label = new QLabel(
        QString::fromUtf8(
            "  Požadavky jsou následující, hra potřebuje velikost písma 125% jinak hrozí "
            "posunování tlačítek a různé podobné věci. Dále hra vyžaduje rozlišení 1024 x 768 "
            "po kliknutí na Ano se rozlišení přepne, ale písmo si v nastavení musíte změnit "
            "sami. Pokud máte aktuální rozlišení 1024 x 768 stačí dát Ne. Pokud nemůže "
            "potřebné rozlišení nastavit nebo ho váš počítač nepodporuje dejte buď Ne, ale "
            "nezaručuji 100% běh programu, nebo dejte konec a program se vypne."),
        frame);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(10, 30, 331, 211);
    window.move(325, 228);
    window.show();
    return QApplication::exec();
}
