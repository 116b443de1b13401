#!/usr/bin/env python3
"""Draws the bitmaps of the folder-tree pane as 24-bit .bmp files (run by hand; the results
are kept in res/).

folder_images.bmp  96 x 16: six 16 x 16 images side by side on black (black is transparent):
                   0 CD-ROM drive, 1 fixed drive, 2 floppy drive, 3 other removable drive,
                   4 folder, 5 selected (open) folder.
panel_header.bmp   5 x 15: the header band of the pane (its top-left 4 x 14 pixels are
                   stretched over the header): a light vertical gradient.
panel_header_piece.bmp  5 x 15: the same band one shade darker.

usage: make_folder_bitmaps.py OUTPUT_FOLDER
"""
import os
import struct
import sys

BLACK = (0, 0, 0)


def write_bmp(path, width, height, pixel):
    row_size = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up rows
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def clamp(c):
    return tuple(max(1, min(255, int(v))) for v in c)  # never pure black inside a shape


def in_box(x, y, l, t, r, b):
    return l <= x <= r and t <= y <= b


def cdrom(x, y):
    d2 = (x - 7.5) ** 2 + (y - 7.5) ** 2
    if d2 <= 2.0:
        return BLACK
    if d2 <= 5.0:
        return (120, 120, 130)
    if d2 <= 49.0:
        shade = 230 - int(d2 * 1.2)
        return clamp((shade, shade, 255 - d2))
    return BLACK


def fixed(x, y):
    if in_box(x, y, 1, 5, 14, 11):
        if y == 5:
            return (220, 220, 225)
        if in_box(x, y, 11, 9, 12, 9):
            return (40, 200, 60)  # activity light
        return clamp((170 - 4 * (y - 5), 170 - 4 * (y - 5), 180 - 4 * (y - 5)))
    return BLACK


def floppy(x, y):
    if in_box(x, y, 2, 2, 13, 13):
        if in_box(x, y, 5, 2, 10, 6):
            return (200, 200, 205)  # shutter
        if in_box(x, y, 4, 9, 11, 13):
            return (240, 240, 240)  # label
        return (40, 70, 160)
    return BLACK


def removable(x, y):
    if in_box(x, y, 1, 6, 14, 11):
        if in_box(x, y, 3, 8, 8, 9):
            return (20, 20, 30)  # slot
        return clamp((150, 150, 160))
    if in_box(x, y, 10, 4, 13, 5):
        return (240, 150, 40)
    return BLACK


def folder(x, y, open_):
    tab = in_box(x, y, 1, 3, 6, 4)
    body = in_box(x, y, 1, 4, 14, 13)
    if open_:
        front = in_box(x, y, 3 - (13 - y) // 4, 7, 15 - (13 - y) // 4, 13) and y >= 7
        if front:
            return clamp((255, 215 - 3 * (y - 7), 90))
        if tab or body:
            return (205, 160, 40)
        return BLACK
    if tab:
        return (220, 170, 50)
    if body:
        return clamp((250, 205 - 4 * (y - 4), 80))
    return BLACK


def images(x, y):
    i, lx = divmod(x, 16)
    return [cdrom, fixed, floppy, removable,
            lambda a, b: folder(a, b, False), lambda a, b: folder(a, b, True)][i](lx, y)


def header(x, y, darker):
    base = 248 - 4 * y - (18 if darker else 0)
    return clamp((base - 20, base - 8, base))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_bmp(os.path.join(out, "folder_images.bmp"), 96, 16, images)
    write_bmp(os.path.join(out, "panel_header.bmp"), 5, 15, lambda x, y: header(x, y, False))
    write_bmp(os.path.join(out, "panel_header_piece.bmp"), 5, 15, lambda x, y: header(x, y, True))


if __name__ == "__main__":
    main()
