#!/usr/bin/env python3
"""Whole-process benchmark of the xrespack C++ and Python writers.

For each size, one resource references one file of random bytes; the script
times `xrespack -c` and `xrespack -p` on it and, as the reference, `xxd -i`
on the same bytes, and reports the median wall time, the peak resident
memory (from /usr/bin/time) and the ratio of
the time to xxd's. With --old, a second xrespack build (an earlier commit,
say) runs each case too, its runs taken in turn with the first build's so
that both see the same machine.

    bench/xrespack_writers.py [--old OLD_XRESPACK] XRESPACK [MB ...]   (default 1 20 100 1000)

Sizes of 1000 MB and more are run once, smaller ones three times. The
outputs lie in the system's temporary directory: a 1000 MB case needs
about 7 GB there.
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def runs_for(size_mb):
    return 1 if size_mb >= 1000 else 3


def measure_once(command, cwd, output):
    """Wall time in seconds and the peak resident size in MB of one run. The
    peak comes from /usr/bin/time, whose own small process starts the command:
    a child started from Python would count Python's memory too."""
    with open(os.path.join(cwd, output) if output else os.devnull, "wb") as out, \
            tempfile.NamedTemporaryFile("r") as peak:
        start = time.perf_counter()
        result = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name] + command, cwd=cwd, stdout=out,
                                stderr=subprocess.PIPE, text=True)
        seconds = time.perf_counter() - start
        if result.returncode != 0:
            raise SystemExit("%s failed:\n%s" % (" ".join(command), result.stderr))
        return seconds, int(peak.read().split()[-1]) / 1024.0


def measure(commands, cwd, runs):
    """For each (label, command, stdout file or None, output to remove): the
    median time and the highest peak, the commands taken in turn in each round."""
    times = {label: [] for label, _, _, _ in commands}
    peaks = dict.fromkeys(times, 0.0)
    for _ in range(runs):
        for label, command, stdout, written in commands:
            seconds, peak = measure_once(command, cwd, stdout)
            times[label].append(seconds)
            peaks[label] = max(peaks[label], peak)
            os.remove(os.path.join(cwd, written))
    return {label: (statistics.median(times[label]), peaks[label]) for label in times}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--old", help="a second xrespack build, run side by side")
    parser.add_argument("xrespack")
    parser.add_argument("sizes", nargs="*", type=int, default=[1, 20, 100, 1000], metavar="MB")
    args = parser.parse_args()
    builds = [("", os.path.abspath(args.xrespack))]
    if args.old:
        builds.append((" (old)", os.path.abspath(args.old)))

    print("%6s  %-20s %9s %9s %10s" % ("MB", "command", "seconds", "peak MB", "vs xxd -i"))
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "big.xrc"), "w") as f:
            f.write('<?xml version="1.0"?>\n<resource><object class="wxBitmap">data.bin</object></resource>\n')
        for size in args.sizes:
            with open(os.path.join(tmp, "data.bin"), "wb") as f:
                for _ in range(size):
                    f.write(os.urandom(1024 * 1024))
            commands = [("xxd -i", ["xxd", "-i", "data.bin"], "xxd.out", "xxd.out")]
            for switch, output in (("-c", "resource.cpp"), ("-p", "resource.py")):
                for suffix, binary in builds:
                    commands.append(("xrespack " + switch + suffix, [binary, switch, "-o", output, "big.xrc"], None,
                                     output))
            results = measure(commands, tmp, runs_for(size))
            reference = results["xxd -i"][0]
            for label, (seconds, peak) in results.items():
                print("%6d  %-20s %9.3f %9.1f %10.3f" % (size, label, seconds, peak,
                                                         seconds / reference if reference else float("nan")))


if __name__ == "__main__":
    main()
