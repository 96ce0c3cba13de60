"""Whether the window can be read in a colour scheme, from a screenshot of
its client area: the display's digits, the keys' captions, a greyed key's
caption and the focused key's look, for the colour tests on Linux and under
Wine alike.

    layout = {"display": (11, 8, 157, 25), "1": (12, 106, 33, 33), ...}
    check_readable(shot, layout, "qt-dark")               # as the window first shows
    check_readable(shot, layout, "qt-dark", cue=["its face", "the window"])  # and the cue's
    check_readable(shot, layout, "qt-dark", keys=False)   # the display alone

The layout gives the display's and the keys' rectangles (left, top, width,
height) in the screenshot, by caption. At first showing "1" has the focus
and the operators, "+" among them, are greyed.
"""

from desktop import check
from pixels import (CUE_CONTRAST, GREYED_CONTRAST, MINIMUM_CONTRAST, contrast, focus_cue,
                    most_common, strongest_contrast)

# How far into a key its border and the focus cue reach.
EDGE = 4
# What the focus cue's colour may be held against, each at CUE_CONTRAST at
# least (WCAG 1.4.11, 2.4.13): each window names those its look promises.
CUE_AGAINST = ("its face", "the window", "an unfocused key's face",
               "an unfocused key at the same places")


def key_contrast(shot, rect):
    """The caption's contrast with the key's face (its most common colour
    inside the border), and the face itself."""
    left, top, width, height = rect
    inside = shot.pixels(left + EDGE, top + EDGE, width - 2 * EDGE, height - 2 * EDGE)
    face = most_common(inside)
    return strongest_contrast(inside, face), face


def edge(rect):
    """The offsets of a key's pixels within EDGE of its sides."""
    _, _, width, height = rect
    return [(dx, dy) for dx in range(width) for dy in range(height)
            if min(dx, dy, width - 1 - dx, height - 1 - dy) < EDGE]


def check_readable(shot, layout, scheme, keys=True, cue=()):
    """The display readable; with keys, the keys too, as at first showing;
    and the focus cue's colour against each of cue (of CUE_AGAINST)."""
    left, top, width, height = layout["display"]
    background = shot.pixel(left, top)
    ratio = strongest_contrast(shot.pixels(left, top, width, height), background)
    check(ratio >= MINIMUM_CONTRAST,
          f"{scheme}: the display's digits contrast {ratio:.2f}:1 with its background "
          f"{background}, at least {MINIMUM_CONTRAST}:1 needed")
    if not keys:
        return
    for caption in ("7", "1"):
        ratio, face = key_contrast(shot, layout[caption])
        check(ratio >= MINIMUM_CONTRAST,
              f"{scheme}: key {caption}'s caption contrasts {ratio:.2f}:1 with its face {face}")
    ratio, face = key_contrast(shot, layout["+"])
    check(ratio >= GREYED_CONTRAST,
          f"{scheme}: the greyed key +'s caption contrasts {ratio:.2f}:1 with its face {face}")
    # The focused key's look (the border of a default button, the focus
    # cue) against an unfocused key's, pixel by pixel at its edge.
    one, two = layout["1"], layout["2"]
    band = edge(one)
    focused = [shot.pixel(one[0] + dx, one[1] + dy) for dx, dy in band]
    unfocused = [shot.pixel(two[0] + dx, two[1] + dy) for dx, dy in band]
    colour, beside = focus_cue(focused, unfocused)
    differs = contrast(colour, beside)
    check(differs >= GREYED_CONTRAST,
          f"{scheme}: the focused key 1 stands out from key 2 at its edge by {differs:.2f}:1")
    others = {"its face": key_contrast(shot, one)[1],
              "the window": shot.pixel(one[0] - 3, one[1] + one[3] // 2),
              "an unfocused key's face": key_contrast(shot, two)[1],
              "an unfocused key at the same places": beside}
    for what in cue:
        ratio = contrast(colour, others[what])
        check(ratio >= CUE_CONTRAST,
              f"{scheme}: the focus cue {colour} on key 1 contrasts {ratio:.2f}:1 with {what} "
              f"{others[what]}, at least {CUE_CONTRAST}:1 needed")
