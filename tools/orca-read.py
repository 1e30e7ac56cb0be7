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
import re
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
player = importlib.util.spec_from_file_location("orca_play", os.path.join(here, "orca-play.py"))
play = importlib.util.module_from_spec(player)
player.loader.exec_module(play)


def main():
    lang = os.environ.get("DUBLO_RIG_LANG", "cs")
    words = play.WORDS[lang]
    ears = play.Ears(os.path.join(os.environ["DUBLO_RIG_DIR"], "orca.log"))
    silence = play.Silence()

    def ask(name, expect, timeout=10, settle=0.0):
        """A key, then what Orca says until a line matches `expect`; prints the lines and the
        time from the key to that line."""
        if settle:
            silence.wait(quiet=settle, timeout=60)
        ears.poll()
        ears.read = len(ears.lines)
        start = len(ears.lines)
        pressed = time.time()
        play.key(name)
        found = ears.until(expect, timeout)
        ears.poll()
        heard = [t for _, t in ears.lines[start:]]
        answer = next((stamp for stamp, t in ears.lines[start:] if re.search(expect, t)), None)
        print("READ %s: %s%s" % (
            name, " | ".join(heard),
            " (answered %.2f s after the key)" % (play.clock(answer) - pressed)
            if found and answer else " (no answer)"), flush=True)
        return found

    if not ears.until(words["notice"], 30):
        return 1
    silence.wait(quiet=1.0, timeout=60)
    ask("Tab", words["no"])
    ask("space", words["new"])
    ask("KP_Enter", r"\d+ (z|of) \d+", settle=1.0)  # where am I: the place among the words
    ask("Down", r"^(Autor|Author)")
    ask("Return", r"dublo\.example", timeout=15)
    ask("KP_Up", r"dublo\.example", settle=1.0)  # flat review: the current line
    ask("KP_Enter", r"dublo\.example", settle=1.0)  # where am I on "Autor"
    ask("Down", r"^(Nápověda|How to play)")
    ask("Return", r"(Cílem|The aim)", timeout=15)
    ask("KP_Enter", r"(Cílem|The aim)", settle=1.0)  # where am I on "Nápověda"
    ask("m", r"(Zvuk|Sound)", settle=1.0)
    ask("m", r"(Zvuk|Sound)")
    ask("F11", r"(okně|obrazovka|window|screen)")
    ask("F11", r"(okně|obrazovka|window|screen)")
    ask("Up", r"^(Autor|Author)", settle=1.0)
    ask("Up", words["new"])
    ask("Return", r"\.$", timeout=10)
    ask("KP_Enter", r"\d+ (z|of) \d+", settle=1.0)  # the levels counted
    ask("Return", r"(Šipky|Arrows)", timeout=15)  # Amatér: the board, its keys said once
    ask("space", r"\d+\.$", settle=1.0)
    ask("Right", play.focus_said.pattern)
    ask("space", r"(Hrajete|Your turn|Vy \d|You \d|Konec|Game over)", timeout=30)
    for name, expect in (("r", r"(Počítač|Computer)"), ("s", r"(Vy|You) \d"),
                         ("k", r"(; |neznáte|known|\d\.$)"), ("p", r"(řada|row)"),
                         ("d", r"(Podrobně|Full)")):
        ask(name, expect, settle=1.0)
    ask("Right", play.focus_said.pattern)
    ask("space", r"(řada|row)", timeout=15)
    ask("d", r"(Stručně|Short)", settle=1.0)
    # During a cue: the player's pair or miss plays one as the second card is turned.
    ask("Right", play.focus_said.pattern, settle=1.0)
    ask("space", r"\d+\.$")
    ask("Right", play.focus_said.pattern)
    play.key("space")
    time.sleep(0.15)
    ask("s", r"(Vy|You) \d", timeout=15)
    return 0


if __name__ == "__main__":
    sys.exit(main())
