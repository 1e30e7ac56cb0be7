#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""The player of screen_reader.sh: plays a whole game at level "Amater" by keys, remembering the
pictures from the game's notifications as a blind player remembers what the screen reader
said, and checks what was said. Exits 0 when all holds, 1 with the reasons otherwise."""

import os
import re
import subprocess
import sys
import threading
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import Atspi  # noqa: E402

said = []  # every notification's text, in order
lock = threading.Lock()
faces = {}  # place -> picture, as told
during_miss = []  # the second card of the first miss, read while its cue plays
second_card = [None]  # the accessible of the card turned last
turning_second = [False]  # the card turned last is the second of the player's two
failures = []
# A card as told: "pes 12.", "pes 40, pár.", in the computer's lines "troll 14", "pes 3 a 40".
card = re.compile(r"(?:^|: |, |\. )((?:(?!Vy |Hrajete|[Pp]očítač )[^\d,.:])+) (\d+)(?: a (\d+))?(?=[,.])")


def on_showing(event):
    try:
        if not event.detail1 or event.source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return
        text = event.source.name
    except Exception:
        return
    with lock:
        said.append(text)
        for face, place, other in card.findall(text):
            faces[int(place)] = face
            if other:
                faces[int(other)] = face
    # The player's miss is said as its cue begins: its second card is face up until the
    # cue is over, and the program answers meanwhile.
    # The player's miss: its second card alone.
    if (turning_second[0] and re.search(r"^[^:,\d]+ \d+\.$", text) and not during_miss
            and second_card[0] is not None):
        obj = second_card[0]
        obj.clear_cache()
        asked = time.monotonic()
        during_miss.append(obj.name)
        print("screen_reader.py: read the second card during the miss's cue in %.0f ms: %s"
              % ((time.monotonic() - asked) * 1000, during_miss[0]))


def listen():
    # The connection to the bus is made here, before the events are heard on a thread of
    # their own.
    pyatspi.Registry.getDesktop(0)
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    threading.Thread(target=pyatspi.Registry.start, daemon=True).start()


def key(name, pause=0.05):
    subprocess.run(["xdotool", "key", name], check=True)
    time.sleep(pause)


def eventually(what, seconds=30):
    limit = time.monotonic() + seconds
    while time.monotonic() < limit:
        found = what()
        if found:
            return found
        time.sleep(0.1)
    return None


def the_game():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and (app.name or "").lower().startswith("dublo"):
            return app
    return None


def cards_of(app):
    """Place -> accessible of each card place, found once the board is there."""
    found = {}

    def walk(node, depth):
        if depth > 14 or len(found) == 64:
            return
        try:
            m = re.match(r"karta (\d+), ", node.name or "")
            if m and node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                found[int(m.group(1))] = node
                return
            for child in node:
                walk(child, depth + 1)
        except Exception:
            pass

    walk(app, 0)
    return found if len(found) == 64 else None


def said_since(start, pattern):
    with lock:
        return next((t for t in said[start:] if re.search(pattern, t)), None)


def main():
    listen()
    # The game comes up once the listener is known, as it does after a screen reader on a
    # desktop: a program that started first may have asked the registry whom to tell before the
    # listener was there, and then tell nobody.
    ready = os.environ.get("DUBLO_SCREEN_READER_LISTENING")
    if ready:
        open(ready, "w").close()
    app = eventually(the_game)
    if app is None:
        print("FAIL: no program on the accessibility bus")
        return 1
    # Asked anew each time: a name read during a cue is the program's answer then, not one the
    # library kept from an earlier event.
    app.set_cache_mask(Atspi.Cache.NONE)
    time.sleep(1)
    key("Tab", 0.5)
    key("space", 1)  # the notice: "Ne"
    key("Return", 1)  # the menu: "Nová hra"
    key("Return", 1)  # the level screen: "Amatér"
    cards = eventually(lambda: cards_of(app))
    if cards is None:
        print("FAIL: no board of 64 card places")
        return 1

    def on_board():
        return [p for p in sorted(cards) if not cards[p].name.endswith("odebraná")]

    def focus():
        return next((p for p, c in cards.items()
                     if c.getState().contains(pyatspi.STATE_FOCUSED)), None)

    def turn(place):
        board = on_board()
        at = eventually(focus, 10)
        if at is None or place not in board:
            print("screen_reader.py: card %d not turned: %s" % (
                place, "no card place had the focus" if at is None else "it is off the board"))
            return False
        if at in board:
            steps = (board.index(place) - board.index(at)) % len(board)
            for _ in range(steps):
                key("Right")
        else:
            key("Right")
            return turn(place)
        if not eventually(lambda: focus() == place, 10):
            print("screen_reader.py: card %d not turned: the focus stayed on card %s"
                  % (place, focus()))
            return False
        second_card[0] = cards[place]
        key("space")
        return True

    for _ in range(300):
        board = on_board()
        if not board:
            break
        known, pair = {}, None
        for p in board:
            f = faces.get(p)
            if f in known:
                pair = (known[f], p)
                break
            if f:
                known[f] = p
        start = len(said)
        turning_second[0] = False
        if pair:
            first, second = pair
            turn(first)
        else:
            unknown = [p for p in board if p not in faces] or board
            first = unknown[0]
            turn(first)
            if not eventually(lambda: first in faces, 10):
                print("screen_reader.py: card %d was not told within 10 s" % first)
            match = [p for p in board if p != first and faces.get(p) == faces.get(first)]
            rest = [p for p in unknown if p != first] or [p for p in board if p != first]
            second = (match or rest)[0]
        start = len(said)
        turning_second[0] = True
        turn(second)
        # The turn back ("Hrajete."), a score after the player's pair, or the end.
        ended = eventually(lambda: said_since(start, r"^Hrajete\.$|^Vy \d+, počítač \d+\.$|Konec hry"),
                           60)
        if ended is None:
            print("FAIL: the game fell silent after card %d" % second)
            with lock:
                print("screen_reader.py: the last notifications: %s" % said[-3:])
            return 1
        if "Konec hry" in ended:
            break

    with lock:
        everything = list(said)
    checks = [
        ("a card turned by the player", r"^[^:,]+ \d+\.$"),
        ("the computer's miss", r"(^|\. )(Počítač: )?[^,.:\d]+ \d+, [^,.:\d]+ \d+\.$"),
        ("the computer's pair", r"(^|\. )(Počítač: )?[^,.:\d]+ \d+ a \d+, pár\.$"),
        ("the player's turn again", r"^Hrajete\.$"),
        ("a pair", r"^[^:,]+ \d+, pár\.$"),
        ("a score", r"^Vy \d+, počítač \d+\.$"),
    ]
    end = [m for t in everything
           for m in [re.search(r"Konec hry, (vyhráli jste|vyhrál počítač|remíza)\. "
                               r"Vy (\d+), počítač (\d+)\.$", t)] if m]
    # A computer that ends the game without a pair (the player here remembers every card) has
    # had no pair to be told.
    if end and int(end[-1].group(3)) == 0:
        checks = [check for check in checks if check[0] != "the computer's pair"]
    for what, pattern in checks:
        if not any(re.search(pattern, t) for t in everything):
            failures.append("never said: %s" % what)
    if not end or int(end[-1].group(2)) + int(end[-1].group(3)) != 32:
        failures.append("the end was not said with a score of 32 pairs")
    if not during_miss or not re.match(r"karta \d+, obrázek ", during_miss[0]):
        failures.append("the second card of a miss, read while its cue played, was %s"
                        % (during_miss[0] if during_miss else "not read"))
    for failure in failures:
        print("FAIL: " + failure)
    print("screen_reader.py: %d notifications, the last: %s"
          % (len(everything), everything[-1] if everything else "none"))
    return 1 if failures else 0


sys.exit(main())
