// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// Recording doubles for the screens' tests: the changes of screen the menu pages ask for and
// the notice's display switch, written into the one event log.

#include "platform/display_mode.h"
#include "screens/navigation.h"
#include "support/event_log.h"

#include <QTest>

#include <string>
#include <vector>

namespace dublo::test {

class RecordingNavigation final : public Navigation {
public:
    explicit RecordingNavigation(EventLog& log) : log_(log) {}
    void openMainMenuFromNotice() override { called("openMainMenuFromNotice"); }
    void endProgram() override { called("endProgram"); }
    void openLevelWindow() override { called("openLevelWindow"); }
    void openBoard() override { called("openBoard"); }
    void backToMainMenu() override { called("backToMainMenu"); }

private:
    void called(const char* name) { log_.record(EventKind::Navigation, 0, name); }
    EventLog& log_;
};

// A menu screen (FrmMenu or FrmObtiznost) on its own, in a game window of its own, with
// recording doubles behind it.
template <typename Form> struct MenuRig {
    EventLog log;
    RecordingCuePlayer cues{log};
    RecordingNavigation navigation{log};
    Form form{navigation, cues};

    QWidget& page() { return form.page(); }
};

class RecordingDisplaySwitch final : public DisplayModeSwitch {
public:
    explicit RecordingDisplaySwitch(EventLog& log) : log_(log) {}
    void switchTo1024x768() override { log_.record(EventKind::DisplaySwitch); }

private:
    EventLog& log_;
};

// What EventLog::story() gives.
using Story = std::vector<std::string>;

} // namespace dublo::test

// A failed comparison of two stories prints both.
namespace QTest {
template <> inline char* toString(const dublo::test::Story& story) {
    std::string text;
    for (const std::string& entry : story) {
        text += (text.empty() ? "" : ", ") + entry;
    }
    return qstrdup(("[" + text + "]").c_str());
}
} // namespace QTest
