#!/usr/bin/env python3
"""Regenerates Vortela's application icon in every form the builds need.

Contract: running the script writes, into ui/resources/icons/ of the
repository it sits in (or into the folder given with --out),
    MAINICON.ico        16, 32 and 48 pixels in 16 colours with a
                        transparency mask, and 256 pixels as PNG;
    vortela-<n>.png     RGBA at n = 16, 22, 24, 32, 48, 64, 128, 256;
    vortela-<n>.rgba    the same pixels unencoded (RGBA, 8 bits a channel,
                        row by row) at the window's sizes, n = 16 to 64;
    vortela.svg         the scalable drawing.
The output depends on nothing but this folder's code, so a rerun reproduces
the committed files byte for byte.

Example:
    python3 tools/make-icon/make_icon.py --out /tmp/icons
"""

import argparse
import os
import sys

# Running the generator should leave nothing in the tree but its output.
sys.dont_write_bytecode = True

import ico_writer  # noqa: E402 (after the line above, on purpose)
import palette  # noqa: E402
import pixel_art  # noqa: E402
import png_writer  # noqa: E402
import vector_art  # noqa: E402

PNG_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
ICO_BITMAP_SIZES = (16, 32, 48)
ICO_PNG_SIZE = 256
# The sizes the program puts on its windows (title bars, task bars,
# switchers), unencoded: it reads them without a PNG decoder.
WINDOW_SIZES = (16, 22, 24, 32, 48, 64)


def _pixels(size):
    # Up to 64 pixels the hand-fitted drawings stay sharp; above that the
    # scalable drawing has room for its soft edges and key symbols.
    if size in pixel_art.LAYOUTS:
        drawing = pixel_art.draw(size)
        return [[palette.FULL[role] + (255,) if role else (0, 0, 0, 0) for role in row] for row in drawing]
    return vector_art.render(size)


def _classic(size):
    return [[palette.CLASSIC[role] if role else None for role in row] for row in pixel_art.draw(size)]


def build(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    written = []

    def write(name, data):
        path = os.path.join(out_dir, name)
        with open(path, "wb") as handle:
            handle.write(data)
        written.append(path)

    pngs = {size: png_writer.encode_png(size, size, _pixels(size)) for size in PNG_SIZES}
    for size, data in pngs.items():
        write("vortela-%d.png" % size, data)
    for size in WINDOW_SIZES:
        write("vortela-%d.rgba" % size, bytes(c for row in _pixels(size) for pixel in row for c in pixel))
    entries = [("bmp4", size, _classic(size), palette.CLASSIC_PALETTE) for size in ICO_BITMAP_SIZES]
    entries.append(("png", ICO_PNG_SIZE, pngs[ICO_PNG_SIZE]))
    write("MAINICON.ico", ico_writer.encode_ico(entries))
    write("vortela.svg", vector_art.to_svg().encode("utf-8"))
    return written


def main(argv):
    repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(repo, "ui", "resources", "icons"), help="output folder")
    args = parser.parse_args(argv)
    for path in build(args.out):
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
