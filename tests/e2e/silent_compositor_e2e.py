#!/usr/bin/python3
"""The real vortela started on a Wayland display whose compositor takes the
connection and never answers (one hung or stopped, as a stale socket's may
be), on a private X server with openbox:

  - with the X display too, the window opens there, and closing it ends the
    program with exit code 0;
  - without it, the program says so in one line, naming the Wayland
    display, and ends with exit code 1.

Neither may hang: every wait has a bound.

    /usr/bin/python3 silent_compositor_e2e.py --vortela BUILD/ui/vortela --design BUILD/design.json
Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import os
import re
import socket
import subprocess
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import design  # noqa: E402
from desktop import check, run_test  # noqa: E402

SOCKET_NAME = "vortela-silent"


class SilentCompositor:
    """A Unix socket in the runtime folder that accepts every connection,
    reads nothing and writes nothing until it is closed."""

    def __init__(self, runtime):
        self.path = os.path.join(runtime, SOCKET_NAME)
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.path)
        self.listener.listen(8)
        self.clients = []
        self.thread = threading.Thread(target=self._accept, daemon=True)
        self.thread.start()

    def _accept(self):
        while True:
            try:
                self.clients.append(self.listener.accept()[0])
            except OSError:
                return

    def close(self):
        self.listener.shutdown(socket.SHUT_RDWR)
        self.listener.close()
        self.thread.join(5)
        for client in self.clients:
            client.close()
        os.unlink(self.path)


def with_x_display(vortela, layout, desktop):
    program = desktop.start([vortela], env={"WAYLAND_DISPLAY": SOCKET_NAME})
    try:
        window = desktop.wait_window("^" + re.escape(layout.caption) + "$", program)
        check(True, "with an X display the window opens there")
        desktop.close(window)
        code = desktop.wait_exit(program)
        check(code == 0, f"closed, the program ended with exit code {code}")
    finally:
        desktop.end(program)


def without_x_display(vortela, layout, desktop):
    program = desktop.start([vortela], env={"WAYLAND_DISPLAY": SOCKET_NAME, "DISPLAY": ""},
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        code = desktop.wait_exit(program, 10, "the program hung on a compositor that never "
                                 "answers")
        lines = program.stdout.read().splitlines()
        check(code == 1 and len(lines) == 1 and f'Wayland display "{SOCKET_NAME}"' in lines[0] and
              "does not answer" in lines[0],
              f"without one, one line and exit code 1 (it was {code}): {lines}")
    finally:
        desktop.end(program)


def silent_compositor(vortela, layout, desktop):
    compositor = SilentCompositor(desktop.env["XDG_RUNTIME_DIR"])
    try:
        for case in (with_x_display, without_x_display):
            case(vortela, layout, desktop)
    finally:
        compositor.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vortela", required=True)
    parser.add_argument("--design", required=True)
    args = parser.parse_args()
    layout = design.load(args.design)
    vortela = os.path.abspath(args.vortela)
    return run_test(lambda d: silent_compositor(vortela, layout, d), accessibility=False)


if __name__ == "__main__":
    sys.exit(main())
