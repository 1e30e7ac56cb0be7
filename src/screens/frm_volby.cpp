// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/frm_volby.h"

#include "game/difficulty.h"
#include "media/pictures/picture_store.h"
#include "screens/accessible.h"
#include "screens/card_set_chooser.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace dublo {

namespace {

// Where the rows stand on the stage, and their type, in design pixels.
constexpr QRect areaDesign{72, 24, 880, 720};
constexpr int titlePixels = 44;
constexpr int rowTitlePixels = 24;
constexpr int textPixels = 22;
constexpr int spacing = 8;
// The design width of every frame on the page; onStage() keeps it at one pixel or more.
constexpr int frameLine = 2;

// In the order of the computer row's buttons, which has "Nehraje" in front: button 1 stands for
// entry 0, button 3 for entry 2.
const std::array<std::string_view, 3> levelTexts = {level::Amater, level::Pokrocily,
                                                    level::Profesional};

// The reverse of the table above, used to check the right button when the page is built.
int levelIndex(const std::string& level) {
    for (std::size_t i = 0; i < levelTexts.size(); ++i) {
        if (level == levelTexts[i]) {
            return static_cast<int>(i);
        }
    }
    return 0; // the level screen's underline starts under "Amatér"
}

// A name as a player typed it, as the game keeps it: no control or formatting characters,
// no spaces round it, the longest the board shows.
std::string keptName(const QString& typed, int human) {
    // Built up from the characters that may stay: a pasted "A", tab, "B" becomes "AB".
    QString name;
    for (const QChar c : typed) {
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format &&
            c != QChar::LineSeparator && c != QChar::ParagraphSeparator) {
            name += c;
        }
    }
    // Trimmed before the cut so that leading spaces do not use up the length, and after it because
    // the cut may end on a space: at a limit of 5, "Anna Marie" would become "Anna " and then
    // "Anna".
    name = name.trimmed().left(longestName).trimmed();
    // The name the page offers is the language's own: kept as none, so that it follows the
    // language.
    return name == FrmVolby::defaultName(human) ? std::string() : name.toStdString();
}

// Escape anywhere on the page, whichever control has the focus, goes back.
class EscapeGoesBack final : public QObject {
public:
    EscapeGoesBack(QWidget& page, std::function<void()> back)
        : QObject(&page), back_(std::move(back)) {
        // One filter on the page is enough: a key press that the focused control does not accept
        // goes up through its parents to the page. The filter is a child of the page and goes with
        // it.
        page.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Returning true ends the key here, so the page does not handle it a second time.
            back_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> back_;
};

// Tab into a row of choices lands on the one chosen, as arrows would leave it: a screen reader
// then reads the row's choice, not its first button.
class TabToTheChosen final : public QObject {
public:
    // Watches the buttons that are in the group at this moment, so it has to be made after the
    // last one is added. Being a child of the group, it does not outlive the reference it holds.
    explicit TabToTheChosen(QButtonGroup& group) : QObject(&group), group_(group) {
        for (QAbstractButton* button : group.buttons()) {
            button->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            QAbstractButton* chosen = group_.checkedButton();
            // Focus by mouse or arrows stays where it was put. The test against `watched` ends the
            // chain: setFocus() below sends a new FocusIn with the same reason, this time to the
            // chosen button itself.
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && chosen &&
                chosen != watched) {
                chosen->setFocus(reason);
            }
        }
        // The event is passed on even when the focus has moved, so the button still handles it as
        // usual.
        return QObject::eventFilter(watched, event);
    }

private:
    QButtonGroup& group_;
};

} // namespace

// Players count from 0 in the code and from 1 on the screen: 0 gives "Hráč 1". createWindow()
// shows this name when none is stored, and keptName() turns it back into none, so both must use
// this one function.
QString FrmVolby::defaultName(int human) {
    return QCoreApplication::translate("FrmHra", "Hráč %1").arg(human + 1);
}

// Makes the rows from top to bottom out of choices_ and the cards, and each control writes back
// what the player changes. Starting values are set before the signals are connected or while they
// are blocked, so building the page reports no change.
std::unique_ptr<QWidget> FrmVolby::createWindow() {
    registerBundledFonts();
    auto page = makePage("FrmVolby", stageMode());
    describeWindow(*page, QCoreApplication::translate("FrmVolby", "Dublo: volby hry"));

    area_ = new QWidget(&page->stageArea());
    area_->setObjectName(QStringLiteral("choices"));
    rows_ = new QVBoxLayout(area_);

    title_ = new QLabel(QCoreApplication::translate("FrmVolby", "Volby hry"), area_);
    title_->setObjectName(QStringLiteral("title"));
    rows_->addWidget(title_);

    // Button numbers start at 0 and the count of players at 1: two players check button 1, and
    // button 1 sets two players.
    players_ = addChoiceRow(
        QCoreApplication::translate("FrmVolby", "Počet hráčů"), "players",
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
        choices_.table.humans - 1, [this](int index) {
            choices_.table.humans = index + 1;
            // The name fields follow the new count before the change is reported.
            showNames();
            tell();
        });

    QGroupBox* names = addRow(QCoreApplication::translate("FrmVolby", "Jména hráčů"), "names");
    // All the fields are made, whoever plays, and showNames() hides those not needed. A change in
    // the number of players then only shows or hides them, and what was typed is still there.
    for (int human = 0; human < mostHumans; ++human) {
        auto* edit = new QLineEdit(names);
        edit->setObjectName(QStringLiteral("name%1").arg(human + 1));
        edit->setMaxLength(longestName);
        // An empty stored name means that the player gave none, so the field offers the default in
        // the present language.
        const std::string& given = choices_.table.names[static_cast<std::size_t>(human)];
        edit->setText(given.empty() ? defaultName(human) : QString::fromStdString(given));
        edit->setAccessibleName(
            QCoreApplication::translate("FrmVolby", "Jméno hráče %1").arg(human + 1));
        QSizePolicy policy = edit->sizePolicy();
        policy.setRetainSizeWhenHidden(true); // the row keeps its shape whoever plays
        edit->setSizePolicy(policy);
        // textEdited comes from the player's typing, not from setText(). The field keeps the text
        // as typed, while choices_ gets the form keptName() makes of it.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, human](const QString& text) {
            choices_.table.names[static_cast<std::size_t>(human)] = keptName(text, human);
            tell();
        });
        names->layout()->addWidget(edit);
        names_[static_cast<std::size_t>(human)] = edit;
    }
    // Only now, as showNames() uses every entry of names_.
    showNames();

    // Button 0 is no computer and the others are levelTexts moved by one: "Pokročilý" is entry 1
    // and button 2.
    addChoiceRow(QCoreApplication::translate("FrmVolby", "Počítač"), "computer",
                 {QCoreApplication::translate("FrmVolby", "Nehraje"),
                  QCoreApplication::translate("FrmObtiznost", "Amatér"),
                  QCoreApplication::translate("FrmObtiznost", "Pokročilý"),
                  QCoreApplication::translate("FrmObtiznost", "Profesionál")},
                 choices_.table.computer ? levelIndex(choices_.level) + 1 : 0, [this](int index) {
                     choices_.table.computer = index > 0;
                     // "Nehraje" leaves the level as it was, so switching the computer off does
                     // not lose it.
                     if (index > 0) {
                         choices_.level =
                             std::string(levelTexts[static_cast<std::size_t>(index - 1)]);
                     }
                     tell();
                 });

    QStringList boards;
    // The first board is checked if the stored one is not among the sizes.
    int board = 0;
    for (std::size_t i = 0; i < boardSizes.size(); ++i) {
        boards << QCoreApplication::translate("FrmVolby", "%1 × %2")
                      .arg(boardSizes[i].columns)
                      .arg(boardSizes[i].rows);
        if (boardSizes[i] == choices_.table.board) {
            board = static_cast<int>(i);
        }
    }
    // Each button's number is its index in boardSizes; the callback and offerBoards() both rely on
    // that.
    boards_ = addChoiceRow(QCoreApplication::translate("FrmVolby", "Hrací plocha"), "board", boards,
                           board, [this](int index) {
                               choices_.table.board = boardSizes[static_cast<std::size_t>(index)];
                               tell();
                           });

    QGroupBox* pictures = addRow(QCoreApplication::translate("FrmVolby", "Obrázky"), "pictures");
    chooser_ = new CardSetChooser(cardsFolder_, pictures);
    // The present choice is shown before the signal is connected, so showing it does not count as
    // the player choosing.
    chooser_->showChosen(cardChoice_, cards_);
    pictures->layout()->addWidget(chooser_);
    QObject::connect(chooser_, &CardSetChooser::chosen, chooser_, [this] {
        // The new set is stored first because offerBoards() counts the faces in cards_. The
        // listener hears of it last, when the page already agrees with it.
        cardChoice_ = chooser_->choice();
        cards_ = chooser_->cardSet();
        offerBoards();
        if (cardsChanged_) {
            cardsChanged_(cardChoice_, cards_);
        }
    });
    // Brings the boards into line with the set given by setCards(); it needs the row made above.
    offerBoards();

    // The spare height collects here, which keeps the rows together at the top and the foot at the
    // bottom.
    rows_->addStretch(1);
    // "Zpět" with the hint beside it, on one line: the rows above keep the room.
    auto* foot = new QHBoxLayout;
    back_ = new QPushButton(QCoreApplication::translate("FrmVolby", "Zpět"), area_);
    back_->setObjectName(QStringLiteral("back"));
    back_->setAutoDefault(false);
    QObject::connect(back_, &QPushButton::clicked, back_,
                     [this] { navigation_.backFromChoices(); });
    foot->addWidget(back_, 0, Qt::AlignVCenter);
    hint_ = new QLabel(
        QCoreApplication::translate("FrmVolby", "Novou hru začnete volbou obtížnosti."), area_);
    hint_->setObjectName(QStringLiteral("hint"));
    hint_->setWordWrap(true);
    foot->addWidget(hint_, 1);
    rows_->addLayout(foot);

    // Not stored or deleted here, as the page owns it from its constructor on.
    new EscapeGoesBack(*page, [this] { navigation_.backFromChoices(); });
    // Gives the area its place and its style, once every control is there.
    onStage(page->stage());
    return page;
}

// Rows stand in the order of the calls. The layout made here installs itself on the box, and
// callers add their controls through row->layout().
QGroupBox* FrmVolby::addRow(const QString& title, const char* objectName) {
    auto* row = new QGroupBox(title, area_);
    row->setObjectName(QString::fromLatin1(objectName));
    row->setFlat(false);
    new QHBoxLayout(row);
    rows_->addWidget(row);
    return row;
}

// Makes a row of which one button is checked at a time, as a QButtonGroup is exclusive unless told
// otherwise. `checked` and the number given to onChoose are both the index of the label, and the
// object names end in it too, such as "players0".
QButtonGroup* FrmVolby::addChoiceRow(const QString& title, const char* objectName,
                                     const QStringList& labels, int checked,
                                     std::function<void(int)> onChoose) {
    QGroupBox* row = addRow(title, objectName);
    auto* group = new QButtonGroup(row);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto* button = new QRadioButton(labels[i], row);
        button->setObjectName(QString::fromLatin1(objectName) + QString::number(i));
        // Checked before the signal is connected below, so the starting choice does not call
        // onChoose.
        button->setChecked(i == checked);
        group->addButton(button, static_cast<int>(i));
        row->layout()->addWidget(button);
    }
    // The cast holds because addRow() gives every row a QHBoxLayout. The stretch keeps the buttons
    // together on the left.
    static_cast<QHBoxLayout*>(row->layout())->addStretch(1);
    // After the loop, because it watches only the buttons it finds in the group.
    new TabToTheChosen(*group);
    // A change toggles two buttons, the old one off and the new one on. Only the one switched on
    // is passed along, so a choice is reported once.
    QObject::connect(group, &QButtonGroup::idToggled, row,
                     [onChoose = std::move(onChoose)](int id, bool on) {
                         if (on) {
                             onChoose(id);
                         }
                     });
    return group;
}

// Only stores the three values; createWindow() reads them. A page that is already loaded does not
// change by this call.
void FrmVolby::setCards(const QString& cardsFolder, const QString& choice,
                        std::shared_ptr<const CardSet> cards) {
    cardsFolder_ = cardsFolder;
    cardChoice_ = choice;
    cards_ = std::move(cards);
}

// A board the set has too few faces for is shown, disabled, with the reason as its description;
// while the chosen board is one of those, the largest the set fills is marked, as it is the one
// dealt. The choice itself stays, for a set that fills it again.
void FrmVolby::offerBoards() {
    // There is nothing to mark until createWindow() has made the row.
    if (!boards_) {
        return;
    }
    // Without a set of the player's own, the count is faceCount.
    const int faces = cards_ ? cards_->faces() : faceCount;
    const std::vector<BoardSize> filled = boardsFilled(faces);
    const auto offered = [&filled](BoardSize board) {
        return std::find(filled.begin(), filled.end(), board) != filled.end();
    };
    BoardSize marked = choices_.table.board;
    // If the set fills no board at all, the chosen one stays marked, though disabled. Otherwise
    // the last of the list is taken, which is the largest as long as boardsFilled() lists them by
    // size.
    if (!offered(marked) && !filled.empty()) {
        marked = filled.back();
    }
    // Checking a button would otherwise run the row's callback, which would overwrite the player's
    // choice with the board marked here and report it. Only the group is silenced; the buttons
    // still uncheck one another.
    const QSignalBlocker quiet(boards_);
    for (std::size_t i = 0; i < boardSizes.size(); ++i) {
        QAbstractButton* button = boards_->button(static_cast<int>(i));
        const QString why = tooFewText(faces, boardSizes[i]);
        button->setEnabled(offered(boardSizes[i]));
        button->setToolTip(why);
        button->setAccessibleDescription(why);
        if (boardSizes[i] == marked) {
            button->setChecked(true);
        }
    }
}

// Only the players who play have a name to give.
void FrmVolby::showNames() {
    // A hidden field keeps its text, and the stored name is not touched, so both return with the
    // player.
    for (int human = 0; human < mostHumans; ++human) {
        names_[static_cast<std::size_t>(human)]->setVisible(human < choices_.table.humans);
    }
}

// The listener gets all the choices at once, not the one that changed. Without a listener the
// change is still kept in choices_.
void FrmVolby::tell() {
    if (changed_) {
        changed_(choices_);
    }
}

// The type, the frames and the room between the rows at the stage's scale, yellow on black as
// every page of the game; the control with the focus on blue, seen across a room.
void FrmVolby::onStage(const Stage& stage) {
    if (!area_) {
        return;
    }
    area_->setGeometry(stage.mapEdges(areaDesign));
    // At least one pixel, so that on a very small stage no line vanishes and no type gets size 0.
    const auto px = [&stage](int design) { return std::max(1, stage.map(design)); };
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(px(spacing));
    // Each arg() fills the lowest marker left, so the calls below stand in the order of the
    // numbers. In design pixels, %8 is 22 * 3 / 4 = 16 and %9 is 22 * 3 / 8 = 8, half of it, which
    // rounds the indicator. The last QLabel rule leaves the title bold, because a rule with an
    // object name is the stronger one.
    area_->setStyleSheet(
        QStringLiteral(
            "QWidget { font-family: 'Gatineau'; font-size: %1px; color: #ffff00; }"
            "QLabel#title { font-size: %2px; font-weight: bold; }"
            "QGroupBox { font-size: %3px; font-weight: bold;"
            " border: %4px solid #a0a000; border-radius: %5px; margin-top: %6px;"
            " padding: %5px %5px %5px %5px; }"
            "QGroupBox::title { subcontrol-origin: margin; left: %5px; padding: 0 %7px; }"
            "QRadioButton { font-size: %1px; font-weight: normal; padding: %7px %5px;"
            " spacing: %7px; }"
            "QRadioButton:checked { font-weight: bold; }"
            "QRadioButton::indicator { width: %8px; height: %8px; border-radius: %9px;"
            " border: %4px solid #ffff00; background: #000000; }"
            "QRadioButton::indicator:checked { background: qradialgradient(cx: 0.5, cy: 0.5,"
            " radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 #ffff00, stop: 0.55 #ffff00,"
            " stop: 0.6 #000000, stop: 1 #000000); }"
            "QRadioButton:focus, QPushButton:focus { background: #0028aa; color: #ffffff; }"
            "QLineEdit { font-size: %1px; font-weight: normal; color: #ffffff;"
            " background: #000000; border: %4px solid #a0a000; padding: %7px; }"
            "QLineEdit:focus { border-color: #ffffff; background: #0028aa; }"
            "QPushButton { border: %4px solid #ffff00; background: #000000;"
            " padding: %7px %10px; }"
            "QRadioButton:disabled { color: #808000; }"
            "QComboBox { font-size: %1px; font-weight: normal; color: #ffff00;"
            " background: #000000; border: %4px solid #a0a000; padding: %7px; }"
            "QComboBox:focus { border-color: #ffffff; background: #0028aa; color: #ffffff; }"
            "QComboBox QAbstractItemView { color: #ffff00; background: #000000;"
            " selection-background-color: #0028aa; selection-color: #ffffff; }"
            "QLabel { font-weight: normal; }")
            .arg(px(textPixels))
            .arg(px(titlePixels))
            .arg(px(rowTitlePixels))
            .arg(px(frameLine))
            .arg(px(8))
            .arg(px(rowTitlePixels * 3 / 4))
            .arg(px(4))
            .arg(px(textPixels * 3 / 4))
            .arg(px(textPixels * 3 / 8))
            .arg(px(24)));
}

// Forgets the controls, which are deleted with the page, but keeps choices_, cardChoice_ and
// cards_: the next createWindow() starts from them.
void FrmVolby::onUnload() {
    area_ = nullptr;
    rows_ = nullptr;
    title_ = nullptr;
    hint_ = nullptr;
    back_ = nullptr;
    players_ = nullptr;
    names_ = {};
    boards_ = nullptr;
    chooser_ = nullptr;
}

// The first row's choice has the focus: arrows change it, Tab goes on to the next row.
void FrmVolby::onShown() {
    // Does nothing before the page is built. The reason given is not a Tab reason, so
    // TabToTheChosen leaves this focus alone.
    if (players_ && players_->checkedButton()) {
        players_->checkedButton()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace dublo
