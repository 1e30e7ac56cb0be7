#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""The player of tools/desktop-rig.sh: plays by keys alone (xdotool) as a player would, and
checks the game window the desktop shows.

F11 on the notice, then "Ne"; F11 twice on the menu, the level screen and the board; Escape back
and forth; then a whole game at each level (Amatér, Pokročilý, Profesionál; RIG_LEVELS="0 2"
for fewer), with F11 twice on the board during the game, to the end cue and the menu. The
pictures are remembered from what the game tells assistive technology, the focus is read from
there too.

After each screen and each F11 pair it grabs the screen (shot-NNN-*.png in the rig's folder)
and checks that exactly one game window is mapped, titled "Dublo", at the same place and size
as on the menu: on X11 and Xwayland the windows of _NET_CLIENT_LIST with their frame; on
Wayland the toplevels the game has made and not destroyed (its WAYLAND_DEBUG lines), and where
the window stands on the screen (the box of what differs from the bare desktop); on KWin the
windows KWin lists, with their geometry. Writes report.txt in the rig's folder; exits 1 if a
check failed."""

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

OUT = os.environ["RIG_OUT"]
DESKTOP = os.environ["RIG_DESKTOP"]
MODE = os.environ["RIG_MODE"]
GAME_X = os.environ.get("RIG_GAME_X", "")
PID = os.environ["RIG_GAME_PID"]
LEVELS = [int(x) for x in os.environ.get("RIG_LEVELS", "0 1 2").split()]
LEVEL_WORDS = ["Amatér", "Pokročilý", "Profesionál"]
SCREEN = "1920x1080+0+0"

report = open(os.path.join(OUT, "report.txt"), "a", buffering=1)
started = time.monotonic()
failures = []


def say(*words):
    line = "%7.1f %s" % (time.monotonic() - started, " ".join(str(w) for w in words))
    print(line, flush=True)
    report.write(line + "\n")


def fail(what):
    failures.append(what)
    say("FAIL:", what)


# ---- what the game tells assistive technology

said = []
said_lock = threading.Lock()
faces = {}
card = re.compile(r"karta (\d+), obrázek ([^.]+)\.")


def on_showing(event):
    try:
        if not event.detail1 or event.source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return
        text = event.source.name
    except Exception:
        return
    with said_lock:
        said.append(text)
        for place, face in card.findall(text):
            faces[int(place)] = face


def listen():
    pyatspi.Registry.getDesktop(0)
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    threading.Thread(target=pyatspi.Registry.start, daemon=True).start()


def said_since(start, pattern):
    with said_lock:
        return next((t for t in said[start:] if re.search(pattern, t)), None)


def key(name, pause=0.06):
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


def front(app):
    """The active frame's name: the notice's title, or "Dublo: " and the page in front."""
    try:
        for top in app:
            if top.getState().contains(pyatspi.STATE_ACTIVE):
                if top.getRoleName() == "frame":
                    return top.name
                for child in top:
                    if child.getState().contains(pyatspi.STATE_ACTIVE):
                        return child.name
    except Exception:
        return None
    return None


def focused_name(app):
    found = []

    def walk(node, depth):
        if depth > 7 or found:
            return
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRoleName() in (
                    "push button", "menu item"):
                found.append(node.name)
                return
            for child in node:
                walk(child, depth + 1)
        except Exception:
            pass

    walk(app, 0)
    return found[0] if found else None


def cards_of(app):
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


# ---- what the desktop shows

def screen_box(png):
    """The box round everything that differs from the bare desktop."""
    result = subprocess.run(
        ["convert", os.path.join(OUT, "desktop.png"), png, "-compose", "difference",
         "-composite", "-colorspace", "gray", "-threshold", "4%", "-bordercolor", "black",
         "-border", "1", "-format", "%@", "info:"], capture_output=True, text=True)
    m = re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", result.stdout.strip())
    if not m:
        return result.stdout.strip()
    return "%sx%s+%d+%d" % (m.group(1), m.group(2), int(m.group(3)) - 1, int(m.group(4)) - 1)


toplevels = {}
read_up_to = [0]


def wayland_windows():
    """The titles of the toplevels the game has made and not destroyed yet."""
    with open(os.path.join(OUT, "game.err"), "rb") as f:
        f.seek(read_up_to[0])
        data = f.read()
        read_up_to[0] += len(data)
    for line in data.decode("utf-8", "replace").splitlines():
        m = re.search(r"-> xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line)
        if m:
            toplevels[m.group(1)] = "?"
            continue
        m = re.search(r"-> xdg_toplevel@(\d+)\.set_title\(\"(.*)\"\)", line)
        if m and m.group(1) in toplevels:
            toplevels[m.group(1)] = m.group(2)
            continue
        m = re.search(r"-> xdg_toplevel@(\d+)\.destroy\(\)", line)
        if m:
            toplevels.pop(m.group(1), None)
    return sorted(toplevels.values())


def x11_windows():
    """The game's viewable windows of _NET_CLIENT_LIST: title, size and place on the screen."""
    env = dict(os.environ, DISPLAY=GAME_X)
    if os.environ.get("RIG_GAME_XAUTHORITY"):
        env["XAUTHORITY"] = os.environ["RIG_GAME_XAUTHORITY"]
    listed = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], capture_output=True,
                            text=True, env=env).stdout
    windows = []
    for wid in re.findall(r"0x[0-9a-f]+", listed):
        props = subprocess.run(["xprop", "-id", wid, "_NET_WM_PID", "_NET_WM_NAME"],
                               capture_output=True, text=True, env=env).stdout
        if "= %s" % PID not in props and DESKTOP != "mutter-x":
            continue
        name = re.search(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"', props)
        info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True,
                              env=env).stdout
        if "IsViewable" not in info:
            continue
        g = dict(re.findall(
            r"(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s+(-?\d+)", info))
        windows.append("%s %sx%s+%s+%s" % (
            name.group(1) if name else "?", g.get("Width"), g.get("Height"),
            g.get("Absolute upper-left X"), g.get("Absolute upper-left Y")))
    return windows


KWIN_SCRIPT = """var cs = workspace.clientList();
for (var i = 0; i < cs.length; i++) {
  var c = cs[i]; var g = c.frameGeometry;
  if (c.normalWindow || c.dialog)
    print("WIN|" + c.caption + " " + g.width + "x" + g.height + "+" + g.x + "+" + g.y +
          (c.fullScreen ? " full" : "") + "|");
}"""


def kwin_windows():
    """The windows KWin lists, by a script whose print() goes to the desktop's log."""
    path = os.path.join(OUT, "windows.js")
    with open(path, "w") as f:
        f.write(KWIN_SCRIPT)
    log = os.path.join(OUT, "desktop.log")
    before = os.path.getsize(log)
    name = "dublo-windows-%d" % len(shots)

    def call(*arguments):
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin",
                               "/Scripting"] + list(arguments), capture_output=True, text=True)

    loaded = call("org.kde.kwin.Scripting.loadScript", "string:" + path, "string:" + name)
    if "int32" not in loaded.stdout:
        return ["no KWin script: " + loaded.stderr.strip()]
    call("org.kde.kwin.Scripting.start")
    time.sleep(0.5)
    call("org.kde.kwin.Scripting.unloadScript", "string:" + name)
    with open(log, "rb") as f:
        f.seek(before)
        text = f.read().decode("utf-8", "replace")
    return re.findall(r"WIN\|(.*?)\|", text)


shots = []


def check(label, app, expect=None):
    """Grabs the screen and checks the game's windows; gives what was seen."""
    time.sleep(1.5)
    shots.append(label)
    png = os.path.join(OUT, "shot-%03d-%s.png" % (len(shots), re.sub(r"\W+", "_", label)))
    subprocess.run(["import", "-window", "root", png])
    box = screen_box(png)
    if DESKTOP == "kwin":
        windows = kwin_windows()
        seen = {"windows": windows}  # KWin's own desktop is black, as the game's pages are
    else:
        windows = x11_windows() if GAME_X else wayland_windows()
        seen = {"box": box, "windows": windows}
    say("CHECK %-28s front=%-26s windows=%s screen-box=%s" % (label, front(app), windows, box))
    if len(windows) != 1:
        fail("%s: %d game windows %s" % (label, len(windows), windows))
    elif "Dublo" not in windows[0]:
        fail("%s: window title %s" % (label, windows[0]))
    if expect is not None and seen != expect:
        fail("%s: not where it was: %s, was %s" % (label, seen, expect))
    return seen


def is_full_screen(seen):
    if DESKTOP == "kwin":
        return any(w.endswith(" full") for w in seen["windows"])
    return seen["box"] == SCREEN


# ---- the player

def wait_front(app, page, seconds=30):
    found = eventually(lambda: (front(app) or "").endswith(page) and front(app), seconds)
    if not found:
        fail("waited for %s, in front is %s" % (page, front(app)))
    return found


def f11_twice(label, app, before):
    key("F11")
    time.sleep(1.5)
    between = check(label + " F11", app)
    if between == before or is_full_screen(between) == is_full_screen(before):
        fail("%s: F11 did not change the mode" % label)
    key("F11")
    return check(label + " F11x2", app, before)


def choose(app, word):
    for _ in range(6):
        if focused_name(app) == word:
            key("Return")
            return True
        key("Down", 0.3)
    fail("no word %s to choose (%s)" % (word, focused_name(app)))
    return False


def play_game(app, before):
    cards = eventually(lambda: cards_of(app))
    if cards is None:
        fail("no board of 64 places")
        return False
    with said_lock:
        faces.clear()

    def on_board():
        return [p for p in sorted(cards) if not cards[p].name.endswith("odebraná")]

    def focus():
        return next((p for p, c in cards.items()
                     if c.getState().contains(pyatspi.STATE_FOCUSED)), None)

    def turn(place):
        board = on_board()
        at = eventually(focus, 10)
        if at is None or place not in board:
            return False
        if at not in board:
            key("Right")
            return turn(place)
        steps = (board.index(place) - board.index(at)) % len(board)
        if steps > len(board) // 2:
            for _ in range(len(board) - steps):
                key("Left")
        else:
            for _ in range(steps):
                key("Right")
        if not eventually(lambda: focus() == place, 10):
            return False
        key("space")
        return True

    turns = 0
    for _ in range(300):
        board = on_board()
        if not board:
            break
        known, pair = {}, None
        for p in board:
            face = faces.get(p)
            if face in known:
                pair = (known[face], p)
                break
            if face:
                known[face] = p
        if pair:
            first, second = pair
            turn(first)
        else:
            unknown = [p for p in board if p not in faces] or board
            first = unknown[0]
            turn(first)
            eventually(lambda: first in faces, 10)
            match = [p for p in board if p != first and faces.get(p) == faces.get(first)]
            rest = [p for p in unknown if p != first] or [p for p in board if p != first]
            second = (match or rest)[0]
        start = len(said)
        turn(second)
        turns += 1
        heard = eventually(lambda: said_since(start, r"Hrajete vy|Hrajete dál|Konec hry"), 90)
        if heard is None:
            fail("the game fell silent after card %d" % second)
            return False
        if "Konec hry" in heard:
            say("END:", heard)
            return True
        if turns == 4:
            f11_twice("board during the game", app, before)
    fail("no end")
    return False


def main():
    listen()
    app = eventually(the_game)
    if app is None:
        fail("no game on the accessibility bus")
        return 1
    app.set_cache_mask(Atspi.Cache.NONE)
    if not eventually(lambda: focused_name(app) in ("Ano", "Ne")):
        fail("no notice")
    time.sleep(1)
    say("notice:", front(app), "focus:", focused_name(app), "windows:",
        x11_windows() if GAME_X else wayland_windows())
    key("F11")  # on the notice: changes nothing
    time.sleep(1)
    for _ in range(3):
        if focused_name(app) == "Ne":
            break
        key("Tab", 0.3)
    if focused_name(app) != "Ne":
        fail("Ne not focused: %s" % focused_name(app))
    key("space")
    wait_front(app, "hlavní nabídka")
    menu = check("menu", app)
    if is_full_screen(menu) != (MODE == "fullscreen"):
        fail("after F11 on the notice the menu is not in the mode the game was started in")
    f11_twice("menu", app, menu)
    for n, level in enumerate(LEVELS):
        choose(app, "Nová hra")
        wait_front(app, "obtížnost")
        check("levels", app, menu)
        if n == 0:
            f11_twice("levels", app, menu)
            key("Escape")
            wait_front(app, "hlavní nabídka")
            check("menu (Escape)", app, menu)
            choose(app, "Nová hra")
            wait_front(app, "obtížnost")
            check("levels", app, menu)
        choose(app, LEVEL_WORDS[level])
        wait_front(app, "hra")
        time.sleep(1)
        check("board " + LEVEL_WORDS[level], app, menu)
        f11_twice("board", app, menu)
        key("Escape")
        wait_front(app, "obtížnost")
        check("levels (Escape)", app, menu)
        choose(app, LEVEL_WORDS[level])
        wait_front(app, "hra")
        time.sleep(1)
        check("board again", app, menu)
        if play_game(app, menu):
            wait_front(app, "hlavní nabídka", 40)
            check("menu after the game " + LEVEL_WORDS[level], app, menu)
    f11_twice("menu at the end", app, menu)
    say("RESULT", "PASS" if not failures else "FAIL %d" % len(failures))
    for failure in failures:
        say("  ", failure)
    return 1 if failures else 0


sys.exit(main())
