#!/usr/bin/python3
"""The real vortela as a native Wayland window where the compositor frames
no windows, in the frame the program draws itself.

--compositor weston: weston's desktop shell without Xwayland, shown in a
window of a private Xvfb (weston's X11 backend), where xdotool's clicks and
keys reach it as a user's:
  - the frame: a one-pixel border and a title bar around the client area of
    the design's size; to a screen reader, a title bar named by the whole
    caption that holds one button, "Close" (no minimise, no maximise);
  - a drag on the title bar moves the window; 7 + 5 = shows 12;
  - 7 / = (7 divided by 0) brings the error box in the same frame, whose Close closes it;
  - the Close of the main window ends the program with 0, and in a second
    run Alt+F4 does;
  - a user who picks Qt's own frame (QT_WAYLAND_DECORATION=bradient) gets
    it, and a click on its maximise button neither ends the program nor
    keeps it from adding: 7 + 5 = still shows 12.
Leaves weston-frame.png, weston-error.png and weston-qt-frame.png in --out.

--compositor mutter: GNOME's compositor, headless, with QT_QPA_PLATFORM=
wayland (the user's own choice of a native window there): the same title bar
to a screen reader, and its Close, pressed through AT-SPI, ends the program
with 0.

    /usr/bin/python3 wayland_frame_e2e.py --compositor weston --vortela BUILD/ui/vortela \\
        --design BUILD/design.json --out BUILD/tests/e2e/weston
Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import design  # noqa: E402
import pixels  # noqa: E402
from desktop import Failed, check, run, run_test, wait_for  # noqa: E402
from screen_reader import ScreenReader  # noqa: E402

BACKGROUND = (0x20, 0x40, 0x60)
# The drawn frame: a border of one pixel on every side, a title bar at least
# this high (it grows with the title font).
BORDER, LOWEST_BAR = 1, 24
# Qt's own frame (its "bradient" decoration, Qt 6.4): 3 pixels at the sides
# and the bottom, a 30-pixel title bar whose buttons, 18 pixels wide and 5
# apart, end 8 pixels before the right edge: close, maximise, minimise.
QT_FRAME_SIDE, QT_FRAME_TOP = 3, 30


def screenshot(env, path=None):
    if path:
        return pixels.save(env, None, path, what="the screen")
    return pixels.capture(env, what="the screen")


def window_rectangle(shot, output):
    """The rectangle of what is not weston's background on its output: the
    window and its frame (weston's pointer, in the top-left corner, left
    out); None while there is nothing."""
    ox, oy, width, height = output
    xs, ys = [], []
    for y in range(oy, oy + height, 1):
        row = shot.pixels(ox, y, width, 1)
        found = [x for x, p in enumerate(row) if p != BACKGROUND and (x > 40 or y - oy > 40)]
        if found:
            xs += [found[0], found[-1]]
            ys.append(y - oy)
    if not xs:
        return None
    return ox + min(xs), oy + min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def placed(shot, output, size):
    """Where on the output a window of this size (its frame included) stands,
    found by its border: its top and bottom rows are each one run of a
    colour other than the background, exactly as wide as the window, one
    above the other. None while there is none."""
    ox, oy, width, height = output
    w, h = size

    def runs(y):
        row = shot.pixels(ox, y, width, 1)
        found, start = {}, 0
        for x in range(1, width + 1):
            if x == width or row[x] != row[start]:
                if x - start == w and row[start] != BACKGROUND:
                    found[ox + start] = row[start]
                start = x
        return found
    for y in range(oy, oy + height - h + 1):
        for x, colour in runs(y).items():
            if runs(y + h - 1).get(x) == colour:
                return x, y
    return None


def move_to(env, x, y):
    # Weston follows the X pointer by its motion events: a move to somewhere
    # else first, so that the move to the target is one.
    run(env, "xdotool", "mousemove", "--sync", str(x + 20), str(y + 20))
    run(env, "xdotool", "mousemove", "--sync", str(x), str(y))


def click(env, x, y):
    move_to(env, x, y)
    run(env, "xdotool", "click", "1")


def drag(env, x, y, dx, dy, moving):
    """Presses at (x, y), waits until `moving()` tells that the compositor
    was asked to move the window, then moves the pointer by (dx, dy) and
    lets go: weston moves the window by the motion after that request."""
    move_to(env, x, y)
    run(env, "xdotool", "mousedown", "1")
    wait_for(moving, "the program to hand the move to the compositor")
    steps = 10
    for step in range(1, steps + 1):
        run(env, "xdotool", "mousemove", "--sync", str(x + dx * step // steps),
            str(y + dy * step // steps))
    run(env, "xdotool", "mouseup", "1")


def title_bars(reader, pid):
    """Each title bar of the program's windows as (its name, the names and
    roles of what it holds): a panel beside the window's controls, the one
    that holds a button named "Close"."""
    app = reader.application(pid)
    if app is None:
        return []
    return [(node.name, [(c.getRoleName(), c.name) for c in node if c is not None])
            for node in ScreenReader.descendants(app) if node.getRoleName() == "panel" and
            any(c is not None and c.name == "Close" for c in node)]


def display_text(reader, pid):
    app = reader.application(pid)
    labels = [n.name for n in ScreenReader.descendants(app) if n.getRoleName() == "label"] \
        if app is not None else []
    return labels[0] if labels else None


def check_title_bar(reader, pid, caption, what):
    bars = reader.pump_until(lambda: [b for b in title_bars(reader, pid) if b[0] == caption],
                             f"a title bar named {caption!r} ({what})")
    check(len(bars) == 1 and bars[0][1] == [("push button", "Close")],
          f"{what}: to a screen reader, a title bar {caption!r} that holds one button, "
          f"\"Close\": {bars}")


class Weston:
    """weston's desktop shell on the desktop's Xvfb, and programs on it."""

    def __init__(self, desktop, out):
        self.desktop, self.env, self.out = desktop, desktop.env, out
        config = os.path.join(self.env["HOME"], "weston.ini")
        with open(config, "w") as ini:
            # A plain background, no panel, nothing that moves.
            ini.write("[shell]\npanel-position=none\nbackground-color=0xff204060\n"
                      "locking=false\nanimation=none\nstartup-animation=none\n")
        desktop.start(["weston", "--backend=x11-backend.so", "--shell=desktop-shell.so",
                       "--socket=vortela-weston", "--idle-time=0", "--config=" + config,
                       "--width=900", "--height=700"], stdout=desktop.log("weston"),
                      stderr=subprocess.STDOUT)
        # Weston's output, a window on the X display (named for xwininfo, not
        # for xdotool).
        output_window = wait_for(lambda: (lambda m: m and m.group(1))(re.search(
            r'(0x[0-9a-f]+) "Weston Compositor', run(self.env, "xwininfo", "-root",
                                                      "-children"))), "weston's output window")
        info = run(self.env, "xwininfo", "-id", output_window)
        self.output = tuple(int(re.search(name + r":\s+(-?\d+)", info).group(1)) for name in
                            ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        wait_for(lambda: os.path.exists(os.path.join(self.env["XDG_RUNTIME_DIR"],
                                                     "vortela-weston")), "weston's socket")
        # Weston's pointer out of the way, in the corner the search leaves out.
        self.corner = (self.output[0] + 2, self.output[1] + 2)
        self.away()

    def away(self):
        move_to(self.env, *self.corner)

    def start(self, name, env=None):
        """The program on weston alone (no X display: weston has no
        Xwayland), its Wayland requests logged to name.log in --out."""
        self.away()
        self.log = os.path.join(self.out, name + ".log")
        with open(self.log, "w") as debug:
            return self.desktop.start(
                [self.desktop.vortela], stdout=debug, stderr=subprocess.STDOUT,
                env={"DISPLAY": "", "WAYLAND_DISPLAY": "vortela-weston",
                     "XDG_SESSION_TYPE": "wayland", "WAYLAND_DEBUG": "client", **(env or {})})

    def logged(self):
        return open(self.log).read()

    def window(self, size, what):
        """The rectangle of the one window on the output, once it has this
        size (with its frame)."""
        return wait_for(lambda: (lambda r: r if r and r[2:] == size else None)(
            window_rectangle(screenshot(self.env), self.output)), what)

    def framed(self, layout, what):
        """The main window in its drawn frame: (x, y, width, height, title
        bar's height)."""
        def found():
            r = window_rectangle(screenshot(self.env), self.output)
            if r and r[2] == layout.width + 2 * BORDER and \
                    r[3] >= layout.height + 2 * BORDER + LOWEST_BAR:
                return r
            return None
        x, y, width, height = wait_for(found, what)
        return x, y, width, height, height - layout.height - 2 * BORDER

    def click_key(self, layout, client, caption):
        key = layout.keys[caption]
        click(self.env, client[0] + key.left + key.width // 2,
              client[1] + key.top + key.height // 2)

    def adds(self, layout, client, reader, program, what):
        """7 + 5 = clicked in the client area at `client`: a screen reader
        reads 12 on the display."""
        for caption in ("7", "+", "5", "="):
            self.click_key(layout, client, caption)
        self.away()
        shown = reader.pump_until(lambda: display_text(reader, program.pid) == "12" and "12",
                                  "the display to read 12 after 7 + 5 =")
        check(shown == "12", what)


def drawn_frame(weston, layout, reader):
    env = weston.env
    program = weston.start("drawn-frame")
    try:
        x, y, width, height, bar = weston.framed(layout, "the window in its own frame on weston")
        check(True, f"the client area {layout.width}x{layout.height} in a frame of "
              f"{BORDER} pixel and a title bar {bar} pixels high: {width}x{height}")
        shot = screenshot(env, os.path.join(weston.out, "weston-frame.png"))
        log = weston.logged()
        check("set_maximized" not in log and "set_fullscreen" not in log,
              "nothing asked weston to maximise or fill the screen")
        check_title_bar(reader, program.pid, layout.caption, "the main window")

        # The title bar, dragged, moves the window.
        drag(env, x + 40, y + BORDER + bar // 2, -150, 60,
             lambda: re.search(r"xdg_toplevel@\d+\.move\(", weston.logged()))
        weston.away()
        seen = []

        def moved():
            r = window_rectangle(screenshot(env), weston.output)
            seen[:] = [r]
            return r and r[:2] == (x - 150, y + 60)
        try:
            wait_for(moved, "the window to move", timeout=10)
        except Failed:
            raise Failed(f"a drag on the title bar by (-150, 60) from ({x}, {y}): the window "
                         f"is at {seen}") from None
        check(True, "a drag on the title bar by (-150, 60) moved the window by as much")
        x, y = x - 150, y + 60

        client = (x + BORDER, y + BORDER + bar)
        weston.adds(layout, client, reader, program,
                    "the keys at their places in the client area: 7 + 5 = shows 12")

        # The error box: found on the screen by its size and its border, its
        # close button clicked where screen readers are told it is in the box.
        for caption in ("CE", "7", "/", "="):
            weston.click_key(layout, client, caption)
        weston.away()
        box_caption = reader_box_caption(reader, program.pid)
        check_title_bar(reader, program.pid, box_caption, "the error box")
        box_size = extents(reader, program.pid, box_caption, ("alert", "dialog"))[2:]
        box = wait_for(lambda: placed(screenshot(env), weston.output, box_size),
                       f"the error box, {box_size[0]}x{box_size[1]}, on the screen")
        screenshot(env, os.path.join(weston.out, "weston-error.png"))
        click_close(env, box, extents(reader, program.pid, box_caption, ("push button",), "Close"))
        weston.away()
        reader.pump_until(lambda: program.poll() is not None or not [
            b for b in title_bars(reader, program.pid) if b[0] != layout.caption],
            "the error box to close")
        check(program.poll() is None, "the error box's Close closed it, and the program runs on"
              + ("" if program.poll() is None else f": it ended with {program.returncode}"))

        click_close(env, (x, y), extents(reader, program.pid, layout.caption, ("push button",),
                                         "Close"))
        code = weston.desktop.wait_exit(program, what="the program did not end at its Close")
        check(code == 0, f"the title bar's Close ended the program with {code}")
    finally:
        weston.desktop.end(program)

    program = weston.start("alt-f4")
    try:
        x, y, width, height, bar = weston.framed(layout, "the window in its frame, again")
        # Weston gives the keyboard to the window under a click.
        click(env, x + BORDER + layout.display.left + 5, y + BORDER + bar + layout.display.top + 5)
        run(env, "xdotool", "key", "alt+F4")
        code = weston.desktop.wait_exit(program, what="the program did not end at Alt+F4")
        check(code == 0, f"Alt+F4 ended the program with {code}")
    finally:
        weston.desktop.end(program)


def reader_box_caption(reader, pid):
    """The error box's caption, as its dialog is named."""
    def named():
        app = reader.application(pid)
        return app is not None and next((n.name for n in app
                                         if n is not None and n.getRoleName() in
                                         ("dialog", "alert")), None)
    return reader.pump_until(named, "the error box")


def extents(reader, pid, window, roles, name=None):
    """(x, y, width, height) of the object of the window named `window` with
    one of the roles (and the name, if given), as screen readers are told:
    on Wayland, where no program knows its place, within its window."""
    import pyatspi

    def found():
        app = reader.application(pid)
        for top in (app or []):
            if top is None or top.name != window:
                continue
            for node in [top, *ScreenReader.descendants(top)]:
                if node.getRoleName() in roles and (name is None or node.name == name):
                    e = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
                    return e.x, e.y, e.width, e.height
        return None
    return reader.pump_until(found, f"{name or roles[0]} in {window!r}")


def click_close(env, window_at, close):
    """A click in the middle of the close button at `close` within the
    window whose frame's top-left corner is at `window_at`."""
    click(env, window_at[0] + close[0] + close[2] // 2, window_at[1] + close[1] + close[3] // 2)


def qt_frame(weston, layout, reader):
    """The frame of Qt's own, where the user asks for it: its maximise
    button asks weston to maximise at once, and the window goes back."""
    env = weston.env
    program = weston.start("qt-frame", {"QT_WAYLAND_DECORATION": "bradient"})
    try:
        wait_for(lambda: f'set_title("{layout.caption}")' in weston.logged(),
                 "the window's title on Wayland")
        framed = (layout.width + 2 * QT_FRAME_SIDE, layout.height + QT_FRAME_TOP + QT_FRAME_SIDE)
        x, y, width, height = weston.window(framed, "the window in Qt's frame")
        screenshot(env, os.path.join(weston.out, "weston-qt-frame.png"))
        check(not title_bars(reader, program.pid), "with Qt's frame, no frame of the program's")
        click(env, x + width - 8 - 18 - 5 - 9, y + 15)
        wait_for(lambda: "set_maximized()" in weston.logged(), "the click on the maximise button")
        weston.away()
        wait_for(lambda: "unset_maximized()" in weston.logged(), "the window back to normal")
        running = program.poll() is None
        check(running, "the maximise button clicked, the program still runs"
              + ("" if running else ": " + weston.logged()[-600:]))
        x, y, _, _ = weston.window(framed, "the window at its size again")
        check(True, f"the window at its size again: {width}x{height} with its frame")
        weston.adds(layout, (x + QT_FRAME_SIDE, y + QT_FRAME_TOP), reader, program,
                    "after the click on maximise, 7 + 5 = still shows 12")
        check(program.poll() is None, "the program runs on")
    finally:
        weston.desktop.end(program)


def on_weston(desktop, layout, out):
    reader = ScreenReader()
    weston = Weston(desktop, out)
    drawn_frame(weston, layout, reader)
    qt_frame(weston, layout, reader)


def on_mutter(desktop, layout):
    reader = ScreenReader()
    program = desktop.start([desktop.vortela], env={"QT_QPA_PLATFORM": "wayland"})
    try:
        check_title_bar(reader, program.pid, layout.caption, "the main window on mutter")
        app = reader.application(program.pid)
        close = next(n for n in ScreenReader.descendants(app)
                     if n.getRoleName() == "push button" and n.name == "Close")
        action = close.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        check("Press" in names, f"the Close button can be pressed: {names}")
        action.doAction(names.index("Press"))
        code = desktop.wait_exit(program, what="the program did not end at its Close")
        check(code == 0, f"the title bar's Close ended the program with {code}")
    finally:
        desktop.end(program)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--compositor", choices=["weston", "mutter"], required=True)
    parser.add_argument("--vortela", required=True)
    parser.add_argument("--design", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    layout = design.load(args.design)
    os.makedirs(args.out, exist_ok=True)
    vortela, out = os.path.abspath(args.vortela), os.path.abspath(args.out)

    def body(desktop):
        desktop.vortela = vortela
        if args.compositor == "weston":
            on_weston(desktop, layout, out)
        else:
            on_mutter(desktop, layout)
    if args.compositor == "weston":
        return run_test(body, tools=["weston", "xwininfo", "import", "convert"], kind="x11")
    return run_test(body, kind="gnome")


if __name__ == "__main__":
    sys.exit(main())
