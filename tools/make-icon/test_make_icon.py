"""Checks the icon encoders against independent decoders, and that the
committed icon files are what the generator makes today.

Run: python3 -m unittest discover -s tools/make-icon
"""

import os
import struct
import tempfile
import unittest
import zlib

import ico_writer
import make_icon
import palette
import pixel_art
import png_writer

ICON_DIR = os.path.join(os.path.dirname(__file__), "..", "..", "ui", "resources", "icons")


def decode_png(data):
    """Returns (width, height, rows of RGBA tuples, filter types used)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length : pos + 12 + length])
        assert zlib.crc32(kind + body) & 0xFFFFFFFF == crc, kind
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    assert (depth, colour_type, interlace) == (8, 6, 0)
    raw, stride, rows, previous, used = zlib.decompress(idat), width * 4, [], bytearray(width * 4), set()
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        used.add(kind)
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * 4 : x * 4 + 4]) for x in range(width)])
        previous = line
    return width, height, rows, used


def decode_ico(data):
    """Returns a list of entries: (size, bit count, colour count, payload),
    where the payload of a bitmap is (palette, rows of index or None)."""
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    assert (reserved, kind) == (0, 1)
    entries = []
    for n in range(count):
        w, h, colours, _, planes, bits, length, offset = struct.unpack("<BBBBHHII", data[6 + 16 * n : 22 + 16 * n])
        size = w or 256
        assert w == h and planes == 1
        blob = data[offset : offset + length]
        if blob[:8] == b"\x89PNG\r\n\x1a\n":
            entries.append((size, bits, colours, blob))
            continue
        header_size, bw, bh, _, bpp, compression = struct.unpack("<IiiHHI", blob[:20])
        assert (header_size, bw, bh, bpp, compression) == (40, size, 2 * size, 4, 0)
        colours_at = 40
        table = [tuple(blob[colours_at + 4 * i : colours_at + 4 * i + 3][::-1]) for i in range(16)]
        xor_at, xor_stride, and_stride = colours_at + 64, (size * 4 + 31) // 32 * 4, (size + 31) // 32 * 4
        and_at = xor_at + xor_stride * size
        assert len(blob) == and_at + and_stride * size
        rows = []
        for y in range(size):
            stored = size - 1 - y
            xor_row = blob[xor_at + stored * xor_stride :]
            and_row = blob[and_at + stored * and_stride :]
            row = []
            for x in range(size):
                index = xor_row[x // 2] >> 4 if x % 2 == 0 else xor_row[x // 2] & 0x0F
                clear = and_row[x // 8] & (0x80 >> (x % 8))
                assert not (clear and index), "transparent pixel with colour at %d,%d" % (x, y)
                row.append(None if clear else index)
            rows.append(row)
        entries.append((size, bits, colours, (table, rows)))
    return entries


def _noise(width, height, seed=7):
    # A fixed pseudo-random picture: rough enough that the encoder picks
    # different row filters, reproducible so a failure can be replayed.
    rows, state = [], seed
    for y in range(height):
        row = []
        for x in range(width):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            smooth = (x * 40 + y * 25) & 0xFF
            row.append((smooth, (smooth + (state >> 16) % 9) & 0xFF, state >> 23, 255 if x % 3 else state & 0xFF))
        rows.append(row)
    return rows


class PngTest(unittest.TestCase):
    def test_decodes_to_the_pixels_it_was_given(self):
        fixtures = {
            "single pixel": [[(255, 0, 0, 255)]],
            "odd-sized noise": _noise(7, 5),
            "wider noise": _noise(40, 30, seed=3),
            "rendered 128": make_icon._pixels(128),
        }
        used = set()
        for name, pixels in fixtures.items():
            with self.subTest(name):
                width, height, rows, filters = decode_png(png_writer.encode_png(len(pixels[0]), len(pixels), pixels))
                self.assertEqual((width, height), (len(pixels[0]), len(pixels)))
                self.assertEqual(rows, [list(row) for row in pixels])
                used |= filters
        # Otherwise a broken predictor could hide behind one that works.
        self.assertEqual(used, {0, 1, 2, 3, 4})

    def test_rejects_rows_that_do_not_match_the_size(self):
        for name, (width, height, pixels) in {
            "too few rows": (1, 2, [[(0, 0, 0, 0)]]),
            "short row": (2, 1, [[(0, 0, 0, 0)]]),
        }.items():
            with self.subTest(name), self.assertRaises(ValueError):
                png_writer.encode_png(width, height, pixels)


class IcoTest(unittest.TestCase):
    def test_bitmap_round_trips_with_its_mask(self):
        # 5 pixels wide: a half-filled last byte of colour and padded rows of
        # both the colour plane and the mask.
        indices = [[None if (x + y) % 4 == 0 else (x * 3 + y) % 16 for x in range(5)] for y in range(5)]
        ((size, bits, colours, (table, rows)),) = decode_ico(
            ico_writer.encode_ico([("bmp4", 5, indices, palette.CLASSIC_PALETTE)])
        )
        self.assertEqual((size, bits, colours), (5, 4, 16))
        self.assertEqual(table, palette.CLASSIC_PALETTE)
        self.assertEqual(rows, indices)

    def test_rejects_what_an_icon_cannot_hold(self):
        cases = {
            "index past the palette": [("bmp4", 1, [[16]], palette.CLASSIC_PALETTE)],
            "short palette": [("bmp4", 1, [[0]], palette.CLASSIC_PALETTE[:8])],
            "rows do not match size": [("bmp4", 2, [[0, 0]], palette.CLASSIC_PALETTE)],
            "larger than 256": [("png", 512, b"")],
            "unknown kind": [("jpeg", 16, b"")],
        }
        for name, entries in cases.items():
            with self.subTest(name), self.assertRaises(ValueError):
                ico_writer.encode_ico(entries)

    def test_mainicon_holds_the_drawings(self):
        with open(os.path.join(ICON_DIR, "MAINICON.ico"), "rb") as handle:
            entries = decode_ico(handle.read())
        self.assertEqual([(e[0], e[1]) for e in entries], [(16, 4), (32, 4), (48, 4), (256, 32)])
        for size, _, colours, (table, rows) in entries[:3]:
            with self.subTest(size=size):
                self.assertEqual((colours, table), (16, palette.CLASSIC_PALETTE))
                expected = [[palette.CLASSIC[r] if r else None for r in row] for row in pixel_art.draw(size)]
                self.assertEqual(rows, expected)
        with open(os.path.join(ICON_DIR, "vortela-256.png"), "rb") as handle:
            self.assertEqual(entries[3][3], handle.read())


class WindowIconTest(unittest.TestCase):
    def test_raw_images_hold_the_pngs_pixels(self):
        for size in make_icon.WINDOW_SIZES:
            with self.subTest(size=size):
                with open(os.path.join(ICON_DIR, "vortela-%d.png" % size), "rb") as handle:
                    width, height, rows, _ = decode_png(handle.read())
                with open(os.path.join(ICON_DIR, "vortela-%d.rgba" % size), "rb") as handle:
                    raw = handle.read()
                self.assertEqual((width, height), (size, size))
                self.assertEqual(raw, bytes(c for row in rows for pixel in row for c in pixel))


class CommittedFilesTest(unittest.TestCase):
    def test_regenerating_reproduces_the_committed_files(self):
        with tempfile.TemporaryDirectory() as out:
            for path in make_icon.build(out):
                name = os.path.basename(path)
                with self.subTest(name), open(path, "rb") as fresh, open(os.path.join(ICON_DIR, name), "rb") as kept:
                    self.assertTrue(fresh.read() == kept.read(), "%s is stale: rerun make_icon.py" % name)


if __name__ == "__main__":
    unittest.main()
