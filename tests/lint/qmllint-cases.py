#!/usr/bin/env python3
"""Shows that the lint (qmllint-check.py's run of qmllint, compiler category included) refuses what it
is meant to refuse: each case file under cases/ marks the lines that must give a finding with a
trailing comment "lint:" and the start of the message; every other line must give none.

Usage: qmllint-cases.py QMLLINT SOURCE_DIR BUILD_DIR QT_QML_DIR
"""

import importlib.util
import os
import re
import sys
from pathlib import Path

HERE = Path(__file__).parent
MARK = re.compile(r"\S.*//\s*lint:\s*(.+?)\s*$")


def load_check():
    spec = importlib.util.spec_from_file_location("qmllint_check", HERE / "qmllint-check.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def expected_findings(path):
    """{line: message start} of the marked lines."""
    marks = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = MARK.search(line)
        if match:
            marks[number] = match.group(1)
    return marks


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    qmllint, source_dir, build_dir, qt_qml_dir = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]), Path(sys.argv[4])
    cases = sorted((HERE / "cases").glob("*.qml"))
    if not cases:
        sys.exit("qmllint cases: no case files")
    names = [str(path.relative_to(source_dir)) for path in cases]
    report = load_check().run_qmllint(qmllint, source_dir, build_dir, qt_qml_dir, names)

    found = {}
    for entry in report.get("files", []):
        name = os.path.relpath(entry["filename"], source_dir)
        for warning in entry.get("warnings", []):
            if warning.get("type") != "info":
                found.setdefault((name, warning.get("line")), []).append(warning.get("message", "").strip())

    failures = []
    checked = 0
    for path, name in zip(cases, names):
        marks = expected_findings(path)
        for line, start in marks.items():
            checked += 1
            messages = found.get((name, line), [])
            if not any(message.startswith(start) for message in messages):
                failures.append(f"{name}:{line}: expected a finding '{start}', got {messages or 'none'}")
        for (file, line), messages in found.items():
            if file == name and line not in marks:
                failures.append(f"{name}:{line}: unexpected findings {messages}")
    for failure in failures:
        print(failure)
    if failures:
        print(f"qmllint cases: {len(failures)} of {checked} cases fail")
        return 1
    print(f"qmllint cases: the lint refuses all {checked} marked assignments and passes the rest")
    return 0


if __name__ == "__main__":
    sys.exit(main())
