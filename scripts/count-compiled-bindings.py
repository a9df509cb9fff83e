#!/usr/bin/env python3
"""Counts the bindings and functions that qmlcachegen compiled to C++ in a build: the entries of
each document's aotBuiltFunctions table (its generated *_qml.cpp under .rcc/qmlcache). Those it
could not compile run in the interpreter; qmllint's compiler category (the CTest qml_lint) names
each of them.

Usage: count-compiled-bindings.py [BUILD_DIR]   (default: build)
"""

import re
import sys
from pathlib import Path

# One entry per compiled function; the table ends with { 0, QMetaType::fromType<void>(), {}, nullptr }.
ENTRY = re.compile(r"(?:^|\},)\{ *\d+, *QMetaType::fromType<(?!void>\(\), \{\}, nullptr)", re.M)


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    documents = [f for f in build.rglob("*_qml.cpp") if ".rcc/qmlcache" in f.as_posix()]
    if not documents:
        sys.exit(f"no qmlcachegen output under {build}: build first")
    compiled = sum(len(ENTRY.findall(f.read_text(encoding="utf-8", errors="replace"))) for f in documents)
    print(f"{len(documents)} documents, {compiled} bindings and functions compiled ahead of time")
    return 0


if __name__ == "__main__":
    sys.exit(main())
