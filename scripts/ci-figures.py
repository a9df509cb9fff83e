#!/usr/bin/env python3
"""Summarises a measured CI run (scripts/measure-ci.sh OUT_DIR): the build's time per target from
.ninja_log, split into compiling, linking and generating, and the test phase per test program from
ctest's LastTest.log, with the cases each program ran.

    scripts/ci-figures.py OUT_DIR [--cases FILE]

--cases writes the sorted names of the GoogleTest cases that passed, failed or were skipped, one a
line, to compare two runs.
"""
import argparse
import collections
import os
import re
import sys


def target_of(output):
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
    if m:
        return m.group(1)
    m = re.search(r"([^/]+)_autogen", output)
    if m:
        return m.group(1)
    if output.startswith("bin/"):
        return os.path.basename(output)
    m = re.search(r"lib([^/]+)\.(a|so)", output)
    if m:
        return m.group(1)
    return "(other)"


def kind_of(output):
    if output.endswith(".o"):
        return "compile"
    if output.startswith("bin/") or re.search(r"\.(a|so)(\.[0-9.]+)?$", output):
        return "link"
    return "generate"


def build_figures(path):
    per_target = collections.defaultdict(lambda: collections.Counter())
    kinds = collections.Counter()
    seen = {}
    first = None
    last = 0
    with open(path) as f:
        for line in f:
            if line.startswith("#"):
                continue
            start, end, _mtime, output, _hash = line.rstrip("\n").split("\t")
            start, end = int(start), int(end)
            seen[output] = (start, end, _hash)
    # An edge with several outputs logs each of them: count its time once.
    edges = {}
    for output, (start, end, command) in seen.items():
        edges.setdefault((start, end, command), output)
    for (start, end, _command), output in edges.items():
        seconds = (end - start) / 1000.0
        first = start if first is None else min(first, start)
        last = max(last, end)
        kind = kind_of(output)
        per_target[target_of(output)][kind] += seconds
        kinds[kind] += seconds
    print(f"build: {len(edges)} steps, {(last - (first or 0)) / 1000.0:.0f} s from first to last step")
    print("  sum of step times: " + ", ".join(f"{k} {v:.0f} s" for k, v in kinds.most_common()))
    print("  per target (compile / link / generate, seconds):")
    rows = sorted(per_target.items(), key=lambda kv: -sum(kv[1].values()))
    for name, c in rows[:25]:
        print(f"    {name:40s} {c['compile']:7.1f} {c['link']:6.1f} {c['generate']:6.1f}")
    rest = rows[25:]
    if rest:
        total = sum(sum(c.values()) for _, c in rest)
        print(f"    ({len(rest)} more targets: {total:.1f} s)")


def test_figures(path, cases_out):
    per_program = collections.defaultdict(lambda: [0, 0.0])
    cases = set()
    name = None
    program = None
    with open(path, errors="replace") as f:
        for line in f:
            m = re.match(r"\d+/\d+ Test: (.*)$", line)
            if m:
                name = m.group(1)
                continue
            m = re.match(r'Command: "([^"]+)"', line)
            if m:
                program = os.path.basename(m.group(1))
                if program == "bash":
                    program = "bash " + name
                continue
            m = re.match(r"\[ +(OK|FAILED|SKIPPED) +\] (\S+\.\S+?)(?: \(| *$)", line)
            if m and "," not in m.group(2):
                cases.add((program, m.group(2)))
                continue
            m = re.match(r"Test time = +([0-9.]+) sec", line)
            if m and program:
                entry = per_program[program]
                entry[0] += 1
                entry[1] += float(m.group(1))
                program = None
    total = sum(t for _, t in per_program.values())
    processes = sum(n for n, _ in per_program.values())
    print(f"tests: {processes} ctest entries, {total:.0f} s summed")
    for program, (n, t) in sorted(per_program.items(), key=lambda kv: -kv[1][1])[:25]:
        print(f"    {program:48s} {n:5d} entries {t:8.1f} s")
    gtest_cases = collections.Counter(p for p, _ in cases)
    print("  GoogleTest cases seen: " + ", ".join(f"{p} {n}" for p, n in sorted(gtest_cases.items())))
    if cases_out:
        with open(cases_out, "w") as f:
            for program, case in sorted(cases):
                f.write(f"{program} {case}\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out_dir")
    parser.add_argument("--cases")
    args = parser.parse_args()
    phases = os.path.join(args.out_dir, "phases.txt")
    if os.path.exists(phases):
        print(open(phases).read().rstrip())
    ninja_log = os.path.join(args.out_dir, "ninja_log")
    if os.path.exists(ninja_log):
        build_figures(ninja_log)
    last_test = os.path.join(args.out_dir, "LastTest.log")
    if os.path.exists(last_test):
        test_figures(last_test, args.cases)
    return 0


if __name__ == "__main__":
    sys.exit(main())
