#!/usr/bin/env python3
"""Sums up bot runs (what bot-times.sh writes, one file per seed) per island.

    data/levels/person-table.py RUN... [--levels]

Per island: levels won within their time (first plays, over all runs), the medals, the median
and the worst share of the level time used, the guardian's spare share (median, least), the
share of the island's levels won with gold (median, least and most of the runs), the shortest
level,
the replays before the next island (most of the runs) and the hours to the ending. --levels
adds one line per level: the runs that won it within its time and its shares. The rules the
levels are tuned to are checked at the end; the exit code is 1 when one fails."""
import re
import statistics
import sys

LAST = {1: 12, 2: 13, 3: 15, 4: 16, 5: 18}


def read_run(path):
    first = {}  # (island, level) -> (used, time, medal)
    replays = {i: 0 for i in LAST}
    hours = None
    with open(path) as f:
        for line in f:
            m = re.match(r"# game time (\d+) s", line)
            if m:
                hours = int(m.group(1)) / 3600
            parts = line.split()
            if not parts or parts[0].startswith("#"):
                continue
            island, level = (int(v) for v in parts[0].split("-"))
            if level > LAST[island]:
                replays[island] += 1
            elif (island, level) not in first:
                first[(island, level)] = (int(parts[1]), int(parts[2]), parts[3])
    return first, replays, hours


def main(args):
    per_level = "--levels" in args
    runs = [read_run(p) for p in args if not p.startswith("--")]
    n = len(runs)
    failures = []
    print("island | won in time | gold/silver/bronze/none | median s | share median / worst | "
          "guardian spare median / least | gold share of levels median (range) | shortest | replays median (most) | "
          "hours to the ending median (range)")
    for island, last in LAST.items():
        won = medals_g = medals_s = medals_b = medals_n = 0
        shares, spares, golds, shortest, secs = [], [], [], None, []
        for first, _, _ in runs:
            g = 0
            for level in range(1, last + 1):
                if (island, level) not in first:
                    medals_n += 1
                    continue
                used, time, medal = first[(island, level)]
                shares.append(used / time)
                secs.append(used)
                won += medal != "lost" and used < time
                medals_g += medal == "gold"
                medals_s += medal == "silver"
                medals_b += medal == "bronze"
                medals_n += medal in ("lost", "none")
                g += medal == "gold"
                if level == last:
                    spares.append(1 - used / time)
                if shortest is None or used < shortest[0]:
                    shortest = (used, level)
            golds.append(g / last)
        replays = max(r[island] for _, r, _ in runs)
        replays_text = "%g (most %d)" % (statistics.median(r[island] for _, r, _ in runs), replays)
        hours = [h for _, _, h in runs if h is not None]
        hours_text = ""
        if island == 5 and hours:
            hours_text = "%.1f (%.1f-%.1f)%s" % (statistics.median(hours), min(hours), max(hours),
                                               "" if len(hours) == n else
                                               ", %d of %d runs reached it" % (len(hours), n))
        print("%d | %d/%d | %d/%d/%d/%d | %d | %.2f / %.2f | %s | %.2f (%.2f-%.2f) | %s | %s | %s" % (
            island, won, n * last, medals_g, medals_s, medals_b, medals_n,
            statistics.median(secs) if secs else 0,
            statistics.median(shares) if shares else 0, max(shares) if shares else 0,
            "%.2f / %.2f" % (statistics.median(spares), min(spares)) if spares else "-",
            statistics.median(golds), min(golds), max(golds),
            "%d s (%d-%d)" % (shortest[0], island, shortest[1])
            if shortest else "-", replays_text, hours_text))
        # The rules.
        for level in range(1, last + 1):
            plays = [r[0].get((island, level)) for r in runs]
            ok = sum(p is not None and p[2] != "lost" and p[0] < p[1] for p in plays)
            if ok < 0.9 * n:
                failures.append("%d-%d won within its time in %d of %d runs" % (island, level, ok, n))
            short = [p[0] for p in plays if p is not None and p[0] < 30]
            if short:
                failures.append("%d-%d won in %d s" % (island, level, min(short)))
            if per_level:
                s = sorted(p[0] / p[1] for p in plays if p is not None)
                print("  %d-%02d in time %d/%d share %s" % (island, level, ok, n,
                      " ".join("%.2f" % v for v in s)))
        if sum(s >= 0.2 for s in spares) < 0.9 * n:
            failures.append("guardian %d-%d: a fifth of its time spare in %d of %d runs" % (
                island, last, sum(s >= 0.2 for s in spares), n))
        if statistics.median(golds) < 1 / 3 or statistics.median(golds) > 2 / 3:
            failures.append("island %d: gold on %.2f of its levels" % (island, statistics.median(golds)))
        if replays:
            failures.append("island %d: %d replays" % (island, replays))
    for f in failures:
        print("rule:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
