// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/flash_notice.h"

#include "screens/form.h"

#include <QLabel>
#include <QTimer>

namespace dublo {

namespace {

const char* const noticeName = "flashNotice";

} // namespace

QWidget* flashedNotice(const QWidget& window) {
    return window.findChild<QLabel*>(QString::fromLatin1(noticeName), Qt::FindDirectChildrenOnly);
}

void flashNotice(QWidget& window, const QString& text) {
    delete flashedNotice(window);

    auto* notice = new QLabel(text, &window);
    notice->setObjectName(QString::fromLatin1(noticeName));
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice->setFocusPolicy(Qt::NoFocus);
    notice->setTextFormat(Qt::PlainText);
    notice->setAlignment(Qt::AlignCenter);

    // On a page of the game window it is sized and placed with the design, on the notice window
    // at the dialog's own size.
    const Stage stage = stageOf(window);
    const bool onStage = qobject_cast<Page*>(&window) != nullptr;
    QFont font = notice->font();
    font.setBold(true);
    font.setPixelSize(onStage ? stage.map(28) : 16);
    notice->setFont(font);
    notice->setMargin(onStage ? stage.map(10) : 6);
    QPalette palette = notice->palette();
    palette.setColor(QPalette::Window, QColor(40, 40, 40));
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    notice->setPalette(palette);
    notice->setAutoFillBackground(true);
    notice->adjustSize();

    const QRect area = onStage ? stage.rect() : window.rect();
    const int top = area.top() + (onStage ? stage.map(20) : 8);
    notice->move(area.left() + (area.width() - notice->width()) / 2, top);
    notice->show();
    notice->raise();

    // The timer goes with the notice: once it has gone, nothing wakes the program.
    auto* timer = new QTimer(notice);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, notice, &QObject::deleteLater);
    timer->start(flashNoticeTime);
}

} // namespace dublo
