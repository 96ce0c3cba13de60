"""The include check against the real table, on a small tree of its own:
every arrow the layers forbid is caught, and the allowed ones pass."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import check_includes  # noqa: E402

TABLE = pathlib.Path(__file__).resolve().parent / "allowed-includes"

# (file, the line it holds, whether the check lets it through)
CASES = [
    ("core/Engine.cpp", '#include "core/Errors.h"', True),
    ("core/Engine.cpp", "#include <vector>", True),
    ("core/Engine.cpp", '#include "Errors.h"', True),  # beside it: core/Errors.h
    ("core/Engine.cpp", '#include "ui/Unit1.h"', False),
    ("core/Engine.cpp", '#include "ui/platform/TForm.h"', False),
    ("core/Engine.cpp", "#include <QString>", False),
    ("core/Engine.cpp", "#include <unistd.h>", False),
    ("core/DecimalSeparator.cpp", "#include <windows.h>", False),
    ("core/system/DecimalSeparatorWindows.cpp", "#include <windows.h>", True),
    ("core/system/DecimalSeparatorPosix.cpp", "#include <langinfo.h>", True),
    ("core/system/DecimalSeparatorPosix.cpp", "#include <windows.h>", False),
    ("core/system/DecimalSeparatorNone.cpp", "#include <locale.h>", False),
    ("ui/platform/TForm.h", "#include <QWidget>", False),
    ("ui/platform/TForm.h", '#include "ui/platform/qt/Impl.h"', False),
    ("ui/platform/TFormCommon.cpp", '#include "ui/platform/win32/Windows.h"', False),
    ("ui/platform/TFormCommon.cpp", '#include "ui/Unit1.h"', False),
    ("ui/platform/qt/TForm.cpp", '#include "ui/platform/TForm.h"', True),
    ("ui/platform/qt/TForm.cpp", "#include <QWidget>", True),
    ("ui/platform/qt/TForm.cpp", '#include "ui/platform/win32/Impl.h"', False),
    ("ui/platform/qt/TForm.cpp", "#include <windows.h>", False),
    ("ui/platform/win32/TForm.cpp", '#include "ui/platform/qt/Impl.h"', False),
    ("ui/platform/win32/TForm.cpp", '#include "ui/Unit1.h"', False),
    ("ui/Unit1.cpp", '#include "ui/platform/TButton.h"', True),
    ("ui/Unit1.cpp", '#include "core/CalcEngine.h"', True),
    ("ui/Unit1.cpp", '#include "ui/platform/qt/Handles.h"', False),
    ("ui/Unit1.cpp", "#include <QWidget>", False),
    ("tests/ui/Test.cpp", '#include "ui/platform/qt/Handles.h"', True),
    ("tests/ui/Test.cpp", "#include <gtest/gtest.h>", True),
    ("tests/ui/Test.cpp", "#include <QWidget>", True),
    ("tests/ui/Test.cpp", '#include "ui/platform/qt/Impl.h"', False),
    ("tests/ui/Test.cpp", '#include "ui/platform/qt/Conversions.h"', False),
    ("tests/ui/ProgramTest.cpp", '#include "ui/platform/qt/Conversions.h"', True),
    ("tests/ui/Test.cpp", '#include "ui/platform/win32/Handles.h"', False),
    ("tests/ui/Test.cpp", "#include <windows.h>", False),
    ("tests/windows/ui/Test.cpp", '#include "ui/platform/win32/Handles.h"', True),
    ("tests/windows/ui/Test.cpp", "#include <windows.h>", True),
    ("tests/windows/ui/Test.cpp", '#include "ui/platform/win32/Impl.h"', False),
    ("tests/windows/ui/ErrorBoxTest.cpp", '#include "ui/platform/win32/Impl.h"', True),
    ("tests/windows/ui/Test.cpp", '#include "ui/platform/qt/Handles.h"', False),
    ("tests/windows/ui/Test.cpp", "#include <QWidget>", False),
    ("bench/Bench.cpp", "#include <benchmark/benchmark.h>", True),
    ("elsewhere/Thing.cpp", '#include "core/Errors.h"', False),
]


class Arrows(unittest.TestCase):
    def test_each_include_is_judged_by_its_row(self):
        rows = check_includes.read_table(TABLE)
        for path, line, allowed in CASES:
            with self.subTest(path=path, line=line), tempfile.TemporaryDirectory() as top:
                root = pathlib.Path(top)
                for header in ("core/Errors.h", "ui/Unit1.h"):
                    (root / header).parent.mkdir(parents=True, exist_ok=True)
                    (root / header).write_text("")
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(f"// a file\n{line}\n")
                faults = check_includes.check(root, rows, [path])
                self.assertEqual(faults == [], allowed, faults)
                if not allowed:
                    self.assertTrue(faults[0].startswith(f"{path}:2: "), faults)

    def test_a_row_without_targets_is_refused(self):
        with tempfile.NamedTemporaryFile("w", suffix=".table") as table:
            table.write("core/\n")
            table.flush()
            with self.assertRaises(check_includes.TableError):
                check_includes.read_table(table.name)


if __name__ == "__main__":
    unittest.main()
