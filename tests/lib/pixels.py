#!/usr/bin/python3
"""Pixels of a screenshot and the contrast between colours, as WCAG 2 defines
it, for the tests that look at the window in other colour schemes; and a
screenshot taken once the screen has stopped changing.

    shot = capture(env, (x, y, width, height))      # an Image, once drawn
    save(env, (x, y, width, height), "shot.png")    # the same as PNG
    contrast(shot.pixel(10, 10), (255, 255, 255))   # 21.0 for black on white
    ppm = settled(lambda: subprocess.run(["import", "-window", "root", "ppm:-"], ...).stdout)

From bash, on $DISPLAY (the rectangle as X geometry, WxH+X+Y):

    pixels.py save 200x100+10+20 shot.png [--colours 3]
"""

import argparse
import os
import subprocess
import sys
import time

import x11
from desktop import Failed

# WCAG AA for normal text.
MINIMUM_CONTRAST = 4.5
# Greyed captions need not reach 4.5:1 (WCAG exempts them), but must be seen.
GREYED_CONTRAST = 1.3
# What shows a control's state, the focus among it (WCAG 1.4.11).
CUE_CONTRAST = 3.0


def settled(capture, what="the window's pixels", timeout=10.0, colours=2):
    """The raw PPM image that capture() returns once two captures in a row
    are alike and hold at least `colours` colours: whatever was drawing has
    drawn (a window mapped but not painted yet is one colour). A wait with a
    bound, instead of a pause long enough on a quiet machine."""
    deadline = time.monotonic() + timeout
    previous = None
    while True:
        current = capture()
        data = Image(current).data
        if current == previous and _holds_colours(data, colours):
            return current
        if time.monotonic() > deadline:
            raise Failed(f"{what} did not settle within {timeout:g} s (two captures alike, "
                         f"of {colours} colours at least)")
        previous = current
        time.sleep(0.05)


def _holds_colours(data, count):
    seen = set()
    for at in range(0, len(data), 3):
        seen.add(data[at:at + 3])
        if len(seen) >= count:
            return True
    return False


def grab(env, rect=None, window=None):
    """The screen's pixels in rect, (x, y, width, height), as raw PPM; the
    whole screen without one. Xwayland has no picture of its root window,
    only of each window: there (XDG_SESSION_TYPE=wayland) the rectangle is
    cut from the frame of `window`, which must be given."""
    source = "root"
    if env.get("XDG_SESSION_TYPE") == "wayland":
        frame = x11.frame(env, window)
        if rect is not None:
            fx, fy, _, _ = x11.geometry(env, frame)
            rect = (rect[0] - fx, rect[1] - fy, rect[2], rect[3])
        source = str(frame)
    crop = ["-crop", "{2}x{3}+{0}+{1}".format(*rect), "+repage"] if rect else []
    return subprocess.run(["import", "-window", source, *crop, "-depth", "8", "ppm:-"], env=env,
                          check=True, capture_output=True).stdout


def capture(env, rect=None, window=None, what="the window's pixels", colours=2):
    """grab's pixels once they are drawn (settled), as an Image."""
    return Image(settled(lambda: grab(env, rect, window), what, colours=colours))


def save(env, rect, path, window=None, what="the window's pixels", colours=2):
    """grab's pixels once they are drawn, written to path as PNG without a
    time stamp, so that two equal pictures are equal files."""
    ppm = settled(lambda: grab(env, rect, window), what, colours=colours)
    subprocess.run(["convert", "ppm:-", "-define", "png:exclude-chunks=date,time", path],
                   input=ppm, check=True)
    return Image(ppm)


class Image:
    """An RGB image from raw PPM (P6, 8 bits a channel)."""

    def __init__(self, ppm):
        # The header: four fields, each ended by one blank; the pixels follow.
        fields = []
        at = 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            end = at
            while end < len(ppm) and not ppm[end:end + 1].isspace():
                end += 1
            if end == len(ppm):
                raise Failed(f"not a PPM image: its header ends after {len(fields)} fields")
            fields.append(ppm[at:end])
            at = end
        if fields[0] != b"P6" or fields[3] != b"255" or not all(f.isdigit() for f in fields[1:3]):
            raise Failed("not an 8-bit PPM image: " + repr(b" ".join(fields)))
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[at + 1:]
        if len(self.data) != 3 * self.width * self.height:
            raise Failed(f"a {self.width}x{self.height} PPM image with {len(self.data)} bytes of "
                         "pixels")

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.data[at:at + 3])

    def pixels(self, left, top, width, height):
        return [self.pixel(x, y) for y in range(top, top + height)
                for x in range(left, left + width)]


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(first, second):
    a, b = sorted((luminance(first), luminance(second)))
    return (b + 0.05) / (a + 0.05)


def strongest_contrast(pixels, background):
    return max(contrast(background, p) for p in pixels)


def focus_cue(focused, unfocused):
    """The cue's colour: of pixel pairs at the same places in a focused
    and an unfocused key, the pair that differs most, (focused, unfocused)."""
    return max(zip(focused, unfocused), key=lambda pair: contrast(*pair))


def most_common(pixels):
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    return max(counts, key=counts.get)


def main():
    parser = argparse.ArgumentParser(description="Saves the pixels of a rectangle of the "
                                     "screen on $DISPLAY, once they are drawn, as PNG.")
    commands = parser.add_subparsers(dest="what", required=True)
    save_parser = commands.add_parser("save", help="RECT (WxH+X+Y) to PATH")
    save_parser.add_argument("rect")
    save_parser.add_argument("path")
    save_parser.add_argument("--colours", type=int, default=2,
                             help="colours the picture must hold at least (default 2)")
    save_parser.add_argument("--timeout", type=float, default=10.0, metavar="SECONDS")
    args = parser.parse_args()
    size, x, y = args.rect.split("+")
    width, height = size.split("x")
    rect = tuple(int(v) for v in (x, y, width, height))
    try:
        ppm = settled(lambda: grab(os.environ, rect), f"the pixels of {args.rect}",
                      args.timeout, args.colours)
    except (Failed, subprocess.CalledProcessError) as failure:
        print("pixels.py save:", failure, file=sys.stderr)
        return 1
    subprocess.run(["convert", "ppm:-", "-define", "png:exclude-chunks=date,time", args.path],
                   input=ppm, check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
