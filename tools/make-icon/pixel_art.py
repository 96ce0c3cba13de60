"""Hand-fitted drawings of the icon for the small sizes.

Scaling one drawing down smears a 4 x 4 key grid into mush below about 64
pixels, so each small size has its own layout (LAYOUTS) whose keys, gaps and
display sit on whole pixels. The result names a colour role per pixel (see
palette.py), so the same drawing serves the 16-colour icon and the
full-colour PNGs.

Contract: draw(size) returns `size` rows of `size` entries, each a role name
or None for a transparent pixel; size is one of LAYOUTS.

Example:
    draw(16)[0][1]  # None: the body's rounded corner leaves it transparent
"""

import digits
import keypad

# body:    (left, top, width, height); its outermost ring is the dark rim.
# corner:  from the outermost row inwards, how many pixels each rounded
#          corner of the body cuts away.
# screen:  (left, top, width, height) of the display; shade: which of its
#          edges lie in the shadow of the body ("", "top", "top left").
# text:    (digits, right edge, top row, pixel scale), or marks: (right edge,
#          top row, count, width) of plain blocks where digits will not fit.
# key:     (left, top, width, height, horizontal pitch, vertical pitch) of
#          the 4 x 4 grid; key_shade / key_light: a dark bottom row / a lit
#          top row on each key; key_corner: rounded key corners; glyph:
#          the size of the operator symbols, 0 for none.
# light:   a lit row under the body's top rim.
LAYOUTS = {
    16: dict(
        body=(1, 0, 13, 16), corner=(1,),
        screen=(2, 1, 11, 2), shade="",
        key=(2, 4, 2, 2, 3, 3),
    ),
    22: dict(
        body=(1, 0, 19, 22), corner=(1,),
        screen=(3, 2, 15, 4), shade="top", marks=(16, 3, 3, 2),
        key=(3, 8, 3, 2, 4, 3),
    ),
    24: dict(
        body=(2, 0, 19, 24), corner=(1,),
        screen=(4, 2, 15, 4), shade="top", marks=(17, 3, 3, 2),
        key=(4, 8, 3, 3, 4, 4), key_shade=True,
    ),
    32: dict(
        body=(3, 0, 25, 32), corner=(2, 1), light=True,
        screen=(6, 2, 19, 7), shade="top left", text=(digits.DISPLAY_TEXT, 23, 3, 1),
        key=(6, 11, 4, 4, 5, 5), key_shade=True, key_light=True,
    ),
    48: dict(
        body=(4, 0, 40, 48), corner=(3, 1, 1), light=True,
        screen=(7, 3, 34, 9), shade="top left", text=(digits.DISPLAY_TEXT, 39, 5, 1),
        key=(7, 15, 7, 6, 9, 8), key_shade=True, key_light=True, key_corner=True, glyph=3,
    ),
    64: dict(
        body=(7, 0, 50, 64), corner=(4, 2, 1, 1), light=True,
        screen=(11, 4, 42, 14), shade="top left", text=(digits.DISPLAY_TEXT, 51, 6, 2),
        key=(11, 22, 9, 8, 11, 10), key_shade=True, key_light=True, key_corner=True, glyph=5,
    ),
}

# The operators' symbols on whole pixels, by size, in keypad.OPERATORS order.
GLYPHS = {
    3: (
        ("..#", ".#.", "#.."),
        ("#.#", ".#.", "#.#"),
        ("...", "###", "..."),
        ("###", "...", "###"),
    ),
    5: (
        ("....#", "...#.", "..#..", ".#...", "#...."),
        ("#...#", ".#.#.", "..#..", ".#.#.", "#...#"),
        (".....", ".....", "#####", ".....", "....."),
        (".....", "#####", ".....", "#####", "....."),
    ),
}


def _stamp(grid, pattern, left, top, role, scale=1):
    for dy, line in enumerate(pattern):
        for dx, cell in enumerate(line):
            if cell != "#":
                continue
            for y in range(top + dy * scale, top + (dy + 1) * scale):
                for x in range(left + dx * scale, left + (dx + 1) * scale):
                    grid[y][x] = role


def _paint_body(grid, layout):
    size = len(grid)
    x0, y0, w, h = layout["body"]
    corner = layout["corner"]

    def inside(x, y):
        if not (x0 <= x < x0 + w and y0 <= y < y0 + h):
            return False
        edge = min(y - y0, y0 + h - 1 - y)
        cut = corner[edge] if edge < len(corner) else 0
        return x0 + cut <= x < x0 + w - cut

    for y in range(size):
        for x in range(size):
            if inside(x, y):
                # The rim follows the rounded corners because it is simply
                # every body pixel with a side open to the outside.
                open_side = not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                grid[y][x] = "rim" if open_side else "body"
    if layout.get("light"):
        # A lit inner edge along the top gives the body its thickness.
        for x in range(x0, x0 + w):
            if grid[y0 + 1][x] == "body":
                grid[y0 + 1][x] = "body_light"


def _paint_screen(grid, layout):
    sx, sy, sw, sh = layout["screen"]
    for y in range(sy, sy + sh):
        for x in range(sx, sx + sw):
            in_shade = ("top" in layout["shade"] and y == sy) or ("left" in layout["shade"] and x == sx)
            grid[y][x] = "screen_shade" if in_shade else "screen"
    if "text" in layout:
        text, right, top, scale = layout["text"]
        rows = digits.glyph_rows(text)
        _stamp(grid, rows, right - len(rows[0]) * scale, top, "ink", scale)
    if "marks" in layout:
        # Too small for legible digits: a row of dark blocks still reads as
        # a number in the display.
        right, top, count, width = layout["marks"]
        for n in range(count):
            for x in range(right - (n + 1) * width - n, right - n * width - n):
                grid[top][x] = grid[top + 1][x] = "ink"


def _paint_keys(grid, layout):
    kx, ky, kw, kh, px, py = layout["key"]
    glyph = layout.get("glyph", 0)
    for row in range(4):
        for column in range(4):
            kind = keypad.key_kind(row, column)
            left, top = kx + column * px, ky + row * py
            for y in range(top, top + kh):
                for x in range(left, left + kw):
                    role = kind
                    if layout.get("key_shade") and y == top + kh - 1:
                        role = kind + "_shade"
                    elif layout.get("key_light") and y == top:
                        role = kind + "_light"
                    grid[y][x] = role
            if layout.get("key_corner"):
                for x in (left, left + kw - 1):
                    for y in (top, top + kh - 1):
                        grid[y][x] = "body"
            if glyph and column == 3:
                # Just below the lit top row, so the symbol sits in the
                # middle of the key's face rather than of the key with its
                # shadow.
                _stamp(grid, GLYPHS[glyph][row], left + (kw - glyph) // 2, top + 1, "glyph")


def draw(size):
    layout = LAYOUTS[size]
    grid = [[None] * size for _ in range(size)]
    _paint_body(grid, layout)
    _paint_screen(grid, layout)
    _paint_keys(grid, layout)
    return grid
