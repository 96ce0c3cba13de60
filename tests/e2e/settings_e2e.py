#!/usr/bin/python3
"""The real vortela as users with other desktop settings meet it, on a private
X display with openbox (see window_e2e.py).

  --part keyboard  Space held on a key for 2 s while every core is kept busy
                   clicks it once; Enter held clicks it again and again.

Run it inside a D-Bus session, with Debian's python3 (for pyatspi):
    dbus-run-session -- /usr/bin/python3 settings_e2e.py --vortela BUILD/ui/vortela \
        --part keyboard --out BUILD/tests/e2e
Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import contextlib
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_e2e import (DESIGN, TOOLS, Failed, ScreenReader, check,  # noqa: E402
                        client_geometry, find_window, run, run_on_private_desktop, wait_for)


@contextlib.contextmanager
def started(vortela, env):
    """The program, its window's client area and what AT-SPI sees of it."""
    reader = ScreenReader()
    program = subprocess.Popen([vortela], env=env)
    try:
        window = wait_for(lambda: find_window(env), "the main window")
        app = reader.pump_until(lambda: reader.application(program.pid), "the program on AT-SPI")
        yield program, window, reader, app
        run(env, "wmctrl", "-i", "-c", window)
        check(program.wait(timeout=20) == 0, "the program ended when its window was closed")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def display_of(app):
    return next(n for n in ScreenReader.descendants(app) if n.getRoleName() == "label")


@contextlib.contextmanager
def every_core_busy():
    """Busy loops, one per core, ended when the block is left."""
    busy = [subprocess.Popen([sys.executable, "-c", "while True: pass"])
            for _ in range(os.cpu_count() or 1)]
    try:
        time.sleep(0.5)
        yield
    finally:
        for process in busy:
            process.kill()
        for process in busy:
            process.wait()


def held_keys(vortela, env):
    with started(vortela, env) as (_, window, reader, app):
        display = display_of(app)
        x, y, _, _ = client_geometry(env, window)
        seven = DESIGN.keys["7"]
        run(env, "xdotool", "mousemove", "--sync", str(x + seven.left + seven.width // 2),
            str(y + seven.top + seven.height // 2))
        run(env, "xdotool", "click", "1")
        reader.pump_until(lambda: display.name == "7", "7 after a click on it")
        # The server's own auto-repeat, as a key held on a real keyboard:
        # repeats start after 200 ms and come every 20 ms.
        run(env, "xset", "r", "on", "r", "rate", "200", "50")
        with every_core_busy():
            run(env, "xdotool", "keydown", "space")
            time.sleep(2)
            run(env, "xdotool", "keyup", "space")
            time.sleep(1)
        run(env, "xdotool", "key", "F24")  # nothing uses it: all before it is handled
        reader.pump_until(lambda: display.name != "7", "the click of Space", timeout=20)
        time.sleep(0.5)
        reader.pump_until(lambda: True, "")
        check(display.name == "77",
              f"Space held for 2 s under load clicked 7 once: the display reads {display.name!r}")
        run(env, "xdotool", "keydown", "Return")
        time.sleep(1)
        run(env, "xdotool", "keyup", "Return")
        reader.pump_until(lambda: len(display.name) > 10, "the repeats of Enter")
        check(set(display.name) == {"7"},
              f"Enter held clicked 7 again and again: the display reads {display.name!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vortela", required=True)
    parser.add_argument("--part", required=True, choices=["keyboard"])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    vortela = os.path.abspath(args.vortela)
    os.makedirs(args.out, exist_ok=True)

    def body(env):
        held_keys(vortela, env)

    return run_on_private_desktop(TOOLS + ["xset"], body)


if __name__ == "__main__":
    sys.exit(main())
