#!/usr/bin/python3
"""The real vortela on a real X server, as a user meets it.

Starts its own Xvfb (on a free display) with openbox, then vortela with a
command line it must ignore, and checks: the window opens at its place and
size with its caption; mouse clicks at the keys' places compute 7 + 5 = 12;
a screen reader (AT-SPI) sees the keys by their spoken names and hears the
display's new text; closing the window through the window manager (the close
request a title bar's close button or Alt+F4 makes) ends the program with exit
code 0. Leaves a screenshot of the window behind.

Run it inside a D-Bus session, with Debian's python3 (for pyatspi):
    dbus-run-session -- /usr/bin/python3 window_e2e.py --vortela BUILD/ui/vortela \
        --screenshot BUILD/tests/e2e/screenshot.png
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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import unit1_design  # noqa: E402

DESIGN = unit1_design.read(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                        "..", "..", "ui", "Unit1.cpp"))
CAPTION = DESIGN.caption
OUTER_LEFT, OUTER_TOP = DESIGN.left, DESIGN.top
CLIENT_WIDTH, CLIENT_HEIGHT = DESIGN.width, DESIGN.height
SPOKEN_KEYS = {key.spoken for key in DESIGN.keys.values()}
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

        app = reader.pump_until(lambda: reader.application(program.pid), "the program on AT-SPI")
        nodes = list(ScreenReader.descendants(app))
        frames = [n for n in nodes if n.getRoleName() == "frame"]
        check(len(frames) == 1 and frames[0].name == CAPTION, "a screen reader sees the window")
        keys = {n.name for n in nodes if n.getRoleName() == "push button"}
        check(keys == SPOKEN_KEYS, "the keys have spoken names: " + ", ".join(sorted(keys)))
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

    with tempfile.TemporaryDirectory(prefix="vortela-e2e-") as home:
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("QT_") and k not in ("WAYLAND_DISPLAY", "DISPLAY")}
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"), LANG="C.UTF-8",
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
            os.makedirs(os.path.dirname(os.path.abspath(args.screenshot)), exist_ok=True)
            e2e(os.path.abspath(args.vortela), os.path.abspath(args.screenshot), env)
        except Failed as failure:
            print("FAILED:", failure)
            return 1
        finally:
            for process in (openbox, xvfb):
                if process is not None and process.poll() is None:
                    process.terminate()
                    try:
                        process.wait(timeout=5)
                    except subprocess.TimeoutExpired:
                        process.kill()
                        process.wait()
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
