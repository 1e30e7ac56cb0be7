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

import os
import re
import subprocess
import sys
import time

COLUMNS = 8
PLACES = 64

said = re.compile(r"^(\S+) - SPEECH OUTPUT: '(.*)'\s*\{")
focus_said = re.compile(r"^karta (\d+), (zakrytá|obrázek [^.]+) tlačítko\.$")
# What the board's notifications tell, in the order told.
told = re.compile(
    r"(?P<card>(?P<computer>Počítač: )?karta (?P<place>\d+), obrázek (?P<face>[^.]+)\.)"
    r"|(?P<pair>(?:Počítač má pár|Pár), obrázek [^.]+\.)"
    r"|(?P<covered>Karty zakryty\. Hraje(?:te)? (?:vy|počítač)\.)"
    r"|(?P<end>Konec hry, [^.]+\.)"
    r"|(?P<miss>Počítač vedle\.|Vedle\.)"
    r"|(?P<yours>Hrajete (?:vy|dál)\.)"
)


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
    def __init__(self, ears, eager):
        self.ears = ears
        self.eager = eager
        self.pair_taken = False  # the player's last two cards were a pair
        self.focus = None
        self.faces = {}  # place -> picture, as Orca told it
        self.taken = set()  # places whose pair has left the board
        self.turned = []  # places turned since the cards were last covered or taken
        self.outcome = None
        self.on_turn = True

    # Everything Orca says passes here: the focus and the board's notifications.
    def hear(self, text):
        m = focus_said.match(text)
        if m:
            self.focus = int(m.group(1))
            return
        if not text.startswith("oznámení "):
            return
        for m in told.finditer(text):
            if m.group("card"):
                self.pair_taken = False
                place = int(m.group("place"))
                self.faces[place] = m.group("face")
                self.turned.append(place)
            elif m.group("pair"):
                self.pair_taken = not m.group("pair").startswith("Počítač")
                self.taken.update(self.turned[-2:])
                self.turned = []
            elif m.group("covered"):
                self.turned = []
                self.on_turn = m.group("covered").endswith("vy.")
            elif m.group("miss"):
                self.on_turn = False
            elif m.group("yours"):
                self.on_turn = True
            elif m.group("end"):
                self.outcome = m.group("end")

    def board(self):
        return [p for p in range(1, PLACES + 1) if p not in self.taken]

    def go_to(self, target):
        """Arrows to target, each one only when Orca has told where the last one went: by rows
        first, then along the row; along the board alone once an arrow leads back to a place
        already passed (a column emptied by the pairs taken)."""
        passed = set()
        along = False
        for _ in range(80):
            if self.focus == target:
                return True
            here = self.focus or 1
            along = along or here in passed
            passed.add(here)
            row = (here - 1) // COLUMNS
            trow = (target - 1) // COLUMNS
            rows = PLACES // COLUMNS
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
        m = self.ears.until(r"karta %d, obrázek" % place, 15, self.hear)
        return self.faces.get(place) if m else None

    def nearest_unknown(self, but=()):
        unknown = [p for p in self.board() if p not in self.faces and p not in but]
        if not unknown:
            return None
        here = self.focus or 1

        def distance(p):
            a, b = divmod(here - 1, COLUMNS), divmod(p - 1, COLUMNS)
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
        if self.turn_card(second) is None:
            return False
        if self.outcome:
            return True
        if self.eager:
            # On at once, while the cue of the pair or of the computer's miss is heard.
            if not self.pair_taken:
                self.ears.until(r"Počítač vedle\.|Konec hry", 120, self.hear)
            return True
        # Then the player's next turn: after a pair, after the computer's turn, or the end.
        self.ears.until(r"Hrajete (vy|dál)\.|Konec hry", 120, self.hear)
        return True


def main():
    ears = Ears(os.path.join(os.environ["DUBLO_RIG_DIR"], "orca.log"))
    player = Player(ears, "--eager" in sys.argv[1:])
    if not ears.until(r"Chcete změnit rozlišení", 30):
        print("orca-play: the notice was not heard", file=sys.stderr)
        return 1
    ears.until(r"^Ano tlačítko", 5)
    key("Tab")
    if not ears.until(r"^Ne tlačítko", 10):
        print("orca-play: no 'Ne' heard", file=sys.stderr)
        return 1
    key("space")
    if not ears.until(r"^Nová hra", 15):
        print("orca-play: the menu's 'Nová hra' was not heard", file=sys.stderr)
        return 1
    key("Return")
    # The levels, heard one by one with Down until the first comes again, then "Amatér".
    levels = re.compile(r"^([^ ]+)\.$")
    level = ears.until(levels.pattern, 15)
    first = level.group(1) if level else None
    for _ in range(12):
        if not level:
            break
        key("Down")
        level = ears.until(levels.pattern, 5)
        if level and level.group(1) == first:
            break
    for _ in range(6):
        if not level or level.group(1) == "Amatér":
            break
        key("Down")
        level = ears.until(levels.pattern, 5)
    if not level or level.group(1) != "Amatér":
        print("orca-play: level 'Amatér' was not heard", file=sys.stderr)
        return 1
    key("Return")
    if not ears.until(focus_said.pattern, 20, player.hear):
        print("orca-play: the board was not heard", file=sys.stderr)
        return 1
    for _ in range(200):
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


sys.exit(main())
