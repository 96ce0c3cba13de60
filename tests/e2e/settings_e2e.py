#!/usr/bin/python3
"""The real vortela as users with other desktop settings meet it, on a private
X display with openbox (tests/lib/desktop.py).

  --part colours   The display's digits contrast with its background (WCAG AA,
                   4.5:1) in the default scheme, GNOME's dark style and a dark
                   Qt palette (qt6ct's "darker"), and after a switch to that
                   palette while the program runs; in the default scheme the
                   window is pixel for pixel the committed screenshot. The
                   keys' captions, the greyed keys and the focused key's look
                   stay visible. Leaves a screenshot of each scheme in --out.
  --part geometry  At scale 1, QT_SCALE_FACTOR 1.5 and 2 and Xft.dpi 144, what
                   AT-SPI reports of the window, each key, the display and
                   the error box's parts lies within 1 px of where the X
                   server shows them, and a hit test at each one's centre
                   finds it.
  --part keyboard  Space held on a key for 2 s while every core is kept busy
                   clicks it once; Enter held clicks it again and again; and
                   the X server still holds the program's request for a held
                   key's repeats as presses alone (detectable auto-repeat)
                   when it ends, as the program says on standard error.
  --part results   Every result is read whole at scale 1, QT_SCALE_FACTOR 1.5
                   and 2 and Xft.dpi 144: results too wide for the display at
                   its font's size (100 / 7, 1 / 3, 1 / 2147483647, the
                   widest one, -10 / 30000, ...), entered by mouse, show all
                   their characters (as many runs of ink as characters, none
                   touching the display's left edge, counted as on a result
                   that fits); at scale 1, 7 + 5 = is the committed
                   screenshot pixel for pixel. Leaves the displays' pictures
                   in --out.
  --part fonts     The window is laid out for the fonts of each start: with
                   the font configuration changed between starts (a taller
                   sans-serif face, then the usual one, and so on), every
                   start's window has the size that a first start with that
                   configuration and an empty cache gives, and the two sizes
                   differ; the taller face in the user's own configuration
                   file gives the taller window too.

Run it with Debian's python3 (for pyatspi); BUILD/design.json is the window's
design (tools/print-design):
    /usr/bin/python3 settings_e2e.py --vortela BUILD/ui/vortela --design BUILD/design.json \
        --part keyboard --out BUILD/tests/e2e
Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import contextlib
import os
import re
import select
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import design  # noqa: E402
import pixels  # noqa: E402
import x11  # noqa: E402
from desktop import Failed, check, run, run_test, wait_for  # noqa: E402
from pixels import contrast, most_common  # noqa: E402
from readable import check_readable  # noqa: E402
from scales import every_scale, scaled  # noqa: E402
from screen_reader import ScreenReader  # noqa: E402
from wide_results import FAINT, GLYPH_CONTRAST, RESULTS, ink_runs, keys  # noqa: E402

# The window's design, which main() loads.
DESIGN = None
TOOLS = ["xdotool", "xwininfo", "xprop", "import", "convert", "wmctrl"]
# The window's own cue, a frame on the key's border: against the key's
# face, the window around the key and an unfocused key's face (an unfocused
# key's border beside it is darker than its face).
CUE = ("its face", "the window", "an unfocused key's face")

HERE = os.path.dirname(os.path.abspath(__file__))
REFERENCE = os.path.join(HERE, "..", "..", "docs", "screenshot.png")


@contextlib.contextmanager
def started(vortela, desktop, stderr=None, **variables):
    """The program, with these variables more (and its standard error in the
    file stderr, if given), its window's client area and what AT-SPI sees of
    it."""
    reader = ScreenReader()
    program = desktop.start([vortela], env=variables, stderr=stderr)
    try:
        window = desktop.wait_window("^" + re.escape(DESIGN.caption) + "$", program)
        app = reader.pump_until(lambda: reader.application(program.pid), "the program on AT-SPI")
        yield program, window, reader, app
        desktop.close(window)
        check(desktop.wait_exit(program, 20) == 0, "the program ended when its window was closed")
    finally:
        desktop.end(program)


def key_centre_offset(caption):
    key = DESIGN.keys[caption]
    return key.left + 3, key.top + key.height // 2


def window_shot(env, window):
    """The client area's pixels once they are drawn."""
    return pixels.capture(env, x11.geometry(env, window), window)


def layout():
    """The display's and the keys' rectangles in the client area, for
    check_readable."""
    boxes = {caption: (k.left, k.top, k.width, k.height) for caption, k in DESIGN.keys.items()}
    d = DESIGN.display
    return {**boxes, "display": (d.left, d.top, d.width, d.height)}


def seven_plus_five(env, window, reader, display):
    x, y, _, _ = x11.geometry(env, window)
    for caption, shown in [("7", "7"), ("+", "0"), ("5", "5"), ("=", "12")]:
        key = DESIGN.keys[caption]
        run(env, "xdotool", "mousemove", "--sync", str(x + key.left + key.width // 2),
            str(y + key.top + key.height // 2))
        run(env, "xdotool", "click", "1")
        reader.pump_until(lambda: display.name == shown, f"{shown!r} after {caption!r}")
    # The pointer off the keys: no key is drawn hovered (the shots after it
    # wait for the drawing to settle).
    run(env, "xdotool", "mousemove", "--sync", "5", "5")


def framed_shot(env, window, path):
    x, y, _, _ = x11.geometry(env, window)
    left, right, top, bottom = x11.frame_extents(env, window)
    pixels.save(env, (x - left, y - top, DESIGN.width + left + right,
                      DESIGN.height + top + bottom), path, window)


def qt6ct_palette(env, scheme_file):
    folder = os.path.join(env["XDG_CONFIG_HOME"], "qt6ct")
    os.makedirs(folder, exist_ok=True)
    settings = os.path.join(folder, "qt6ct.conf")
    # Written whole and renamed over the old one, as the settings tool does:
    # the program never reads half a file.
    with open(settings + ".new", "w") as out:
        out.write("[Appearance]\nstyle=Fusion\n")
        if scheme_file:
            out.write(f"custom_palette=true\ncolor_scheme_path={scheme_file}\n")
        else:
            out.write("custom_palette=false\n")
    os.replace(settings + ".new", settings)


DARKER = "/usr/share/qt6ct/colors/darker.conf"


def serving(daemon, timeout=15):
    """Waits for xsettingsd to say it took the XSETTINGS selection."""
    deadline = time.monotonic() + timeout
    heard = ""
    while "Took ownership" not in heard:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([daemon.stderr], [], [], left)[0]:
            raise Failed("timed out waiting for xsettingsd: " + heard)
        # Unbuffered: what select saw is still in the pipe.
        piece = os.read(daemon.stderr.fileno(), 4096).decode(errors="replace")
        if not piece:
            raise Failed("xsettingsd ended: " + heard)
        heard += piece


def colour_schemes(vortela, desktop, out):
    env = desktop.env
    schemes = [
        ("default", {}),
        ("gnome-dark", {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}),
        ("qt-dark", {"QT_QPA_PLATFORMTHEME": "qt6ct"}),
        # GNOME's high-contrast themes, which Qt's GTK theme does not pass on.
        ("gnome-high-contrast", {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "HighContrast"}),
        ("gnome-high-contrast-inverse",
         {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "HighContrastInverse"}),
    ]
    # The window's own colour in each high-contrast theme.
    paper = {"gnome-high-contrast": (255, 255, 255), "gnome-high-contrast-inverse": (0, 0, 0)}
    first = {}
    for scheme, settings in schemes:
        qt6ct_palette(env, DARKER)
        with started(vortela, desktop, **settings) as (_, window, reader, app):
            display = display_of(app)
            framed_shot(env, window, os.path.join(out, f"colours-{scheme}-first.png"))
            first[scheme] = window_shot(env, window)
            check_readable(first[scheme], layout(), scheme, cue=CUE)
            if scheme in paper:
                check(first[scheme].pixel(2, 2) == paper[scheme],
                      f"{scheme}: the window takes the theme's colour {paper[scheme]}: "
                      f"{first[scheme].pixel(2, 2)}")
            seven_plus_five(env, window, reader, display)
            check_readable(window_shot(env, window), layout(), scheme, keys=False)
            shot = os.path.join(out, f"colours-{scheme}.png")
            framed_shot(env, window, shot)
            if scheme == "default":
                differ = subprocess.run(["compare", "-metric", "AE", shot, REFERENCE,
                                         "null:"], capture_output=True, text=True)
                check(differ.returncode == 0,
                      "the default scheme's window is the committed screenshot pixel for pixel "
                      f"(docs/screenshot.png; {differ.stderr.strip()} pixels differ)")

    # GNOME's high-contrast switch: its settings daemon names the theme
    # HighContrast in the XSETTINGS it serves to X clients, as xsettingsd
    # does here.
    conf = os.path.join(out, "xsettingsd.conf")
    with open(conf, "w") as f:
        f.write('Net/ThemeName "HighContrast"\n')
    settings_daemon = subprocess.Popen(["xsettingsd", "-c", conf], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        serving(settings_daemon)
        with started(vortela, desktop, QT_QPA_PLATFORMTHEME="gtk3") as (_, window, _, _):
            shot = window_shot(env, window)
            check_readable(shot, layout(), "GNOME's high-contrast switch", cue=CUE)
            check(shot.pixel(2, 2) == (255, 255, 255),
                  f"with GNOME's high-contrast switch the window takes the theme's white: "
                  f"{shot.pixel(2, 2)}")
            framed_shot(env, window, os.path.join(out, "colours-gnome-high-contrast-switch.png"))
    finally:
        settings_daemon.terminate()
        settings_daemon.communicate()

    # A dark palette picked while the program runs (qt6ct watches its
    # settings and hands the new palette to the program).
    qt6ct_palette(env, None)
    with started(vortela, desktop, QT_QPA_PLATFORMTHEME="qt6ct") as (_, window, reader, app):
        d = DESIGN.display
        before = window_shot(env, window).pixel(d.left, d.top)
        qt6ct_palette(env, DARKER)
        wait_for(lambda: window_shot(env, window).pixel(d.left, d.top) != before,
                 "the display to take the new scheme's colours", timeout=20)
        shot = window_shot(env, window)
        check_readable(shot, layout(), "qt-dark picked while running", cue=CUE)
        # Every colour the design takes from the scheme followed, the
        # window's own too: as if started in it.
        started_in_it = first["qt-dark"]
        for what, (px, py) in [("window", (2, 2)), ("display", (d.left, d.top)),
                               ("key 7's face", key_centre_offset("7"))]:
            check(shot.pixel(px, py) == started_in_it.pixel(px, py),
                  f"the {what} in the palette picked while the program runs is "
                  f"{shot.pixel(px, py)}, as when started in it: {started_in_it.pixel(px, py)}")
        framed_shot(env, window, os.path.join(out, "colours-qt-dark-live.png"))


def press(env, window, sequence, factor):
    """Clicks the keys one after another; the program takes its input in
    order, so only what the last shows needs waiting for."""
    x, y, _, _ = x11.geometry(env, window)
    clicks = []
    for step in keys(sequence):
        key = DESIGN.keys[step]
        clicks += ["mousemove", *(str(v) for v in centre(scaled(
            (key.left, key.top, key.width, key.height), (x, y), factor))), "click", "1"]
    # One xdotool for them all (each press of a double click is a click).
    run(env, "xdotool", *clicks, "mousemove", "0", "0")


def results_at(vortela, desktop, setting, out, **variables):
    env = desktop.env
    tag = setting.replace(" ", "-").replace(".", "")
    with started(vortela, desktop, **variables) as (_, window, reader, app):
        display = display_of(app)
        x, y, width, _ = x11.geometry(env, window)
        factor = width / DESIGN.width
        for sequence, text in RESULTS:
            # Each from a cleared display, as after a fresh start.
            press(env, window, "CE " + sequence, factor)
            reader.pump_until(lambda: display.name == text, f"{setting}: {sequence} to show {text}")
            d = DESIGN.display
            left, top, w, h = scaled((d.left, d.top, d.width, d.height), (0, 0), factor)
            name = os.path.join(out, f"results-{tag}-{len(text)}-{text.replace('.', '_')}.png")
            region = pixels.save(env, (x + left, y + top, w, h), name, window, "the display")
            background = region.pixel(w - 1, h - 1)
            runs = ink_runs(region, background, GLYPH_CONTRAST)
            check(len(runs) == len(text),
                  f"{setting}: {sequence} shows {len(runs)} characters of {text!r} "
                  f"({len(text)}), see {name}")
            faint = ink_runs(region, background, FAINT)
            check(faint[0][0] > 0,
                  f"{setting}: {text!r} begins {faint[0][0]} px inside the display's left edge")


def results_at_every_scale(vortela, desktop, out):
    env = desktop.env
    for what, _, variables in every_scale(env):
        results_at(vortela, desktop, what, out, **variables)
    with started(vortela, desktop) as (_, window, reader, app):
        seven_plus_five(env, window, reader, display_of(app))
        shot = os.path.join(out, "seven-plus-five.png")
        framed_shot(env, window, shot)
        differ = subprocess.run(["compare", "-metric", "AE", shot, REFERENCE, "null:"],
                                capture_output=True, text=True)
        check(differ.returncode == 0,
              "7 + 5 = is the committed screenshot pixel for pixel "
              f"(docs/screenshot.png; {differ.stderr.strip()} pixels differ)")


def extents(node):
    import pyatspi
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def near(reported, expected):
    return all(abs(a - b) <= 1 for a, b in zip(reported, expected))


def hit(node, x, y):
    import pyatspi
    return node.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)


def centre(rect):
    x, y, width, height = rect
    return x + width // 2, y + height // 2


def check_place(what, node, expected, root, found=None):
    """The node's extents within 1 px of `expected`, and a hit test on `root`
    at its centre finds `found` (the node itself unless told)."""
    reported = extents(node)
    check(near(reported, expected), f"{what} is reported at {reported}, shown at {expected}")
    at = hit(root, *centre(expected))
    target = found or node
    check(at is not None and at.getRoleName() == target.getRoleName() and at.name == target.name,
          f"a hit test at {what}'s centre finds "
          f"{(at.getRoleName(), at.name) if at is not None else None}")


def box_parts(app):
    alert = next(n for n in ScreenReader.descendants(app) if n.getRoleName() == "alert")
    return alert, list(ScreenReader.descendants(alert))


def places_at(vortela, desktop, setting, **variables):
    env = desktop.env
    with started(vortela, desktop, **variables) as (program, window, reader, app):
        x, y, width, height = x11.geometry(env, window)
        factor = width / DESIGN.width
        nodes = list(ScreenReader.descendants(app))
        frame = next(n for n in nodes if n.getRoleName() == "frame")
        check(near(extents(frame), (x, y, width, height)),
              f"{setting}: the window is reported at {extents(frame)}, shown at "
              f"{(x, y, width, height)}")
        keys = {n.name: n for n in nodes if n.getRoleName() == "push button"}
        for caption, key in DESIGN.keys.items():
            check_place(f"{setting}: key {caption}", keys[key.spoken],
                        scaled((key.left, key.top, key.width, key.height), (x, y), factor), frame)
        status = next(n for n in nodes if n.getRoleName() == "status bar")
        d = DESIGN.display
        shown = scaled((d.left, d.top, d.width, d.height), (x, y), factor)
        check_place(f"{setting}: the display", status, shown, frame)
        for part in ScreenReader.descendants(status):
            check(near(extents(part), shown),
                  f"{setting}: the display's {part.getRoleName()} is reported at "
                  f"{extents(part)}, shown at {shown}")

        # 1 / 0 = opens the error box.
        for caption in ("1", "/", "0", "="):
            key = DESIGN.keys[caption]
            run(env, "xdotool", "mousemove", "--sync",
                *(str(v) for v in centre(scaled((key.left, key.top, key.width, key.height),
                                                (x, y), factor))))
            run(env, "xdotool", "click", "1")
        reader.pump_until(lambda: any(n.getRoleName() == "alert"
                                      for n in ScreenReader.descendants(app)), "the error box")
        box_window = wait_for(lambda: next((w for w in x11.managed(env)
                                            if w != int(window)), None), "the error box")
        bx, by, bwidth, bheight = wait_for(
            lambda: (lambda g: g if g[2] > 0 else None)(x11.geometry(env, box_window)),
            "the error box's place")
        alert, parts = box_parts(app)
        check(near(extents(alert), (bx, by, bwidth, bheight)),
              f"{setting}: the error box is reported at {extents(alert)}, shown at "
              f"{(bx, by, bwidth, bheight)}")
        # Its parts where their pixels are: every pixel that stands out from
        # the box's background lies in one of them, and each holds some.
        shot = pixels.capture(env, (bx, by, bwidth, bheight), box_window, "the error box")
        background = most_common(shot.pixels(0, 0, bwidth, bheight))
        ink = [(px, py) for py in range(bheight) for px in range(bwidth)
               if contrast(shot.pixel(px, py), background) >= 1.5]
        rects = {(p.getRoleName(), p.name): extents(p) for p in parts
                 if p.getRoleName() != "panel"}  # the row the OK button sits in
        check(sorted(rects) == [("image", ""), ("label", "Floating point division by zero."),
                                ("push button", "OK")],
              f"{setting}: the error box holds {sorted(rects)}")

        def inside(px, py, rect):
            return rect[0] - 1 <= bx + px <= rect[0] + rect[2] and \
                rect[1] - 1 <= by + py <= rect[1] + rect[3]

        stray = [p for p in ink if not any(inside(*p, r) for r in rects.values())]
        check(not stray, f"{setting}: {len(stray)} of the error box's pixels lie outside its "
                         f"parts' reported places {rects}, the first at {stray[:1]}")
        for (role, name), rect in rects.items():
            check(any(inside(*p, rect) for p in ink),
                  f"{setting}: the error box's {role} {name!r} reported at {rect} is drawn there")
            found = hit(alert, *centre(rect))
            check(found is not None and (found.getRoleName(), found.name) == (role, name),
                  f"{setting}: a hit test at the error box's {role}'s centre finds "
                  f"{(found.getRoleName(), found.name) if found is not None else None}")
        run(env, "xdotool", "key", "Return")
        reader.pump_until(lambda: not any(n.getRoleName() == "alert"
                                          for n in ScreenReader.descendants(app)),
                          "the error box to close")


def places_at_every_scale(vortela, desktop):
    for what, _, variables in every_scale(desktop.env):
        places_at(vortela, desktop, what, **variables)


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


def held_keys(vortela, desktop, out):
    env = desktop.env
    errors_path = os.path.join(out, "keyboard-stderr.txt")
    with open(errors_path, "w") as errors, \
            started(vortela, desktop, stderr=errors, VORTELA_REPORT_AUTO_REPEAT="1") as \
            (_, window, reader, app):
        display = display_of(app)
        x, y, _, _ = x11.geometry(env, window)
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
    # Whatever the load did, this is what keeps Space to one click: the
    # server sends the program a held key's repeats as presses alone. The
    # program says, as it ends, what the server holds for its connection.
    with open(errors_path) as errors:
        said = errors.read()
    check("vortela: detectable auto-repeat on\n" in said,
          "the server sent the program held keys' repeats without releases to its end "
          f"(detectable auto-repeat); it said: {said.strip()!r}")


# Font configurations: fontconfig's own, with the sans-serif face that stands
# in for the design's font named first. URW's Nimbus Sans is taller than
# DejaVu Sans at the design's pixel sizes. A user's own file has the rule
# alone: the system's configuration includes it.
SYSTEM_INCLUDE = """  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
"""
FONT_CONFIGURATION = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
""" + SYSTEM_INCLUDE + """  <match target="pattern">
    <edit name="family" mode="prepend" binding="strong"><string>{family}</string></edit>
  </match>
</fontconfig>
"""
FACES = {"usual": "DejaVu Sans", "taller": "Nimbus Sans"}
NIMBUS_SANS = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"


def window_size(vortela, desktop, **variables):
    with started(vortela, desktop, **variables) as (_, window, _, _):
        return x11.geometry(desktop.env, window)[2:]


def fonts_between_starts(vortela, desktop, out):
    configurations = {}
    for name, family in FACES.items():
        configurations[name] = os.path.join(out, f"fonts-{name}.conf")
        with open(configurations[name], "w") as conf:
            conf.write(FONT_CONFIGURATION.format(family=family))
    # What each configuration gives on a first start: caches of its own, empty.
    first = {}
    for name, conf in configurations.items():
        home = os.path.join(out, f"first-start-{name}")
        shutil.rmtree(home, ignore_errors=True)
        os.makedirs(home)
        first[name] = window_size(vortela, desktop, FONTCONFIG_FILE=conf, HOME=home,
                                  XDG_CACHE_HOME=os.path.join(home, "cache"),
                                  XDG_CONFIG_HOME=os.path.join(home, "config"))
    check(all(t > u for t, u in zip(first["taller"], first["usual"])),
          f"the taller face gives a larger window: {first['taller']} against {first['usual']}")
    # Then one start after another, sharing the desktop's home and caches.
    for name in ["usual", "taller", "usual", "taller"]:
        size = window_size(vortela, desktop, FONTCONFIG_FILE=configurations[name])
        check(size == first[name],
              f"after a change to the {name} face the window is {size[0]}x{size[1]}, "
              f"as a first start with it")
    # The taller face in the user's own configuration, which fonts.conf
    # includes, rather than in a file named by FONTCONFIG_FILE.
    home = os.path.join(out, "user-configuration")
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(os.path.join(home, "config", "fontconfig"))
    with open(os.path.join(home, "config", "fontconfig", "fonts.conf"), "w") as conf:
        conf.write(FONT_CONFIGURATION.format(family=FACES["taller"]).replace(SYSTEM_INCLUDE, ""))
    size = window_size(vortela, desktop, HOME=home, XDG_CACHE_HOME=os.path.join(home, "cache"),
                       XDG_CONFIG_HOME=os.path.join(home, "config"))
    check(size == first["taller"],
          f"with the taller face in the user's own configuration the window is "
          f"{size[0]}x{size[1]}, as with it in FONTCONFIG_FILE")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vortela", required=True)
    parser.add_argument("--design", required=True)
    parser.add_argument("--part", required=True,
                        choices=["colours", "geometry", "keyboard", "fonts", "results"])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    vortela = os.path.abspath(args.vortela)
    os.makedirs(args.out, exist_ok=True)

    global DESIGN
    DESIGN = design.load(args.design)

    def body(desktop):
        if args.part == "colours":
            colour_schemes(vortela, desktop, os.path.abspath(args.out))
        elif args.part == "geometry":
            places_at_every_scale(vortela, desktop)
        elif args.part == "results":
            results_at_every_scale(vortela, desktop, os.path.abspath(args.out))
        elif args.part == "fonts":
            fonts_between_starts(vortela, desktop, os.path.abspath(args.out))
        else:
            held_keys(vortela, desktop, os.path.abspath(args.out))

    tools = {"colours": ["compare", "xsettingsd"], "geometry": [], "keyboard": ["xset"], "fonts": [],
             "results": ["compare"]}[args.part]
    needed = {"colours": [(DARKER, "qt6ct")],
              "fonts": [(NIMBUS_SANS, "fonts-urw-base35")]}
    missing = [package for path, package in needed.get(args.part, [])
               if not os.path.exists(path)]
    return run_test(body, tools=TOOLS + tools, missing=missing)


if __name__ == "__main__":
    sys.exit(main())
