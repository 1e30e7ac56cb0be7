// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The page of game choices as a player meets it: reached from the level screen by a click, by
// its key and by Tab, left by Escape and "Zpět"; what is chosen there is the game that starts
// and what the next run finds; the command line chooses for its run only; with nothing chosen
// the game is the one it always was.

#include "app/command_line.h"
#include "app/settings_file.h"
#include "app/window_registry.h"
#include "game/difficulty.h"
#include "game/game_table.h"
#include "media/pictures/card_set.h"
#include "screens/card_set_chooser.h"
#include "screens/frm_volby.h"
#include "screens/picture_box.h"
#include "support/menu_mouse.h"
#include "support/picture_folder_fixture.h"
#include "support/program_rig.h"
#include "support/stderr_capture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace dublo;

namespace {

// A program as main() starts it: the choices the settings file holds, and the command line's
// options in place of some of them.
struct Program {
    explicit Program(const QString& settingsPath, const QStringList& options = {})
        : settings(settingsPath) {
        const Preferences preferences = settings.read();
        const CommandLine line =
            readCommandLine(QStringList{QStringLiteral("dublo")} + options, QStringLiteral("1"));
        rig.windows.setSettings(&settings);
        const QString cardsFolder = QStringLiteral(DUBLO_CARDS_FOLDER);
        const CardChoice cards =
            cardChoiceFor(line.pictures.isEmpty() ? preferences.cards : line.pictures, cardsFolder);
        rig.windows.setCardSet(cards.cards);
        rig.windows.setCardChoice(cardsFolder, cards.choice);
        rig.windows.setChoices({preferences.table, preferences.level},
                               tableOfRun(line, preferences.table));
        rig.windows.start();
        rig.windows.openMainMenuFromNotice();
        rig.windows.openLevelWindow();
        // Keys go where a player's would: to the active window's focus.
        QWidget& window = rig.windows.gameWindow();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }

    QWidget& levels() { return rig.windows.frmObtiznost().page(); }
    QWidget& choices() { return rig.windows.frmVolby().page(); }
    bool choicesInFront() {
        return rig.windows.frmVolby().isLoaded() &&
               rig.windows.gameWindow().frontPage() == &rig.windows.frmVolby().page();
    }
    template <typename T> T* control(const char* name) {
        return choices().findChild<T*>(QString::fromLatin1(name));
    }
    void choose(const char* name) {
        auto* button = control<QRadioButton>(name);
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        QVERIFY2(button->isChecked(), name);
    }
    void rename(const char* field, const QString& name) {
        QLineEdit* edit = control<QLineEdit>(field);
        QVERIFY2(edit, field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Letter by letter as the keyboard sends them, accents included.
        for (const QChar letter : name) {
            const Qt::Key key =
                letter.toUpper() >= QLatin1Char('A') && letter.toUpper() <= QLatin1Char('Z')
                    ? static_cast<Qt::Key>(letter.toUpper().unicode())
                    : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, edit, key, QString(letter), Qt::NoModifier);
        }
    }
    // Enter on the level screen's picture: the underlined level deals the board.
    void startGame() { QTest::keyClick(test::picMenu(levels()), Qt::Key_Return); }
    QStringList namesOnBoard() {
        QStringList names;
        for (auto* label : rig.board().page().findChildren<QLabel*>(QStringLiteral("sideName"))) {
            names << label->text();
        }
        return names;
    }

    // The picture on place 1 of the board that starts, as the screen reader names it.
    QString firstPictureOnBoard() {
        PictureBox* place = rig.place(1);
        QTest::mouseClick(place, Qt::LeftButton);
        return place->accessibleName().section(QStringLiteral("obrázek "), 1);
    }
    CardSetChooser* chooser() { return control<CardSetChooser>("CardSetChooser"); }
    // "Vybrat složku…" and, in the dialog it opens, `folder`.
    void chooseFolder(const QString& folder) {
        QTimer::singleShot(0, [folder] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setDirectory(folder);
            static_cast<QDialog*>(dialog)->accept();
        });
        QSignalSpy chosen(chooser(), &CardSetChooser::chosen);
        QTest::mouseClick(control<QPushButton>("pictureFolder"), Qt::LeftButton);
        QVERIFY(chosen.wait(20000));
    }

    SettingsFile settings;
    test::ProgramRig rig{20240613u, test::ScriptedRandom::Fallback::Seeded};
};

// The names of a set's faces.
QStringList faceNames(const CardSet& cards) {
    QStringList names;
    for (int k = 1; k <= cards.faces(); ++k) {
        names << cards.faceName(k);
    }
    return names;
}

// A folder of ten pictures of the player's, and the files that are left out.
struct TenPictures : test::PictureFolder {
    TenPictures() {
        addGood(QStringLiteral("09 devet.png"),
                test::encoded(test::halves({90, 90}, Qt::darkRed, Qt::white), "png"));
        addGood(QStringLiteral("10 deset.png"),
                test::encoded(test::halves({90, 90}, Qt::darkCyan, Qt::white), "png"));
    }
};

} // namespace

class GameChoicesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path() const { return folder_->filePath(QStringLiteral("dublo.ini")); }

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        Difficulty.clear();
    }

    // A click on the way in, Alt and its letter, Tab from the level words and Enter: each brings
    // the choices in front; Escape and "Zpět" each take the player back to the level screen,
    // whose picture has the focus again, so that Escape goes on to the main menu.
    void reachedAndLeft_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("click, Zpět") << "click"
                                     << "back";
        QTest::newRow("Alt+V, Escape") << "key"
                                       << "escape";
        QTest::newRow("Tab and Enter, Escape") << "tab"
                                               << "escape";
    }
    void reachedAndLeft() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        Program program(path());
        QWidget* picture = test::picMenu(program.levels());
        auto* way = program.levels().findChild<QPushButton*>(QStringLiteral("choices"));
        QVERIFY(way && way->isVisible());
        if (in == QLatin1String("click")) {
            QTest::mouseClick(way, Qt::LeftButton);
        } else if (in == QLatin1String("key")) {
            QTest::keyClick(picture, Qt::Key_V, Qt::AltModifier);
        } else {
            QTest::keyClick(picture, Qt::Key_Tab); // the underline
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), way);
            QTest::keyClick(way, Qt::Key_Space);
        }
        // A button's key presses it for a moment, as a click does, and acts as it comes up.
        QTRY_VERIFY(program.choicesInFront());
        QVERIFY(program.control<QRadioButton>("players0")->hasFocus());

        if (out == QLatin1String("back")) {
            QTest::mouseClick(program.control<QPushButton>("back"), Qt::LeftButton);
        } else {
            // From any control of the page, the name fields too.
            QLineEdit* name = program.control<QLineEdit>("name1");
            name->setFocus();
            QTest::keyClick(name, Qt::Key_Escape);
        }
        QCoreApplication::processEvents();
        QVERIFY(!program.choicesInFront());
        QCOMPARE(program.rig.windows.gameWindow().frontPage(), &program.levels());
        QCOMPARE(QApplication::focusWidget(), picture);
        QTest::keyClick(picture, Qt::Key_Escape);
        QVERIFY(program.rig.windows.frmMenu().isVisible());
        QVERIFY(!program.rig.windows.frmObtiznost().isVisible());
    }

    // By keys alone: Tab goes from row to row, landing on each row's choice (a screen reader
    // reads what is chosen), the arrows change it, and typing goes into a name.
    void byKeys() {
        Program program(path());
        program.rig.windows.openChoices();
        const auto focused = [] {
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                               : QStringLiteral("nothing");
        };
        QCOMPARE(focused(), QStringLiteral("players0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(focused(), QStringLiteral("players1"));
        QVERIFY(program.control<QRadioButton>("players1")->isChecked());
        QStringList order;
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << focused();
        }
        QCOMPARE(order, QStringList({"name1", "name2", "computer1", "board2", "cardSets",
                                     "pictureFolder", "back"}));
        QStringList back;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            back << focused();
        }
        QCOMPARE(back, QStringList({"pictureFolder", "cardSets", "board2"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QVERIFY(program.control<QRadioButton>("board1")->isChecked());
        QCOMPARE(program.rig.windows.choices().table.humans, 2);
        QCOMPARE(program.rig.windows.choices().table.board, board6x6);

        // The window left for another and come back to: the focus is where it was, not on the
        // level screen's picture under the page.
        QWidget& window = program.rig.windows.gameWindow();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.hide();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCoreApplication::processEvents();
        QCOMPARE(focused(), QStringLiteral("board1"));
    }

    // Three players on 6 x 6, against the computer: the board that starts has 36 places and
    // shows the three players' names and the computer's; the next game keeps the choice.
    void choicesMakeTheGame() {
        Program program(path());
        program.rig.windows.openChoices();
        program.choose("players2");
        program.choose("board1");
        QVERIFY(!program.control<QLineEdit>("name4")->isVisible());
        QVERIFY(program.control<QLineEdit>("name3")->isVisible());
        program.rig.windows.backFromChoices();
        program.startGame();
        QVERIFY(program.rig.board().isVisible());
        QCOMPARE(program.rig.board().table().places(), 36);
        QCOMPARE(program.namesOnBoard(),
                 QStringList({"Hráč 1", "Hráč 2", "Hráč 3", QString::fromUtf8("Počítač")}));

        // Solo on 4 x 4: one name, no computer, and the turns counted.
        program.rig.windows.leaveBoard(NextWindow::LevelWindow);
        program.rig.windows.openChoices();
        program.choose("players0");
        program.choose("computer0");
        program.choose("board0");
        program.rig.windows.backFromChoices();
        program.startGame();
        QCOMPARE(program.rig.board().table().places(), 16);
        QCOMPARE(program.namesOnBoard(), QStringList({"Hráč 1"}));
        QVERIFY(program.rig.board().page().findChild<QLabel*>(QStringLiteral("turns")));
    }

    // Everything chosen, the names typed (an M among them is a letter, not the sound's key), is
    // there at the next run, on the page and on the board; a name set back to the one the page
    // offers is none of the player's.
    void rememberedAcrossARun() {
        {
            Program first(path());
            first.rig.windows.openChoices();
            first.choose("players1");
            first.choose("computer3");
            first.choose("board1");
            first.rename("name1", QStringLiteral("Marek"));
            first.rename("name2", QString::fromUtf8("  Bára  "));
            QVERIFY(!first.rig.sound.muted());
            first.rename("name3", QStringLiteral("Cyril"));
            first.rename("name3", QStringLiteral("Hráč 3"));
        }
        QSettings stored(path(), QSettings::IniFormat);
        QCOMPARE(stored.value("game/name1").toString(), QStringLiteral("Marek"));
        QCOMPARE(stored.value("game/name2").toString(), QString::fromUtf8("Bára"));
        QVERIFY(!stored.contains("game/name3"));

        Program second(path());
        // The level the choices hold is under the level screen's underline: Enter starts it.
        QCOMPARE(second.rig.windows.frmObtiznost().underlinedLevel(), 2);
        second.rig.windows.openChoices();
        QVERIFY(second.control<QRadioButton>("players1")->isChecked());
        QVERIFY(second.control<QRadioButton>("computer3")->isChecked());
        QVERIFY(second.control<QRadioButton>("board1")->isChecked());
        QCOMPARE(second.control<QLineEdit>("name1")->text(), QStringLiteral("Marek"));
        QCOMPARE(second.control<QLineEdit>("name2")->text(), QString::fromUtf8("Bára"));
        second.rig.windows.backFromChoices();
        second.startGame();
        QCOMPARE(Difficulty, std::string(level::Profesional));
        QCOMPARE(second.namesOnBoard(),
                 QStringList({"Marek", QString::fromUtf8("Bára"), QString::fromUtf8("Počítač")}));
        QCOMPARE(second.rig.board().table().places(), 36);
    }

    // The level screen's choice is the computer's level: a level chosen on the page is the one
    // the level screen underlines, and a level clicked there is the page's from then on.
    void theLevelScreenAndThePageAgree() {
        Program program(path());
        program.rig.windows.openChoices();
        program.choose("computer2");
        QCOMPARE(program.rig.windows.frmObtiznost().underlinedLevel(), 1);
        program.rig.windows.backFromChoices();
        program.startGame();
        QCOMPARE(Difficulty, std::string(level::Pokrocily));

        program.rig.windows.leaveBoard(NextWindow::LevelWindow);
        test::clickAt(program.levels(),
                      test::hotSpot(program.levels(), 0)->geometry().center() - QPoint(0, 20));
        QCOMPARE(Difficulty, std::string(level::Amater));
        QCOMPARE(QSettings(path(), QSettings::IniFormat).value("game/level").toString(),
                 QStringLiteral("Amater"));
        program.rig.windows.leaveBoard(NextWindow::LevelWindow);
        program.rig.windows.openChoices();
        QVERIFY(program.control<QRadioButton>("computer1")->isChecked());
    }

    // The animals chosen on the page by keys are on the board that starts, and on the page and
    // the board of the next run.
    void animalsChosenAndRemembered() {
        const auto sets = installedCardSets(QStringLiteral(DUBLO_CARDS_FOLDER));
        QCOMPARE(sets.size(), std::size_t{2});
        const QStringList animals = faceNames(*sets[1]);
        {
            Program first(path());
            first.rig.windows.openChoices();
            auto* list = first.control<QComboBox>("cardSets");
            QVERIFY(list);
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(list->currentIndex(), 1);
            QCOMPARE(first.chooser()->cardSet()->id(), QStringLiteral("animals"));
            first.rig.windows.backFromChoices();
            first.startGame();
            const QString name = first.firstPictureOnBoard();
            QVERIFY2(animals.contains(name), qPrintable(name));
        }
        QCOMPARE(QSettings(path(), QSettings::IniFormat).value("cards/set").toString(),
                 QStringLiteral("animals"));

        Program second(path());
        second.rig.windows.openChoices();
        QCOMPARE(second.control<QComboBox>("cardSets")->currentIndex(), 1);
        second.rig.windows.backFromChoices();
        second.startGame();
        const QString name = second.firstPictureOnBoard();
        QVERIFY2(animals.contains(name), qPrintable(name));
    }

    // A folder of ten pictures chosen in the folder dialog fills only 4 x 4: the larger boards
    // are disabled with the reason, the page says once how many files were left out and why,
    // the game that starts is on 4 x 4, and the folder is remembered.
    void aFolderOfTenOffersOnlyFourByFour() {
        TenPictures folder;
        Program program(path());
        program.rig.windows.openChoices();
        program.chooseFolder(folder.dir.path());
        QCOMPARE(program.chooser()->cardSet()->faces(), 10);
        const QString reason = QString::fromUtf8("Obrázků je jen 10: stačí na plochu 4 × 4.");
        for (const char* board : {"board1", "board2"}) {
            auto* button = program.control<QRadioButton>(board);
            QVERIFY2(!button->isEnabled(), board);
            QCOMPARE(button->accessibleDescription(), reason);
        }
        QVERIFY(program.control<QRadioButton>("board0")->isEnabled());
        QVERIFY(program.control<QRadioButton>("board0")->isChecked());
        const QString summary = program.chooser()->summary();
        QCOMPARE(summary.count(QString::fromUtf8("Vynechané soubory: %1").arg(folder.bad.size())),
                 1);
        QCOMPARE(summary.count(reason), 1);
        // The board chosen before stays the choice, for a set that fills it.
        QCOMPARE(program.rig.windows.choices().table.board, board8x8);
        program.rig.windows.backFromChoices();
        program.startGame();
        QCOMPARE(program.rig.board().table().places(), 16);
        QVERIFY(folder.good.contains(program.firstPictureOnBoard() + QStringLiteral(".png")));
        QCOMPARE(QSettings(path(), QSettings::IniFormat).value("cards/set").toString(),
                 folder.dir.path());

        // The default set again: every board offered, the one chosen marked.
        program.rig.windows.leaveBoard(NextWindow::LevelWindow);
        program.rig.windows.openChoices();
        QVERIFY(program.control<QRadioButton>("board0")->isChecked());
        auto* list = program.control<QComboBox>("cardSets");
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(program.chooser()->cardSet(), CardSet::builtIn());
        QVERIFY(program.control<QRadioButton>("board2")->isEnabled());
        QVERIFY(program.control<QRadioButton>("board2")->isChecked());
        QCOMPARE(QSettings(path(), QSettings::IniFormat).value("cards/set").toString(), QString());
    }

    // --pictures plays the folder for the run, shown on the page, and is not stored: the set the
    // settings hold stays, what the player changes on the page is stored alone.
    void picturesOptionIsNotStored() {
        TenPictures folder;
        QSettings(path(), QSettings::IniFormat).setValue("cards/set", "animals");
        Program program(path(), {QStringLiteral("--pictures"), folder.dir.path()});
        program.startGame();
        QCOMPARE(program.rig.board().table().places(), 16);
        program.rig.windows.leaveBoard(NextWindow::LevelWindow);
        program.rig.windows.openChoices();
        QCOMPARE(program.chooser()->choice(), folder.dir.path());
        QVERIFY(!program.control<QRadioButton>("board2")->isEnabled());
        program.choose("players1");
        program.rename("name1", QStringLiteral("Jan"));
        QSettings stored(path(), QSettings::IniFormat);
        QCOMPARE(stored.value("cards/set").toString(), QStringLiteral("animals"));
        QCOMPARE(stored.value("game/name1").toString(), QStringLiteral("Jan"));
    }

    // --players and --board choose for the run, over what is remembered, and are not stored;
    // a choice the player then makes on the page is stored alone.
    void commandLineChoosesForTheRun() {
        {
            QSettings file(path(), QSettings::IniFormat);
            file.setValue("game/players", 2);
            file.setValue("game/board", "6x6");
            file.setValue("game/name2", "Eva");
        }
        Program program(path(), {QStringLiteral("--players"), QStringLiteral("4"),
                                 QStringLiteral("--board"), QStringLiteral("4x4"),
                                 QStringLiteral("--no-computer")});
        program.startGame();
        QCOMPARE(program.rig.board().table().places(), 16);
        QCOMPARE(program.namesOnBoard(), QStringList({"Hráč 1", "Eva", "Hráč 3", "Hráč 4"}));
        program.rig.windows.leaveBoard(NextWindow::LevelWindow);

        program.rig.windows.openChoices();
        QVERIFY(program.control<QRadioButton>("players3")->isChecked());
        QVERIFY(program.control<QRadioButton>("board0")->isChecked());
        program.rename("name1", QStringLiteral("Jan"));
        QSettings stored(path(), QSettings::IniFormat);
        QCOMPARE(stored.value("game/players").toInt(), 2);
        QCOMPARE(stored.value("game/board").toString(), QStringLiteral("6x6"));
        QCOMPARE(stored.value("game/computer").toString(), QStringLiteral("true"));
        QCOMPARE(stored.value("game/name1").toString(), QStringLiteral("Jan"));
        program.choose("board2");
        QCOMPARE(QSettings(path(), QSettings::IniFormat).value("game/board").toString(),
                 QStringLiteral("8x8"));
    }

    // Fresh settings and no options: one player against the computer on 8 x 8, the design's
    // board with its own words, the level screen's underline where the design puts it, and no
    // settings written by starting a game.
    void nothingChosenIsTheGameAsItWas() {
        Program program(path());
        const QRect underline =
            program.levels().findChild<QWidget*>(QStringLiteral("Pline"))->geometry();
        QVERIFY(!QFile::exists(path()));
        QCOMPARE(program.rig.windows.choices(), GameChoices{});
        program.rig.windows.openChoices();
        QVERIFY(program.control<QRadioButton>("players0")->isChecked());
        QVERIFY(program.control<QRadioButton>("computer1")->isChecked());
        QVERIFY(program.control<QRadioButton>("board2")->isChecked());
        QCOMPARE(program.control<QLineEdit>("name1")->text(), QStringLiteral("Hráč 1"));
        program.rig.windows.backFromChoices();
        QCOMPARE(program.levels().findChild<QWidget*>(QStringLiteral("Pline"))->geometry(),
                 underline);
        program.startGame();
        QCOMPARE(program.rig.board().table().setup(), TableSetup{});
        QVERIFY(program.namesOnBoard().isEmpty());
        auto* player = program.rig.board().page().findChild<QLabel*>(QStringLiteral("LblHrac"));
        QVERIFY(player && player->isVisible());
        QCOMPARE(player->text(), QString::fromUtf8("Hráč"));
        QVERIFY(!QFile::exists(path()));
    }

    // One player against the computer keeps the design's board; a name given stands where it
    // says "Hráč", whole, inside the screen.
    void aNameOnTheDesignsBoard() {
        Program program(path());
        program.rig.windows.openChoices();
        program.rename("name1", QStringLiteral("Maximilian Novak"));
        program.rig.windows.backFromChoices();
        program.startGame();
        auto* player = program.rig.board().page().findChild<QLabel*>(QStringLiteral("LblHrac"));
        QVERIFY(player && player->isVisible());
        QCOMPARE(player->text(), QStringLiteral("Maximilian Novak"));
        QVERIFY(player->width() >= player->sizeHint().width());
        QVERIFY(player->geometry().right() < player->parentWidget()->width());
    }

    // What the settings hold of the choices, each one read on its own: a value the game does
    // not know leaves that choice at its default, said in one line.
    void storedChoicesRead_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("humans");
        QTest::addColumn<bool>("computer");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("lines");
        QTest::newRow("as the game writes them")
            << QByteArray("[game]\nplayers=3\ncomputer=false\nboard=4x4\nname1=Ola\n"
                          "level=Pokrocily\n")
            << 3 << false << 4 << "Ola"
            << "Pokrocily" << 0;
        QTest::newRow("none") << QByteArray("[sound]\nmuted=true\n") << 1 << true << 8 << ""
                              << "" << 0;
        QTest::newRow("five players")
            << QByteArray("[game]\nplayers=5\nboard=6x6\n") << 1 << true << 6 << ""
            << "" << 1;
        QTest::newRow("a board the game has not")
            << QByteArray("[game]\nplayers=2\nboard=5x5\n") << 2 << true << 8 << ""
            << "" << 1;
        QTest::newRow("a level the game has not")
            << QByteArray("[game]\nlevel=amater\nname1=Ola\n") << 1 << true << 8 << "Ola"
            << "" << 1;
        QTest::newRow("a name too long")
            << QByteArray("[game]\nname1=Bartolomej Hlavacek\ncomputer=maybe\n") << 1 << true << 8
            << ""
            << "" << 1;
        QTest::newRow("a name with a control character")
            << QByteArray("[game]\nname1=\"a\\tb\"\nplayers=2\n") << 2 << true << 8 << ""
            << "" << 1;
    }
    void storedChoicesRead() {
        QFETCH(QByteArray, content);
        QFETCH(int, humans);
        QFETCH(bool, computer);
        QFETCH(int, columns);
        QFETCH(QString, name);
        QFETCH(QString, level);
        QFETCH(int, lines);
        {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        soundtest::StderrCapture capture(
            folder_->filePath(QStringLiteral("stderr.txt")).toStdString());
        const Preferences preferences = SettingsFile(path()).read();
        const QStringList said =
            QString::fromStdString(capture.finish()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(said.size(), lines);
        QCOMPARE(preferences.table.humans, humans);
        QCOMPARE(preferences.table.computer, computer);
        QCOMPARE(preferences.table.board.columns, columns);
        QCOMPARE(QString::fromStdString(preferences.table.names[0]), name);
        QCOMPARE(QString::fromStdString(preferences.level), level);
    }
};

QTEST_MAIN(GameChoicesTest)
#include "game_choices_test.moc"
