"""Results too wide for the display at its font's size, the key sequences
that compute them, and how many characters a picture of the display shows,
for the tests that check every result is read whole.

    for sequence, text in RESULTS:          # "100 / 7 =", "14.2857142857143"
        ... press each key of KEYS(sequence), picture the display ...
        runs = ink_runs(picture, background, GLYPH_CONTRAST)
        assert len(runs) == len(text) and leftmost_ink(picture, background) > 0
"""

from pixels import contrast

# From a fresh start (or after CE), and the text each shows: first one that
# fits at the display's font size, to calibrate the count on; then the
# widest of each layout the engine writes.
RESULTS = [
    ("7 / 2 =", "3.5"),
    ("100 / 7 =", "14.2857142857143"),
    ("1 / 3 =", "0.333333333333333"),
    ("1 / 2147483647 =", "4.6566128752458E-10"),
    ("2 / 2147483647 =", "9.31322575049159E-10"),
    ("2147483647 X 2147483647 =", "4.61168601413242E18"),
    # A negative first operand: 0 - 1 = gives -1, a digit makes it -11.
    ("1 CE - 1 = 1 / 30000 =", "-0.000366666666666667"),
    ("1 CE - 1 = 1 / 2147483647 =", "-5.12227416277038E-9"),
    ("1 CE - 2 = 147483647 X 2147483647 =", "-4.61168601413242E18"),
]

# Neighbouring glyphs share a faint column of smoothing at small sizes; the
# cores of two glyphs never touch. Any ink at all: FAINT.
GLYPH_CONTRAST = 3
FAINT = 1.2


def keys(sequence):
    """The captions of the keys a sequence presses, one by one."""
    pressed = []
    for word in sequence.split():
        pressed += list(word) if word.isdigit() else [word]
    return pressed


def ink_runs(shot, background, threshold):
    """The picture's columns that hold ink (a pixel contrasting `threshold`
    with the background), as runs: [first, last] each."""
    runs = []
    for px in range(shot.width):
        inked = any(contrast(shot.pixel(px, py), background) >= threshold
                    for py in range(shot.height))
        if inked and runs and runs[-1][1] == px - 1:
            runs[-1][1] = px
        elif inked:
            runs.append([px, px])
    return runs
