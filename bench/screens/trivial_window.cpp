// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The yardstick for the screen measurements: the plainest Qt Widgets window, placed where
// the game's notice stands, with one 80 x 80 picture that changes colour when clicked.

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

namespace {

QPixmap filled(const QColor& colour) {
    QPixmap pixmap(80, 80);
    pixmap.fill(colour);
    return pixmap;
}

class Picture final : public QLabel {
public:
    explicit Picture(QWidget* parent) : QLabel(parent) { setPixmap(filled(Qt::darkBlue)); }

protected:
    void mouseReleaseEvent(QMouseEvent* /*event*/) override {
        turned_ = !turned_;
        setPixmap(filled(turned_ ? Qt::yellow : Qt::darkBlue));
    }

private:
    bool turned_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(325, 228, 374, 312);
    auto* picture = new Picture(&window);
    picture->setGeometry(30, 30, 80, 80);
    window.show();
    return QApplication::exec();
}
