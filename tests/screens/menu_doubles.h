#pragma once
// Doubles for the menu windows' tests: a navigation that records the hand-overs it is
// asked for, and a cue player that records the cues and can look at the screen while a
// cue "plays".

#include "game/cue_player.h"
#include "screens/navigation.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dublo::test {

// Cues and hand-overs in the order they happened.
using EventLog = std::vector<std::string>;

class LoggingCuePlayer final : public CuePlayer {
public:
    explicit LoggingCuePlayer(EventLog& log) : log_(log) {}
    void play(std::string_view cue) override {
        log_.emplace_back(cue);
        if (whilePlaying) {
            whilePlaying(cue);
        }
    }
    // Runs inside play(), as the cue sounds.
    std::function<void(std::string_view)> whilePlaying;

private:
    EventLog& log_;
};

class LoggingNavigation final : public Navigation {
public:
    explicit LoggingNavigation(EventLog& log) : log_(log) {}
    void openMainMenuFromNotice() override { log_.emplace_back("openMainMenuFromNotice"); }
    void endProgram() override { log_.emplace_back("endProgram"); }
    void openLevelWindow() override { log_.emplace_back("openLevelWindow"); }
    void openBoard() override { log_.emplace_back("openBoard"); }
    void backToMainMenu() override { log_.emplace_back("backToMainMenu"); }

private:
    EventLog& log_;
};

} // namespace dublo::test

#include <QTest>

// A failed comparison of two logs prints both.
namespace QTest {
template <> inline char* toString(const dublo::test::EventLog& log) {
    std::string text;
    for (const std::string& entry : log) {
        text += (text.empty() ? "" : ", ") + entry;
    }
    return qstrdup(("[" + text + "]").c_str());
}
} // namespace QTest

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace dublo::test {

// The box round the lettering of the word in rows [top, bottom] of a menu picture:
// every pixel with a strong red component, which the yellow letters and their red shadow
// have and the blue stone does not.
// The menu picture's controls, reached by name as a player's mouse would find them.
inline QWidget* picMenu(QWidget& window) {
    return window.findChild<QWidget*>(QStringLiteral("PicMenu"));
}
inline QWidget* hotSpot(QWidget& window, int index) {
    for (QWidget* spot : window.findChildren<QWidget*>(QStringLiteral("PMenu"))) {
        if (spot->property("index").toInt() == index) {
            return spot;
        }
    }
    return nullptr;
}

// Mouse moves and clicks at a point of the menu picture, sent to the window as the window
// system sends them: the widget under the point gets them.
inline void moveTo(QWidget& window, QPoint inPicture) {
    QTest::mouseMove(window.windowHandle(), picMenu(window)->mapTo(&window, inPicture));
}
inline void clickAt(QWidget& window, QPoint inPicture) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      picMenu(window)->mapTo(&window, inPicture));
}

inline QRect letteringBox(const QPixmap& picture, int top, int bottom) {
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 0 && qRed(pixel) > 128) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

} // namespace dublo::test
