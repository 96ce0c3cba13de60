"""The scalable drawing of the icon, its rasteriser and its SVG form.

Contract: shapes() returns the drawing in a 256 x 256 design space, back to
front, as dicts with a "kind" and a "fill":
    "rrect"   x, y, w, h, r - a rounded rectangle;
    "polygon" points        - a convex polygon;
    "blocks"  rects         - disjoint axis-aligned (x, y, w, h) rectangles
                              painted as one shape, so that touching blocks
                              leave no seam between them;
and the fill is a role name of palette.py or ("gradient", top role, bottom
role), running from the top of the shape to its bottom. render(size) paints
the shapes at any size with anti-aliased edges and returns RGBA rows;
to_svg() writes the same shapes as an SVG document.

The body, display and keys are laid out in multiples of 4 design units, so
their edges fall on whole pixels at 64 pixels and every multiple of it.

Example:
    render(128)[64][64]  # an opaque RGBA pixel of the key grid's body
"""

import math

import digits
import keypad
import palette

_INK_PIXEL = 8  # design units per pixel of the display's digit font
_SAMPLES = 8  # per axis, for a pixel that an edge crosses


def _rrect(x, y, w, h, r, fill):
    return dict(kind="rrect", x=x, y=y, w=w, h=h, r=r, fill=fill)


def _bar(cx, cy, length, thickness, angle_degrees):
    # A straight stroke as a rotated rectangle, so that "/" and "X" need no
    # path stroking of their own.
    a = math.radians(angle_degrees)
    ux, uy = math.cos(a) * length / 2, math.sin(a) * length / 2
    vx, vy = -math.sin(a) * thickness / 2, math.cos(a) * thickness / 2
    points = [
        (cx - ux - vx, cy - uy - vy),
        (cx + ux - vx, cy + uy - vy),
        (cx + ux + vx, cy + uy + vy),
        (cx - ux + vx, cy - uy + vy),
    ]
    return dict(kind="polygon", points=points, fill="glyph")


def _glyph(symbol, cx, cy):
    stroke, span = 5, 15
    if symbol == "/":
        return [_bar(cx, cy, span * 1.25, stroke, -62)]
    if symbol == "X":
        return [_bar(cx, cy, span * 1.2, stroke, 45), _bar(cx, cy, span * 1.2, stroke, -45)]
    if symbol == "-":
        return [_bar(cx, cy, span, stroke, 0)]
    if symbol == "=":
        return [_bar(cx, cy - 4.5, span, stroke, 0), _bar(cx, cy + 4.5, span, stroke, 0)]
    raise ValueError("no symbol for %r" % (symbol,))


def _display_text():
    rows = digits.glyph_rows(digits.DISPLAY_TEXT)
    right, top = 196, 54 - digits.HEIGHT * _INK_PIXEL / 2
    left = right - len(rows[0]) * _INK_PIXEL
    rects = []
    for dy, line in enumerate(rows):
        x = 0
        while x < len(line):
            if line[x] != "#":
                x += 1
                continue
            end = line.find(".", x)
            end = len(line) if end < 0 else end
            rects.append((left + x * _INK_PIXEL, top + dy * _INK_PIXEL, (end - x) * _INK_PIXEL, _INK_PIXEL))
            x = end
    return dict(kind="blocks", rects=rects, fill="ink")


def shapes():
    out = [
        _rrect(36, 8, 184, 240, 24, "rim"),
        _rrect(40, 12, 176, 232, 20, ("gradient", "body_light", "body")),
        # The display's face sits 4 units right of and below its shadow, so
        # only the top and left edges of the recess show dark.
        _rrect(52, 24, 152, 56, 8, "screen_shade"),
        _rrect(56, 28, 148, 52, 5, "screen"),
        _display_text(),
    ]
    for row in range(4):
        for column in range(4):
            kind = keypad.key_kind(row, column)
            x, y = 52 + column * 40, 96 + row * 36
            out.append(_rrect(x, y, 32, 28, 6, kind + "_shade"))
            out.append(_rrect(x, y, 32, 24, 6, ("gradient", kind + "_light", kind)))
            if column == 3:
                out.extend(_glyph(keypad.OPERATORS[row], x + 16, y + 12))
    return out


def _bounds(shape):
    if shape["kind"] == "rrect":
        return shape["x"], shape["y"], shape["x"] + shape["w"], shape["y"] + shape["h"]
    if shape["kind"] == "blocks":
        corners = [(x, y) for x, y, _, _ in shape["rects"]] + [(x + w, y + h) for x, y, w, h in shape["rects"]]
    else:
        corners = shape["points"]
    xs, ys = [p[0] for p in corners], [p[1] for p in corners]
    return min(xs), min(ys), max(xs), max(ys)


def _convex_inside(shape, scale):
    if shape["kind"] == "rrect":
        x, y, w, h = (shape[k] * scale for k in ("x", "y", "w", "h"))
        r = min(shape["r"] * scale, w / 2, h / 2)
        cx, cy, hx, hy = x + w / 2, y + h / 2, w / 2 - r, h / 2 - r

        def inside_rrect(px, py):
            dx = max(abs(px - cx) - hx, 0.0)
            dy = max(abs(py - cy) - hy, 0.0)
            return dx * dx + dy * dy <= r * r if r else dx == 0.0 and dy == 0.0

        return inside_rrect
    points = [(px * scale, py * scale) for px, py in shape["points"]]
    edges = list(zip(points, points[1:] + points[:1]))

    def inside_polygon(px, py):
        sign = 0
        for (ax, ay), (bx, by) in edges:
            cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax)
            if cross:
                side = 1 if cross > 0 else -1
                if sign and side != sign:
                    return False
                sign = side
        return True

    return inside_polygon


def _coverage(shape, scale):
    """Returns a function giving the covered fraction of pixel (px, py)."""
    if shape["kind"] == "blocks":
        rects = [tuple(v * scale for v in rect) for rect in shape["rects"]]

        def blocks(px, py):
            area = 0.0
            for x, y, w, h in rects:
                area += max(min(px + 1, x + w) - max(px, x), 0.0) * max(min(py + 1, y + h) - max(py, y), 0.0)
            return min(area, 1.0)

        return blocks

    inside = _convex_inside(shape, scale)
    offsets = [(i + 0.5) / _SAMPLES for i in range(_SAMPLES)]

    def convex(px, py):
        # In a convex shape a pixel whose four corners are inside is wholly
        # inside; only the pixels an edge crosses need sampling.
        if all(inside(px + cx, py + cy) for cx, cy in ((0, 0), (1, 0), (0, 1), (1, 1))):
            return 1.0
        hits = sum(1 for oy in offsets for ox in offsets if inside(px + ox, py + oy))
        return hits / (_SAMPLES * _SAMPLES)

    return convex


def _fill_at(fill, y, top, bottom):
    if isinstance(fill, str):
        return palette.FULL[fill]
    _, top_role, bottom_role = fill
    t = min(max((y - top) / (bottom - top), 0.0), 1.0)
    a, b = palette.FULL[top_role], palette.FULL[bottom_role]
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def render(size):
    scale = size / 256.0
    canvas = [[[0.0, 0.0, 0.0, 0.0] for _ in range(size)] for _ in range(size)]
    for shape in shapes():
        coverage_at = _coverage(shape, scale)
        top, bottom = _bounds(shape)[1], _bounds(shape)[3]
        x0, y0, x1, y1 = (v * scale for v in _bounds(shape))
        for py in range(max(math.floor(y0), 0), min(math.ceil(y1), size)):
            colour = _fill_at(shape["fill"], (py + 0.5) / scale, top, bottom)
            for px in range(max(math.floor(x0), 0), min(math.ceil(x1), size)):
                coverage = coverage_at(px, py)
                if coverage == 0.0:
                    continue
                pixel = canvas[py][px]
                keep = pixel[3] * (1.0 - coverage)
                alpha = coverage + keep
                for i in range(3):
                    pixel[i] = (colour[i] * coverage + pixel[i] * keep) / alpha
                pixel[3] = alpha
    return [[(round(p[0]), round(p[1]), round(p[2]), round(p[3] * 255)) for p in row] for row in canvas]


def _svg_colour(role):
    return "#%02X%02X%02X" % palette.FULL[role]


def _number(value):
    text = ("%.3f" % value).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def to_svg():
    gradients = {}
    body = []
    for shape in shapes():
        fill = shape["fill"]
        if isinstance(fill, str):
            paint = _svg_colour(fill)
        else:
            paint = "url(#%s)" % gradients.setdefault(fill[1:], "g%d" % len(gradients))
        if shape["kind"] == "rrect":
            radius = ' rx="%s"' % _number(shape["r"]) if shape["r"] else ""
            x, y, w, h = (_number(shape[k]) for k in ("x", "y", "w", "h"))
            body.append('  <rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"/>' % (x, y, w, h, radius, paint))
        elif shape["kind"] == "blocks":
            path = "".join(
                "M%sh%sv%sh-%sz" % (_number(x) + "," + _number(y), _number(w), _number(h), _number(w))
                for x, y, w, h in shape["rects"]
            )
            body.append('  <path d="%s" fill="%s"/>' % (path, paint))
        else:
            points = " ".join("%s,%s" % (_number(x), _number(y)) for x, y in shape["points"])
            body.append('  <polygon points="%s" fill="%s"/>' % (points, paint))
    defs = [
        '    <linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
        % (name, _svg_colour(top), _svg_colour(bottom))
        for (top, bottom), name in gradients.items()
    ]
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
        "  <title>Vortela</title>\n"
        "  <defs>\n" + "\n".join(defs) + "\n  </defs>\n" + "\n".join(body) + "\n</svg>\n"
    )
