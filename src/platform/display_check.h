// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QStringList>

#include <string>
#include <string_view>

namespace dublo {

// Made just before the application object and ended right after it, while Qt picks and
// starts its platform plugin. Qt's messages meanwhile are held back. When no plugin starts
// (no display, no plugin of the name asked for, a display that refuses the connection), Qt
// ends the start with a fatal message; the program then ends with status 1 and one line on
// stderr, "dublo: " and the reasons Qt gave, instead of Qt's abort. When the start
// succeeds, the messages held are passed on as Qt would have printed them.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;
};

// The line printed when the start failed: "dublo: " and Qt's warnings on the way, each
// without its closing full stop and separated by "; ", or the first line of Qt's fatal
// message when it gave none; control characters escaped.
std::string startFailureLine(const QStringList& warnings, const QString& fatal);

// The text with every control character written as \xHH (and a backslash as \\), so that
// a value from the environment prints as one harmless line.
std::string escapeControlCharacters(std::string_view text);

} // namespace dublo
