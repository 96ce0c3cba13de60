#!/usr/bin/python3
"""How the real vortela starts and ends, on a private X server with openbox
and no D-Bus session bus, as on a desktop that gives it none:

  - closed through the window manager, it ends with exit code 0, says
    nothing, and leaves no dbus-launch or dbus-daemon of its own behind
    (libdbus would autolaunch a session bus for the display, which outlives
    the program);
  - told to use a locale that is not installed, it says so;
  - when another X client destroys its window (xdotool windowclose), it
    ends with exit code 1 and says why, instead of running on without one.

    /usr/bin/python3 lifetime_e2e.py --vortela BUILD/ui/vortela
Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import contextlib
import os
import signal
import subprocess
import sys
import uuid

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from desktop import Failed, check, marked_processes, run_test  # noqa: E402

# Set in the program's environment alone: whatever it starts inherits it,
# so a process carrying it is ours, and no other engineer's or user's.
MARKER = "VORTELA_LIFETIME_TEST"


@contextlib.contextmanager
def started(vortela, desktop, **variables):
    """vortela on the desktop, with these variables more, its standard error
    captured; yields the process and its window. Ends whatever of it is left
    afterwards: the program, and any process carrying its marker."""
    marker = f"{MARKER}={uuid.uuid4()}"
    key, value = marker.split("=", 1)
    program = desktop.start([vortela], env={**variables, key: value},
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    program.marker = marker
    try:
        window = desktop.wait_window(program=program)
        yield program, window
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        for pid, _ in marked_processes(marker):
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signal.SIGTERM)


def ended(program, what):
    try:
        code = program.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise Failed(what + ": the program still runs 15 s later")
    return code, program.stderr.read()


def closed_leaves_no_bus(vortela, desktop):
    with started(vortela, desktop) as (program, window):
        # Looked for once the program has ended: whatever it launched, it
        # has launched by then.
        desktop.close(window)
        code, errors = ended(program, "closed through the window manager")
        check(code == 0, f"closed through the window manager, it ends with 0 (got {code})")
        leftovers = marked_processes(program.marker)
        check(not leftovers, "no session bus of its own is left running (left: "
              + ", ".join(f"{name} {pid}" for pid, name in leftovers) + ")")
        check(errors == "", "and it says nothing: " + repr(errors))


def missing_locale_named(vortela, desktop):
    # LANG is C.UTF-8; the variable before it decides.
    with started(vortela, desktop, LC_NUMERIC="xx_XX.UTF-8") as (program, window):
        desktop.close(window)
        code, errors = ended(program, "started in a locale that is not installed")
        check(code == 0 and "the locale LC_NUMERIC=xx_XX.UTF-8 is not installed" in errors,
              "started in a locale that is not installed, it says so: " + repr(errors))


def destroyed_window_ends_it(vortela, desktop):
    with started(vortela, desktop) as (program, window):
        subprocess.run(["xdotool", "windowclose", window], env=desktop.env, check=True)
        code, errors = ended(program, "its window destroyed by xdotool windowclose")
        check(code == 1, f"its window destroyed by another client, it ends with 1 (got {code})")
        check("another program destroyed the window" in errors, "and says why: " + repr(errors))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vortela", required=True)
    vortela = os.path.abspath(parser.parse_args().vortela)

    def body(desktop):
        closed_leaves_no_bus(vortela, desktop)
        missing_locale_named(vortela, desktop)
        destroyed_window_ends_it(vortela, desktop)

    # No session bus, and no address of one; the accessibility bridge asked
    # to connect at once, as it does whenever a screen reader may be
    # listening.
    return run_test(body, session_bus=False, accessibility=True)


if __name__ == "__main__":
    sys.exit(main())
