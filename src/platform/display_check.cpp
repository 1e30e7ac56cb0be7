// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "platform/display_check.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace dublo {

namespace {

// A message of Qt's, kept with copies of its context: the plugin that gave it may be gone
// by the time it is passed on.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    int line;
    QByteArray function;
    QString text;
};

// Qt's message handler is a plain function: what it holds lives here, for the one check
// at a time that there is.
struct Held {
    std::mutex lock;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> messages;
};

Held& held() {
    static Held instance;
    return instance;
}

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Held& h = held();
    const std::lock_guard guard(h.lock);
    if (type != QtFatalMsg) {
        h.messages.push_back(
            {type, context.category, context.file, context.line, context.function, text});
        return;
    }
    QStringList warnings;
    for (const HeldMessage& message : h.messages) {
        if (message.type == QtWarningMsg || message.type == QtCriticalMsg) {
            warnings += message.text;
        }
    }
    std::fputs((startFailureLine(warnings, text) + "\n").c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1); // in the middle of Qt's start: nothing more of it may run
}

} // namespace

DisplayCheck::DisplayCheck() {
    Held& h = held();
    const std::lock_guard guard(h.lock);
    h.messages.clear();
    h.previous = qInstallMessageHandler(holdOrEnd);
}

DisplayCheck::~DisplayCheck() {
    Held& h = held();
    std::vector<HeldMessage> messages;
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard guard(h.lock);
        qInstallMessageHandler(h.previous);
        messages.swap(h.messages);
        previous = h.previous;
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(
            message.file.isNull() ? nullptr : message.file.constData(), message.line,
            message.function.isNull() ? nullptr : message.function.constData(),
            message.category.isNull() ? nullptr : message.category.constData());
        previous(message.type, context, message.text);
    }
}

std::string startFailureLine(const QStringList& warnings, const QString& fatal) {
    QStringList reasons;
    for (QString warning : warnings) {
        warning = warning.trimmed();
        if (warning.endsWith(QLatin1Char('.'))) {
            warning.chop(1);
        }
        if (!warning.isEmpty()) {
            reasons += warning;
        }
    }
    if (reasons.isEmpty()) {
        reasons += fatal.trimmed().section(QLatin1Char('\n'), 0, 0);
    }
    return "dublo: " + escapeControlCharacters(reasons.join(QStringLiteral("; ")).toStdString());
}

std::string escapeControlCharacters(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            escaped += code;
        } else if (c == '\\') {
            escaped += "\\\\";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace dublo
