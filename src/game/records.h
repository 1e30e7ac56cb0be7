// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/board.h"
#include "game/clock.h"
#include "game/table_view.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dublo {

// How a recorded game ended: one of the outcomes of a finished board, or left unfinished
// (Escape, or the window closed, after the first card).
enum class Ending { HumanWins, ComputerWins, Draw, Solo, Left };

struct SideRecord {
    SideKind kind = SideKind::Human;
    std::string name; // as the board showed it
    int pairs = 0;
    friend bool operator==(const SideRecord&, const SideRecord&) = default;
};

// One game as the records keep it.
struct GameRecord {
    std::int64_t endedAt = 0;      // wall-clock seconds since 1970 (UTC)
    std::int64_t milliseconds = 0; // from the first card turned to the end
    BoardSize board = board8x8;
    std::string level; // the computer's level; empty when the computer did not play
    std::vector<SideRecord> sides;
    int turns = 0; // attempts of two cards, all sides together
    Ending ending = Ending::Draw;
    int winner = -1; // the side with the most pairs; -1 for a draw or a game left
    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// Who played whom: one or more people against the computer, one player alone, or people
// against each other.
enum class Match { AgainstComputer, Solo, People };
Match matchOf(const GameRecord& game);

// How far the game went the players' way, as the chart draws it: against the computer the
// people's best pairs less the computer's; between people the winner's lead over the next;
// solo the pairs less the misses (a game without a miss scores its pairs).
int marginOf(const GameRecord& game);

// What the records page shows of one kind of game on one board at one level.
struct Tally {
    int games = 0; // left ones included
    int wins = 0;  // a person won (against the computer), or someone did (between people)
    int draws = 0;
    int losses = 0; // the computer won
    int left = 0;
    int bestScore = 0;                 // the most pairs a person took in a finished game
    int longestStreak = 0;             // wins in a row; a game left neither counts nor breaks it
    int streak = 0;                    // the wins in a row up to the last game
    int fewestTurns = 0;               // solo, finished; 0 before the first
    std::int64_t bestMilliseconds = 0; // solo, finished; 0 before the first
    std::map<std::string, int> winsByName; // between people
    friend bool operator==(const Tally&, const Tally&) = default;
};

struct TallyKey {
    Match match = Match::AgainstComputer;
    BoardSize board = board8x8;
    std::string level;
    auto operator<=>(const TallyKey& other) const {
        if (const auto order = match <=> other.match; order != 0) {
            return order;
        }
        if (const auto order = board.columns <=> other.board.columns; order != 0) {
            return order;
        }
        return level <=> other.level;
    }
    bool operator==(const TallyKey&) const = default;
};

TallyKey keyOf(const GameRecord& game);

// The counting of wins, streaks and bests, game by game in the order they ended.
class Tallies {
public:
    void add(const GameRecord& game);
    // Starts a kind of game from totals kept when its older games were dropped.
    void setTotal(const TallyKey& key, const Tally& tally) { tallies_[key] = tally; }
    const std::map<TallyKey, Tally>& all() const { return tallies_; }
    friend bool operator==(const Tallies&, const Tallies&) = default;

private:
    std::map<TallyKey, Tally> tallies_;
};

// The records file, a text file of lines, UTF-8:
//   dublo records 1                       the first line: the format and its version
//   totals <TAB> fields… <TAB> checksum   what older, dropped games added up to, a line a kind
//   game <TAB> fields… <TAB> checksum     one finished or left game, oldest first
// Every line but the first ends in the CRC-32 of what stands before its last tab, in eight hex
// digits: a line torn by a kill or a full disk, or changed by hand, does not match and is
// skipped. Blank lines are skipped. The fields are in encodeGame() and encodeTotal().
inline constexpr std::string_view recordsHeader = "dublo records 1";

std::uint32_t crc32(std::string_view bytes);
std::string encodeGame(const GameRecord& game);
std::string encodeTotal(const TallyKey& key, const Tally& tally);

// What a records file holds.
class RecordsContent {
public:
    // Takes one line after the header; false (and nothing taken) for a damaged line.
    bool addLine(std::string_view line);

    const std::vector<GameRecord>& games() const { return games_; }
    void addGame(GameRecord game) { games_.push_back(std::move(game)); }
    // Every game counted: the totals, then each game kept.
    Tallies tallies() const;
    // The oldest games go into the totals until the file's lines take `bytes` at most.
    void dropOldest(std::size_t bytes);
    // The whole file, header first.
    std::string text() const;

private:
    std::map<TallyKey, Tally> totals_;
    std::vector<GameRecord> games_;
};

// Where the recorder hands a game once it has ended.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    virtual void keep(const GameRecord& game) = 0;
};

// Follows the facts the table tells and hands every game that began to the sink when it ends:
// finished, or left. A game that never began (no card turned) is not recorded. The recorder
// also knows the turns and the time of the game so far, for the board to show.
class GameRecorder final : public TableView {
public:
    // A side's name as the board shows it, from the table the game was dealt with.
    using Namer = std::function<std::string(const TableShown& table, int side)>;
    GameRecorder(Clock& clock, Namer name);

    // Where finished games go; nullptr keeps none.
    void setSink(RecordSink* sink) { sink_ = sink; }

    bool begun() const { return begun_ && !over_; }
    int turns() const { return turns_; }
    // From the first card to now, or to the end of a game that is over; 0 before the first.
    std::int64_t milliseconds();

    void tableShown(const TableShown& table) override;
    void cardTurned(int side, int place, Picture picture) override;
    void pairFound(int side, int first, int second, Picture picture) override;
    void pairTaken(int, int, int, Picture, const std::vector<int>&) override {}
    void missed(int side) override;
    void cardsCovered(int) override {}
    void gameOver(const GameOver& over) override;
    void gameLeft() override;

private:
    void finish(Ending ending, int winner, const std::vector<int>& pairs, int turns);

    Clock& clock_;
    Namer name_;
    RecordSink* sink_ = nullptr;
    TableShown table_; // as dealt
    std::vector<SideKind> sides_;
    BoardSize board_ = board8x8;
    std::vector<int> pairs_;
    int turns_ = 0;
    bool begun_ = false;
    bool over_ = false;
    std::int64_t started_ = 0;
    std::int64_t ended_ = 0;
};

// The records as tab-separated text, a header line and one game a line, oldest first.
std::string recordsTable(const std::vector<GameRecord>& games);

} // namespace dublo
