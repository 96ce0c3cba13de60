#!/usr/bin/python3
"""What a screen-reader user hears: the real vortela under the real Orca.

Starts Orca (Debian's orca, through quiet_orca.py: no launcher, no voice) and
vortela on a private X display with openbox (or with --desktop gnome on GNOME's
mutter and its Xwayland), as the window test does, then
works the calculator from the keyboard alone, as a blind user does: Tab to a
key, Space to press it. Orca's debug log has a "SPEECH OUTPUT: '...'" line for
everything it says and a "BRAILLE LINE:  '...'" line for everything it would
show on a braille display; the table below gives, for each key sequence,
what must be said after each key and in which order, and what is brailled.
The sequences run one after the other on the same window.

Run it with Debian's python3 (tests/lib/desktop.py makes the display and the
D-Bus session; BUILD/design.json is the window's design, tools/print-design):
    /usr/bin/python3 orca_e2e.py --vortela BUILD/ui/vortela --design BUILD/design.json \\
        --log BUILD/tests/e2e/orca.log [--desktop gnome]
Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import importlib.util
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
import design  # noqa: E402
from desktop import KINDS, Failed, check, run_test, wait_for  # noqa: E402

SPOKEN_KEYS = {"+": "plus", "-": "minus", "X": "multiply", "/": "divide", "=": "equals",
               "CE": "clear entry"}
# How Orca names the window: by its caption, the design's, which each
# phrase below may name as {caption}.
FRAME = "{caption} frame."
# Keys that are no calculator key: Space on the error box's focused OK, and
# Orca's "present status bar" (Orca+KP_Enter twice; Insert is the Orca key).
OK = "OK"
READ_STATUS_BAR = "Orca+KP_Enter twice"
OTHER_KEYS = {OK: ["space"], READ_STATUS_BAR: ["Insert+KP_Enter", "Insert+KP_Enter"]}

# Key sequences and, after each key, what Orca must say, in this order (other
# lines may come between them), and the display's new text, if it changes:
# that is said last, as Orca says it (with a full stop), and flashed on the
# braille display. After "=" the key has disabled itself and the focus is on
# the window, so Orca names the window: the result must come after that, not
# be talked over by it.
CASES = [
    ("7 + 5 =", [("7", [], "7"), ("+", [], "0"), ("5", [], "5"), ("=", [FRAME], "12")]),
    # Orca's command that reads the status bar reads the display on demand.
    ("the display read again", [(READ_STATUS_BAR, ["12 statusbar.", "12."], None)]),
    ("a result, then a new entry", [("CE", [], "0"), ("4", [], "4"), ("2", [], "42")]),
    ("1 / 0 = and the error box closed", [
        # The 0 typed on the 0 the operator left changes nothing.
        ("CE", [], "0"), ("1", [], "1"), ("/", [], "0"), ("0", ["space "], None),
        ("=", ["alert vortela.", "Floating point division by zero.", "OK push button."], None),
        (OK, [FRAME, "equals push button."], None),
    ]),
]


class Orca:
    """Orca on the private display, and the lines it has said and brailled."""

    # The text, then the voice it is said in: " voice=NAME", a dictionary.
    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*(?:\{.*\})?$")
    BRAILLED = re.compile(r"BRAILLE LINE:  '(.*)'$")

    def __init__(self, env, log, caption):
        self.log = log
        self.caption = caption
        prefs = os.path.join(env["HOME"], "orca")
        open(log, "w").close()
        self.output = log + ".out"
        with open(self.output, "w") as output:
            self.process = subprocess.Popen(
                [sys.executable, os.path.join(HERE, "quiet_orca.py"), log, prefs], env=env,
                stdout=output, stderr=subprocess.STDOUT)
        self.lines = []
        self.brailled = []
        self._file = open(log, encoding="utf-8", errors="replace")
        self._partial = ""

    def said(self):
        """Every line said so far."""
        if self.process.poll() is not None:
            raise Failed(f"Orca ended with exit code {self.process.returncode}; see {self.log} "
                         f"and {self.output}")
        chunk = self._partial + self._file.read()
        *complete, self._partial = chunk.split("\n")
        for line in complete:
            match = self.SPOKEN.search(line)
            if match:
                self.lines.append(match.group(1))
            match = self.BRAILLED.search(line)
            if match:
                self.brailled.append(match.group(1))
        return self.lines

    def wait_to_say(self, phrases, start, what, timeout=20.0):
        """Waits until `phrases` have been said in this order since line
        `start`; returns the lines said since then."""
        phrases = [phrase.format(caption=self.caption) for phrase in phrases]

        def heard():
            rest = iter(self.said()[start:])
            return all(any(line == phrase for line in rest) for phrase in phrases)
        try:
            wait_for(heard, what, timeout=timeout, interval=0.05)
        except Failed:
            self.said()  # Orca's own end, if that is why
            raise Failed(f"{what}: Orca said {self.lines[start:]}, not {phrases} in that order")
        return self.lines[start:]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._file.close()


def spoken_key(caption):
    return SPOKEN_KEYS.get(caption, caption) + " push button."


def key(env, name):
    subprocess.run(["xdotool", "key", name], env=env, check=True)


# What Qt's AT-SPI bridge prints when a screen reader took longer than the
# bridge's 100 ms to answer for a key event.
# Workaround qt-atspi-key-queue: Qt's AT-SPI bridge answers key events in
# the order it sent them, so after a timeout late answers are matched to
# later keys, and an answer "Orca used that key" (after an Orca command such
# as Orca+KP_Enter) throws the later key away: a flaw of the bridge
# (qspiapplicationadaptor.cpp) on a busy machine, not the program's.
#   Versions: Qt 6.4 (Debian 12's 6.4.2); newer unchecked. Guarded by the
#     fault's own message: a Tab is pressed again only after the bridge
#     printed it.
#   Upstream: none found.
#   No longer needed when: the Orca test (ctest --preset ci -R e2e_orca)
#     never prints "pressing Tab again" on a loaded machine, or the program's
#     errors never hold this message.
QT_KEY_QUEUE_TIMEOUT = "QSpiApplication::keyEventError"


def tab_to_a_key(env, orca, program_errors):
    """Presses Tab and returns what Orca names the key it went to. A Tab after
    which nothing is named is pressed again, only if Qt's bridge said it lost
    keys."""
    start = len(orca.said())

    def named():
        return [line for line in orca.said()[start:] if line.endswith("push button.")]
    key(env, "Tab")
    try:
        try:
            return wait_for(named, "a key named", timeout=5.0)[-1]
        except Failed:
            if QT_KEY_QUEUE_TIMEOUT not in program_errors():
                return wait_for(named, "a key named", timeout=10.0)[-1]
        print("note: Qt's AT-SPI bridge timed out on a key event and lost this Tab; "
              "pressing Tab again")
        key(env, "Tab")
        return wait_for(named, "a key named")[-1]
    except Failed:
        raise Failed(f"after Tab Orca said {orca.lines[start:]}, named no key")


def press(env, orca, program_errors, caption, expected, display):
    """Tabs to the key until Orca names it, presses Space (or the other keys
    `caption` names), and checks what Orca says and brailles next."""
    if caption not in OTHER_KEYS:
        wanted = spoken_key(caption)
        # Twice round the keys: a Tab pressed again after a lost one may step
        # past the wanted key.
        for _ in range(2 * 17):
            if tab_to_a_key(env, orca, program_errors) == wanted:
                break
        else:
            raise Failed(f"Tab never reached {wanted!r}")
    start = len(orca.said())
    braille_start = len(orca.brailled)
    # A double press is two presses within Orca's double-click time.
    subprocess.run(["xdotool", "key", "--delay", "80"] + OTHER_KEYS.get(caption, ["space"]),
                   env=env, check=True)
    heard = orca.wait_to_say(expected + ([display + "."] if display else []), start,
                             f"pressing {caption}")
    if display is not None:
        try:
            wait_for(lambda: orca.said() and display in orca.brailled[braille_start:],
                     "the braille display")
        except Failed:
            raise Failed(f"after {caption} the braille display showed "
                         f"{orca.brailled[braille_start:]}, never {display!r}")
    check(True, f"{caption}: Orca said {heard}" +
          (f" and brailled {display!r}" if display is not None else ""))


def e2e(vortela, desktop, log, caption):
    env = desktop.env
    errors = log + ".vortela-stderr"
    open(errors, "w").close()

    def program_errors():
        with open(errors, encoding="utf-8", errors="replace") as stderr:
            return stderr.read()
    orca = Orca(env, log, caption)
    try:
        orca.wait_to_say(["Screen reader on."], 0, "Orca to start")
        start = len(orca.said())
        # The program's own warnings, which press() looks at, are shown at the end.
        with open(errors, "a") as stderr:
            program = desktop.start([vortela], stderr=stderr)
        desktop.wait_window(program=program)
        orca.wait_to_say([FRAME, "1 push button."], start, "Orca to present the new window")
        for name, steps in CASES:
            print("--", name)
            for caption, expected, display in steps:
                press(env, orca, program_errors, caption, expected, display)
    finally:
        orca.stop()
        sys.stdout.write(program_errors())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vortela", required=True)
    parser.add_argument("--design", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--desktop", choices=[k for k in KINDS if k != "x11"],
                        default="openbox")
    args = parser.parse_args()
    vortela = os.path.abspath(args.vortela)
    log = os.path.abspath(args.log)
    os.makedirs(os.path.dirname(log), exist_ok=True)
    caption = design.load(args.design).caption

    missing = [] if importlib.util.find_spec("orca") else ["orca"]
    return run_test(lambda desktop: e2e(vortela, desktop, log, caption), missing=missing,
                    kind=args.desktop)


if __name__ == "__main__":
    sys.exit(main())
