#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""A player for tools/orca-rig.sh: answers the notice with "Ne", starts a new game at level
"Amater" and plays it to its end by keyboard alone (arrows and Space), remembering the
pictures from what the game tells the screen reader (the notifications Orca speaks). Run inside
the rig, which sets DISPLAY and the buses."""

import re
import subprocess
import sys
import threading
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

heard = []  # (time, text) of every notification of the game
heard_lock = threading.Lock()
faces = {}  # place -> picture word, as told
cards = re.compile(r"karta (\d+), obrázek ([^.;,]+)")


def on_showing(event):
    try:
        if event.source.getRole() != pyatspi.ROLE_NOTIFICATION or not event.detail1:
            return
        text = event.source.name
    except Exception:
        return
    with heard_lock:
        heard.append((time.monotonic(), text))
        for place, face in cards.findall(text):
            faces[int(place)] = face


def listen():
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.start()


def key(name, pause=0.35):
    subprocess.run(["xdotool", "key", name], check=True)
    time.sleep(pause)


def game():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app and app.name and app.name.lower().startswith("dublo"):
            return app
    return None


def find_places(app):
    """Place number -> (on the board, focused)."""
    places = {}

    def walk(node, depth=0):
        if depth > 12:
            return
        try:
            name = node.name or ""
            m = re.match(r"karta (\d+), (.*)", name)
            if m and node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                state = node.getState()
                places[int(m.group(1))] = (
                    not m.group(2).startswith("odebran"),
                    state.contains(pyatspi.STATE_FOCUSED),
                )
                return
            for child in node:
                walk(child, depth + 1)
        except Exception:
            pass

    walk(app)
    return places


def wait_heard(pattern, since, timeout=30):
    limit = time.monotonic() + timeout
    while time.monotonic() < limit:
        with heard_lock:
            for when, text in heard:
                if when >= since and re.search(pattern, text):
                    return text
        time.sleep(0.1)
    return None


def go_to(app, target):
    places = find_places(app)
    board = sorted(p for p, (on, _) in places.items() if on)
    focus = next((p for p, (_, f) in places.items() if f), None)
    if focus is None or target not in board:
        return False
    if focus not in board:
        key("Right")
        return go_to(app, target)
    a, b = board.index(focus), board.index(target)
    steps = (b - a) % len(board)
    if steps <= len(board) // 2:
        for _ in range(steps):
            key("Right", 0.15)
    else:
        for _ in range(len(board) - steps):
            key("Left", 0.15)
    return True


def turn(app, place):
    since = time.monotonic()
    go_to(app, place)
    time.sleep(0.3)
    key("space", 0.1)
    return since


def main():
    threading.Thread(target=listen, daemon=True).start()
    time.sleep(2)
    key("Tab", 1.5)
    key("space", 3)  # the notice: "Ne"
    key("Return", 4)  # the menu: "Nová hra"
    key("Return", 4)  # the level window: "Amatér"
    app = game()
    if app is None:
        print("orca-play: no game on the accessibility bus", file=sys.stderr)
        return 1
    for _ in range(200):
        places = find_places(app)
        board = sorted(p for p, (on, _) in places.items() if on)
        if not board:
            break
        known = {}
        pair = None
        for p in board:
            f = faces.get(p)
            if f and f in known:
                pair = (known[f], p)
                break
            if f:
                known[f] = p
        if pair is None:
            unknown = [p for p in board if p not in faces]
            first = unknown[0] if unknown else board[0]
            since = turn(app, first)
            wait_heard(r"karta %d," % first, since, 10)
            time.sleep(0.5)
            face = faces.get(first)
            match = [p for p in board if p != first and faces.get(p) == face]
            rest = [p for p in unknown if p != first]
            second = match[0] if match else (rest[0] if rest else next(p for p in board if p != first))
        else:
            first, second = pair
            since = turn(app, first)
            wait_heard(r"karta %d," % first, since, 10)
            time.sleep(0.5)
        since = turn(app, second)
        said = wait_heard(r"Hrajete vy|Hrajete dál|Konec hry", since, 60)
        if said and "Konec hry" in said:
            time.sleep(8)
            return 0
        time.sleep(0.8)
    return 1


sys.exit(main())
