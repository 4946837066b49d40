#!/usr/bin/env python3
"""Random keyword sets and option sets: generate, compile, probe.

Each round draws a keyword set and an option set, runs kwhash, compiles its
output with a driver under ASan and UBSan (gcc, -fno-sanitize-recover=all)
and probes the lookup with every keyword and with random strings (bytes 0 to
255, lengths 0 to 300). A round fails when kwhash crashes, when the driver
reports or fails, when a keyword is not found, or when a string that is no
keyword is taken for one (where the options promise to refuse it). Option
sets that kwhash rejects, and searches that fail, end with status 1 and are
skipped.

  probe_random.py --kwhash KWHASH [--seed N] [--rounds N] [--seconds S]
  probe_random.py --kwhash KWHASH --replay FILE

A replay file holds cases that once failed, checked the same way.
"""

import argparse
import os
import random
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

from run_e2e import COMPILERS, Failure, compile_flags, table_rows, Mode, fold, parse_options, probe_strings, run

KWHASH_TIMEOUT = 300        # seconds; a search this long is taken for a hang
SANITIZER_MARKS = (b"AddressSanitizer", b"runtime error:")
WORD_BYTES = b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"


def draw_keywords(rng, delimiters):
    """A set of distinct keywords; some sets hold a byte above 127 or odd
    punctuation. Newlines, NUL and the delimiters never stand in a keyword,
    nor '%' at its start."""
    # Quotes, backslashes, "??" pairs and CR must be escaped in the literals;
    # a small pool of them and digits makes pairs and escapes followed by a
    # digit frequent.
    odd = bytes(b for b in list(range(32, 127)) + [ord("\r")] if b not in delimiters)
    escaped = b"\\\"?\r?=/!01"
    count = rng.choice([1, 2, 3, rng.randint(4, 30), rng.randint(30, 120)])
    words = set()
    for _ in range(count):
        length = rng.choice([1, 2, rng.randint(1, 12), rng.randint(12, 60)])
        pool = rng.choice([odd, odd, escaped]) if rng.random() < 0.3 else WORD_BYTES
        word = bytearray(rng.choice(pool) for _ in range(length))
        if rng.random() < 0.02:
            word[rng.randrange(length)] = rng.randint(128, 255)
        if word[0] == ord("%"):
            word[0] = ord("p")
        words.add(bytes(word))
    # Sorted first: the order of a set differs from one process to the next.
    keywords = sorted(words)
    rng.shuffle(keywords)
    return keywords


def draw_options(rng):
    """An option set over the output-shaping options of kwhash."""
    opts = []
    search = rng.random() < 0.25
    if search:
        opts.append(rng.choice(["-b", "-B"]))
    struct = search or rng.random() < 0.4
    if struct:
        opts.append("-t")
        if rng.random() < 0.6:
            opts.append("-p")
        if rng.random() < 0.2:
            opts.append("-T")
    cplusplus = rng.random() < 0.3
    if cplusplus:
        opts += ["-L", "C++"]
        if rng.random() < 0.3:
            opts.append("-M")
        if rng.random() < 0.3:
            opts += ["-Z", "Lookup_Table"]
        # "inline" on functions with static data compiles as C++ only.
        if rng.random() < 0.3:
            opts.append("-g")
    elif rng.random() < 0.5:
        opts.append("-a")
    for flag, chance in (("-D", 0.5), ("-m", 0.3), ("-c", 0.2), ("-l", 0.3), ("-C", 0.3),
                         ("-E", 0.2), ("-G", 0.3), ("-o", 0.2), ("-r", 0.15),
                         ("-J", 0.1), ("-O", 0.1), ("-n", 0.1), ("-I", 0.15)):
        if rng.random() < chance:
            opts.append(flag)
    if rng.random() < 0.3:
        opts += ["-k", rng.choice(["*", "1", "$", "1,2,$", "2-4", "1,3,5,$", "10,$",
                                   ",".join(str(rng.randint(1, 126)) for _ in range(3))])]
    if rng.random() < 0.2:
        opts += ["-S", str(rng.randint(1, 3))]
    if rng.random() < 0.2:
        opts += ["-j", str(rng.choice([0, 1, 3, 5]))]
    if rng.random() < 0.15:
        opts += ["-i", str(rng.randint(0, 5))]
    if rng.random() < 0.15:
        opts += ["-s", str(rng.choice([-2, 0, 1, 2, 3]))]
    if rng.random() < 0.15:
        opts += ["-N", "find_keyword"]
    if rng.random() < 0.15:
        opts += ["-H", "keyword_hash"]
    if struct and rng.random() < 0.2:
        opts += ["-e", rng.choice([";", "|", ":,"])]
    return opts


def random_probes(rng, count):
    return [bytes(rng.randint(0, 255) for _ in range(rng.choice([0, 1, rng.randint(0, 8), rng.randint(0, 300)])))
            for _ in range(count)]


def check_round(kwhash, rng, workdir, log):
    options = draw_options(rng)
    mode = Mode(parse_options(options), {})
    delimiters = mode.opts.get("e", ",\n").encode() if mode.struct else b""
    keywords = draw_keywords(rng, set(delimiters) | {ord(",")})
    langs = [rng.choice(output_languages(mode))]
    return check_lookup(kwhash, options, keywords, random_probes(rng, 300), langs, workdir, log)


def output_languages(mode):
    # C output is judged as C: without option C its string tables are not const.
    return [l for l in mode.langs if (l == "c++17") == mode.cplusplus]


def check_lookup(kwhash, options, keywords, extra_probes, langs, workdir, log):
    """Runs kwhash and probes its lookup compiled as each of langs; False
    when kwhash refused the set (status 1)."""
    mode = Mode(parse_options(options), {})
    input_file = os.path.join(workdir, "keywords.in")
    with open(input_file, "wb") as f:
        f.write(mode.input_text(keywords))
    line = "kwhash %s (%d keywords)" % (" ".join(options), len(keywords))

    # Leaks at exit are left alone, as in the rest of the suite: kwhash runs once.
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    res = run([kwhash] + options + [input_file], env=env, timeout=KWHASH_TIMEOUT)
    if any(mark in res.stderr for mark in SANITIZER_MARKS) or res.returncode not in (0, 1):
        raise Failure("%s: kwhash ended with %d:\n%s"
                      % (line, res.returncode, res.stderr.decode(errors="replace")[-3000:]))
    if res.returncode == 1:
        log("skip %s" % line)
        return False

    hits, misses = probe_strings(keywords, mode)
    # Option O drops the range tests and the string comparison: its lookup is
    # only ever given keywords, and it leaves unused what it no longer reads.
    flags = compile_flags(mode)
    if mode.optimize:
        flags = [f for f in flags if f != "-Werror"]
    probes = list(hits) + ([] if mode.optimize else misses + extra_probes)
    generated = os.path.join(workdir, "generated.inc")
    with open(generated, "wb") as f:
        f.write(res.stdout)
    driver = os.path.join(workdir, "driver.c")
    with open(driver, "w") as f:
        f.write(mode.driver(os.path.basename(generated)))
    probe_file = os.path.join(workdir, "probes.txt")
    with open(probe_file, "w") as f:
        f.writelines(p.hex() + "\n" for p in probes)

    for lang in langs:
        answers = run_driver(mode, lang, flags, driver, probe_file, workdir, line)
        if len(answers) != len(probes) + 1:
            raise Failure("%s: driver answered %d of %d probes" % (line, len(answers) - 1, len(probes)))
        problems = wrong_answers(mode, keywords, hits, probes, answers)
        if problems:
            raise Failure("%s: %s: %d wrong answers, e.g.:\n  %s"
                          % (line, lang, len(problems), "\n  ".join(problems[:10])))
        log("ok   %s [%s, %d probes]" % (line, lang, len(probes)))
    return True


def run_driver(mode, lang, flags, driver, probe_file, workdir, line):
    exe = os.path.join(workdir, "driver")
    cc = run(COMPILERS[lang] + flags + ["-o", exe, driver])
    if cc.returncode != 0:
        raise Failure("%s: %s compile failed:\n%s" % (line, lang, cc.stderr.decode(errors="replace")[:3000]))
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", UBSAN_OPTIONS="print_stacktrace=1")
    res = run([exe, probe_file], env=env, timeout=300)
    if res.returncode != 0:
        raise Failure("%s: %s driver failed (status %d):\n%s"
                      % (line, lang, res.returncode, res.stderr.decode(errors="replace")[:3000]))
    return res.stdout.decode().split("\n")


def wrong_answers(mode, keywords, hits, probes, answers):
    known = {fold(k) if mode.fold else (fold(k) if "I" in mode.opts else k) for k in keywords}
    problems = []
    for probe, answer in zip(probes, answers):
        if probe in hits:
            if answer == "0":
                problems.append("keyword %r not found" % probe[:60])
            continue
        # The search forms take a C string, the hashing forms a length as well.
        seen = probe.split(b"\0")[0] if mode.search else probe
        if answer != "0" and b"\0" not in seen and (fold(seen) if mode.fold else seen) not in known:
            problems.append("accepted non-keyword %r (%s)" % (probe[:60], answer))
    return problems


def read_replays(path):
    """Cases of the replay file: options | keywords | probes, the keywords
    and probes in hex, separated by blanks ("." for the empty string)."""
    decode = lambda col: [b"" if w == "." else bytes.fromhex(w) for w in col.split()]
    return [(shlex.split(cols[0]), decode(cols[1]), decode(cols[2]))
            for cols in table_rows(path, range(3, 4), "options | keywords | probes")]


def replay(kwhash, path):
    failed = 0
    for options, keywords, probes in read_replays(path):
        workdir = tempfile.mkdtemp(prefix="kwhash-probe-")
        try:
            langs = output_languages(Mode(parse_options(options), {}))
            if not check_lookup(kwhash, options, keywords, probes, langs, workdir, print):
                raise Failure("kwhash %s refused the set" % " ".join(options))
            shutil.rmtree(workdir)
        except (Failure, subprocess.TimeoutExpired) as e:
            failed += 1
            print("FAIL (files in %s)\n%s" % (workdir, e))
    return 1 if failed else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--kwhash", required=True)
    ap.add_argument("--seed", type=int, help="default: a random seed, printed")
    ap.add_argument("--rounds", type=int, default=0, help="0: until --seconds have passed")
    ap.add_argument("--seconds", type=float, default=0, help="0: no time bound")
    ap.add_argument("--quiet", action="store_true", help="print failures and the totals only")
    ap.add_argument("--replay", help="check the cases of this file instead of random rounds")
    args = ap.parse_args()
    if args.replay:
        return replay(args.kwhash, args.replay)
    if not args.rounds and not args.seconds:
        ap.error("give --rounds, --seconds or both")

    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(2 ** 32)
    print("seed %d" % seed)
    rng = random.Random(seed)
    log = (lambda text: None) if args.quiet else print
    start = time.monotonic()
    rounds = checked = failed = 0
    while (not args.rounds or rounds < args.rounds) and \
            (not args.seconds or time.monotonic() - start < args.seconds):
        rounds += 1
        workdir = tempfile.mkdtemp(prefix="kwhash-probe-")
        try:
            checked += check_round(args.kwhash, rng, workdir, log)
            shutil.rmtree(workdir)
        except (Failure, subprocess.TimeoutExpired) as e:
            failed += 1
            print("FAIL round %d of seed %d (files in %s)\n%s" % (rounds, seed, workdir, e))
    print("%d rounds: %d checked, %d skipped, %d failed" % (rounds, checked, rounds - checked - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
