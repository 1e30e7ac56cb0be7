// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// One log of everything the game and its screens ask of the world around them (cues,
// screen updates, changes of screen, the display switch), in the order they asked, and the
// recording doubles that write into it.

#include "game/cue_player.h"
#include "game/cues.h"
#include "game/game_table.h"
#include "game/picture.h"
#include "game/table_view.h"
#include "media/cue_files.h"
#include "support/scripted_random.h"

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dublo::test {

// The board as it stands at one moment.
struct Snapshot {
    std::array<Place, placeCount> places{};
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
        for (int n = 1; n <= placeCount; ++n) {
            if (faceUp(n)) {
                up.push_back(n);
            }
        }
        return up;
    }
    int removedCount() const {
        int count = 0;
        for (int n = 1; n <= placeCount; ++n) {
            count += removed(n) ? 1 : 0;
        }
        return count;
    }
    // Every place still on the board shows the back.
    bool allCovered() const {
        for (int n = 1; n <= placeCount; ++n) {
            if (!removed(n) && !covered(n)) {
                return false;
            }
        }
        return true;
    }
};

inline Snapshot snapshotOf(const GameTable& table, const ScriptedRandom* random) {
    Snapshot shot;
    for (int n = 1; n <= placeCount; ++n) {
        shot.places[static_cast<std::size_t>(n - 1)] = table.PicP[n];
    }
    shot.hrac = table.Hrac;
    shot.poc = table.Poc;
    shot.pairsFound = table.PairsFound;
    shot.playerPairs = table.PlayerPairs;
    shot.computerPairs = table.ComputerPairs;
    shot.clickNo = table.ClickNo;
    shot.playerOnTurn = table.PlayerOnTurn;
    shot.computerPick = {table.computer().ComputerPick[1], table.computer().ComputerPick[2]};
    shot.draws = random ? random->draws() : 0;
    return shot;
}

enum class EventKind {
    PlaceChanged,
    CaptionsChanged,
    Told, // a fact of the table that changes nothing shown: its name in `call`
    Cue,
    LeaveBoard,
    Navigation,   // a change of screen a menu page asked for, by the call's name
    DisplaySwitch // the notice's "Ano" switching the display
};

struct Event {
    EventKind kind = EventKind::Cue;
    int place = 0;     // PlaceChanged
    Cue cue{};         // Cue
    NextWindow next{}; // LeaveBoard
    std::string call;  // Navigation; Told: the fact
    int side = -1;     // Told: the side that acted, or plays next
    Place told;        // PlaceChanged: what the view was told the place shows
    std::pair<std::string, std::string> toldCaptions; // CaptionsChanged: Hrac, Poc
    Snapshot board; // the board when the event happened, if the log watches one
};

class EventLog {
public:
    // Takes a snapshot of this table (and the draws of this random source) with every
    // event from now on.
    void watch(const GameTable& table, const ScriptedRandom* random) {
        table_ = &table;
        random_ = random;
    }
    // Place changes come in bursts of 64 (every cover); long games can leave them out.
    void keepPlaceChanges(bool keep) { keepPlaceChanges_ = keep; }

    // call: the name of a Navigation's call.
    void record(EventKind kind, int place = 0, std::string_view call = {}, NextWindow next = {},
                Cue cue = {}) {
        skipped_ = kind == EventKind::PlaceChanged && !keepPlaceChanges_;
        if (skipped_) {
            return;
        }
        Event event;
        event.kind = kind;
        event.place = place;
        event.call = call;
        event.cue = cue;
        event.next = next;
        if (table_) {
            event.board = snapshotOf(*table_, random_);
        }
        events_.push_back(std::move(event));
    }

    const std::vector<Event>& events() const { return events_; }
    // The event just recorded, for a double that adds what it was told; a dummy when
    // the event was left out.
    Event& lastEvent() {
        static Event leftOut;
        return events_.empty() || skipped_ ? leftOut : events_.back();
    }
    void clear() { events_.clear(); }

    std::vector<Cue> cues() const {
        std::vector<Cue> played;
        for (const auto& event : events_) {
            if (event.kind == EventKind::Cue) {
                played.push_back(event.cue);
            }
        }
        return played;
    }
    // The cues, changes of screen and display switches in order, one text each: a cue by its
    // wave file's text, a change of screen by the call's name ("openBoard",
    // "leaveBoard(MainMenu)"), the switch as "switchTo1024x768".
    std::vector<std::string> story() const {
        std::vector<std::string> lines;
        for (const auto& event : events_) {
            switch (event.kind) {
            case EventKind::Cue:
                lines.push_back(std::string(cueText(event.cue)) +
                                (event.call.empty() ? "" : " (" + event.call + ")"));
                break;
            case EventKind::Navigation:
                lines.push_back(event.call);
                break;
            case EventKind::LeaveBoard:
                lines.emplace_back(event.next == NextWindow::MainMenu ? "leaveBoard(MainMenu)"
                                                                      : "leaveBoard(LevelWindow)");
                break;
            case EventKind::DisplaySwitch:
                lines.emplace_back("switchTo1024x768");
                break;
            case EventKind::PlaceChanged:
            case EventKind::CaptionsChanged:
            case EventKind::Told:
                break;
            }
        }
        return lines;
    }
    std::vector<const Event*> cueEvents(Cue cue) const {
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
    bool skipped_ = false;
    std::vector<Event> events_;
};

// Logs each cue, then runs whilePlaying as the cue "sounds", that is while the
// user-interface thread is blocked. A silent player stands for the cues with the sound
// turned off: they are logged the same, marked "silent", and block the same.
class RecordingCuePlayer final : public CuePlayer {
public:
    explicit RecordingCuePlayer(EventLog& log, bool silent = false) : log_(log), silent_(silent) {}
    void play(Cue cue) override {
        log_.record(EventKind::Cue, 0, silent_ ? silentCue : std::string_view(), {}, cue);
        if (whilePlaying) {
            whilePlaying(cue);
        }
    }
    std::function<void(Cue)> whilePlaying;

    static constexpr std::string_view silentCue = "silent";

private:
    EventLog& log_;
    bool silent_;
};

// Records what the table tells as the changes a board shows: a card turned is that place's
// change; a pair taken the captions' change, then its two places leaving; the cards covered a
// change of every place, in order. A fact that changes nothing shown (a pair found, a miss, the
// game over) is recorded as told, with the side that acted. The double keeps what it was told of
// each place, as a board does, to tell which places the covering leaves removed.
class RecordingView final : public TableView {
public:
    explicit RecordingView(EventLog& log) : log_(log) {}
    void tableShown(const TableShown& table) override {
        sides_ = table.sides;
        places_ = table.places;
        for (std::size_t n = 1; n <= places_.size(); ++n) {
            place(static_cast<int>(n), places_[n - 1]);
        }
        captions(table.scores);
    }
    void cardTurned(int side, int place, Picture picture) override {
        lastSide = side;
        this->place(place, Place{true, picture});
    }
    void pairFound(int side, int /*first*/, int /*second*/, Picture /*picture*/) override {
        told(side, "pairFound");
    }
    void pairTaken(int side, int first, int second, Picture picture,
                   const std::vector<int>& scores) override {
        lastSide = side;
        captions(scores);
        place(first, Place{false, picture});
        place(second, Place{false, picture});
    }
    void missed(int side) override { told(side, "missed"); }
    void cardsCovered(int next) override {
        for (std::size_t n = 1; n <= places_.size(); ++n) {
            place(static_cast<int>(n), Place{places_[n - 1].visible, Picture::back()});
        }
        lastNext = next;
    }
    void gameOver(const GameOver& over) override {
        lastOver = over;
        told(over.winner, "gameOver");
    }

    int lastSide = -1; // the side of the last card turned or pair taken
    int lastNext = -1; // the side told to play next when the cards were covered last
    std::optional<GameOver> lastOver;

private:
    void place(int n, Place state) {
        if (n >= 1 && static_cast<std::size_t>(n) <= places_.size()) {
            places_[static_cast<std::size_t>(n - 1)] = state;
        }
        log_.record(EventKind::PlaceChanged, n);
        log_.lastEvent().told = state;
    }
    // The design's two labels: the player's (side 0) and the computer's.
    void captions(const std::vector<int>& scores) {
        std::string poc = "0";
        for (std::size_t side = 0; side < scores.size() && side < sides_.size(); ++side) {
            if (sides_[side] == SideKind::Computer) {
                poc = std::to_string(scores[side]);
            }
        }
        log_.record(EventKind::CaptionsChanged);
        log_.lastEvent().toldCaptions = {scores.empty() ? "0" : std::to_string(scores.front()),
                                         poc};
    }
    void told(int side, std::string_view fact) {
        log_.record(EventKind::Told, 0, fact);
        log_.lastEvent().side = side;
    }

    EventLog& log_;
    std::vector<SideKind> sides_;
    std::vector<Place> places_;
};

class RecordingFlow final : public ScreenFlow {
public:
    explicit RecordingFlow(EventLog& log) : log_(log) {}
    void leaveBoard(NextWindow next) override { log_.record(EventKind::LeaveBoard, 0, {}, next); }

private:
    EventLog& log_;
};

} // namespace dublo::test

namespace dublo {
// A cue in a test's message: its wave file's text.
inline std::ostream& operator<<(std::ostream& out, Cue cue) {
    return out << cueText(cue);
}
} // namespace dublo
