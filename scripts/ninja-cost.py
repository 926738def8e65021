#!/usr/bin/env python3
"""Sums the step times of one or more Ninja logs (<build>/.ninja_log) by kind of step,
so that a change to the build can be judged by where its minutes go:
    scripts/ninja-cost.py build/.ninja_log [build-sanitize/.ninja_log ...]
Steps that wrote several outputs are counted once. Times are the steps' own (summed over
parallel steps, so close to CPU time for compiles, above it for waits)."""
import collections
import sys


def kind(output):
    name = output.rsplit("/", 1)[-1]
    in_tests = output.startswith("tests/") or "/tests/" in output
    if "_autogen" in output or name.startswith("moc_") or name.endswith("timestamp"):
        return "autogen (moc, uic, rcc)"
    if name.endswith(".o"):
        if "mocs_compilation" in name or "qrc_" in name or "/ui_" in output:
            return "compile: generated sources"
        if in_tests:
            return "compile: test units"
        if output.startswith(("fuzz/", "bench/", "shots/")) or "/fuzz/" in output:
            return "compile: fuzz, bench, shots"
        return "compile: libraries and programs"
    if name.endswith(".a"):
        return "archive (.a)"
    if in_tests:
        return "link: test programs"
    if "/" not in output or output.startswith("bin/"):
        return "link: programs"
    return "other (" + name.split(".")[-1] + ")"


def read(path):
    steps = {}
    with open(path) as log:
        for line in log:
            if line.startswith("#"):
                continue
            start, end, _mtime, output, command_hash = line.rstrip("\n").split("\t")
            key = (start, end, command_hash)
            if key not in steps:
                steps[key] = (int(end) - int(start), output)
    return steps.values()


def main(paths):
    for path in paths:
        sums = collections.Counter()
        counts = collections.Counter()
        for millis, output in read(path):
            sums[kind(output)] += millis
            counts[kind(output)] += 1
        total = sum(sums.values())
        print(f"{path}: {total / 60000:.1f} step-minutes in {sum(counts.values())} steps")
        for name, millis in sums.most_common():
            print(f"  {name:34} {millis / 60000:7.1f} min  {counts[name]:5} steps  "
                  f"{100 * millis / max(total, 1):5.1f}%")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
