#!/usr/bin/python3
"""The real vortela on a real X server, as a user meets it.

Starts its own Xvfb (on a free display) with openbox, or with --desktop gnome
GNOME's compositor mutter (headless, with its Xwayland, the program started as
a GNOME session on Wayland starts it), then vortela with a command line it
must ignore, and checks: the window opens at its place and size with its
caption (on GNOME, offering to be closed alone); mouse clicks at the keys'
places compute 7 + 5 = 12; a screen reader (AT-SPI) knows the program, one
application, by its title, sees the keys by their spoken names and hears the
display's new text; right and middle clicks leave the focus alone; the error
box for a 433-character text shows it whole, belongs to the main window, has
no task-bar button of its own, leaves the keys' look and states alone, and
comes back when the window manager minimised it and the main window is used;
closing the window through the window manager (the close request a title bar's
close button or Alt+F4 makes) ends the program with exit code 0. Then the
window's place at 1.5 and 2 times the pixels and at Xft.dpi 144, and the title
of a program file named XÉY; on GNOME, that QT_QPA_PLATFORM=wayland still
gives a Wayland window. Leaves a screenshot of the window behind, and beside
it two of the error box: error-box-long-text.png (the whole text, the keys as
they were) and error-box-back.png (back after being minimised).

Run it with Debian's python3 (for pyatspi); tests/lib/desktop.py makes the
display and the D-Bus session, and BUILD/design.json is the window's design
(tools/print-design):
    /usr/bin/python3 window_e2e.py --vortela BUILD/ui/vortela --design BUILD/design.json \
        --screenshot BUILD/tests/e2e/screenshot.png [--desktop gnome]
Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import design  # noqa: E402
from desktop import KINDS, Failed, check, run, run_test, wait_for  # noqa: E402
from desktop import find_window as find_shown_window  # noqa: E402
from pixels import settled  # noqa: E402

# The window's design (design.load: tools/print-design's design.json), which
# main() loads.
DESIGN = None
TOOLS = ["xdotool", "xwininfo", "xprop", "import", "wmctrl"]


def use_design(path):
    """Loads the design (design.json) that this module's checks compare with,
    and returns it."""
    global DESIGN
    DESIGN = design.load(path)
    return DESIGN


def caption_pattern():
    return "^" + re.escape(DESIGN.caption) + "$"


def find_window(env):
    """The shown window with the design's caption, or None."""
    return find_shown_window(env, caption_pattern())


def client_geometry(env, window):
    info = run(env, "xwininfo", "-id", window)
    x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
    y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
    width = int(re.search(r"Width:\s+(\d+)", info).group(1))
    height = int(re.search(r"Height:\s+(\d+)", info).group(1))
    return x, y, width, height


def client_windows(env):
    out = run(env, "xprop", "-root", "_NET_CLIENT_LIST")
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out)]


def active_window(env):
    found = re.findall(r"0x[0-9a-f]+", run(env, "xprop", "-root", "_NET_ACTIVE_WINDOW"))
    return int(found[0], 16) if found else 0


def allowed_actions(env, window):
    """What the window manager offers to do with the window (MOVE, CLOSE...)."""
    return set(re.findall(r"_NET_WM_ACTION_(\w+)",
                          run(env, "xprop", "-id", str(window), "_NET_WM_ALLOWED_ACTIONS")))


def viewable(env, window):
    return "IsViewable" in run(env, "xwininfo", "-id", str(window))


def top_level(env, window):
    """The window's frame: the child of the root that holds it."""
    window = int(window)
    while True:
        tree = run(env, "xwininfo", "-tree", "-id", str(window))
        root, parent = (int(re.search(name + r" window id: (0x[0-9a-f]+)", tree).group(1), 16)
                        for name in ("Root", "Parent"))
        if parent == root:
            return window
        window = parent


def import_image(env, window, x, y, width, height, *output):
    """The screen's pixels in a rectangle over the window. Xwayland has no
    picture of its root window, only of each window: there the rectangle is
    cut from the window's frame."""
    source = "root"
    if env.get("XDG_SESSION_TYPE") == "wayland":
        frame = top_level(env, window)
        info = run(env, "xwininfo", "-id", str(frame))
        x -= int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
        y -= int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
        source = str(frame)
    return subprocess.run(["import", "-window", source, "-crop", f"{width}x{height}+{x}+{y}",
                           "+repage", *output], env=env, check=True, capture_output=True).stdout


def save_png(ppm, path):
    subprocess.run(["convert", "ppm:-", path], input=ppm, check=True)


def picture(env, window, path):
    """The whole screen, once it is drawn; on Xwayland, which has no picture of
    it, the window's frame."""
    wayland = env.get("XDG_SESSION_TYPE") == "wayland"
    source = str(top_level(env, window)) if wayland else "root"
    save_png(settled(lambda: subprocess.run(["import", "-window", source, "-depth", "8", "ppm:-"],
                                            env=env, check=True, capture_output=True).stdout),
             path)


def grab(env, window, x, y, width, height):
    """The screen's pixels in a rectangle over the window, as raw PPM, once
    they are drawn (two captures alike)."""
    return settled(lambda: import_image(env, window, x, y, width, height, "-depth", "8", "ppm:-"))


def frame_extents(env, window):
    out = run(env, "xprop", "-id", window, "_NET_FRAME_EXTENTS")
    values = re.findall(r"\d+", out.split("=", 1)[1]) if "=" in out else []
    left, right, top, bottom = (int(v) for v in values) if len(values) == 4 else (0, 0, 0, 0)
    return left, right, top, bottom


class ScreenReader:
    """What an AT-SPI client sees of the program, and the names it hears change."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.heard = []
        # Touching the registry starts the accessibility bus, so the program
        # finds it when it starts.
        pyatspi.Registry.getDesktop(0).childCount
        pyatspi.Registry.registerEventListener(self._name_changed,
                                               "object:property-change:accessible-name")

    def _name_changed(self, event):
        try:
            if event.source.getRoleName() == "label":
                self.heard.append(event.source.name)
        except Exception:  # the object may be gone already
            pass

    def pump_until(self, condition, what, timeout=15.0):
        """Handles the events that have come until `condition` gives a true
        value, and returns it. The registry learns of new programs by such
        events too, so a wait for one pumps them."""
        deadline = time.monotonic() + timeout
        while True:
            while self.context.pending():
                self.context.iteration(False)
            result = condition()
            if result:
                return result
            if time.monotonic() > deadline:
                raise Failed("timed out waiting for " + what)
            time.sleep(0.02)

    def applications(self, pid):
        """The process's AT-SPI applications."""
        found = []
        for app in self.pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid:
                    found.append(app)
            except Exception:
                pass
        return found

    def application(self, pid):
        return next((app for app in self.applications(pid) if app.childCount > 0), None)

    @staticmethod
    def descendants(node):
        for child in node:
            if child is None:
                continue
            yield child
            yield from ScreenReader.descendants(child)


def e2e(vortela, screenshot, desktop):
    env = desktop.env
    reader = ScreenReader()
    program = desktop.start([vortela, "-reverse", "-style", "windows", "--help"])
    try:
        window = desktop.wait_window(caption_pattern(), program)
        x, y, width, height = wait_for(
            lambda: (lambda g: g if g[2] == DESIGN.width else None)(client_geometry(env, window)),
            "the window's size")
        left, right, top, bottom = frame_extents(env, window)
        check((width, height) == (DESIGN.width, DESIGN.height),
              f"client area {width}x{height} is {DESIGN.width}x{DESIGN.height}")
        check((x - left, y - top) == (DESIGN.left, DESIGN.top),
              f"outer top-left corner ({x - left}, {y - top}) is ({DESIGN.left}, {DESIGN.top})")
        hints = run(env, "xprop", "-id", window, "WM_NORMAL_HINTS", "WM_CLASS", "_NET_WM_NAME")
        check(f'"{DESIGN.caption}"' in hints, "the title bar reads " + DESIGN.caption)
        check(f"minimum size: {DESIGN.width} by {DESIGN.height}" in hints and
              f"maximum size: {DESIGN.width} by {DESIGN.height}" in hints, "the size is fixed")
        # Openbox offers to minimise and to fill the screen whatever the
        # window asks; mutter follows the window.
        if env.get("XDG_CURRENT_DESKTOP") == "GNOME":
            actions = allowed_actions(env, window)
            check("CLOSE" in actions and not actions & {"MINIMIZE", "MAXIMIZE_HORZ",
                                                        "MAXIMIZE_VERT", "RESIZE", "FULLSCREEN"},
                  "the window manager offers to close the window, not to minimise, maximise "
                  "or resize it: " + ", ".join(sorted(actions)))
        title = os.path.basename(vortela).split(".")[0]
        title = title[:1] + title[1:].lower()
        check(f'"{title}"' in hints.split("WM_CLASS", 1)[1], "the window class is the title")

        app = reader.pump_until(lambda: reader.application(program.pid), "the program on AT-SPI")
        check(app.name == title, f"screen readers introduce the program as {app.name!r}")
        apps = reader.applications(program.pid)
        check(len(apps) == 1, f"the process is one AT-SPI application: {[a.name for a in apps]}")
        nodes = list(ScreenReader.descendants(app))
        frames = [n for n in nodes if n.getRoleName() == "frame"]
        check(len(frames) == 1 and frames[0].name == DESIGN.caption, "a screen reader sees the window")
        keys = {n.name for n in nodes if n.getRoleName() == "push button"}
        check(keys == {key.spoken for key in DESIGN.keys.values()}, "the keys have spoken names: " + ", ".join(sorted(keys)))
        labels = [n for n in nodes if n.getRoleName() == "label"]
        check(len(labels) == 1 and labels[0].name == "0", "the display reads 0")

        # Each click is handled before the next: the display shows its text.
        for caption, shown in [("7", "7"), ("+", "0"), ("5", "5"), ("=", "12")]:
            key = DESIGN.keys[caption]
            run(env, "xdotool", "mousemove", "--sync", str(x + key.left + key.width // 2),
                str(y + key.top + key.height // 2))
            run(env, "xdotool", "click", "1")
            reader.pump_until(lambda: labels[0].name == shown,
                              f"the display to read {shown!r} after {caption!r}")
        check(labels[0].name == "12", f"7 + 5 = shows {labels[0].name!r}, 12 expected")
        reader.pump_until(lambda: reader.heard[-1:] == ["12"], "the announcement of 12")
        check(reader.heard[-1:] == ["12"], f"the display's changes were announced: {reader.heard}")

        save_png(grab(env, window, x - left, y - top, DESIGN.width + left + right,
                      DESIGN.height + top + bottom), screenshot)
        check(os.path.getsize(screenshot) > 0, "screenshot written to " + screenshot)

        def key_centre(caption):
            key = DESIGN.keys[caption]
            return str(x + key.left + key.width // 2), str(y + key.top + key.height // 2)

        pointer = [None]

        def click_key(caption, button="1"):
            # A synced move to where the pointer already is waits for a
            # motion that never comes.
            if pointer[0] != key_centre(caption):
                pointer[0] = key_centre(caption)
                run(env, "xdotool", "mousemove", "--sync", *pointer[0])
            run(env, "xdotool", "click", button)

        # Only the left button's press gives a key the focus: after right and
        # middle clicks on "7", Enter still clicks "8". (The program takes
        # its input in order, so each step waits only for what it shows.)
        click_key("8")
        shown = reader.pump_until(lambda: labels[0].name != "12" and labels[0].name,
                                  "the display after 8")
        for button in ("3", "2"):
            click_key("7", button)
        run(env, "xdotool", "key", "Return")
        reader.pump_until(lambda: labels[0].name != shown, "the display after Enter")
        check(labels[0].name == shown + "8",
              f"right and middle clicks left the focus on 8: {shown!r} became {labels[0].name!r}")

        error_box(env, reader, app, window, labels[0], click_key, os.path.dirname(screenshot))

        # Closed as its close button and Alt+F4 close it.
        desktop.close(window)
        code = desktop.wait_exit(program, 20)
        check(code == 0, f"closing the window ended the program with exit code {code}")
    finally:
        desktop.end(program)


def error_box(env, reader, app, window, display, click_key, shots):
    """A 433-character error text: 401 digits typed by holding Enter on "7"."""
    pyatspi = reader.pyatspi
    click_key("CE")
    click_key("7")
    run(env, "xdotool", "key", "--delay", "2", "--repeat", "400", "Return")
    # Input is handled in order: the last Enter comes before the click on
    # "+"; the box's text shows that every one of them counted.
    # A screen reader hears a long display as "…" and its last 64 characters.
    shown = reader.pump_until(lambda: display.name == "\u2026" + "7" * 64 and display.name,
                              "the display to be long")
    x, y, _, _ = client_geometry(env, window)
    # The keys "8" and "9" and the display, which the box leaves in sight.
    untouched = [(x + k.left, y + k.top, k.width, k.height)
                 for k in (DESIGN.keys["8"], DESIGN.keys["9"], DESIGN.display)]
    before = [grab(env, window, *r) for r in untouched]
    click_key("+")
    main = int(window)
    box = wait_for(lambda: next((w for w in client_windows(env) if w != main), None), "the error box")
    wait_for(lambda: viewable(env, box), "the error box on screen")
    reader.pump_until(lambda: any(n.getRoleName() in ("alert", "dialog")
                                  for n in ScreenReader.descendants(app)),
                      "the error box on AT-SPI")

    props = run(env, "xprop", "-id", str(box), "WM_TRANSIENT_FOR", "_NET_WM_STATE",
                "_NET_WM_WINDOW_TYPE", "_MOTIF_WM_HINTS")
    transient = re.search(r"WM_TRANSIENT_FOR\(WINDOW\): window id # (0x[0-9a-f]+)", props)
    check(transient is not None and int(transient.group(1), 16) == main,
          "the box is transient for the main window")
    check("_NET_WM_STATE_SKIP_TASKBAR" in props, "task bars leave the box out")
    check("_NET_WM_WINDOW_TYPE_DIALOG" in props, "the box is a dialog")
    motif = re.search(r"_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = (.*)", props)
    flags, functions = (int(v, 16) for v in motif.group(1).split(", ")[:2])
    check(flags & 1 and not functions & (8 | 16), "the box asks for no minimise or maximise")

    text = "'" + "7" * 401 + "' is not a valid integer value."
    nodes = list(ScreenReader.descendants(app))
    boxes = [n for n in nodes if n.getRoleName() in ("alert", "dialog")]
    check(len(boxes) == 1, "a screen reader sees the box")
    extents = lambda n: n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    inside = lambda a, b: (b.x <= a.x and b.y <= a.y and a.x + a.width <= b.x + b.width and
                           a.y + a.height <= b.y + b.height)
    texts = [n for n in ScreenReader.descendants(boxes[0])
             if n.getRoleName() == "label" and "valid integer" in (n.name or "")]
    check(len(texts) == 1 and texts[0].name == text, "the box's text is the whole 433 characters")
    box_extents = extents(boxes[0])
    check(inside(extents(texts[0]), box_extents), "the text lies inside the box")
    screen = run(env, "xwininfo", "-root")
    screen_width = int(re.search(r"Width:\s+(\d+)", screen).group(1))
    screen_height = int(re.search(r"Height:\s+(\d+)", screen).group(1))
    check(box_extents.x >= 0 and box_extents.y >= 0 and
          box_extents.x + box_extents.width <= screen_width and
          box_extents.y + box_extents.height <= screen_height, "the box fits the screen")
    digits = [n for n in nodes if n.getRoleName() == "push button" and n.name.isdigit()]
    check(len(digits) == 10 and all(n.getState().contains(pyatspi.STATE_SENSITIVE) and
                                    n.getState().contains(pyatspi.STATE_ENABLED) for n in digits),
          "under the box the digit keys are still sensitive")
    check([grab(env, window, *r) for r in untouched] == before,
          "under the box the keys and the display look as before")
    picture(env, box, os.path.join(shots, "error-box-long-text.png"))

    # A window manager that minimises the box all the same (openbox; mutter
    # offers no minimise for it): using the main window (a click, if it is
    # still shown, then activating it as a task bar would) brings the box
    # back with the keyboard focus.
    if "MINIMIZE" in allowed_actions(env, box):
        run(env, "xdotool", "windowminimize", str(box))
        wait_for(lambda: not viewable(env, box), "the box minimised")
        check(True, "the window manager minimised the box")
    heard_before = len(reader.heard)
    if viewable(env, main):
        click_key("5")
    run(env, "xdotool", "windowactivate", str(main))
    wait_for(lambda: viewable(env, box) and active_window(env) == box, "the box back in front")
    wait_for(lambda: int(run(env, "xdotool", "getwindowfocus").strip()) == box,
             "the keyboard focus in the box")
    check(int(run(env, "xdotool", "getwindowfocus").strip()) == box,
          "the box is back in front with the keyboard focus")
    picture(env, box, os.path.join(shots, "error-box-back.png"))
    reader.pump_until(lambda: True, "the events so far")
    check(display.name == shown, "the clicks on the main window did nothing")
    run(env, "xdotool", "key", "Return")
    wait_for(lambda: box not in client_windows(env), "the box closed by Enter")
    wait_for(lambda: active_window(env) == main, "the main window active again")
    click_key("CE")
    reader.pump_until(lambda: display.name == "0", "the display cleared")
    check(display.name == "0", "after the box the program answers")
    # Input is taken in order: had the click on "5" counted, its text would
    # have been announced before the "0".
    check(shown + "5" not in reader.heard[heard_before:],
          "the click under the box was never announced")


def opens_at_its_place(vortela, desktop, what, client_size, **variables):
    """The outer corner at the design's place in the screen's pixels, whatever
    the scale."""
    env = desktop.env
    program = desktop.start([vortela], env=variables)
    try:
        window = desktop.wait_window(caption_pattern(), program)
        x, y, width, height = wait_for(
            lambda: (lambda g: g if g[2] == client_size[0] else None)(client_geometry(env, window)),
            f"the window's size {what}")
        left, _, top, _ = frame_extents(env, window)
        check((x - left, y - top, width, height) == (DESIGN.left, DESIGN.top) + client_size,
              f"{what} the outer corner ({x - left}, {y - top}) is ({DESIGN.left}, {DESIGN.top}),"
              f" the client area {width}x{height}")
        desktop.close(window)
        check(desktop.wait_exit(program, 20) == 0, "the program ended " + what)
    finally:
        desktop.end(program)


def placed_at_every_scale(vortela, desktop):
    env = desktop.env
    scaled = (DESIGN.width * 3 // 2, DESIGN.height * 3 // 2)
    opens_at_its_place(vortela, desktop, "at scale 1.5", scaled, QT_SCALE_FACTOR="1.5")
    opens_at_its_place(vortela, desktop, "at scale 2", (DESIGN.width * 2, DESIGN.height * 2),
                       QT_SCALE_FACTOR="2")
    run(env, "xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
        "Xft.dpi:\t144\n")
    try:
        opens_at_its_place(vortela, desktop, "at Xft.dpi 144", scaled)
    finally:
        run(env, "xprop", "-root", "-remove", "RESOURCE_MANAGER")


def title_beyond_ascii(vortela, desktop):
    """A program file XÉY gets the title Xéy: lowered by Unicode's rules."""
    env = desktop.env
    folder = tempfile.mkdtemp(dir=env["HOME"])
    copy = os.path.join(folder, "XÉY")
    shutil.copy(vortela, copy)
    program = desktop.start([copy])
    try:
        window = desktop.wait_window(caption_pattern(), program)
        names = run(env, "xprop", "-id", window, "_NET_WM_ICON_NAME", "WM_CLASS")
        check('"Xéy"' in names, "the program file XÉY gives the title Xéy: " + names.strip())
        desktop.close(window)
        check(desktop.wait_exit(program, 20) == 0, "XÉY ended")
    finally:
        desktop.end(program)


def users_platform_wins(vortela, desktop):
    """On GNOME the window goes through Xwayland, unless the user asks Qt for
    Wayland: then it is a Wayland window, in Qt's own frame."""
    env = desktop.env
    log = os.path.join(env["HOME"], "wayland-debug.log")
    with open(log, "w") as out:
        program = desktop.start([vortela], env={"QT_QPA_PLATFORM": "wayland",
                                                "WAYLAND_DEBUG": "client"}, stderr=out)
    try:
        wait_for(lambda: f'set_title("{DESIGN.caption}")' in open(log).read(),
                 "the window's title on Wayland")
        check(find_window(env) is None,
              "with QT_QPA_PLATFORM=wayland the window is a Wayland window, not an X11 one")
    finally:
        desktop.end(program)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vortela", required=True)
    parser.add_argument("--design", required=True)
    parser.add_argument("--screenshot", required=True)
    parser.add_argument("--desktop", choices=[k for k in KINDS if k != "x11"],
                        default="openbox")
    args = parser.parse_args()
    vortela = os.path.abspath(args.vortela)
    screenshot = os.path.abspath(args.screenshot)
    use_design(args.design)

    def body(desktop):
        os.makedirs(os.path.dirname(screenshot), exist_ok=True)
        e2e(vortela, screenshot, desktop)
        placed_at_every_scale(vortela, desktop)
        title_beyond_ascii(vortela, desktop)
        if args.desktop == "gnome":
            users_platform_wins(vortela, desktop)

    return run_test(body, tools=TOOLS, kind=args.desktop)


if __name__ == "__main__":
    sys.exit(main())
