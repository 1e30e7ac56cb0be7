// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Which display mode the notice's "Ano" switches to, and on which output.

#include "platform/display_mode.h"
#include "platform/display_mode_choice.h"

#include <QtTest>

#include <vector>

using namespace dublo;

namespace {

// The modes the X server of our test configuration offers, and a few more.
constexpr VideoMode m1280x1024at60{1, 1280, 1024, 108'000'000, 1688, 1066, 0x5};
// The refresh rate is the fourth number divided by the product of the two after it: 135,000,000 /
// (1688 × 1066) is about 75.03.
constexpr VideoMode m1280x1024at75{2, 1280, 1024, 135'000'000, 1688, 1066, 0x5};
constexpr VideoMode m1024x768at60{3, 1024, 768, 65'000'000, 1344, 806, 0xa};
constexpr VideoMode m1024x768at75{4, 1024, 768, 78'750'000, 1312, 800, 0x5};
// 75,000,000 / (1328 × 806) is about 70.07: the right size at a rate that suits neither 60 nor 75
// Hz.
constexpr VideoMode m1024x768at70{5, 1024, 768, 75'000'000, 1328, 806, 0xa};
// 44,900,000 / (1264 × 817) gives 43.5 frames a second, but two fields a frame make it 87 Hz.
constexpr VideoMode m1024x768at43i{6, 1024, 768, 44'900'000, 1264, 817, 0x5 | modeInterlace};
constexpr VideoMode m800x600at60{7, 800, 600, 40'000'000, 1056, 628, 0x5};
// Same size and same whole hertz as mode 3 with different timing, so only their order in the list
// can decide between them.
constexpr VideoMode m1024x768at60again{8, 1024, 768, 64'000'000, 1328, 803, 0x5};
// The timing alone gives 120 Hz; drawing each line twice halves it to 60.
constexpr VideoMode m512x384at60doubled{9, 512, 384, 32'500'000, 672, 403, modeDoubleScan};
// The timing of mode 3, yet 30 Hz because of the doubled lines.
constexpr VideoMode m1024x768at30doubled{10, 1024, 768, 65'000'000, 1344, 806, modeDoubleScan};

using Modes = std::vector<VideoMode>;
using Choice = std::optional<std::uint64_t>;

using Outputs = std::vector<DisplayOutput>;
using Centre = std::optional<std::pair<int, int>>;

} // namespace

// Qt Test calls each slot ending in _data first, then runs the slot of the same name once for each
// row. QFETCH finds a column by its name, so the variable's name and type must match those given
// to addColumn.
class DisplayModeTest : public QObject {
    Q_OBJECT

private slots:
    void refreshInWholeHertz_data() {
        QTest::addColumn<VideoMode>("mode");
        QTest::addColumn<int>("hz");
        QTest::newRow("1280x1024 60") << m1280x1024at60 << 60;
        QTest::newRow("1280x1024 75") << m1280x1024at75 << 75;
        QTest::newRow("1024x768 60") << m1024x768at60 << 60;
        QTest::newRow("1024x768 75") << m1024x768at75 << 75;
        QTest::newRow("1024x768 70") << m1024x768at70 << 70;
        QTest::newRow("interlaced: two fields a frame") << m1024x768at43i << 87;
        QTest::newRow("double scan: each line twice") << m512x384at60doubled << 60;
        // With zero totals there is nothing to divide by; the answer must be 0, not a crash.
        QTest::newRow("no timing") << VideoMode{11, 1024, 768, 0, 0, 0, 0} << 0;
    }
    void refreshInWholeHertz() {
        QFETCH(VideoMode, mode);
        QFETCH(int, hz);
        QCOMPARE(refreshHz(mode), hz);
    }

    void modeChosen_data() {
        QTest::addColumn<VideoMode>("current");
        QTest::addColumn<Modes>("offered");
        QTest::addColumn<Choice>("expected");
        // Both sizes at both rates, so the current mode's rate alone decides which 1024x768 mode
        // is right.
        const Modes dummyServer{m1280x1024at60, m1280x1024at75, m1024x768at60, m1024x768at75};
        QTest::newRow("60 Hz keeps 60 Hz, sync polarity aside")
            << m1280x1024at60 << dummyServer << Choice{3};
        QTest::newRow("75 Hz keeps 75 Hz") << m1280x1024at75 << dummyServer << Choice{4};
        // The mode in use still yields a choice; an empty result is kept for when nothing fits.
        QTest::newRow("already there: the same mode again")
            << m1024x768at60 << dummyServer << Choice{3};
        // 70 and 75 Hz are on offer, but the nearest rate is no substitute for the same one.
        QTest::newRow("no 1024x768 at this rate")
            << m1280x1024at60 << Modes{m1280x1024at60, m1024x768at75, m1024x768at70} << Choice{};
        QTest::newRow("no 1024x768 at all")
            << m1280x1024at60 << Modes{m1280x1024at60, m800x600at60} << Choice{};
        QTest::newRow("nothing offered") << m1280x1024at60 << Modes{} << Choice{};
        // Modes 8 and 3 both round to 60 Hz; 8 is listed first and wins, although its number is
        // higher.
        QTest::newRow("the first of two equal choices")
            << m800x600at60 << Modes{m800x600at60, m1024x768at60again, m1024x768at60} << Choice{8};
        QTest::newRow("progressive never becomes interlaced")
            << VideoMode{12, 1280, 1024, 100'000'000, 1688, 1066, 0} << Modes{m1024x768at43i}
            << Choice{};
        // 88,850,000 / (1688 × 1210) is 43.5 frames, or 87 fields, a second, which matches mode 6.
        // Mode 3 comes first in the list but is progressive.
        QTest::newRow("interlaced stays interlaced")
            << VideoMode{13, 1280, 1024, 88'850'000, 1688, 1210, modeInterlace}
            << Modes{m1024x768at60, m1024x768at43i} << Choice{6};
        // The current mode runs at 60 Hz. The doubled candidate has only 30, and the one with 60
        // isn't doubled, so neither will do.
        QTest::newRow("double scan must match")
            << m512x384at60doubled << Modes{m1024x768at30doubled, m1024x768at60} << Choice{};
    }
    void modeChosen() {
        QFETCH(VideoMode, current);
        QFETCH(Modes, offered);
        QFETCH(Choice, expected);
        QCOMPARE(choose1024x768(current, offered), expected);
    }

    void outputChosen_data() {
        QTest::addColumn<Outputs>("outputs");
        QTest::addColumn<Centre>("centre");
        // The rows spell out std::uint64_t because Qt Test requires the exact type of the column;
        // a plain 1 would be an int.
        QTest::addColumn<std::uint64_t>("primary");
        QTest::addColumn<Choice>("expected");
        // Output 1 covers x from 0 to 1279, output 2 from 1280 to 2303 but only 768 lines down.
        const Outputs sideBySide{{1, true, 0, 0, 1280, 1024}, {2, true, 1280, 0, 1024, 768}};
        // The primary is the other output here, so the row shows that the window's place comes
        // before it.
        QTest::newRow("the one under the window's centre")
            << sideBySide << Centre{{1500, 300}} << std::uint64_t{1} << Choice{2};
        QTest::newRow("left edge belongs to the right output")
            << sideBySide << Centre{{1280, 0}} << std::uint64_t{1} << Choice{2};
        // 1500 is within output 2's columns, but 900 is below its last line.
        QTest::newRow("centre off every output: the primary")
            << sideBySide << Centre{{1500, 900}} << std::uint64_t{2} << Choice{2};
        QTest::newRow("no window: the primary")
            << sideBySide << Centre{} << std::uint64_t{2} << Choice{2};
        // Primary 0 matches none of the outputs, and output 1 is skipped as inactive.
        QTest::newRow("no primary: the first active")
            << Outputs{{1, false}, {2, true, 0, 0, 800, 600}, {3, true, 800, 0, 800, 600}}
            << Centre{} << std::uint64_t{0} << Choice{2};
        // Output 1 contains the centre and is the primary too, yet being inactive rules it out
        // both times; the first active one is left.
        QTest::newRow("an inactive output is never chosen")
            << Outputs{{1, false, 0, 0, 1280, 1024}, {2, true, 1280, 0, 1024, 768}}
            << Centre{{10, 10}} << std::uint64_t{1} << Choice{2};
        QTest::newRow("nothing active")
            << Outputs{{1, false}} << Centre{{0, 0}} << std::uint64_t{1} << Choice{};
    }
    void outputChosen() {
        QFETCH(Outputs, outputs);
        QFETCH(Centre, centre);
        QFETCH(std::uint64_t, primary);
        QFETCH(Choice, expected);
        QCOMPARE(chooseOutput(outputs, centre, primary), expected);
    }

    // Off X11 (here the offscreen platform) the switch leaves everything as it is.
    void offX11NothingHappens() {
        const QRect before = QGuiApplication::primaryScreen()->geometry();
        makeDisplayModeSwitch()->switchTo1024x768();
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), before);
    }
};

// Creates the application object before the tests run; the last test needs it to ask for the
// primary screen.
QTEST_MAIN(DisplayModeTest)
#include "display_mode_test.moc"
