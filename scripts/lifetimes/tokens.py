"""C++ source as tokens: comments, strings and preprocessor lines left out, brackets matched."""

import re

ALLOW = re.compile(r"//\s*lifetime:\s*(.*)$")

PUNCTUATION = [
    "->*", "<<=", ">>=", "...", "::", "->", "&&", "||", "==", "!=", "<=", ">=", "+=", "-=", "*=", "/=",
    "%=", "&=", "|=", "^=", "<<", "++", "--",
]

KEYWORDS = {
    "if", "else", "for", "while", "do", "switch", "case", "default", "return", "co_return", "co_await",
    "co_yield", "try", "catch", "throw", "sizeof", "new", "delete", "const", "auto", "static", "using",
    "this", "true", "false", "nullptr", "break", "continue", "goto", "decltype", "static_cast",
    "dynamic_cast", "reinterpret_cast", "const_cast", "qobject_cast", "operator", "template", "typename",
    "alignof", "noexcept", "mutable", "override", "final", "virtual", "explicit", "inline", "constexpr",
}


class Token:
    __slots__ = ("text", "line", "kind")

    def __init__(self, text, line, kind):
        self.text = text
        self.line = line
        self.kind = kind  # "id", "num", "op"

    def __repr__(self):
        return f"{self.text}@{self.line}"


def tokenize(text):
    """The tokens of a C++ text (comments, strings, characters and preprocessor lines left out) and
    the allow comments by line."""
    tokens = []
    allows = {}
    i = 0
    line = 1
    n = len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
            at_line_start = True
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if c == "#" and at_line_start:
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    line += 1
                    i += 1
                i += 1
            continue
        at_line_start = False
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            match = ALLOW.search(text[i:end])
            if match:
                allows[line] = match.group(1).strip()
            i = end
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40])
        if raw:
            closing = ")" + raw.group(1) + '"'
            end = text.find(closing, i + raw.end())
            end = n if end < 0 else end + len(closing)
            line += text.count("\n", i, end)
            tokens.append(Token('""', line, "str"))
            i = end
            continue
        if c in "\"'" or (c in "uUL" and i + 1 < n and text[i + 1] in "\"'") or text.startswith('u8"', i):
            start = i
            while text[i] not in "\"'":
                i += 1
            quote = text[i]
            i += 1
            while i < n and text[i] != quote:
                if text[i] == "\\":
                    i += 1
                elif text[i] == "\n":
                    line += 1
                i += 1
            i += 1
            tokens.append(Token(text[start:i] if quote == "'" else '""', line, "str"))
            continue
        if c.isalpha() or c == "_":
            j = i + 1
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            tokens.append(Token(text[i:j], line, "id"))
            i = j
            continue
        if c.isdigit():
            j = i + 1
            while j < n and (text[j].isalnum() or text[j] in "._'"):
                j += 1
            tokens.append(Token(text[i:j], line, "num"))
            i = j
            continue
        for p in PUNCTUATION:
            if text.startswith(p, i):
                tokens.append(Token(p, line, "op"))
                i += len(p)
                break
        else:
            tokens.append(Token(c, line, "op"))
            i += 1
    return tokens, allows


def matching(tokens, index):
    """Index of the bracket closing the one at `index` ((, [, {)."""
    depth = 0
    for j in range(index, len(tokens)):
        t = tokens[j].text
        if t in "([{" and len(t) == 1:
            depth += 1
        elif t in ")]}" and len(t) == 1:
            depth -= 1
            if depth == 0:
                return j
    return len(tokens) - 1


def opening_of(tokens, index, closing=")"):
    """Index of the ( (or the bracket that `closing` closes) that the one at `index` closes (-1 when
    there is none)."""
    opening = {")": "(", "]": "[", "}": "{"}[closing]
    depth = 0
    for j in range(index, -1, -1):
        if tokens[j].text == closing:
            depth += 1
        elif tokens[j].text == opening:
            depth -= 1
            if depth == 0:
                return j
    return -1


def skip_template(tokens, index):
    """Index after the template argument list opening at `index` (<)."""
    depth = 0
    j = index
    while j < len(tokens):
        t = tokens[j].text
        if t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
        elif t == ">>":
            depth -= 2
        elif t in "({[" and len(t) == 1:
            j = matching(tokens, j)
        elif t in (";", "{", "}"):
            return j
        j += 1
        if depth <= 0:
            return j
    return j


def is_task_type(tokens, i):
    """True when a QCoro::Task<...> type starts at i."""
    return (i + 3 < len(tokens) and tokens[i].text == "QCoro" and tokens[i + 1].text == "::"
            and tokens[i + 2].text == "Task" and tokens[i + 3].text == "<")


def blocks_of(tokens):
    """[(start, end, header text)] of every brace block."""
    result = []
    stack = []
    boundary = -1
    for i, t in enumerate(tokens):
        if t.text == "{":
            header = " ".join(x.text for x in tokens[boundary + 1:i])
            stack.append((i, header))
            boundary = i
        elif t.text == "}":
            if stack:
                start, header = stack.pop()
                result.append((start, i, header))
            boundary = i
        elif t.text == ";":
            boundary = i
    result.sort()
    return result
