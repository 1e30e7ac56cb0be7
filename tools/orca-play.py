#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""A player for tools/orca-rig.sh that plays as a blind player does: it hears only what Orca
says (the SPEECH OUTPUT lines of Orca's log in the rig's folder) and answers by keys alone
(xdotool). It answers the notice with "Ne", starts a new game at level "Amater" and plays it to
its end: arrows to the card it wants, told by Orca where the focus is after every arrow, Space
to turn it, and a memory of the pictures and the places taken as Orca told them. Prints what
Orca said and each key pressed, line by line with its time, and the game's outcome. Run inside
the rig.

With --eager it does not wait to be told it is on turn: it plays on as soon as it hears a pair
of its own or the computer's miss, so that its keys come while the cue is heard."""

import array
import json
import os
import re
import threading
import subprocess
import sys
import time

said = re.compile(r"^(\S+) - SPEECH OUTPUT: '(.*)'\s*\{")
# Where an arrow put the focus, and a card the player turned, as the place's new name.
focus_said = re.compile(r"^(?:karta|card) (\d+), (.+?) (?:tlačítko|push button|button)\.?$")
# A card or an attempt, with the side's name before it or none: "pes 12.", "Hráč 2: pes 12.",
# "pes 40, pár.", "Počítač: troll 14, srdce 54.", "kočka 5 a 9, pár."
attempt_said = re.compile(
    r"^(?:((?:Hráč|Player) \d|Počítač|Computer): )?(.+?)(?:, (vedle|pár|miss|pair))?\.$")
computer_card = re.compile(r"^([^\d,.:]+?) (\d+)(?: (?:a|and) (\d+))?$")
score_said = re.compile(r"^(?:Vy|You) \d|^(?:Počítač|Computer) \d|^(?:Hráč|Player) \d: \d")
pair_said = re.compile(r"(?:^|, )(?:[Pp]ár|[Pp]air)\.")
miss_said = re.compile(r"(?:^|, )(?:[Vv]edle|[Mm]iss)\.")
handover_said = re.compile(r"(?:^|\. )(?:Hrajete\.|Your turn\.|Hraje Hráč \d\.|Player \d plays\.)$")
end_said = re.compile(r"(?:Konec hry|Game over), [^.]+\.")
WORDS = {
    "cs": {"notice": r"Chcete změnit rozlišení", "yes": r"^Ano tlačítko", "no": r"^Ne tlačítko",
           "new": r"^Nová hra", "levels": {"amater": "Amatér", "profi": "Profesionál"}},
    "en": {"notice": r"Change the resolution", "yes": r"^Yes push button",
           "no": r"^No push button", "new": r"^New game",
           "levels": {"amater": "Amateur", "profi": "Professional"}},
}


class Silence:
    """When Orca last made a sound: the speech's sink (the cues play to another) read as 8 kHz
    samples; a 20 ms frame louder than a whisper is speech."""

    def __init__(self):
        self.last_sound = 0.0
        self.started = time.time()
        try:
            self.reader = subprocess.Popen(
                ["parec", "-d", "nullsink.monitor", "--raw", "--format=s16le", "--rate=8000",
                 "--channels=1", "--latency-msec=20"], stdout=subprocess.PIPE)
        except OSError:
            self.reader = None
            return
        threading.Thread(target=self.listen, daemon=True).start()

    def listen(self):
        while True:
            frame = self.reader.stdout.read(320)
            if not frame:
                return
            samples = array.array("h", frame)
            if max(abs(x) for x in samples) > 300:
                self.last_sound = time.time()

    def wait(self, quiet=0.8, timeout=60):
        """Waits until nothing has been heard for `quiet` seconds; returns when the sound
        ended (wall-clock seconds)."""
        limit = time.time() + timeout
        while time.time() < limit:
            if self.reader is None or time.time() - self.last_sound >= quiet:
                return self.last_sound
            time.sleep(0.05)
        return self.last_sound


class Ears:
    """What Orca says, read from its log as it is written."""

    def __init__(self, path):
        while not os.path.exists(path):
            time.sleep(0.1)
        self.file = open(path, encoding="utf-8", errors="replace")
        self.lines = []  # (time, text) of every SPEECH OUTPUT line
        self.pending = ""
        self.read = 0  # how many of lines the player has taken in

    def poll(self):
        chunk = self.file.read()
        if not chunk:
            return
        self.pending += chunk
        *complete, self.pending = self.pending.split("\n")
        for line in complete:
            m = said.match(line)
            if m:
                self.lines.append((m.group(1), m.group(2)))
                print("ORCA %s %s" % (m.group(1), m.group(2)), flush=True)

    def next(self, timeout):
        """The next thing said, or None when Orca says nothing for timeout seconds."""
        limit = time.monotonic() + timeout
        while True:
            self.poll()
            if self.read < len(self.lines):
                self.read += 1
                return self.lines[self.read - 1][1]
            if time.monotonic() > limit:
                return None
            time.sleep(0.03)

    def until(self, pattern, timeout, each=None):
        """Listens until something said matches pattern; hands each line heard to each."""
        limit = time.monotonic() + timeout
        while time.monotonic() < limit:
            text = self.next(limit - time.monotonic())
            if text is None:
                break
            if each:
                each(text)
            m = re.search(pattern, text)
            if m:
                return m
        return None


def key(name):
    print("KEY %.6f %s" % (time.time(), name), flush=True)
    subprocess.run(["xdotool", "key", name], check=True)


class Player:
    def __init__(self, ears, eager, places):
        self.ears = ears
        self.eager = eager
        self.places = places
        self.columns = int(round(places ** 0.5))
        self.pair_taken = False  # the player's last two cards were a pair
        self.focus = None
        self.faces = {}  # place -> picture, as Orca told it
        self.taken = set()  # places whose pair has left the board
        self.turned = []  # places turned since the cards were last covered or taken
        self.outcome = None
        self.handed_over = False

    # Everything Orca says passes here: the focus, the cards and the board's lines.
    def hear(self, text):
        m = focus_said.match(text)
        if m:
            self.focus = int(m.group(1))
            return
        for sentence in re.split(r"(?<=\.) ", text):
            self.hear_sentence(sentence)
        if handover_said.search(text):
            self.handed_over = True
        m = end_said.search(text)
        if m:
            self.outcome = m.group(0)

    def hear_sentence(self, sentence):
        """A card or an attempt: "pes 12.", "Hráč 2: pes 12.", "pes 40, pár.", the computer's
        "Počítač: troll 14, srdce 54." or, later in its turn, "kočka 5 a 9, pár."."""
        if (score_said.match(sentence) or handover_said.search(sentence)
                or end_said.search(sentence)):
            return
        m = attempt_said.match(sentence)
        if not m:
            return
        items = m.group(2).split(", ")
        cards = [computer_card.match(item) for item in items]
        if not all(cards):
            return
        places = []
        for c in cards:
            self.faces[int(c.group(2))] = c.group(1)
            places.append(int(c.group(2)))
            if c.group(3):
                self.faces[int(c.group(3))] = c.group(1)
                places.append(int(c.group(3)))
        pair = m.group(3) in ("pár", "pair")
        computer = (m.group(1) or "").startswith(("Počítač", "Computer")) or len(places) == 2
        if computer:
            if pair:
                self.taken.update(places)
            return
        self.turned.extend(places)
        self.result = m.group(3) or ("second" if len(self.turned) % 2 == 0 else None)
        if pair:
            self.pair_taken = True
            self.taken.update(self.turned[-2:])
            self.turned = []
        elif self.result:
            self.pair_taken = False
            self.turned = []

    def board(self):
        return [p for p in range(1, self.places + 1) if p not in self.taken]

    def go_to(self, target):
        """Arrows to target, each one only when Orca has told where the last one went: by rows
        first, then along the row; along the board alone once an arrow leads back to a place
        already passed (a column emptied by the pairs taken)."""
        # Whatever was said while the player listened is taken in first: a focus told then is
        # not the answer to the next arrow.
        while True:
            text = self.ears.next(0)
            if text is None:
                break
            self.hear(text)
        passed = set()
        along = False
        for _ in range(80):
            if self.focus == target:
                return True
            here = self.focus or 1
            along = along or here in passed
            passed.add(here)
            row = (here - 1) // self.columns
            trow = (target - 1) // self.columns
            rows = self.places // self.columns
            if along or row == trow:
                board = self.board()
                if here in board:
                    ahead = (board.index(target) - board.index(here)) % len(board)
                    name = "Right" if ahead <= len(board) // 2 else "Left"
                else:
                    name = "Right" if target > here else "Left"
            else:
                name = "Down" if (trow - row) % rows <= rows // 2 else "Up"
            before = self.focus
            key(name)
            if not self.ears.until(focus_said.pattern, 6, self.hear):
                print("orca-play: no focus heard after %s from %s" % (name, before), flush=True)
        return self.focus == target

    def turn_card(self, place):
        """Turns the card at place; returns its picture as Orca told it."""
        if not self.go_to(place):
            return None
        key("space")
        m = self.ears.until(r"(?:^|: |\. )[^.:]* %d(?:, \w+)?\.(?: |$)" % place, 15, self.hear)
        return self.faces.get(place) if m else None

    def nearest_unknown(self, but=()):
        unknown = [p for p in self.board() if p not in self.faces and p not in but]
        if not unknown:
            return None
        here = self.focus or 1

        def distance(p):
            a, b = divmod(here - 1, self.columns), divmod(p - 1, self.columns)
            return abs(a[0] - b[0]) + abs(a[1] - b[1])

        return min(unknown, key=distance)

    def known_pair(self):
        seen = {}
        for p in self.board():
            face = self.faces.get(p)
            if face is None:
                continue
            if face in seen:
                return seen[face], p
            seen[face] = p
        return None

    def one_turn(self):
        """One turn of two cards; then, after a miss, waits until the turn comes back and
        everything said meanwhile has been heard, and records how long that took and how many
        words the turn cost."""
        self.handed_over = False
        self.result = None
        first_line = len(self.ears.lines)
        pair = self.known_pair()
        first = pair[0] if pair else self.nearest_unknown()
        if first is None:
            first = self.board()[0]
        face = self.turn_card(first)
        if face is None:
            return False
        if self.outcome:
            return True
        match = [p for p in self.board() if p != first and self.faces.get(p) == face]
        second = match[0] if match else self.nearest_unknown(but=(first,))
        if second is None:
            second = next(p for p in self.board() if p != first)
        self.result = None
        if self.turn_card(second) is None:
            return False
        # What came of the two: a pair, a miss, or the end.
        if not self.result and not self.outcome:
            self.ears.until(r"(?:^|, )(?:[Pp]ár|[Pp]air|[Vv]edle|[Mm]iss)\.|Konec hry|Game over",
                            20, self.hear)
        if self.outcome:
            return True
        if self.pair_taken:
            heard = self.silence.wait()
            self.record("pair", first_line, None, heard)
            return True
        # The others play; the turn comes back with its word.
        if not self.handed_over:
            self.ears.until(handover_said.pattern + "|Konec hry|Game over", 300, self.hear)
        back = self.ears.lines[-1][0] if self.ears.lines else None
        heard = self.silence.wait()
        self.record("miss", first_line, back, heard)
        return True

    def record(self, kind, first_line, back, heard):
        lines = [t for _, t in self.ears.lines[first_line:]]
        # The narration: neither where an arrow went nor Orca's echo of a key ("mezera ").
        board_lines = [t for t in lines if not focus_said.match(t) and not t.endswith(" ")]
        entry = {
            "kind": kind,
            "words": sum(len(t.split()) for t in board_lines),
            "words_with_focus": sum(len(t.split()) for t in lines),
            "lines": board_lines,
        }
        if back:
            given = clock(back)
            entry["given_back"] = given
            entry["all_heard"] = heard
            entry["delay"] = round(max(0.0, heard - given), 3)
        print("TURN " + json.dumps(entry, ensure_ascii=False), flush=True)


def clock(stamp):
    """Orca's log time (HH:MM:SS.ffffff of today) as wall-clock seconds."""
    h, m, rest = stamp.split(":")
    day = time.time() - time.time() % 86400
    seconds = day + int(h) * 3600 + int(m) * 60 + float(rest)
    # Orca writes local time; the rig's clock is UTC.
    return seconds


def main():
    args = sys.argv[1:]
    lang = os.environ.get("DUBLO_RIG_LANG", "cs")
    words = WORDS[lang]
    level_name = words["levels"]["profi" if "--profi" in args else "amater"]
    places = 16 if "--4x4" in args else 36 if "--6x6" in args else 64
    ears = Ears(os.path.join(os.environ["DUBLO_RIG_DIR"], "orca.log"))
    player = Player(ears, "--eager" in args, places)
    player.silence = Silence()
    if not ears.until(words["notice"], 30):
        print("orca-play: the notice was not heard", file=sys.stderr)
        return 1
    ears.until(words["yes"], 5)
    key("Tab")
    if not ears.until(words["no"], 10):
        print("orca-play: no 'Ne' heard", file=sys.stderr)
        return 1
    key("space")
    if not ears.until(words["new"], 15):
        print("orca-play: the menu's 'Nová hra' was not heard", file=sys.stderr)
        return 1
    key("Return")
    # The levels, heard one by one with Down until the one wanted.
    levels = re.compile(r"^([^ ]+)\.?$")
    level = ears.until(levels.pattern, 15)
    for _ in range(8):
        if not level or level.group(1).rstrip(".") == level_name:
            break
        key("Down")
        level = ears.until(levels.pattern, 5)
    if not level or level.group(1).rstrip(".") != level_name:
        print("orca-play: level %s was not heard" % level_name, file=sys.stderr)
        return 1
    key("Return")
    if not ears.until(focus_said.pattern, 20, player.hear):
        print("orca-play: the board was not heard", file=sys.stderr)
        return 1
    player.silence.wait()  # the board's keys, said once
    for _ in range(300):
        if player.outcome:
            break
        if not player.one_turn():
            print("orca-play: a turn went unheard", file=sys.stderr)
            return 1
    if not player.outcome:
        return 1
    ears.until(r"^$", 6)  # what Orca says after the end
    print("orca-play: outcome heard: %s" % player.outcome, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
