#!/usr/bin/python3
"""The real vortela as a native Wayland window in the frame Qt draws itself,
on a compositor that frames no windows and has no Xwayland: weston, its
desktop shell, shown in a window of a private Xvfb (weston's X11 backend),
where xdotool's clicks reach it as a user's. The maximise button of Qt's
frame is clicked: the program asks the compositor to maximise (WAYLAND_DEBUG
shows set_maximized), goes back to its size, and runs on: 7 + 5 = still
shows 12 to a screen reader. Leaves weston-frame.png (the frame) and
weston-after.png in --out.

    /usr/bin/python3 wayland_frame_e2e.py --vortela BUILD/ui/vortela --design BUILD/design.json \\
        --out BUILD/tests/e2e/weston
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
from desktop import check, run, run_test, wait_for  # noqa: E402

BACKGROUND = (0x20, 0x40, 0x60)
# Qt's own frame (its "bradient" decoration, Qt 6.4): 3 pixels at the sides
# and the bottom, a 30-pixel title bar whose buttons, 18 pixels wide and 5
# apart, end 8 pixels before the right edge: close, maximise, minimise.
FRAME_LEFT, FRAME_TOP = 3, 30


def screenshot(env, path=None):
    ppm = pixels.settled(lambda: subprocess.run(["import", "-window", "root", "-depth", "8",
                                                 "ppm:-"], env=env, check=True,
                                                capture_output=True).stdout, "the screen")
    if path:
        subprocess.run(["convert", "ppm:-", path], input=ppm, env=env, check=True)
    return pixels.Image(ppm)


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


def click(env, x, y):
    # Weston follows the X pointer by its motion events: a move to somewhere
    # else first, so that the move to the target is one.
    run(env, "xdotool", "mousemove", "--sync", str(x + 20), str(y + 20))
    run(env, "xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")


def display_text(pid):
    import pyatspi
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except Exception:
            continue
        stack = [app]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            if node.getRoleName() == "label":
                return node.name
            stack.extend(node)
    return None


def wayland_frame(vortela, layout, out, desktop):
    env = desktop.env
    runtime = env["XDG_RUNTIME_DIR"]
    config = os.path.join(env["HOME"], "weston.ini")
    with open(config, "w") as ini:
        # A plain background, no panel, nothing that moves.
        ini.write("[shell]\npanel-position=none\nbackground-color=0xff204060\nlocking=false\n"
                  "animation=none\nstartup-animation=none\n")
    desktop.start(["weston", "--backend=x11-backend.so", "--shell=desktop-shell.so",
                            "--socket=vortela-weston", "--idle-time=0", "--config=" + config,
                            "--width=900", "--height=700"], stdout=desktop.log("weston"),
                           stderr=subprocess.STDOUT)
    # Weston's output, a window on the X display (named for xwininfo, not
    # for xdotool).
    output_window = wait_for(lambda: (lambda m: m and m.group(1))(re.search(
        r'(0x[0-9a-f]+) "Weston Compositor', run(env, "xwininfo", "-root", "-children"))),
        "weston's output window")
    info = run(env, "xwininfo", "-id", output_window)
    output = tuple(int(re.search(name + r":\s+(-?\d+)", info).group(1)) for name in
                   ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    wait_for(lambda: os.path.exists(os.path.join(runtime, "vortela-weston")), "weston's socket")
    # Weston's pointer out of the way, in the corner the search leaves out.
    click_free = [str(output[0] + 2), str(output[1] + 2)]
    run(env, "xdotool", "mousemove", "--sync", str(output[0] + 30), str(output[1] + 30))
    run(env, "xdotool", "mousemove", "--sync", *click_free)

    log = os.path.join(out, "wayland-debug.log")
    # No X display: weston has no Xwayland, and the program is to use
    # weston alone.
    with open(log, "w") as debug:
        program = desktop.start([vortela], env={"DISPLAY": "", "WAYLAND_DISPLAY": "vortela-weston",
                                                "XDG_SESSION_TYPE": "wayland",
                                                "WAYLAND_DEBUG": "client"},
                                stdout=debug, stderr=subprocess.STDOUT)
    try:
        wait_for(lambda: f'set_title("{layout.caption}")' in open(log).read(),
                 "the window's title on Wayland")
        framed = (layout.width + 2 * FRAME_LEFT, layout.height + FRAME_TOP + FRAME_LEFT)
        x, y, width, height = wait_for(
            lambda: (lambda r: r if r and r[2:] == framed else None)(
                window_rectangle(screenshot(env), output)), "the window in Qt's frame on weston")
        screenshot(env, os.path.join(out, "weston-frame.png"))
        right = x + width
        click(env, right - 8 - 18 - 5 - 9, y + 15)
        wait_for(lambda: "set_maximized()" in open(log).read(),
                 "the click on the maximise button")
        run(env, "xdotool", "mousemove", "--sync", *click_free)
        wait_for(lambda: "unset_maximized()" in open(log).read(), "the window back to normal")
        running = program.poll() is None
        check(running, "the maximise button clicked, the program still runs"
              + ("" if running else ": " + open(log).read()[-600:]))
        x, y, _, _ = wait_for(
            lambda: (lambda r: r if r and r[2:] == framed else None)(
                window_rectangle(screenshot(env), output)), "the window at its size again")
        check(True, f"the window at its size again: {width}x{height} with its frame")

        for caption in ("7", "+", "5", "="):
            key = layout.keys[caption]
            click(env, x + FRAME_LEFT + key.left + key.width // 2,
                  y + FRAME_TOP + key.top + key.height // 2)
        run(env, "xdotool", "mousemove", "--sync", *click_free)
        shown = wait_for(lambda: display_text(program.pid) == "12" and "12",
                         "the display to read 12 after 7 + 5 =")
        check(shown == "12", "after the click on maximise, 7 + 5 = still shows 12")
        screenshot(env, os.path.join(out, "weston-after.png"))
        check(program.poll() is None, "the program runs on")
    finally:
        desktop.end(program)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vortela", required=True)
    parser.add_argument("--design", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    layout = design.load(args.design)
    os.makedirs(args.out, exist_ok=True)
    vortela, out = os.path.abspath(args.vortela), os.path.abspath(args.out)
    return run_test(lambda d: wayland_frame(vortela, layout, out, d),
                    tools=["weston", "xwininfo", "import", "convert"], kind="x11")


if __name__ == "__main__":
    sys.exit(main())
