"""The workaround check's rules, each on a small tree of its own."""

import pathlib
import tempfile
import unittest

import check_workarounds

TAGGED = """\
int x;
// Workaround qt-thing: Qt does a thing.
//   Versions: Qt 6.4.
//   Upstream: none found.
//   No longer needed when: a test passes without it.
int y;
"""

LISTED = """\
# Workarounds

## Current

### qt-thing

## Retired

### old-thing
"""


class CheckWorkarounds(unittest.TestCase):
    def problems(self, files):
        with tempfile.TemporaryDirectory() as top:
            root = pathlib.Path(top)
            for name, text in files.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text)
            return check_workarounds.check(root)

    def test_cases(self):
        cases = [
            ("a tag and its entry agree", {"a.cpp": TAGGED, "docs/workarounds.md": LISTED}, []),
            ("a tag that is not listed",
             {"a.cpp": TAGGED.replace("qt-thing", "qt-other"), "docs/workarounds.md": LISTED},
             ["a.cpp:2: qt-other is not listed", "qt-thing is tagged nowhere"]),
            ("a tag without its versions",
             {"a.cpp": TAGGED.replace("Versions:", "Seen in:"), "docs/workarounds.md": LISTED},
             ['a.cpp:2: qt-thing has no "Versions:" line']),
            ("a field after the comment has ended",
             {"a.cpp": TAGGED.replace("//   Upstream: none found.\n", "")
              + "// Upstream: none found.\n", "docs/workarounds.md": LISTED},
             ['a.cpp:2: qt-thing has no "Upstream:" line']),
            ("a tag in a script's comment",
             {"t.py": TAGGED.replace("//", "#"), "docs/workarounds.md": LISTED}, []),
            ("one fault tagged twice",
             {"a.cpp": TAGGED, "b.cpp": TAGGED, "docs/workarounds.md": LISTED},
             ["b.cpp:2: qt-thing is tagged at a.cpp:2 already"]),
            ("a mention of a tag is no tag",
             {"a.cpp": TAGGED + "// Workaround qt-thing (a.cpp), guarded here.\n",
              "docs/workarounds.md": LISTED}, []),
            ("no list", {"a.cpp": TAGGED}, ["docs/workarounds.md: cannot be read"]),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                problems = self.problems(files)
                self.assertEqual(len(problems), len(expected), problems)
                for problem, wanted in zip(sorted(problems), sorted(expected)):
                    self.assertIn(wanted, problem)


if __name__ == "__main__":
    unittest.main()
