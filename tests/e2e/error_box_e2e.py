#!/usr/bin/python3
"""The error box of the real vortela, on a private X server with openbox, at
any length of its text and however quickly it is used:

  - an entry of 500, 3,000 and 12,000 characters (Enter held on "7", then
    "+"), at scale 1 and at QT_SCALE_FACTOR 2: the box and its OK lie inside
    the screen's work area, a screen reader gets the whole text, and a click
    at OK's centre closes the box;
  - minimised and brought back by activating the main window or the box, as
    a task bar or the window manager does, or covered by another program's
    window and brought back by activating the main window, then clicked on
    OK at once, 0.1 s or 0.5 s after it is back, several times over: each
    time the first click closes it, and the keys work on (Enter on "=" opens
    the next box);
  - brought back, it has the keyboard: Enter, Space and Escape each close it;
  - a click and a drag on its text leave the keys with OK: Space closes it.

Leaves screenshots of the long boxes in the --out folder.

    /usr/bin/python3 error_box_e2e.py --vortela BUILD/ui/vortela \
        --design BUILD/design.json --out BUILD/tests/e2e/error-box
Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import design  # noqa: E402
import pixels  # noqa: E402
import x11  # noqa: E402
from desktop import check, run, run_test, wait_for  # noqa: E402
from screen_reader import ScreenReader  # noqa: E402

TOOLS = ["xdotool", "xwininfo", "xprop", "import", "convert", "xlogo"]
LENGTHS = (500, 3000, 12000)
# Seconds between the box being back in front and the click on its OK.
GAPS = (0, 0.1, 0.5)
# Each return is tried this often: what goes wrong there is a race.
ATTEMPTS = 3


def message(length):
    """The box's text for an entry of sevens, `length` characters in all."""
    return "'" + "7" * (length - 32) + "' is not a valid integer value."


class Calculator:
    """The running program, its window, and what a user and a screen reader
    do with it."""

    def __init__(self, desktop, vortela, caption, keys, scale):
        self.reader = ScreenReader()
        self.pyatspi = self.reader.pyatspi
        self.pump_until = self.reader.pump_until
        self.descendants = ScreenReader.descendants
        self.env = desktop.env
        self.keys = keys
        self.scale = scale
        self.program = desktop.start([vortela], env={"QT_SCALE_FACTOR": str(scale)})
        self.window = int(desktop.wait_window("^" + re.escape(caption) + "$", self.program))
        self.app = self.pump_until(lambda: self.reader.application(self.program.pid),
                                   "the program on AT-SPI")
        self.pointer = None

    def move_to(self, x, y):
        # A synced move to where the pointer already is waits for a motion
        # that never comes.
        if self.pointer != (x, y):
            self.pointer = (x, y)
            run(self.env, "xdotool", "mousemove", "--sync", str(x), str(y))

    def click_at(self, x, y):
        self.move_to(x, y)
        run(self.env, "xdotool", "click", "1")

    def click_key(self, caption):
        x, y, _, _ = x11.geometry(self.env, self.window)
        key = self.keys[caption]
        self.click_at(x + round((key.left + key.width / 2) * self.scale),
                      y + round((key.top + key.height / 2) * self.scale))

    def press(self, *keys):
        run(self.env, "xdotool", "key", *keys)

    def box(self):
        """The error box, once it is shown."""
        def found():
            return next((w for w in x11.managed(self.env) if w != self.window and
                         x11.process(self.env, w) == self.program.pid), None)
        box = wait_for(found, "the error box")
        wait_for(lambda: x11.viewable(self.env, box), "the error box on screen")
        return box

    def gone(self, box, what):
        wait_for(lambda: box not in x11.managed(self.env), what)
        check(True, what)

    def main_window_has_the_keys(self):
        wait_for(lambda: x11.active(self.env) == self.window and
                 x11.focused(self.env) == self.window, "the main window active again")

    def box_parts(self):
        """The screen reader's text of the box, and the rectangles (x, y,
        width, height, in the screen's pixels) of that text and of OK."""
        alert = self.pump_until(lambda: next((n for n in self.descendants(self.app)
                                              if n.getRoleName() == "alert"), None),
                                "the error box on AT-SPI")
        parts = list(self.descendants(alert))
        label = next(n for n in parts if n.getRoleName() == "label" and n.name)
        ok = next(n for n in parts if n.getRoleName() == "push button" and n.name == "OK")

        def extents(node):
            e = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
            return e.x, e.y, e.width, e.height
        return label.name, extents(label), extents(ok)


def centre(rectangle):
    x, y, width, height = rectangle
    return x + width // 2, y + height // 2


def long_texts(calc, shots):
    """Entries of every length: the box within the work area, OK within it
    and clicked."""
    area = x11.work_area(calc.env)
    scale = f"x{calc.scale}"
    for length in LENGTHS:
        calc.click_key("CE")
        calc.click_key("7")
        # Enter held down clicks "7" again with each repeat: the fastest way
        # in that a user has, and xdotool's own pace is as quick as the
        # program takes keys.
        calc.press("--delay", "0", "--repeat", str(length - 33), "Return")
        # "+" by the keyboard too (Tab from "7" passes "8" and "9"): with
        # accessibility on, Qt's bridge holds each key until the registry
        # answers, and a click would overtake the Returns still waiting.
        calc.press("Tab", "Tab", "Tab", "Return")
        box = calc.box()
        text, _, ok = calc.box_parts()
        check(text == message(length), f"{length} characters {scale}: a screen reader gets the "
              f"whole text ({len(text)} characters)")
        outer = x11.geometry(calc.env, x11.frame(calc.env, box))
        check(x11.inside(outer, area), f"{length} characters {scale}: the box {outer} lies in the "
              f"work area {area}")
        check(x11.inside(ok, area) and x11.inside(ok, outer),
              f"{length} characters {scale}: OK {ok} lies in the box and the work area")
        pixels.save(calc.env, None, os.path.join(shots, f"error-box-{length}-{scale}.png"), box,
                    "the screen")
        calc.click_at(*centre(ok))
        calc.gone(box, f"{length} characters {scale}: a click at OK's centre closed the box")
        calc.main_window_has_the_keys()


def sent_away_and_back(calc, box, send_away, bring_back):
    """Sends the box away with send_away(box) and brings it back with
    bring_back(box); returns once it is back where it was and on top, as the
    window manager draws it."""
    env = calc.env
    place = x11.geometry(env, x11.frame(env, box))
    send_away(box)
    bring_back(box)
    # Openbox draws the way back from a minimise as a growing frame: until it
    # has done so, a click at OK's place falls on the desktop beneath.
    wait_for(lambda: x11.viewable(env, box) and x11.geometry(env, x11.frame(env, box)) == place
             and x11.stacking(env)[-1] == box, f"the box back on top at its place {place}",
             interval=0.01)


def returns(calc, other):
    """The first click on OK closes a box brought back, at once or later, and
    the keys work on; brought back, the box has the keys. `other` is another
    program's window, as large as the screen."""
    env = calc.env
    run(env, "xdotool", "windowactivate", str(calc.window))
    wait_for(lambda: x11.stacking(env)[-1] == calc.window, "the main window over the other")
    calc.click_key("7")
    calc.click_key("/")
    # Each "=" from here on divides 7 by 0 again, and the focus stays on it.
    calc.click_key("=")

    def minimise(box):
        run(env, "xdotool", "windowminimize", str(box))
        wait_for(lambda: not x11.viewable(env, box), "the box minimised")

    def cover(box):
        run(env, "xdotool", "windowactivate", str(other))
        wait_for(lambda: x11.active(env) == other and
                 x11.stacking(env).index(other) > x11.stacking(env).index(box),
                 "the other program's window over the box")

    def activate_main(box):
        run(env, "xdotool", "windowactivate", str(calc.window))

    def activate_box(box):
        run(env, "xdotool", "windowactivate", str(box))
    ways = [("minimised, then the main window activated", minimise, activate_main),
            ("minimised, then the box activated", minimise, activate_box),
            ("covered by another program, then the main window activated", cover, activate_main)]
    for what, send_away, bring_back in ways:
        for gap in GAPS:
            for attempt in range(1, ATTEMPTS + 1):
                box = calc.box()
                _, _, ok = calc.box_parts()
                calc.move_to(*centre(ok))
                sent_away_and_back(calc, box, send_away, bring_back)
                time.sleep(gap)
                run(env, "xdotool", "click", "1")
                calc.gone(box, f"{what}: a click {gap} s after the box was back closed it "
                          f"(try {attempt})")
                calc.main_window_has_the_keys()
                calc.press("Return")
    for key in ("Return", "space", "Escape"):
        for what, send_away, bring_back in ways:
            box = calc.box()
            sent_away_and_back(calc, box, send_away, bring_back)
            wait_for(lambda: x11.focused(env) == box, "the keyboard focus in the box")
            calc.press(key)
            calc.gone(box, f"{what}: {key} closed the box")
            calc.main_window_has_the_keys()
            calc.press("Return")
    return calc.box()


def text_keeps_no_keys(calc, box):
    """A click and a drag on the text: OK keeps the keys."""
    _, text, _ = calc.box_parts()
    x, y, width, height = text
    calc.click_at(*centre(text))
    calc.move_to(x + 2, y + 2)
    run(calc.env, "xdotool", "mousedown", "1")
    calc.move_to(x + width - 2, y + height - 2)
    run(calc.env, "xdotool", "mouseup", "1")
    calc.press("space")
    calc.gone(box, "after a click and a drag on the text, Space closed the box")
    calc.main_window_has_the_keys()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vortela", required=True)
    parser.add_argument("--design", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    vortela = os.path.abspath(args.vortela)
    shots = os.path.abspath(args.out)
    window = design.load(args.design)

    def body(desktop):
        os.makedirs(shots, exist_ok=True)
        for scale in (1, 2):
            calc = Calculator(desktop, vortela, window.caption, window.keys, scale)
            try:
                long_texts(calc, shots)
                if scale == 1:
                    other = desktop.start(["xlogo", "-geometry", "1024x768+0+0"],
                                          stderr=subprocess.DEVNULL)
                    cover_window = int(desktop.wait_window("^xlogo$"))
                    text_keeps_no_keys(calc, returns(calc, cover_window))
                    desktop.end(other)
                desktop.close(calc.window)
                check(desktop.wait_exit(calc.program, 20) == 0, f"the program ended at scale {scale}")
            finally:
                desktop.end(calc.program)

    return run_test(body, tools=TOOLS)


if __name__ == "__main__":
    sys.exit(main())
