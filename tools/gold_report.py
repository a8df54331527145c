#!/usr/bin/env python3
"""Plays the 50 levels headless twice on fresh data folders and prints the gold report.

One player never watches an advert (`--ads none`), the other takes every advert offer
(`--ads demo --autoplay-adverts`: the x2 on every win, and once a menu visit the advert build when
the gold is short; an advert build costs no gold, so it counts in the builds but not the debits).
Each run's `AUTOPLAY: after level N` lines give the balance, the run's credits and debits, the
builds owned and the stars after each won level; the table shows them side by side. The script fails when the figures disagree with themselves
(gold != credits - debits), with the save (`--dump-save` gold), or when the player who never
watches took an advert (an x2 or an advert build).

usage: tools/gold_report.py [--binary build/debug/quillory] [--levels 50] [--every 1]
"""

import argparse
import json
import re
import subprocess
import sys
import tempfile

LINE = re.compile(r"AUTOPLAY: after level (\d+): gold (\d+) \(credits (\d+), debits (\d+)\), "
                  r"builds (\d+), stars (\d+)")


def play(binary, levels, adverts):
    with tempfile.TemporaryDirectory() as folder:
        args = [binary, "--data-dir", folder, "--headless", "--autoplay", "--levels", str(levels),
                "--ads", "demo" if adverts else "none"]
        if adverts:
            args.append("--autoplay-adverts")
        run = subprocess.run(args, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"{' '.join(args)} failed ({run.returncode}):\n{run.stderr[-2000:]}")
        rows = {}
        for line in run.stderr.splitlines():
            m = LINE.search(line)
            if m:
                level, gold, credits, debits, builds, stars = map(int, m.groups())
                rows[level] = (gold, credits, debits, builds, stars)
        x2 = sum("tapping the x2" in line for line in run.stderr.splitlines())
        advert_builds = sum("tapping the advert build" in line for line in run.stderr.splitlines())
        dump = subprocess.run([binary, "--data-dir", folder, "--dump-save"], capture_output=True,
                              text=True, check=True)
        saved = json.loads(json.loads(dump.stdout)["PlayerData"])["gold"]
    problems = []
    for level, (gold, credits, debits, _, _) in rows.items():
        if gold != credits - debits:
            problems.append(f"level {level}: gold {gold} != {credits} - {debits}")
    if rows and int(saved) != rows[max(rows)][0]:
        problems.append(f"saved gold {saved} != the last report's {rows[max(rows)][0]}")
    if not adverts and x2:
        problems.append(f"the player who never watches took {x2} x2 adverts")
    if not adverts and advert_builds:
        problems.append(f"the player who never watches asked {advert_builds} advert builds")
    if adverts and x2 != len(rows):
        problems.append(f"{x2} x2 adverts over {len(rows)} wins")
    return rows, x2, advert_builds, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/debug/quillory")
    parser.add_argument("--levels", type=int, default=50)
    parser.add_argument("--every", type=int, default=1, help="print every Nth level only")
    args = parser.parse_args()
    never, _, _, p1 = play(args.binary, args.levels, False)
    always, x2, advert_builds, p2 = play(args.binary, args.levels, True)
    print("| level | never: gold | credits | debits | builds | stars "
          "| always: gold | credits | debits | builds | stars |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for level in sorted(set(never) | set(always)):
        if level % args.every and level != args.levels:
            continue
        cells = [str(level)]
        for rows in (never, always):
            cells += [str(v) for v in rows[level]] if level in rows else ["-"] * 5
        print("| " + " | ".join(cells) + " |")
    print(f"wins reported: never {len(never)}, always {len(always)}; x2 adverts taken: {x2}; "
          f"advert builds asked: {advert_builds}")
    for problem in p1 + p2:
        print("PROBLEM:", problem)
    return 1 if p1 + p2 else 0


if __name__ == "__main__":
    sys.exit(main())
