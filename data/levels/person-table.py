#!/usr/bin/env python3
"""Sums up bot runs (what bot-times.sh writes, one file per seed) per island and checks the rules
the levels and prices are tuned to.

    data/levels/person-table.py RUN... [--levels] [--think SECONDS] [--per N]

Per island: levels won within their time (first plays, over all runs), the medals, the median
length of a level and the median and worst share of the level time used, the guardian's spare
share (median, least), the share of the island's levels won with gold (median, least and most
of the runs), the shortest level and how many runs had a level over in under 30 s, the replays
before the next island (median, most) and the hours to the ending. --levels adds one line per
level: the runs that won it within its time and its shares. --per N checks the rules once more
on each group of N runs (in the order of the seeds in their file names), as a check on ten runs
would see them.

The rules depend on the person's thought (--think, else what the runs' first lines say, else 3):
- 3 s: every level won within its time in nine runs of ten; every guardian with a fifth of its
  time to spare in nine of ten; gold on a third to two thirds of each island's levels (the
  median of the runs); no level over in under 30 s in more than one run of ten; every run
  reaches the ending in one pass, with no replay to afford the next island;
- 4 s: every guardian won in nine runs of ten; the ending reached with no replay in nine of ten;
- 5 s: the ending reached in nine runs of ten, replays allowed;
- at any pace: no island's median level more than 1.6 times the one before.
A run that gave up on a level counts as not reaching the ending. The exit code is 1 when a rule
fails."""
import re
import statistics
import sys

LAST = {1: 12, 2: 13, 3: 15, 4: 16, 5: 18}
SHORT = 30     # seconds: a level over sooner is too short
STEP = 1.6     # the most one island's median level may be of the one before


def read_run(path):
    first = {}  # (island, level) -> (used, time, medal)
    replays = {i: 0 for i in LAST}
    hours = None
    ending = False
    think = None
    with open(path) as f:
        for line in f:
            m = re.match(r"# game time (\d+) s", line)
            if m:
                hours = int(m.group(1)) / 3600
            if line.startswith("# ending reached"):
                ending = True
            m = re.search(r"with ([0-9.]+) s of thought", line)
            if m:
                think = float(m.group(1))
            parts = line.split()
            if not parts or parts[0].startswith("#"):
                continue
            island, level = (int(v) for v in parts[0].split("-"))
            if level > LAST[island]:
                replays[island] += 1
            elif (island, level) not in first:
                first[(island, level)] = (int(parts[1]), int(parts[2]), parts[3])
    return {"first": first, "replays": replays, "hours": hours if ending else None,
            "ending": ending, "think": think}


def in_time(play):
    return play is not None and play[2] != "lost" and play[0] < play[1]


def seed_of(path):
    m = re.search(r"(\d+)\D*$", path)
    return int(m.group(1)) if m else 0


def main(args):
    per_level = "--levels" in args
    think = None
    per = 0
    paths = []
    i = 0
    while i < len(args):
        if args[i] in ("--think", "--per"):
            if args[i] == "--think":
                think = float(args[i + 1])
            else:
                per = int(args[i + 1])
            i += 1
        elif not args[i].startswith("--"):
            paths.append(args[i])
        i += 1
    paths.sort(key=seed_of)
    runs = [read_run(p) for p in paths]
    if think is None:
        thinks = {r["think"] for r in runs}
        think = thinks.pop() if len(thinks) == 1 and None not in thinks else 3.0
    failures = summary(runs, think, per_level, print)
    # The rules once more on each group of that many runs, in the order of their seeds.
    for g in range(0, len(runs), per) if per else []:
        group = runs[g:g + per]
        if len(group) == per:
            failures += ["runs %d-%d (seeds %d-%d): %s" % (
                g + 1, g + per, seed_of(paths[g]), seed_of(paths[g + per - 1]), f)
                for f in summary(group, think, False, lambda *a: None)]
    for f in failures:
        print("rule:", f)
    return 1 if failures else 0


def summary(runs, think, per_level, print):
    """Prints the table of the runs and returns the rules they fail."""
    n = len(runs)
    failures = []
    print("%d runs, %g s of thought" % (n, think))
    print("island | won in time | gold/silver/bronze/none | median s | share median / worst | "
          "guardian spare median / least | gold share of levels median (range) | "
          "shortest (runs with one under %d s) | replays median (most) | "
          "hours to the ending median (range)" % SHORT)
    medians = {}
    for island, last in LAST.items():
        won = medals_g = medals_s = medals_b = medals_n = 0
        shares, spares, golds, shortest, secs = [], [], [], None, []
        short_runs = 0
        for run in runs:
            first = run["first"]
            g = 0
            short = False
            for level in range(1, last + 1):
                if (island, level) not in first:
                    medals_n += 1
                    continue
                used, time, medal = first[(island, level)]
                shares.append(used / time)
                secs.append(used)
                won += in_time(first[(island, level)])
                medals_g += medal == "gold"
                medals_s += medal == "silver"
                medals_b += medal == "bronze"
                medals_n += medal in ("lost", "none")
                g += medal == "gold"
                short = short or used < SHORT
                if level == last:
                    spares.append(1 - used / time if medal != "lost" else 0.0)
                if shortest is None or used < shortest[0]:
                    shortest = (used, level)
            golds.append(g / last)
            short_runs += short
        replays = [r["replays"][island] for r in runs]
        hours = [r["hours"] for r in runs if r["hours"] is not None]
        hours_text = ""
        if island == 5 and hours:
            hours_text = "%.1f (%.1f-%.1f)%s" % (statistics.median(hours), min(hours), max(hours),
                                               "" if len(hours) == n else
                                               ", %d of %d runs reached it" % (len(hours), n))
        medians[island] = statistics.median(secs) if secs else 0
        print("%d | %d/%d | %d/%d/%d/%d | %d | %.2f / %.2f | %s | %.2f (%.2f-%.2f) | %s | "
              "%g (most %d) | %s" % (
                  island, won, n * last, medals_g, medals_s, medals_b, medals_n, medians[island],
                  statistics.median(shares) if shares else 0, max(shares) if shares else 0,
                  "%.2f / %.2f" % (statistics.median(spares), min(spares)) if spares else "-",
                  statistics.median(golds), min(golds), max(golds),
                  "%d s (%d-%d; %d)" % (shortest[0], island, shortest[1], short_runs)
                  if shortest else "-", statistics.median(replays), max(replays), hours_text))
        # The rules, level by level.
        for level in range(1, last + 1):
            plays = [r["first"].get((island, level)) for r in runs]
            ok = sum(in_time(p) for p in plays)
            won_level = sum(p is not None and p[2] != "lost" for p in plays)
            short = sum(p is not None and p[0] < SHORT for p in plays)
            if think <= 3 and ok < 0.9 * n:
                failures.append("%d-%d won within its time in %d of %d runs" % (island, level, ok, n))
            if think <= 3 and short > 0.1 * n:
                failures.append("%d-%d over in under %d s in %d of %d runs" % (
                    island, level, SHORT, short, n))
            if level == last and think <= 4 and won_level < 0.9 * n:
                failures.append("guardian %d-%d won in %d of %d runs" % (island, level, won_level, n))
            if per_level:
                s = sorted(p[0] / p[1] for p in plays if p is not None)
                t = sorted(p[0] for p in plays if p is not None)
                print("  %d-%02d in time %d/%d, median %d s (least %d), share %s" % (
                    island, level, ok, n, statistics.median(t) if t else 0, t[0] if t else 0,
                    " ".join("%.2f" % v for v in s)))
        if think <= 3:
            spared = sum(s >= 0.2 for s in spares)
            if spared < 0.9 * n:
                failures.append("guardian %d-%d: a fifth of its time spare in %d of %d runs" % (
                    island, last, spared, n))
            if not 1 / 3 <= statistics.median(golds) <= 2 / 3:
                failures.append("island %d: gold on %.2f of its levels" % (
                    island, statistics.median(golds)))
        if island > 1 and medians[island] > STEP * medians[island - 1]:
            failures.append("island %d: its median level (%d s) is %.2f times island %d's" % (
                island, medians[island], medians[island] / max(medians[island - 1], 1), island - 1))
    clean = sum(r["ending"] and not any(r["replays"].values()) for r in runs)
    ended = sum(r["ending"] for r in runs)
    print("the ending reached in %d of %d runs, %d of them with no replay" % (ended, n, clean))
    if think <= 3 and clean < n:
        failures.append("the ending reached with no replay in %d of %d runs" % (clean, n))
    elif think <= 4 and clean < 0.9 * n:
        failures.append("the ending reached with no replay in %d of %d runs" % (clean, n))
    elif ended < 0.9 * n:
        failures.append("the ending reached in %d of %d runs" % (ended, n))
    return failures


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
