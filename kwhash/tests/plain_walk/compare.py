#!/usr/bin/env python3
"""kwhash against its plain-walk build: the same bytes for every input.

The plain-walk build evaluates each trial value of the search by walking
the keyword list from its head, as the search is defined; the program itself
evaluates it on a board of the hash values held.  Both are run with one line
of the option table over every end-to-end keyword set and over generated
identifier sets; standard output, standard error and exit status must be
identical.  Only the clock comments of option d are masked.
"""

import argparse
import os
import random
import re
import shlex
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "e2e", "fixtures")
# Not anchored: after a failure the ending time follows the header comment
# on its line.
CLOCK = re.compile(rb"/\* (starting|ending) time is \d+:\d\d:\d\d \*/")
STRUCTURE = b"struct keyword { const char *name; };\n%%\n"
IDENT_START = "abcdefghijklmnopqrstuvwxyz_"
IDENT_REST = IDENT_START + "0123456789"


def read_table(path, name):
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = [field.strip() for field in line.split("|")]
            if fields[0] == name:
                if fields[2] not in ("plain", "struct"):
                    sys.exit("%s: inputs %r are neither plain nor struct" % (name, fields[2]))
                return shlex.split(fields[1]), fields[2]
    sys.exit("no line %s in %s" % (name, path))


def generated_identifiers(count, seed):
    """Distinct identifiers of 4 to 12 characters, in random order: many share
    their first and last characters, so the search has much to do."""
    rng = random.Random(seed)
    words = set()
    while len(words) < count:
        words.add(rng.choice(IDENT_START) +
                  "".join(rng.choice(IDENT_REST) for _ in range(rng.randint(3, 11))))
    words = sorted(words)
    rng.shuffle(words)
    return "".join(w + "\n" for w in words).encode()


def keyword_sets(fixtures, max_keywords, sizes):
    """(name, bytes) of every fixture, cut to max_keywords lines, and of the
    generated sets."""
    sets = []
    for name in sorted(os.listdir(FIXTURES)) if fixtures else []:
        with open(os.path.join(FIXTURES, name), "rb") as f:
            lines = f.read().splitlines(keepends=True)
        sets.append((name, b"".join(lines[:max_keywords])))
    for size in sizes:
        sets.append(("generated%d" % size, generated_identifiers(size, size)))
    return sets


def run(program, options, path):
    res = subprocess.run(["kwhash"] + options + [path], executable=program,
                         stdin=subprocess.DEVNULL, capture_output=True)
    return CLOCK.sub(b"/* time masked */", res.stdout), res.stderr, res.returncode


def first_difference(name, a, b):
    a_lines, b_lines = a.splitlines(), b.splitlines()
    for i, (x, y) in enumerate(zip(a_lines, b_lines)):
        if x != y:
            return "%s line %d:\n  plain walk: %r\n  program:    %r" % (name, i + 1, x, y)
    return "%s: %d lines against %d" % (name, len(a_lines), len(b_lines))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--kwhash", required=True)
    ap.add_argument("--plain-walk", required=True)
    ap.add_argument("--table", required=True)
    ap.add_argument("--only", required=True, help="the name of one table line")
    ap.add_argument("--fixtures", action="store_true",
                    help="the keyword sets of the end-to-end tests")
    ap.add_argument("--max-keywords", type=int, default=None,
                    help="cut the fixtures to this many lines")
    ap.add_argument("--sizes", type=int, nargs="*", default=[],
                    help="generated identifier sets of these sizes")
    args = ap.parse_args()
    options, inputs = read_table(args.table, args.only)

    failures = 0
    sets = keyword_sets(args.fixtures, args.max_keywords, args.sizes)
    with tempfile.TemporaryDirectory() as work:
        for name, text in sets:
            path = os.path.join(work, name)
            with open(path, "wb") as f:
                f.write((STRUCTURE if inputs == "struct" else b"") + text)
            expected = run(args.plain_walk, options, path)
            actual = run(args.kwhash, options, path)
            for stream, a, b in (("stdout", expected[0], actual[0]),
                                 ("stderr", expected[1], actual[1])):
                if a != b:
                    failures += 1
                    print("FAIL %s %s %s" % (shlex.join(options), name,
                                             first_difference(stream, a, b)))
            if expected[2] != actual[2]:
                failures += 1
                print("FAIL %s %s: status %d, plain walk %d"
                      % (shlex.join(options), name, actual[2], expected[2]))
    print("%s: %d keyword sets, %d differences" % (shlex.join(options) or '""', len(sets), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
