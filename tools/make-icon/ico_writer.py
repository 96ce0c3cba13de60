"""Packs images into a Windows .ico file.

Contract: encode_ico(entries) takes a list of entries, each either
    ("bmp4", size, indices, palette)  - a square 16-colour image: `indices`
        is a list of rows of palette indices 0..15 or None for a transparent
        pixel, `palette` a list of 16 (r, g, b) tuples;
    ("png", size, png_bytes)          - a square image already encoded as PNG
        (Windows Vista and later read these; meant for 256 x 256);
and returns the .ico bytes with the entries in the given order.

Example:
    encode_ico([("bmp4", 16, [[0] * 16] * 16, palette)])  # one black square
"""

import struct


def _row_stride(bits_per_row):
    return ((bits_per_row + 31) // 32) * 4


def _bmp4(size, indices, palette):
    if len(palette) != 16:
        raise ValueError("a 16-colour image needs exactly 16 palette entries")
    if len(indices) != size or any(len(row) != size for row in indices):
        raise ValueError("image rows do not match %dx%d" % (size, size))
    xor_stride = _row_stride(size * 4)
    and_stride = _row_stride(size)
    xor = bytearray()
    mask = bytearray()
    # Device-independent bitmaps are stored bottom row first.
    for row in reversed(indices):
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, index in enumerate(row):
            if index is None:
                # Transparent pixels must be black in the colour plane: the
                # system ANDs with the mask and then XORs the colour, so any
                # other colour would show through as an inverted pixel.
                index = 0
                bits[x // 8] |= 0x80 >> (x % 8)
            elif not 0 <= index < 16:
                raise ValueError("palette index %r out of range" % (index,))
            line[x // 2] |= index << 4 if x % 2 == 0 else index
        xor += line
        mask += bits
    header = struct.pack(
        "<IiiHHIIiiII",
        40,  # header size
        size,
        size * 2,  # the height counts the colour plane and the mask together
        1,  # planes
        4,  # bits per pixel
        0,  # no compression
        len(xor) + len(mask),
        0,
        0,
        16,  # colours used
        0,
    )
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + colours + bytes(xor) + bytes(mask), 16, 4


def encode_ico(entries):
    images = []
    for entry in entries:
        kind, size = entry[0], entry[1]
        if not 1 <= size <= 256:
            raise ValueError("icon size %d out of range" % size)
        if kind == "bmp4":
            data, colour_count, bit_count = _bmp4(size, entry[2], entry[3])
        elif kind == "png":
            data, colour_count, bit_count = entry[2], 0, 32
        else:
            raise ValueError("unknown icon entry kind %r" % (kind,))
        images.append((size, colour_count, bit_count, data))

    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, colour_count, bit_count, data in images:
        # A width or height of 256 does not fit a byte and is written as 0.
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colour_count, 0, 1, bit_count, len(data), offset)
        offset += len(data)
    for image in images:
        out += image[3]
    return bytes(out)
