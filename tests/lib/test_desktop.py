"""The desktop library's own faults that no end-to-end test would show as
such: which processes count as a program's, a program that ended but was not
reaped, and the command line's promises to bash (the exit code passed on,
nothing left running, a stop that ends only its own desktop).

    python3 -B -m unittest discover -s tests/lib -p 'test_*.py'
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

import desktop

DESKTOP = [sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "desktop.py")]


class Processes(unittest.TestCase):
    def test_descends(self):
        # A shell that starts a grandchild and prints its PID.
        shell = subprocess.Popen(["sh", "-c", "sleep 30 & echo $!; wait"], stdout=subprocess.PIPE,
                                 text=True)
        self.addCleanup(desktop.end, shell)
        self.addCleanup(shell.stdout.close)
        grandchild = int(shell.stdout.readline())
        self.addCleanup(desktop.end_pids, [grandchild])
        for what, pid, ancestor, expected in [
                ("itself", shell.pid, shell.pid, True),
                ("its child", grandchild, shell.pid, True),
                ("this test's child", grandchild, os.getpid(), True),
                ("its parent", os.getpid(), shell.pid, False),
                ("init", 1, shell.pid, False),
                ("no process", None, shell.pid, False)]:
            with self.subTest(what):
                self.assertEqual(desktop.descends(pid, ancestor), expected)

    def test_an_unreaped_end_is_an_end(self):
        child = subprocess.Popen(["true"])
        self.addCleanup(child.wait)
        deadline = time.monotonic() + 10
        while desktop.running(child.pid) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertFalse(desktop.running(child.pid))
        self.assertTrue(os.path.exists(f"/proc/{child.pid}"), "reaped already")


@unittest.skipUnless(desktop.Desktop.missing_tools("x11", session_bus=False) == [],
                     "needs Xvfb and xprop")
class CommandLine(unittest.TestCase):
    def desktop(self, *args, **run):
        return subprocess.run([*DESKTOP, *args], capture_output=True, text=True, timeout=120,
                              **run)

    def test_run_passes_the_exit_code_and_ends_what_the_script_left(self):
        with tempfile.TemporaryDirectory() as scratch:
            pid_file = os.path.join(scratch, "pid")
            out = self.desktop("run", "--kind", "x11", "--no-session-bus", "--", "sh", "-c",
                               f'xprop -root >/dev/null && sleep 60 & echo $! >{pid_file}; exit 3')
            self.assertEqual(out.returncode, 3, out.stderr)
            with open(pid_file) as f:
                left = int(f.read())
        self.assertFalse(desktop.running(left), "the script's sleep outlived the desktop")

    def test_start_and_stop(self):
        with tempfile.TemporaryDirectory() as state:
            out = self.desktop("start", state, "--kind", "x11", "--no-session-bus")
            self.assertEqual(out.returncode, 0, out.stderr)
            with open(os.path.join(state, "display")) as f:
                display = f.read().strip()
            self.assertIn(f"export DISPLAY={display}\n", out.stdout)
            self.assertTrue(desktop.display_answers({**os.environ, "DISPLAY": display}))
            with open(os.path.join(state, "pid")) as f:
                server = int(f.read())
            xvfb = [int(p) for p in os.listdir("/proc")
                    if p.isdigit() and desktop.descends(int(p), server) and int(p) != server]
            self.assertTrue(xvfb)
            self.assertEqual(self.desktop("stop", state).returncode, 0)
            # (The display's number may be another's by now.)
            self.assertFalse([p for p in [server, *xvfb] if desktop.running(p)])

    def test_stop_leaves_a_process_that_took_the_pid_alone(self):
        other = subprocess.Popen(["sleep", "30"])
        self.addCleanup(desktop.end, other)
        with tempfile.TemporaryDirectory() as state:
            with open(os.path.join(state, "pid"), "w") as f:
                f.write(f"{other.pid}\n")
            self.assertEqual(self.desktop("stop", state).returncode, 0)
        self.assertIsNone(other.poll())


if __name__ == "__main__":
    unittest.main()
