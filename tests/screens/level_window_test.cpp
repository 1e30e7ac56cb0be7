// The level window: hot spots over the three levels, the underline that stays where it
// was left, the level's cue before `Difficulty` and the board, Escape and the focus.

#include "menu_doubles.h"

#include "game/difficulty.h"
#include "screens/frm_obtiznost.h"
#include "screens/picture_box.h"

#include <QtTest>

#include <memory>

using namespace dublo;
using dublo::test::EventLog;

class LevelWindowTest : public QObject {
    Q_OBJECT

private:
    EventLog log_;
    std::unique_ptr<test::LoggingCuePlayer> cues_;
    std::unique_ptr<test::LoggingNavigation> navigation_;
    std::unique_ptr<FrmObtiznost> levels_;

    QWidget* hotSpot(int index) { return test::hotSpot(window(), index); }
    void moveTo(QPoint inPicture) { test::moveTo(window(), inPicture); }
    void clickAt(QPoint inPicture) { test::clickAt(window(), inPicture); }
    QWidget& window() { return levels_->window(); }
    PictureBox* picMenu() { return window().findChild<PictureBox*>(QStringLiteral("PicMenu")); }
    PictureBox* pline() { return window().findChild<PictureBox*>(QStringLiteral("Pline")); }
    void key(Qt::Key key) { QTest::keyClick(window().windowHandle(), key); }
    void activate(QWidget& widget) {
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&widget));
    }

private slots:
    void init() {
        log_.clear();
        Difficulty.clear();
        cues_ = std::make_unique<test::LoggingCuePlayer>(log_);
        navigation_ = std::make_unique<test::LoggingNavigation>(log_);
        levels_ = std::make_unique<FrmObtiznost>(*navigation_, *cues_);
        levels_->enable();
        levels_->show();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }
    void cleanup() { levels_.reset(); }

    void hotSpotsAndUnderline_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("spot");
        QTest::addColumn<QRect>("lettering");
        QTest::addColumn<QRect>("underline");
        QTest::newRow("Amatér") << 0 << QRect(30, 77, 261, 63)
                                << QRect(QPoint(39, 78), QPoint(282, 125))
                                << QRect(30, 131, 261, 6);
        QTest::newRow("Pokročilý")
            << 1 << QRect(30, 216, 311, 63) << QRect(QPoint(40, 219), QPoint(332, 266))
            << QRect(30, 270, 311, 6);
        QTest::newRow("Profesionál")
            << 2 << QRect(30, 367, 321, 63) << QRect(QPoint(43, 370), QPoint(337, 417))
            << QRect(30, 421, 321, 6);
    }
    void hotSpotsAndUnderline() {
        QFETCH(int, index);
        QFETCH(QRect, spot);
        QFETCH(QRect, lettering);
        QFETCH(QRect, underline);
        QCOMPARE(hotSpot(index)->geometry(), spot);
        QVERIFY(spot.contains(lettering));
        QVERIFY(spot.contains(test::letteringBox(picMenu()->pixmap(), spot.top(), spot.bottom())));

        const QRect design(30, 150, 271, 6);
        QCOMPARE(pline()->geometry(), design);
        moveTo(design.center()); // the underline itself, between two hot spots
        moveTo({370, 20});       // the picture outside the hot spots
        QCOMPARE(pline()->geometry(), design);
        moveTo(spot.topLeft() + QPoint(5, 5));
        QCOMPARE(pline()->geometry(), underline);

        // The underline stays where it was left when the window goes and comes back.
        levels_->hide();
        levels_->show();
        QCOMPARE(pline()->geometry(), underline);
    }

    // The level's cue sounds first, while `Difficulty` still holds the old level; then the
    // level is stored and the board opens. A click on the underline chooses nothing.
    void levelChosenAfterItsCue_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("cue");
        QTest::addColumn<QString>("level");
        QTest::newRow("Amatér") << 0 << QStringLiteral("\\amater.wav") << QStringLiteral("Amater");
        QTest::newRow("Pokročilý")
            << 1 << QStringLiteral("\\pokrocily.wav") << QStringLiteral("Pokrocily");
        QTest::newRow("Profesionál")
            << 2 << QStringLiteral("\\profesional.wav") << QStringLiteral("Profesional");
    }
    void levelChosenAfterItsCue() {
        QFETCH(int, index);
        QFETCH(QString, cue);
        QFETCH(QString, level);
        const QRect spot = hotSpot(index)->geometry();
        moveTo(spot.topLeft() + QPoint(5, 5));
        clickAt(pline()->geometry().center());
        QCOMPARE(log_, EventLog{});

        Difficulty = "before";
        cues_->whilePlaying = [&](std::string_view) {
            QCOMPARE(Difficulty, std::string("before"));
            QCOMPARE(log_.size(), std::size_t{1});
        };
        clickAt({spot.left() + 5, spot.bottom()}); // the strip under the underline
        QCOMPARE(log_, (EventLog{cue.toStdString(), "openBoard"}));
        QCOMPARE(QString::fromStdString(Difficulty), level);
        QVERIFY(levels_->isVisible()); // stays behind the board
    }

    void escapeOnThePictureReturnsToTheMenu() {
        QCOMPARE(QApplication::focusWidget(), picMenu());
        key(Qt::Key_A);
        key(Qt::Key_Return);
        QCOMPARE(log_, EventLog{});
        key(Qt::Key_Escape);
        QCOMPARE(log_, EventLog{"backToMainMenu"});
    }

    // Tab takes the focus to the underline, where Escape does nothing; the picture gets
    // the focus back whenever the window becomes active again.
    void escapeNeedsThePictureFocused() {
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pline());
        key(Qt::Key_Escape);
        QCOMPARE(log_, EventLog{});

        QWidget other;
        other.show();
        activate(other);
        activate(window());
        QCOMPARE(QApplication::focusWidget(), picMenu());
        key(Qt::Key_Escape);
        QCOMPARE(log_, EventLog{"backToMainMenu"});

        // Hidden behind the main menu and shown again by "Nová hra".
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pline());
        activate(other);
        levels_->disable();
        levels_->hide();
        levels_->enable();
        levels_->show();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        QCOMPARE(QApplication::focusWidget(), picMenu());
    }
};

QTEST_MAIN(LevelWindowTest)
#include "level_window_test.moc"
