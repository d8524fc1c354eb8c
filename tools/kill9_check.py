#!/usr/bin/env python3
"""Kills a process that saves exams at random moments, and checks what it left.

Runs build/tools/kill_saver on one folder, kills it with SIGKILL after a random time, checks
the folder, and starts it again, for a bounded number of kills and a bounded time. After
every kill:
  - the database passes PRAGMA integrity_check;
  - every stored result has all of its subject results, and no subject result is an orphan
    (all or nothing);
  - the answers come in whole exams, and at most one exam behind the results;
  - a cached analysis, when present, summarises exactly the answers there are;
  - the number of stored results never goes down; over the run it grows;
  - the preference file is a readable JSON object whose unfinished exam is at most one round
    behind the results; unfinished temporary files are counted (the next start removes them).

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


def check(folder, previous):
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
        answers = con.execute("SELECT COUNT(*) FROM question_attempt").fetchone()[0]
        if answers % ANSWERS != 0:
            problems.append("answers not in whole exams: %d" % answers)
        if not (results - 1 <= answers // ANSWERS <= results):
            problems.append("answers of %d exams for %d results" % (answers // ANSWERS, results))
        row = con.execute("SELECT value FROM cache WHERE key = 'performance_analysis'").fetchone()
        if row is not None and json.loads(row[0]).get("answers") != answers:
            problems.append("cached analysis of %s answers outlived them (%d stored)" % (row[0], answers))
        if results < previous:
            problems.append("results went down from %d to %d" % (previous, results))
    finally:
        con.close()

    leftovers = [n for n in os.listdir(folder)
                 if n.startswith("preferences.json.") and len(n) == len("preferences.json.") + 6]
    prefs_path = os.path.join(folder, "preferences.json")
    if os.path.exists(prefs_path):
        try:
            with open(prefs_path, encoding="utf-8") as f:
                prefs = json.load(f)
            if not isinstance(prefs, dict):
                problems.append("preference file is not an object")
            elif "active_exam" in prefs:
                round_saved = json.loads(prefs["active_exam"])["round"]
                if not (results - 1 <= round_saved <= results):
                    problems.append("preference round %d for %d results" % (round_saved, results))
        except (ValueError, KeyError) as e:
            problems.append("preference file unreadable: %s" % e)
    return results, len(leftovers), problems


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
    while kills < args.kills and time.monotonic() < deadline:
        child = subprocess.Popen([args.saver, folder], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(args.min_ms, args.max_ms) / 1000.0)
        child.send_signal(signal.SIGKILL)
        child.wait(timeout=30)
        kills += 1
        results, leftovers, problems = check(folder, previous)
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
