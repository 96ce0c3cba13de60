#!/usr/bin/env python3
"""Fails when a workaround's tag and the list in docs/workarounds.md disagree.

    tools/workarounds/check_workarounds.py [--root DIR]

A tag is a comment that opens with `Workaround ID:` (ID in lower case, with
dashes) in any file git tracks below the root (the project's top folder by
default), followed within its comment by the lines `Versions:`, `Upstream:`
and `No longer needed when:`. The list holds one `### ID` heading per tag
under its `## Current` heading. Each problem is printed as `path:line: what`;
the exit code is 1 when there is one, else 0.
"""

import argparse
import pathlib
import re
import subprocess
import sys

LIST = pathlib.PurePosixPath("docs/workarounds.md")
TAG = re.compile(r"^\s*(?://|#)\s*Workaround ([a-z0-9][a-z0-9-]*):")
FIELDS = ("Versions:", "Upstream:", "No longer needed when:")
# How far below its tag a field may stand: the tag's comment, not the next.
FIELD_REACH = 16
HEADING = re.compile(r"^### ([a-z0-9][a-z0-9-]*)\s*$")


def tracked_files(root):
    try:
        out = subprocess.run(["git", "-C", str(root), "ls-files", "-z"], check=True,
                             capture_output=True).stdout
        return [pathlib.PurePosixPath(p) for p in out.decode().split("\0") if p]
    except (OSError, subprocess.CalledProcessError):
        return [pathlib.PurePosixPath(p.relative_to(root).as_posix())
                for p in root.rglob("*") if p.is_file() and "build" not in p.parts
                and ".git" not in p.parts]


def tags_in(path, lines):
    """(id, line number, problems) of each tag in the file's lines."""
    found = []
    for number, line in enumerate(lines, 1):
        match = TAG.match(line)
        if not match:
            continue
        comment = "//" if line.lstrip().startswith("//") else "#"
        block = []
        for following in lines[number - 1:number - 1 + FIELD_REACH]:
            if not following.lstrip().startswith(comment):
                break
            block.append(following)
        text = "\n".join(block)
        missing = [field for field in FIELDS if field not in text]
        found.append((match.group(1), number, missing))
    return found


def listed(lines):
    """{id: line number} of the list's entries under "## Current"."""
    entries = {}
    current = False
    for number, line in enumerate(lines, 1):
        if line.startswith("## "):
            current = line.strip() == "## Current"
        match = HEADING.match(line)
        if current and match:
            entries[match.group(1)] = number
    return entries


def check(root):
    problems = []
    tags = {}
    for path in tracked_files(root):
        if path == LIST or path.parts[:2] == ("tools", "workarounds"):
            continue
        try:
            lines = (root / path).read_text(encoding="utf-8").splitlines()
        except (UnicodeDecodeError, OSError):
            continue
        for ident, number, missing in tags_in(path, lines):
            where = f"{path}:{number}"
            if ident in tags:
                problems.append(f"{where}: {ident} is tagged at {tags[ident]} already")
                continue
            tags[ident] = where
            for field in missing:
                problems.append(f"{where}: {ident} has no \"{field}\" line")
    try:
        entries = listed((root / LIST).read_text(encoding="utf-8").splitlines())
    except OSError:
        return problems + [f"{LIST}: cannot be read"]
    for ident, where in sorted(tags.items()):
        if ident not in entries:
            problems.append(f"{where}: {ident} is not listed in {LIST}")
    for ident, number in sorted(entries.items()):
        if ident not in tags:
            problems.append(f"{LIST}:{number}: {ident} is tagged nowhere")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parents[2],
                        type=pathlib.Path)
    problems = check(parser.parse_args().root.resolve())
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
