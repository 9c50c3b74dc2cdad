#!/usr/bin/env python3
"""Checks that the file-local names of the .cpp files in one folder differ from each other.

The unity build (cmake/TessaryUnity.cmake) compiles several .cpp files of one folder as one unit, so
names with internal linkage at namespace scope stop being private to their file: two files of a
folder that both define, say, a constant DISABLED_TEXT_ALPHA in an anonymous namespace compile on
their own and fail once a batch holds both. The names looked at: everything declared in an
anonymous namespace; static functions and variables at namespace scope; const and constexpr
variables at namespace scope (internal unless declared extern); and macros a .cpp defines and does
not undefine. Two such names collide when they are the same name in the same named namespace. The
check fails naming the folder, the name and both files.

    python3 tests/scripts/check_file_local_names.py [repository root]
"""

import os
import re
import sys

# The folders whose .cpp files the unity build batches.
CHECKED_FOLDERS = ["source", "tests"]

TOKEN = re.compile(r"""
      (?P<space>\s+)
    | (?P<comment>//[^\n]*|/\*.*?\*/)
    | (?P<raw>R"(?P<delimiter>[^(\s]*)\(.*?\)(?P=delimiter)")
    | (?P<string>(?:u8|[uUL])?"(?:\\.|[^"\\\n])*")
    | (?P<char>(?:u8|[uUL])?'(?:\\.|[^'\\\n])+')
    | (?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
    | (?P<word>[A-Za-z_]\w*)
    | (?P<punct>::|->|\.\.\.|<=>|==|!=|<=|>=|&&|\|\||[-+*/%^&|]=|.)
    """, re.VERBOSE | re.DOTALL)

DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_]\w*)")
UNDEF = re.compile(r"^\s*#\s*undef\s+([A-Za-z_]\w*)")
IDENTIFIER = re.compile(r"^[A-Za-z_]\w*$")
TYPE_KEYWORDS = {"struct", "class", "union", "enum"}


def split_preprocessor(text):
    """The text with its preprocessor lines blanked, and the macros it defines and keeps."""
    lines, kept, macros = text.split("\n"), [], set()
    continued = False

    for line in lines:
        directive = continued or line.lstrip().startswith("#")
        if directive and not continued:
            if match := DEFINE.match(line):
                macros.add(match.group(1))
            elif match := UNDEF.match(line):
                macros.discard(match.group(1))
        continued = directive and line.endswith("\\")
        kept.append("" if directive else line)

    return "\n".join(kept), macros


def tokens_of(text):
    result = []
    for match in TOKEN.finditer(text):
        kind = match.lastgroup
        if kind in ("space", "comment"):
            continue
        result.append('""' if kind in ("raw", "string", "char") else match.group())
    return result


def matching(tokens, start, opening, closing):
    depth = 0
    for index in range(start, len(tokens)):
        if tokens[index] == opening:
            depth += 1
        elif tokens[index] == closing:
            depth -= 1
            if depth == 0:
                return index
    return len(tokens) - 1


def strip_prefixes(head):
    """The declaration without template headers and attributes."""
    changed = True
    while changed and head:
        changed = False
        if head[0] == "template" and len(head) > 1 and head[1] == "<":
            depth, index = 0, 1
            while index < len(head):
                depth += {"<": 1, ">": -1}.get(head[index], 0)
                if depth == 0:
                    break
                index += 1
            head, changed = head[index + 1:], True
        elif head[:2] == ["[", "["]:
            head, changed = head[matching(head, 0, "[", "]") + 1:], True
    return head


POINTER = ("*", "&", "&&")
STOPS = ("(", "[", "{}", "=", ",")


def declarators(head):
    """(name, tokens before it, whether a parameter list follows) for each declarator of a simple
    declaration; a qualified name (a definition of something declared elsewhere) is left out."""
    found, specifiers, start = [], None, 0

    while start < len(head):
        index, depth, angle = start, 0, 0
        while index < len(head) and not (head[index] in STOPS and depth == 0 and angle == 0):
            token = head[index]
            depth += {"(": 1, "[": 1, ")": -1, "]": -1}.get(token, 0)
            if token == "<" and index > 0 and IDENTIFIER.match(head[index - 1]):
                angle += 1
            elif token == ">" and angle > 0:
                angle -= 1
            index += 1

        own = head[start:index - 1]
        if specifiers is None:
            cut = next((i for i, token in enumerate(own) if token in POINTER), len(own))
            specifiers, before = own[:cut], own
        else:
            before = specifiers + own
        name = head[index - 1] if index > start else ""
        qualified = index - 2 >= 0 and head[index - 2] in ("::", "operator", "~")
        # A name with nothing before it is a macro's invocation, not a declaration.
        if IDENTIFIER.match(name) and not qualified and before:
            found.append((name, before, index < len(head) and head[index] == "("))

        # On to the next declarator: past the initialiser or the parameters, to a comma at depth 0.
        depth = 0
        while index < len(head) and not (head[index] == "," and depth == 0):
            depth += {"(": 1, "[": 1, ")": -1, "]": -1}.get(head[index], 0)
            index += 1
        start = index + 1

    return found


def object_is_const(before_name):
    """Whether a variable declared with these tokens before its name is itself const."""
    if "constexpr" in before_name:
        return True
    if any(token in POINTER for token in before_name):
        return before_name[-1] == "const"
    return "const" in before_name


def alias_target(tokens):
    """What an alias names, written one way (a leading :: dropped)."""
    return "".join(tokens[1:] if tokens[:1] == ["::"] else tokens)


def local_names(head, in_anonymous, is_definition):
    """The file-local names one namespace-scope declaration introduces, as (name, what an alias
    names or None)."""
    head = strip_prefixes(head)
    if not head or head[0] in ("static_assert", "friend", "extern") or head[:2] == ["using", "namespace"]:
        return []

    # Aliases: declaring one again for the same thing is allowed, so only differing ones collide.
    if head[0] == "using":
        if in_anonymous and len(head) > 2 and head[2] == "=":
            return [(head[1], "using " + alias_target(head[3:]))]
        return []
    if head[0] == "namespace":
        return [(head[1], "namespace " + alias_target(head[3:]))] if len(head) > 2 and head[2] == "=" else []

    if head[0] in TYPE_KEYWORDS:
        if not in_anonymous or "{}" not in head:
            return []
        index = 1
        while index < len(head) and head[index] in ("class", "struct", "final") or head[index:index + 2] == ["[", "["]:
            index = matching(head, index, "[", "]") + 1 if head[index] == "[" else index + 1
        return [(head[index], None)] if index < len(head) and IDENTIFIER.match(head[index]) else []

    names = []
    for name, before, is_call in declarators(head):
        if in_anonymous or "static" in before:
            names.append((name, None))
        elif "inline" not in before and not (is_call and is_definition) and object_is_const(before):
            names.append((name, None))
    return names


def file_local_names(text):
    """{(named namespace, name): what an alias names or None} of one .cpp file."""
    text, macros = split_preprocessor(text)
    tokens = tokens_of(text)
    names = {("#define", macro): None for macro in macros}
    scopes, head, index = [], [], 0

    def record(is_definition):
        in_anonymous = any(scope is None for scope in scopes)
        named = "::".join(scope for scope in scopes if scope)
        for name, target in local_names(head, in_anonymous, is_definition):
            names[(named, name)] = target

    while index < len(tokens):
        token = tokens[index]
        if token == "}":
            if scopes:
                scopes.pop()
            head = []
        elif token == ";":
            record(False)
            head = []
        elif token == "{":
            start = [t for t in head if t != "inline"]
            if start[:1] == ["namespace"]:
                # None for an anonymous namespace; "A::B" for a nested name, which one brace closes.
                scopes.append("".join(start[1:]) or None)
                head = []
            elif start[:2] == ["extern", '""']:
                scopes.append("")
                head = []
            else:
                end = matching(tokens, index, "{", "}")
                following = tokens[end + 1] if end + 1 < len(tokens) else ""
                # A function's body ends the declaration, unless it was the brace initialiser of a
                # constructor's member (followed by another one or by the body).
                if is_function_head(head) and following not in (",", "{"):
                    record(True)
                    head = []
                else:
                    head.append("{}")
                index = end
        else:
            head.append(token)
        index += 1

    return names


def is_function_head(head):
    """Whether a brace after these tokens opens a function's body."""
    for token in strip_prefixes(head):
        if token == "=" or token in TYPE_KEYWORDS:
            return False
        if token == "(":
            return True
    return False


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    faults, files = [], 0

    for top in CHECKED_FOLDERS:
        for folder, _, entries in sorted(os.walk(os.path.join(root, top))):
            owners = {}
            for entry in sorted(entries):
                if not entry.endswith(".cpp"):
                    continue
                files += 1
                with open(os.path.join(folder, entry), encoding="utf-8") as source:
                    for key, target in file_local_names(source.read()).items():
                        owners.setdefault(key, []).append((entry, target))
            relative = os.path.relpath(folder, root)
            for (namespace, name), owning in sorted(owners.items()):
                targets = {target for _, target in owning}
                if len(owning) > 1 and (None in targets or len(targets) > 1):
                    where = "macro " if namespace == "#define" else (namespace + "::" if namespace else "")
                    files_named = " and ".join(entry for entry, _ in owning)
                    faults.append(f"{relative}: {where}{name} is file-local in {files_named}")

    for fault in faults:
        print(fault)

    if files == 0:
        print("no .cpp file found under " + root)
        return 1

    print(f"{files} files: {len(faults)} file-local name(s) defined in more than one file of a folder")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
