#!/usr/bin/env python3
"""Kills headless autoplay runs of the game at random moments and checks what each kill left.

Each trial starts `quillory --headless --autoplay` on a data folder, kills it with SIGKILL after a
random delay, then checks the folder as the next launch (or a tester) would see it:

- every store (settings.db, native_prefs.db, analytics.db, notifications.db) passes
  PRAGMA integrity_check;
- --dump-save, --dump-events and --dump-notifications work, and change no file of the folder;
- the save agrees with itself: autoplay only wins, and a win at the newest level pays 100 gold and
  adds a level to the record of the current chapter ("ChapterUnlock"), and a piece unless the
  chapter's piece rule keeps it (chapters from 1 on earn none for their 4th and 7th win there), so
  with level L reached the chapters' records hold L - 1 levels between them and each chapter's
  pieces follow from its levels; the gold is 100 * (L - 1) plus the reward of every chapter whose
  jigsaw is marked done (its "miniGame" above 0), less the costs of the buildings the menu built
  (their costs from content/home/buildings.json): each mark and its gold are saved together;
- each building chapter's stars are the variants it owns (a build's entry, star and debit are
  saved together);
- five finished pictures pay 1500 gold once ("bigGiftPieces" 1), saved with the mark;
- the menu's rewards autoplay takes add their gold: each daily day claimed ("dailyRwdsCur") and the
  shop's free gold once claimed ("TimeGoldClaim"), as content/rewards.json sets them, less the
  cost of each brush owned ("brushesId": autoplay buys one once);
- "ChapterUnlock", when the menu has written it, is the chapter of the level reached (or, killed
  before the menu's after-win effects, of the level won, or still what the folder held when the
  trial began, as only those effects move it), and never goes back;
- progress never goes back from one trial to the next on the same folder.

A folder is played on, trial after trial, until it has won the last level; then a fresh one is
used. Prints one line per failure and a closing summary line; exits 1 when any trial failed.
"""

import argparse
import hashlib
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import urllib.parse

STORES = ("settings.db", "native_prefs.db", "analytics.db", "notifications.db")
WIN_GOLD = 100
BIG_GIFT_GOLD = 1500
BOARD_GOLD = []  # what the first completion of each chapter's jigsaw pays, read from the content
REWARDS = {}  # content/rewards.json, read at start
# The first level of each chapter from chapter 1 on (the game derives "ChapterUnlock" so).
CHAPTER_FIRST_LEVELS = (7, 15, 23, 31, 39, 46)


def repo_root():
    return os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def board_gold(content_dir):
    with open(os.path.join(content_dir, "pieces", "pieces.json")) as pieces:
        return [board["rwdGold"] for board in json.load(pieces)["boards"]]


def building_costs(content_dir):
    """costs[chapter][item][order] from the buildings' content, or [] without one."""
    path = os.path.join(content_dir, "home", "buildings.json")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        content = json.load(f)
    return [[item["goldPrices"] for item in chapter["items"]] for chapter in content["chapters"]]


def level_count(content_dir):
    levels = os.path.join(content_dir, "levels")
    return len([n for n in os.listdir(levels) if n.startswith("level_") and n.endswith(".json")])


def read_only_uris(path):
    """Ways to open a store for reading, the first making or changing no file beside it."""
    uri = "file:" + urllib.parse.quote(path) + "?mode=ro"
    if not os.path.exists(path + "-wal"):
        return [uri + "&immutable=1"]
    if os.path.exists(path + "-shm"):
        return [uri + "&readonly_shm=1", uri]
    return [uri]


def integrity(path):
    result = None
    for uri in read_only_uris(path):
        try:
            db = sqlite3.connect(uri, uri=True)
            try:
                result = db.execute("PRAGMA integrity_check").fetchone()[0]
            finally:
                db.close()
        except sqlite3.Error as error:
            result = "cannot check: %s" % error
        if result == "ok":
            break
    return result


def snapshot(folder):
    files = {}
    if not os.path.isdir(folder):
        return files
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            files[name] = hashlib.sha256(f.read()).hexdigest()
    return files


def run(binary, args, timeout=60):
    return subprocess.run([binary] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=timeout, text=True, errors="replace")


def claimed_reward_gold(player, save):
    """Gold of the daily days claimed and of the shop's free gold, as the save records them."""
    rewards = REWARDS
    days = player.get("dailyRwdsCur", 0)
    gold = sum(day["gold"] for day in rewards["daily"][:days])
    if save.get("TimeGoldClaim"):
        gold += rewards["shopFreeGold"]
    return gold


class Trial:
    def __init__(self, binary, folder, last_level, costs=()):
        self.costs = costs
        self.binary = binary
        self.folder = folder
        self.last_level = last_level
        self.problems = []
        self.broken_save = False
        self.chapter_before = None  # the "ChapterUnlock" the folder held when the trial began

    def fail(self, text):
        self.problems.append(text)

    def check_dumps(self):
        before = snapshot(self.folder)
        # The three dumps run side by side, as readers of a folder may.
        flags = ("--dump-save", "--dump-events", "--dump-notifications")
        runs = [subprocess.Popen([self.binary, "--data-dir", self.folder, flag],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                 errors="replace") for flag in flags]
        texts = []
        for flag, dump in zip(flags, runs):
            out, err = dump.communicate(timeout=60)
            log = {"--dump-events": "analytics.db", "--dump-notifications": "notifications.db"}
            # A log a run was killed before making is reported as missing, not dumped.
            missing = flag in log and not os.path.exists(os.path.join(self.folder, log[flag]))
            if dump.returncode != 0 and not missing:
                self.fail("%s exit %d: %s" % (flag, dump.returncode, err.strip()))
                texts.append(None)
            else:
                texts.append(out if dump.returncode == 0 else "")
        save_text, events, notifications = texts
        if snapshot(self.folder) != before:
            self.fail("a dump changed the data folder")
        for name, text in (("--dump-events", events), ("--dump-notifications", notifications)):
            for line in (text or "").splitlines():
                try:
                    json.loads(line)
                except ValueError:
                    self.fail("%s printed a line that is not JSON: %r" % (name, line))
        if save_text is None:
            return None
        try:
            return json.loads(save_text)
        except ValueError:
            self.fail("--dump-save printed no JSON object: %r" % save_text[:200])
            return None

    def check_save(self, save):
        """The level reached, or None when the save is not consistent."""
        earlier = len(self.problems)
        def record(key):
            if key not in save:
                return None
            try:
                return json.loads(save[key])
            except (TypeError, ValueError):
                self.fail("%s does not parse: %r" % (key, save[key]))
                return None

        player = record("PlayerData")
        chapters = []
        while "ChapterData_%d" % len(chapters) in save:
            chapters.append(record("ChapterData_%d" % len(chapters)) or {})
        level = player.get("level", 1) if player else 1
        gold = player.get("gold", 0) if player else 0
        if player is None and chapters:
            self.fail("a chapter's record was saved without the player record")
        if not 1 <= level <= self.last_level + 1:
            self.fail("level %d out of range" % level)
        jigsaws = sum(BOARD_GOLD[c] for c, chapter in enumerate(chapters)
                      if c < len(BOARD_GOLD) and chapter.get("miniGame", 0) > 0)
        gift = BIG_GIFT_GOLD if player and player.get("bigGiftPieces", 0) == 1 else 0
        spent = 0
        for index, costs in enumerate(self.costs):
            if index >= len(chapters):
                continue
            built = chapters[index]
            owned = 0
            for entry in built.get("chapterBuilding", []):
                for order in entry.get("orderIds", []):
                    spent += costs[entry["itemId"]][order]
                    owned += 1
            if built.get("star", 0) != owned:
                self.fail("chapter %d owns %d variants but has %s stars"
                          % (index, owned, built.get("star")))
        # Autoplay also takes the menu's daily reward and free gold when they open.
        # It buys a brush once too; each brush owned cost its price.
        brushes = REWARDS["brushes"]
        spent += sum(brushes[b]["cost"] for b in (player or {}).get("brushesId", []))
        expected = (WIN_GOLD * (level - 1) + jigsaws + gift - spent
                    + claimed_reward_gold(player or {}, save))
        if gold != expected:
            self.fail("level %d reached with %s gold, not %d" % (level, gold, expected))
        won = sum(chapter.get("level", 0) for chapter in chapters)
        if won != level - 1:
            self.fail("level %d reached but the chapters record %d levels won" % (level, won))
        for c, chapter in enumerate(chapters):
            wins = chapter.get("level", 0)
            pieces = sum(1 for k in range(wins) if not (c > 0 and k in (3, 6)))
            if chapter.get("piecesUnlock", 0) != pieces:
                self.fail("chapter %d records %d levels but %s pieces, not %d"
                          % (c, wins, chapter.get("piecesUnlock", 0), pieces))
        if "TutSKip" in save:
            self.fail("TutSKip saved though autoplay never sets it: %r" % save["TutSKip"])
        # The menu's after-win effects make the current chapter follow the level reached; a
        # kill before they ran leaves it as the chapter of the level won (or unwritten).
        def chapter_of(n):
            return sum(1 for first in CHAPTER_FIRST_LEVELS if n >= first)
        allowed = {chapter_of(level), chapter_of(max(1, level - 1))}
        # Only the menu's after-win effects move it: when those of the trial before were cut
        # short too, the next level won is still counted on the chapter the folder held.
        if self.chapter_before is not None:
            allowed.add(self.chapter_before)
            if save.get("ChapterUnlock", self.chapter_before) < self.chapter_before:
                self.fail("ChapterUnlock went back from %d to %r"
                          % (self.chapter_before, save["ChapterUnlock"]))
        if "ChapterUnlock" in save and save["ChapterUnlock"] not in allowed:
            self.fail("level %d reached but ChapterUnlock is %r, not %s"
                      % (level, save["ChapterUnlock"], " or ".join(map(str, sorted(allowed)))))
        self.broken_save = len(self.problems) > earlier
        return None if self.broken_save else level

    def play_and_kill(self, delay):
        game = subprocess.Popen([self.binary, "--data-dir", self.folder, "--headless", "--autoplay"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(delay)
        ended = game.poll()
        game.send_signal(signal.SIGKILL)
        game.wait()
        if ended is not None:
            self.fail("the game ended by itself with code %d before the kill" % ended)

    def check_stores(self):
        for name in STORES:
            path = os.path.join(self.folder, name)
            if not os.path.exists(path):
                continue  # killed before it was made
            result = integrity(path)
            if result != "ok":
                self.fail("%s: integrity_check says %s" % (name, result))


def calibrate(binary, last_level, root):
    """Seconds a fresh run takes to win the last level (timed on a folder of its own)."""
    folder = tempfile.mkdtemp(prefix="quillory-kill-calibrate-", dir=root)
    try:
        start = time.monotonic()
        game = subprocess.Popen([binary, "--data-dir", folder, "--headless", "--autoplay"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        level = 1
        while level <= last_level and time.monotonic() - start < 120:
            time.sleep(0.02)
            result = run(binary, ["--data-dir", folder, "--dump-save"])
            try:
                level = json.loads(json.loads(result.stdout)["PlayerData"])["level"]
            except (ValueError, KeyError, TypeError):
                pass
        game.kill()
        game.wait()
        return time.monotonic() - start
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(repo_root(), "build/release/quillory"))
    parser.add_argument("--content-dir", default=os.path.join(repo_root(), "content"))
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--span", type=float, default=0.5,
                        help="kill delays are drawn up to this share of a full playthrough")
    parser.add_argument("--longest", type=float, default=None,
                        help="the longest kill delay in seconds, instead of timing a playthrough")
    parser.add_argument("--verbose", action="store_true", help="print every trial")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 30)
    rng = random.Random(seed)
    last_level = level_count(args.content_dir)
    global BOARD_GOLD, REWARDS
    BOARD_GOLD = board_gold(args.content_dir)
    with open(os.path.join(args.content_dir, "rewards.json")) as rewards:
        REWARDS = json.load(rewards)
    root = tempfile.mkdtemp(prefix="quillory-kill-test-")
    failures = 0
    folders = 0
    levels_left = {}
    try:
        if args.longest is not None:
            longest = args.longest
            print("kill test: %s, %d levels, kills within %.2f s, seed %d"
                  % (args.binary, last_level, longest, seed), flush=True)
        else:
            playthrough = calibrate(args.binary, last_level, root)
            longest = max(0.05, playthrough * args.span)
            print("kill test: %s, %d levels, a playthrough takes %.2f s, kills within %.2f s, "
                  "seed %d" % (args.binary, last_level, playthrough, longest, seed), flush=True)
        folder = None
        reached = 1
        chapter_before = None
        for trial_number in range(1, args.kills + 1):
            if folder is None or reached > last_level:
                folder = os.path.join(root, "data-%d" % folders)
                folders += 1
                reached = 1
                chapter_before = None
            trial = Trial(args.binary, folder, last_level, building_costs(args.content_dir))
            trial.chapter_before = chapter_before
            delay = rng.uniform(0, longest)
            trial.play_and_kill(delay)
            trial.check_stores()
            save = trial.check_dumps()
            dumps_fine = not trial.problems
            level = trial.check_save(save) if save is not None else None
            if level is not None and level < reached:
                trial.fail("progress went back from level %d to %d" % (reached, level))
            if level is not None:
                reached = max(reached, level)
                chapter_before = save.get("ChapterUnlock", chapter_before)
                levels_left[level] = levels_left.get(level, 0) + 1
            if trial.problems:
                failures += 1
                print("trial %d (%s, killed after %.3f s): %s"
                      % (trial_number, os.path.basename(folder), delay, "; ".join(trial.problems)),
                      flush=True)
                if trial.broken_save or not dumps_fine and save is None:
                    folder = None  # a broken save stays broken: go on with a fresh folder
            elif args.verbose:
                print("trial %d (%s, killed after %.3f s): level %d"
                      % (trial_number, os.path.basename(folder), delay, level), flush=True)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print("kill test: %d trials on %d data folders, %d failed; level reached as each kill left it: %s"
          % (args.kills, folders, failures,
             ", ".join("%d: %d" % (level, n) for level, n in sorted(levels_left.items()))))
    print("%d passed, %d failed" % (args.kills - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
