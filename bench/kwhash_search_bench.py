#!/usr/bin/env python3
"""Generation time of two kwhash builds on the same sets, side by side.

For each size, a set of generated identifiers (the generator of
kwhash_bench.py, seeded by the size) is written once; then, for each option
list, the old and the new build run on it in turn, several times for the
quick sets.  Every run's standard output, standard error and status must be
the same for both builds: the two differ in speed only.
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import time

from kwhash_bench import identifiers

OPTIONS = [["-a", "-C", "-l", "-D"], ["-k", "*", "-D"]]
QUICK = 2000  # sets up to this size are timed three times


def timed(kwhash, options, path):
    start = time.perf_counter()
    res = subprocess.run(["kwhash"] + options + [path], executable=kwhash,
                         stdin=subprocess.DEVNULL, capture_output=True)
    return time.perf_counter() - start, (res.stdout, res.stderr, res.returncode)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--old", required=True)
    ap.add_argument("--new", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--sizes", type=int, nargs="+", default=[1000, 2000, 5000, 10000])
    args = ap.parse_args()
    os.makedirs(args.work, exist_ok=True)

    rows = []
    for n in args.sizes:
        path = os.path.join(args.work, "ids%d.kw" % n)
        with open(path, "w") as f:
            f.write("\n".join(identifiers(n, random.Random(n))) + "\n")
        for options in OPTIONS:
            old_times, new_times = [], []
            for _ in range(3 if n <= QUICK else 1):
                old_time, old_result = timed(args.old, options, path)
                new_time, new_result = timed(args.new, options, path)
                if old_result != new_result:
                    sys.exit("%s on %d identifiers: the outputs differ" % (" ".join(options), n))
                old_times.append(old_time)
                new_times.append(new_time)
            rows.append((n, " ".join(options), statistics.median(old_times),
                         statistics.median(new_times), len(old_times)))
            print("  %5d  %-12s done" % (n, " ".join(options)), file=sys.stderr, flush=True)

    print("\nGeneration time, whole process, median of runs (old: %s, new: %s):"
          % (args.old, args.new))
    print("  %8s  %-12s %10s %10s %9s %5s" % ("keywords", "options", "old s", "new s", "old/new", "runs"))
    for n, options, old, new, runs in rows:
        print("  %8d  %-12s %10.3f %10.3f %8.0fx %5d" % (n, options, old, new, old / new, runs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
