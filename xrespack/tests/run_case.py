#!/usr/bin/env python3
"""Runs xrespack for one case directory and compares what it did with the case's expectations.

A case directory holds:
  args      the command line, one argument per line (may be absent: no arguments)
  inputs/   copied into a fresh working directory before the run (may be absent)
  dirs      optional: empty directories to make in the working directory, one per line
  env       optional KEY=VALUE lines added to the environment
  stdout, stderr, status
            the expected streams and exit status
  files     optional: every file (and, with a trailing "/", directory) that must be left in
            the working directory, one per line
  archive   optional: the archive's path, then its member names in order, one per line
  expected/ optional: files that must exist after the run with exactly these bytes

In args, env and the expected texts {CWD} stands for the working directory; in the expected
streams {TIME} stands for the time stamp that the log puts before each message.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

TIME_PATTERN = r"[0-9]{2}:[0-9]{2}:[0-9]{2}"


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def matches(expected, actual, cwd):
    pattern = re.escape(expected.replace("{CWD}", cwd)).replace(re.escape("{TIME}"), TIME_PATTERN)
    return re.fullmatch(pattern, actual, re.DOTALL) is not None


def files_below(root):
    """Every file below root, and every directory with a trailing "/"."""
    found = []
    for base, dirs, names in os.walk(root):
        for name in dirs:
            found.append(os.path.relpath(os.path.join(base, name), root) + "/")
        for name in names:
            found.append(os.path.relpath(os.path.join(base, name), root))
    return sorted(found)


def run(program, case):
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        cwd = os.path.join(tmp, "run")
        inputs = os.path.join(case, "inputs")
        if os.path.isdir(inputs):
            shutil.copytree(inputs, cwd, symlinks=True)
        else:
            os.mkdir(cwd)
        dirs_file = os.path.join(case, "dirs")
        if os.path.exists(dirs_file):
            for name in read_lines(dirs_file):
                os.makedirs(os.path.join(cwd, name))
        args_file = os.path.join(case, "args")
        args = [a.replace("{CWD}", cwd) for a in read_lines(args_file)] if os.path.exists(args_file) else []
        env = dict(os.environ)
        env_file = os.path.join(case, "env")
        if os.path.exists(env_file):
            for line in read_lines(env_file):
                key, _, value = line.partition("=")
                env[key] = value.replace("{CWD}", cwd)
        result = subprocess.run([program] + args, cwd=cwd, env=env, capture_output=True, timeout=60)

        for stream, actual in (("stdout", result.stdout), ("stderr", result.stderr)):
            with open(os.path.join(case, stream), encoding="utf-8") as f:
                expected = f.read()
            text = actual.decode("utf-8", "replace")
            if not matches(expected, text, cwd):
                failures.append("%s differs\n--- expected\n%s--- actual\n%s" % (stream, expected, text))
        expected_status = int(read_lines(os.path.join(case, "status"))[0])
        if result.returncode != expected_status:
            failures.append("status %d, expected %d" % (result.returncode, expected_status))

        files_file = os.path.join(case, "files")
        if os.path.exists(files_file):
            expected_files = sorted(l for l in read_lines(files_file) if l)
            actual_files = files_below(cwd)
            if actual_files != expected_files:
                failures.append("files left %s, expected %s" % (actual_files, expected_files))

        archive_file = os.path.join(case, "archive")
        if os.path.exists(archive_file):
            lines = read_lines(archive_file)
            try:
                with zipfile.ZipFile(os.path.join(cwd, lines[0])) as archive:
                    members = archive.namelist()
                if members != lines[1:]:
                    failures.append("archive members %s, expected %s" % (members, lines[1:]))
            except (OSError, zipfile.BadZipFile) as error:
                failures.append("archive %s: %s" % (lines[0], error))

        expected_dir = os.path.join(case, "expected")
        if os.path.isdir(expected_dir):
            for name in (n for n in files_below(expected_dir) if not n.endswith("/")):
                with open(os.path.join(expected_dir, name), "rb") as f:
                    want = f.read()
                try:
                    with open(os.path.join(cwd, name), "rb") as f:
                        got = f.read()
                except OSError as error:
                    failures.append("%s: %s" % (name, error))
                    continue
                if got != want:
                    failures.append("%s differs:\n%r\nexpected:\n%r" % (name, got, want))
    return failures


def main():
    program, case = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    failures = run(program, case)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
