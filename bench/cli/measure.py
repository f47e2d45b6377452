#!/usr/bin/env python3
"""Times logowerk-cli bmp2epa against cp, single files and a batch of 1,000, interleaved.

Usage: measure.py LOGOWERK_CLI WORK_FOLDER RUNS (see measure.sh)."""
import os
import shutil
import statistics
import subprocess
import sys
import time

BATCH = 1000


def bitmap(seed):
    """A tall 1-bit bitmap of 2582 bytes: the fixed header and pixel rows that differ by seed."""
    header = bytes([66, 77, 22, 10, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 136, 0, 0, 0,
                    126, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 216, 9, 0, 0, 18, 11, 0, 0, 18, 11,
                    0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255])
    rows = bytes((i * 7 + seed) & 0xFF for i in range(2582 - len(header)))
    return header + rows


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.mkdir(folder)
    return folder


def main():
    cli, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    source = os.path.join(work, "in")
    os.mkdir(source)
    inputs = []
    for i in range(BATCH):
        inputs.append(os.path.join(source, f"logo{i:04}.bmp"))
        with open(inputs[-1], "wb") as f:
            f.write(bitmap(i))
    one = inputs[0]
    out = os.path.join(work, "out")

    cases = {
        "cp, one file": lambda: ["cp", one, os.path.join(fresh(out), "logo.bmp")],
        "bmp2epa, one file": lambda: [cli, "bmp2epa", one, os.path.join(fresh(out), "logo.epa")],
        "cp, 1000 files": lambda: ["cp", *inputs, fresh(out)],
        "bmp2epa --output-dir, 1000 files":
            lambda: [cli, "bmp2epa", "--output-dir", fresh(out), *inputs],
    }
    times = {name: [] for name in cases}
    for name, command in cases.items():  # one unmeasured run each, to warm the caches
        subprocess.run(command(), check=True, stdout=subprocess.DEVNULL)
    for _ in range(runs):
        for name, command in cases.items():
            times[name].append(timed(command()))

    medians = {name: statistics.median(values) * 1000 for name, values in times.items()}
    print(f"{runs} interleaved runs of each in {work}")
    for name, value in medians.items():
        print(f"  {name:34} median {value:8.2f} ms")
    print(f"ratio bmp2epa / cp, one file:   {medians['bmp2epa, one file'] / medians['cp, one file']:.2f}")
    print(f"ratio batch / cp, 1000 files:   "
          f"{medians['bmp2epa --output-dir, 1000 files'] / medians['cp, 1000 files']:.2f}")


if __name__ == "__main__":
    main()
