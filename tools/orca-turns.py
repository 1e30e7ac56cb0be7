#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""The figures of games played by tools/orca-play.py, from the TURN lines of its output: for
the turns that came back after the others played, the time from the turn given back to the
moment the speech ended (everything heard), median and 95th percentile; the words of the
narration per player turn (the focus Orca reads after each arrow and its echo of a key left
out), median and largest.

    tools/orca-turns.py OUTPUT..."""

import json
import statistics
import sys


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(share * (len(ordered) - 1))))]


def main(paths):
    for path in paths:
        turns = []
        with open(path, encoding="utf-8", errors="replace") as log:
            for line in log:
                if line.startswith("TURN "):
                    turns.append(json.loads(line[5:]))
        # The first turn holds the board's keys, said once as it opens.
        counted = turns[1:]
        delays = [t["delay"] for t in counted if "delay" in t]
        words = [t["words"] for t in counted]
        if not counted:
            print("%s: no turns" % path)
            continue
        print("%s: %d turns (%d given back after the others played); delay median %.2f s, "
              "95 %% %.2f s, most %.2f s; words per turn median %s, most %s" % (
                  path, len(counted), len(delays),
                  statistics.median(delays) if delays else float("nan"),
                  percentile(delays, 0.95) if delays else float("nan"),
                  max(delays) if delays else float("nan"),
                  statistics.median(words), max(words)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
