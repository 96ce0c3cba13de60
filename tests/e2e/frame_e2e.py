#!/usr/bin/python3
"""The window's dialog frame under the window manager of one of Debian's
desktops (tests/lib/desktop.py's WINDOW_MANAGERS), each on its own Xvfb:

  - the title is the caption; the manager puts a title bar on it
    (_NET_FRAME_EXTENTS) and offers to close and move the window, never to
    minimise, maximise, resize or make it full-screen
    (_NET_WM_ALLOWED_ACTIONS), but for what KNOWN_TO_IGNORE says it does
    whatever the window asks;
  - it keeps its task-bar entry and its place in Alt+Tab: a normal window,
    not left out of task bars or pagers;
  - asked by the manager to maximise, to fill the screen and to take another
    size, it keeps its size and its normal state;
  - the error box of 1 / 0 = stands in front of it, active, transient for it;
    after OK the window is active again;
  - closed through the manager, the program ends with exit code 0.

Leaves a screenshot of the window, frame-MANAGER.png, and of the screen
with the error box, error-box-MANAGER.png, in --out; look at them for what
no property tells: the caption whole and no icon in the title bar.
With --manager kwin_wayland the same, as far as KWin's scripts tell it, on
KWin's headless Wayland session with no X display.

    /usr/bin/python3 frame_e2e.py --vortela BUILD/ui/vortela --design BUILD/design.json \\
        --manager xfwm4 --out BUILD/tests/e2e/frames
Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import design  # noqa: E402
from desktop import WINDOW_MANAGERS, check, run, run_test, wait_for  # noqa: E402
from pixels import settled  # noqa: E402

# What a manager offers whatever the window asks (the README says so too):
# openbox lets every window be minimised and made full-screen, xfwm4 and
# icewm every window be made full-screen, KWin every window with a task-bar
# entry be minimised. The window goes back to its size when made
# full-screen, or resized by a manager that ignores its size (icewm,
# fluxbox).
KNOWN_TO_IGNORE = {
    "openbox": {"MINIMIZE", "FULLSCREEN"},
    "xfwm4": {"FULLSCREEN"},
    "icewm": {"FULLSCREEN"},
    "kwin_x11": {"MINIMIZE"},
}
NEVER_OFFERED = {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE", "FULLSCREEN"}
SCREEN_FILLING = {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_HORZ",
                  "_NET_WM_STATE_MAXIMIZED_VERT"}
# How long a manager is given to act on a request it may as well refuse.
SETTLE_SECONDS = 1.5


def atoms(env, window, name):
    out = run(env, "xprop", "-id", str(window), name)
    return set(re.findall(r"_NET_WM_\w+", out.split("=", 1)[1])) if "=" in out else set()


def client_size(env, window):
    info = run(env, "xwininfo", "-id", str(window))
    return tuple(int(re.search(name + r":\s+(\d+)", info).group(1)) for name in ("Width", "Height"))


def client_origin(env, window):
    info = run(env, "xwininfo", "-id", str(window))
    return tuple(int(re.search(r"Absolute upper-left " + axis + r":\s+(-?\d+)", info).group(1))
                 for axis in "XY")


def frame_extents(env, window):
    out = run(env, "xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
    values = [int(v) for v in re.findall(r"\d+", out.split("=", 1)[1])] if "=" in out else []
    return tuple(values) if len(values) == 4 else None


def client_windows(env):
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+",
                                           run(env, "xprop", "-root", "_NET_CLIENT_LIST"))]


def active_window(env):
    found = re.findall(r"0x[0-9a-f]+", run(env, "xprop", "-root", "_NET_ACTIVE_WINDOW"))
    return int(found[0], 16) if found else 0


def frame_e2e(vortela, layout, manager, out, desktop):
    env = desktop.env
    program = desktop.start([vortela])
    try:
        window = int(desktop.wait_window("^" + re.escape(layout.caption) + "$", program))
        size = (layout.width, layout.height)
        wait_for(lambda: client_size(env, window) == size and frame_extents(env, window),
                 "the window framed at its size")
        check(f'"{layout.caption}"' in run(env, "xprop", "-id", str(window), "_NET_WM_NAME"),
              "the title is " + layout.caption)
        left, right, top, bottom = frame_extents(env, window)
        check(top > max(left, bottom), f"a title bar above the window (frame {left}, {right}, "
              f"{top}, {bottom})")
        actions = {a[len("_NET_WM_ACTION_"):]
                   for a in atoms(env, window, "_NET_WM_ALLOWED_ACTIONS")}
        ignored = KNOWN_TO_IGNORE.get(manager, set())
        check({"CLOSE", "MOVE"} <= actions and not actions & (NEVER_OFFERED - ignored),
              f"{manager} offers to close and move the window, not to "
              + ", ".join(sorted(NEVER_OFFERED - ignored)) + ": " + ", ".join(sorted(actions)))
        types = atoms(env, window, "_NET_WM_WINDOW_TYPE")
        states = atoms(env, window, "_NET_WM_STATE")
        check(types == {"_NET_WM_WINDOW_TYPE_NORMAL"} and
              not states & {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"},
              "a normal window, in task bars, pagers and Alt+Tab: "
              + ", ".join(sorted(types | states)))
        requests = {"maximise": ["-b", "add,maximized_vert,maximized_horz"],
                    "fill the screen": ["-b", "add,fullscreen"],
                    "take another size": ["-e", "0,-1,-1,400,300"]}
        for what, request in requests.items():
            run(env, "wmctrl", "-i", "-r", str(window), *request)
            # A manager that refuses shows nothing; one that obeys shows the
            # state or the size before the window puts itself back.
            deadline = time.monotonic() + SETTLE_SECONDS
            while time.monotonic() < deadline and client_size(env, window) == size and \
                    not atoms(env, window, "_NET_WM_STATE") & SCREEN_FILLING:
                time.sleep(0.1)
            wait_for(lambda: client_size(env, window) == size and
                     not atoms(env, window, "_NET_WM_STATE") & SCREEN_FILLING,
                     f"the window back at {size[0]}x{size[1]} after the request to {what}")
            check(True, f"asked to {what}, the window keeps its size and its normal state")

        # A compositing manager (KWin, mutter) shows the window only once it
        # has painted it; by now it has.
        x, y = client_origin(env, window)
        shot = settled(lambda: subprocess.run(
            ["import", "-window", "root", "-crop",
             f"{layout.width + left + right}x{layout.height + top + bottom}+{x - left}+{y - top}",
             "+repage", "-depth", "8", "ppm:-"], env=env, check=True, capture_output=True).stdout)
        subprocess.run(["convert", "ppm:-", os.path.join(out, f"frame-{manager}.png")],
                       input=shot, check=True)

        # 1 / 0 = : the error box, in front.
        for caption in ("1", "/", "0", "="):
            key = layout.keys[caption]
            run(env, "xdotool", "mousemove", "--sync", str(x + key.left + key.width // 2),
                str(y + key.top + key.height // 2), "click", "1")
        # The program's other window: transient for the main one (some
        # managers list windows of their own among the clients).
        def transient_for_main(w):
            return f"window id # {window:#x}" in run(env, "xprop", "-id", str(w),
                                                      "WM_TRANSIENT_FOR")
        box = wait_for(lambda: next((w for w in client_windows(env)
                                     if w != window and transient_for_main(w)), None),
                       "the error box, transient for the window")

        def stacking():
            return [int(w, 16) for w in re.findall(
                r"0x[0-9a-f]+", run(env, "xprop", "-root", "_NET_CLIENT_LIST_STACKING"))]
        wait_for(lambda: active_window(env) == box and
                 stacking().index(box) > stacking().index(window), "the error box active in front")
        check(True, "the error box stands in front of the window, active, transient for it")
        run(env, "import", "-window", "root", os.path.join(out, f"error-box-{manager}.png"))
        wait_for(lambda: int(run(env, "xdotool", "getwindowfocus").strip()) == box,
                 "the keyboard focus in the box")
        run(env, "xdotool", "key", "Return")
        wait_for(lambda: box not in client_windows(env), "the box closed by Enter")
        wait_for(lambda: active_window(env) == window, "the window active again")

        desktop.close(window)
        code = desktop.wait_exit(program)
        check(code == 0, f"closed through {manager}, the program ended with exit code {code}")
    finally:
        desktop.end(program)


# What KWin's scripts know of the program's windows, one JSON object each.
KWIN_FACTS = """
const clients = workspace.clientList();
for (let i = 0; i < clients.length; ++i) {
    const c = clients[i];
    if (c.pid == %d) {
        say(JSON.stringify({caption: c.caption, closeable: c.closeable,
                            minimizable: c.minimizable, maximizable: c.maximizable,
                            resizeable: c.resizeable, fullScreen: c.fullScreen,
                            skipTaskbar: c.skipTaskbar, skipSwitcher: c.skipSwitcher,
                            width: c.bufferGeometry.width, height: c.bufferGeometry.height}));
    }
}
"""
# Run on the program's main window, c.
KWIN_ON_WINDOW = """
const clients = workspace.clientList();
for (let i = 0; i < clients.length; ++i) {
    const c = clients[i];
    if (c.pid == %d && c.caption == %s) { %s }
}
"""


def kwin_wayland_frame(vortela, layout, desktop):
    """The same on KWin's Wayland session, with no X display: a native
    Wayland window in KWin's frame, seen through KWin's scripts (no input
    reaches a headless KWin, so the error box is left to the X11 managers)."""
    program = desktop.start([vortela])
    try:
        def facts():
            found = [json.loads(line) for line in desktop.kwin_script(KWIN_FACTS % program.pid)]
            return found[0] if len(found) == 1 else None

        def on_window(action):
            desktop.kwin_script(KWIN_ON_WINDOW % (program.pid, json.dumps(layout.caption), action))

        size = (layout.width, layout.height)
        window = wait_for(facts, "the window on KWin")
        check(window["caption"] == layout.caption, "the title is " + window["caption"])
        # KWin gives every window in its task bar a minimise button.
        check(window["closeable"] and not window["maximizable"] and not window["resizeable"],
              f"KWin offers to close the window, not to maximise or resize it: {window}")
        check(not window["skipTaskbar"] and not window["skipSwitcher"],
              "in the task bar and in Alt+Tab")
        check((window["width"], window["height"]) == size, f"the window is {size[0]}x{size[1]}")
        requests = {"maximise": "c.setMaximize(true, true);",
                    "fill the screen": "c.fullScreen = true;",
                    "take another size": "c.frameGeometry = {x: c.x, y: c.y, width: 400, "
                                         "height: 300};"}
        for what, action in requests.items():
            on_window(action)
            deadline = time.monotonic() + SETTLE_SECONDS
            while time.monotonic() < deadline and (lambda f: f and not f["fullScreen"] and (
                    f["width"], f["height"]) == size)(facts()):
                time.sleep(0.1)
            wait_for(lambda: (lambda f: f and not f["fullScreen"] and
                              (f["width"], f["height"]) == size)(facts()),
                     f"the window back at {size[0]}x{size[1]} after the request to {what}")
            check(program.poll() is None,
                  f"asked to {what}, the window keeps its size, and the program runs on")
        on_window("c.closeWindow();")
        code = desktop.wait_exit(program)
        check(code == 0, f"closed through KWin, the program ended with exit code {code}")
    finally:
        desktop.end(program)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vortela", required=True)
    parser.add_argument("--design", required=True)
    parser.add_argument("--manager", choices=sorted(WINDOW_MANAGERS) + ["kwin_wayland"],
                        required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    layout = design.load(args.design)
    os.makedirs(args.out, exist_ok=True)
    vortela, out = os.path.abspath(args.vortela), os.path.abspath(args.out)
    if args.manager == "kwin_wayland":
        return run_test(lambda d: kwin_wayland_frame(vortela, layout, d), kind=args.manager,
                        accessibility=False)
    return run_test(lambda d: frame_e2e(vortela, layout, args.manager, out, d),
                    tools=["xwininfo", "import"], kind=args.manager, screen="1280x1024",
                    accessibility=False)


if __name__ == "__main__":
    sys.exit(main())
