#!/usr/bin/env python3
"""Fails where code may touch an object after it is gone: a coroutine that goes on using its object
(or an object it was handed) after a co_await without checking that it is still there, and a callback
that captures `this` or references without a context object that ends it with its target.

The rule (README, Conventions) and what is checked here:

  Coroutines. After each co_await, a coroutine touches an object only once it has checked a QPointer
  to it (`if (!self) co_return;`), or it holds by value what it needs. Checked in every function
  returning QCoro::Task:
    - member coroutines: `this`, members (m_...), Q_EMIT and calls of the class's own member functions
      and of QObject's (deleteLater(), setParent()...); a `[this]` coroutine lambda counts as one of
      the function it is written in, a constructor with an initialiser list too;
    - pointer parameters and raw pointers held in locals, and QPointers used through -> without a test;
    - reference and view parameters (QStringView, QByteArrayView, std::span...: the caller's object
      may be a temporary): take them by value;
    - aliases of a tracked object: local references and range-loop references into it and iterators
      into it, wherever they are used; `auto` values taken from it, where they are used through -> or
      * (unless every declaration of the function or member they come from gives no raw pointer);
    - a coroutine lambda's captures (they go with the lambda object) and default captures.
  A QPointer made from the object (`const QPointer<Self> self(this);`) is its guard. An if that tests
  it guards what its condition says: `if (self && x)` its branch, `if (!self || x) co_return;` what
  follows, but only where that branch ends the path (`if (!self) log();` guards nothing after it).
  Other tests (`self &&`, `self ?`) after an await let the code go on touching the object until the
  next co_await.

  Callbacks. A lambda that captures `this`, `&` or a reference (or `=` and uses the object) is handed
  to connect(), QTimer::singleShot, QMetaObject::invokeMethod, .then() or QCoro::connect() only with
  `this` as its context object (connect's sender `this` counts too); never to Dispatcher::post or as
  the message sink of runContained (hold a QPointer and test it there), and never with `this` to a
  worker (runOnPool, QtConcurrent::run).

A case that was reviewed and holds for another reason says so in a comment on its line or the line
above (above the function's first line covers the whole coroutine):

    // lifetime: the one helper is never deleted (instance())

The reason is required, and a comment that covers nothing fails too, so the comments only shrink.

The check reads the tokens, not the grammar: it follows braces, if/else, try/catch, loops (a body
that awaits is followed twice, as its second pass would run; a range loop's range is read once) and
break/continue; a pointer taken from a guarded object (`Orvixer* o = vm->Orvixer();`) counts as a
part of it. It knows types only from declarations of the scanned sources (`T* name(`, `T* m_name;`).

Usage: check-lifetimes.py [SOURCE_ROOT]
"""

import pathlib
import sys

# Its parts sit beside it in lifetimes/; running the check leaves no compiled files in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from lifetimes.callbacks import check_callbacks  # noqa: E402
from lifetimes.sources import (  # noqa: E402
    capture_names, class_members, coroutines, declared_kinds, function_around, local_aliases, local_pointers)
from lifetimes.tokens import blocks_of, tokenize  # noqa: E402
from lifetimes.walk import Walker  # noqa: E402

SCANNED = ["core", "core-linux", "modules", "ui", "app"]
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def check_file(path, text, members, kinds, findings):
    tokens, allows = tokenize(text)
    local = []

    def report(line, message):
        local.append((line, message))

    routines = coroutines(tokens)
    for routine in routines:
        captured = []
        if routine.captures:
            texts = [x.text for x in routine.captures]
            if "&" in texts[:1] or "=" in texts[:1]:
                report(routine.first_line, "a coroutine lambda with a default capture: the captures go with "
                       "the lambda object while the coroutine still runs; name what it needs, or pass it")
            captured = capture_names(routine.captures)
            if "this" in captured:
                around = function_around(tokens, routine.body_start - 1, blocks_of(tokens))
                routine.owner = around.owner if around is not None else None
        nested = [(r.body_start, r.body_end) for r in routines
                  if r is not routine and routine.body_start < r.body_start < routine.body_end]
        walker = Walker(tokens, routine, members.get(routine.owner, set()) if routine.owner else set(),
                        nested, report)
        for name in captured:
            if name != "this":
                walker.add_group(name, "capture")
        for index, name, source in local_pointers(tokens, routine):
            walker.local_declarations[index] = (name, source)
        for index, name, kind, start, end in local_aliases(tokens, routine, kinds):
            walker.alias_declarations[index] = (name, kind, start, end)
        walker.walk()

    check_callbacks(tokens, report)

    # Review comments: on the line, in the comment lines right above it, or above the coroutine.
    used = set()
    routine_of_line = {}
    for routine in routines:
        for line in range(tokens[routine.body_start].line, tokens[routine.body_end].line + 1):
            routine_of_line.setdefault(line, routine)
    for line, message in sorted(set(local)):
        allowed = None
        candidate = line
        while candidate > 0:
            if candidate in allows:
                allowed = candidate
                break
            candidate -= 1
            if not comment_line(text, candidate):
                break
        if allowed is None and line in routine_of_line:
            head = routine_of_line[line].first_line
            for candidate in range(head - 1, head - 4, -1):
                if candidate in allows:
                    allowed = candidate
                    break
                if candidate not in allows and not comment_line(text, candidate):
                    break
        if allowed is not None:
            used.add(allowed)
            continue
        findings.append(f"{path}:{line}: {message}")
    for line, reason in sorted(allows.items()):
        if not reason:
            findings.append(f"{path}:{line}: a 'lifetime:' comment needs its reason")
        elif line not in used:
            findings.append(f"{path}:{line}: this 'lifetime:' comment covers nothing any more; remove it")


def comment_line(text, line):
    lines = text.splitlines()
    return 0 < line <= len(lines) and lines[line - 1].strip().startswith("//")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent).resolve()
    files = []
    for top in SCANNED:
        folder = root / top
        if folder.is_dir():
            files += [f for f in sorted(folder.rglob("*")) if f.suffix in SOURCE_SUFFIXES and f.is_file()]
    texts = {f: f.read_text(encoding="utf-8", errors="replace") for f in files}
    members = {}
    kinds = {}
    for text in texts.values():
        tokens = tokenize(text)[0]
        for name, names in class_members(tokens).items():
            members.setdefault(name, set()).update(names)
        for name, found in declared_kinds(tokens).items():
            kinds.setdefault(name, set()).update(found)
    findings = []
    for file, text in texts.items():
        check_file(file.relative_to(root).as_posix(), text, members, kinds, findings)
    for finding in findings:
        print(finding)
    if findings:
        print(f"lifetime check failed: {len(findings)} problem(s); see the header of scripts/check-lifetimes.py")
        return 1
    print(f"lifetime check passed ({len(files)} files)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
