"""What an X client can learn of the windows on a display, through the
command-line tools of x11-utils and xdotool: a window's place and size, its
window manager's frame, the windows the window manager manages, the active
window and the one with the keyboard focus, the work area. Each function
takes the environment that names the display (a Desktop's env).

    x, y, width, height = x11.geometry(env, window)       # in the screen's pixels
    x11.geometry(env, x11.frame(env, window))             # with the frame
    x11.managed(env), x11.stacking(env)                   # [window, ...]
    x11.active(env) == window and x11.focused(env) == window
    x11.process(env, window) == program.pid
    x11.inside(x11.geometry(env, x11.frame(env, window)), x11.work_area(env))

Only the Python standard library and those tools.
"""

import re
import subprocess


def _run(env, *args):
    return subprocess.run(args, env=env, check=True, capture_output=True, text=True).stdout


def _info_geometry(info):
    return tuple(int(re.search(pattern, info).group(1)) for pattern in (
        r"Absolute upper-left X:\s+(-?\d+)", r"Absolute upper-left Y:\s+(-?\d+)",
        r"Width:\s+(\d+)", r"Height:\s+(\d+)"))


def geometry(env, window):
    """(x, y, width, height) of the window on the screen, without its border."""
    return _info_geometry(_run(env, "xwininfo", "-id", str(window)))


def viewable(env, window):
    """Whether the window and all that holds it are mapped."""
    return "IsViewable" in _run(env, "xwininfo", "-id", str(window))


def frame(env, window):
    """The child of the root that holds the window: its window manager's frame
    (the window itself when it has none)."""
    window = int(window)
    while True:
        tree = _run(env, "xwininfo", "-tree", "-id", str(window))
        root, parent = (int(re.search(name + r" window id: (0x[0-9a-f]+)", tree).group(1), 16)
                        for name in ("Root", "Parent"))
        if parent == root:
            return window
        window = parent


def managed(env):
    """The windows the window manager manages (_NET_CLIENT_LIST)."""
    out = _run(env, "xprop", "-root", "_NET_CLIENT_LIST")
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out)]


def process(env, window):
    """The process id the window's program gave it (_NET_WM_PID), or None."""
    found = re.search(r"= (\d+)", _run(env, "xprop", "-id", str(window), "_NET_WM_PID"))
    return int(found.group(1)) if found else None


def stacking(env):
    """The managed windows from the bottom of the stack to its top
    (_NET_CLIENT_LIST_STACKING)."""
    out = _run(env, "xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out)]


def active(env):
    """The window the window manager calls active, 0 for none."""
    found = re.findall(r"0x[0-9a-f]+", _run(env, "xprop", "-root", "_NET_ACTIVE_WINDOW"))
    return int(found[0], 16) if found else 0


def focused(env):
    """The window that has the keyboard focus."""
    return int(_run(env, "xdotool", "getwindowfocus").strip())


def work_area(env):
    """(x, y, width, height) of the screen less panels and docks
    (_NET_WORKAREA of the first desktop), the whole screen without it."""
    out = _run(env, "xprop", "-root", "_NET_WORKAREA")
    values = [int(v) for v in re.findall(r"\d+", out.split("=", 1)[1])] if "=" in out else []
    if len(values) >= 4:
        return tuple(values[:4])
    return _info_geometry(_run(env, "xwininfo", "-root"))


def inside(inner, outer):
    """Whether the rectangle inner, (x, y, width, height), lies within outer."""
    x, y, width, height = inner
    left, top, outer_width, outer_height = outer
    return (left <= x and top <= y and x + width <= left + outer_width and
            y + height <= top + outer_height)
