#!/usr/bin/env python3
"""Sets the level times (the "time" line of each level source) from bot runs at the person pace.

    data/levels/times.py RUN...        (ten runs or more: what bot-times.sh writes)

A normal level's time puts the runs' median at the island's share of it, rising gently from
island to island, and leaves nine runs of ten within 80% of it; the gold medal (at 40% of the
time) then goes to about half the plays. A boss level leaves a third of its time spare in
nine runs of ten. Times are rounded up to ten seconds."""
import math
import os
import re
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LAST = {1: 12, 2: 13, 3: 15, 4: 16, 5: 18}
SHARE = {1: 0.40, 2: 0.405, 3: 0.41, 4: 0.415, 5: 0.42}  # the median share of a normal level
WORST = 0.8   # the share of the slowest run but one (of ten) at most
BOSS_SPARE = 0.35  # of a boss level's time, left in nine runs of ten
BOSS_SHARE = 0.50  # a boss level's median share at most


def read_runs(paths):
    used = {}
    for path in paths:
        seen = set()
        with open(path) as f:
            for line in f:
                parts = line.split()
                if not parts or parts[0].startswith("#"):
                    continue
                island, level = (int(v) for v in parts[0].split("-"))
                if level <= LAST[island] and (island, level) not in seen:
                    seen.add((island, level))
                    used.setdefault((island, level), []).append(int(parts[1]))
    return used


def level_time(island, level, times):
    times = sorted(times)
    p90 = times[min(len(times) - 1, math.ceil(0.9 * len(times)) - 1)]
    if level == LAST[island]:
        t = max(p90 / (1 - BOSS_SPARE), statistics.median(times) / BOSS_SHARE)
    else:
        t = max(statistics.median(times) / SHARE[island], p90 / WORST)
    return int(math.ceil(t / 10) * 10)


def main(paths):
    used = read_runs(paths)
    for (island, level), times in sorted(used.items()):
        path = os.path.join(HERE, "Level%d-%02d.txt" % (island, level))
        with open(path) as f:
            text = f.read()
        t = level_time(island, level, times)
        text = re.sub(r"^time \d+$", "time %d" % t, text, count=1, flags=re.M)
        with open(path, "w") as f:
            f.write(text)
        print("%d-%02d time %d (runs %s)" % (island, level, t, " ".join(map(str, sorted(times)))))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
