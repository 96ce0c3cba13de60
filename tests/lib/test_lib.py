"""The tests' own library where a fault would hide others: the check that
no test was skipped unseen (test-results.py), and the screenshot reader
(pixels.py), which a short or empty capture must fail, not hang.

    python3 -B -m unittest discover -s tests/lib -p 'test_*.py'
"""

import contextlib
import importlib.util
import io
import os
import tempfile
import unittest

import pixels

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("test_results", os.path.join(HERE, "test-results.py"))
test_results = importlib.util.module_from_spec(spec)
spec.loader.exec_module(test_results)


def junit(*cases):
    """A ctest JUnit file of (name, status, skipped message) cases."""
    body = "".join(
        f'<testcase name="{name}" status="{status}">'
        + (f'<skipped message="{why}"/>' if why else "")
        + "<system-out>skipped: missing orca</system-out></testcase>"
        for name, status, why in cases)
    return f'<?xml version="1.0"?><testsuite tests="{len(cases)}">{body}</testsuite>'


class TestResults(unittest.TestCase):
    def check(self, text, declared=None):
        with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False) as f:
            f.write(text)
        self.addCleanup(os.remove, f.name)
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
            code = test_results.check([f.name], declared or {})
        return code, out.getvalue()

    def test_outcomes(self):
        cases = [
            ("passed and failed both ran", [("a", "run", ""), ("b", "fail", "")], {}, 0),
            ("skipped by exit code 77", [("a", "notrun", "SKIP_RETURN_CODE=77")], {}, 1),
            ("skipped by GoogleTest", [("a", "notrun", "SKIP_REGULAR_EXPRESSION_MATCHED")],
             {}, 1),
            ("a fixture failed", [("a", "notrun", "Fixture dependency failed")], {}, 1),
            ("disabled", [("a", "disabled", "")], {}, 1),
            ("a declared skip", [("a", "notrun", "SKIP_RETURN_CODE=77"), ("b", "run", "")],
             {"a": "cannot run here"}, 0),
            ("another test than the declared one", [("b", "notrun", "SKIP_RETURN_CODE=77")],
             {"a": "cannot run here"}, 1),
            ("no test at all", [], {}, 1),
        ]
        for what, outcome, declared, expected in cases:
            with self.subTest(what):
                code, out = self.check(junit(*outcome), declared)
                self.assertEqual(code, expected, out)

    def test_the_reason_is_shown(self):
        _, out = self.check(junit(("e2e_orca", "notrun", "SKIP_RETURN_CODE=77")))
        self.assertIn("e2e_orca did not run (SKIP_RETURN_CODE=77: skipped: missing orca)", out)

    def test_a_cut_file_is_an_error(self):
        code, _ = self.check(junit(("a", "run", ""))[:-20])
        self.assertEqual(code, 2)


class Pixels(unittest.TestCase):
    def test_images(self):
        two_pixels = b"P6 2 1 255\n" + bytes([1, 2, 3, 4, 5, 6])
        self.assertEqual(pixels.Image(two_pixels).pixel(1, 0), (4, 5, 6))
        for what, ppm in [("empty", b""), ("a header cut short", b"P6 2 1"),
                          ("no pixels", b"P6 2 1 255\n"), ("pixels cut short", two_pixels[:-1]),
                          ("16 bits a channel", b"P6 1 1 65535\n" + bytes(6)),
                          ("not PPM", b"P5 1 1 255\n" + bytes(1))]:
            with self.subTest(what), self.assertRaises(pixels.Failed):
                pixels.Image(ppm)

    def test_settled_waits_for_two_alike_of_more_than_one_colour(self):
        blank = b"P6 2 1 255\n" + bytes(6)
        drawn = b"P6 2 1 255\n" + bytes([0, 0, 0, 9, 9, 9])
        captures = iter([blank, blank, drawn, blank, drawn, drawn])
        self.assertEqual(pixels.settled(lambda: next(captures)), drawn)
        with self.assertRaises(pixels.Failed):
            pixels.settled(lambda: blank, timeout=0.2)


if __name__ == "__main__":
    unittest.main()
