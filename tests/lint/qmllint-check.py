#!/usr/bin/env python3
"""Runs Qt's qmllint over every QML file of ui/ and app/ with the build's type information (the
modules' qmldir and qmltypes under the build's import folder, the generated resource lists) and
fails on any finding that qmllint-allowed.txt beside this script does not list.

Findings are unqualified names, unknown or misspelled properties, types that do not match, failed
imports, missing required properties and the like: each is a binding that would be looked up by
name at run time (or fail there) instead of being compiled against its type. Beside qmllint's own
findings, a Loader's component in a document with bound component scopes is one: Qt 6.4's Loader
refuses to make it.

With the compiler category on, a binding or function that qmlcachegen cannot compile to C++ (it
falls back to the interpreter) is a finding too: "Could not compile binding for NAME: REASON".

An entry of the allowed list that no longer matches any finding fails the check too, so that the
list only ever holds what is still there.

Usage: qmllint-check.py QMLLINT SOURCE_DIR BUILD_DIR QT_QML_DIR
"""

import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

LINT_FOLDERS = ("ui", "app")
ALLOWED_FILE = Path(__file__).with_name("qmllint-allowed.txt")


def read_allowed(path):
    """Entries "FILE :: MESSAGE :: REASON": FILE may hold * and ?, MESSAGE is the start of qmllint's
    message, where * stands for any text (a binding's name, a type)."""
    entries = []
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        parts = [part.strip() for part in line.split(" :: ")]
        if len(parts) != 3 or not all(parts):
            sys.exit(f"{path}:{number}: expected 'FILE :: MESSAGE :: REASON'")
        file_glob, message, reason = parts
        entries.append({"line": number, "file": file_glob, "message": message, "reason": reason, "used": 0})
    return entries


def file_matches(glob, name):
    regex = "^" + re.escape(glob).replace(r"\*", "[^/]*").replace(r"\?", "[^/]") + "$"
    return re.match(regex, name) is not None


def message_matches(pattern, message):
    regex = "^" + ".*".join(re.escape(part) for part in pattern.split("*"))
    return re.match(regex, message, re.S) is not None


def find_allowed(allowed, name, message):
    return next((a for a in allowed if file_matches(a["file"], name) and message_matches(a["message"], message)), None)


def style_overlay(qt_qml_dir, overlay):
    """The program chooses its own control style (Mervane.Style) when it starts, so `import
    QtQuick.Controls` gives its controls, with the Basic ones under them. qmllint cannot be told the
    style: it reads the default import of QtQuick.Controls' qmldir. A copy of that qmldir whose
    default import is our style, first in the import path, makes it check the controls the program
    really uses (QtQuick/Controls/Basic and the rest are still found in Qt's own folder)."""
    controls = qt_qml_dir / "QtQuick" / "Controls"
    target = overlay / "QtQuick" / "Controls"
    target.mkdir(parents=True)
    lines = []
    for line in (controls / "qmldir").read_text(encoding="utf-8").splitlines():
        if line.startswith(("plugin ", "linktarget ", "classname ", "prefer ")):
            continue
        if line.startswith("default import "):
            line = "default import Mervane.Style auto"
        lines.append(line)
    (target / "qmldir").write_text("\n".join(lines) + "\n", encoding="utf-8")
    for types in controls.glob("*.qmltypes"):
        (target / types.name).symlink_to(types)


def run_qmllint(qmllint, source_dir, build_dir, qt_qml_dir, files):
    resources = sorted(str(p) for p in build_dir.rglob(".rcc/qmake_*.qrc"))
    import_dir = build_dir / "qml"
    if not (import_dir / "Mervane" / "Ui" / "qmldir").is_file():
        sys.exit(f"qmllint check: no module type information under {import_dir}: build first")
    with tempfile.TemporaryDirectory() as work:
        report = Path(work) / "report.json"
        overlay = Path(work) / "imports"
        style_overlay(qt_qml_dir, overlay)
        command = [qmllint, "--bare", "-I", str(overlay), "-I", str(import_dir), "-I", str(qt_qml_dir)]
        # Not about types: a control part (contentItem, background) that has an id is made when its
        # control is made instead of later. The style names its parts by id so that its other parts
        # bind to them; every other category of qmllint stays at its default (a warning fails).
        command += ["--deferred-property-id", "disable"]
        # Bindings that qmlcachegen would leave to the interpreter.
        command += ["--compiler", "warning"]
        for resource in resources:
            command += ["--resource", resource]
        command += ["--json", str(report)] + [str(source_dir / f) for f in files]
        # qmllint reads .qmllint.ini files of the folders it is run from: run it where there is none.
        done = subprocess.run(command, cwd=work, capture_output=True, text=True)
        if not report.is_file():
            sys.exit(f"qmllint did not write its report (exit {done.returncode}):\n{done.stdout}{done.stderr}")
        return json.loads(report.read_text(encoding="utf-8"))


BOUND = re.compile(r"^pragma\s+ComponentBehavior\s*:\s*Bound\b", re.M)
LOADER_COMPONENT = re.compile(r"^\s*sourceComponent\s*:", re.M)


def bound_loader_findings(source_dir, files):
    """Qt 6.4's Loader refuses to make a component of a document with bound component scopes
    ("Cannot instantiate bound component outside its creation context"): the view it should show is
    never made. qmllint does not see it, so the check looks for it itself."""
    findings = []
    for name in files:
        text = (source_dir / name).read_text(encoding="utf-8")
        if not BOUND.search(text):
            continue
        for match in LOADER_COMPONENT.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            findings.append((name, line, "A Loader's component in a document with bound component scopes: "
                             "Qt 6.4's Loader refuses to make it"))
    return findings


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    qmllint, source_dir, build_dir, qt_qml_dir = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]), Path(sys.argv[4])
    files = sorted(str(p.relative_to(source_dir)) for folder in LINT_FOLDERS
                   for p in (source_dir / folder).rglob("*.qml"))
    if not files:
        sys.exit("qmllint check: no QML files found")
    allowed = read_allowed(ALLOWED_FILE)
    report = run_qmllint(qmllint, source_dir, build_dir, qt_qml_dir, files)

    failures = []
    seen = set()
    checked = set()
    for entry in report.get("files", []):
        name = os.path.relpath(entry["filename"], source_dir)
        checked.add(name)
        warnings = [w for w in entry.get("warnings", []) if w.get("type") != "info"]
        if not entry.get("success", False) and not warnings:
            failures.append(f"{name}: qmllint could not check the file")
        for warning in warnings:
            message = warning.get("message", "").strip()
            key = (name, warning.get("line"), warning.get("column"), message)
            if key in seen:
                continue
            seen.add(key)
            match = find_allowed(allowed, name, message)
            if match:
                match["used"] += 1
                continue
            where = f"{name}:{warning['line']}:{warning['column']}" if "line" in warning else name
            failures.append(f"{where}: {message}")
    for name, line, message in bound_loader_findings(source_dir, files):
        match = find_allowed(allowed, name, message)
        if match:
            match["used"] += 1
        else:
            failures.append(f"{name}:{line}: {message}")
    for name in files:
        if name not in checked:
            failures.append(f"{name}: not in qmllint's report")
    stale = [a for a in allowed if a["used"] == 0]

    for failure in failures:
        print(failure)
    for entry in stale:
        print(f"{ALLOWED_FILE.name}:{entry['line']}: no finding matches '{entry['file']} :: "
              f"{entry['message']}' any more: remove the entry")
    if failures or stale:
        print(f"qmllint check: {len(failures)} findings not allowed, {len(stale)} stale entries")
        return 1
    allowed_findings = sum(a["used"] for a in allowed)
    interpreted = sum(a["used"] for a in allowed if a["message"].startswith("Could not compile"))
    print(f"qmllint check: {len(files)} files clean apart from {allowed_findings} allowed findings "
          f"({interpreted} of them bindings or functions left to the interpreter)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
