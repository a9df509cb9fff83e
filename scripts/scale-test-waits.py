#!/usr/bin/env python3
"""Finds (and rewrites) the waits of the test suite that do not grow with MERVANE_TEST_TIME_FACTOR.

Every time limit of a test is that many times its usual length (tests/support/TestTimeouts.h). A
wait that takes its limit from Qt directly does not grow, and fails on a machine slowed down by a
sanitizer or by other work. Looked for under tests/:

  C++   QTest::qWaitFor(predicate[, ms]), QTest::qWaitForWindowExposed(window[, ms]) and
        QTest::qWaitForWindowActive(window[, ms]): they become mervane::test::waitFor,
        waitForWindowExposed and waitForWindowActive, which scale the limit (5 s when none is given,
        as Qt's); a limit already written as scaled(ms) is unwrapped. spy.wait([ms]) of a QSignalSpy
        the file declares takes mervane::test::scaled(ms) (5000 when none is given). In a GoogleTest
        file (not tst_*.cpp, whose program scales every QTRY_* itself: QtTestGroup.h), QTRY_X(...)
        becomes QTRY_X_WITH_TIMEOUT(..., mervane::test::scaled(5000)) and the limit of
        QTRY_X_WITH_TIMEOUT is scaled.
  QML   tryCompare(object, property, value[, ms, message]) and tryVerify(expression[, ms, message]):
        the limit becomes testTimeouts.scaled(ms), 5000 where none is given (Qt Quick Test's
        default); tests/support/QuickTestMain.cpp.in gives every Qt Quick test `testTimeouts`.

Usage:
  scale-test-waits.py [ROOT]          rewrites every such wait in place (C++ files are then formatted
                                      with clang-format, and include TestTimeouts.h); lists the files
  scale-test-waits.py --check [ROOT]  lists each such wait and fails when there is one (CTest
                                      test_waits_scaled)
"""

import pathlib
import re
import shutil
import subprocess
import sys

TIMEOUTS_HEADER = "tests/support/TestTimeouts.h"
# Where the scaled helpers themselves call Qt.
EXEMPT = {TIMEOUTS_HEADER}
QML_SCALE = "testTimeouts.scaled"
DEFAULT_MS = "5000"

CPP_CALL = re.compile(r"(?<![\w:.>])(?:::)?(?:QTest::)?(qWaitFor|qWaitForWindowExposed|qWaitForWindowActive)\s*\(")
CPP_HELPER = {"qWaitFor": "waitFor", "qWaitForWindowExposed": "waitForWindowExposed",
              "qWaitForWindowActive": "waitForWindowActive"}
SPY_DECLARATION = re.compile(r"\bQSignalSpy\s+(\w+)\s*[({]")
SCALED_CPP = re.compile(r"^(?:(?:::)?mervane::test::|test::)?scaled\s*\((.*)\)$", re.S)
QML_CALL = re.compile(r"(?<![\w.$])(tryCompare|tryVerify)\s*\(")
# The argument that holds the time limit, counted from 0.
QML_LIMIT_ARGUMENT = {"tryCompare": 3, "tryVerify": 1}


def code_mask(text, quotes):
    """For each character: True where it is code, False inside comments and string literals."""
    mask = [True] * len(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
        elif c == "R" and '"' in quotes and re.match(r'R"([^(\s]*)\(', text[i:i + 20]) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            delimiter = re.match(r'R"([^(\s]*)\(', text[i:i + 20]).group(1)
            end = text.find(")" + delimiter + '"', i)
            end = n if end < 0 else end + len(delimiter) + 2
        elif c in quotes and not (c == "'" and '"' in quotes and digit_separator(text, i)):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            end = min(j + 1, n)
        else:
            i += 1
            continue
        for k in range(i, end):
            mask[k] = False
        i = end
    return mask


def digit_separator(text, i):
    """True for the ' of a C++ number (1'000), not that of a character literal (u'x')."""
    k = i
    while k > 0 and (text[k - 1].isalnum() or text[k - 1] in "_'"):
        k -= 1
    return k < i and text[k].isdigit()


def arguments(text, mask, open_index):
    """The top-level arguments of the call whose ( is at open_index: ([(start, end)], index of ))."""
    depth = 0
    spans = []
    start = open_index + 1
    for k in range(open_index, len(text)):
        if not mask[k]:
            continue
        c = text[k]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                if text[start:k].strip():
                    spans.append((start, k))
                return spans, k
        elif c == "," and depth == 1:
            spans.append((start, k))
            start = k + 1
    return None, None


def line_of(text, index):
    return text.count("\n", 0, index) + 1


QTRY_CALL = re.compile(r"(?<![\w])(QTRY_(?:VERIFY|COMPARE|VERIFY2)(?:_WITH_TIMEOUT)?)\s*\(")
# The arguments of each QTRY_* macro before its time limit.
QTRY_ARGUMENTS = {"QTRY_VERIFY": 1, "QTRY_COMPARE": 2, "QTRY_VERIFY2": 2}


def qtry_edits(text, mask):
    """The QTRY_* waits of a GoogleTest file, which no QtTestGroup.h scales."""
    edits = []
    for match in QTRY_CALL.finditer(text):
        if not mask[match.start()]:
            continue
        spans, close = arguments(text, mask, match.end() - 1)
        name = match.group(1)
        base = name.removesuffix("_WITH_TIMEOUT")
        count = QTRY_ARGUMENTS[base]
        if spans is None or len(spans) < count:
            continue
        parts = [text[a:b] for a, b in spans]
        if name == base:
            parts = parts[:count] + [f" mervane::test::scaled({DEFAULT_MS})"]
        elif len(parts) > count and not SCALED_CPP.match(parts[count].strip()):
            parts[count] = f" mervane::test::scaled({parts[count].strip()})"
        else:
            continue
        replacement = f"{base}_WITH_TIMEOUT(" + ",".join(parts) + ")"
        edits.append((match.start(), close + 1, replacement, line_of(text, match.start()),
                      f"{name} (in a GoogleTest file)"))
    return edits


def cpp_edits(text, relative=""):
    """[(start, end, replacement, line, what)] for the unscaled waits of a C++ text."""
    mask = code_mask(text, "\"'")
    edits = []
    if relative.endswith(".cpp") and not pathlib.PurePosixPath(relative).name.startswith("tst_"):
        edits += qtry_edits(text, mask)
    for match in CPP_CALL.finditer(text):
        if not mask[match.start()]:
            continue
        spans, close = arguments(text, mask, match.end() - 1)
        if spans is None or not spans:
            continue
        name = match.group(1)
        parts = [text[a:b] for a, b in spans]
        if len(parts) > 1:
            limit = parts[1].strip()
            inner = SCALED_CPP.match(limit)
            parts[1] = " " + (inner.group(1).strip() if inner else limit)
        replacement = f"mervane::test::{CPP_HELPER[name]}(" + ",".join(parts) + ")"
        edits.append((match.start(), close + 1, replacement, line_of(text, match.start()), f"QTest::{name}"))
    spies = set(SPY_DECLARATION.findall(text))
    if spies:
        wait = re.compile(r"(?<![\w.>])(" + "|".join(sorted(spies)) + r")\s*\.\s*wait\s*\(")
        for match in wait.finditer(text):
            if not mask[match.start()]:
                continue
            spans, close = arguments(text, mask, match.end() - 1)
            if spans is None or len(spans) > 1:
                continue
            limit = text[spans[0][0]:spans[0][1]].strip() if spans else DEFAULT_MS
            if SCALED_CPP.match(limit):
                continue
            replacement = f"{match.group(1)}.wait(mervane::test::scaled({limit}))"
            edits.append((match.start(), close + 1, replacement, line_of(text, match.start()),
                          f"{match.group(1)}.wait (a QSignalSpy)"))
    return edits


def qml_edits(text, relative=""):
    mask = code_mask(text, "\"'`")
    edits = []
    for match in QML_CALL.finditer(text):
        if not mask[match.start()]:
            continue
        # `function tryCompare(` would be a definition, not a call.
        if re.search(r"\bfunction\s+$", text[max(0, match.start() - 20):match.start()]):
            continue
        spans, close = arguments(text, mask, match.end() - 1)
        if spans is None:
            continue
        name = match.group(1)
        at = QML_LIMIT_ARGUMENT[name]
        parts = [text[a:b] for a, b in spans]
        if len(parts) < at:
            continue  # not the call this is about
        if len(parts) == at:
            parts.append(f" {QML_SCALE}({DEFAULT_MS})")
        else:
            limit = parts[at].strip()
            if limit.startswith(QML_SCALE + "("):
                continue
            parts[at] = f" {QML_SCALE}({limit})"
        replacement = f"{name}(" + ",".join(parts) + ")"
        edits.append((match.start(), close + 1, replacement, line_of(text, match.start()), name))
    return edits


def applied(text, edits):
    for start, end, replacement, _, _ in sorted(edits, reverse=True):
        text = text[:start] + replacement + text[end:]
    return text


def with_timeouts_include(text):
    """The text with TestTimeouts.h included among its project includes (clang-format sorts them)."""
    if f'#include "{TIMEOUTS_HEADER}"' in text:
        return text
    lines = text.split("\n")
    line = f'#include "{TIMEOUTS_HEADER}"'
    quoted = [k for k, x in enumerate(lines) if x.startswith('#include "')]
    if quoted:
        lines.insert(quoted[0], line)
    else:
        first = next((k for k, x in enumerate(lines) if x.startswith("#include")), None)
        if first is None:
            first = next((k + 1 for k, x in enumerate(lines) if x.startswith("#pragma once")), 0)
        lines[first:first] = [line, ""]
    return "\n".join(lines)


def files(root):
    tests = root / "tests"
    for path in sorted(tests.rglob("*")):
        relative = path.relative_to(root).as_posix()
        if not path.is_file() or relative in EXEMPT or relative.startswith("tests/lint/"):
            continue
        if path.suffix in (".cpp", ".h", ".in"):
            yield path, relative, cpp_edits
        elif path.suffix == ".qml":
            yield path, relative, qml_edits


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent).resolve()
    found = 0
    changed = []
    for path, relative, find in files(root):
        text = path.read_text(encoding="utf-8")
        edits = find(text, relative)
        if not edits:
            continue
        found += len(edits)
        if check:
            for _, _, _, line, what in edits:
                print(f"{relative}:{line}: {what} waits without MERVANE_TEST_TIME_FACTOR; "
                      f"run scripts/scale-test-waits.py (see its header)")
            continue
        text = applied(text, edits)
        if find is cpp_edits:
            text = with_timeouts_include(text)
        path.write_text(text, encoding="utf-8")
        changed.append(path)
    if check:
        if found:
            print(f"{found} wait(s) do not scale with MERVANE_TEST_TIME_FACTOR")
            return 1
        print("every wait of the tests scales with MERVANE_TEST_TIME_FACTOR")
        return 0
    formatter = shutil.which("clang-format")
    cpp = [str(p) for p in changed if p.suffix in (".cpp", ".h")]
    if cpp and formatter:
        # The project's style, also for a tree that has no .clang-format of its own.
        style = pathlib.Path(__file__).resolve().parent.parent / ".clang-format"
        subprocess.run([formatter, f"--style=file:{style}", "-i", *cpp], check=True)
    for path in changed:
        print(path.relative_to(root).as_posix())
    print(f"scaled {found} wait(s) in {len(changed)} file(s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
