#!/usr/bin/env python3
"""Generation time of kwhash and lookup cost of its output, in one run.

Makes sets of generated identifiers, times kwhash on each (whole process),
writes the array, switch (-S 1) and binary-search (-B) forms of the lookup,
links them into kwhash_lookup_bench.cpp with Google Benchmark and reports ns
per lookup beside std::unordered_set<std::string_view> and std::binary_search
for a query stream of 50% keywords and 50% near misses.
"""

import argparse
import json
import os
import random
import statistics
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
QUERIES = 20000
ALPHABET = "abcdefghijklmnopqrstuvwxyz_0123456789"


def identifiers(count, rng):
    ids = set()
    while len(ids) < count:
        ids.add(rng.choice(ALPHABET[:27]) +
                "".join(rng.choice(ALPHABET) for _ in range(rng.randint(3, 11))))
    ids = sorted(ids)
    rng.shuffle(ids)
    return ids


def near_miss(word, keywords, rng):
    while True:
        i = rng.randrange(len(word))
        kind = rng.randrange(3)
        if kind == 0:
            miss = word[:i] + rng.choice(ALPHABET) + word[i + 1:]
        elif kind == 1:
            miss = word + rng.choice(ALPHABET)
        else:
            miss = word[:-1] if len(word) > 1 else word + "x"
        if miss not in keywords:
            return miss


def write_sets(work, sizes):
    rng = random.Random(20261227)
    for n in sizes:
        ids = identifiers(n, rng)
        keywords = set(ids)
        with open(os.path.join(work, "ids%d.kw" % n), "w") as f:
            f.write("\n".join(ids) + "\n")
        with open(os.path.join(work, "ids%d.struct.kw" % n), "w") as f:
            f.write("struct kw { const char *opname_; };\n%%\n" + "\n".join(ids) + "\n")
        queries = ["+ " + ids[i % n] for i in range(QUERIES // 2)]
        queries += ["- " + near_miss(ids[i % n], keywords, rng) for i in range(QUERIES // 2)]
        rng.shuffle(queries)
        with open(os.path.join(work, "queries%d.txt" % n), "w") as f:
            f.write("\n".join(queries) + "\n")


FORMS = {
    "array": (["-a", "-D"], "ids%d.kw"),
    "switch": (["-a", "-D", "-S", "1"], "ids%d.kw"),
    "bsearch": (["-a", "-D", "-B", "-t", "-p", "-C"], "ids%d.struct.kw"),
}


def generate(kwhash, work, form, n):
    options, input_name = FORMS[form]
    out = os.path.join(work, "lookup_%s_%d.c" % (form, n))
    cmd = [kwhash] + options + ["-N", "lookup_%s_%d" % (form, n), os.path.join(work, input_name % n)]
    start = time.perf_counter()
    with open(out, "wb") as f:
        res = subprocess.run(cmd, stdout=f, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if res.returncode != 0:
        sys.exit("%s failed:\n%s" % (" ".join(cmd), res.stderr.decode(errors="replace")))
    return out, elapsed


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--kwhash", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--sizes", type=int, nargs="+", default=[100, 1000, 5000])
    ap.add_argument("--repeat", type=int, default=3, help="timed generations per small set")
    args = ap.parse_args()
    os.makedirs(args.work, exist_ok=True)
    write_sets(args.work, args.sizes)

    # Generation time: the array form, repeated for the sets that are quick.
    gen_times = {}
    sources = []
    for n in args.sizes:
        runs = []
        for _ in range(args.repeat if n <= 1000 else 1):
            src, elapsed = generate(args.kwhash, args.work, "array", n)
            runs.append(elapsed)
        gen_times[n] = runs
        sources.append(src)
    with ThreadPoolExecutor(max_workers=2) as pool:
        jobs = [pool.submit(generate, args.kwhash, args.work, form, n)
                for n in args.sizes for form in ("switch", "bsearch")]
        sources += [job.result()[0] for job in jobs]

    objects = []
    for src in sources:
        obj = src[:-2] + ".o"
        subprocess.run(["gcc", "-std=c99", "-O2", "-w", "-c", "-o", obj, src], check=True)
        objects.append(obj)
    with open(os.path.join(args.work, "forms.h"), "w") as f:
        f.write("struct kw;\nextern \"C\" {\n")
        for n in args.sizes:
            f.write("const char *lookup_array_%d (const char *str, unsigned int len);\n" % n)
            f.write("const char *lookup_switch_%d (const char *str, unsigned int len);\n" % n)
            f.write("const struct kw *lookup_bsearch_%d (const char *str);\n" % n)
        f.write("}\n#define KWHASH_SIZES(X) %s\n" % " ".join("X(%d)" % n for n in args.sizes))
    exe = os.path.join(args.work, "kwhash_lookup_bench")
    subprocess.run(["g++", "-std=c++17", "-O2", "-I", args.work, "-o", exe,
                    os.path.join(HERE, "kwhash_lookup_bench.cpp")] + objects +
                   ["-lbenchmark", "-lpthread"], check=True)

    res = subprocess.run([exe, args.work, "--benchmark_format=json"],
                         stdout=subprocess.PIPE, check=True)
    report = json.loads(res.stdout)

    print("\nGeneration time (kwhash -a -D, whole process, median of runs):")
    for n in args.sizes:
        print("  %5d identifiers: %9.3f s  (%d run%s)"
              % (n, statistics.median(gen_times[n]), len(gen_times[n]),
                 "" if len(gen_times[n]) == 1 else "s"))
    print("\nLookup, ns per lookup (%d queries, 50%% hits / 50%% near misses):" % QUERIES)
    table = {}
    for b in report["benchmarks"]:
        if "error_occurred" in b and b["error_occurred"]:
            sys.exit("%s: %s" % (b["name"], b.get("error_message")))
        form, n = b["name"].rsplit("/", 1)
        table.setdefault(form, {})[int(n)] = b["ns_per_lookup"]
    print("  %-22s" % "" + "".join("%10d" % n for n in args.sizes))
    for form, row in table.items():
        print("  %-22s" % form + "".join("%10.1f" % row[n] for n in args.sizes))
    return 0


if __name__ == "__main__":
    sys.exit(main())
