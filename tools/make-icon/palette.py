"""Colour roles of the icon and the two ways of colouring them.

Contract: every drawing names colours by role (ROLES); CLASSIC maps each role
to an index of CLASSIC_PALETTE, the 16-colour palette every Windows display
can show, and FULL maps each role to the (r, g, b) used wherever more colours
are available. Both renderings of one drawing therefore agree pixel for pixel
in shape and differ only in tone.

Example:
    CLASSIC_PALETTE[CLASSIC["screen"]]  # (255, 255, 255)
    FULL["screen"]                      # (245, 248, 251)
"""

CLASSIC_PALETTE = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x80, 0x00, 0x00),  # 1 maroon
    (0x00, 0x80, 0x00),  # 2 green
    (0x80, 0x80, 0x00),  # 3 olive
    (0x00, 0x00, 0x80),  # 4 navy
    (0x80, 0x00, 0x80),  # 5 purple
    (0x00, 0x80, 0x80),  # 6 teal
    (0xC0, 0xC0, 0xC0),  # 7 silver
    (0x80, 0x80, 0x80),  # 8 grey
    (0xFF, 0x00, 0x00),  # 9 red
    (0x00, 0xFF, 0x00),  # 10 lime
    (0xFF, 0xFF, 0x00),  # 11 yellow
    (0x00, 0x00, 0xFF),  # 12 blue
    (0xFF, 0x00, 0xFF),  # 13 fuchsia
    (0x00, 0xFF, 0xFF),  # 14 aqua
    (0xFF, 0xFF, 0xFF),  # 15 white
]


def _hex(text):
    return tuple(int(text[i : i + 2], 16) for i in (1, 3, 5))


# role: (classic index, full colour)
_ROLES = {
    "rim": (0, "#0C1631"),
    "body": (4, "#223F86"),
    "body_light": (12, "#3A5DB5"),
    "screen": (15, "#F5F8FB"),
    "screen_shade": (8, "#8A9AB3"),
    "ink": (0, "#16202F"),
    "key": (7, "#D8DEE8"),
    "key_light": (15, "#FFFFFF"),
    "key_shade": (8, "#7D8AA1"),
    "op": (15, "#8FC1F2"),
    "op_light": (15, "#D2E8FF"),
    "op_shade": (7, "#3F73AE"),
    "eq": (11, "#F7A531"),
    "eq_light": (15, "#FFD79A"),
    "eq_shade": (3, "#A9620F"),
    "glyph": (4, "#1B2F5E"),
    "glyph_light": (15, "#FFFFFF"),
}

ROLES = tuple(_ROLES)
CLASSIC = {role: index for role, (index, _) in _ROLES.items()}
FULL = {role: _hex(colour) for role, (_, colour) in _ROLES.items()}
