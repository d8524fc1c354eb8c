#!/usr/bin/env python3
"""Kills a process that saves exams at random moments, and checks what it left.

Runs build/tools/kill_saver on one folder, kills it with SIGKILL after a random time, checks
the folder, and starts it again, for a bounded number of kills and a bounded time. After
every kill:
  - the database passes PRAGMA integrity_check;
  - every stored result has all of its subject results, and no subject result is an orphan
    (all or nothing);
  - no result is stored twice, and the answers are those of the stored results exactly (they
    are stored in one transaction);
  - a cached analysis, when present, summarises exactly the answers there are;
  - the number of stored results never goes down; over the run it grows;
  - the preference file is a readable JSON object; its unfinished exam is the round being sat
    or, when the kill came between the store and the removal, the round just stored: never a
    round behind, and never one whose removal the saver had reported done;
  - the program's resume path (kill_saver --offer) then offers no exam whose result is stored,
    and removes its copy; unfinished temporary files are counted (the next start removes them).

  tools/kill9_check.py [--saver PATH] [--kills N] [--max-seconds S] [--seed N] [--folder DIR]
Exit status 0 when every check held.
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

SUBJECTS = 3
ANSWERS = 10


def stored_references(folder):
    con = sqlite3.connect(os.path.join(folder, "drift_app.db"), timeout=10)
    try:
        return {row[0] for row in con.execute("SELECT reference FROM exam_result")}
    finally:
        con.close()


def unfinished_round(folder):
    """The round of the unfinished exam in the preference file, or None."""
    with open(os.path.join(folder, "preferences.json"), encoding="utf-8") as f:
        prefs = json.load(f)
    if not isinstance(prefs, dict):
        raise ValueError("not an object")
    return json.loads(prefs["active_exam"])["round"] if "active_exam" in prefs else None


def check(folder, previous, reported):
    """`reported`: the last round the saver said it saved (its unfinished exam removed)."""
    problems = []
    db_path = os.path.join(folder, "drift_app.db")
    if not os.path.exists(db_path) or os.path.getsize(db_path) == 0:
        # Killed before the file was opened, or before SQLite wrote its first page: nothing
        # stored yet, which is only right while nothing was ever stored.
        return 0, 0, ["the database file went away"] if previous else []
    con = sqlite3.connect(db_path, timeout=10)
    try:
        tables = con.execute("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'").fetchone()[0]
        if tables == 0:
            # Killed after the file was made and before its tables were (they come in one step).
            return 0, 0, ["the tables went away"] if previous else []
        integrity = con.execute("PRAGMA integrity_check").fetchone()[0]
        if integrity != "ok":
            problems.append("integrity: " + integrity)
        results = con.execute("SELECT COUNT(*) FROM exam_result").fetchone()[0]
        partial = con.execute(
            "SELECT COUNT(*) FROM exam_result r WHERE "
            "(SELECT COUNT(*) FROM exam_course_result c WHERE c.exam_reference = r.reference) != ?",
            (SUBJECTS,)).fetchone()[0]
        orphans = con.execute(
            "SELECT COUNT(*) FROM exam_course_result c WHERE NOT EXISTS "
            "(SELECT 1 FROM exam_result r WHERE r.reference = c.exam_reference)").fetchone()[0]
        if partial or orphans:
            problems.append("partial results: %d, orphan subject rows: %d" % (partial, orphans))
        twice = con.execute("SELECT COUNT(*) FROM (SELECT reference FROM exam_result "
                            "GROUP BY reference HAVING COUNT(*) > 1)").fetchone()[0]
        if twice:
            problems.append("results stored twice: %d" % twice)
        answers = con.execute("SELECT COUNT(*) FROM question_attempt").fetchone()[0]
        if answers != results * ANSWERS:
            problems.append("%d answers for %d results" % (answers, results))
        if results < reported:
            problems.append("%d results after the saver reported round %d saved" % (results, reported))
        row = con.execute("SELECT value FROM cache WHERE key = 'performance_analysis'").fetchone()
        if row is not None and json.loads(row[0]).get("answers") != answers:
            problems.append("cached analysis of %s answers outlived them (%d stored)" % (row[0], answers))
        if results < previous:
            problems.append("results went down from %d to %d" % (previous, results))
    finally:
        con.close()

    leftovers = [n for n in os.listdir(folder)
                 if n.startswith("preferences.json.") and len(n) == len("preferences.json.") + 6]
    if os.path.exists(os.path.join(folder, "preferences.json")):
        try:
            round_kept = unfinished_round(folder)
            if round_kept is not None:
                if round_kept <= reported:
                    problems.append("unfinished exam of round %d after its removal was reported" % round_kept)
                if not (results <= round_kept <= results + 1):
                    problems.append("unfinished exam of round %d for %d results" % (round_kept, results))
        except (ValueError, KeyError, TypeError) as e:
            problems.append("preference file unreadable: %s" % e)
    return results, len(leftovers), problems


def check_offer(saver, folder):
    """Runs the program's resume path; what it offers must not be stored, nor its copy left."""
    problems = []
    out = subprocess.run([saver, "--offer", folder], capture_output=True, text=True, timeout=60).stdout
    offered = [line.split(" ", 1)[1] for line in out.splitlines() if line.startswith("offered ")]
    if len(offered) != 1:
        return ["the resume path said: %r" % out]
    stored = stored_references(folder) if os.path.exists(os.path.join(folder, "drift_app.db")) else set()
    if offered[0] in stored:
        problems.append("offered %s, whose result is stored" % offered[0])
    try:
        left = unfinished_round(folder) if os.path.exists(os.path.join(folder, "preferences.json")) else None
        if left is not None and "kill-%d" % left in stored:
            problems.append("the copy of saved round %d is still kept" % left)
    except (ValueError, KeyError, TypeError) as e:
        problems.append("preference file unreadable after the resume path: %s" % e)
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--saver", default=os.path.join(here, "..", "build", "tools", "kill_saver"))
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--max-seconds", type=float, default=600)
    parser.add_argument("--min-ms", type=int, default=30)
    parser.add_argument("--max-ms", type=int, default=1500)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--folder", default=None)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    folder = args.folder or tempfile.mkdtemp(prefix="kill9_")
    os.makedirs(folder, exist_ok=True)

    deadline = time.monotonic() + args.max_seconds
    previous = 0
    kills = grew = failed_runs = leftovers_seen = 0
    first_problems = []
    said = os.path.join(folder, "saver.out")
    while kills < args.kills and time.monotonic() < deadline:
        with open(said, "w") as out:
            child = subprocess.Popen([args.saver, folder], stdout=out, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(args.min_ms, args.max_ms) / 1000.0)
            child.send_signal(signal.SIGKILL)
            child.wait(timeout=30)
        kills += 1
        with open(said) as out:
            rounds = [int(line.split()[1]) for line in out if line.startswith("saved ")]
        results, leftovers, problems = check(folder, previous, max(rounds, default=0))
        if not problems:
            problems = check_offer(args.saver, folder)
        leftovers_seen += leftovers
        if results > previous:
            grew += 1
        previous = max(previous, results)
        if problems:
            failed_runs += 1
            if len(first_problems) < 10:
                first_problems.append("kill %d: %s" % (kills, "; ".join(problems)))

    print("folder: %s" % folder)
    print("kills: %d (limit %d, %.0f s allowed)" % (kills, args.kills, args.max_seconds))
    print("results stored: %d, count grew after %d of %d kills" % (previous, grew, kills))
    print("kills after which a check failed: %d" % failed_runs)
    print("unfinished preference writes found (removed at the next start): %d" % leftovers_seen)
    for line in first_problems:
        print("  " + line)
    ok = failed_runs == 0 and previous > 0 and kills > 0
    print("OK" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
