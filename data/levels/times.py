#!/usr/bin/env python3
"""Sets the level times (the "time" line of each level source) from bot runs at the person pace.

    data/levels/times.py RUN...        (what bot-times.sh writes; many seeds at 3 s of thought,
                                        and for the guardians runs at 4 and 5 s as well)

Each run says in its first line how long the person thought (bot-times.sh with JW_THINK); a
run that does not say counts as 3 s. A normal level's time comes from the 3 s runs: the
slowest of them is a tenth inside it, so that on seeds the runs never saw a level is still won
within its time in nine runs of ten and more, and one share of the runs, the same over the
island, wins its gold medal (at 40% of the time), so that half the island's levels are won
with gold. A guardian is lost when its time runs out: its time leaves the slowest 3 s run a
quarter of it spare, the slowest 4 s run a tenth, and the median 5 s run a fifth, so that a
slower person wins too, if need be at the second try. Times are rounded up to ten seconds. An
island the runs do not reach keeps its times."""
import math
import os
import re
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LAST = {1: 12, 2: 13, 3: 15, 4: 16, 5: 18}
GOLD = 0.5           # the share of an island's levels won with gold, over the 3 s runs
SLOWEST = 1.1        # a normal level's time over its slowest 3 s run
GOLD_SHARE = 0.4     # of the level time: the gold medal's
BOSS_SPARE3 = 0.25   # of a guardian's time left to the slowest 3 s run at least
BOSS_SPARE4 = 0.1    # the same for the slowest 4 s run
BOSS_SPARE5 = 0.2    # the same for the median 5 s run


def read_runs(paths):
    """(island, level) -> {think: [seconds of the first play, ...]}"""
    used = {}
    for path in paths:
        seen = set()
        think = 3.0
        with open(path) as f:
            for line in f:
                m = re.search(r"with ([0-9.]+) s of thought", line)
                if m:
                    think = float(m.group(1))
                parts = line.split()
                if not parts or parts[0].startswith("#"):
                    continue
                island, level = (int(v) for v in parts[0].split("-"))
                if level <= LAST[island] and (island, level) not in seen:
                    seen.add((island, level))
                    used.setdefault((island, level), {}).setdefault(think, []).append(
                        int(parts[1]))
    return used


def rounded(t):
    return int(math.ceil(t / 10) * 10)


def boss_time(runs):
    t = max(runs[3.0]) / (1 - BOSS_SPARE3)
    if 4.0 in runs:
        t = max(t, max(runs[4.0]) / (1 - BOSS_SPARE4))
    if 5.0 in runs:
        t = max(t, statistics.median(runs[5.0]) / (1 - BOSS_SPARE5))
    return rounded(t)


def normal_time(used, gold):
    """The time whose gold medal that share of the runs wins, and no shorter than the slowest
    run with a tenth to spare."""
    ordered = sorted(used)
    at = ordered[min(len(ordered) - 1, max(0, math.ceil(gold * len(ordered)) - 1))]
    return rounded(max(at / GOLD_SHARE, max(used) * SLOWEST))


def gold_won(used, time):
    return sum(u <= round(time * GOLD_SHARE) for u in used) / len(used)


def island_times(island, used):
    """Level -> time for one island: the guardian's from its rule, the normal levels' from one
    share of gold runs, found so that the island's levels are won with gold at GOLD."""
    last = LAST[island]
    times = {last: boss_time(used[last])}
    boss_gold = gold_won(used[last][3.0], times[last])
    low, high = 0.0, 1.0
    for _ in range(30):
        mid = (low + high) / 2
        share = (boss_gold + sum(gold_won(used[l][3.0], normal_time(used[l][3.0], mid))
                                 for l in range(1, last))) / last
        low, high = (mid, high) if share < GOLD else (low, mid)
    for level in range(1, last):
        times[level] = normal_time(used[level][3.0], high)
    return times


def main(paths):
    used = read_runs(paths)
    for island, last in LAST.items():
        levels = {level: used.get((island, level), {}) for level in range(1, last + 1)}
        missing = [level for level, runs in levels.items() if 3.0 not in runs]
        if len(missing) == last:
            print("island %d: not in the runs, its times kept" % island)
            continue
        if missing:
            sys.exit("island %d: no 3 s run of level %s" % (island, missing[0]))
        times = island_times(island, levels)
        for level, t in sorted(times.items()):
            path = os.path.join(HERE, "Level%d-%02d.txt" % (island, level))
            with open(path) as f:
                text = f.read()
            text = re.sub(r"^time \d+$", "time %d" % t, text, count=1, flags=re.M)
            with open(path, "w") as f:
                f.write(text)
            print("%d-%02d time %d, gold in %d%% of the 3 s runs (%s)" % (
                island, level, t, round(100 * gold_won(levels[level][3.0], t)), "; ".join(
                    "%g s: median %d, slowest %d of %d" % (k, statistics.median(v), max(v), len(v))
                    for k, v in sorted(levels[level].items()))))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
