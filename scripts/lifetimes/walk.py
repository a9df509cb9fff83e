"""The walk through one coroutine body: which objects it may touch, where an await leaves them
unchecked and where a test of their guard checks them again."""

from .sources import pointer_source, statement_end
from .tokens import matching, opening_of, skip_template

ASSIGNMENTS = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="}

# QObject's own member functions: a call of one inside a member coroutine touches the object, though
# the class does not declare it.
QOBJECT_MEMBERS = {
    "deleteLater", "setParent", "parent", "setObjectName", "objectName", "blockSignals", "signalsBlocked",
    "installEventFilter", "removeEventFilter", "startTimer", "killTimer", "sender", "senderSignalIndex",
    "receivers", "isSignalConnected", "findChild", "findChildren", "children", "setProperty", "property",
    "thread", "moveToThread", "metaObject", "inherits", "dumpObjectInfo", "dumpObjectTree", "event",
    "eventFilter",
}


class Group:
    """An object the coroutine may touch, with the names that guard it."""

    def __init__(self, key, kind):
        self.key = key
        self.kind = kind  # this, pointer, reference, qpointer
        self.guards = set()


class Walker:
    def __init__(self, tokens, coroutine, members, skip_ranges, report):
        self.t = tokens
        self.c = coroutine
        self.members = members
        self.skip = skip_ranges
        self.report = report
        self.groups = {}
        self.names = {}  # name -> group key (tracked names: params, locals, guards)
        # A member coroutine that holds a shared pointer to its object keeps it alive itself.
        body = tokens[coroutine.body_start:coroutine.body_end]
        keeps_alive = any(x.text == "shared_from_this" for x in body)
        if coroutine.owner is not None and not keeps_alive:
            self.groups["this"] = Group("this", "this")
        for kind, name in coroutine.params:
            # A parameter the coroutine keeps alive itself (`auto keep = p->shared_from_this();`).
            if any(body[k].text == name and body[k + 1].text == "->" and body[k + 2].text == "shared_from_this"
                   for k in range(len(body) - 2)):
                continue
            self.groups[name] = Group(name, kind)
            self.names[name] = name
        self.state = {key: False for key in self.groups}  # True: unguarded (an await since the last test)
        self.local_declarations = {}  # token index of a local pointer's declaration -> its group
        self.alias_declarations = {}  # token index where a local alias begins -> (name, kind, init range)
        self.alias_kinds = {}  # alias name -> "any" | "deref"
        self.if_conditions = {}  # index of an if's ) -> (state before, then-guarded, else-guarded, tested)
        self.virtual_starts = set()  # first tokens of if bodies without braces
        self.else_state_for = {}  # index of an if body's { -> the state where the branch is not taken
        self.fresh_after = (None, None)
        self.guard_inits = set()

    def add_group(self, key, kind):
        self.groups[key] = Group(key, kind)
        self.names[key] = key
        self.state[key] = False

    def unguard_all(self):
        for key in self.state:
            self.state[key] = True

    # A touch of a tracked object at token index i: the group key, or None.
    def touched(self, i):
        t = self.t[i]
        prev = self.t[i - 1].text if i > 0 else ""
        nxt = self.t[i + 1].text if i + 1 < len(self.t) else ""
        if t.kind == "id" and t.text in self.alias_kinds and prev not in (".", "->", "::"):
            # A reference or iterator reads the object wherever it is used; an `auto` value only
            # where it is used as a pointer.
            if self.alias_kinds[t.text] == "any" or nxt == "->" or (prev == "*" and self.unary(i - 1)):
                return self.names[t.text]
            return None
        if "this" in self.groups:
            if t.text == "this" and not self.is_guard_initialiser(i):
                return "this"
            if t.text in ("Q_EMIT", "emit"):
                return "this"
            if t.kind == "id" and prev not in (".", "->", "::"):
                if t.text.startswith("m_") and len(t.text) > 2:
                    return "this"
                if nxt == "(" and (t.text in self.members or t.text in QOBJECT_MEMBERS) and t.text not in self.names:
                    return "this"
        if t.kind == "id" and t.text in self.names and prev not in (".", "->", "::"):
            key = self.names[t.text]
            group = self.groups[key]
            if t.text in group.guards or group.kind == "qpointer":
                # A guard is touched only where it is dereferenced.
                if nxt == "->" or (nxt == "." and i + 2 < len(self.t) and self.t[i + 2].text in ("data", "get")):
                    return key
                return None
            if self.is_guard_initialiser(i):
                return None
            return key
        return None

    def unary(self, i):
        """True when the * or & at i is a unary operator (not a product or a type's)."""
        before = self.t[i - 1] if i > 0 else None
        return before is None or (before.kind == "op" and before.text not in (")", "]"))

    def guard_key(self, name):
        for key, group in self.groups.items():
            if name in group.guards or (group.kind == "qpointer" and name == key):
                return key
        return None

    def guard_test(self, start, end):
        """(key, True when the test says the object is there) for a condition term start..end that
        tests a guard alone: g, !g, g.isNull(), g != nullptr ...; else None."""
        t = self.t
        while end - start >= 2 and t[start].text == "(" and matching(t, start) == end - 1:
            start, end = start + 1, end - 1
        there = True
        if end - start >= 2 and t[start].text == "!":
            there = False
            start += 1
            while end - start >= 2 and t[start].text == "(" and matching(t, start) == end - 1:
                start, end = start + 1, end - 1
        texts = [x.text for x in t[start:end]]
        if not texts or t[start].kind != "id":
            if len(texts) == 3 and texts[0] == "nullptr" and texts[1] in ("==", "!="):
                key = self.guard_key(texts[2])
                return (key, there == (texts[1] == "!=")) if key else None
            return None
        key = self.guard_key(texts[0])
        if key is None:
            return None
        if len(texts) == 1 or texts[1:] in ([".", "data", "(", ")"], [".", "get", "(", ")"]):
            return key, there
        if texts[1:] in ([".", "isNull", "(", ")"], [".", "expired", "(", ")"]):
            return key, not there
        if len(texts) == 3 and texts[1] in ("==", "!=") and texts[2] == "nullptr":
            return key, there == (texts[1] == "!=")
        return None

    def split_condition(self, start, end, operator):
        """The top-level terms of start..end joined by operator (&& or ||)."""
        t = self.t
        terms, begin, k = [], start, start
        while k < end:
            if t[k].text in ("(", "[", "{"):
                k = matching(t, k) + 1
                continue
            if t[k].text == operator:
                terms.append((begin, k))
                begin = k + 1
            k += 1
        terms.append((begin, end))
        return terms

    def if_condition(self, open_index):
        """What the condition of an if tells: the keys it guards in its branch (a conjunction with a
        test that the object is there) and those it guards after it, once the branch is not taken (a
        disjunction with a test that it is gone)."""
        close = matching(self.t, open_index)
        start, end = open_index + 1, close
        while end - start >= 2 and self.t[start].text == "(" and matching(self.t, start) == end - 1:
            start, end = start + 1, end - 1
        then_keys, else_keys = set(), set()
        for a, b in self.split_condition(start, end, "&&"):
            test = self.guard_test(a, b)
            if test and test[1]:
                then_keys.add(test[0])
        for a, b in self.split_condition(start, end, "||"):
            test = self.guard_test(a, b)
            if test and not test[1]:
                else_keys.add(test[0])
        tested = {self.guard_key(x.text) for x in self.t[open_index:close]} - {None}
        awaits = any(x.text == "co_await" for x in self.t[open_index:close])
        return close, then_keys, else_keys, tested, awaits

    def is_guard_initialiser(self, i):
        """True for the `x` of `QPointer<T> g(x)` / `g = x` / `g{x}` declarations (handled apart)."""
        return i in self.guard_inits

    def tested(self, i):
        """The group whose guard is tested at token i (`!g`, `g &&`, `if (g)`, `g ?`, `g.isNull()`)."""
        t = self.t[i]
        if t.kind != "id":
            return None
        key = None
        for k, group in self.groups.items():
            if t.text in group.guards or (group.kind == "qpointer" and t.text == k):
                key = k
                break
        if key is None:
            return None
        prev = self.t[i - 1].text
        nxt = self.t[i + 1].text
        if nxt in ("->", "(", "[") or (nxt == "." and self.t[i + 2].text not in ("isNull", "expired")):
            return None  # `!g->x()` tests what x gives, not g
        if prev in ("!", "&&", "||") or nxt in ("&&", "||", "?"):
            return key
        if prev == "(" and nxt == ")":
            return key
        if nxt == "." and self.t[i + 2].text in ("isNull", "expired"):
            return key
        return None

    def find_guards(self):
        """Guards declared in the body: QPointer<T> g(x), g{x}, g = x; auto g = QPointer<T>(x)."""
        declared = []
        t = self.t
        i = self.c.body_start
        while i < self.c.body_end:
            if t[i].text == "QPointer":
                j = i + 1
                if t[j].text == "<":
                    j = skip_template(t, j)
                name = None
                init = None
                if t[j].kind == "id" and t[j + 1].text in ("(", "{", "="):
                    name = t[j].text
                    k = j + 2
                    if t[k].text in ("(", "{") and t[j + 1].text == "=":
                        k += 1
                    init = k
                elif t[j].text in ("(", "{") and i >= 2 and t[i - 1].text == "=" and t[i - 2].kind == "id":
                    name = t[i - 2].text
                    init = j + 1
                if name and init is not None and t[init + 1].text in (")", "}", ";"):
                    declared.append((i, name, t[init].text, init))
                    self.guard_inits.add(init)
            i += 1
        return declared

    def walk(self, start=None, end=None, entered_loop=None):
        """Follows the body (or the tokens start..end) and reports the touches of unguarded objects."""
        t = self.t
        if start is None:
            self.declared = {index: (name, source) for index, name, source, _ in self.find_guards()}
            self.loop_ends = self.loops_with_awaits()
            start, end = self.c.body_start + 1, self.c.body_end
        declared = self.declared
        stack = []  # frames: dict(kind, before, ended, chain, breaks)
        pending_chain = None  # after an if/try block that an else/catch follows
        unguard_at = None
        i = start
        statement_start = i
        while i < end:
            if i == unguard_at:
                self.unguard_all()
                unguard_at = None
                # A pointer that the await itself gives (`p = co_await ...`) is a new value.
                if self.fresh_after[1] is not None:
                    self.state[self.fresh_after[1]] = False
            if any(a <= i <= b for a, b in self.skip):
                i += 1
                continue
            tok = t[i]
            if i in declared:
                self.declare_guard(*declared[i])
            if i in self.local_declarations:
                self.declare_local(*self.local_declarations[i])
            if i in self.alias_declarations:
                self.declare_alias(*self.alias_declarations[i])
            if tok.text == "if" and t[i + 1].text == "(":
                close, then_keys, else_keys, tested, awaits = self.if_condition(i + 1)
                self.if_conditions[close] = (dict(self.state), then_keys, else_keys, tested, awaits)
            if i in self.if_conditions and tok.text == ")":
                before, then_keys, else_keys, tested, awaits = self.if_conditions[i]
                # The condition's own tests count inside it alone; what it says holds in its branches.
                base = dict(self.state)
                for key in tested:
                    base[key] = True if awaits else before.get(key, base.get(key, False))
                then_state = {k: (False if k in then_keys else v) for k, v in base.items()}
                else_state = {k: (False if k in else_keys else v) for k, v in base.items()}
                self.state = then_state
                if t[i + 1].text == "{":
                    self.else_state_for[i + 1] = else_state
                else:
                    frame = {"kind": "if", "before": else_state, "ended": False, "chain": None, "breaks": [],
                             "virtual_end": statement_end(t, i + 1, end)}
                    if pending_chain is not None and t[self.opening_if(i) - 1].text == "else":
                        frame["chain"] = pending_chain
                        pending_chain = None
                    stack.append(frame)
                    statement_start = i + 1
                    self.virtual_starts.add(i + 1)
                i += 1
                continue
            if i in self.loop_ends and i != entered_loop:
                # A loop that awaits runs its body again after an await: the body starts from what
                # the loop is entered with and what one pass through it leaves.
                entry = dict(self.state)
                report, self.report = self.report, lambda line, message: None
                self.walk(i, self.loop_ends[i] + 1, entered_loop=i)
                self.report = report
                self.state = merge([entry, self.state], entry)
            if tok.text == "{":
                stack.append(self.open_block(i, statement_start, pending_chain))
                pending_chain = None
                statement_start = i + 1
                i += 1
                continue
            if tok.text == "}":
                frame = stack.pop() if stack else None
                nxt = t[i + 1].text if i + 1 < len(t) else ""
                pending_chain = self.close_block(frame, nxt)
                statement_start = i + 1
                i += 1
                continue
            if tok.text == ";":
                closed = False
                while stack and stack[-1].get("virtual_end") == i:
                    # The end of an if's one statement without braces.
                    pending_chain = self.close_block(stack.pop(), t[i + 1].text if i + 1 < len(t) else "")
                    closed = True
                if pending_chain is not None and not closed:
                    # An else without braces: its one statement ends the chain.
                    ended = pending_chain.pop("else_ended", False)
                    self.state = merge(pending_chain["results"] + ([] if ended else [dict(self.state)]),
                                       dict(pending_chain["before"]) if ended else self.state)
                    pending_chain = None
                statement_start = i + 1
            if tok.text in ("co_return", "return", "throw", "continue") and stack \
                    and self.unconditional(i, statement_start):
                stack[-1]["ended"] = True
            if tok.text in ("co_return", "return", "throw", "continue", "break") and pending_chain is not None \
                    and t[i - 1].text == "else":
                pending_chain["else_ended"] = True
            if tok.text == "break" and stack:
                # The path leaves the nearest loop or switch with the state it has here.
                for frame in reversed(stack):
                    if frame["kind"] in ("loop", "switch"):
                        frame["breaks"].append(dict(self.state))
                        break
                if self.unconditional(i, statement_start):
                    stack[-1]["ended"] = True
            if tok.text == "co_await":
                fresh = self.assigned_before_await(statement_start, i)
                unguard_at = self.after_operand(i + 1)
                self.fresh_after = (unguard_at, fresh)
                i += 1
                continue
            tested = self.tested(i)
            if tested is not None:
                self.state[tested] = False
                i += 1
                continue
            key = self.touched(i)
            if key is not None:
                if t[i + 1].text == "=" and self.is_local_pointer(tok.text) and t[i - 1].text not in ("*", ".", "->"):
                    self.declare_local(tok.text, pointer_source(t, i + 1))  # a new value
                elif self.state.get(key):
                    self.report(tok.line, self.message(key, tok.text))
            i += 1

    def opening_if(self, close):
        """Index of the `if` whose condition closes at close."""
        return opening_of(self.t, close) - 1

    def declare_alias(self, name, kind, init_start, init_end):
        """A local reference, iterator or `auto` value read from a tracked object is a part of it."""
        for k in range(init_start, init_end):
            key = self.touched(k)
            if key is not None:
                self.names[name] = key
                self.alias_kinds[name] = kind
                return
        self.alias_kinds.pop(name, None)

    def is_local_pointer(self, name):
        return any(local == name for local, _ in self.local_declarations.values())

    def declare_local(self, name, source):
        """A raw pointer held in a local. One taken from a tracked object (`T* p = vm->Child();`) is a
        part of it: the object's guard covers it."""
        if source is not None and source in self.names and source != name:
            self.names[name] = self.names[source]
            return
        if self.names.get(name) == name and self.groups[name].kind not in ("pointer",):
            return  # a parameter or a guard of the same name
        self.add_group(name, "pointer")

    def declare_guard(self, name, source):
        if source == "this" and "this" in self.groups:
            self.groups["this"].guards.add(name)
            self.names[name] = "this"
        elif source in self.names:
            key = self.names[source]
            self.groups[key].guards.add(name)
            self.names[name] = key
        else:
            self.add_group(name, "qpointer")

    def loops_with_awaits(self):
        """{index of a loop keyword (of a range loop's body): index of the loop's last token} for loops
        that hold a co_await."""
        t = self.t
        result = {}
        for i in range(self.c.body_start, self.c.body_end):
            if t[i].text not in ("while", "for", "do"):
                continue
            start = i
            j = i + 1
            end = None
            if t[i].text == "do":
                if t[j].text == "{":
                    end = matching(t, j)
                    # and the trailing while (...)
                    if t[end + 1].text == "while":
                        end = matching(t, end + 2)
            elif t[j].text == "(":
                close = matching(t, j)
                if t[i].text == "for" and any(t[k].text == ":" for k in range(j + 1, close)):
                    # A range loop reads its range once: a second pass starts at its body.
                    start = close + 1
                if t[close + 1].text == "{":
                    end = matching(t, close + 1)
                else:
                    end = close + 1
                    while end < self.c.body_end and t[end].text != ";":
                        if t[end].text in "({[" and len(t[end].text) == 1:
                            end = matching(t, end)
                        end += 1
            if end is not None and any(t[k].text == "co_await" for k in range(i, end + 1)):
                result[start] = end
        return result

    def open_block(self, i, statement_start, chain):
        t = self.t
        header = [x.text for x in t[statement_start:i]]
        kind = "plain"
        if header[:1] == ["switch"]:
            kind = "switch"
        elif header[:1] in (["while"], ["for"], ["do"]):
            kind = "loop"
        elif header[:1] == ["if"] or header[:1] == ["else"] and header[1:2] == ["if"]:
            kind = "if"
        elif header[:1] == ["else"]:
            kind = "else"
        elif header[:1] == ["try"]:
            kind = "try"
        elif header[:1] == ["catch"]:
            kind = "catch"
        frame = {"kind": kind, "before": dict(self.else_state_for.get(i, self.state)), "ended": False, "chain": None,
                 "breaks": []}
        if chain is not None and kind in ("if", "else", "catch") and header[:1] in (["else"], ["catch"]):
            frame["chain"] = chain  # its state was set back when the chain's last block closed
        return frame

    def close_block(self, frame, nxt):
        if frame is None:
            return None
        end_state = None if frame["ended"] else dict(self.state)
        kind = frame["kind"]
        chain = frame["chain"]
        if kind in ("if", "try") and chain is None:
            before = frame["before"]
            if kind == "try":
                # A catch may start anywhere inside the try.
                before = merge([before, dict(self.state)], before)
            chain = {"before": before, "results": [], "kind": kind}
        if chain is not None:
            if kind == "if" and frame["chain"] is not None:
                chain["before"] = frame["before"]  # an else if: what follows starts where it was not taken
            chain["results"].append(end_state)
            if nxt in ("else", "catch"):
                # The else (its condition too) or the catch starts where the chain began.
                self.state = dict(chain["before"])
                return chain
            results = list(chain["results"])
            if chain["kind"] == "if" and kind != "else":
                results.append(chain["before"])  # no branch taken
            self.state = merge(results, frame["before"])
            return None
        if kind in ("loop", "switch"):
            # After the loop: where the body ended (or the loop was not entered) and every break.
            ends = [] if frame["ended"] else [dict(self.state)]
            self.state = merge(ends + frame["breaks"] + [frame["before"]], frame["before"])
            return None
        if frame["ended"]:
            self.state = dict(frame["before"])
        return None

    def unconditional(self, i, statement_start):
        """True when the statement at i is not the body of an if/else/loop without braces (an if's
        body without braces has a frame of its own)."""
        if i != statement_start:
            return False
        prev = self.t[i - 1].text
        return prev in (";", "{", "}") or i in self.virtual_starts

    def after_operand(self, i):
        """Index after the operand of a co_await starting at i."""
        t = self.t
        while i < self.c.body_end:
            x = t[i].text
            if x in ("(", "[", "{"):
                i = matching(t, i) + 1
                continue
            if t[i].kind == "id" or x in ("::", ".", "->", "*", "&"):
                i += 1
                continue
            if x == "<":
                i = skip_template(t, i)
                continue
            break
        return i

    def assigned_before_await(self, statement_start, i):
        """`m_x = co_await ...`: the store happens after the await."""
        t = self.t
        depth = 0
        assign = None
        for k in range(statement_start, i):
            x = t[k].text
            if x in ("(", "[", "{"):
                depth += 1
            elif x in (")", "]", "}"):
                depth -= 1
            elif x in ASSIGNMENTS and depth == 0:
                assign = k
        if assign is None:
            return None
        target = [x.text for x in t[statement_start:assign]]
        if t[assign].text == "=" and target and target[-1] in self.names \
                and self.groups[self.names[target[-1]]].kind == "pointer" and (len(target) == 1 or target[-2] == "*"):
            # `p = co_await ...` or `T* p = co_await ...`: the pointer takes the await's result.
            return self.names[target[-1]]
        for k in range(statement_start, assign):
            key = self.touched(k)
            if key is not None:
                self.report(t[k].line, self.message(key, t[k].text) + " (stored after the co_await)")
        return None

    def message(self, key, text):
        group = self.groups[key]
        name = self.c.name
        if group.kind == "this":
            return (f"{name}: touches its object ({text}) after a co_await without a check; test a "
                    "QPointer to it first (const QPointer<...> self(this); ... if (!self) co_return;)")
        if group.kind == "reference":
            return (f"{name}: uses the reference parameter '{key}' after a co_await (the caller's object "
                    "may be gone); take it by value")
        if group.kind == "view":
            return (f"{name}: uses the view parameter '{key}' after a co_await (the caller's text or data "
                    "may be gone); take an owning copy (QString, QByteArray...) by value")
        if group.kind == "qpointer":
            return f"{name}: dereferences the QPointer '{key}' after a co_await without testing it"
        if group.kind == "capture":
            return (f"{name}: uses its capture '{key}' after a co_await (the captures go with the lambda "
                    "object); pass it as a parameter by value")
        if text != key:
            return (f"{name}: uses '{text}' (taken from '{key}') after a co_await without a check; hold a "
                    f"QPointer to '{key}' and test it after the await")
        return (f"{name}: uses the pointer '{key}' after a co_await without a check; hold a QPointer to "
                "it and test it after the await")


def merge(states, fallback):
    states = [s for s in states if s is not None]
    if not states:
        return dict(fallback)
    keys = set().union(*states)
    return {k: any(s.get(k, False) for s in states) for k in keys}
