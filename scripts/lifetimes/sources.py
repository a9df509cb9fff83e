"""What the tokens declare: classes and their member functions, coroutines, their parameters,
captures and the raw pointers they hold."""

import re

from .tokens import KEYWORDS, Token, blocks_of, is_task_type, matching, opening_of, skip_template


def class_members(tokens):
    """{class name: set of its non-static member function names} declared in these tokens."""
    classes = {}
    i = 0
    while i < len(tokens):
        t = tokens[i]
        if t.text in ("class", "struct") and i + 1 < len(tokens) and tokens[i + 1].kind == "id":
            j = i + 1
            # class EXPORT_MACRO Name final : bases {
            while j + 1 < len(tokens) and tokens[j + 1].kind == "id" and tokens[j + 1].text not in ("final",):
                j += 1
            name = tokens[j].text
            k = j + 1
            while k < len(tokens) and tokens[k].text not in ("{", ";", "(", ")", ">", ",", "="):
                k += 1
            if k < len(tokens) and tokens[k].text == "{":
                end = matching(tokens, k)
                classes.setdefault(name, set()).update(members_of_body(tokens, k + 1, end, name))
                i = k + 1
                continue
        i += 1
    return classes


def members_of_body(tokens, start, end, name):
    names = set()
    statement_static = False
    i = start
    while i < end:
        t = tokens[i]
        if t.text in (";", "}") or (t.text == ":" and i > 0 and tokens[i - 1].text in ("public", "private", "protected", "Q_SLOTS", "Q_SIGNALS", "signals", "slots")):
            statement_static = False
            i += 1
            continue
        if t.text == "{":
            i = matching(tokens, i) + 1
            statement_static = False
            continue
        if t.text in ("static", "friend", "using", "typedef"):
            statement_static = True
        if t.kind == "id" and t.text.isupper() and len(t.text) > 1 and i + 1 < end and tokens[i + 1].text == "(":
            close = matching(tokens, i + 1)
            if t.text in ("MERVANE_PROPERTY", "MERVANE_READONLY_PROPERTY"):
                # MERVANE_PROPERTY(Type, Name, ...) declares Name(), setName() and NameChanged().
                comma = [k for k in range(i + 2, close) if tokens[k].text == ","]
                if comma:
                    prop = tokens[comma[0] + 1].text
                    names.update({prop, "set" + prop, prop + "Changed"})
            i = close + 1
            continue
        if (t.kind == "id" and t.text not in KEYWORDS and t.text != name and i + 1 < end
                and tokens[i + 1].text == "(" and tokens[i - 1].text not in (".", "->", "::", "~", "operator")
                and not statement_static):
            names.add(t.text)
            i = matching(tokens, i + 1) + 1
            continue
        i += 1
    return names


# Parameter types that view the caller's data (a reference by another name).
VIEW_TYPES = {"QStringView", "QByteArrayView", "QLatin1String", "QLatin1StringView", "QAnyStringView", "QUtf8StringView",
              "string_view", "span"}

# Calls whose result points into the container they are called on: an iterator.
ITERATOR_CALLS = {"begin", "end", "cbegin", "cend", "rbegin", "rend", "constBegin", "constEnd", "find",
                  "constFind", "lowerBound", "upperBound", "erase", "insert", "find_if", "lower_bound",
                  "upper_bound", "max_element", "min_element", "remove_if", "equal_range"}
# Initialisers that keep what they read alive (or copy it out): no alias of the object.
KEEPERS = {"shared_from_this", "make_shared", "shared_ptr", "QSharedPointer", "lock", "QPointer", "co_await",
           "toStrongRef", "weak_from_this"}


class Coroutine:
    def __init__(self, name, owner, params, body_start, body_end, first_line, captures=None):
        self.name = name
        self.owner = owner  # class name of a member coroutine, else None
        self.params = params  # [(kind, name)] kind: pointer, reference, qpointer
        self.body_start = body_start  # index of {
        self.body_end = body_end  # index of }
        self.first_line = first_line
        self.captures = captures  # lambda coroutines: the capture tokens


def parameters(tokens, open_index, close_index):
    params = []
    depth = 0
    current = []
    for j in range(open_index + 1, close_index + 1):
        t = tokens[j]
        if t.text in ("(", "[", "{", "<") and len(t.text) == 1:
            depth += 1
        elif t.text in (")", "]", "}", ">") and j != close_index:
            depth -= 1
        elif t.text == ">>":
            depth -= 2
        if (t.text == "," and depth == 0) or j == close_index:
            if current:
                params.append(current)
            current = []
            continue
        current.append(t)
    result = []
    for param in params:
        texts = [t.text for t in param]
        if "=" in texts:
            texts = texts[:texts.index("=")]
        names = [k for k, x in enumerate(texts) if re.match(r"^[A-Za-z_]\w*$", x) and x not in KEYWORDS]
        if len(names) < 2:
            continue
        name_index = names[-1]
        name = texts[name_index]
        before = texts[:name_index]
        if before and before[-1] in ("&", "&&"):
            result.append(("reference", name))
        elif VIEW_TYPES.intersection(before) and "*" not in before:
            result.append(("view", name))
        elif before and before[-1] == "*" and "char" not in before:
            # (Pointers to characters are taken for the text literals they are here.)
            result.append(("pointer", name))
        elif "QPointer" in before:
            result.append(("qpointer", name))
    return result


def enclosing_class(tokens, index, blocks):
    for start, end, header in reversed(blocks):
        if start < index < end:
            m = re.match(r"^(?:template\s*<.*>\s*)?(?:class|struct)\s+(?:\w+\s+)*?(\w+)\s*(?:final\s*)?(?::.*)?$", header)
            if m:
                return m.group(1)
    return None


def coroutines(tokens):
    found = []
    blocks = None
    i = 0
    while i < len(tokens):
        if not is_task_type(tokens, i):
            i += 1
            continue
        after = skip_template(tokens, i + 3)
        # A lambda: [captures](params) mutable -> QCoro::Task<...> {
        if i > 0 and tokens[i - 1].text == "->" and after < len(tokens) and tokens[after].text == "{":
            j = i - 2
            while j >= 0 and tokens[j].text in ("mutable", "noexcept", "constexpr"):
                j -= 1
            params = []
            if tokens[j].text == ")":
                k = opening_of(tokens, j)
                params = parameters(tokens, k, j)
                j = k - 1
            captures = []
            if tokens[j].text == "]":
                k = j
                while k >= 0 and tokens[k].text != "[":
                    k -= 1
                captures = tokens[k + 1:j]
            end = matching(tokens, after)
            found.append(Coroutine("lambda", None, params, after, end, tokens[i].line, captures))
            i = after + 1
            continue
        # A function: QCoro::Task<...> Name::Space::name(params) qualifiers {
        j = after
        name_tokens = []
        while j < len(tokens) and (tokens[j].kind == "id" or tokens[j].text == "::"):
            name_tokens.append(tokens[j].text)
            j += 1
        if not name_tokens or j >= len(tokens) or tokens[j].text != "(":
            i = after
            continue
        close = matching(tokens, j)
        k = close + 1
        while k < len(tokens) and tokens[k].text in ("const", "override", "noexcept", "final", "&", "&&", "mutable"):
            k += 1
        if k >= len(tokens) or tokens[k].text != "{":
            i = close + 1
            continue
        end = matching(tokens, k)
        qualified = "".join(name_tokens)
        parts = [p for p in qualified.split("::") if p]
        owner = parts[-2] if len(parts) >= 2 else None
        if owner is None:
            if blocks is None:
                blocks = blocks_of(tokens)
            owner = enclosing_class(tokens, i, blocks)
        # The function's first line: its return type, or a template line above it.
        first = i
        found.append(Coroutine(qualified, owner, parameters(tokens, j, close), k, end, tokens[first].line))
        i = k + 1
    # Functions whose return type is spelt otherwise (an alias): found by their co_await or co_return.
    for i, t in enumerate(tokens):
        if t.text not in ("co_await", "co_return") or any(r.body_start < i < r.body_end for r in found):
            continue
        if blocks is None:
            blocks = blocks_of(tokens)
        routine = function_around(tokens, i, blocks)
        if routine is not None:
            found.append(routine)
    return found


def function_around(tokens, index, blocks):
    """The function definition whose body holds the token at index, as a coroutine."""
    for start, end, _ in reversed(blocks):
        if not start < index < end:
            continue
        k = before_initialisers(tokens, start - 1)
        while k >= 0 and tokens[k].text in ("const", "override", "noexcept", "final", "mutable"):
            k -= 1
        if tokens[k].text != ")":
            continue
        j = opening_of(tokens, k)
        if j <= 0 or tokens[j - 1].kind != "id" or tokens[j - 1].text in KEYWORDS:
            continue
        n = j - 1
        while n >= 2 and tokens[n - 1].text == "::" and tokens[n - 2].kind == "id":
            n -= 2
        parts = [x.text for x in tokens[n:j] if x.text != "::"]
        owner = parts[-2] if len(parts) >= 2 else enclosing_class(tokens, start, blocks)
        return Coroutine("::".join(parts), owner, parameters(tokens, j, k), start, end, tokens[n].line)
    return None


def before_initialisers(tokens, k):
    """For the token before a body's {: the end of a constructor's parameter list when a member
    initialiser list stands between them (`Name(...) : Base(x), m_a { 1 } {`), else k itself."""
    j = k
    while j > 0 and tokens[j].text in (")", "}"):
        open_index = opening_of(tokens, j, tokens[j].text)
        if open_index <= 0:
            return k
        n = open_index - 1
        if tokens[n].text == ">":  # Base<T>(x)
            depth = 0
            while n > 0:
                if tokens[n].text == ">":
                    depth += 1
                elif tokens[n].text == "<":
                    depth -= 1
                    if depth == 0:
                        break
                n -= 1
            n -= 1
        if n < 0 or tokens[n].kind != "id" or tokens[n].text in KEYWORDS:
            return k
        while n >= 2 and tokens[n - 1].text == "::" and tokens[n - 2].kind == "id":
            n -= 2
        before = tokens[n - 1].text if n > 0 else ""
        if before == ",":
            j = n - 2
            continue
        if before == ":" and n >= 2 and tokens[n - 2].text in (")", "noexcept"):
            return n - 2
        return k
    return k


def declared_kinds(tokens):
    """{function or member name: {"pointer", "value"}}: what its declarations in these tokens give, a
    raw pointer (`T* name(`, `T* m_name;`) or anything else (a value, a smart pointer, a reference)."""
    kinds = {}
    for n in range(1, len(tokens) - 1):
        t = tokens[n]
        if t.kind != "id" or t.text in KEYWORDS:
            continue
        nxt = tokens[n + 1].text
        if not (nxt == "(" or (t.text.startswith("m_") and nxt in (";", "=", "{"))):
            continue
        k = n - 1
        while k >= 2 and tokens[k].text == "::" and tokens[k - 1].kind == "id":
            k -= 2
        end = tokens[k]
        if end.text == "*":
            kind = "pointer"
        elif end.text in ("&", "&&", ">") or (end.kind == "id" and end.text not in KEYWORDS
                                               and end.text not in ("Q_EMIT", "emit") and not end.text.isupper()):
            kind = "value"
        else:
            continue
        kinds.setdefault(t.text, set()).add(kind)
    return kinds


def local_aliases(tokens, coroutine, kinds=None):
    """Locals that alias what they are initialised from: [(index where the alias begins, name, kind,
    initialiser start, initialiser end)]. Kinds: "any" (references, iterators: every use reads the
    object) and "deref" (`auto` values, which may be pointers: a use through -> or * reads it)."""
    found = []
    t = tokens
    end = coroutine.body_end
    for i in range(coroutine.body_start + 1, end - 2):
        prev = t[i - 1].text
        in_for = prev == "(" and t[i - 2].text == "for"
        if prev not in (";", "{", "}") and not in_for:
            continue
        j = i
        while j < end and t[j].text in ("const", "static", "constexpr", "volatile"):
            j += 1
        is_auto = t[j].text == "auto"
        type_texts = []
        if is_auto:
            j += 1
        else:
            while j < end and t[j].kind == "id" and t[j].text not in KEYWORDS:
                type_texts.append(t[j].text)
                j += 1
                if t[j].text == "<":
                    j = skip_template(t, j)
                if t[j].text == "::":
                    j += 1
                    continue
                break
            if not type_texts:
                continue
        while j < end and t[j].text == "const":
            j += 1
        reference = t[j].text in ("&", "&&")
        if reference:
            j += 1
        if t[j].text == "*" or t[j].kind != "id" or t[j].text in KEYWORDS:
            continue
        name_index = j
        opener = t[j + 1].text
        if opener not in ("=", "{", "(", ":") or (opener == ":" and not in_for):
            continue
        iterator_type = any("iterator" in x for x in type_texts)
        if not (is_auto or reference or iterator_type):
            continue  # a value of a named type
        if opener == ":":
            init_start, init_end = j + 2, matching(t, i - 1)
        elif opener == "=":
            init_start = j + 2
            init_end = statement_end(t, init_start, end)
        else:
            init_start, init_end = j + 2, matching(t, j + 1)
        init = [x.text for x in t[init_start:init_end]]
        if KEEPERS.intersection(init):
            continue
        if reference or iterator_type or any(init[k] in ITERATOR_CALLS and init[k + 1:k + 2] == ["("]
                                             for k in range(len(init))):
            kind = "any"
        elif (kinds or {}).get(source_name(t, init_start, init_end)) == {"value"}:
            continue  # a copy of what the function or member gives, which is no raw pointer
        else:
            kind = "deref"
        found.append((init_end, t[name_index].text, kind, init_start, init_end))
    return found


def source_name(tokens, start, end):
    """The function an initialiser ends by calling (`vm->Window()->Config()`: Config) or the member it
    reads (`m_child`), else None."""
    if end - start >= 1 and tokens[end - 1].text == ")":
        k = opening_of(tokens, end - 1) - 1
        return tokens[k].text if k >= start and tokens[k].kind == "id" else None
    if end - start >= 1 and tokens[end - 1].text.startswith("m_"):
        return tokens[end - 1].text
    return None


def statement_end(tokens, i, limit):
    """Index of the ; that ends the statement at i (brackets skipped)."""
    while i < limit and tokens[i].text != ";":
        if tokens[i].text in ("(", "[", "{"):
            i = matching(tokens, i)
        i += 1
    return i


def capture_names(tokens):
    """The names a lambda captures (`this` for this or *this)."""
    names = []
    depth = 0
    item = []
    for t in list(tokens) + [Token(",", 0, "op")]:
        if t.text in ("(", "[", "{"):
            depth += 1
        elif t.text in (")", "]", "}"):
            depth -= 1
        if t.text == "," and depth == 0:
            texts = [x.text for x in item]
            if "this" in texts[:2]:
                names.append("this")
            elif texts and texts[0] == "&" and len(texts) > 1:
                names.append(texts[1])
            elif texts and item[0].kind == "id":
                names.append(texts[0])
            item = []
        else:
            item.append(t)
    return names


def local_pointers(tokens, coroutine):
    """Raw pointers held in locals: `T* name =`, `auto* name =`, `for (T* name :`."""
    names = []
    for i in range(coroutine.body_start + 1, coroutine.body_end - 2):
        if tokens[i].text != "*" or tokens[i + 1].kind != "id":
            continue
        if tokens[i + 2].text not in ("=", ":", "{"):
            continue
        before = tokens[i - 1]
        if before.kind != "id" and before.text != ">":
            continue
        if before.kind == "id" and before.text in KEYWORDS and before.text != "auto":
            continue
        # A declaration begins the statement (or a for header): T* / const T* / auto* / ns::T*.
        k = i - 1
        while k > coroutine.body_start and (tokens[k].kind == "id" or tokens[k].text in ("::", "<", ">", ",")):
            k -= 1
        if tokens[k].text in (";", "{", "}", "(") and tokens[i + 1].text not in KEYWORDS:
            names.append((i + 1, tokens[i + 1].text, pointer_source(tokens, i + 2)))
    return names


def pointer_source(tokens, i):
    """The object a pointer's initialiser reads it from: `= vm->X()`, `= vm ? vm->X() : nullptr`,
    `= qobject_cast<T*>(vm->X())`; None otherwise."""
    if tokens[i].text not in ("=", "{", "("):
        return None
    j = i + 1
    if tokens[j].kind == "id" and tokens[j].text.endswith("_cast") and tokens[j + 1].text == "<":
        j = skip_template(tokens, j + 1)
    while tokens[j].text == "(":
        j += 1
    if tokens[j].kind == "id" and tokens[j + 1].text in ("->", ".", "?"):
        return tokens[j].text
    return None
