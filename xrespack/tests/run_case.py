#!/usr/bin/env python3
"""Runs xrespack for one case directory and compares what it did with the case's expectations.

A case directory holds:
  args      the command line, one argument per line (may be absent: no arguments)
  inputs/   copied into a fresh working directory before the run (may be absent)
  dirs      optional: empty directories to make in the working directory, one per line
  env       optional KEY=VALUE lines added to the environment
  setup     optional: further entries to make in the working directory, one per line:
              fifo NAME, socket NAME, device NAME (a character device with the numbers of
              the null device), link TARGET NAME, bytes NAME SIZE (SIZE pseudo-random
              bytes), mode OCTAL NAME
  run       optional: how the program is run, one directive per line:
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
  stdout, stderr, status
            the expected streams and exit status, or the name of the signal that ended
            the program (such as SIGTERM)
  files     optional: every entry that must be left in the working directory, one per
            line: a file by its path, a directory with a trailing "/", a symbolic link
            as "path -> target", a FIFO with a trailing "|", a socket with "=", a device
            with "#"
  archive   optional: the archive's path, then its member names in order, one per line;
            "member <= path" also compares the member's bytes with the file at path
  expected/ optional: files that must exist after the run with exactly these bytes

In setup, args, env and the expected texts {CWD} stands for the working directory and
{STUBS} for the stand-ins' directory; in the expected streams {TIME} stands for the time
stamp that the log puts before each message. A case that needs root rights it does not
have ends with status 77 (skipped).
"""
import ctypes
import fnmatch
import os
import random
import re
import resource
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import time
import zipfile

TIME_PATTERN = r"[0-9]{2}:[0-9]{2}:[0-9]{2}"
STUBS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stubs")
SKIPPED = 77
UNPRIVILEGED = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"]


class NeedsRoot(Exception):
    pass


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def case_lines(case, name):
    path = os.path.join(case, name)
    return read_lines(path) if os.path.exists(path) else []


def substitute(text, cwd):
    return text.replace("{CWD}", cwd).replace("{STUBS}", STUBS)


def matches(expected, actual, cwd):
    pattern = re.escape(substitute(expected, cwd)).replace(re.escape("{TIME}"), TIME_PATTERN)
    return re.fullmatch(pattern, actual, re.DOTALL) is not None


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


def make_entry(cwd, words):
    kind, args = words[0], words[1:]
    path = os.path.join(cwd, args[-1])
    if kind == "fifo":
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
        raise ValueError("unknown setup line: " + " ".join(words))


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


def run_program(program, args, cwd, env, directives, tmp):
    """Runs the program as the directives say; returns (status, stdout, stderr, failures)."""
    failures = []
    command = [program] + args
    run_dir = cwd
    limits = []
    removed_dir = None
    stdout_path = os.path.join(tmp, "stdout")
    moment = None
    reaped = None
    for words in directives:
        if words[0] == "user":
            if os.geteuid() != 0:
                raise NeedsRoot()
            command = UNPRIVILEGED + command
            os.chmod(tmp, 0o755)
            os.chmod(cwd, 0o777)
        elif words[0] == "fsize":
            limits.append(int(words[1]))
        elif words[0] == "stdout":
            stdout_path = words[1]
        elif words[0] == "gone":
            run_dir = removed_dir = os.path.join(cwd, words[1])
            os.mkdir(removed_dir)
        elif words[0] == "signal":
            moment = (words[1], words[2])
        elif words[0] == "reaped":
            reaped = os.path.join(cwd, words[1])
        else:
            raise ValueError("unknown run line: " + " ".join(words))

    def prepare_child():
        for limit in limits:
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        if removed_dir:
            os.rmdir(removed_dir)

    if reaped:
        ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
    err_path = os.path.join(tmp, "stderr")
    with open(stdout_path, "wb") as out, open(err_path, "wb") as err:
        process = subprocess.Popen(command, cwd=run_dir, env=env, stdout=out, stderr=err,
                                   preexec_fn=prepare_child)
        if moment and not wait_for_signal_moment(process, cwd, *moment):
            failures.append("the program ended before %s appeared" % moment[1])
        try:
            process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            failures.append("the program did not end within 60 s")
    if reaped:
        problem = check_reaped(reaped)
        if problem:
            failures.append(problem)
    with open(err_path, "rb") as f:
        err_bytes = f.read()
    out_bytes = b""
    if stdout_path.startswith(tmp):
        with open(stdout_path, "rb") as f:
            out_bytes = f.read()
    return process.returncode, out_bytes, err_bytes, failures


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


def run(program, case):
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        cwd = os.path.join(tmp, "run")
        inputs = os.path.join(case, "inputs")
        if os.path.isdir(inputs):
            shutil.copytree(inputs, cwd, symlinks=True)
        else:
            os.mkdir(cwd)
        for name in case_lines(case, "dirs"):
            os.makedirs(os.path.join(cwd, name))
        for line in case_lines(case, "setup"):
            make_entry(cwd, substitute(line, cwd).split(" "))
        args = [substitute(a, cwd) for a in case_lines(case, "args")]
        env = dict(os.environ)
        for line in case_lines(case, "env"):
            key, _, value = line.partition("=")
            env[key] = substitute(value, cwd)
        directives = [line.split(" ") for line in case_lines(case, "run")]
        status, out, err, failures = run_program(program, args, cwd, env, directives, tmp)

        for stream, actual in (("stdout", out), ("stderr", err)):
            with open(os.path.join(case, stream), encoding="utf-8") as f:
                expected = f.read()
            text = actual.decode("utf-8", "replace")
            if not matches(expected, text, cwd):
                failures.append("%s differs\n--- expected\n%s--- actual\n%s" % (stream, expected, text))
        expected_status = status_of(read_lines(os.path.join(case, "status"))[0])
        if status != expected_status:
            failures.append("status %d, expected %d" % (status, expected_status))

        expected_files = [substitute(l, cwd) for l in case_lines(case, "files") if l]
        if os.path.exists(os.path.join(case, "files")):
            actual_files = files_below(cwd)
            if actual_files != sorted(expected_files):
                failures.append("files left %s, expected %s" % (actual_files, sorted(expected_files)))

        archive_lines = case_lines(case, "archive")
        if archive_lines:
            check_archive(cwd, archive_lines, failures)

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
        # An unprivileged run may have made entries that the clean-up cannot remove otherwise.
        for base, dirs, _ in os.walk(cwd):
            for name in dirs:
                if not os.path.islink(os.path.join(base, name)):
                    os.chmod(os.path.join(base, name), 0o755)
    return failures


def main():
    program, case = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    try:
        failures = run(program, case)
    except NeedsRoot:
        print("skipped: the case needs root rights")
        return SKIPPED
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
