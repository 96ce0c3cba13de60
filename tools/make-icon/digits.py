"""A 3 x 5 pixel font for the digits the icon shows in its display.

Contract: glyph_rows(text) returns five strings of equal length, one per row,
with "#" for an inked pixel and "." for paper; characters are 3 pixels wide
and separated by one blank column. Only the digits 0-9 are known.

Example:
    glyph_rows("1")  # [".#.", "##.", ".#.", ".#.", "###"]
"""

_FONT = {
    "0": ("###", "#.#", "#.#", "#.#", "###"),
    "1": (".#.", "##.", ".#.", ".#.", "###"),
    "2": ("###", "..#", "###", "#..", "###"),
    "3": ("###", "..#", "###", "..#", "###"),
    "4": ("#.#", "#.#", "###", "..#", "..#"),
    "5": ("###", "#..", "###", "..#", "###"),
    "6": ("###", "#..", "###", "#.#", "###"),
    "7": ("###", "..#", "..#", "..#", "..#"),
    "8": ("###", "#.#", "###", "#.#", "###"),
    "9": ("###", "#.#", "###", "..#", "###"),
}

HEIGHT = 5

# What every size of the icon shows in its display.
DISPLAY_TEXT = "128"


def glyph_rows(text):
    try:
        glyphs = [_FONT[ch] for ch in text]
    except KeyError as error:
        raise ValueError("no glyph for %r" % error.args[0]) from None
    return [".".join(glyph[row] for glyph in glyphs) for row in range(HEIGHT)]
