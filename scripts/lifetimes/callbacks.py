"""Callbacks handed to connect, timers, invokeMethod, continuations, the dispatcher, runContained
and workers, and what they capture."""

import re

from .tokens import matching

CALL_CONTEXTS = {
    # callee -> index of the context argument (None: the callee takes no context object)
    "singleShot": 1,
    "invokeMethod": 0,
    "then": 0,
    "post": None,
    # The message sink of a task started without being awaited runs when the task fails.
    "runContained": None,
}
WORKERS = {"runOnPool", "run"}


def lambda_at(tokens, i):
    """For a [ at i that opens a lambda: (end of captures, index of body {), else None."""
    if tokens[i].text != "[":
        return None
    prev = tokens[i - 1] if i > 0 else None
    if prev is not None and (prev.kind in ("id", "num", "str") and prev.text not in ("return", "co_return", "co_await")
                             or prev.text in (")", "]", ">")):
        return None
    close = matching(tokens, i)
    j = close + 1
    if j < len(tokens) and tokens[j].text == "(":
        j = matching(tokens, j) + 1
    while j < len(tokens) and tokens[j].text in ("mutable", "noexcept", "constexpr"):
        j += 1
    if j < len(tokens) and tokens[j].text == "->":
        while j < len(tokens) and tokens[j].text != "{":
            j += 1
    if j < len(tokens) and tokens[j].text == "{":
        return close, j
    return None


def unsafe_captures(tokens, start, close, body, body_end):
    """The captures that tie the lambda to an object or a frame: this, &, &name, = (when the body uses
    the object)."""
    unsafe = []
    items = []
    current = []
    for t in tokens[start + 1:close]:
        if t.text == "," and current:
            items.append(current)
            current = []
        else:
            current.append(t)
    if current:
        items.append(current)
    for item in items:
        texts = [t.text for t in item]
        if texts == ["this"]:
            unsafe.append("this")
        elif texts == ["&"]:
            unsafe.append("&")
        elif texts[:1] == ["&"] and len(texts) == 2:
            unsafe.append("&" + texts[1])
        elif texts == ["="]:
            if any(t.text == "this" or (t.kind == "id" and t.text.startswith("m_")) for t in tokens[body:body_end]):
                unsafe.append("=")
    return unsafe


def call_of(tokens, i):
    """For an argument starting at i: (callee name, callee token index, argument index, [argument
    texts before it]); None when i is not an argument of a call."""
    depth = 0
    k = i - 1
    while k >= 0:
        x = tokens[k].text
        if x in (")", "]", "}"):
            depth += 1
        elif x in ("(", "[", "{"):
            if depth == 0:
                break
            depth -= 1
        elif x == ";" and depth == 0:
            return None
        k -= 1
    if k <= 0 or tokens[k].text != "(" or tokens[k - 1].kind != "id":
        return None
    callee = tokens[k - 1].text
    args = []
    current = []
    depth = 0
    for j in range(k + 1, i):
        x = tokens[j].text
        if x in ("(", "[", "{"):
            depth += 1
        elif x in (")", "]", "}"):
            depth -= 1
        if x == "," and depth == 0:
            args.append(" ".join(current))
            current = []
        else:
            current.append(x)
    qualifier = tokens[k - 3].text if k >= 3 and tokens[k - 2].text == "::" else None
    return callee, k - 1, len(args), args, qualifier


def own(argument):
    """True for `this` and for a member object of it (`&m_timer`), which goes with it."""
    return argument == "this" or re.match(r"^&\s*m_\w+$", argument) is not None


def check_callbacks(tokens, report):
    i = 0
    while i < len(tokens):
        found = lambda_at(tokens, i)
        if found is None:
            i += 1
            continue
        close, body = found
        body_end = matching(tokens, body)
        unsafe = unsafe_captures(tokens, i, close, body, body_end)
        call = call_of(tokens, i) if unsafe else None
        if call is not None:
            callee, _, index, args, qualifier = call
            line = tokens[i].line
            what = ", ".join(unsafe)
            holds_object = any(c in ("this", "&", "=") for c in unsafe)
            refs = [c for c in unsafe if c.startswith("&")]
            if callee == "connect":
                if qualifier not in (None, "QObject"):
                    context = None
                    if qualifier == "QCoro" and index >= 2:
                        context = args[1]
                        if holds_object and context != "this":
                            report(line, f"a callback capturing [{what}] is given to QCoro::connect with the "
                                   f"context '{context}'; give `this` as its context")
                elif index == 2:
                    sender = args[0]
                    if (holds_object and not own(sender)) or refs:
                        report(line, f"a callback capturing [{what}] is connected without a context object; "
                               "give `this` (the object it touches) as the context")
                elif index >= 3:
                    context = args[2]
                    if (holds_object and not own(context)) or refs:
                        report(line, f"a callback capturing [{what}] is connected with the context "
                               f"'{context}'; it touches another object: give `this` as the context")
            elif callee in CALL_CONTEXTS and (callee != "post" or qualifier == "Dispatcher") and (
                    callee != "then" or tokens[call[1] - 1].text in (".", "->")) and (
                    callee != "singleShot" or qualifier == "QTimer") and (
                    callee != "invokeMethod" or qualifier == "QMetaObject"):
                position = CALL_CONTEXTS[callee]
                context = args[position] if position is not None and index > position else None
                if position is None or context is None:
                    report(line, f"a callback capturing [{what}] is given to {callee} without a context "
                           "object; hold a QPointer and test it in the callback")
                elif (holds_object and not own(context)) or refs:
                    report(line, f"a callback capturing [{what}] is given to {callee} with the context "
                           f"'{context}'; give `this` as its context")
            elif callee in WORKERS and (callee != "run" or qualifier == "QtConcurrent"):
                if "this" in unsafe or "=" in unsafe or (callee == "run" and refs):
                    report(line, f"a worker captures [{what}]: it may still run when the object is gone; "
                           "give it copies")
        i += 1
