#!/usr/bin/env python3
"""Fails when an #include runs an arrow that allowed-includes does not allow.

    tools/include-check/check_includes.py [--root DIR] [--table FILE] [FILE...]

Without FILEs it checks every C, C++ and resource file that git tracks below
the root (the project's top folder by default), or without git every one
outside build trees. Each forbidden include is
printed as `path:line: "what" is not allowed (row: from)`; the exit code is 1
when there is one, 2 when the table cannot be read, else 0.
"""

import argparse
import fnmatch
import pathlib
import re
import subprocess
import sys

SOURCE_ENDINGS = (".h", ".hpp", ".c", ".cc", ".cpp", ".rc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# C++20's own headers and the C library's under their C++ names.
STANDARD_HEADERS = frozenset(
    """
    algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv
    cfloat charconv chrono cinttypes climits clocale cmath codecvt compare
    complex concepts condition_variable coroutine csetjmp csignal cstdarg
    cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque
    exception execution filesystem format forward_list fstream functional
    future initializer_list iomanip ios iosfwd iostream istream iterator
    latch limits list locale map memory memory_resource mutex new numbers
    numeric optional ostream queue random ranges ratio regex scoped_allocator
    semaphore set shared_mutex source_location span sstream stack stdexcept
    stop_token streambuf string string_view syncstream system_error thread
    tuple type_traits typeindex typeinfo unordered_map unordered_set utility
    valarray variant vector version
    """.split()
)


def matches(pattern, path):
    """"folder/" takes everything below it; "folder/*.h" the files directly
    in it that fit the glob; a plain name that file alone."""
    if pattern.endswith("/"):
        return path.startswith(pattern)
    folder, _, glob = pattern.rpartition("/")
    path_folder, _, name = path.rpartition("/")
    return folder == path_folder and fnmatch.fnmatchcase(name, glob)


class TableError(Exception):
    pass


class Row:
    def __init__(self, source, allowed, line):
        self.source = source
        self.allowed = allowed
        self.line = line

    def covers(self, path):
        return matches(self.source, path)

    def specificity(self):
        # A file's own name before a glob, a deeper folder before a shallower.
        exact = not any(c in self.source for c in "*?[") and not self.source.endswith("/")
        return (exact, self.source.count("/"), not self.source.endswith("/"))

    def allows(self, kind, name):
        for entry in self.allowed:
            if entry == "*":
                return True
            if kind == "<" and entry == "<std>":
                if name in STANDARD_HEADERS:
                    return True
            elif kind == "<" and entry.startswith("<") and entry != "<std>":
                if fnmatch.fnmatchcase(name, entry[1:-1]):
                    return True
            elif kind == '"' and entry.startswith('"'):
                if matches(entry[1:-1], name):
                    return True
        return False


def read_table(path):
    rows = []
    try:
        text = pathlib.Path(path).read_text(encoding="utf-8")
    except OSError as error:
        raise TableError(f"{path}: {error.strerror}") from error
    for number, line in enumerate(text.splitlines(), 1):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if len(words) < 2:
            raise TableError(f"{path}:{number}: a row needs what its files may include")
        rows.append(Row(words[0], words[1:], number))
    return rows


def row_for(rows, path):
    candidates = [row for row in rows if row.covers(path)]
    return max(candidates, key=Row.specificity) if candidates else None


def resolve(root, including, name):
    """Our own header by its path from the top, whichever way it is written."""
    beside = (root / including).parent / name
    if beside.is_file():
        return beside.resolve().relative_to(root.resolve()).as_posix()
    return name


def tracked_sources(root):
    """The files git tracks; without git (or outside a checkout), every file
    below the root but those of build trees and hidden folders."""
    try:
        listing = subprocess.run(
            ["git", "-C", str(root), "ls-files", "-z"], check=True, capture_output=True
        ).stdout.decode()
        paths = listing.split("\0")
    except (OSError, subprocess.CalledProcessError):
        paths = [
            p.relative_to(root).as_posix()
            for p in root.rglob("*")
            if p.is_file()
            and not any(part.startswith((".", "build")) for part in p.relative_to(root).parts)
        ]
    return sorted(p for p in paths if p.endswith(SOURCE_ENDINGS))


def check(root, rows, paths):
    faults = []
    for path in paths:
        row = row_for(rows, path)
        text = (root / path).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            if kind == '"':
                name = resolve(root, path, name)
            if row is not None and row.allows(kind, name):
                continue
            if row is None and kind == "<" and name in STANDARD_HEADERS:
                continue
            shown = f"<{name}>" if kind == "<" else f'"{name}"'
            where = f"row {row.line}: {row.source}" if row else "no row"
            faults.append(f"{path}:{number}: {shown} is not allowed ({where})")
    return faults


def main(argv):
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=str(here.parent.parent))
    parser.add_argument("--table", default=str(here / "allowed-includes"))
    parser.add_argument("files", nargs="*")
    options = parser.parse_args(argv)
    root = pathlib.Path(options.root)
    try:
        rows = read_table(options.table)
    except TableError as error:
        print(f"check_includes: {error}", file=sys.stderr)
        return 2
    paths = options.files or tracked_sources(root)
    faults = check(root, rows, paths)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) run an arrow the table does not allow", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
