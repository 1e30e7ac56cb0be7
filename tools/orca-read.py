#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""A listener for tools/orca-rig.sh that reads what a blind player may want to read beside the
game: the notice, the main menu with Orca's "where am I" (its count of items), "Autor" and
"Nápověda" with Orca's flat review of the line on the screen, M and F11, and on the board the
memory keys (S, K, R, P, D), each with how long Orca took to say its answer. Prints what Orca
said, line by line with its time, and for each key the time to its answer. Run inside the rig:

    tools/orca-rig.sh -d :131 -- tools/orca-read.py"""

import importlib.util
import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("orca_play", os.path.join(here, "orca-play.py"))
play = importlib.util.module_from_spec(spec)
spec.loader.exec_module(play)


def main():
    lang = os.environ.get("DUBLO_RIG_LANG", "cs")
    words = play.WORDS[lang]
    ears = play.Ears(os.path.join(os.environ["DUBLO_RIG_DIR"], "orca.log"))
    silence = play.Silence()

    def press(name, pattern=None, timeout=8):
        """A key, then what Orca says until it is quiet; the time to the first line heard."""
        ears.poll()
        start = len(ears.lines)
        pressed = time.time()
        play.key(name)
        if pattern:
            ears.until(pattern, timeout)
        silence.wait(quiet=1.0, timeout=30)
        ears.poll()
        heard = ears.lines[start:]
        first = play.clock(heard[0][0]) - pressed if heard else None
        print("READ %s: %s (first line %s s after the key)" % (
            name, " | ".join(t for _, t in heard),
            "%.2f" % first if first is not None else "never"), flush=True)
        ears.read = len(ears.lines)
        return heard

    if not ears.until(words["notice"], 30):
        return 1
    silence.wait(quiet=1.0, timeout=60)
    press("Tab", words["no"])
    press("space", words["new"])
    press("KP_Enter")  # where am I: the item and its place among the menu's words
    press("Down")  # Autor
    press("Return", timeout=10)
    press("KP_Up")  # flat review: the current line
    press("Down")  # Nápověda
    press("Return", timeout=10)
    silence.wait(quiet=2.0, timeout=60)
    press("KP_Up")
    press("m")
    press("m")
    press("F11")
    press("F11")
    press("Up")
    press("Up")  # Nová hra
    press("Return", timeout=10)
    press("KP_Enter")  # the levels counted
    press("Return", timeout=10)  # Amatér: the board, its keys said once
    silence.wait(quiet=1.0, timeout=60)
    press("space")
    press("Right")
    press("space", timeout=15)
    silence.wait(quiet=1.0, timeout=60)
    for name in ("r", "s", "k", "p", "d", "Right", "space", "d"):
        press(name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
