#!/usr/bin/env python3
"""Derives the slot prices (data/prices.txt) from bot runs and the level sources.

    data/levels/prices.py [--no-check] BOT-TIMES... > data/prices.txt

Each BOT-TIMES file is what bot-times.sh writes (one pass of the bot at the person pace;
several runs with another JW_SEED and JW_THINK give the spread; a run that did not reach the
ending is left out). What a run gathered counts without any
gold medal's bonus, so one pass that wins every level, with whatever medal, buys everything.
The fourth slot of an island waits for its boss: it is priced in gold tiles, which every pass
gathers to the same amount (each frame of a normal level must be gathered, and no medal bonus
gives them), and the boss's board holds one frame, which the panel asks for: the fourth slot
asks for what the island's other levels left plus that frame. The other kinds are shared out
of 75% of the least that any of the runs had after the island. Every run is then replayed
against the prices as the bot buys (the highest affordable slot after each level) and the
script fails when a fourth slot would come before the boss, or not right after it
(--no-check skips that, for runs on levels changed since)."""
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
KINDS = ["fruit", "flower", "potion", "goldtile", "spider"]
LAST = {1: 12, 2: 13, 3: 15, 4: 16, 5: 18}
GATE = 3  # gold tiles: the fourth slot of every island
# Slots 1 to 3 ask for a few gold tiles on islands 1 and 2 and a few potions on islands 3 to 5,
# reached a few levels into the island.
EARLY = {1: (3, (3, 3, 4)), 2: (3, (8, 9, 10)), 3: (2, (4, 5, 6)), 4: (2, (8, 9, 10)),
         5: (2, (12, 13, 14))}
SHARES = (0.20, 0.23, 0.25, 0.32)
BUDGET = 0.75
CHAPTER_BONUS = {1: (155, 0, 0, 0, 8), 2: (105, 0, 0, 0, 12), 3: (110, 20, 0, 0, 9),
                 4: (144, 41, 0, 0, 5), 5: (153, 21, 1, 0, 14)}


def level_source(island, level):
    with open(os.path.join(HERE, "Level%d-%02d.txt" % (island, level))) as f:
        return f.read()


def frame_gain(island, level):
    """The gold tiles that a won level always brings: one per frame level, 1.4 from island 3 on."""
    text = level_source(island, level)
    board = text[text.index("\nboard\n") + 7:text.index("\nend")]
    return (board.count("1") + 2 * board.count("2")) * (1.0 if island <= 2 else 1.4)


def check_sources():
    for island, last in LAST.items():
        for level in range(1, last + 1):
            m = re.search(r"^bonus (\w+) (\d+)$", level_source(island, level), re.M)
            if m and m.group(1) == KINDS[GATE]:
                sys.exit("%d-%d: the medal bonus pays gold tiles" % (island, level))
        if frame_gain(island, last) <= 0:
            sys.exit("the boss of island %d has no frame" % island)


def read_run(path):
    """What each level brought at its first won play; None for a run that did not reach the
    ending (it gave up on a level), which says nothing about a whole pass."""
    gains = {}
    ending = False
    with open(path) as f:
        for line in f:
            ending = ending or line.startswith("# ending reached")
            parts = line.split()
            if not parts or parts[0].startswith("#") or parts[4 - 1] == "lost":
                continue
            island, level = (int(v) for v in parts[0].split("-"))
            if level <= LAST[island] and (island, level) not in gains:
                gains[(island, level)] = [float(v) for v in parts[5:10]]
    for island, last in LAST.items():
        for level in range(1, last + 1):
            if (island, level) not in gains:
                if not ending:
                    return None
                sys.exit("%s: level %d-%d missing" % (path, island, level))
    return gains


def affordable(owned, price):
    return all(owned[k] >= price[k] for k in range(5))


def play(gains, prices, upto):
    """Replays one run through islands 1..upto; returns the owned counts after each island
    and, per island, the level after which each slot was bought (0: never)."""
    owned = [0.0] * 5
    after = {}
    for island in range(1, upto + 1):
        bought = [0, 0, 0, 0]
        for level in range(1, LAST[island] + 1):
            owned = [owned[k] + gains[(island, level)][k] for k in range(5)]
            buying = True
            while buying:
                buying = False
                for slot in (4, 3, 2, 1):
                    locked = (slot == 4 and not all(bought[:3])) or \
                             (island == 1 and slot > 1 and not bought[slot - 2])
                    price = prices[(island, slot)]
                    if not bought[slot - 1] and not locked and affordable(owned, price):
                        owned = [owned[k] - price[k] for k in range(5)]
                        bought[slot - 1] = level
                        if slot == 4:
                            owned = [owned[k] + CHAPTER_BONUS[island][k] for k in range(5)]
                        buying = True
                        break
        after[island] = (bought, list(owned))
    return after


def main(paths, check=True):
    check_sources()
    read = [(p, read_run(p)) for p in paths]
    for p, run in read:
        if run is None:
            print("%s: the ending was not reached; left out" % p, file=sys.stderr)
    paths = [p for p, run in read if run is not None]
    runs = [run for p, run in read if run is not None]
    prices = {}
    gate_left = 0.0
    notes = []
    for island in range(1, 6):
        early_kind, early = EARLY[island]
        # What the runs had after the island, before buying anything of it.
        start = [play(run, prices, island - 1)[island - 1][1] if island > 1 else [0.0] * 5
                 for run in runs]
        avail = [[start[r][k] + sum(run[(island, l)][k] for l in range(1, LAST[island] + 1))
                  for k in range(5)] for r, run in enumerate(runs)]
        least = [min(a[k] for a in avail) for k in range(5)]
        for slot in range(1, 5):
            prices[(island, slot)] = [math.floor(BUDGET * least[k] * SHARES[slot - 1])
                                      for k in range(5)]
            if slot < 4:
                prices[(island, slot)][early_kind] = early[slot - 1]
        if early_kind != GATE:
            for slot in range(1, 4):
                prices[(island, slot)][GATE] = 0
        before_boss = gate_left + sum(frame_gain(island, l) for l in range(1, LAST[island]))
        before_boss -= sum(prices[(island, s)][GATE] for s in range(1, 4))
        boss = frame_gain(island, LAST[island])
        prices[(island, 4)][GATE] = math.floor(before_boss) + 1
        gate_left = before_boss + boss - prices[(island, 4)][GATE]
        notes.append((island, least, before_boss, boss))

    for r, run in enumerate(runs if check else []):
        for island, (bought, owned) in play(run, prices, 5).items():
            if bought[3] != LAST[island] or not all(bought):
                sys.exit("%s: island %d slots bought after levels %s" % (paths[r], island, bought))

    print("# Upgrade slot prices: island slot fruit flower potion goldtile spider")
    print("# Written by levels/prices.py from %d bot runs like levels/bot-times.txt." %
          len(runs))
    for island, least, before_boss, boss in notes:
        print("# island %d: the runs had at least %s after it, no medal bonus counted; the"
              " fourth slot waits for the boss's frame (%.1f gold tiles before it, %.1f after)" %
              (island, " ".join("%s %d" % (KINDS[k], least[k]) for k in range(5)), before_boss,
               before_boss + boss))
        for slot in range(1, 5):
            print("%d %d %s" % (island, slot, " ".join(str(v) for v in prices[(island, slot)])))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    args = sys.argv[1:]
    main([a for a in args if a != "--no-check"], "--no-check" not in args)
