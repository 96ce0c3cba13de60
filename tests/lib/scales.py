"""The scales at which the end-to-end tests start the program on X11: as
designed, at Qt's scale factors 1.5 and 2, and on a display whose Xft.dpi
is 144 (Qt's own scaling, as a desktop's setting asks it: 1.5).

    for what, factor, variables in every_scale(desktop.env):
        program = desktop.start([vortela], env=variables)   # Xft.dpi is set meanwhile
        ... scaled(key_rect, (x, y), factor) ...

Each start's expected places are the design's, scaled as Qt rounds them.
"""

import contextlib

from desktop import run

# What each start is called, its factor, the program's variables, and the
# display's Xft.dpi (None: none set).
SCALES = [
    ("scale 1", 1, {}, None),
    ("QT_SCALE_FACTOR 1.5", 1.5, {"QT_SCALE_FACTOR": "1.5"}, None),
    ("QT_SCALE_FACTOR 2", 2, {"QT_SCALE_FACTOR": "2"}, None),
    ("Xft.dpi 144", 1.5, {}, 144),
]


@contextlib.contextmanager
def xft_dpi(env, dpi):
    """The display's Xft.dpi (its RESOURCE_MANAGER, as a desktop's settings
    set it) while the block runs; nothing for None."""
    if dpi is None:
        yield
        return
    run(env, "xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
        f"Xft.dpi:\t{dpi}\n")
    try:
        yield
    finally:
        run(env, "xprop", "-root", "-remove", "RESOURCE_MANAGER")


def every_scale(env, unscaled=True):
    """(what, factor, variables) for each of SCALES (without scale 1 unless
    unscaled), with the display's Xft.dpi set while the caller handles it."""
    for what, factor, variables, dpi in SCALES if unscaled else SCALES[1:]:
        with xft_dpi(env, dpi):
            yield what, factor, variables


def scaled(box, origin=(0, 0), factor=1):
    """A rectangle (left, top, width, height) of the design at factor, as Qt
    rounds it, from origin."""
    return (origin[0] + round(box[0] * factor), origin[1] + round(box[1] * factor),
            round(box[2] * factor), round(box[3] * factor))
