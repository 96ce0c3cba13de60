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
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import design  # noqa: E402
import pixels  # noqa: E402
import x11  # noqa: E402
from desktop import KINDS, check, run, run_test, wait_for  # noqa: E402
from desktop import find_window as find_shown_window  # noqa: E402
from scales import every_scale, scaled  # noqa: E402
from screen_reader import ScreenReader  # noqa: E402

# The window's design (design.load: tools/print-design's design.json), which
# main() loads.
DESIGN = None
TOOLS = ["xdotool", "xwininfo", "xprop", "import", "convert", "wmctrl"]


def caption_pattern():
    return "^" + re.escape(DESIGN.caption) + "$"


def find_window(env):
    """The shown window with the design's caption, or None."""
    return find_shown_window(env, caption_pattern())


def e2e(vortela, screenshot, desktop):
    env = desktop.env
    reader = ScreenReader()
    program = desktop.start([vortela, "-reverse", "-style", "windows", "--help"])
    try:
        window = desktop.wait_window(caption_pattern(), program)
        x, y, width, height = wait_for(
            lambda: (lambda g: g if g[2] == DESIGN.width else None)(x11.geometry(env, window)),
            "the window's size")
        left, right, top, bottom = x11.frame_extents(env, window)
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
            actions = x11.allowed_actions(env, window)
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

        pixels.save(env, (x - left, y - top, DESIGN.width + left + right,
                          DESIGN.height + top + bottom), screenshot, window, "the window")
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
    x, y, _, _ = x11.geometry(env, window)
    # The keys "8" and "9" and the display, which the box leaves in sight.
    untouched = [(x + k.left, y + k.top, k.width, k.height)
                 for k in (DESIGN.keys["8"], DESIGN.keys["9"], DESIGN.display)]

    def look():
        return [pixels.capture(env, r, window, "the keys and the display").data
                for r in untouched]
    before = look()
    click_key("+")
    main = int(window)
    box = wait_for(lambda: next((w for w in x11.managed(env) if w != main), None), "the error box")
    wait_for(lambda: x11.viewable(env, box), "the error box on screen")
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
    check(look() == before, "under the box the keys and the display look as before")
    pixels.save(env, None, os.path.join(shots, "error-box-long-text.png"), box, "the error box")

    # A window manager that minimises the box all the same (openbox; mutter
    # offers no minimise for it): using the main window (a click, if it is
    # still shown, then activating it as a task bar would) brings the box
    # back with the keyboard focus.
    if "MINIMIZE" in x11.allowed_actions(env, box):
        run(env, "xdotool", "windowminimize", str(box))
        wait_for(lambda: not x11.viewable(env, box), "the box minimised")
        check(True, "the window manager minimised the box")
    heard_before = len(reader.heard)
    if x11.viewable(env, main):
        click_key("5")
    run(env, "xdotool", "windowactivate", str(main))
    wait_for(lambda: x11.viewable(env, box) and x11.active(env) == box, "the box back in front")
    wait_for(lambda: int(run(env, "xdotool", "getwindowfocus").strip()) == box,
             "the keyboard focus in the box")
    check(int(run(env, "xdotool", "getwindowfocus").strip()) == box,
          "the box is back in front with the keyboard focus")
    pixels.save(env, None, os.path.join(shots, "error-box-back.png"), box, "the error box")
    reader.pump_until(lambda: True, "the events so far")
    check(display.name == shown, "the clicks on the main window did nothing")
    run(env, "xdotool", "key", "Return")
    wait_for(lambda: box not in x11.managed(env), "the box closed by Enter")
    wait_for(lambda: x11.active(env) == main, "the main window active again")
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
            lambda: (lambda g: g if g[2] == client_size[0] else None)(x11.geometry(env, window)),
            f"the window's size {what}")
        left, _, top, _ = x11.frame_extents(env, window)
        check((x - left, y - top, width, height) == (DESIGN.left, DESIGN.top) + client_size,
              f"{what} the outer corner ({x - left}, {y - top}) is ({DESIGN.left}, {DESIGN.top}),"
              f" the client area {width}x{height}")
        desktop.close(window)
        check(desktop.wait_exit(program, 20) == 0, "the program ended " + what)
    finally:
        desktop.end(program)


def placed_at_every_scale(vortela, desktop):
    for what, factor, variables in every_scale(desktop.env, unscaled=False):
        size = scaled((0, 0, DESIGN.width, DESIGN.height), factor=factor)[2:]
        opens_at_its_place(vortela, desktop, "at " + what, size, **variables)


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
    global DESIGN
    DESIGN = design.load(args.design)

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
