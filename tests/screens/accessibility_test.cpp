// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// What a screen reader finds in the windows: every control a player can reach has a Czech
// name and a role, the focus is reported as it moves, a card's and a score's change is
// told, and the buttons and menu words can be pressed from the screen reader.

#include "app/language.h"
#include "game/cues.h"
#include "game/difficulty.h"
#include "game/game_table.h"
#include "media/pictures/picture_store.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/frm_volby.h"
#include "screens/frm_war.h"
#include "screens/picture_box.h"
#include "support/menu_mouse.h"
#include "support/program_rig.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTranslator>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace dublo;

namespace {

struct Heard {
    QAccessible::Event type;
    QObject* object;
    QString name; // of the object, as the screen reader reads it on hearing the event
};
std::vector<Heard> heard;

void listen(QAccessibleEvent* event) {
    QAccessibleInterface* control = event->accessibleInterface();
    heard.push_back(
        {event->type(), event->object(), control ? control->text(QAccessible::Name) : QString()});
}

QString roleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
        return QStringLiteral("button");
    case QAccessible::PopupMenu:
        return QStringLiteral("menu");
    case QAccessible::MenuItem:
        return QStringLiteral("menu item");
    case QAccessible::Graphic:
        return QStringLiteral("picture");
    case QAccessible::StaticText:
        return QStringLiteral("text");
    case QAccessible::RadioButton:
        return QStringLiteral("radio button");
    case QAccessible::EditableText:
        return QStringLiteral("text field");
    case QAccessible::Grouping:
        return QStringLiteral("group");
    case QAccessible::ComboBox:
        return QStringLiteral("list");
    default:
        return QString::number(static_cast<int>(role));
    }
}

// A control as a screen reader presents it: its role and its name.
QString presented(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? roleName(accessible->role()) + QStringLiteral(": ") +
                            accessible->text(QAccessible::Name)
                      : QStringLiteral("nothing");
}

// Every control of the window a player reaches: by the keyboard (all that take the focus by
// Tab) or by the mouse (the menus' hot spots and the card places), in the order of the
// window's children.
QStringList reachable(QWidget& window) {
    QStringList controls;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool byKeys = (control->focusPolicy() & Qt::TabFocus) != 0;
        const bool byMouse = control->objectName() == QStringLiteral("PMenu");
        const bool shown = !QAccessible::queryAccessibleInterface(control)->state().invisible;
        if (control->isVisible() && shown && (byKeys || byMouse)) {
            controls.append(presented(control));
        }
    }
    return controls;
}

bool heardFocusOn(QObject* control) {
    return std::ranges::any_of(heard, [&](const Heard& event) {
        return event.type == QAccessible::Focus && event.object == control;
    });
}

std::vector<QString> namesHeardFor(QObject* control) {
    std::vector<QString> names;
    for (const Heard& event : heard) {
        if (event.type == QAccessible::NameChanged && event.object == control) {
            names.push_back(event.name);
        }
    }
    return names;
}

// What a screen reader was told to say, one utterance a notification shown.
QStringList spoken() {
    QStringList texts;
    for (const Heard& event : heard) {
        if (event.type == QAccessible::ObjectShow && event.object &&
            QAccessible::queryAccessibleInterface(event.object)->role() ==
                QAccessible::Notification) {
            texts.append(event.name);
        }
    }
    return texts;
}

struct Program : test::ProgramRig {
    using test::ProgramRig::ProgramRig;
    QWidget* control(Form& form, const char* name, int index = -1) {
        for (QWidget* widget : form.page().findChildren<QWidget*>(QString::fromLatin1(name))) {
            if (index < 0 || widget->property("index").toInt() == index) {
                return widget;
            }
        }
        return nullptr;
    }
    static void press(Form& form, Qt::Key key) {
        QTest::keyClick(form.page().window()->windowHandle(), key);
    }
};

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // As when a screen reader has asked for the program's controls.
        QPlatformAccessibility* bridge =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(bridge);
        bridge->setActive(true);
        QVERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(listen);
    }
    void init() {
        Difficulty.clear();
        heard.clear();
    }

    // Window by window, from the notice to the board: the controls a player can reach.
    void everyReachableControlHasANameAndARole() {
        Program program;
        program.windows.start();
        QCOMPARE(reachable(program.windows.frmWar().page()),
                 QStringList({"button: Ano", "button: Ne", "button: Konec"}));

        program.windows.openMainMenuFromNotice();
        QCOMPARE(reachable(program.windows.frmMenu().page()),
                 QStringList({"menu: Hlavní nabídka", "menu item: Nová hra", "menu item: Autor",
                              "menu item: Nápověda", "menu item: Konec", "button: Záznamy (Z)"}));
        QCOMPARE(QAccessible::queryAccessibleInterface(&program.windows.frmMenu().page())
                     ->text(QAccessible::Name),
                 QStringLiteral("Dublo: hlavní nabídka"));

        program.windows.openLevelWindow();
        QCOMPARE(reachable(program.windows.frmObtiznost().page()),
                 QStringList({"menu: Obtížnost", "menu item: Amatér", "menu item: Pokročilý",
                              "menu item: Profesionál", "button: Volby hry…"}));

        // The game choices, each row's title with its controls, the names of those who play.
        program.windows.openChoices();
        QCOMPARE(reachable(program.windows.frmVolby().page()),
                 QStringList(
                     {"radio button: 1", "radio button: 2", "radio button: 3", "radio button: 4",
                      "text field: Jméno hráče 1", "radio button: Nehraje", "radio button: Amatér",
                      "radio button: Pokročilý", "radio button: Profesionál", "radio button: 4 × 4",
                      "radio button: 6 × 6", "radio button: 8 × 8", "list: Obrázky (32 obrázků)",
                      "button: Vybrat složku…", "button: Zpět"}));
        // Each choice is read within its row's title (the group round it).
        QStringList rows;
        for (auto* choice : program.windows.frmVolby().page().findChildren<QAbstractButton*>()) {
            QAccessibleInterface* row = QAccessible::queryAccessibleInterface(choice)->parent();
            while (row && row->role() != QAccessible::Grouping) {
                row = row->parent();
            }
            const QString title =
                row ? presented(qobject_cast<QWidget*>(row->object())) : QStringLiteral("none");
            if (choice->objectName() != QLatin1String("back") && !rows.contains(title)) {
                rows << title;
            }
        }
        QCOMPARE(rows, QStringList({"group: Počet hráčů", "group: Počítač", "group: Hrací plocha",
                                    "group: Obrázky"}));
        program.windows.backFromChoices();

        test::scriptDeal(program.random);
        program.windows.openBoard();
        QStringList places;
        for (int n = 1; n <= placeCount; ++n) {
            places.append(QStringLiteral("button: karta %1, zakrytá").arg(n));
        }
        QCOMPARE(reachable(program.board().page()), places);
        Form& board = program.board();
        QCOMPARE(presented(program.control(board, "Hrac")), QStringLiteral("text: Hráč: 0"));
        QCOMPARE(presented(program.control(board, "Poc")), QStringLiteral("text: Počítač: 0"));
        QCOMPARE(presented(program.control(board, "LblHrac")), QStringLiteral("text: Hráč"));
        QCOMPARE(presented(program.control(board, "LblPoc")), QStringLiteral("text: Počítač"));
    }

    // The tree shows what is on the screen: the notice once answered is gone from it, pages
    // under the one in front are not showing, nor is anything on them.
    void theTreeIsWhatIsOnTheScreen() {
        Program program;
        program.windows.start();
        const auto windowNames = [] {
            QStringList names;
            QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
            for (int i = 0; i < application->childCount(); ++i) {
                names.append(application->child(i)->text(QAccessible::Name));
            }
            return names;
        };
        QVERIFY(windowNames().contains(program.windows.frmWar().page().windowTitle()));

        program.windows.openMainMenuFromNotice();
        QCOMPARE(windowNames(), QStringList{program.windows.gameWindow().windowTitle()});
        program.windows.openLevelWindow();
        test::scriptDeal(program.random);
        program.windows.openBoard();
        const auto showing = [](QWidget* control) {
            return !QAccessible::queryAccessibleInterface(control)->state().invisible;
        };
        QVERIFY(program.windows.frmObtiznost().isVisible()); // behind the board
        QVERIFY(!showing(&program.windows.frmObtiznost().page()));
        QVERIFY(!showing(program.control(program.windows.frmObtiznost(), "PicMenu")));
        QVERIFY(showing(&program.board().page()));
        QVERIFY(showing(program.place(1)));

        program.windows.leaveBoard(NextWindow::LevelWindow);
        QVERIFY(showing(program.control(program.windows.frmObtiznost(), "PicMenu")));
    }

    // Every face has its own word.
    void everyFaceHasAWord() {
        std::set<QString> words;
        for (int k = 1; k <= pairCount; ++k) {
            QVERIFY(!faceWord(k).isEmpty());
            words.insert(faceWord(k));
        }
        QCOMPARE(words.size(), std::size_t{pairCount});
        QVERIFY(faceWord(0).isEmpty() && faceWord(33).isEmpty());
    }

    // A card is told turned, covered and taken as it happens, and a score with its caption
    // as it rises: the player's by a pair, the computer's by its own.
    void cardsAndScoresAreToldAsTheyChange() {
        Program program;
        program.walkToBoard();
        QVERIFY(QTest::qWaitForWindowActive(&program.board().page()));
        Form& board = program.board();
        QWidget* hrac = program.control(board, "Hrac");
        QWidget* poc = program.control(board, "Poc");
        heard.clear();

        QTest::mouseClick(program.place(1), Qt::LeftButton);
        QCOMPARE(presented(program.place(1)), QStringLiteral("button: karta 1, obrázek beruška"));
        QCOMPARE(namesHeardFor(program.place(1)),
                 std::vector<QString>{QStringLiteral("karta 1, obrázek beruška")});
        QTest::mouseClick(program.place(2), Qt::LeftButton);
        QCOMPARE(presented(program.place(2)), QStringLiteral("button: karta 2, odebraná"));
        QCOMPARE(namesHeardFor(hrac), std::vector<QString>{QStringLiteral("Hráč: 1")});
        QVERIFY(namesHeardFor(program.place(3)).empty()); // nothing changed there

        // A miss (3 and 5); the computer takes 7 and 8, then misses with 9 and 11.
        program.random.pushPlaces({7, 8, 9, 11});
        heard.clear();
        QTest::mouseClick(program.place(3), Qt::LeftButton);
        QTest::mouseClick(program.place(5), Qt::LeftButton);
        QCOMPARE(namesHeardFor(poc), std::vector<QString>{QStringLiteral("Počítač: 1")});
        QCOMPARE(presented(program.place(7)), QStringLiteral("button: karta 7, odebraná"));
        QCOMPARE(presented(program.place(5)), QStringLiteral("button: karta 5, zakrytá"));
        QCOMPARE(namesHeardFor(program.place(5)),
                 (std::vector<QString>{QStringLiteral("karta 5, obrázek tulipán"),
                                       QStringLiteral("karta 5, zakrytá")}));
        QVERIFY(namesHeardFor(hrac).empty());
    }

    // A game as a blind player hears it: every card turned, by either side, with its picture;
    // a pair, a miss, the covering and whose turn it is; the score after each pair; the
    // outcome with the final score. Each is said as the cue that announces it begins, or once
    // the click's handling is over.
    void aWholeGameIsSpoken() {
        Program program;
        program.walkToBoard();
        const auto face = [](int k) { return faceWord(k); };
        heard.clear();

        QTest::mouseClick(program.place(1), Qt::LeftButton);
        QCOMPARE(spoken(), QStringList{QStringLiteral("beruška 1.")});
        heard.clear();
        QTest::mouseClick(program.place(2), Qt::LeftButton);
        QCOMPARE(spoken(), (QStringList{QStringLiteral("beruška 2, pár."),
                                        QStringLiteral("Vy 1, počítač 0.")}));

        // A miss (3 and 5); the computer takes 7 and 8, then misses with 9 and 11.
        program.random.pushPlaces({7, 8, 9, 11});
        QTest::mouseClick(program.place(3), Qt::LeftButton);
        heard.clear();
        QTest::mouseClick(program.place(5), Qt::LeftButton);
        // The computer's turn is said as it happens, each attempt with its cue; the hand-over
        // is a word, and R says the computer's whole turn again.
        const QString computerTurn[] = {
            QStringLiteral("Počítač: %1 7 a 8, pár.").arg(face(4)),
            QStringLiteral("Počítač 1. %1 9, %2 11.").arg(face(5), face(6))};
        QCOMPARE(spoken(), (QStringList{QStringLiteral("tulipán 5."), computerTurn[0],
                                        computerTurn[1], QStringLiteral("Hrajete.")}));
        heard.clear();
        QTest::keyClick(program.place(5), Qt::Key_R);
        QCOMPARE(spoken(), QStringList{computerTurn[0] + QLatin1Char(' ') + computerTurn[1]});
        heard.clear();
        QTest::keyClick(program.place(5), Qt::Key_S);
        QCOMPARE(spoken(), QStringList{QStringLiteral("Vy 1, počítač 1. Hrajete vy.")});
        // The cards seen and still on the board, in the order first seen, and the place.
        const auto seen = [&](int n) {
            return faceWord(program.board().table().Dublo[n].artwork());
        };
        heard.clear();
        QTest::keyClick(program.place(5), Qt::Key_K);
        QCOMPARE(spoken(), QStringList{QStringLiteral("%1: 3; %2: 5; %3: 9; %4: 11.")
                                           .arg(seen(3), seen(5), seen(9), seen(11))});
        heard.clear();
        QTest::keyClick(program.place(5), Qt::Key_P);
        QCOMPARE(spoken(), QStringList{QStringLiteral("řada 1, sloupec 5.")});

        // Another miss, and the computer takes the other 30 pairs in place order: the last
        // one ends the game.
        QTest::mouseClick(program.place(3), Qt::LeftButton);
        heard.clear();
        QTest::mouseClick(program.place(5), Qt::LeftButton);
        const QStringList last = spoken();
        QVERIFY(last.size() > 30);
        QCOMPARE(last.back(),
                 QStringLiteral("Počítač 30. %1 63 a 64, pár. Konec hry, vyhrál počítač. Vy 1, "
                                "počítač 31.")
                     .arg(face(32)));
        QVERIFY(program.windows.frmMenu().isVisible());
    }

    // With two players, or solo, each card, miss and pair is told with the side's name, the
    // scores are every side's, and the end names the winner, or the turns solo; the board shows
    // it in big type while its cue plays.
    void sidesAreNamedWithTheirCardsScoresAndOutcome_data() {
        QTest::addColumn<int>("humans");
        QTest::addColumn<int>("firstTakes"); // pairs the first player takes before a miss
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("cue");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the second player wins")
            << 2 << 0 << "Konec hry, vyhrává Hráč 2. Hráč 1: 0, Hráč 2: 8." << int(Cue::PlayerWins)
            << QString::fromUtf8("Vyhrává Hráč 2!");
        QTest::newRow("a draw") << 2 << 4 << "Konec hry, remíza. Hráč 1: 4, Hráč 2: 4."
                                << int(Cue::Draw) << QString::fromUtf8("Remíza!");
        QTest::newRow("solo") << 1 << 3 << QString::fromUtf8("Konec hry, počet tahů: 9. Hráč 1: 8.")
                              << int(Cue::PlayerWins) << QString::fromUtf8("Hotovo, počet tahů: 9");
    }
    void sidesAreNamedWithTheirCardsScoresAndOutcome() {
        QFETCH(int, humans);
        QFETCH(int, firstTakes);
        QFETCH(QString, end);
        QFETCH(int, cue);
        QFETCH(QString, shown);
        Program program(20240613u, test::ScriptedRandom::Fallback::Seeded);
        program.windows.setUpTable({humans, false, board4x4});
        program.windows.start();
        program.windows.openMainMenuFromNotice();
        program.windows.openLevelWindow();
        program.windows.openBoard();
        GameTable& table = program.windows.frmHra().table();
        std::vector<std::pair<int, int>> pairs;
        for (int n = 1; n <= table.places(); ++n) {
            for (int m = n + 1; m <= table.places(); ++m) {
                if (table.Dublo[n] == table.Dublo[m]) {
                    pairs.emplace_back(n, m);
                }
            }
        }
        QCOMPARE(pairs.size(), std::size_t(8));
        const auto face = [&](int n) { return faceWord(table.Dublo[n].artwork()); };
        std::vector<Cue> cues;
        QString onScreen;
        program.cues.whilePlaying = [&](Cue played) {
            cues.push_back(played);
            for (auto* label :
                 program.windows.frmHra().page().findChildren<QLabel*>(QStringLiteral("outcome"))) {
                if (label->isVisible()) {
                    onScreen = label->text();
                }
            }
        };
        const auto take = [&](int a, int b) {
            QTest::mouseClick(program.place(a), Qt::LeftButton);
            QTest::mouseClick(program.place(b), Qt::LeftButton);
        };
        std::size_t next = 0;
        for (; next < std::size_t(firstTakes); ++next) {
            take(pairs[next].first, pairs[next].second);
        }
        heard.clear();
        const int a = pairs[next].first;
        const int b = pairs[next + 1].first;
        take(a, b);
        if (humans == 2) {
            QCOMPARE(spoken(),
                     (QStringList{QStringLiteral("Hráč 1: %1 %2.").arg(face(a), QString::number(a)),
                                  QStringLiteral("%1 %2.").arg(face(b), QString::number(b)),
                                  QStringLiteral("Hraje Hráč 2.")}));
            // The second player's block is framed now.
            QFrame* frame =
                program.windows.frmHra().page().findChild<QFrame*>(QStringLiteral("onTurn"));
            QVERIFY(frame && frame->isVisible());
            const QList<QLabel*> names =
                program.windows.frmHra().page().findChildren<QLabel*>(QStringLiteral("sideName"));
            QCOMPARE(names.size(), 2);
            QVERIFY(frame->geometry().contains(names[1]->geometry()));
            QVERIFY(!frame->geometry().intersects(names[0]->geometry()));
            heard.clear();
            take(pairs[next].first, pairs[next].second);
            const int c = pairs[next].first;
            const int d = pairs[next].second;
            QCOMPARE(spoken(),
                     (QStringList{QStringLiteral("Hráč 2: %1 %2.").arg(face(c), QString::number(c)),
                                  QStringLiteral("%1 %2, pár.").arg(face(c), QString::number(d)),
                                  QStringLiteral("Hráč 1: %1, Hráč 2: 1.").arg(firstTakes)}));
            ++next;
        }
        heard.clear();
        for (; next < pairs.size(); ++next) {
            take(pairs[next].first, pairs[next].second);
        }
        QVERIFY(spoken().back().endsWith(end));
        QCOMPARE(int(cues.back()), cue);
        QCOMPARE(onScreen, shown);
        QVERIFY(program.windows.frmMenu().isVisible());
    }

    // In English, through the program's translation: a pair as a blind player hears it.
    void aPairIsSpokenInEnglish() {
        QTranslator english;
        QVERIFY(loadTranslation(english, QStringLiteral("en")));
        QCoreApplication::installTranslator(&english);
        Program program;
        program.walkToBoard();
        heard.clear();
        QTest::mouseClick(program.place(1), Qt::LeftButton);
        QTest::mouseClick(program.place(2), Qt::LeftButton);
        // The translator leaves the program as it goes, after the program itself.
        QCOMPARE(spoken(),
                 (QStringList{QStringLiteral("ladybird 1."), QStringLiteral("ladybird 2, pair."),
                              QStringLiteral("You 1, computer 0.")}));
    }

    // On the board the focus is the real one, told as the arrows move it; Space then tells
    // the turned card. In the menus the word under the underline has the focus for the
    // screen reader, whether keys or the mouse moved the underline.
    void focusIsToldAsItMoves() {
        Program program;
        program.walkToBoard();
        QVERIFY(QTest::qWaitForWindowActive(&program.board().page()));
        heard.clear();
        Program::press(program.board(), Qt::Key_Right);
        QVERIFY(heardFocusOn(program.place(2)));
        QVERIFY(QAccessible::queryAccessibleInterface(program.place(2))->state().focused);
        Program::press(program.board(), Qt::Key_Space);
        QCOMPARE(namesHeardFor(program.place(2)),
                 std::vector<QString>{QStringLiteral("karta 2, obrázek beruška")});

        Program::press(program.board(), Qt::Key_Escape);
        FrmObtiznost& levels = program.windows.frmObtiznost();
        QVERIFY(QTest::qWaitForWindowActive(&levels.page()));
        heard.clear();
        Program::press(levels, Qt::Key_Down);
        QWidget* pokrocily = program.control(levels, "PMenu", 1);
        QVERIFY(heardFocusOn(pokrocily));
        QVERIFY(QAccessible::queryAccessibleInterface(pokrocily)->state().focused);
        QVERIFY(!QAccessible::queryAccessibleInterface(program.control(levels, "PMenu", 0))
                     ->state()
                     .focused);
        // The underline is no word of its own to a screen reader.
        QAccessibleInterface* underline =
            QAccessible::queryAccessibleInterface(program.control(levels, "Pline"));
        QVERIFY(underline->state().invisible && !underline->state().focusable);
        QVERIFY(underline->text(QAccessible::Name).isEmpty());

        heard.clear();
        QWidget* profesional = program.control(levels, "PMenu", 2);
        test::moveTo(levels.page(), profesional->geometry().topLeft() + QPoint(5, 5));
        QVERIFY(heardFocusOn(profesional));
        heard.clear();
        test::moveTo(levels.page(), profesional->geometry().topLeft() + QPoint(9, 5));
        QVERIFY(heard.empty()); // the same word: nothing new to tell
    }

    // What the menus show is there for a screen reader too: a menu counts its words alone
    // (the underline is none), the author strip's lettering is its text and is said as it
    // shows, the help line is said whole as it starts and stays with its word; under --window
    // the notice's text goes on with why "Ano" is off.
    void whatTheScreensShowIsReadable() {
        Program program;
        program.windows.placement().setWindowed(true);
        program.windows.start();
        const QString notice =
            QAccessible::queryAccessibleInterface(&program.windows.frmWar().page())
                ->text(QAccessible::Description);
        QVERIFY2(notice.endsWith("Hra poběží v okně, rozlišení obrazovky není třeba měnit."),
                 qPrintable(notice));

        program.windows.openMainMenuFromNotice();
        QWidget& menu = program.windows.frmMenu().page();
        QAccessibleInterface* words = QAccessible::queryAccessibleInterface(test::picMenu(menu));
        QCOMPARE(words->childCount(), 4);
        for (int i = 0; i < words->childCount(); ++i) {
            QCOMPARE(words->child(i)->role(), QAccessible::MenuItem);
            QCOMPARE(words->indexOfChild(words->child(i)), i);
        }
        heard.clear();
        test::clickAt(menu, test::hotSpot(menu, 1)->geometry().center());
        const QString author = QStringLiteral("Dublo team, www.dublo.example, dublo@dublo.example");
        QCOMPARE(presented(program.control(program.windows.frmMenu(), "LA")), "text: " + author);
        QCOMPARE(spoken(), QStringList{author});
        QCOMPARE(test::hotSpot(menu, 1)->accessibleDescription(), author);
        heard.clear();
        test::clickAt(menu, test::hotSpot(menu, 2)->geometry().center());
        QCOMPARE(spoken().size(), 1);
        QVERIFY(spoken().front().startsWith(QStringLiteral("Cílem hry je získat")));
        QCOMPARE(test::hotSpot(menu, 2)->accessibleDescription(), spoken().front());
        QVERIFY(test::hotSpot(menu, 1)->accessibleDescription().isEmpty()); // the strip is gone

        program.windows.openLevelWindow();
        QCOMPARE(QAccessible::queryAccessibleInterface(
                     test::picMenu(program.windows.frmObtiznost().page()))
                     ->childCount(),
                 3);
    }

    // A screen reader's "press" is a click, once its request has been answered.
    void pressFromTheScreenReaderIsAClick() {
        Program program;
        program.walkToBoard();
        QAccessibleInterface* place = QAccessible::queryAccessibleInterface(program.place(1));
        QVERIFY(place->actionInterface());
        QCOMPARE(place->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        place->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(program.board().table().ClickNo, 1);
        QTRY_COMPARE(program.board().table().ClickNo, 2);

        Program::press(program.board(), Qt::Key_Escape);
        program.log.clear();
        QAccessibleInterface* amater = QAccessible::queryAccessibleInterface(
            program.control(program.windows.frmObtiznost(), "PMenu", 0));
        test::scriptDeal(program.random);
        amater->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(program.log.cues(), std::vector<Cue>{Cue::Amater});
        QVERIFY(program.board().isVisible());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
