#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
"""How long the game takes to answer the calls made to it over the accessibility bus, and
above all those made while a cue is heard. Run inside tools/orca-rig.sh, around a player:

    tools/orca-rig.sh -d :60 -- tools/a11y-call-times.py -- tools/orca-play.py

Watches the accessibility bus with dbus-monitor (each message with the time the bus handed it
on) and the game's threads: the thread named "dublo cue" lives exactly while the user-interface
thread waits for a cue. Each method call to the game's connection is paired with its reply or
error; the time between them is the answer's time as the caller sees it. Prints the figures
for every caller (by its program's name) and writes the calls, the cues and the figures to the
rig's folder (a11y-calls.tsv, cues.tsv, a11y-call-times.txt). Exits with the player's status."""

import os
import re
import signal
import subprocess
import sys
import threading
import time

out = os.environ.get("DUBLO_RIG_DIR", ".")


def bus_address():
    reply = subprocess.run(
        ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
         "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
        check=True, capture_output=True, text=True).stdout
    return reply.strip()


def connections(address):
    """Unique name -> (pid, program) of every connection on the bus."""
    names = subprocess.run(
        ["dbus-send", "--bus=" + address, "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"],
        check=True, capture_output=True, text=True).stdout
    found = {}
    for name in re.findall(r'string "(:[0-9.]+)"', names):
        reply = subprocess.run(
            ["dbus-send", "--bus=" + address, "--print-reply",
             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:" + name],
            capture_output=True, text=True).stdout
        m = re.search(r"uint32 (\d+)", reply)
        if not m:
            continue
        pid = int(m.group(1))
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                words = [w.decode(errors="replace") for w in f.read().split(b"\0") if w]
        except OSError:
            words = []
        program = "?"
        for w in words[:3]:
            base = os.path.basename(w)
            if base not in ("python3", "python3.11", "-u", "-m"):
                program = base
                break
        found[name] = (pid, program)
    return found


class CueWatch(threading.Thread):
    """The spans of time the game's thread "dublo cue" lived, looked for every 2 ms."""

    def __init__(self, pid):
        super().__init__(daemon=True)
        self.pid = pid
        self.spans = []
        self.stop = False

    def cue_now(self):
        try:
            tasks = os.listdir("/proc/%d/task" % self.pid)
        except OSError:
            return False
        for task in tasks:
            try:
                with open("/proc/%d/task/%s/comm" % (self.pid, task)) as f:
                    if f.read().strip() == "dublo cue":
                        return True
            except OSError:
                pass
        return False

    def run(self):
        start = None
        while not self.stop:
            now = time.time()
            if self.cue_now():
                if start is None:
                    start = now
            elif start is not None:
                self.spans.append((start, now))
                start = None
            time.sleep(0.002)
        if start is not None:
            self.spans.append((start, time.time()))


def main():
    command = sys.argv[1:]
    if command and command[0] == "--":
        command = command[1:]
    address = bus_address()
    monitor_file = open(os.path.join(out, "a11y-monitor.tsv"), "w")
    monitor = subprocess.Popen(["dbus-monitor", "--address", address, "--profile"],
                               stdout=monitor_file, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    names = connections(address)
    game = [n for n, (_, program) in names.items() if program == "dublo"]
    if not game:
        print("a11y-call-times: the game is not on the accessibility bus", file=sys.stderr)
        monitor.send_signal(signal.SIGINT)
        return 1
    watch = CueWatch(names[game[0]][0])
    watch.start()
    # The player's lines pass on as they come; those of its keys ("KEY <time> <name>") are kept.
    keys = []
    player = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    for line in player.stdout:
        sys.stdout.write(line)
        sys.stdout.flush()
        if line.startswith("KEY "):
            keys.append(float(line.split()[1]))
    status = player.wait()
    names.update(connections(address))
    time.sleep(1)
    watch.stop = True
    watch.join()
    monitor.send_signal(signal.SIGINT)
    monitor.wait()
    monitor_file.close()
    report(names, set(game), watch.spans, keys)
    return status


def report(names, game, cues, keys):
    calls = {}  # (caller, serial) -> (time, interface.member)
    answered = []  # (caller, call time, seconds, what, error)
    own = {}  # the game's own calls: serial -> (time, callee, interface.member)
    own_answered = []  # (callee, call time, seconds, what, error)
    with open(os.path.join(out, "a11y-monitor.tsv")) as f:
        for line in f:
            field = line.rstrip("\n").split("\t")
            if field[0] == "mc" and len(field) >= 8 and field[4] in game:
                calls[(field[3], field[2])] = (float(field[1]), field[6] + "." + field[7])
            elif field[0] == "mc" and len(field) >= 8 and field[3] in game:
                own[field[2]] = (float(field[1]), field[4], field[6] + "." + field[7])
            elif field[0] in ("mr", "err") and len(field) >= 6 and field[3] in game:
                call = calls.pop((field[4], field[5]), None)
                if call:
                    answered.append((field[4], call[0], float(field[1]) - call[0], call[1],
                                     field[0] == "err"))
            elif field[0] in ("mr", "err") and len(field) >= 6 and field[4] in game:
                call = own.pop(field[5], None)
                if call:
                    own_answered.append((call[1], call[0], float(field[1]) - call[0], call[2],
                                         field[0] == "err"))
    unanswered = [(caller, t, what) for (caller, _), (t, what) in calls.items()]

    def in_cue(t, seconds):
        return any(start <= t + seconds and t <= end for start, end in cues)

    def program(name):
        return names.get(name, (0, name))[1]

    with open(os.path.join(out, "cues.tsv"), "w") as f:
        for start, end in cues:
            f.write("%.6f\t%.6f\t%.3f\n" % (start, end, end - start))
    with open(os.path.join(out, "a11y-calls.tsv"), "w") as f:
        f.write("#caller\tcall time\tseconds\tcall\terror\tduring a cue\n")
        for caller, t, seconds, what, error in sorted(answered, key=lambda a: a[1]):
            f.write("%s\t%.6f\t%.6f\t%s\t%d\t%d\n"
                    % (program(caller), t, seconds, what, error, in_cue(t, seconds)))
    lines = ["cues: %d, %.1f s in all" % (len(cues), sum(e - s for s, e in cues))]
    for caller in sorted({a[0] for a in answered}, key=program):
        mine = [a for a in answered if a[0] == caller]
        during = [a for a in mine if in_cue(a[1], a[2])]
        for label, group in (("all", mine), ("during a cue", during)):
            if not group:
                lines.append("%s %s: none" % (program(caller), label))
                continue
            worst = max(group, key=lambda a: a[2])
            slow = sum(1 for a in group if a[2] >= 0.2)
            lines.append("%s %s: %d calls answered, max %.1f ms (%s), %d at 200 ms or more, "
                         "%d errors" % (program(caller), label, len(group), worst[2] * 1000,
                                        worst[3], slow, sum(1 for a in group if a[4])))
    lines.append("calls never answered: %d" % len(unanswered))
    for callee, what in sorted({(program(a[0]), a[3]) for a in own_answered}):
        mine = [a for a in own_answered if program(a[0]) == callee and a[3] == what]
        lines.append("the game's calls to %s %s: %d, max %.1f ms, %d at 100 ms or more"
                     % (callee, what, len(mine), max(a[2] for a in mine) * 1000,
                        sum(1 for a in mine if a[2] >= 0.1)))
    lines.append("keys pressed: %d, %d of them while a cue was heard"
                 % (len(keys), sum(1 for k in keys if in_cue(k, 0))))
    for caller, t, what in unanswered[:20]:
        lines.append("  %s %.6f %s" % (program(caller), t, what))
    text = "\n".join(lines) + "\n"
    with open(os.path.join(out, "a11y-call-times.txt"), "w") as f:
        f.write(text)
    print(text, end="", flush=True)


sys.exit(main())
