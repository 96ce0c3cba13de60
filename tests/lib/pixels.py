"""Pixels of a screenshot and the contrast between colours, as WCAG 2 defines
it, for the tests that look at the window in other colour schemes; and a
screenshot taken once the screen has stopped changing.

    ppm = settled(lambda: subprocess.run(["import", "-window", "root", "ppm:-"], ...).stdout)
    shot = Image(ppm)
    contrast(shot.pixel(10, 10), (255, 255, 255))   # 21.0 for black on white
"""

import time

from desktop import Failed

# WCAG AA for normal text.
MINIMUM_CONTRAST = 4.5
# Greyed captions need not reach 4.5:1 (WCAG exempts them), but must be seen.
GREYED_CONTRAST = 1.3
# What shows a control's state, the focus among it (WCAG 1.4.11).
CUE_CONTRAST = 3.0


def settled(capture, what="the window's pixels", timeout=10.0):
    """The raw PPM image that capture() returns once two captures in a row
    are alike and not of one colour: whatever was drawing has drawn (a
    window mapped but not painted yet is one colour). A wait with a bound,
    instead of a pause long enough on a quiet machine."""
    deadline = time.monotonic() + timeout
    previous = None
    while True:
        current = capture()
        data = Image(current).data
        if current == previous and data.count(data[:3]) * 3 != len(data):
            return current
        if time.monotonic() > deadline:
            raise Failed(f"{what} did not settle within {timeout:g} s (two captures alike, "
                         "not of one colour)")
        previous = current
        time.sleep(0.05)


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
    and an unfocused key, the focused one that differs most."""
    return max(zip(focused, unfocused), key=lambda pair: contrast(*pair))[0]


def most_common(pixels):
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    return max(counts, key=counts.get)
