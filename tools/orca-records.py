#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""A player for tools/orca-rig.sh that reads the records page by keys alone: "Ne" on the
notice, Z in the main menu, Down through the table's rows, Tab to the chart and Left along its
games, Escape back to the menu. Prints what Orca said after each key (the SPEECH OUTPUT lines of
its log). Put games in the rig's records first (HOME/.local/share/dublo/records in the rig's
folder). Run inside the rig."""

import os
import re
import subprocess
import sys
import time

said = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*)'\s*\{")


class Log:
    def __init__(self, path):
        while not os.path.exists(path):
            time.sleep(0.1)
        self.file = open(path, encoding="utf-8", errors="replace")
        self.pending = ""

    def heard(self, quiet=1.5, longest=10):
        """What Orca says until it has been quiet for `quiet` seconds."""
        lines = []
        last = time.monotonic()
        start = last
        while time.monotonic() - last < quiet and time.monotonic() - start < longest:
            chunk = self.file.read()
            if chunk:
                self.pending += chunk
                *complete, self.pending = self.pending.split("\n")
                for line in complete:
                    m = said.match(line)
                    if m:
                        lines.append(m.group(1))
                        last = time.monotonic()
            time.sleep(0.05)
        return lines


def main():
    log = Log(os.path.join(os.environ["DUBLO_RIG_DIR"], "orca.log"))
    log.heard(3, 30)  # the notice
    steps = [("Tab", "the notice's Ne"), ("space", "Ne: the menu"), ("z", "Z: the records"),
             ("Down", "the next row"), ("Down", "the next row"), ("Tab", "the chart"),
             ("Left", "an older game"), ("Left", "an older game"), ("Escape", "the menu")]
    for name, what in steps:
        subprocess.run(["xdotool", "key", name], check=True)
        print("KEY %s (%s)" % (name, what), flush=True)
        for line in log.heard():
            print("ORCA %s" % line, flush=True)
    return 0


sys.exit(main())
