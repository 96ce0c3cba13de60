"""The Wine session of a Windows build's tests (the wine_prefix and
wine_display fixtures, tests/windows/CMakeLists.txt), for the end-to-end
tests written in Python: programs started in it, what window-probe asks of
Windows about a window, and the screen's pixels.

    session = Session("build/windows/wine", "build/.../window-probe.exe", caption)
    program = Program(session, "build/windows/ui/vortela.exe")
    shot = Image(session.settled(program.client))   # raw PPM, settled
    program.close()
"""

import os
import subprocess

from desktop import Failed, check, wait_for
from pixels import settled

WINE_RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows", "wine-run")


class Session:
    def __init__(self, state, probe, caption):
        self.state, self.probe_exe, self.caption = state, probe, caption
        with open(os.path.join(state, "display")) as f:
            self.env = {**os.environ, "DISPLAY": f.read().strip()}

    def wine(self, *args, **kwargs):
        return subprocess.run([WINE_RUN, "--state-dir", self.state, *args], env=self.env,
                              capture_output=True, text=True, **kwargs)

    def probe(self, *args):
        out = self.wine(self.probe_exe, *args)
        return out.returncode, out.stdout.replace("\r", "")

    def colours(self, settings=None):
        """The system colours before, then the named ones set (NAME: "R,G,B")."""
        code, out = self.probe("colours", *(f"{k}={v}" for k, v in (settings or {}).items()))
        if code != 0:
            raise Failed(f"window-probe colours failed ({code}): {out}")
        return dict(line.split("=", 1) for line in out.split())

    def shown(self):
        """The window's client area and its children's rectangles (left, top,
        right, bottom in screen pixels; the keys by caption, the label as
        "display"), and the display's text; None while it is not shown."""
        code, out = self.probe("show", self.caption)
        if code != 0 or "frame visible=1" not in out:
            return None
        client = next(tuple(int(v) for v in line.split()[1:5])
                      for line in out.splitlines() if line.startswith("client "))
        children, text = {}, None
        for line in out.splitlines():
            if line.startswith("child "):
                fields = line.split(" ", 7)
                caption = fields[7].strip('"')
                if fields[1] == "Button":
                    children[caption] = tuple(int(v) for v in fields[3:7])
                else:
                    children["display"] = tuple(int(v) for v in fields[3:7])
                    text = caption
        return client, children, text

    def outer(self):
        _, out = self.probe("show", self.caption)
        return next(tuple(int(v) for v in line.split()[1:5])
                    for line in out.splitlines() if line.startswith("outer "))

    def capture(self, rect):
        """The screen's pixels in a rectangle, as raw PPM."""
        left, top, right, bottom = rect
        return subprocess.run(
            ["import", "-window", "root", "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
             "+repage", "-depth", "8", "ppm:-"], env=self.env, check=True,
            capture_output=True).stdout

    def settled(self, rect):
        """The rectangle's pixels, as raw PPM, once two captures in a row are
        alike (pixels.settled)."""
        return settled(lambda: self.capture(rect))

    @staticmethod
    def save(ppm, path):
        """A capture as PNG, without the times that would make two differ."""
        subprocess.run(["convert", "ppm:-", "-define", "png:exclude-chunks=date,time", path],
                       input=ppm, check=True)


class Program:
    """The program started in the session, once its window is shown."""

    def __init__(self, session, exe):
        self.session = session
        self.process = subprocess.Popen(
            [WINE_RUN, "--state-dir", session.state, exe], env=session.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.client, self.children, self.text = wait_for(session.shown, "the window", timeout=60)

    def close(self):
        self.session.probe("close", self.session.caption)
        check(self.process.wait(timeout=20) == 0, "closing the window ended the program")

    def kill(self):
        """Ends a program a failed check left open: wine-run's end would not
        end the Windows process, and its window would be the next one found."""
        if self.process.poll() is None:
            self.session.probe("close", self.session.caption)
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def relative(rect, client):
    """A child's rectangle as (left, top, width, height) in the client area."""
    return rect[0] - client[0], rect[1] - client[1], rect[2] - rect[0], rect[3] - rect[1]
