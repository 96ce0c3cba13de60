"""Encodes an RGBA image as a PNG file, byte-for-byte reproducibly.

Contract: encode_png(width, height, pixels) takes `pixels` as a list of
rows, each a list of (r, g, b, a) tuples of 0..255, and returns the bytes of
an 8-bit RGBA PNG with no ancillary chunks, so that the same picture always
gives the same file (no time stamps, fixed compression level).

Example:
    encode_png(1, 1, [[(255, 0, 0, 255)]])  # a single opaque red pixel
"""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filtered_rows(width, rows):
    # Large flat areas with soft edges compress far better once each row is
    # predicted from its neighbours; the cheapest-looking filter per row is
    # the usual heuristic (smallest sum of absolute signed bytes).
    stride = width * 4
    previous = bytes(stride)
    for raw in rows:
        candidates = []
        none = raw
        sub = bytes((raw[i] - (raw[i - 4] if i >= 4 else 0)) & 0xFF for i in range(stride))
        up = bytes((raw[i] - previous[i]) & 0xFF for i in range(stride))
        avg = bytes(
            (raw[i] - (((raw[i - 4] if i >= 4 else 0) + previous[i]) >> 1)) & 0xFF for i in range(stride)
        )
        paeth = bytes(
            (raw[i] - _paeth(raw[i - 4] if i >= 4 else 0, previous[i], previous[i - 4] if i >= 4 else 0)) & 0xFF
            for i in range(stride)
        )
        for kind, data in enumerate((none, sub, up, avg, paeth)):
            cost = sum(b if b < 128 else 256 - b for b in data)
            candidates.append((cost, kind, data))
        _, kind, data = min(candidates, key=lambda c: (c[0], c[1]))
        yield bytes((kind,)) + data
        previous = raw


def encode_png(width, height, pixels):
    if len(pixels) != height or any(len(row) != width for row in pixels):
        raise ValueError("pixel rows do not match %dx%d" % (width, height))
    rows = [bytes(channel for pixel in row for channel in pixel) for row in pixels]
    raw = b"".join(_filtered_rows(width, rows))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + _chunk(b"IHDR", header)
        + _chunk(b"IDAT", zlib.compress(raw, 9))
        + _chunk(b"IEND", b"")
    )
