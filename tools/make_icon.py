#!/usr/bin/env python3
"""Draws the program icon and writes it as a .ico file with 16x16 and 32x32 32-bit images.

The picture: a rounded tile in the accent colour, film-strip perforations along its top and
bottom edges (32x32 only) and a white pair of beamed eighth notes in the middle: music, pictures
and film in one small sign. Shapes are described in a 32-unit square and rendered with 8x8
supersampling, so both sizes come out smooth. Standard library only; the output is the same on
every run.

usage: make_icon.py OUTPUT.ico [--preview OUTPUT.png]
"""
import math
import struct
import sys
import zlib

ACCENT_TOP = (74, 128, 236)      # the accent colour, a little lighter at the top of the tile
ACCENT_BOTTOM = (40, 86, 196)
WHITE = (255, 255, 255)
SUPERSAMPLE = 8


def in_rounded_rect(x, y, left, top, right, bottom, radius):
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def in_ellipse(x, y, cx, cy, rx, ry, angle_deg):
    a = math.radians(angle_deg)
    dx, dy = x - cx, y - cy
    u = dx * math.cos(a) + dy * math.sin(a)
    v = -dx * math.sin(a) + dy * math.cos(a)
    return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0


def in_quad(x, y, pts):
    """Inside a convex quadrilateral given clockwise (screen coordinates, y down)."""
    for i in range(4):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % 4]
        if (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1) < 0:
            return False
    return True


# The two notes: heads, stems on the heads' right side, one slanted beam.
HEADS = [(11.0, 22.0), (22.0, 19.5)]
HEAD_RX, HEAD_RY, HEAD_ANGLE = 3.7, 2.7, -22.0
STEM_W = 1.9
STEM_TOP = [9.6, 7.1]            # beam top edge at each stem
BEAM_H = 3.2


def stem_x(head):
    return head[0] + HEAD_RX * 0.78


def in_note(x, y):
    for (cx, cy) in HEADS:
        if in_ellipse(x, y, cx, cy, HEAD_RX, HEAD_RY, HEAD_ANGLE):
            return True
    for i, head in enumerate(HEADS):
        sx = stem_x(head)
        if sx - STEM_W <= x <= sx and STEM_TOP[i] <= y <= head[1]:
            return True
    x0 = stem_x(HEADS[0]) - STEM_W
    x1 = stem_x(HEADS[1])
    y0, y1 = STEM_TOP
    return in_quad(x, y, [(x0, y0), (x1, y1), (x1, y1 + BEAM_H), (x0, y0 + BEAM_H)])


def in_perforation(x, y):
    for top in (3.5, 26.0):
        for left in (5.0, 10.5, 16.0, 21.5):
            if in_rounded_rect(x, y, left, top, left + 2.6, top + 2.5, 0.7):
                return True
    return False


def render(size):
    """Returns rows (top first) of (r, g, b, a) tuples, straight alpha."""
    scale = 32.0 / size
    perforations = size >= 32
    rows = []
    n = SUPERSAMPLE
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]   # premultiplied sums
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) * scale
                    y = (py + (sy + 0.5) / n) * scale
                    if not in_rounded_rect(x, y, 1.0, 1.0, 31.0, 31.0, 6.0):
                        continue
                    if in_note(x, y):
                        colour, alpha = WHITE, 1.0
                    elif perforations and in_perforation(x, y):
                        t = y / 32.0
                        base = [ACCENT_TOP[i] * (1 - t) + ACCENT_BOTTOM[i] * t for i in range(3)]
                        colour = [base[i] * 0.35 + 255 * 0.65 for i in range(3)]
                        alpha = 1.0
                    else:
                        t = y / 32.0
                        colour = [ACCENT_TOP[i] * (1 - t) + ACCENT_BOTTOM[i] * t for i in range(3)]
                        alpha = 1.0
                    for i in range(3):
                        acc[i] += colour[i] * alpha
                    acc[3] += alpha
            a = acc[3] / (n * n)
            if acc[3] > 0:
                rgb = tuple(int(round(acc[i] / acc[3])) for i in range(3))
            else:
                rgb = (0, 0, 0)
            row.append(rgb + (int(round(a * 255)),))
        rows.append(row)
    return rows


def ico_image(rows):
    """One icon image: BITMAPINFOHEADER, BGRA pixels bottom-up, then the 1-bit AND mask."""
    size = len(rows)
    xor = bytearray()
    for row in reversed(rows):
        for (r, g, b, a) in row:
            xor += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask),
                         0, 0, 0, 0)
    return header + bytes(xor) + bytes(mask)


def ico_file(images):
    """images: list of (size, image bytes)."""
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return bytes(out)


def png_preview(rows, zoom):
    """A zoomed PNG of one image over a light checkerboard, for looking at the drawing."""
    size = len(rows)
    raw = bytearray()
    for y in range(size * zoom):
        raw.append(0)
        for x in range(size * zoom):
            r, g, b, a = rows[y // zoom][x // zoom]
            check = 230 if ((x // 8) + (y // 8)) % 2 else 250
            k = a / 255.0
            raw += bytes(int(round(c * k + check * (1 - k))) for c in (r, g, b))

    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    w = size * zoom
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, w, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def main(argv):
    if len(argv) not in (2, 4) or (len(argv) == 4 and argv[2] != '--preview'):
        sys.stderr.write(__doc__)
        return 2
    sizes = (16, 32)
    rendered = {s: render(s) for s in sizes}
    with open(argv[1], 'wb') as f:
        f.write(ico_file([(s, ico_image(rendered[s])) for s in sizes]))
    if len(argv) == 4:
        with open(argv[3], 'wb') as f:
            f.write(png_preview(rendered[32], 8))
        with open(argv[3].replace('.png', '-16.png'), 'wb') as f:
            f.write(png_preview(rendered[16], 16))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
