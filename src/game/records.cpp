// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "game/records.h"

#include "game/difficulty.h"
#include "game/game_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace dublo {

namespace {

// Turns games into lines of tab-separated text and back, and sums them up by kind of game.
// GameRecorder follows a table's events, builds a GameRecord in finish() and hands it to its sink.
// RecordsContent reads lines back through fieldsOf() and FieldReader, holds single games beside
// totals of older ones, and writes both in text(). The encoding and decoding functions must treat
// the same fields in the same order, since a field is known only by its position. Each game or
// totals line ends in a checksum, and a line that fails it is refused whole.
constexpr std::string_view gameTag = "game";
constexpr std::string_view totalTag = "totals";
constexpr std::string_view noLevel = "-";
// The humans and one computer; it limits the sides a line may name and sets the number of side
// columns in recordsTable().
constexpr int mostSides = mostHumans + 1;

struct Named {
    Ending ending;
    std::string_view word;
};
// These words are written into the lines and looked up again when reading, so changing one makes
// lines that hold the old word unreadable.
constexpr std::array<Named, 5> endingWords{{{Ending::HumanWins, "won"},
                                            {Ending::ComputerWins, "lost"},
                                            {Ending::Draw, "draw"},
                                            {Ending::Solo, "solo"},
                                            {Ending::Left, "left"}}};
// The order must follow the values of Match: encodeTotal() indexes this array with the enum, and
// decodeTotal() casts the index found back to it.
constexpr std::array<std::string_view, 3> matchWords{"computer", "solo", "people"};

std::string_view wordOf(Ending ending) {
    for (const Named& named : endingWords) {
        if (named.ending == ending) {
            return named.word;
        }
    }
    return "left";
}

// A name as a field: no tab or line break inside it.
std::string fieldOf(std::string_view text) {
    std::string field(text);
    std::replace_if(
        field.begin(), field.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; },
        ' ');
    return field;
}

std::string boardField(BoardSize board) {
    return std::to_string(board.columns) + "x" + std::to_string(board.rows);
}

// An empty level is written as "-", which FieldReader::level() turns back into an empty text.
std::string levelField(const std::string& level) {
    return level.empty() ? std::string(noLevel) : fieldOf(level);
}

// Appends the checksum of the line so far and the line's end.
std::string sealed(std::string line) {
    // Eight hex digits and the terminating zero. The leading zeros matter, as fieldsOf() accepts a
    // checksum of exactly eight characters.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", crc32(line));
    line += '\t';
    line += digits;
    return line;
}

// The fields of a line, checked against its checksum; nothing for a damaged line.
std::optional<std::vector<std::string_view>> fieldsOf(std::string_view line) {
    // A line that picked up a carriage return before its line feed still reads, since the checksum
    // was made without it.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // The checksum is what follows the last tab. It covers everything before that tab, but not the
    // tab itself.
    const std::size_t last = line.rfind('\t');
    if (last == std::string_view::npos || line.size() - last - 1 != 8) {
        return std::nullopt;
    }
    std::uint32_t sum = 0;
    const std::string_view digits = line.substr(last + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + 8, sum, 16);
    if (error != std::errc() || end != digits.data() + 8 || sum != crc32(line.substr(0, last))) {
        return std::nullopt;
    }
    // The fields are views into the line passed in, so that text must outlive them. There is at
    // least one field, even if empty, which lets addLine() call front() without a test.
    std::vector<std::string_view> fields;
    std::string_view rest = line.substr(0, last);
    for (;;) {
        const std::size_t tab = rest.find('\t');
        fields.push_back(rest.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        rest.remove_prefix(tab + 1);
    }
}

// Reads the fields one after another, each checked; a failed read spoils the rest.
class FieldReader {
public:
    explicit FieldReader(const std::vector<std::string_view>& fields) : fields_(fields) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return next_ == fields_.size(); }

    std::string_view text() {
        if (!ok_ || next_ >= fields_.size()) {
            ok_ = false;
            return {};
        }
        return fields_[next_++];
    }
    template <typename Number> Number number(Number lowest, Number highest) {
        const std::string_view field = text();
        Number value{};
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        // The number must fill the whole field and lie within both limits, so "12x" and an empty
        // field fail.
        if (!ok_ || error != std::errc() || end != field.data() + field.size() || value < lowest ||
            value > highest) {
            ok_ = false;
            // Even a failed read gives a value within the limits, so later reads that depend on
            // it, such as the winner's range from the number of sides, still get a sensible range.
            return lowest;
        }
        return value;
    }
    BoardSize board() {
        const std::string_view field = text();
        for (const BoardSize size : boardSizes) {
            // Compares with the text boardField() would write, so only the sizes in boardSizes are
            // accepted.
            if (field == boardField(size)) {
                return size;
            }
        }
        ok_ = false;
        return board8x8;
    }
    std::string level() {
        const std::string_view field = text();
        return field == noLevel ? std::string() : std::string(field);
    }
    template <typename Word, std::size_t size>
    std::size_t choice(const std::array<Word, size>& words, auto wordOfEntry) {
        const std::string_view field = text();
        for (std::size_t i = 0; i < size; ++i) {
            if (wordOfEntry(words[i]) == field) {
                return i;
            }
        }
        ok_ = false;
        // Index 0 is valid for the array, so a caller may use it at once; the failure shows in
        // ok().
        return 0;
    }

private:
    const std::vector<std::string_view>& fields_;
    std::size_t next_ = 1; // after the tag
    bool ok_ = true;
};

constexpr int mostPairs = 32;
constexpr int mostTurns = 1'000'000;
// 2^40 limits both times. As milliseconds it is about 34.8 years, as seconds about a thousand
// times that.
constexpr std::int64_t latest = std::int64_t{1} << 40;

std::optional<GameRecord> decodeGame(const std::vector<std::string_view>& fields) {
    FieldReader read(fields);
    GameRecord game;
    game.endedAt = read.number<std::int64_t>(0, latest);
    game.milliseconds = read.number<std::int64_t>(0, latest);
    game.board = read.board();
    game.level = read.level();
    game.ending =
        endingWords[read.choice(endingWords, [](const Named& named) { return named.word; })].ending;
    const int sides = read.number(1, mostSides);
    // The number of sides is read first because it limits the winner: with three sides, -1 to 2
    // are allowed, -1 meaning no single winner.
    game.winner = read.number(-1, sides - 1);
    game.turns = read.number(0, mostTurns);
    for (int side = 0; read.ok() && side < sides; ++side) {
        SideRecord record;
        const std::string_view kind = read.text();
        // After a failed read text() is empty and matches neither word, so this also ends a line
        // that breaks off.
        if (kind != "person" && kind != "computer") {
            return std::nullopt;
        }
        record.kind = kind == "computer" ? SideKind::Computer : SideKind::Human;
        record.name = std::string(read.text());
        record.pairs = read.number(0, mostPairs);
        game.sides.push_back(std::move(record));
    }
    // Fields left over count as damage too, so a line whose number of sides does not fit its
    // contents is refused.
    if (!read.ok() || !read.atEnd()) {
        return std::nullopt;
    }
    return game;
}

// On false, `key` and `tally` may be partly filled and must not be used; addLine() passes local
// ones and drops them.
bool decodeTotal(const std::vector<std::string_view>& fields, TallyKey& key, Tally& tally) {
    FieldReader read(fields);
    key.match = static_cast<Match>(read.choice(matchWords, [](std::string_view w) { return w; }));
    key.board = read.board();
    key.level = read.level();
    constexpr int most = 1 << 30;
    tally.games = read.number(0, most);
    tally.wins = read.number(0, most);
    tally.draws = read.number(0, most);
    tally.losses = read.number(0, most);
    tally.left = read.number(0, most);
    tally.bestScore = read.number(0, mostPairs);
    tally.longestStreak = read.number(0, most);
    tally.streak = read.number(0, most);
    tally.fewestTurns = read.number(0, mostTurns);
    tally.bestMilliseconds = read.number<std::int64_t>(0, latest);
    const int names = read.number(0, 64);
    // The test of ok() stops the loop at the first missing or bad field, so no further names are
    // added from a broken line.
    for (int i = 0; read.ok() && i < names; ++i) {
        const std::string name(read.text());
        tally.winsByName[name] = read.number(0, most);
    }
    return read.ok() && read.atEnd();
}

} // namespace

// One computer among the sides decides it, however many humans play; only without one does the
// number of sides count.
Match matchOf(const GameRecord& game) {
    const bool computer =
        std::any_of(game.sides.begin(), game.sides.end(),
                    [](const SideRecord& s) { return s.kind == SideKind::Computer; });
    if (computer) {
        return Match::AgainstComputer;
    }
    return game.sides.size() == 1 ? Match::Solo : Match::People;
}

int marginOf(const GameRecord& game) {
    switch (matchOf(game)) {
    case Match::Solo:
        // Each pair counts two and each turn costs one: 18 pairs in 30 turns give 6, and a game
        // without a miss gives its number of pairs.
        return game.sides.empty() ? 0 : 2 * game.sides.front().pairs - game.turns;
    case Match::AgainstComputer: {
        int people = 0;
        int computer = 0;
        // Takes the best human and the computer's pairs. With humans at 10 and 12 and the computer
        // at 9 the result is 3; it is negative when the computer is ahead.
        for (const SideRecord& side : game.sides) {
            (side.kind == SideKind::Computer ? computer : people) =
                std::max(side.kind == SideKind::Computer ? computer : people, side.pairs);
        }
        return people - computer;
    }
    case Match::People:
        break;
    }
    std::vector<int> pairs;
    for (const SideRecord& side : game.sides) {
        pairs.push_back(side.pairs);
    }
    // Sorting through reverse iterators puts the highest first, so 10, 14, 8 gives 14 - 10 = 4,
    // and a tie at the top gives 0.
    std::sort(pairs.rbegin(), pairs.rend());
    return pairs.size() < 2 ? 0 : pairs[0] - pairs[1];
}

// The level separates totals only for games against the computer. In other games it is left out,
// so that it cannot split one kind into several.
TallyKey keyOf(const GameRecord& game) {
    const Match match = matchOf(game);
    return {match, game.board, match == Match::AgainstComputer ? game.level : std::string()};
}

void Tallies::add(const GameRecord& game) {
    Tally& tally = tallies_[keyOf(game)];
    ++tally.games;
    // A game left unfinished counts in `games` and `left` only. It returns before the streak is
    // touched, so it neither lengthens nor breaks one.
    if (game.ending == Ending::Left) {
        ++tally.left;
        return;
    }
    for (const SideRecord& side : game.sides) {
        // Solo games are left out because a finished one always holds all the pairs of its board,
        // which says nothing about the play.
        if (side.kind == SideKind::Human && matchOf(game) != Match::Solo) {
            tally.bestScore = std::max(tally.bestScore, side.pairs);
        }
    }
    switch (game.ending) {
    case Ending::HumanWins:
        ++tally.wins;
        ++tally.streak;
        tally.longestStreak = std::max(tally.longestStreak, tally.streak);
        // Wins are kept by name only when people play each other, and the index is checked before
        // it is used on the sides.
        if (matchOf(game) == Match::People && game.winner >= 0 &&
            static_cast<std::size_t>(game.winner) < game.sides.size()) {
            ++tally.winsByName[game.sides[static_cast<std::size_t>(game.winner)].name];
        }
        break;
    case Ending::ComputerWins:
        ++tally.losses;
        tally.streak = 0;
        break;
    case Ending::Draw:
        ++tally.draws;
        tally.streak = 0;
        break;
    case Ending::Solo:
        // Zero stands for no result yet, so the first solo game sets the value instead of losing
        // to it in min(). The best time below works the same way.
        tally.fewestTurns =
            tally.fewestTurns == 0 ? game.turns : std::min(tally.fewestTurns, game.turns);
        tally.bestMilliseconds = tally.bestMilliseconds == 0
                                     ? game.milliseconds
                                     : std::min(tally.bestMilliseconds, game.milliseconds);
        break;
    case Ending::Left:
        break;
    }
}

std::uint32_t crc32(std::string_view bytes) {
    // The table is built once, at the first call. Entry n is what eight single-bit steps make of
    // the byte n, so the loop below can take a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    // Starting with all bits set makes leading zero bytes count. With the inversion at the end, an
    // empty text gives 0 and "123456789" gives cbf43926.
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char c : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFFU] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

// game, ended (seconds since 1970), length (ms), board, level or -, won|lost|draw|solo|left,
// winner (side index or -1), turns, sides, then for each side person|computer, name, pairs.
std::string encodeGame(const GameRecord& game) {
    std::string line(gameTag);
    const auto add = [&line](const std::string& field) {
        line += '\t';
        line += field;
    };
    add(std::to_string(game.endedAt));
    add(std::to_string(game.milliseconds));
    add(boardField(game.board));
    add(levelField(game.level));
    add(std::string(wordOf(game.ending)));
    // The number of sides goes ahead of the winner because decodeGame() needs it to limit the
    // winner's index.
    add(std::to_string(game.sides.size()));
    add(std::to_string(game.winner));
    add(std::to_string(game.turns));
    for (const SideRecord& side : game.sides) {
        add(side.kind == SideKind::Computer ? "computer" : "person");
        // fieldOf() turns a tab or line break in a name into a space, which would otherwise split
        // the field or the line and shift everything after it.
        add(fieldOf(side.name));
        add(std::to_string(side.pairs));
    }
    return sealed(std::move(line));
}

// totals, computer|solo|people, board, level or -, games, wins, draws, losses, left, best
// score, longest streak, streak, fewest turns, best time (ms), names, then name and wins each.
std::string encodeTotal(const TallyKey& key, const Tally& tally) {
    std::string line(totalTag);
    const auto add = [&line](const std::string& field) {
        line += '\t';
        line += field;
    };
    add(std::string(matchWords[static_cast<std::size_t>(key.match)]));
    add(boardField(key.board));
    add(levelField(key.level));
    // The order here is the order in which decodeTotal() reads the numbers. Change both together,
    // or counts end up in each other's place.
    for (const std::int64_t number :
         {std::int64_t{tally.games}, std::int64_t{tally.wins}, std::int64_t{tally.draws},
          std::int64_t{tally.losses}, std::int64_t{tally.left}, std::int64_t{tally.bestScore},
          std::int64_t{tally.longestStreak}, std::int64_t{tally.streak},
          std::int64_t{tally.fewestTurns}, tally.bestMilliseconds}) {
        add(std::to_string(number));
    }
    add(std::to_string(tally.winsByName.size()));
    for (const auto& [name, wins] : tally.winsByName) {
        add(fieldOf(name));
        add(std::to_string(wins));
    }
    return sealed(std::move(line));
}

bool RecordsContent::addLine(std::string_view line) {
    const auto fields = fieldsOf(line);
    if (!fields) {
        return false;
    }
    if (fields->front() == gameTag) {
        if (auto game = decodeGame(*fields)) {
            // Games stay in the order in which their lines are added. dropOldest() takes them from
            // the front, so the oldest must be added first.
            games_.push_back(std::move(*game));
            return true;
        }
        return false;
    }
    if (fields->front() == totalTag) {
        TallyKey key;
        Tally tally;
        if (decodeTotal(*fields, key, tally)) {
            // A later totals line with the same key replaces the earlier one; the two are not
            // added up.
            totals_[key] = std::move(tally);
            return true;
        }
    }
    return false;
}

Tallies RecordsContent::tallies() const {
    Tallies tallies;
    // The totals go in first, as they stand for older games. The single games are then added on
    // top in order, so a streak carries on from the totals into them.
    for (const auto& [key, tally] : totals_) {
        tallies.setTotal(key, tally);
    }
    for (const GameRecord& game : games_) {
        tallies.add(game);
    }
    return tallies;
}

void RecordsContent::dropOldest(std::size_t bytes) {
    // Adds up the length of what text() would write, with one byte for each line's end, and must
    // be kept in step with it.
    std::size_t size = recordsHeader.size() + 1;
    for (const auto& [key, tally] : totals_) {
        size += encodeTotal(key, tally).size() + 1;
    }
    std::vector<std::size_t> lengths;
    for (const GameRecord& game : games_) {
        lengths.push_back(encodeGame(game).size() + 1);
        size += lengths.back();
    }
    // A kind of game not in the totals yet adds a line of its own to them.
    constexpr std::size_t totalLine = 160;
    Tallies folded;
    for (const auto& [key, tally] : totals_) {
        folded.setTotal(key, tally);
    }
    std::size_t dropped = 0;
    // Folds games into the totals from the oldest on until the text fits. With 10100 bytes, a
    // limit of 10000 and lines of 60 bytes whose kinds already have totals, two games go and 9980
    // remain. If the totals alone are over the limit, the loop ends when no games are left.
    while (dropped < games_.size() && size > bytes) {
        const GameRecord& game = games_[dropped];
        // Must be asked before add(), which creates the key. The new totals line is counted with a
        // fixed length, so folding the first game of a kind can raise the size for the moment.
        if (!folded.all().contains(keyOf(game))) {
            size += totalLine;
        }
        folded.add(game);
        size -= lengths[dropped];
        ++dropped;
    }
    games_.erase(games_.begin(), games_.begin() + static_cast<std::ptrdiff_t>(dropped));
    totals_ = folded.all();
}

std::string RecordsContent::text() const {
    std::string text(recordsHeader);
    text += '\n';
    for (const auto& [key, tally] : totals_) {
        text += encodeTotal(key, tally);
        text += '\n';
    }
    for (const GameRecord& game : games_) {
        text += encodeGame(game);
        text += '\n';
    }
    return text;
}

GameRecorder::GameRecorder(Clock& clock, Namer name) : clock_(clock), name_(std::move(name)) {}

// The time runs from the first card turned, not from the deal, and stands still once the game is
// over.
std::int64_t GameRecorder::milliseconds() {
    if (!begun_) {
        return 0;
    }
    return (over_ ? ended_ : clock_.steadyMilliseconds()) - started_;
}

void GameRecorder::tableShown(const TableShown& table) {
    table_ = table;
    sides_ = table.sides;
    board_ = table.size;
    // One counter for each side, all at zero; pairFound() checks its side against this size.
    pairs_.assign(sides_.size(), 0);
    turns_ = 0;
    begun_ = false;
    over_ = false;
}

void GameRecorder::cardTurned(int /*side*/, int /*place*/, Picture /*picture*/) {
    if (!begun_) {
        begun_ = true;
        started_ = clock_.steadyMilliseconds();
    }
}

void GameRecorder::pairFound(int side, int, int, Picture) {
    if (side >= 0 && static_cast<std::size_t>(side) < pairs_.size()) {
        ++pairs_[static_cast<std::size_t>(side)];
    }
    // The attempt counts as a turn whether or not the side has a counter. Together with missed()
    // this gives the turns of a game that is left before its end.
    ++turns_;
}

void GameRecorder::missed(int /*side*/) {
    ++turns_;
}

void GameRecorder::gameOver(const GameOver& over) {
    Ending ending = Ending::Draw;
    switch (over.outcome) {
    case Outcome::HumanWins:
        ending = Ending::HumanWins;
        break;
    case Outcome::ComputerWins:
        ending = Ending::ComputerWins;
        break;
    case Outcome::Draw:
        ending = Ending::Draw;
        break;
    case Outcome::Solo:
        ending = Ending::Solo;
        break;
    }
    finish(ending, over.winner, over.scores, over.turns);
}

void GameRecorder::gameLeft() {
    // A board left before any card was turned makes no record, nor does leaving one whose game is
    // already over. The recorder's own counts are used because no GameOver comes with the numbers.
    if (begun_ && !over_) {
        finish(Ending::Left, -1, pairs_, turns_);
    }
}

void GameRecorder::finish(Ending ending, int winner, const std::vector<int>& pairs, int turns) {
    if (over_) {
        return;
    }
    // The end is noted before the test of begun_, so even a game that makes no record is closed
    // and a second call does nothing.
    ended_ = clock_.steadyMilliseconds();
    over_ = true;
    if (!begun_) {
        return;
    }
    GameRecord game;
    // The time of day is used only for when the game ended. The length comes from the steady
    // clock, so setting the system clock during play does not change it.
    game.endedAt = clock_.wallSeconds();
    game.milliseconds = ended_ - started_;
    game.board = board_;
    game.turns = turns;
    game.ending = ending;
    game.winner = winner;
    for (std::size_t side = 0; side < sides_.size(); ++side) {
        SideRecord record;
        record.kind = sides_[side];
        record.name = name_ ? name_(table_, static_cast<int>(side)) : std::string();
        record.pairs = side < pairs.size() ? pairs[side] : 0;
        // The level is kept only when a computer takes part, so other games have an empty level
        // even if one was chosen earlier in the run.
        if (record.kind == SideKind::Computer) {
            game.level = Difficulty;
        }
        game.sides.push_back(std::move(record));
    }
    turns_ = turns;
    // Without a sink the game is closed in the same way, but the record is dropped.
    if (sink_) {
        sink_->keep(game);
    }
}

std::string recordsTable(const std::vector<GameRecord>& games) {
    std::string table = "ended\tseconds\tboard\tlevel\tresult\twinner\tturns";
    for (int side = 1; side <= mostSides; ++side) {
        table += "\tside " + std::to_string(side) + "\tpairs " + std::to_string(side);
    }
    table += '\n';
    for (const GameRecord& game : games) {
        std::tm utc{};
        const std::time_t ended = static_cast<std::time_t>(game.endedAt);
        // The time is broken down in UTC, which is what the Z in the format below states.
        gmtime_r(&ended, &utc);
        char when[32];
        std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
        char seconds[32];
        // The remainder is padded to three digits: 83045 ms is written as 83.045, where plain
        // digits would give 83.45.
        std::snprintf(seconds, sizeof seconds, "%lld.%03lld",
                      static_cast<long long>(game.milliseconds / 1000),
                      static_cast<long long>(game.milliseconds % 1000));
        table += when;
        table += '\t';
        table += seconds;
        table += '\t' + boardField(game.board) + '\t' + fieldOf(game.level) + '\t';
        table += wordOf(game.ending);
        table += '\t';
        // A draw or a game left has winner -1, so its field stays empty but the column remains.
        if (game.winner >= 0 && static_cast<std::size_t>(game.winner) < game.sides.size()) {
            table += fieldOf(game.sides[static_cast<std::size_t>(game.winner)].name);
        }
        table += '\t' + std::to_string(game.turns);
        // Every row gets the columns of all possible sides. A side that did not play gives two
        // empty fields, name and pairs, which keeps the row in line with the heading.
        for (std::size_t side = 0; side < static_cast<std::size_t>(mostSides); ++side) {
            table += '\t';
            if (side < game.sides.size()) {
                table +=
                    fieldOf(game.sides[side].name) + '\t' + std::to_string(game.sides[side].pairs);
            } else {
                table += '\t';
            }
        }
        table += '\n';
    }
    return table;
}

} // namespace dublo
