#!/usr/bin/python3
"""The main window's design, as the build wrote it (tools/print-design:
<build>/design.json), for the tests that check the real program against it.

    design = load("build/ci/design.json")
    design.caption, design.left, design.top, design.width, design.height
    design.keys["7"] == Key(left=12, top=40, width=33, height=33, spoken="7",
                            name="btn7", tab_order=6, font="window")
    design.display == Box(left=11, top=8, width=157, height=25)

For bash, one value a line, each named by its path in the JSON:

    design.py build/ci/design.json caption left top clientWidth keys.0.name

A design without the fields named here is an error, never a guess.
"""

import collections
import json
import sys

Design = collections.namedtuple("Design", "caption left top width height keys display")
Key = collections.namedtuple("Key", "left top width height spoken name tab_order font")
Box = collections.namedtuple("Box", "left top width height")


def load(path):
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    keys = {k["caption"]: Key(k["left"], k["top"], k["width"], k["height"], k["spoken"],
                              k["name"], k["tabOrder"], k["font"])
            for k in data["keys"]}
    if len(keys) != 16:
        raise ValueError(f"{path}: {len(keys)} keys, not 16")
    d = data["display"]
    return Design(data["caption"], data["left"], data["top"], data["clientWidth"],
                  data["clientHeight"], keys, Box(d["left"], d["top"], d["width"], d["height"]))


def value(data, path):
    for part in path.split("."):
        data = data[int(part)] if isinstance(data, list) else data[part]
    if isinstance(data, (dict, list)):
        raise ValueError(f"{path} is not one value")
    return data


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: design.py DESIGN_JSON NAME...")
    with open(sys.argv[1], encoding="utf-8") as source:
        data = json.load(source)
    try:
        values = [value(data, path) for path in sys.argv[2:]]
    except (KeyError, IndexError, ValueError) as error:
        sys.exit(f"design.py: {sys.argv[1]} has no {error}")
    for v in values:
        print(str(v).lower() if isinstance(v, bool) else v)


if __name__ == "__main__":
    main()
