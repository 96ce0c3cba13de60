#!/usr/bin/python3
"""The main window's design as ui/Unit1.cpp defines it, for the end-to-end
tests: they check that the real program honours it on a real display, so
they read it from the one place it is written rather than a copy. (The ui
tests' DesignTest keeps its own copy on purpose: that one checks the table.)
The keys' captions come from core/CalcKey.h, the table Unit1.cpp takes them
from.

    design = read(path_to_Unit1_cpp)
    design.caption, design.left, design.top, design.width, design.height
    design.keys["7"] == Key(left=12, top=40, width=33, height=33, spoken="7")
    design.display == Box(left=11, top=8, width=157, height=25)

    unit1_design.py --shell ui/Unit1.cpp   # caption=... left=... for bash

A design it cannot read whole is an error, never a guess.
"""

import collections
import os
import re
import shlex
import sys

Design = collections.namedtuple("Design", "caption left top width height keys display")
Key = collections.namedtuple("Key", "left top width height spoken")
Box = collections.namedtuple("Box", "left top width height")

KEY_ROW = re.compile(
    r'\{&TForm1::\w+,\s*CalcKey::(\w+),\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),'
    r'\s*[^,]+,\s*&TForm1::\w+,\s*"([^"]+)"\}')
CAPTION_ROW = re.compile(r'\{CalcKey::(\w+),\s*"([^"]+)",\s*"\w+"\}')


def field(block, name, pattern=r"(\d+)"):
    match = re.search(r"\." + name + r"\s*=\s*" + pattern, block)
    if not match:
        raise ValueError(f"the design has no .{name}")
    return match.group(1)


def captions(unit1_path):
    path = os.path.join(os.path.dirname(os.path.abspath(unit1_path)), "..", "core", "CalcKey.h")
    with open(path, encoding="utf-8") as source:
        rows = dict(CAPTION_ROW.findall(source.read()))
    if len(rows) != 16:
        raise ValueError(f"{path}: read {len(rows)} keys of calcKeyRows, not 16")
    return rows


def read(path):
    with open(path, encoding="utf-8") as source:
        text = source.read()
    form = re.search(r"constexpr FormDesign formDesign\{(.*?)\};", text, re.S)
    label = re.search(r"constexpr LabelDesign displayDesign\{(.*?)\};", text, re.S)
    keys = re.search(r"constexpr KeyDesign keyDesign\[\] = \{(.*?)\n\};", text, re.S)
    if not form or not keys or not label:
        raise ValueError(f"{path}: no formDesign, keyDesign or displayDesign table")
    block = form.group(1)
    caption = captions(path)
    rows = {caption[m[0]]: Key(int(m[1]), int(m[2]), int(m[3]), int(m[4]), m[5])
            for m in KEY_ROW.findall(keys.group(1))}
    if len(rows) != 16:
        raise ValueError(f"{path}: read {len(rows)} keys of keyDesign, not 16")
    return Design(field(block, "caption", r'"([^"]*)"'), int(field(block, "left")),
                  int(field(block, "top")), int(field(block, "clientWidth")),
                  int(field(block, "clientHeight")), rows,
                  Box(*(int(field(label.group(1), name, r"(\d+)"))
                        for name in ("left", "top", "width", "height"))))


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "--shell":
        sys.exit("usage: unit1_design.py --shell UNIT1_CPP")
    d = read(sys.argv[2])
    for name in ("caption", "left", "top", "width", "height"):
        print(f"design_{name}={shlex.quote(str(getattr(d, name)))}")
