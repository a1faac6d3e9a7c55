#!/usr/bin/env python3
"""How much of each voice a speech recogniser hears: for every voice line of the pack, the share
of the line's text words found in what the recogniser heard (each word of the text counted
once for each time the recogniser heard it), and the median of them all.

    data/voices-heard.py GAME_DIR [VOICE...]     (e.g. build/game; VOICE as Chats/6/Chat1)

Needs sox and pocketsphinx with its US English model (Debian's pocketsphinx and
pocketsphinx-en-us). The texts are read from data/texts as the generator reads them."""
import collections
import concurrent.futures
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL = "/usr/share/pocketsphinx/model/en-us"


def lines(name):
    with open(os.path.join(HERE, "texts", name), encoding="cp1252") as f:
        return [l.rstrip("\r\n") for l in f.read().split("\n")]


def voice_texts():
    """Each voice file of the pack with the text it speaks (as data/gen/Voices.cpp builds it)."""
    out = {}
    n = lines("StoryNarrations.txt")
    out["Story/StoryOpening1"] = n[0]
    out["Story/StoryOpening2"] = n[1]
    out["Story/StoryOpening3"] = n[2] + " " + n[3]
    e = n[5]
    cut = e.find(". ")
    out["Ending/StoryEnding1"] = e if cut < 0 else e[:cut + 1]
    out["Ending/StoryEnding2"] = e if cut < 0 else e[cut + 2:]
    t = lines("GameTutorial.txt")
    for p in range(1, 6):
        out["Tutorial/Tutorial%d" % p] = t[2 * p - 2] + ". " + t[2 * p - 1]
    c = lines("CharacterChats.txt")
    for k in range(1, 23):
        out["Chats/%d/Chat1" % k] = c[(k - 1) * 3 + 1][2:]
    return out


def words(text):
    return re.findall(r"[a-z0-9']+", text.lower().replace("-", " "))


def heard(path):
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, "v.wav")
        subprocess.run(["sox", path, "-r", "16000", "-c", "1", "-b", "16", wav], check=True)
        r = subprocess.run(
            ["pocketsphinx_continuous", "-infile", wav, "-hmm", MODEL + "/en-us", "-lm",
             MODEL + "/en-us.lm.bin", "-dict", MODEL + "/cmudict-en-us.dict", "-logfn",
             os.devnull], capture_output=True, text=True, check=True)
        return r.stdout


def share(text, hyp):
    want = words(text)
    got = collections.Counter(words(hyp))
    found = 0
    for w in want:
        if got[w] > 0:
            got[w] -= 1
            found += 1
    return found / len(want) if want else 1.0


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    game = sys.argv[1]
    texts = voice_texts()
    names = sys.argv[2:] or list(texts)
    paths = {n: os.path.join(game, "Voices", n + ".ogg") for n in names}
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        hyps = {n: pool.submit(heard, p) for n, p in paths.items() if os.path.exists(p)}
        results = {}
        for name in names:
            if name not in hyps:
                print("%-22s missing" % name)
                continue
            results[name] = share(texts[name], hyps[name].result())
            print("%-22s %3.0f%%" % (name, 100 * results[name]), flush=True)
    if results:
        print("median %.0f%%, lowest %.0f%%" % (100 * statistics.median(results.values()),
                                                100 * min(results.values())))


if __name__ == "__main__":
    main()
