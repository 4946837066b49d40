#!/usr/bin/env python3
"""End-to-end check of kwhash: generate, compile, probe.

For every keyword set of a combination from the table file, kwhash is run
with the combination's options, its output is compiled together with a small
generated driver (C89, C99 and C++17 with -Wall -Werror, under ASan and
UBSan so that any read outside a string or a table fails), and the driver
probes the lookup with every keyword and with strings that are not keywords
(one byte changed, prefixes, suffixes, the empty string, very long strings,
bytes above 127).

Table lines:  name | keyword sets | kwhash options | extras
Extras are key=value words:
  langs=c89,c99,c++17  compilers to use (default: by the output language)
  runs=N               run kwhash N times, checking each output (random paths)
  same=1               with runs > 1: all outputs must be identical
  may_fail=1           a run may also end with status 1 (search failure)
  expect_fail=TEXT     kwhash must end with status 1 and TEXT on stderr
  member=char          structure key member declared char * (default const)
  ret=truth            the lookup returns a truth value, not the keyword
  trailer=1            input ends with a %% line and trailing C text
  include=1            input starts with a %{ %} user-code block
  file=PATH            name of the keyword file within the work directory
"""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

OPTSTRING = "abBcCdDe:Ef:F:gGhH:i:IJj:k:K:lL:mMnN:oOprs:S:tTvVZ:"
TAKES_VALUE = {c for i, c in enumerate(OPTSTRING)
               if i + 1 < len(OPTSTRING) and OPTSTRING[i + 1] == ":"}
LONG_LENGTH = 70000   # beyond what an unsigned short length holds
ROOT = os.path.dirname(os.path.abspath(__file__))


def parse_options(words):
    """The letters and values of a kwhash command line, last value wins."""
    opts = {}
    i = 0
    while i < len(words):
        w = words[i]
        if not w.startswith("-") or w == "-":
            i += 1
            continue
        j = 1
        while j < len(w):
            c = w[j]
            if c in TAKES_VALUE:
                if j + 1 < len(w):
                    opts[c] = w[j + 1:]
                else:
                    i += 1
                    opts[c] = words[i]
                break
            opts[c] = True
            j += 1
        i += 1
    return opts


def fold(s):
    """Case folding of the generated charmap: A-Z and the bytes 193-218."""
    return bytes(b + 32 if 65 <= b <= 90 or 193 <= b <= 218 else b for b in s)


def read_keywords(name):
    """One keyword a line; an empty line is an empty keyword."""
    with open(os.path.join(ROOT, "fixtures", name + ".kw"), "rb") as f:
        lines = f.read().split(b"\n")
    return lines[:-1] if lines[-1] == b"" else lines


class Mode:
    """What the options make of the generated code and of a lookup."""

    def __init__(self, opts, extras):
        self.opts = opts
        self.cplusplus = opts.get("L") == "C++"
        self.ansi = "a" in opts or self.cplusplus
        self.search = "b" in opts or "B" in opts
        self.struct = "t" in opts
        self.pointer = self.struct and ("p" in opts or self.search)
        self.fold = "I" in opts and not self.search
        self.optimize = "O" in opts
        self.function = opts.get("N", "in_word_set")
        self.hash_name = opts.get("H", "hash")
        self.class_name = opts.get("Z", "Perfect_Hash")
        self.key_member = "opname_" if self.search else opts.get("K", "name")
        delimiters = opts.get("e", ",\n")
        self.delimiter = delimiters[0] if delimiters else ","
        self.member_type = "char *" if extras.get("member") == "char" else "const char *"
        self.truth = extras.get("ret") == "truth"
        self.extras = extras
        if "langs" in extras:
            self.langs = extras["langs"].split(",")
        elif self.cplusplus:
            self.langs = ["c++17"]
        else:
            self.langs = ["c89", "c99"] + (["c++17"] if self.ansi else [])

    def struct_declaration(self):
        return "struct kw { %s%s; int code; }" % (self.member_type, self.key_member)

    def input_text(self, keywords):
        out = []
        if self.extras.get("include"):
            out.append(b"%{\n/* user code */\n#include <stddef.h>\n%}\n")
        if self.struct:
            out.append(self.struct_declaration().encode() + b";\n%%\n")
            for code, k in enumerate(keywords, 1):
                out.append(k + self.delimiter.encode() + b" %d\n" % code)
        else:
            out.extend(k + b"\n" for k in keywords)
        if self.extras.get("trailer"):
            out.append(b"%%\n/* trailing text */\nstatic int trailing_marker = 1;\n")
        return b"".join(out)

    def result_type(self):
        return "const struct kw *" if self.pointer else "const char *"

    def prelude(self):
        """Declarations that the output leaves to the user (options T, M)."""
        lines = []
        if self.struct:
            lines.append(self.struct_declaration() + ";" if "T" in self.opts
                         else "struct kw;")
        if self.cplusplus and "M" in self.opts:
            const = "const " if "C" in self.opts or not (self.struct and "p" in self.opts) else ""
            ret = "struct kw *" if self.pointer else "char *"
            if self.search:
                lines.append("class %s {\npublic:\n  static %s%s%s (const char *str);\n};"
                             % (self.class_name, const, ret, self.function))
            else:
                lines.append("class %s\n{\nprivate:\n  static unsigned int %s (const char *str, unsigned int len);\n"
                             "public:\n  static %s%s%s (const char *str, unsigned int len);\n};"
                             % (self.class_name, self.hash_name, const, ret, self.function))
        return "\n".join(lines)

    def call(self):
        name = (self.class_name + "::" if self.cplusplus else "") + self.function
        return name + ("(buf)" if self.search else "(buf, len)")

    def driver(self, generated):
        if self.truth:
            show = '      printf ("+\\n");'
        elif self.pointer:
            show = ('      print_hex (r->%s);\n      printf (" %%d\\n", r->code);'
                    % self.key_member)
        else:
            show = '      print_hex (r);\n      printf ("\\n");'
        return DRIVER % {"prelude": self.prelude(), "generated": generated,
                         "result": self.result_type(), "call": self.call(),
                         "show": show,
                         "keep_trailer": "(void) trailing_marker;"
                         if self.extras.get("trailer") else ""}


DRIVER = r"""#include <stdio.h>
#include <stdlib.h>
#include <string.h>
%(prelude)s
#include "%(generated)s"

static void
print_hex (const char *s)
{
  while (*s)
    printf ("%%02x", (unsigned) (unsigned char) *s++);
  printf ("-");
}

static int
hex_digit (int c)
{
  return c <= '9' ? c - '0' : c - 'a' + 10;
}

int
main (int argc, char **argv)
{
  static char line[2 * (%(long)d + 4096)];
  FILE *probes;
  %(keep_trailer)s
  if (argc != 2 || (probes = fopen (argv[1], "r")) == NULL)
    return 2;
  while (fgets (line, sizeof line, probes) != NULL)
    {
      unsigned int len = (unsigned int) (strcspn (line, "\n") / 2);
      unsigned int i;
      /* Exactly sized, so that a read past the end is caught. */
      char *buf = (char *) malloc (len + 1);
      %(result)sr;
      if (buf == NULL)
        return 2;
      for (i = 0; i < len; i++)
        buf[i] = (char) (hex_digit (line[2 * i]) * 16 + hex_digit (line[2 * i + 1]));
      buf[len] = '\0';
      r = %(call)s;
      if (r == 0)
        printf ("0\n");
      else
        {
%(show)s
        }
      free (buf);
    }
  fclose (probes);
  return 0;
}
""".replace("%(long)d", str(LONG_LENGTH))


def probe_strings(keywords, mode):
    """Keyword probes (with the answer expected) and non-keyword probes."""
    table = {}
    for code, k in enumerate(keywords, 1):
        stored = fold(k) if "I" in mode.opts else k
        table.setdefault(fold(k) if mode.fold else stored, []).append((stored, code))

    def lookup(s):
        return table.get(fold(s) if mode.fold else s)

    hits = {}
    for k in keywords:
        variants = [k]
        if "I" in mode.opts:
            variants += [k.upper(), fold(k)]
        for v in variants:
            if lookup(v):
                hits[v] = lookup(v)

    misses = {b"", b"\xff", b"\x80", b"x" * LONG_LENGTH}
    for count, k in enumerate(keywords):
        n = len(k)
        misses.update(k[:i] for i in range(n))
        misses.update(k[i:] for i in range(1, n))
        misses.update([k + b"x", k + k, b"\xc3" + k, k + b"\xff", k + b" ",
                       (k * (300 // max(n, 1) + 1))[:300]])
        if count < 10:
            misses.add(k[:4000] + b"a" * LONG_LENGTH)
        for i in sorted({0, n // 2, n - 1} if n else set()):
            for b in (k[i] ^ 1, k[i] ^ 0x80, 0xff, 0xc3, ord("z"), ord("A")):
                misses.add(k[:i] + bytes([b]) + k[i + 1:])
    misses = {m for m in misses if lookup(m) is None and b"\n" not in m and b"\0" not in m}
    if mode.optimize:
        # Option O promises that only keywords are looked up.
        misses = set()
    return hits, sorted(misses)


class Failure(Exception):
    pass


def run(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)


COMPILERS = {
    "c89": ["gcc", "-x", "c", "-std=c89"],
    "c99": ["gcc", "-x", "c", "-std=c99"],
    "c++17": ["g++", "-x", "c++", "-std=c++17"],
}
FLAGS = ["-Wall", "-Werror", "-O1", "-g", "-fsanitize=address,undefined",
         "-fno-sanitize-recover=all"]
# The search code declares a pointer it never uses and comes with a length
# table and case-folding functions that it never reads.
SEARCH_FLAGS = ["-Wno-unused-variable", "-Wno-unused-function"]


def compile_flags(mode):
    return FLAGS + (SEARCH_FLAGS if mode.search else [])


def check_output(mode, keywords, source, workdir, tag):
    gen = os.path.join(workdir, "generated_%s.inc" % tag)
    with open(gen, "wb") as f:
        f.write(source)
    hits, misses = probe_strings(keywords, mode)
    probes = list(hits) + misses
    probe_file = os.path.join(workdir, "probes.txt")
    with open(probe_file, "w") as f:
        for p in probes:
            f.write(p.hex() + "\n")
    driver = os.path.join(workdir, "driver_%s.c" % tag)
    with open(driver, "w") as f:
        f.write(mode.driver(os.path.basename(gen)))

    for lang in mode.langs:
        exe = os.path.join(workdir, "driver_%s_%s" % (tag, lang.replace("+", "x")))
        cc = run(COMPILERS[lang] + compile_flags(mode) + ["-o", exe, driver])
        if cc.returncode != 0:
            raise Failure("%s: compile failed:\n%s" % (lang, cc.stderr.decode(errors="replace")[:3000]))
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", UBSAN_OPTIONS="print_stacktrace=1")
        res = run([exe, probe_file], env=env, timeout=300)
        if res.returncode != 0:
            raise Failure("%s: driver failed (status %d):\n%s"
                          % (lang, res.returncode, res.stderr.decode(errors="replace")[:3000]))
        answers = res.stdout.decode().split("\n")
        problems = []
        for probe, answer in zip(probes, answers):
            expected = hits.get(probe)
            if expected is None:
                if answer != "0" and not mode.optimize:
                    problems.append("accepted non-keyword %r (%s)" % (probe[:60], answer))
            elif answer == "0":
                problems.append("keyword %r not found" % probe[:60])
            elif not mode.truth:
                key_hex, _, code = answer.partition(" ")
                stored = {s.hex() + "-" for s, _ in expected}
                if key_hex not in stored:
                    problems.append("keyword %r returned key %s" % (probe[:60], key_hex))
                elif mode.pointer and int(code) not in {c for _, c in expected}:
                    problems.append("keyword %r returned code %s" % (probe[:60], code))
        if len(answers) != len(probes) + 1:
            problems.append("driver answered %d of %d probes" % (len(answers) - 1, len(probes)))
        if problems:
            raise Failure("%s: %d wrong answers, e.g.:\n  %s"
                          % (lang, len(problems), "\n  ".join(problems[:10])))


def check_set(kwhash, combo, set_name, workdir):
    name, options, extras = combo
    mode = Mode(parse_options(options), extras)
    keywords = read_keywords(set_name)
    input_file = os.path.join(workdir, extras.get("file", set_name + ".in"))
    os.makedirs(os.path.dirname(input_file), exist_ok=True)
    with open(input_file, "wb") as f:
        f.write(mode.input_text(keywords))

    outputs = []
    for i in range(int(extras.get("runs", 1))):
        res = run([kwhash] + options + [input_file], timeout=600)
        if "expect_fail" in extras:
            if res.returncode != 1 or extras["expect_fail"].encode() not in res.stderr:
                raise Failure("expected status 1 and %r, got %d:\n%s"
                              % (extras["expect_fail"], res.returncode, res.stderr.decode(errors="replace")[:2000]))
            return
        if res.returncode == 1 and extras.get("may_fail"):
            if b"duplicate value" not in res.stderr:
                raise Failure("failed without the duplicate message:\n%s" % res.stderr.decode(errors="replace"))
            continue
        if res.returncode != 0:
            raise Failure("kwhash %s ended with %d:\n%s"
                          % (" ".join(options), res.returncode, res.stderr.decode(errors="replace")[:2000]))
        outputs.append(res.stdout)
        check_output(mode, keywords, res.stdout, workdir, "%s_%d" % (set_name, i))
    if extras.get("same") and len(set(outputs)) > 1:
        raise Failure("runs gave different outputs")


def table_rows(path, columns, layout):
    """The rows of a table file, split at "|"; blank lines and # comments are
    passed over, and a row whose number of columns is not in the range
    columns is an error."""
    with open(path) as f:
        for lineno, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            cols = [c.strip() for c in line.split("|")]
            if len(cols) not in columns:
                sys.exit("%s:%d: expected %s" % (path, lineno, layout))
            yield cols


def read_table(path):
    combos = []
    for cols in table_rows(path, range(3, 5), "name | sets | options [| extras]"):
        extras = dict(w.split("=", 1) for w in shlex.split(cols[3])) if len(cols) > 3 else {}
        combos.append((cols[0], cols[1].split(), (shlex.split(cols[2]), extras)))
    return combos


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--kwhash", required=True)
    ap.add_argument("--table", default=os.path.join(ROOT, "combos.txt"))
    ap.add_argument("--only", help="run only the combination of this name")
    ap.add_argument("--list", action="store_true", help="print the combination names")
    ap.add_argument("--keep", action="store_true", help="keep the work directory")
    args = ap.parse_args()

    combos = read_table(args.table)
    if args.list:
        print("\n".join(name for name, _, _ in combos))
        return 0
    selected = [c for c in combos if args.only in (None, c[0])]
    if not selected:
        sys.exit("no combination named %r" % args.only)

    failures = 0
    for name, sets, (options, extras) in selected:
        for set_name in sets:
            workdir = tempfile.mkdtemp(prefix="kwhash-e2e-")
            try:
                check_set(args.kwhash, (name, options, extras), set_name, workdir)
                print("ok   %s [%s] %s" % (name, set_name, " ".join(options)))
                if not args.keep:
                    shutil.rmtree(workdir)
            except (Failure, subprocess.TimeoutExpired) as e:
                failures += 1
                print("FAIL %s [%s] %s (files in %s)\n%s"
                      % (name, set_name, " ".join(options), workdir, e))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
