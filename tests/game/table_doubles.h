#pragma once
// Test doubles for the game table: a scripted random source, recording fakes of the
// cue player, the board view and the screen flow, and helpers that script a deal.

#include "game/cue_player.h"
#include "game/difficulty.h"
#include "game/game_table.h"
#include "game/picture.h"
#include "game/random_source.h"
#include "game/table_view.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dublo::test {

// The largest number the program's generator yields: 1 - 2^-24.
inline constexpr double LargestR = 1.0 - 1.0 / 16777216.0;

// The r that draws board place 1..64 (r * 63 + 1 rounds to it).
inline constexpr double placeR(int place) {
    return place >= PlaceCount ? LargestR : (place - 1) / 63.0;
}

// The r that rolls value 0..scale at r * scale.
inline constexpr double rollR(int value, int scale) {
    return value >= scale ? LargestR : static_cast<double>(value) / scale;
}

// Returns the scripted numbers first, in order; once they run out it goes on with a
// seeded std::mt19937 (multiples of 2^-24, like the program's generator), so loops
// without a bound still end. Reseeding never touches the script; it re-seeds the
// fallback from a fixed seed and the reseed count, so runs stay repeatable.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::uint32_t seed = 20240613u) : seed_(seed), fallback_(seed) {}

    void push(double r) {
        EXPECT_TRUE(r >= 0.0 && r < 1.0) << "scripted r out of [0, 1): " << r;
        script_.push_back(r);
    }
    void push(std::initializer_list<double> rs) {
        for (const double r : rs) {
            push(r);
        }
    }
    void pushPlaces(std::initializer_list<int> places) {
        for (const int place : places) {
            push(placeR(place));
        }
    }

    double next() override {
        ++draws_;
        if (!script_.empty()) {
            const double r = script_.front();
            script_.pop_front();
            return r;
        }
        ++fallbackDraws_;
        return static_cast<double>(fallback_() >> 8) * (1.0 / 16777216.0);
    }

    void reseedFromClock() override {
        drawsAtReseed_.push_back(draws_);
        fallback_.seed(seed_ + static_cast<std::uint32_t>(drawsAtReseed_.size()));
    }

    int draws() const { return draws_; }
    int fallbackDraws() const { return fallbackDraws_; }
    int reseeds() const { return static_cast<int>(drawsAtReseed_.size()); }
    // The value of draws() at each reseed, in order.
    const std::vector<int>& drawsAtReseed() const { return drawsAtReseed_; }
    std::size_t scriptedLeft() const { return script_.size(); }

private:
    std::uint32_t seed_;
    std::mt19937 fallback_;
    std::deque<double> script_;
    int draws_ = 0;
    int fallbackDraws_ = 0;
    std::vector<int> drawsAtReseed_;
};

// Where each face 1..32 lies: layout[face - 1] = its two places.
using Layout = std::array<std::pair<int, int>, PairCount>;

// Face k on places 2k - 1 and 2k: neighbours in each row hold one pair.
inline Layout neighbourLayout() {
    Layout layout{};
    for (int face = 1; face <= PairCount; ++face) {
        layout[static_cast<std::size_t>(face - 1)] = {2 * face - 1, 2 * face};
    }
    return layout;
}

// Scripts the draws of a deal that puts every face straight onto its two places.
inline void scriptDeal(ScriptedRandom& random, const Layout& layout) {
    for (const auto& [a, b] : layout) {
        random.pushPlaces({a, b});
    }
}

// The board as it stands at one moment.
struct Snapshot {
    std::array<Place, PlaceCount> places{};
    std::string hrac;
    std::string poc;
    int pairsFound = 0;
    int playerPairs = 0;
    int computerPairs = 0;
    int clickNo = 0;
    bool playerOnTurn = false;
    std::pair<int, int> computerPick{};
    int draws = 0;

    const Place& at(int place) const { return places[static_cast<std::size_t>(place - 1)]; }
    bool faceUp(int place) const { return at(place).visible && !at(place).picture.isBack(); }
    bool covered(int place) const { return at(place).covered(); }
    bool removed(int place) const { return !at(place).visible; }
    std::vector<int> faceUpPlaces() const {
        std::vector<int> up;
        for (int n = 1; n <= PlaceCount; ++n) {
            if (faceUp(n)) {
                up.push_back(n);
            }
        }
        return up;
    }
    int removedCount() const {
        int count = 0;
        for (int n = 1; n <= PlaceCount; ++n) {
            count += removed(n) ? 1 : 0;
        }
        return count;
    }
    // Every place still on the board shows the back.
    bool allCovered() const {
        for (int n = 1; n <= PlaceCount; ++n) {
            if (!removed(n) && !covered(n)) {
                return false;
            }
        }
        return true;
    }
};

inline Snapshot snapshotOf(const GameTable& table, const ScriptedRandom* random) {
    Snapshot shot;
    for (int n = 1; n <= PlaceCount; ++n) {
        shot.places[static_cast<std::size_t>(n - 1)] = table.PicP[n];
    }
    shot.hrac = table.Hrac;
    shot.poc = table.Poc;
    shot.pairsFound = table.PairsFound;
    shot.playerPairs = table.PlayerPairs;
    shot.computerPairs = table.ComputerPairs;
    shot.clickNo = table.ClickNo;
    shot.playerOnTurn = table.PlayerOnTurn;
    shot.computerPick = {table.ComputerPick[1], table.ComputerPick[2]};
    shot.draws = random ? random->draws() : 0;
    return shot;
}

enum class EventKind { PlaceChanged, CaptionsChanged, ShowChanges, Cue, LeaveBoard };

struct Event {
    EventKind kind;
    int place = 0;     // PlaceChanged
    std::string cue;   // Cue
    NextWindow next{}; // LeaveBoard
    Snapshot board;    // the board when the event happened
};

// One log for all three fakes, so the order between sounds, screen updates and the
// hand-over is kept.
class EventLog {
public:
    void watch(const GameTable& table, const ScriptedRandom* random) {
        table_ = &table;
        random_ = random;
    }
    // Place changes come in bursts of 64 (every cover); long games can leave them out.
    void keepPlaceChanges(bool keep) { keepPlaceChanges_ = keep; }

    void record(EventKind kind, int place = 0, std::string_view cue = {}, NextWindow next = {}) {
        if (kind == EventKind::PlaceChanged && !keepPlaceChanges_) {
            return;
        }
        Event event{kind, place, std::string(cue), next, {}};
        if (table_) {
            event.board = snapshotOf(*table_, random_);
        }
        events_.push_back(std::move(event));
    }

    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

    std::vector<std::string> cues() const {
        std::vector<std::string> played;
        for (const auto& event : events_) {
            if (event.kind == EventKind::Cue) {
                played.push_back(event.cue);
            }
        }
        return played;
    }
    std::vector<const Event*> cueEvents(std::string_view cue) const {
        std::vector<const Event*> found;
        for (const auto& event : events_) {
            if (event.kind == EventKind::Cue && event.cue == cue) {
                found.push_back(&event);
            }
        }
        return found;
    }
    std::vector<NextWindow> leaves() const {
        std::vector<NextWindow> nexts;
        for (const auto& event : events_) {
            if (event.kind == EventKind::LeaveBoard) {
                nexts.push_back(event.next);
            }
        }
        return nexts;
    }
    // Index of the first event at or after `from` that satisfies `test`, if any.
    template <typename Test>
    std::optional<std::size_t> find(Test test, std::size_t from = 0) const {
        for (std::size_t i = from; i < events_.size(); ++i) {
            if (test(events_[i])) {
                return i;
            }
        }
        return std::nullopt;
    }

private:
    const GameTable* table_ = nullptr;
    const ScriptedRandom* random_ = nullptr;
    bool keepPlaceChanges_ = true;
    std::vector<Event> events_;
};

class FakeCues final : public CuePlayer {
public:
    explicit FakeCues(EventLog& log) : log_(log) {}
    void play(std::string_view cue) override { log_.record(EventKind::Cue, 0, cue); }

private:
    EventLog& log_;
};

class FakeView final : public TableView {
public:
    explicit FakeView(EventLog& log) : log_(log) {}
    void placeChanged(int place) override { log_.record(EventKind::PlaceChanged, place); }
    void captionsChanged() override { log_.record(EventKind::CaptionsChanged); }
    void showChanges() override { log_.record(EventKind::ShowChanges); }

private:
    EventLog& log_;
};

class FakeFlow final : public ScreenFlow {
public:
    explicit FakeFlow(EventLog& log) : log_(log) {}
    void leaveBoard(NextWindow next) override { log_.record(EventKind::LeaveBoard, 0, {}, next); }

private:
    EventLog& log_;
};

// A game table wired to the fakes, with the view attached and the log watching it.
struct TableRig {
    explicit TableRig(std::uint32_t seed = 20240613u) : random(seed) {
        table.attachView(&view);
        log.watch(table, &random);
    }
    TableRig(const TableRig&) = delete;
    TableRig& operator=(const TableRig&) = delete;

    // Loads the board with every face scripted onto the places the layout gives.
    void load(const Layout& layout = neighbourLayout()) {
        scriptDeal(random, layout);
        table.load();
    }

    ScriptedRandom random;
    EventLog log;
    FakeCues cues{log};
    FakeView view{log};
    FakeFlow flow{log};
    GameTable table{random, cues, flow};
};

// Pushes the rolls that open one computer attempt at `level` with `taken` pairs shown
// on the two score labels: none at Amater, one (r * 7) at Pokrocily, and at
// Profesional r * 4, then r * 3, r * 2, r * 1 as the sum passes 10, 20 and 27. Every
// roll but the last gives 0; the last gives `last`, so 1 makes the attempt a peek.
inline void scriptRolls(ScriptedRandom& random, std::string_view levelText, int taken, int last) {
    if (levelText == level::Pokrocily) {
        random.push(rollR(last, 7));
    } else if (levelText == level::Profesional) {
        std::vector<int> scales{4};
        for (const auto& [above, scale] : {std::pair{10, 3}, {20, 2}, {27, 1}}) {
            if (taken > above) {
                scales.push_back(scale);
            }
        }
        for (std::size_t i = 0; i < scales.size(); ++i) {
            random.push(rollR(i + 1 == scales.size() ? last : 0, scales[i]));
        }
    }
}

// One plain computer attempt that turns places a and b.
inline void scriptPlainAttempt(ScriptedRandom& random, std::string_view levelText, int taken, int a,
                               int b) {
    scriptRolls(random, levelText, taken, 0);
    random.pushPlaces({a, b});
}

// Takes faces 1..(player + computer) off a board dealt with `layout`, as if the game
// had got that far: places hidden and covered, counters and captions in step.
inline void setTaken(GameTable& table, const Layout& layout, int player, int computer) {
    for (int face = 1; face <= player + computer; ++face) {
        const auto& [a, b] = layout[static_cast<std::size_t>(face - 1)];
        table.PicP[a].visible = false;
        table.PicP[b].visible = false;
    }
    table.PlayerPairs = static_cast<std::int16_t>(player);
    table.ComputerPairs = static_cast<std::int16_t>(computer);
    table.PairsFound = static_cast<std::int16_t>(player + computer);
    table.Hrac = std::to_string(player);
    table.Poc = std::to_string(computer);
}

} // namespace dublo::test
