// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/frm_records.h"

#include "game/difficulty.h"
#include "screens/accessible.h"
#include "screens/page_keys.h"
#include "screens/records_chart.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace dublo {

namespace {

// The page in design pixels.
constexpr QPoint titleTopLeft(40, 14);
// These sizes go through Stage::map() or mapEdges() before they reach a widget. Text widths are
// compared with the room still in design pixels, so a page keeps its proportions at every scale.
constexpr int titlePixels = 34;
constexpr QRect tableArea(40, 64, 944, 320);
constexpr int tablePixels = 17;
constexpr QPoint chartTitleTopLeft(40, 396);
constexpr QRect chartArea(40, 424, 944, 200);
constexpr QPoint legendTopLeft(40, 630);
constexpr QPoint chosenTopLeft(40, 656);
constexpr int textPixels = 18;
constexpr QPoint backTopLeft(40, 700);
constexpr int backPixels = 20;
// The floor for both fitting() and fitTable(): text that is still too wide at this size is shown
// at it all the same.
constexpr int smallestPixels = 9;
constexpr QColor yellow(255, 255, 0);
constexpr QColor pale(255, 255, 200);

// The label is a child of the stage, so it goes when the page goes. `bold` picks the colour too:
// yellow for headings, pale for the rest. The font gets no size here; place() sets it, or
// onStage() for the legend.
QLabel* makeText(QWidget& stage, const char* name, const QString& text, bool bold = false) {
    auto* label = new QLabel(text, &stage);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Gatineau"));
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, bold ? yellow : pale);
    label->setPalette(palette);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

// The largest type from `start` down in which `text` is at most `room` wide.
int fitting(QFont font, const QString& text, int start, int room) {
    // From 18 this measures 18 down to 10 and gives 9 unmeasured when none of them fits. A start
    // at or below the floor gives the floor at once.
    for (int size = start; size > smallestPixels; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= room) {
            return size;
        }
    }
    return smallestPixels;
}

// `pixels` and `room` are in design pixels, and only the size found is mapped to the stage. The
// font has to be set before adjustSize(), which takes the label's size from it.
void place(QLabel* label, const Stage& stage, QPoint topLeft, int pixels, int room) {
    QFont font = label->font();
    font.setPixelSize(stage.map(fitting(font, label->text(), pixels, room)));
    label->setFont(font);
    label->move(stage.map(topLeft));
    label->adjustSize();
}

// Turns the level as a record stores it into the word shown in the player's language. Only the
// stored word may be compared or saved, as the shown one changes with the language.
QString levelName(const std::string& level) {
    if (level == level::Amater) {
        return QCoreApplication::translate("FrmRecords", "Amatér");
    }
    if (level == level::Pokrocily) {
        return QCoreApplication::translate("FrmRecords", "Pokročilý");
    }
    if (level == level::Profesional) {
        return QCoreApplication::translate("FrmRecords", "Profesionál");
    }
    // A level that is none of the three is shown just as it is stored, so its row still has a
    // name.
    return QString::fromStdString(level);
}

QString boardName(BoardSize board) {
    return QStringLiteral("%1 × %2").arg(board.columns).arg(board.rows);
}

// Whole seconds, the rest cut off, with hours only from 3600 seconds on: 125 900 ms gives 125 s
// and "2:05", 3 725 000 ms gives "1:02:05". The leading number is not padded, the others take two
// digits.
QString timeOf(std::int64_t milliseconds) {
    const std::int64_t seconds = milliseconds / 1000;
    if (seconds >= 3600) {
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The first cell of a row. The level is part of it only against the computer. Games between people
// leave the switch by the break and get their text from the return below it.
QString kindOf(const TallyKey& key) {
    switch (key.match) {
    case Match::AgainstComputer:
        return QCoreApplication::translate("FrmRecords", "%1, %2")
            .arg(levelName(key.level), boardName(key.board));
    case Match::Solo:
        return QCoreApplication::translate("FrmRecords", "Sám, %1").arg(boardName(key.board));
    case Match::People:
        break;
    }
    return QCoreApplication::translate("FrmRecords", "Hráči proti sobě, %1")
        .arg(boardName(key.board));
}

// Stands in a cell whose column has no meaning for that kind of game, so that it is not read as a
// zero.
const QString none = QStringLiteral("–");

// Gives one row in the order of the headers in createWindow(). Each kind of game adds five cells
// to the first two, seven in all; a new column needs a cell in each of the three cases and a
// header. rows() counts on no cell being left out.
QStringList cellsOf(const TallyKey& key, const Tally& tally) {
    QStringList cells{kindOf(key), QString::number(tally.games)};
    switch (key.match) {
    case Match::AgainstComputer:
        cells << QString::number(tally.wins) << QString::number(tally.draws)
              << QString::number(tally.losses) << QString::number(tally.bestScore)
              << QString::number(tally.longestStreak);
        break;
    case Match::Solo:
        // Solo has no wins, draws, losses or streak, so the best result goes under the best-score
        // column: 30 turns in 125 000 ms read "30 tahů, 2:05". With fewestTurns at 0 the cell
        // holds the dash instead of a time.
        cells << none << none << none
              << (tally.fewestTurns > 0 ? QCoreApplication::translate("FrmRecords", "%1 tahů, %2")
                                              .arg(tally.fewestTurns)
                                              .arg(timeOf(tally.bestMilliseconds))
                                        : none)
              << none;
        break;
    case Match::People: {
        QStringList names;
        // Between people the wins column holds a list of each name with its wins, joined by
        // commas, because one total would not say who won.
        for (const auto& [name, wins] : tally.winsByName) {
            names << QCoreApplication::translate("FrmRecords", "%1: %2")
                         .arg(QString::fromStdString(name))
                         .arg(wins);
        }
        cells << (names.isEmpty() ? none : names.join(QStringLiteral(", ")))
              << QString::number(tally.draws) << none << QString::number(tally.bestScore) << none;
        break;
    }
    }
    return cells;
}

} // namespace

// Builds the sentence from four parts: when the game ended, how it ended with the score, the board
// (with the level against the computer) and how long it took. describeChosen() uses it for the
// label, the chart's description and the voice alike.
QString describeGame(const GameRecord& game) {
    const QString when =
        QDateTime::fromSecsSinceEpoch(game.endedAt)
            .toString(QCoreApplication::translate("FrmRecords", "d. M. yyyy H:mm"));
    QStringList scores;
    // Pairs in the order the sides are recorded, however many there are: 20, 9 and 3 give "20 : 9
    // : 3".
    for (const SideRecord& side : game.sides) {
        scores << QString::number(side.pairs);
    }
    const QString score = scores.join(QStringLiteral(" : "));
    QString how;
    switch (game.ending) {
    case Ending::HumanWins:
        // A winner is named only between people, and only when `winner` is an index into the
        // sides. The test for a negative value comes before the cast, which would turn it into a
        // huge index. Any other human win is told without a name.
        how = matchOf(game) == Match::People && game.winner >= 0
                  ? QCoreApplication::translate("FrmRecords", "vyhrál %1 %2")
                        .arg(QString::fromStdString(
                                 game.sides[static_cast<std::size_t>(game.winner)].name),
                             score)
                  : QCoreApplication::translate("FrmRecords", "výhra %1").arg(score);
        break;
    case Ending::ComputerWins:
        how = QCoreApplication::translate("FrmRecords", "prohra %1").arg(score);
        break;
    case Ending::Draw:
        how = QCoreApplication::translate("FrmRecords", "remíza %1").arg(score);
        break;
    case Ending::Solo:
        // Solo has nobody to compare with, so the number of turns takes the place of the score.
        how = QCoreApplication::translate("FrmRecords", "sám, %1 tahů").arg(game.turns);
        break;
    case Ending::Left:
        how = QCoreApplication::translate("FrmRecords", "opuštěná při %1").arg(score);
        break;
    }
    const QString what = matchOf(game) == Match::AgainstComputer
                             ? QCoreApplication::translate("FrmRecords", "%1, %2")
                                   .arg(levelName(game.level), boardName(game.board))
                             : boardName(game.board);
    // One arg() call with all four texts replaces the markers in a single pass. Chained calls
    // would take a "%1" inside a player's name for a marker.
    return QCoreApplication::translate("FrmRecords", "%1: %2; %3; %4")
        .arg(when, how, what, timeOf(game.milliseconds));
}

// Builds the controls empty, then fill() puts the records in, and onStage() comes last because it
// measures the texts of the cells and labels. The controls are children of the stage, so the page
// owns them.
std::unique_ptr<QWidget> FrmRecords::createWindow() {
    auto page = makePage("FrmRecords", stageMode());
    QWidget& stage = page->stageArea();
    describeWindow(*page, QCoreApplication::translate("FrmRecords", "Dublo: záznamy"));

    title_ = makeText(stage, "title", QCoreApplication::translate("FrmRecords", "Záznamy"), true);

    table_ = new QTableWidget(&stage);
    table_->setObjectName(QStringLiteral("recordsTable"));
    // The order here is the order of the cells in cellsOf(), and the column count follows from
    // this list.
    const QStringList headers{QCoreApplication::translate("FrmRecords", "Hra"),
                              QCoreApplication::translate("FrmRecords", "Her"),
                              QCoreApplication::translate("FrmRecords", "Výhry"),
                              QCoreApplication::translate("FrmRecords", "Remízy"),
                              QCoreApplication::translate("FrmRecords", "Prohry"),
                              QCoreApplication::translate("FrmRecords", "Nejlepší"),
                              QCoreApplication::translate("FrmRecords", "Nejdelší série")};
    table_->setColumnCount(static_cast<int>(headers.size()));
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // fitTable() measures each text as a single line, so the cells must not wrap.
    table_->setWordWrap(false);
    table_->setTabKeyNavigation(false); // Tab goes on to the chart; the arrows walk the cells
    table_->setAccessibleName(
        QCoreApplication::translate("FrmRecords", "Výsledky podle obtížnosti a plochy"));

    // The number comes from the constant by which fill() cuts the list, so the heading and the
    // chart agree.
    chartTitle_ = makeText(
        stage, "chartTitle",
        QCoreApplication::translate("FrmRecords", "Posledních %1 her").arg(chartGames), true);
    chart_ = new RecordsChart(&stage);
    setAccessibleRole(*chart_, QAccessible::Chart);
    chart_->setAccessibleName(QCoreApplication::translate("FrmRecords", "Graf posledních her"));
    chart_->setAccessibleDescription(QCoreApplication::translate(
        "FrmRecords",
        "Šipky vlevo a vpravo vybírají hru; sloupec nahoru je náskok hráčů, dolů počítače."));
    // The colour is asked of the chart itself, so the legend matches its bars. The words are
    // escaped because the label reads its text as HTML.
    const auto swatch = [](Ending ending, const QString& text) {
        return QStringLiteral("<span style=\"color:%1\">■</span> %2")
            .arg(RecordsChart::colourOf(ending).name(), text.toHtmlEscaped());
    };
    legend_ = makeText(
        stage, "legend",
        QStringList{
            swatch(Ending::HumanWins, QCoreApplication::translate("FrmRecords", "výhra")),
            swatch(Ending::ComputerWins, QCoreApplication::translate("FrmRecords", "prohra")),
            swatch(Ending::Draw, QCoreApplication::translate("FrmRecords", "remíza")),
            swatch(Ending::Solo, QCoreApplication::translate("FrmRecords", "sám")),
            swatch(Ending::Left, QCoreApplication::translate("FrmRecords", "opuštěná"))}
            .join(QStringLiteral("&nbsp;&nbsp;&nbsp;")));
    legend_->setTextFormat(Qt::RichText);
    presentAsDecoration(*legend_);
    chosen_ = makeText(stage, "chosenGame", QString());
    // The listener writes to chosen_, so that label is made first. The chart is a child of the
    // same page as the controls the listener uses.
    chart_->setChoiceListener([this](const GameRecord& game) { describeChosen(game); });
    voice_ = new Voice(stage);
    empty_ = makeText(stage, "empty",
                      QCoreApplication::translate("FrmRecords", "Zatím tu není žádná hra."));

    back_ = new QPushButton(QCoreApplication::translate("FrmRecords", "Zpět (Escape)"), &stage);
    back_->setObjectName(QStringLiteral("back"));
    // The style names no font, which leaves the type of the button to setFont() in onStage().
    back_->setStyleSheet(
        QStringLiteral("QPushButton { background: black; color: yellow; border: 1px solid yellow;"
                       " padding: 2px 10px; } QPushButton:focus { border: 2px solid white; }"));
    // The button and Escape take the same way out. With back_ as the context object, the
    // connection ends when the button is destroyed.
    QObject::connect(back_, &QPushButton::clicked, back_, [this] { navigation_.closeRecords(); });
    onPageKey(*page, Qt::Key_Escape, [this] { navigation_.closeRecords(); });

    // Tab goes from the table to the chart and then to the button.
    QWidget::setTabOrder(table_, chart_);
    QWidget::setTabOrder(chart_, back_);
    // The records are asked for at each building of the page, never kept here. Without a function
    // to ask, the page is that of an empty record.
    fill(records_ ? records_() : RecordsContent{});
    onStage(page->stage());
    return page;
}

void FrmRecords::fill(const RecordsContent& content) {
    // Held in a local variable so that whatever all() refers to lives as long as the loop below.
    const Tallies tallies = content.tallies();
    // The rows must exist before setItem() is called, as the table takes no item for a row it
    // lacks.
    table_->setRowCount(static_cast<int>(tallies.all().size()));
    int row = 0;
    for (const auto& [key, tally] : tallies.all()) {
        const QStringList cells = cellsOf(key, tally);
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignCenter);
            // The table owns the item from here on, so it is not deleted by hand.
            table_->setItem(row, column, item);
        }
        ++row;
    }
    const std::vector<GameRecord>& games = content.games();
    // Only the last games go to the chart: of 45 the first 5 are left out, of 40 or fewer none.
    // The size is tested first because end() - 40 would point before the start of a shorter list.
    const auto first = games.size() > static_cast<std::size_t>(chartGames)
                           ? games.end() - chartGames
                           : games.begin();
    chart_->setGames(std::vector<GameRecord>(first, games.end()));
    // The table depends on the tallies and the chart on the list of games, so each is shown or
    // hidden by its own test. Without a row the message takes the table's place and the focus goes
    // to the button, as a hidden table cannot have it.
    const bool any = row > 0;
    empty_->setVisible(!any);
    table_->setVisible(any);
    chart_->setVisible(!games.empty());
    chartTitle_->setVisible(!games.empty());
    legend_->setVisible(!games.empty());
    chosen_->setVisible(!games.empty());
    (any ? static_cast<QWidget*>(table_) : back_)->setFocus();
    // A selected row and a current cell give the arrow keys a place to start from.
    if (any) {
        table_->selectRow(0);
        table_->setCurrentCell(0, 0);
    }
}

void FrmRecords::describeChosen(const GameRecord& game) {
    const QString text = describeGame(game);
    chosen_->setText(text);
    describe(*chart_,
             QCoreApplication::translate("FrmRecords", "Graf posledních her: %1").arg(text));
    // A game chosen by the arrow keys is said; Orca does not read a chart's new name.
    if (voice_ && chart_->hasFocus()) {
        // Only while the chart has the focus, so a choice made while the player is elsewhere on
        // the page is written but not spoken.
        voice_->say(text);
    }
    // The new text has another width, so its size is chosen again. No stage is handed in here, so
    // it is found from the label.
    place(chosen_, stageOf(*chosen_), chosenTopLeft, textPixels, chartArea.width());
}

// The table's type, from its design size down, until every column fits its width.
void FrmRecords::fitTable(const Stage& stage) {
    // In stage pixels, unlike the room given to place(), since the widths summed below are
    // measured in mapped type.
    const int room = stage.map(tableArea.width()) - 4;
    QFont font(QStringLiteral("Gatineau"));
    int pixels = tablePixels;
    for (;; --pixels) {
        // The design size counts down and is mapped at each step. The font leaves the loop with
        // the size last tried, which the style and the row heights below then use.
        font.setPixelSize(stage.map(pixels));
        const QFontMetrics metrics(font);
        int needed = 0;
        for (int column = 0; column < table_->columnCount(); ++column) {
            // A column is as wide as its widest text, header included, so one long list of names
            // can make the type of the whole table smaller.
            int widest = metrics.horizontalAdvance(table_->horizontalHeaderItem(column)->text());
            for (int row = 0; row < table_->rowCount(); ++row) {
                if (const QTableWidgetItem* item = table_->item(row, column)) {
                    widest = std::max(widest, metrics.horizontalAdvance(item->text()));
                }
            }
            // Room beside the text, partly in proportion to the type and partly to the stage.
            needed += widest + 2 * metrics.averageCharWidth() + stage.map(6);
        }
        // The second test ends the loop when even the smallest type is too wide; the columns then
        // go beyond the room.
        if (needed <= room || pixels <= smallestPixels) {
            break;
        }
    }
    // The header's type is set in its style, which would otherwise keep the style's own.
    const QString style =
        QStringLiteral("QTableWidget { background: black; color: #ffffc8; gridline-color: "
                       "#505050; border: 1px solid #505050; selection-background-color: #0028aa;"
                       " selection-color: white; font-family: Gatineau; font-size: %1px; }"
                       " QHeaderView::section { background: #202020; color: yellow; border: 0;"
                       " border-right: 1px solid #505050; padding: 2px 6px;"
                       " font-family: Gatineau; font-size: %1px; font-weight: bold; }")
            .arg(font.pixelSize());
    if (table_->styleSheet() != style) {
        table_->setStyleSheet(style); // a new style polishes every cell anew
    }
    table_->setFont(font);
    table_->horizontalHeader()->setFont(font);
    const QFontMetrics metrics(font);
    // Heights follow from the type chosen, so they are set after the loop and again for every new
    // stage.
    table_->verticalHeader()->setDefaultSectionSize(metrics.height() + stage.map(8));
    table_->horizontalHeader()->setFixedHeight(metrics.height() + stage.map(10));
    table_->resizeColumnsToContents();
    int used = 0;
    for (int column = 0; column < table_->columnCount(); ++column) {
        // Added to the width just measured from the contents. As resizeColumnsToContents() starts
        // afresh at each call, the extra does not pile up when the stage changes again.
        table_->setColumnWidth(column, table_->columnWidth(column) + stage.map(6));
        used += table_->columnWidth(column);
    }
    // What is left goes to the first column, so that the table fills its width.
    if (used < room) {
        // With a room of 900 and 760 used, the first column grows by 140.
        table_->setColumnWidth(0, table_->columnWidth(0) + room - used);
    }
}

// Uses the controls without testing them, so it may run only while they exist; createWindow()
// calls it after making them all.
void FrmRecords::onStage(const Stage& stage) {
    place(title_, stage, titleTopLeft, titlePixels, tableArea.width());
    table_->setGeometry(stage.mapEdges(tableArea));
    fitTable(stage);
    place(chartTitle_, stage, chartTitleTopLeft, textPixels, chartArea.width());
    chart_->setGeometry(stage.mapEdges(chartArea));
    // Rich text, five short words: at its size.
    QFont legendFont = legend_->font();
    // place() would measure the markup as if it were text and shrink the type for nothing, so the
    // legend is set by hand.
    legendFont.setPixelSize(stage.map(16));
    legend_->setFont(legendFont);
    legend_->move(stage.map(legendTopLeft));
    legend_->adjustSize();
    place(chosen_, stage, chosenTopLeft, textPixels, chartArea.width());
    // 27 design pixels high, starting at (40, 104), inside the area the hidden table leaves free.
    place(empty_, stage, tableArea.topLeft() + QPoint(0, 40), textPixels * 3 / 2,
          tableArea.width());
    QFont font(QStringLiteral("Gatineau"));
    font.setPixelSize(stage.map(fitting(font, back_->text(), backPixels, 400)));
    back_->setFont(font);
    back_->move(stage.map(backTopLeft));
    back_->adjustSize();
}

// Only forgets the pointers; the controls are deleted with the page that holds them. rows() and
// chosenGame() tell by the null that there is no page to read.
void FrmRecords::onUnload() {
    title_ = nullptr;
    table_ = nullptr;
    chartTitle_ = nullptr;
    chart_ = nullptr;
    legend_ = nullptr;
    chosen_ = nullptr;
    empty_ = nullptr;
    back_ = nullptr;
    voice_ = nullptr;
}

QStringList FrmRecords::rows() const {
    QStringList rows;
    // With no page loaded the loop does not start and the list is empty.
    for (int row = 0; table_ && row < table_->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table_->columnCount(); ++column) {
            // Every cell has an item, because fill() sets all seven for each row.
            cells << table_->item(row, column)->text();
        }
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows;
}

// Empty both without a page and before a game is chosen.
QString FrmRecords::chosenGame() const {
    return chosen_ ? chosen_->text() : QString();
}

} // namespace dublo
