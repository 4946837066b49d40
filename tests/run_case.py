#!/usr/bin/env python3
"""Runs a program for one case and compares what it did with the case's expectations.

    run_case.py PROGRAM TESTS_DIR CASE_DIR [--row NAME]

The program runs in a fresh working directory under its base name as argv[0], so that no
message depends on where it was built. TESTS_DIR is the program's test directory: shared
fixtures come from TESTS_DIR/fixtures, stand-in programs from TESTS_DIR/stubs.

Every file of a case directory is optional:
  args      the command line, one argument per line
  input     fed to standard input (else standard input is empty)
  inputs/   copied into the working directory
  dirs      empty directories to make in the working directory, one per line
  setup     further entries to make there, one per line, in order:
              fixture SOURCE [NAME]
                              copies SOURCE from the shared fixtures to NAME; without NAME
                              a directory's content goes into the working directory and a
                              file keeps its name
              fifo NAME, socket NAME, device NAME (a character device with the numbers of
              the null device), link TARGET NAME, bytes NAME SIZE (SIZE pseudo-random
              bytes), mode OCTAL NAME
  env       KEY=VALUE lines added to the environment
  run       how the program is run, one directive per line:
              user            as the unprivileged user 65534 (the working directory is
                              opened to it)
              fsize BYTES     under that limit of the file size
              stdout PATH     with standard output going to PATH (such as /dev/full)
              gone DIR        in the subdirectory DIR, removed just before the program starts
              signal NAME GLOB
                              sends the signal once an entry matching GLOB exists in the
                              working directory
              reaped FILE     FILE, written during the run, holds a process number: that
                              process must be gone, not left running nor left unreaped,
                              when the program has ended
  stdout, stderr
            the expected streams (absent: empty)
  status    the expected exit status (absent: 0), or the name of the signal that ended the
            program (such as SIGTERM)
  files     every entry that must be left in the working directory, one per line: a file
            by its path, a directory with a trailing "/", a symbolic link as
            "path -> target", a FIFO with a trailing "|", a socket with "=", a device with "#"
  archive   the archive's path, then its member names in order, one per line;
            "member <= path" also compares the member's bytes with the file at path
  expected/ files that must exist after the run with exactly these bytes
  rows      makes the case a table: each line "NAME | ARGUMENTS" is a test of its own, the
            case run with ARGUMENTS (split as a shell splits words: quotes keep blanks and
            empty arguments) in place of args; lines starting with "#" are comments

Markers: in args, rows, env, setup, stdout, stderr and files, {CWD} stands for the working
directory and {STUBS} for the stand-ins' directory; in stdout and stderr {TIME} matches a
clock time (H:MM:SS or HH:MM:SS) and {NUMBER} a decimal number. A case that needs root
rights it does not have ends with status 77 (skipped).
"""
import argparse
import ctypes
import difflib
import fnmatch
import os
import random
import re
import resource
import shlex
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import time
import zipfile

CASE_ENTRIES = {"args", "input", "inputs", "dirs", "setup", "env", "run", "stdout", "stderr",
                "status", "files", "archive", "expected", "rows"}
STREAM_MARKERS = {b"{TIME}": rb"[0-9]{1,2}:[0-9]{2}:[0-9]{2}", b"{NUMBER}": rb"[0-9]+"}
ROW_NAME = re.compile(r"[A-Za-z0-9_]+")
SKIPPED = 77
UNPRIVILEGED_ID = 65534
TIMEOUT_SECONDS = 60


class NeedsRoot(Exception):
    pass


class BadCase(Exception):
    pass


class Case:
    """A case directory, with the places its markers stand for."""

    def __init__(self, path, tests_dir):
        self.path = path
        self.fixtures = os.path.join(tests_dir, "fixtures")
        self.stubs = os.path.join(tests_dir, "stubs")
        unknown = sorted(set(os.listdir(path)) - CASE_ENTRIES)
        if unknown:
            raise BadCase("unknown entries in %s: %s" % (path, ", ".join(unknown)))

    def has(self, name):
        return os.path.exists(os.path.join(self.path, name))

    def bytes_of(self, name):
        if not self.has(name):
            return b""
        with open(os.path.join(self.path, name), "rb") as f:
            return f.read()

    def lines(self, name):
        # Arguments may hold any byte: they reach the program as they stand in the file.
        return os.fsdecode(self.bytes_of(name)).splitlines()

    def substitute(self, text, cwd):
        return text.replace("{CWD}", cwd).replace("{STUBS}", self.stubs)


def table_rows(case):
    """The rows of a table case as (name, arguments); every malformed row is an error."""
    rows = []
    for number, line in enumerate(case.lines("rows"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        name, bar, arguments = line.partition("|")
        name = name.strip()
        if not bar or not ROW_NAME.fullmatch(name) or name in dict(rows):
            raise BadCase("rows line %d: expected a new NAME (letters, digits, _) | ARGUMENTS" % number)
        try:
            rows.append((name, shlex.split(arguments)))
        except ValueError as error:
            raise BadCase("rows line %d: %s" % (number, error))
    return rows


def arguments_of(case, row):
    if row is None:
        if case.has("rows"):
            raise BadCase("a table is run one row at a time (--row NAME)")
        return case.lines("args")
    if case.has("args"):
        raise BadCase("a table takes its arguments from its rows, not from args")
    rows = dict(table_rows(case))
    if row not in rows:
        raise BadCase("no row %s" % row)
    return rows[row]


def entry_line(path, rel):
    mode = os.lstat(path).st_mode
    if stat.S_ISLNK(mode):
        return rel + " -> " + os.readlink(path)
    if stat.S_ISDIR(mode):
        return rel + "/"
    if stat.S_ISFIFO(mode):
        return rel + "|"
    if stat.S_ISSOCK(mode):
        return rel + "="
    if stat.S_ISCHR(mode) or stat.S_ISBLK(mode):
        return rel + "#"
    return rel


def files_below(root):
    """Every entry below root in the form of the files list; links are not followed."""
    found = []
    pending = [""]
    while pending:
        rel_dir = pending.pop()
        for name in os.listdir(os.path.join(root, rel_dir)):
            rel = os.path.join(rel_dir, name)
            path = os.path.join(root, rel)
            found.append(entry_line(path, rel))
            if stat.S_ISDIR(os.lstat(path).st_mode):
                pending.append(rel)
    return sorted(found)


def copy_fixture(case, cwd, args):
    source = os.path.join(case.fixtures, args[0])
    if os.path.isdir(source):
        shutil.copytree(source, os.path.join(cwd, args[1] if len(args) > 1 else ""), dirs_exist_ok=True)
        return
    target = os.path.join(cwd, args[1] if len(args) > 1 else os.path.basename(source))
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)


def make_entry(case, cwd, words):
    kind, args = words[0], words[1:]
    path = os.path.join(cwd, args[-1])
    if kind == "fixture":
        copy_fixture(case, cwd, args)
    elif kind == "fifo":
        os.mkfifo(path)
    elif kind == "socket":
        with socket.socket(socket.AF_UNIX) as sock:
            sock.bind(path)
    elif kind == "device":
        try:
            os.mknod(path, stat.S_IFCHR | 0o666, os.makedev(1, 3))
        except PermissionError:
            raise NeedsRoot()
    elif kind == "link":
        os.symlink(args[0], path)
    elif kind == "bytes":
        path = os.path.join(cwd, args[0])
        with open(path, "wb") as f:
            f.write(random.Random(args[0]).randbytes(int(args[1])))
    elif kind == "mode":
        os.chmod(path, int(args[0], 8))
    else:
        raise BadCase("unknown setup line: " + " ".join(words))


def prepare_working_directory(case, cwd):
    inputs = os.path.join(case.path, "inputs")
    if os.path.isdir(inputs):
        shutil.copytree(inputs, cwd, symlinks=True)
    else:
        os.mkdir(cwd)
    for name in case.lines("dirs"):
        os.makedirs(os.path.join(cwd, name))
    for line in case.lines("setup"):
        make_entry(case, cwd, case.substitute(line, cwd).split(" "))


def status_of(text):
    return -signal.Signals[text].value if text.startswith("SIG") else int(text)


def wait_for_signal_moment(process, cwd, signal_name, glob):
    """Sends the signal once an entry matching glob exists; False when the program ended first."""
    while process.poll() is None:
        if fnmatch.filter(os.listdir(cwd), glob):
            process.send_signal(signal.Signals[signal_name])
            return True
        time.sleep(0.0005)
    return False


def check_reaped(pid_file):
    try:
        with open(pid_file) as f:
            pid = int(f.read())
    except (OSError, ValueError) as error:
        return "no process number in %s: %s" % (pid_file, error)
    try:
        with open("/proc/%d/stat" % pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return None
    # Orphans come to this process (a subreaper): take it and end it.
    try:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
    except (OSError, ChildProcessError):
        pass
    return "process %d was left %s" % (pid, "unreaped" if state == "Z" else "running")


class RunPlan:
    """How the program is run, as the case's run directives say."""

    def __init__(self, case, cwd, tmp):
        self.run_dir = cwd
        self.limits = []
        self.unprivileged = False
        self.removed_dir = None
        self.stdout_path = os.path.join(tmp, "stdout")
        self.moment = None
        self.reaped = None
        for words in (line.split(" ") for line in case.lines("run")):
            if words[0] == "user":
                if os.geteuid() != 0:
                    raise NeedsRoot()
                self.unprivileged = True
                os.chmod(tmp, 0o755)
                os.chmod(cwd, 0o777)
            elif words[0] == "fsize":
                self.limits.append(int(words[1]))
            elif words[0] == "stdout":
                self.stdout_path = words[1]
            elif words[0] == "gone":
                self.run_dir = self.removed_dir = os.path.join(cwd, words[1])
                os.mkdir(self.removed_dir)
            elif words[0] == "signal":
                self.moment = (words[1], words[2])
            elif words[0] == "reaped":
                self.reaped = os.path.join(cwd, words[1])
            else:
                raise BadCase("unknown run line: " + " ".join(words))

    def prepare_child(self):
        for limit in self.limits:
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        if self.removed_dir:
            os.rmdir(self.removed_dir)
        if self.unprivileged:
            os.setgroups([])
            os.setgid(UNPRIVILEGED_ID)
            os.setuid(UNPRIVILEGED_ID)


def run_program(program, args, case, cwd, env, tmp):
    """Runs the program for the case; returns (status, stdout, stderr, failures)."""
    failures = []
    plan = RunPlan(case, cwd, tmp)
    if plan.reaped:
        ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
    in_path = os.path.join(case.path, "input")
    if not case.has("input"):
        in_path = os.path.join(tmp, "input")
        open(in_path, "wb").close()
    err_path = os.path.join(tmp, "stderr")
    with open(in_path, "rb") as stdin, open(plan.stdout_path, "wb") as out, open(err_path, "wb") as err:
        process = subprocess.Popen([os.path.basename(program)] + args, executable=program, cwd=plan.run_dir,
                                   env=env, stdin=stdin, stdout=out, stderr=err, preexec_fn=plan.prepare_child)
        if plan.moment and not wait_for_signal_moment(process, cwd, *plan.moment):
            failures.append("the program ended before %s appeared" % plan.moment[1])
        try:
            process.wait(timeout=TIMEOUT_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            failures.append("the program did not end within %d s" % TIMEOUT_SECONDS)
    if plan.reaped:
        problem = check_reaped(plan.reaped)
        if problem:
            failures.append(problem)
    with open(err_path, "rb") as f:
        err_bytes = f.read()
    out_bytes = b""
    if plan.stdout_path.startswith(tmp):
        with open(plan.stdout_path, "rb") as f:
            out_bytes = f.read()
    return process.returncode, out_bytes, err_bytes, failures


def stream_matches(expected, actual):
    parts = re.split(b"(" + b"|".join(re.escape(m) for m in STREAM_MARKERS) + b")", expected)
    pattern = b"".join(STREAM_MARKERS.get(part, re.escape(part)) for part in parts)
    return re.fullmatch(pattern, actual, re.DOTALL) is not None


def stream_difference(name, expected, actual):
    lines = difflib.unified_diff(expected.decode("utf-8", "replace").splitlines(keepends=True),
                                 actual.decode("utf-8", "replace").splitlines(keepends=True),
                                 "expected " + name, "actual " + name)
    return "%s differs:\n%s" % (name, "".join(lines))


def check_archive(cwd, lines, failures):
    members = [line.split(" <= ")[0] for line in lines[1:]]
    try:
        with zipfile.ZipFile(os.path.join(cwd, lines[0])) as archive:
            if archive.namelist() != members:
                failures.append("archive members %s, expected %s" % (archive.namelist(), members))
                return
            for line in lines[1:]:
                if " <= " not in line:
                    continue
                member, source = line.split(" <= ")
                with open(os.path.join(cwd, source), "rb") as f:
                    if archive.read(member) != f.read():
                        failures.append("archive member %s does not hold the bytes of %s" % (member, source))
    except (OSError, zipfile.BadZipFile) as error:
        failures.append("archive %s: %s" % (lines[0], error))


def check_expected_files(case, cwd, failures):
    expected_dir = os.path.join(case.path, "expected")
    if not os.path.isdir(expected_dir):
        return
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


def check_results(case, cwd, status, streams, failures):
    for name, actual in streams:
        expected = os.fsencode(case.substitute(os.fsdecode(case.bytes_of(name)), cwd))
        if not stream_matches(expected, actual):
            failures.append(stream_difference(name, expected, actual))
    status_lines = case.lines("status")
    expected_status = status_of(status_lines[0]) if status_lines else 0
    if status != expected_status:
        failures.append("status %d, expected %d" % (status, expected_status))
    if case.has("files"):
        expected_files = sorted(case.substitute(line, cwd) for line in case.lines("files") if line)
        actual_files = files_below(cwd)
        if actual_files != expected_files:
            failures.append("files left %s, expected %s" % (actual_files, expected_files))
    archive_lines = case.lines("archive")
    if archive_lines:
        check_archive(cwd, archive_lines, failures)
    check_expected_files(case, cwd, failures)


def run(program, case, row):
    raw_args = arguments_of(case, row)
    with tempfile.TemporaryDirectory() as tmp:
        cwd = os.path.join(tmp, "run")
        prepare_working_directory(case, cwd)
        args = [case.substitute(a, cwd) for a in raw_args]
        env = dict(os.environ)
        for line in case.lines("env"):
            key, _, value = line.partition("=")
            env[key] = case.substitute(value, cwd)
        status, out, err, failures = run_program(program, args, case, cwd, env, tmp)
        check_results(case, cwd, status, (("stdout", out), ("stderr", err)), failures)
        # An unprivileged run may have made entries that the clean-up cannot remove otherwise.
        for base, dirs, _ in os.walk(cwd):
            for name in dirs:
                if not os.path.islink(os.path.join(base, name)):
                    os.chmod(os.path.join(base, name), 0o755)
    return failures


def main():
    parser = argparse.ArgumentParser(description="Runs a program for one case directory or table row.")
    parser.add_argument("program")
    parser.add_argument("tests_dir")
    parser.add_argument("case")
    parser.add_argument("--row", help="the row of a table case to run")
    options = parser.parse_args()
    try:
        case = Case(os.path.abspath(options.case), os.path.abspath(options.tests_dir))
        failures = run(os.path.abspath(options.program), case, options.row)
    except NeedsRoot:
        print("skipped: the case needs root rights")
        return SKIPPED
    except BadCase as error:
        print("bad case: %s" % error)
        return 1
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
