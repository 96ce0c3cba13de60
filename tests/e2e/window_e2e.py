#!/usr/bin/python3
"""The real vortela on a real X server, as a user meets it.

Starts its own Xvfb (on a free display) with openbox, then vortela with a
command line it must ignore, and checks: the window opens at its place and
size with its caption; mouse clicks at the keys' places compute 7 + 5 = 12;
a screen reader (AT-SPI) knows the program by its title, sees the keys by
their spoken names and hears the display's new text; closing the window through the window manager (the close
request a title bar's close button or Alt+F4 makes) ends the program with exit
code 0. Leaves a screenshot of the window behind.

Run it inside a D-Bus session, with Debian's python3 (for pyatspi):
    dbus-run-session -- /usr/bin/python3 window_e2e.py --vortela BUILD/ui/vortela \
        --screenshot BUILD/tests/e2e/screenshot.png
Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

CAPTION = "Vortela V 1.0 Lvx"
OUTER_LEFT, OUTER_TOP = 377, 141
CLIENT_WIDTH, CLIENT_HEIGHT = 176, 204
# Top-left corners of the keys in the client area; every key is 33 x 33.
KEY_PLACES = {
    "7": (12, 40), "8": (52, 40), "9": (92, 40), "CE": (132, 40),
    "4": (12, 80), "5": (52, 80), "6": (92, 80), "X": (132, 80),
    "1": (12, 120), "2": (52, 120), "3": (92, 120), "-": (132, 120),
    "0": (12, 160), "=": (52, 160), "+": (92, 160), "/": (132, 160),
}
SPOKEN_KEYS = {"plus", "minus", "multiply", "divide", "equals", "clear entry",
               "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}
TOOLS = ["Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import", "wmctrl"]


class Failed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failed(what)
    print("ok:", what)


def wait_for(probe, what, timeout=15.0, interval=0.1):
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failed("timed out waiting for " + what)
        time.sleep(interval)


def run(env, *args):
    return subprocess.run(args, env=env, check=True, capture_output=True, text=True).stdout


def start_xvfb(env):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
         "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), env=env, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise Failed("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def display_answers(env):
    return subprocess.run(["xprop", "-root"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def window_manager_running(env):
    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                         capture_output=True, text=True).stdout
    return "window id" in out


def find_window(env):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                          "^" + re.escape(CAPTION) + "$"],
                         env=env, capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def client_geometry(env, window):
    info = run(env, "xwininfo", "-id", window)
    x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
    y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
    width = int(re.search(r"Width:\s+(\d+)", info).group(1))
    height = int(re.search(r"Height:\s+(\d+)", info).group(1))
    return x, y, width, height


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

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.context.pending():
                self.context.iteration(False)
            time.sleep(0.02)

    def application(self, pid):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:
                pass
        return None

    @staticmethod
    def descendants(node):
        for child in node:
            if child is None:
                continue
            yield child
            yield from ScreenReader.descendants(child)


def e2e(vortela, screenshot, env):
    reader = ScreenReader()
    program = subprocess.Popen([vortela, "-reverse", "-style", "windows", "--help"], env=env)
    try:
        window = wait_for(lambda: find_window(env), "the main window")
        x, y, width, height = wait_for(
            lambda: (lambda g: g if g[2] == CLIENT_WIDTH else None)(client_geometry(env, window)),
            "the window's size")
        left, right, top, bottom = frame_extents(env, window)
        check((width, height) == (CLIENT_WIDTH, CLIENT_HEIGHT),
              f"client area {width}x{height} is {CLIENT_WIDTH}x{CLIENT_HEIGHT}")
        check((x - left, y - top) == (OUTER_LEFT, OUTER_TOP),
              f"outer top-left corner ({x - left}, {y - top}) is ({OUTER_LEFT}, {OUTER_TOP})")
        hints = run(env, "xprop", "-id", window, "WM_NORMAL_HINTS", "WM_CLASS", "_NET_WM_NAME")
        check(f'"{CAPTION}"' in hints, "the title bar reads " + CAPTION)
        check(f"minimum size: {CLIENT_WIDTH} by {CLIENT_HEIGHT}" in hints and
              f"maximum size: {CLIENT_WIDTH} by {CLIENT_HEIGHT}" in hints, "the size is fixed")
        title = os.path.basename(vortela).split(".")[0]
        title = title[:1] + title[1:].lower()
        check(f'"{title}"' in hints.split("WM_CLASS", 1)[1], "the window class is the title")

        app = wait_for(lambda: reader.application(program.pid), "the program on AT-SPI")
        check(app.name == title, f"screen readers introduce the program as {app.name!r}")
        nodes = list(ScreenReader.descendants(app))
        frames = [n for n in nodes if n.getRoleName() == "frame"]
        check(len(frames) == 1 and frames[0].name == CAPTION, "a screen reader sees the window")
        keys = {n.name for n in nodes if n.getRoleName() == "push button"}
        check(keys == SPOKEN_KEYS, "the keys have spoken names: " + ", ".join(sorted(keys)))
        labels = [n for n in nodes if n.getRoleName() == "label"]
        check(len(labels) == 1 and labels[0].name == "0", "the display reads 0")

        for caption in ["7", "+", "5", "="]:
            kx, ky = KEY_PLACES[caption]
            run(env, "xdotool", "mousemove", "--sync", str(x + kx + 16), str(y + ky + 16))
            run(env, "xdotool", "click", "1")
            reader.pump(0.15)
        reader.pump(0.5)
        check(labels[0].name == "12", f"7 + 5 = shows {labels[0].name!r}, 12 expected")
        check(reader.heard[-1:] == ["12"], f"the display's changes were announced: {reader.heard}")

        run(env, "import", "-window", "root", "-crop",
            f"{CLIENT_WIDTH + left + right}x{CLIENT_HEIGHT + top + bottom}"
            f"+{x - left}+{y - top}", "+repage", screenshot)
        check(os.path.getsize(screenshot) > 0, "screenshot written to " + screenshot)

        # Ask openbox to close the window (_NET_CLOSE_WINDOW); it sends the
        # window the same WM_DELETE_WINDOW as its close button and Alt+F4, but
        # does not depend on where the keyboard focus is on a busy machine.
        run(env, "wmctrl", "-i", "-c", window)
        try:
            code = program.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise Failed("the program did not end when its window was closed")
        check(code == 0, f"closing the window ended the program with exit code {code}")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def tell_session_bus(env):
    """Services the session bus starts from now on (the accessibility bus and
    its registry) run on this display, with this runtime folder: without it
    they would get no display, and the sockets of every such session under
    ~/.cache/at-spi, where two tests at once would take each other's."""
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    names = {k: env[k] for k in ("DISPLAY", "XDG_RUNTIME_DIR", "HOME")}
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "UpdateActivationEnvironment", GLib.Variant("(a{ss})", (names,)), None,
                  Gio.DBusCallFlags.NONE, -1, None)


@contextlib.contextmanager
def private_desktop():
    """A private X display with openbox on it, in a scratch home; yields the
    environment for the programs to run there. Needs a D-Bus session of its
    own (dbus-run-session), whose accessibility bus then serves this display."""
    with tempfile.TemporaryDirectory(prefix="vortela-e2e-") as home:
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("QT_") and k not in ("WAYLAND_DISPLAY", "DISPLAY")}
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"),
                   XDG_DATA_HOME=os.path.join(home, "data"), LANG="C.UTF-8",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("LC_ALL", None)
        xvfb, display = start_xvfb(env)
        env["DISPLAY"] = display
        os.environ["DISPLAY"] = display  # for pyatspi in this process
        openbox = None
        try:
            # On a busy machine the display can be reported a moment before
            # it takes clients; only a server that answers gets openbox.
            wait_for(lambda: display_answers(env), "Xvfb on " + display)
            openbox = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            wait_for(lambda: window_manager_running(env), "openbox")
            tell_session_bus(env)
            yield env
        finally:
            for process in (openbox, xvfb):
                if process is not None and process.poll() is None:
                    process.terminate()
                    try:
                        process.wait(timeout=5)
                    except subprocess.TimeoutExpired:
                        process.kill()
                        process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vortela", required=True)
    parser.add_argument("--screenshot", required=True)
    args = parser.parse_args()

    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        print("skipped: missing", " ".join(missing))
        return 77
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        print("run me inside dbus-run-session")
        return 1

    try:
        with private_desktop() as env:
            os.makedirs(os.path.dirname(os.path.abspath(args.screenshot)), exist_ok=True)
            e2e(os.path.abspath(args.vortela), os.path.abspath(args.screenshot), env)
    except Failed as failure:
        print("FAILED:", failure)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
