// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// How many words a blind player hears: whole games on the table, told fact by fact to the
// narration, which a speaker double takes from before every cue and after every click, as the
// board does. A player who remembers every card it was told plays them; the computer plays at
// its level. The words of each computer attempt and of each player turn (the player's cards,
// the others' whole reply and the hand-over) are bounded.

#include "game/difficulty.h"
#include "game/game_table.h"
#include "screens/board_access.h"
#include "support/scripted_random.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>
#include <random>

namespace dublo {
namespace {

int wordsOf(const QString& text) {
    return static_cast<int>(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

// The facts told to the narration, and what a player remembers of them.
class NarratedView final : public TableView {
public:
    explicit NarratedView(BoardNarration& narration) : narration_(narration) {}

    void tableShown(const TableShown& table) override {
        narration_.reset(table.sides, table.names, table.size);
        sides = table.sides;
    }
    void cardTurned(int side, int place, Picture picture) override {
        narration_.cardTurned(side, place, picture);
        seen[place] = picture.artwork();
        onTurn = side;
    }
    void pairFound(int side, int /*first*/, int /*second*/, Picture picture) override {
        narration_.pairFound(side, picture);
    }
    void pairTaken(int side, int first, int second, Picture /*picture*/,
                   const std::vector<int>& scores) override {
        narration_.pairTaken(side, scores);
        seen.erase(first);
        seen.erase(second);
    }
    void missed(int side) override { narration_.missed(side); }
    void cardsCovered(int next) override {
        narration_.cardsCovered(next);
        onTurn = next;
    }
    void gameOver(const GameOver& over) override { narration_.gameOver(over); }

    std::vector<SideKind> sides;
    std::map<int, int> seen; // place -> face, of the cards still on the board
    int onTurn = 0;

private:
    BoardNarration& narration_;
};

// The speaker: every utterance the board would hand the screen reader, in order, and those
// taken while the computer was on turn.
struct Speaker {
    BoardNarration narration;
    const NarratedView* view = nullptr;
    QStringList heard;
    QStringList computer;
    void take() {
        if (const QString text = narration.take(); !text.isEmpty()) {
            heard << text;
            if (view && view->sides[static_cast<std::size_t>(view->onTurn)] == SideKind::Computer) {
                computer << text;
            }
        }
    }
};

class SpeakingCues final : public CuePlayer {
public:
    explicit SpeakingCues(Speaker& speaker) : speaker_(speaker) {}
    void play(Cue /*cue*/) override { speaker_.take(); }

private:
    Speaker& speaker_;
};

class Flow final : public ScreenFlow {
public:
    void leaveBoard(NextWindow /*next*/) override { over = true; }
    bool over = false;
};

// The player's choice: a pair it knows, else the first card's match if known, else a card it
// has not seen.
int choose(const GameTable& table, const NarratedView& view, int first, std::mt19937& hand) {
    std::vector<int> unseen;
    for (int n = 1; n <= table.places(); ++n) {
        if (table.PicP[n].covered() && n != first) {
            if (!view.seen.contains(n)) {
                unseen.push_back(n);
            }
        }
    }
    if (first > 0) {
        for (const auto& [place, face] : view.seen) {
            if (place != first && face == view.seen.at(first) && table.PicP[place].covered()) {
                return place;
            }
        }
    } else {
        for (const auto& [place, face] : view.seen) {
            for (const auto& [other, otherFace] : view.seen) {
                if (other > place && otherFace == face && table.PicP[place].covered()) {
                    return place;
                }
            }
        }
    }
    if (unseen.empty()) {
        for (int n = 1; n <= table.places(); ++n) {
            if (table.PicP[n].covered() && n != first) {
                return n;
            }
        }
    }
    return unseen[hand() % unseen.size()];
}

struct Turn {
    QStringList heard;    // everything, from the human's first card to the next human's turn
    QStringList computer; // what of it was said while the computer played
};

// Each human turn's utterances: from its first card to the next time a human is on turn.
std::vector<Turn> playedTurns(std::string_view level, int humans, std::uint32_t seed) {
    Difficulty = std::string(level);
    test::ScriptedRandom random(seed);
    Speaker speaker;
    SpeakingCues cues(speaker);
    Flow flow;
    GameTable table(random, cues, flow);
    table.setUp({humans, true, board8x8});
    table.load();
    NarratedView view(speaker.narration);
    table.attachView(&view);
    speaker.view = &view;
    std::mt19937 hand(seed);
    std::vector<Turn> turns;
    while (!flow.over && turns.size() < 2000) {
        speaker.heard.clear();
        speaker.computer.clear();
        const int first = choose(table, view, 0, hand);
        table.PicP_Click(first);
        speaker.take();
        if (flow.over) {
            break;
        }
        table.PicP_Click(choose(table, view, first, hand));
        speaker.take();
        turns.push_back({speaker.heard, speaker.computer});
    }
    return turns;
}

} // namespace

class NarrationWordsTest : public QObject {
    Q_OBJECT

private slots:
    void wordsAreBounded_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("humans");
        QTest::newRow("Amater") << QString::fromLatin1(level::Amater.data()) << 1;
        QTest::newRow("Profesional") << QString::fromLatin1(level::Profesional.data()) << 1;
        QTest::newRow("two players, Profesional")
            << QString::fromLatin1(level::Profesional.data()) << 2;
    }

    // A computer attempt is one sentence of at most seven words (its name, two faces of up to
    // two words with their places, and a pair's word), said once: no place of it comes again
    // in the same turn, nor in the hand-over after it. A player's turn is heard in 15 words or
    // fewer in the median game turn, and in no more than 40 in nine turns of ten.
    void wordsAreBounded() {
        QFETCH(QString, level);
        QFETCH(int, humans);
        const QRegularExpression score(QStringLiteral("^(Vy \\d|Počítač \\d|Hráč \\d+: \\d)"));
        const QRegularExpression number(QStringLiteral("\\d+"));
        std::vector<int> perTurn;
        for (const std::uint32_t seed : {3u, 77u, 2024u, 31337u}) {
            for (const Turn& turn : playedTurns(level.toStdString(), humans, seed)) {
                int words = 0;
                for (const QString& line : turn.heard) {
                    words += wordsOf(line);
                }
                std::vector<QString> places;
                for (const QString& line : turn.computer) {
                    for (const QString& sentence : line.split(QStringLiteral(". "))) {
                        if (score.match(sentence).hasMatch() || sentence.startsWith("Konec")) {
                            continue;
                        }
                        QVERIFY2(wordsOf(sentence) <= 7, qPrintable(sentence));
                        for (auto m = number.globalMatch(sentence); m.hasNext();) {
                            const QString place = m.next().captured();
                            QVERIFY2(std::ranges::find(places, place) == places.end(),
                                     qPrintable(turn.computer.join(QLatin1Char('|'))));
                            places.push_back(place);
                        }
                    }
                }
                // The hand-over says none of it again.
                if (!turn.computer.isEmpty() && turn.heard.back() != turn.computer.back()) {
                    for (auto m = number.globalMatch(turn.heard.back()); m.hasNext();) {
                        QVERIFY2(std::ranges::find(places, m.next().captured()) == places.end(),
                                 qPrintable(turn.heard.back()));
                    }
                }
                perTurn.push_back(words);
            }
        }
        QVERIFY(perTurn.size() > 40);
        std::ranges::sort(perTurn);
        const int median = perTurn[perTurn.size() / 2];
        const int ninety = perTurn[perTurn.size() * 9 / 10];
        qInfo("%zu turns: median %d words, 90 %% %d, most %d", perTurn.size(), median, ninety,
              perTurn.back());
        QVERIFY2(median <= 15, qPrintable(QString::number(median)));
        QVERIFY2(ninety <= 40, qPrintable(QString::number(ninety)));
    }
};

} // namespace dublo

QTEST_GUILESS_MAIN(dublo::NarrationWordsTest)
#include "narration_words_test.moc"
