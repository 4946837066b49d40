#!/usr/bin/env python3
"""Whole-process benchmark of the xrespack C++ and Python writers.

For each size, one resource references one file of random bytes; the script
times `xrespack -c` and `xrespack -p` on it and, as the reference, `xxd -i`
on the same bytes, each the best of a few runs, and reports the wall time,
the peak resident memory (from /usr/bin/time -v) and the ratio to xxd.

    bench/xrespack_writers.py build/xrespack/xrespack [MB ...]   (default 1 20 100)
"""
import os
import re
import subprocess
import sys
import tempfile

RUNS = 3


def measure(command, cwd, stdout=subprocess.DEVNULL):
    """Best wall time in seconds and the peak resident size in MB over RUNS runs."""
    best_time, peak = None, 0.0
    for _ in range(RUNS):
        result = subprocess.run(["/usr/bin/time", "-v"] + command, cwd=cwd, stdout=stdout,
                                stderr=subprocess.PIPE, text=True)
        if result.returncode != 0:
            raise SystemExit("%s failed:\n%s" % (" ".join(command), result.stderr))
        wall = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (?:(\d+):)?(\d+):([\d.]+)",
                         result.stderr)
        seconds = int(wall.group(1) or 0) * 3600 + int(wall.group(2)) * 60 + float(wall.group(3))
        rss_kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))
        best_time = seconds if best_time is None else min(best_time, seconds)
        peak = max(peak, rss_kb / 1024.0)
    return best_time, peak


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    xrespack = os.path.abspath(sys.argv[1])
    sizes = [int(s) for s in sys.argv[2:]] or [1, 20, 100]
    print("%6s  %-12s %9s %11s %10s" % ("MB", "command", "seconds", "peak MB", "vs xxd -i"))
    with tempfile.TemporaryDirectory() as tmp:
        for size in sizes:
            with open(os.path.join(tmp, "data.bin"), "wb") as f:
                f.write(os.urandom(size * 1024 * 1024))
            with open(os.path.join(tmp, "big.xrc"), "w") as f:
                f.write('<?xml version="1.0"?>\n<resource><object class="wxBitmap">data.bin</object></resource>\n')
            with open(os.path.join(tmp, "xxd.out"), "wb") as out:
                reference, reference_peak = measure(["xxd", "-i", "data.bin"], tmp, stdout=out)
            print("%6d  %-12s %9.3f %11.1f %10s" % (size, "xxd -i", reference, reference_peak, "1.00"))
            for switch, output in (("-c", "resource.cpp"), ("-p", "resource.py")):
                seconds, peak = measure([xrespack, switch, "-o", output, "big.xrc"], tmp)
                print("%6d  %-12s %9.3f %11.1f %10.2f" % (size, "xrespack " + switch, seconds, peak,
                                                         seconds / reference if reference else float("nan")))
            for name in ("resource.cpp", "resource.py", "xxd.out"):
                os.remove(os.path.join(tmp, name))


if __name__ == "__main__":
    main()
