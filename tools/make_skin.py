#!/usr/bin/env python3
"""Draws KYZL's skin: every button strip and the plain backgrounds (button bar, status bar, sort
header, combo face), as 24-bit BMP files.

A strip is the button's looks stacked vertically, one frame per look, strip width = button
width. Every strip here holds five frames of equal height:

    0 normal   1 pressed / checked / hovered   2 disabled   3 focused   4 keyboard highlight

The look is flat and quiet: a light face with a thin border on a light band, slate glyphs, and
one accent colour (the blue of the program icon) for the active looks. Buttons carry no text:
each frame shows a glyph that says what the button does, so the strips serve both interface
languages. Search-mode faces carry a small magnifier in their bottom-right corner.

Shapes are described in a 24-unit glyph square and rendered with 4x4 supersampling. The output
is the same on every run (standard library only).

The bitmap ids come from res/bitmaps.h (every "#define IDB_<NAME> <id>"); each id has one entry
in SKIN below, and the file is <out>/<name in lower case>.bmp, except the ids of DRAWN_ELSEWHERE
(pictures kept in res/ and drawn by tools/make_folder_bitmaps.py). The two must agree: a name
missing on either side stops the build.

--flat draws the test skin instead: every frame of a strip is one flat colour,
RGB(FLAT_FRAME_RED[frame], id & 0xFF, id >> 8), so a single pixel read back tells which
bitmap and which frame was drawn. A plain (non-strip) bitmap is filled with
RGB(FLAT_PLAIN_RED, id & 0xFF, id >> 8) except its last column and last row, which get
FLAT_MARGIN_RED instead: a painter that is meant to use only the top-left part never shows them.

usage: make_skin.py BITMAPS_H OUT_DIR [--flat] [--stamp FILE] [--preview FILE.png]
"""
import math
import os
import re
import struct
import sys
import zlib

# ---------------------------------------------------------------------------------------------
# Colours (r, g, b)
BAND = (236, 240, 245)            # the bands and panels the buttons sit on
FACE = (251, 252, 254)
FACE_EDGE = (200, 207, 218)
INK = (58, 68, 86)                # glyphs of the normal look
ACCENT = (58, 112, 222)           # the one accent colour
ACCENT_EDGE = (40, 86, 196)
ACCENT_TINT = (226, 235, 252)
ACCENT_INK = (36, 80, 186)
WHITE = (255, 255, 255)
DISABLED_FACE = (241, 243, 246)
DISABLED_EDGE = (222, 226, 232)
DISABLED_INK = (176, 183, 194)

# The five looks: face fill, border, border width, glyph colour.
LOOKS = [
    (FACE, FACE_EDGE, 1, INK),                    # 0 normal
    (ACCENT, ACCENT_EDGE, 1, WHITE),              # 1 pressed, checked, hovered
    (DISABLED_FACE, DISABLED_EDGE, 1, DISABLED_INK),  # 2 disabled
    (ACCENT_TINT, ACCENT, 1, ACCENT_INK),         # 3 focused / hovered
    (FACE, ACCENT, 2, ACCENT_INK),                # 4 keyboard highlight
]

FLAT_FRAME_RED = (0x10, 0x50, 0x90, 0xC0, 0xF0)
FLAT_PLAIN_RED = 0x60
FLAT_MARGIN_RED = 0x30

SUPERSAMPLE = 4


# ---------------------------------------------------------------------------------------------
# Shapes in glyph units. Each has a bounding box (x0, y0, x1, y1) and contains(x, y).

class Disc:
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r2 = cx, cy, r * r
        self.box = (cx - r, cy - r, cx + r, cy + r)

    def contains(self, x, y):
        return (x - self.cx) ** 2 + (y - self.cy) ** 2 <= self.r2


class Ellipse:
    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.box = (cx - rx, cy - ry, cx + rx, cy + ry)

    def contains(self, x, y):
        return ((x - self.cx) / self.rx) ** 2 + ((y - self.cy) / self.ry) ** 2 <= 1.0


class Ring:
    """An elliptical ring of the given stroke width, optionally only between two angles
    (degrees, clockwise from 3 o'clock, screen coordinates)."""

    def __init__(self, cx, cy, rx, ry, width, start=None, end=None):
        self.cx, self.cy, self.rx, self.ry, self.w = cx, cy, rx, ry, width / 2.0
        self.start, self.end = start, end
        self.box = (cx - rx - width, cy - ry - width, cx + rx + width, cy + ry + width)

    def contains(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        outer = (dx / (self.rx + self.w)) ** 2 + (dy / (self.ry + self.w)) ** 2
        if outer > 1.0:
            return False
        if self.rx > self.w and self.ry > self.w:
            inner = (dx / (self.rx - self.w)) ** 2 + (dy / (self.ry - self.w)) ** 2
            if inner < 1.0:
                return False
        if self.start is None:
            return True
        a = math.degrees(math.atan2(dy, dx)) % 360.0
        s, e = self.start % 360.0, self.end % 360.0
        return s <= a <= e if s <= e else (a >= s or a <= e)


class Capsule:
    """A line from (x1, y1) to (x2, y2) with round ends, width w."""

    def __init__(self, x1, y1, x2, y2, w):
        self.x1, self.y1, self.x2, self.y2, self.r = x1, y1, x2, y2, w / 2.0
        self.dx, self.dy = x2 - x1, y2 - y1
        self.len2 = self.dx ** 2 + self.dy ** 2 or 1e-9
        r = self.r
        self.box = (min(x1, x2) - r, min(y1, y2) - r, max(x1, x2) + r, max(y1, y2) + r)

    def contains(self, x, y):
        t = ((x - self.x1) * self.dx + (y - self.y1) * self.dy) / self.len2
        t = min(1.0, max(0.0, t))
        px, py = self.x1 + t * self.dx - x, self.y1 + t * self.dy - y
        return px * px + py * py <= self.r * self.r


class Poly:
    """A polygon (any shape, even-odd rule)."""

    def __init__(self, pts):
        self.pts = pts
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def contains(self, x, y):
        inside = False
        pts = self.pts
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside


class RRect:
    """A filled rounded rectangle."""

    def __init__(self, x0, y0, x1, y1, r=0.0):
        self.x0, self.y0, self.x1, self.y1, self.r = x0, y0, x1, y1, r
        self.box = (x0, y0, x1, y1)

    def contains(self, x, y):
        if x < self.x0 or x > self.x1 or y < self.y0 or y > self.y1:
            return False
        r = self.r
        if r <= 0:
            return True
        cx = min(max(x, self.x0 + r), self.x1 - r)
        cy = min(max(y, self.y0 + r), self.y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def frame_rect(x0, y0, x1, y1, w, r=0.0):
    """The outline of a rounded rectangle, stroke w centred on the given edges."""
    h = w / 2.0
    return Cut([RRect(x0 - h, y0 - h, x1 + h, y1 + h, r + h)],
               [RRect(x0 + h, y0 + h, x1 - h, y1 - h, max(0.0, r - h))])


class Cut:
    """The union of `add` less the union of `sub`."""

    def __init__(self, add, sub):
        self.add, self.sub = add, sub
        boxes = [s.box for s in add]
        self.box = (min(b[0] for b in boxes), min(b[1] for b in boxes),
                    max(b[2] for b in boxes), max(b[3] for b in boxes))

    def contains(self, x, y):
        return any(s.contains(x, y) for s in self.add) and not any(
            s.contains(x, y) for s in self.sub)


class Moved:
    """A shape scaled by s about (0, 0) and then moved by (dx, dy)."""

    def __init__(self, shape, dx, dy, s=1.0):
        self.shape, self.dx, self.dy, self.s = shape, dx, dy, s
        b = shape.box
        self.box = (b[0] * s + dx, b[1] * s + dy, b[2] * s + dx, b[3] * s + dy)

    def contains(self, x, y):
        return self.shape.contains((x - self.dx) / self.s, (y - self.dy) / self.s)


def arrow_head(tipx, tipy, angle_deg, size):
    """A filled triangular arrow head pointing along angle (degrees, screen coordinates)."""
    a = math.radians(angle_deg)
    ux, uy = math.cos(a), math.sin(a)
    bx, by = tipx - ux * size, tipy - uy * size
    px, py = -uy * size * 0.62, ux * size * 0.62
    return Poly([(tipx, tipy), (bx + px, by + py), (bx - px, by - py)])


# ---------------------------------------------------------------------------------------------
# Glyphs: lists of shapes in a 24 x 24 unit square (stroke width about 2 units).

S = 2.0   # the common stroke width


def g_note():
    heads = [(7.0, 18.0), (17.0, 15.5)]
    shapes = [Ellipse(cx, cy, 3.3, 2.5) for cx, cy in heads]
    shapes += [RRect(9.0, 5.6, 10.6, 18.0), RRect(19.0, 3.1, 20.6, 15.5)]
    shapes.append(Poly([(9.0, 5.6), (20.6, 3.1), (20.6, 6.1), (9.0, 8.6)]))
    return shapes


def g_picture():
    return [frame_rect(3, 4.5, 21, 19.5, S, 2.0),
            Poly([(4, 18.5), (10, 11), (14, 15.5), (16.5, 13), (20, 18.5)]),
            Disc(16.5, 9, 2.0)]


def g_film():
    shapes = [frame_rect(3, 4.5, 21, 19.5, S, 2.0)]
    shapes.append(Poly([(9.5, 8), (16.5, 12), (9.5, 16)]))
    for x in (5.5, 18.5):
        for y in (7.5, 12, 16.5):
            shapes.append(RRect(x - 0.9, y - 0.9, x + 0.9, y + 0.9, 0.3))
    return shapes


def g_dots():
    return [Disc(5.5, 12, 2.2), Disc(12, 12, 2.2), Disc(18.5, 12, 2.2)]


def g_magnifier():
    return [Ring(10, 10, 6, 6, 2.4), Capsule(14.5, 14.5, 20, 20, 3.2)]


def g_stop():
    return [RRect(6, 6, 18, 18, 2.0)]


def g_switch():
    return [Capsule(4, 8, 17, 8, S), arrow_head(21, 8, 0, 5.2),
            Capsule(7, 16, 20, 16, S), arrow_head(3, 16, 180, 5.2)]


def g_playlist():
    return [Capsule(3, 6, 15, 6, S), Capsule(3, 11, 15, 11, S), Capsule(3, 16, 10, 16, S),
            Poly([(13, 13.5), (21, 17.5), (13, 21.5)])]


def g_gear():
    teeth = []
    for k in range(8):
        a = math.radians(k * 45.0)
        c, s = math.cos(a), math.sin(a)
        pts = []
        for (u, v) in ((6.5, -1.7), (10.2, -1.3), (10.2, 1.3), (6.5, 1.7)):
            pts.append((12 + u * c - v * s, 12 + u * s + v * c))
        teeth.append(Poly(pts))
    return [Cut([Disc(12, 12, 7.6)] + teeth, [Disc(12, 12, 3.0)])]


def g_power():
    return [Ring(12, 13, 7.5, 7.5, S, 300, 240), Capsule(12, 3, 12, 11, S)]


def g_cross():
    return [Capsule(6, 6, 18, 18, 2.4), Capsule(18, 6, 6, 18, 2.4)]


def g_globe():
    return [Ring(12, 12, 9, 9, 1.8), Ring(12, 12, 4, 9, 1.6), Capsule(3.5, 12, 20.5, 12, 1.6),
            Ring(12, 12, 8, 8, 1.4, 200, 340), Ring(12, 12, 8, 8, 1.4, 20, 160)]


def g_house():
    return [Poly([(12, 3), (22, 11.5), (19.5, 11.5), (19.5, 21), (14.5, 21), (14.5, 15),
                  (9.5, 15), (9.5, 21), (4.5, 21), (4.5, 11.5), (2, 11.5)])]


def g_home():
    """Home page: a house."""
    return g_house()


def g_logo():
    return [Cut([RRect(2, 2, 22, 22, 4.5)], [Moved(Cut(g_note(), []), 4.3, 4.3, 0.65)])]


def g_pencil():
    return [Poly([(15.5, 4), (20, 8.5), (9, 19.5), (4.5, 15)]),
            Poly([(4.5, 15), (9, 19.5), (3, 21)]),
            Capsule(3, 22, 21, 22, 1.2)]


def checkbox(x, y, on, size=6.0):
    if on:
        return [Cut([RRect(x, y, x + size, y + size, 1.0)],
                    [Capsule(x + 1.4, y + 3.1, x + 2.6, y + 4.4, 1.2),
                     Capsule(x + 2.6, y + 4.4, x + 4.8, y + 1.6, 1.2)])]
    return [frame_rect(x + 0.6, y + 0.6, x + size - 0.6, y + size - 0.6, 1.2, 0.8)]


def g_select_all():
    return checkbox(3, 4, True) + checkbox(3, 14, True) + [
        Capsule(12, 7, 21, 7, S), Capsule(12, 17, 21, 17, S)]


def g_invert():
    return checkbox(3, 4, True) + checkbox(3, 14, False) + [
        Capsule(12, 7, 21, 7, S), Capsule(12, 17, 21, 17, S)]


def g_folder():
    return [Poly([(2, 6), (9, 6), (11, 8.5), (22, 8.5), (22, 20), (2, 20)])]


def g_move():
    return [Cut(g_folder(), [Capsule(6, 14, 13, 14, 2.0),
                             arrow_head(18, 14, 0, 5.6)])]


def list_lines():
    return [Capsule(3, 6, 13, 6, S), Capsule(3, 11, 13, 11, S), Capsule(3, 16, 9, 16, S)]


def g_register():
    return list_lines() + [Capsule(17.5, 11.5, 17.5, 21.5, 2.4), Capsule(12.5, 16.5, 22.5, 16.5, 2.4)]


def g_unregister():
    return list_lines() + [Capsule(12.5, 16.5, 22.5, 16.5, 2.4)]


def g_trash():
    return [Capsule(4, 6, 20, 6, S), RRect(9, 2.5, 15, 5, 1.0),
            Cut([Poly([(5.5, 8), (18.5, 8), (17.2, 21.5), (6.8, 21.5)])],
                [Capsule(9.5, 11, 9.5, 18.5, 1.4), Capsule(14.5, 11, 14.5, 18.5, 1.4)])]


def g_preview():
    return [RRect(3, 3, 11, 11, 1.2), RRect(13, 3, 21, 11, 1.2),
            RRect(3, 13, 11, 21, 1.2), RRect(13, 13, 21, 21, 1.2)]


def g_brief():
    shapes = []
    for y in (4, 10.5, 17):
        shapes.append(RRect(3, y, 7, y + 4, 0.8))
        shapes.append(Capsule(10, y + 2, 21, y + 2, S))
    return shapes


def g_detail():
    shapes = [RRect(2.5, 3.5, 21.5, 6.5, 0.8)]
    for y in (10, 14.5, 19):
        shapes.append(Capsule(3.5, y, 10, y, 1.6))
        shapes.append(Capsule(13, y, 16, y, 1.6))
        shapes.append(Capsule(18.5, y, 20.5, y, 1.6))
    return shapes


def g_save():
    return [Cut([RRect(3, 3, 21, 21, 2.0)],
                [RRect(7, 3.9, 16, 9, 0.6), RRect(6.5, 13, 17.5, 21.9, 0.8)]),
            RRect(12.5, 4.8, 14.5, 8.1)]


def g_reset():
    return [Ring(12, 12.5, 7.5, 7.5, S, 200, 495), arrow_head(6.8, 8.8, 250, 5.4)]


def app_window(x0=2.5, y0=4, x1=17.5, y1=18):
    return [frame_rect(x0, y0, x1, y1, 1.8, 1.5), RRect(x0, y0, x1, y0 + 3.5, 1.0)]


def g_program():
    return app_window() + [Capsule(14, 20.5, 20.5, 14, S), arrow_head(22, 12.5, -45, 5)]


def g_remove_program():
    return app_window() + [Capsule(13.5, 20, 21.5, 20, 2.4)]


def g_add_extension():
    """A page with a plus badge: the badge disc is cut out of the page and the plus out of the
    badge, so the glyph stays one colour."""
    page = Poly([(4, 2.5), (13, 2.5), (18, 7.5), (18, 21.5), (4, 21.5)])
    inside = Poly([(6, 4.5), (12, 4.5), (12, 8.5), (16, 8.5), (16, 19.5), (6, 19.5)])
    plus = [Capsule(17.5, 14.5, 17.5, 20.5, 1.6), Capsule(14.5, 17.5, 20.5, 17.5, 1.6)]
    return [Cut([page], [inside, Disc(17.5, 17.5, 6.4)]), Cut([Disc(17.5, 17.5, 5.2)], plus)]


def g_sliders():
    shapes = []
    for y, knob in ((6, 15), (12, 8), (18, 13)):
        shapes.append(Capsule(3, y, 21, y, 1.6))
        shapes.append(Disc(knob, y, 2.8))
    return shapes


def g_letter_a(scale):
    """A capital A, standing on the base line y = 20, `scale` of the full 16-unit height."""
    h = 16.0 * scale
    w = h * 0.78
    top, base = 20.0 - h, 20.0
    sw = max(1.5, 2.4 * scale)
    return [Capsule(12 - w / 2, base, 12, top, sw), Capsule(12, top, 12 + w / 2, base, sw),
            Capsule(12 - w / 4, base - h * 0.38, 12 + w / 4, base - h * 0.38, sw * 0.85)]


def g_play():
    return [Poly([(7, 4), (20, 12), (7, 20)])]


def g_repeat():
    """A loop: a rounded outline with two gaps, an arrow head at each gap, going round."""
    loop = Cut([frame_rect(4, 6.5, 20, 17.5, S, 4.5)],
               [RRect(12, 3, 16.5, 9.5), RRect(7.5, 14.5, 12, 21)])
    return [loop, arrow_head(17.5, 6.5, 0, 5.0), arrow_head(6.5, 17.5, 180, 5.0)]


def g_no_repeat():
    return [Capsule(3, 12, 16, 12, S), arrow_head(19.5, 12, 0, 5.6), Capsule(21, 6, 21, 18, S)]


def g_undock():
    return app_window(2.5, 7, 15.5, 20.5) + [Capsule(11, 13, 19, 5, S), arrow_head(21.5, 2.5, -45, 5.5)]


def g_dock():
    return app_window(8.5, 7, 21.5, 20.5) + [Capsule(3, 5, 11, 13, S), arrow_head(13.5, 15.5, 45, 5.5)]


def badge_magnifier():
    """The search-mode mark, in its own corner box (0..24 units, drawn small)."""
    return [Ring(10, 10, 6, 6, 3.2), Capsule(14.5, 14.5, 20, 20, 4.4)]


# ---------------------------------------------------------------------------------------------
# The skin: resource name -> (kind, ...).
#   ("strip", frame width, frame height, glyph, glyph scale, badge)
#   ("plain", width, height, painter)
#   ("round", frame width, frame height, glyph, glyph scale)   a strip of round faces
#   ("mask", width, height, painter)   a window shape, drawn the same in the test skin

BAR = (73, 73)
BAR_SMALL = (60, 60)
TAB = (64, 55)
TAB_SMALL = (40, 34)
BTN = (33, 36)
HOME = (112, 53)
HOME_SMALL = (85, 40)


def strip(size, glyph, scale=0.62, badge=False):
    return ("strip", size[0], size[1], glyph, scale, badge)


def status_gradient(w, h):
    """The status bar: a quiet vertical gradient under a one-pixel top line."""
    rows = []
    top, bottom = (249, 250, 252), (230, 234, 240)
    for y in range(h):
        if y == 0:
            c = FACE_EDGE
        else:
            t = (y - 1) / max(1, h - 2)
            c = tuple(int(round(top[i] * (1 - t) + bottom[i] * t)) for i in range(3))
        rows.append([c] * w)
    return rows


def bar_band(w, h):
    """The button bar's background: the light band of the buttons, a little lighter at the top,
    over a one-pixel line at the bottom that parts it from the panes below."""
    rows = []
    top, bottom = (246, 248, 251), BAND
    for y in range(h):
        if y == h - 1:
            c = FACE_EDGE
        else:
            t = y / max(1, h - 2)
            c = tuple(int(round(top[i] * (1 - t) + bottom[i] * t)) for i in range(3))
        rows.append([c] * w)
    return rows


def header_face(w, h, edge=None):
    """Sort-header strips: the face gradient of the column captions; an edge strip has its
    first pixel column (the one the header stretches) in the edge colour."""
    rows = []
    top, bottom = (250, 251, 253), (233, 237, 243)
    for y in range(h):
        t = y / max(1, h - 1)
        c = tuple(int(round(top[i] * (1 - t) + bottom[i] * t)) for i in range(3))
        row = [c] * w
        if edge is not None:
            row[0] = edge
        rows.append(row)
    return rows


def combo_face(w, h, part):
    """Skinned combo face: the field gradient; the left end is its border line, the drop-down
    button a raised end with a border on its left and a small down arrow."""
    rows = []
    top, bottom = (255, 255, 255), (238, 242, 248)
    for y in range(h):
        t = y / max(1, h - 1)
        c = tuple(int(round(top[i] * (1 - t) + bottom[i] * t)) for i in range(3))
        row = [c] * w
        if part == 'left':
            row = [FACE_EDGE] * w
        elif part == 'button':
            row = [tuple(int(round(v * 0.97)) for v in c)] * w
            row[0] = FACE_EDGE
        if y == 0 or y == h - 1:
            row = [FACE_EDGE] * w
        rows.append(row)
    if part == 'button':
        # A down arrow: 7, 5, 3, 1 pixels wide, centred.
        cx, cy = w // 2, h // 2 - 1
        for k, half in enumerate((3, 2, 1, 0)):
            for x in range(cx - half, cx + half + 1):
                rows[cy + k][x] = INK
    return rows


def band_gradient(w, h, top=(246, 248, 251), bottom=BAND, edge=FACE_EDGE):
    """The band behind a row of tabs: a quiet vertical gradient ending in an edge line."""
    rows = []
    for y in range(h):
        t = y / max(1, h - 2)
        c = tuple(int(round(top[i] * (1 - t) + bottom[i] * t)) for i in range(3))
        rows.append([edge if y == h - 1 else c] * w)
    return rows


def separator_line(w, h):
    """A separator: an edge line over a white one (stretched to two pixels)."""
    return [[FACE_EDGE] * w if y == 0 else [(255, 255, 255)] * w for y in range(h)]


def drag_pages(w, h):
    """The picture under the cursor while rows are dragged: one page, or a pile of two when the
    picture is wider than tall allows for one. White stays transparent."""
    pages = 1 if w < 16 else 2
    pw, ph = (w, h) if pages == 1 else (w - 5, h - 4)
    rows = [[WHITE] * w for _ in range(h)]
    for k in range(pages - 1, -1, -1):
        ox, oy = (0, 0) if pages == 1 else (5 * (1 - k), 4 * (1 - k))
        for y in range(ph):
            for x in range(pw):
                edge = x in (0, pw - 1) or y in (0, ph - 1)
                rows[oy + y][ox + x] = ACCENT_EDGE if edge else ACCENT_TINT
        for line in range(3):
            y = oy + 4 + 3 * line
            if y < oy + ph - 2:
                for x in range(ox + 3, ox + pw - 3):
                    rows[y][x] = ACCENT
    return rows


def sample_frame(w, h):
    """The frame around the font sample: white inside a rounded edge on the panel band."""
    outer = coverage([RRect(0.5, 0.5, w - 0.5, h - 0.5, 5)], w, h, 0, 0, 1.0)
    inner = coverage([RRect(1.5, 1.5, w - 1.5, h - 1.5, 4)], w, h, 0, 0, 1.0)
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            c = blend((255, 255, 255), FACE_EDGE, outer[y][x])
            c = blend(c, (255, 255, 255), inner[y][x])
            row.append(tuple(int(round(v)) for v in c))
        rows.append(row)
    return rows


def icon_row(glyph, colours):
    """Small 16 x 16 row icons side by side on black (the image list's transparent colour): the
    genre's glyph in one colour per icon."""
    def paint(w, h):
        cov = coverage(glyph(), 16, 16, 1, 1, 14 / 24.0)
        rows = [[(0, 0, 0)] * w for _ in range(h)]
        for i, colour in enumerate(colours):
            for y in range(16):
                for x in range(16):
                    a = cov[y][x]
                    if a > 0.35:
                        rows[y][i * 16 + x] = colour
        return rows
    return paint


def big_pictures(glyph, colours, back=WHITE, edge=FACE_EDGE):
    """Pictures of 100 x 100 side by side (the preview lists' large images): the glyph in one
    colour per picture on a light card with a thin edge, black around it (transparent)."""
    def paint(w, h):
        cov = coverage(glyph(), 100, 100, 14, 14, 72 / 24.0)
        rows = [[(0, 0, 0)] * w for _ in range(h)]
        for i, colour in enumerate(colours):
            for y in range(h):
                for x in range(100):
                    inside = 4 <= x < 96 and 4 <= y < 96
                    if not inside:
                        continue
                    on_edge = x in (4, 95) or y in (4, 95)
                    c = edge if on_edge else back
                    a = cov[y][x]
                    if a > 0 and not on_edge:
                        c = tuple(int(round(c[k] * (1 - a) + colour[k] * a)) for k in range(3))
                    rows[y][i * 100 + x] = c
        return rows
    return paint


def glyph_row(glyphs, colours):
    """16 x 16 row icons side by side on black (transparent): one glyph per icon, each in its
    colour."""
    def paint(w, h):
        rows = [[(0, 0, 0)] * w for _ in range(h)]
        for i, (glyph, colour) in enumerate(zip(glyphs, colours)):
            cov = coverage(glyph(), 16, 16, 1, 1, 14 / 24.0)
            for y in range(16):
                for x in range(16):
                    if cov[y][x] > 0.35:
                        rows[y][i * 16 + x] = colour
        return rows
    return paint


def search_band(w, h):
    """The file-list panel's band in search mode: the tab band with an accent tint."""
    return band_gradient(w, h, (240, 245, 253), ACCENT_TINT, ACCENT)


def g_drive():
    """A disk drive: a flat box with a light."""
    return [Cut([RRect(2, 7, 22, 17, 2.0)], [Disc(17.5, 12, 1.6), Capsule(5.5, 12, 11, 12, 1.4)])]


def g_ext_tag():
    """A file extension: a page with its corner folded."""
    return [Cut([Poly([(5, 2), (14, 2), (19, 7), (19, 22), (5, 22)])],
                [Poly([(14, 3), (14, 7), (18, 7)]), Capsule(8, 12, 16, 12, 1.4), Capsule(8, 16, 16, 16, 1.4)])]


ICON_COLOURS = [(36, 80, 186), (28, 140, 96), (196, 92, 36), (140, 60, 170), (30, 130, 170),
                (170, 50, 70), (110, 110, 40), (60, 60, 60), (20, 100, 140)]

def lerp(a, b, t):
    return tuple(int(round(a[i] * (1 - t) + b[i] * t)) for i in range(3))


def paint_glyph(rows, shapes, x, y, size, colour, alpha=1.0):
    """Blends a glyph (24-unit square) of `size` pixels at (x, y) into rows."""
    cov = coverage(shapes, len(rows[0]), len(rows), x, y, size / 24.0)
    for yy, line in enumerate(cov):
        for xx, a in enumerate(line):
            if a > 0:
                rows[yy][xx] = tuple(int(round(v)) for v in blend(rows[yy][xx], colour, a * alpha))


def autosearch_back(w, h):
    """The AutoSearch dialog: a title band across the top (the title is painted over it in
    black), a light text column on the left with a large quiet folder-and-magnifier mark at its
    foot, a framed well behind the folder tree and a band at the foot for the Start button. The
    outline follows the window's shape (notched top right, rounded bottom corners)."""
    top, bottom = (250, 251, 253), (232, 237, 244)
    rows = [[lerp(top, bottom, y / (h - 1))] * w for y in range(h)]
    rows = [list(r) for r in rows]
    # title band (under the text from (8, 7) to (359, 28))
    for y in range(0, 36):
        c = lerp(ACCENT_TINT, (214, 226, 250), y / 35.0)
        for x in range(w):
            rows[y][x] = c
    for x in range(w):
        rows[36][x] = ACCENT
    # the tree's well (169, 50, 212 x 181), one pixel wider on each side
    for y in range(48, 233):
        for x in range(167, 383):
            edge = y in (48, 232) or x in (167, 382)
            rows[y][x] = FACE_EDGE if edge else FACE
    # the mark at the foot of the text column
    paint_glyph(rows, g_folder(), 28, 176, 96, ACCENT, 0.16)
    paint_glyph(rows, badge_magnifier(), 86, 222, 54, ACCENT, 0.28)
    # a thin outline along the shape: the region's rows, as (left, right) per y
    spans = [(0, 397)] * 4 + [(0, 400)] * 282 + [(1, 400)] * 2 + [(2, 400)] * 2 + [(3, 399)] * 2 + \
        [(4, 398), (5, 398)] + [(6, 397)] * 2 + [(7, 396), (8, 395), (10, 393), (12, 391)]
    def inside(x, y):
        return 0 <= y < h and spans[y][0] <= x < spans[y][1]

    for y in range(h):
        for x in range(w):
            if not inside(x, y) or not (inside(x - 1, y) and inside(x + 1, y) and
                                        inside(x, y - 1) and inside(x, y + 1)):
                rows[y][x] = ACCENT_EDGE
    return rows


def dock_back(w, h):
    """The dock pane while nothing plays in it: a quiet diagonal gradient with the program's
    mark in the middle. It is stretched over the pane, so it holds no text and no fine lines."""
    a, b = (246, 248, 252), (222, 229, 240)
    rows = [[lerp(a, b, (x / (w - 1) + y / (h - 1)) / 2.0) for x in range(w)] for y in range(h)]
    size = min(w, h) * 0.5
    paint_glyph(rows, g_logo(), (w - size) / 2.0, (h - size) / 2.0, size, ACCENT, 0.22)
    return rows


# ---------------------------------------------------------------------------------------------
# The skinned scroll bars and the shaped toggle button of the control kit. The bars are dark
# slate (their windows fill what the bitmaps leave with the same colour); the vertical bitmaps
# are the horizontal ones turned on the diagonal.

SCROLL_FILL = (0x4C, 0x55, 0x76)
SCROLL_GROOVE = (58, 66, 92)
SCROLL_GROOVE_EDGE = (44, 50, 72)
SCROLL_BUTTON = (96, 108, 146)
SCROLL_BUTTON_EDGE = (124, 136, 174)
SCROLL_GLYPH = (232, 236, 246)
SCROLL_THUMB = ACCENT
SCROLL_THUMB_EDGE = (110, 156, 240)


def paint(w, h, background, layers):
    """Rows of w x h: the background colour, then each (shapes, colour) layer blended over it by
    its coverage (shapes in pixel units)."""
    rows = [[background] * w for _ in range(h)]
    for shapes, colour in layers:
        cov = coverage(shapes, w, h, 0, 0, 1.0)
        for y in range(h):
            for x in range(w):
                if cov[y][x] > 0:
                    rows[y][x] = blend(rows[y][x], colour, cov[y][x])
    return [[tuple(int(round(v)) for v in px) for px in row] for row in rows]


def transposed(painter):
    """A painter for the bitmap turned on its diagonal: w x h becomes h x w."""
    def turned(w, h):
        rows = painter(h, w)
        return [[rows[x][y] for x in range(w)] for y in range(h)]
    return turned


def scroll_track(w, h):
    """The groove across the bar (a horizontal bar's track, stretched along it)."""
    rows = []
    for y in range(h):
        c = SCROLL_GROOVE_EDGE if y in (0, h - 1) else SCROLL_GROOVE
        rows.append([c] * w)
    return rows


def scroll_arrow(direction):
    """An arrow button of a horizontal bar: a rounded key with a small head pointing left
    (direction -1) or right (+1)."""
    def painter(w, h):
        key = [RRect(1.0, 1.0, w - 1.0, h - 1.0, 3.0)]
        face = [RRect(2.0, 2.0, w - 2.0, h - 2.0, 2.2)]
        tip = w / 2.0 + direction * 3.2
        head = [Poly([(tip, h / 2.0), (tip - direction * 5.0, h / 2.0 - 3.4),
                      (tip - direction * 5.0, h / 2.0 + 3.4)])]
        return paint(w, h, SCROLL_GROOVE, [(key, SCROLL_BUTTON_EDGE), (face, SCROLL_BUTTON),
                                           (head, SCROLL_GLYPH)])
    return painter


def scroll_thumb(w, h):
    """The thumb: an accent pill with three grip lines."""
    pill = [RRect(1.0, 1.5, w - 1.0, h - 1.5, (h - 3.0) / 2.0)]
    inner = [RRect(2.0, 2.5, w - 2.0, h - 2.5, (h - 5.0) / 2.0)]
    grips = [RRect(w / 2.0 + dx - 0.5, h / 2.0 - 2.5, w / 2.0 + dx + 0.5, h / 2.0 + 2.5)
             for dx in (-3.0, 0.0, 3.0)]
    return paint(w, h, SCROLL_GROOVE, [(pill, SCROLL_THUMB_EDGE), (inner, SCROLL_THUMB),
                                       (grips, SCROLL_GLYPH)])


def scroll_cap(top):
    """A vertical bar's end: the groove closed by a rounded end (at the top or the bottom)."""
    def painter(w, h):
        if top:
            end = [RRect(0.0, 1.0, w, h + 6.0, w / 2.0)]
            inner = [RRect(1.0, 2.0, w - 1.0, h + 6.0, w / 2.0 - 1.0)]
        else:
            end = [RRect(0.0, -6.0, w, h - 1.0, w / 2.0)]
            inner = [RRect(1.0, -6.0, w - 1.0, h - 2.0, w / 2.0 - 1.0)]
        return paint(w, h, SCROLL_FILL, [(end, SCROLL_GROOVE_EDGE), (inner, SCROLL_GROOVE)])
    return painter


def round_strip(size, glyph, scale=0.5):
    return ("round", size[0], size[1], glyph, scale)


def render_round_strip(w, h, glyph, scale):
    """Five looks of a round button: the face is a disc (the window is cut to it by its mask)."""
    g = min(w, h) * scale
    ox, oy = (w - g) / 2.0, (h - g) / 2.0
    glyph_cov = coverage(glyph(), w, h, ox, oy, g / 24.0)
    r = min(w, h) / 2.0
    rows = []
    for face, edge, border, ink in LOOKS:
        disc = coverage([Disc(w / 2.0, h / 2.0, r - 0.5)], w, h, 0, 0, 1.0)
        inner = coverage([Disc(w / 2.0, h / 2.0, r - 0.5 - border)], w, h, 0, 0, 1.0)
        for y in range(h):
            row = []
            for x in range(w):
                c = blend(BAND, edge, disc[y][x])
                c = blend(c, face, inner[y][x])
                c = blend(c, ink, glyph_cov[y][x])
                row.append(tuple(int(round(v)) for v in c))
            rows.append(row)
    return rows


def round_mask(w, h):
    """The window shape of a round button: white inside the disc, black outside (every black
    pixel is cut out of the window). Not anti-aliased: the test skin uses it as it is."""
    r = min(w, h) / 2.0
    cov = coverage([Disc(w / 2.0, h / 2.0, r - 0.5)], w, h, 0, 0, 1.0)
    return [[(255, 255, 255) if cov[y][x] >= 0.5 else (0, 0, 0) for x in range(w)]
            for y in range(h)]


SHAPED = (44, 44)
def playlist_icons(w, h):
    """The play list's row icons, 16 x 16 each on black (the transparent colour): a page with a
    folded corner and a band in the genre's colour (music blue, image green, video amber); the
    known extensions of a genre get their own shade, the unknown one (3, 10) is grey."""
    genres = [((58, 112, 222), 0, 3), ((46, 160, 96), 4, 6), ((214, 140, 36), 11, 9)]
    rows = [[(0, 0, 0)] * w for _ in range(h)]
    for i in range(w // 16):
        colour, span = (150, 156, 166), 1
        shade = 0
        for c, base, n in genres:
            if base <= i < base + n:
                colour, span, shade = c, n, i - base
        f = 1.0 - 0.35 * shade / max(1, span)
        band = tuple(int(round(v * f + 255 * (1 - f) * 0.3)) for v in colour)
        x0 = 16 * i
        for y in range(1, 15):
            for x in range(3, 13):
                if x >= 10 and y < 1 + (x - 9):
                    continue  # the folded corner
                edge = x in (3, 12) or y in (1, 14) or (x >= 10 and y == 1 + (x - 9))
                c = FACE_EDGE if edge else (250, 251, 253)
                if 8 <= y <= 12 and 4 <= x <= 11:
                    c = band
                rows[y][x0 + x] = c
    return rows


SKIN = {
    # Button bar, normal size class
    "BAR_SEARCH": strip(BAR, g_magnifier, 0.5),
    "BAR_STOP": strip(BAR, g_stop, 0.5),
    "BAR_RESULTS": strip(BAR, g_switch, 0.5),
    "BAR_PLAYLIST": strip(BAR, g_playlist, 0.5),
    "BAR_CONFIG": strip(BAR, g_gear, 0.5),
    "BAR_EXIT": strip(BAR, g_power, 0.5),
    "BAR_HOMEPAGE": strip(HOME, g_home, 0.62),
    "BAR_LOGO": strip(HOME, g_logo, 0.62),
    "BAR_BACK": ("plain", 16, 79, bar_band),
    # Button bar, small size classes
    "BAR_SEARCH_SMALL": strip(BAR_SMALL, g_magnifier, 0.5),
    "BAR_STOP_SMALL": strip(BAR_SMALL, g_stop, 0.5),
    "BAR_RESULTS_SMALL": strip(BAR_SMALL, g_switch, 0.5),
    "BAR_PLAYLIST_SMALL": strip(BAR_SMALL, g_playlist, 0.5),
    "BAR_CONFIG_SMALL": strip(BAR_SMALL, g_gear, 0.5),
    "BAR_EXIT_SMALL": strip(BAR_SMALL, g_power, 0.5),
    "BAR_HOMEPAGE_SMALL": strip(HOME_SMALL, g_home, 0.62),
    "BAR_LOGO_SMALL": strip(HOME_SMALL, g_logo, 0.62),
    # Genre tabs (album pane, file-list panel, configuration panel)
    "TAB_MUSIC": strip(TAB, g_note, 0.6),
    "TAB_IMAGE": strip(TAB, g_picture, 0.6),
    "TAB_VIDEO": strip(TAB, g_film, 0.6),
    "TAB_ETC": strip(TAB, g_dots, 0.6),
    "TAB_MUSIC_SEARCH": strip(TAB, g_note, 0.6, True),
    "TAB_IMAGE_SEARCH": strip(TAB, g_picture, 0.6, True),
    "TAB_VIDEO_SEARCH": strip(TAB, g_film, 0.6, True),
    "TAB_MUSIC_SMALL": strip(TAB_SMALL, g_note, 0.66),
    "TAB_IMAGE_SMALL": strip(TAB_SMALL, g_picture, 0.66),
    "TAB_VIDEO_SMALL": strip(TAB_SMALL, g_film, 0.66),
    "TAB_ETC_SMALL": strip(TAB_SMALL, g_dots, 0.66),
    "TAB_MUSIC_SEARCH_SMALL": strip(TAB_SMALL, g_note, 0.66, True),
    "TAB_IMAGE_SEARCH_SMALL": strip(TAB_SMALL, g_picture, 0.66, True),
    "TAB_VIDEO_SEARCH_SMALL": strip(TAB_SMALL, g_film, 0.66, True),
    # Album group pane
    "BTN_EDIT": strip(BTN, g_pencil),
    # File-list panel (album and search faces)
    "BTN_SELECT_ALL": strip(BTN, g_select_all),
    "BTN_SELECT_ALL_SEARCH": strip(BTN, g_select_all, badge=True),
    "BTN_INVERT": strip(BTN, g_invert),
    "BTN_INVERT_SEARCH": strip(BTN, g_invert, badge=True),
    "BTN_PROCESS": strip(BTN, g_move),
    "BTN_REGISTER": strip(BTN, g_register),
    "BTN_UNREGISTER": strip(BTN, g_unregister),
    "BTN_DELETE": strip(BTN, g_trash),
    "BTN_REGISTER_SEARCH": strip(BTN, g_register, badge=True),
    "BTN_UNREGISTER_SEARCH": strip(BTN, g_unregister, badge=True),
    "BTN_PREVIEW": strip(BTN, g_preview),
    "BTN_BRIEF": strip(BTN, g_brief),
    "BTN_DETAIL": strip(BTN, g_detail),
    "BTN_PREVIEW_SEARCH": strip(BTN, g_preview, badge=True),
    "BTN_BRIEF_SEARCH": strip(BTN, g_brief, badge=True),
    "BTN_DETAIL_SEARCH": strip(BTN, g_detail, badge=True),
    "BTN_SAVE": strip(BTN, g_save),
    "BTN_SAVE_SEARCH": strip(BTN, g_save, badge=True),
    # Configuration panel
    "BTN_DEFAULT_CONFIG": strip(BTN, g_reset),
    "BTN_CONNECTION_PROGRAM": strip(BTN, g_program),
    "BTN_ADD_EXTENSION": strip(BTN, g_add_extension),
    "BTN_ADVANCED": strip(BTN, g_sliders),
    "BTN_DELETE_CONNECTION": strip(BTN, g_remove_program),
    "BTN_FONT_SMALL": strip(BTN, lambda: g_letter_a(0.55)),
    "BTN_FONT_NORMAL": strip(BTN, lambda: g_letter_a(0.78)),
    "BTN_FONT_BIG": strip(BTN, lambda: g_letter_a(1.0)),
    # Play-list panel
    "BTN_PLAY": strip(BTN, g_play),
    "BTN_REPEAT": strip(BTN, g_repeat),
    "BTN_NO_REPEAT": strip(BTN, g_no_repeat),
    "BTN_UNDOCK": strip(BTN, g_undock),
    "BTN_DOCK": strip(BTN, g_dock),
    # AutoSearch dialog (only the window sizes are known: five frames of that size)
    "AUTOSEARCH_CLOSE": strip((27, 27), g_cross, 0.62),
    "AUTOSEARCH_START": strip((60, 58), g_magnifier, 0.55),
    "AUTOSEARCH_BACK": ("plain", 400, 300, autosearch_back),
    # Dock pane background (stretched over the pane)
    "DOCK_BACK": ("plain", 160, 120, dock_back),
    # Status bar background
    "STATUS_BACK": ("plain", 16, 20, status_gradient),
    # Sort header: left edge (a light line), middle face, right edge (the column separator)
    "HEADER_LEFT": ("plain", 2, 15, lambda w, h: header_face(w, h, (255, 255, 255))),
    "HEADER_MIDDLE": ("plain", 1, 15, header_face),
    "HEADER_RIGHT": ("plain", 2, 15, lambda w, h: header_face(w, h, FACE_EDGE)),
    # Skinned combo box face (the configuration panel's connection programs)
    "COMBO_LEFT": ("plain", 1, 21, lambda w, h: combo_face(w, h, 'left')),
    "COMBO_MIDDLE": ("plain", 1, 21, lambda w, h: combo_face(w, h, 'middle')),
    "COMBO_BUTTON": ("plain", 17, 21, lambda w, h: combo_face(w, h, 'button')),
    # Configuration panel: the band behind its tabs, the font sample's frame, the separator
    # over the program row and the extension lists' row icons
    "CONFIG_TAB_BACK": ("plain", 16, 59, band_gradient),
    "CONFIG_TAB_BACK_SMALL": ("plain", 1, 42, band_gradient),
    "CONFIG_FONT_FRAME": ("plain", 220, 65, sample_frame),
    "CONFIG_FONT_FRAME_SMALL": ("plain", 120, 65, sample_frame),
    "SEPARATOR": ("plain", 18, 3, separator_line),
    "DRAG_ONE": ("plain", 13, 16, drag_pages),
    "DRAG_MANY": ("plain", 18, 17, drag_pages),
    "EXT_ICONS_MUSIC": ("plain", 64, 16, icon_row(g_note, ICON_COLOURS[:4])),
    "EXT_ICONS_IMAGE": ("plain", 112, 16, icon_row(g_picture, ICON_COLOURS[:7])),
    "EXT_ICONS_VIDEO": ("plain", 144, 16, icon_row(g_film, ICON_COLOURS[:9])),
    # File-list panel: the band behind its tabs in search mode (album mode shares the
    # configuration panel's band), the music list's four large pictures and the placeholders
    # of the image and video previews
    "FILELIST_BAND_SEARCH": ("plain", 16, 59, search_band),
    "FILELIST_BAND_SEARCH_SMALL": ("plain", 1, 42, search_band),
    "MUSIC_PICTURES": ("plain", 400, 100, big_pictures(g_note, ICON_COLOURS[:4])),
    "THUMB_PLACEHOLDER_IMAGE": ("plain", 100, 100, big_pictures(g_picture, [DISABLED_INK])),
    "THUMB_PLACEHOLDER_VIDEO": ("plain", 100, 100, big_pictures(g_film, [DISABLED_INK])),
    # The album group tree's row images: drive, extension, library
    "ALBUM_TREE_IMAGES": ("plain", 48, 16, glyph_row([g_drive, g_ext_tag, g_folder], ICON_COLOURS[:3])),
    # Skinned scroll bars: horizontal arrows, track (stretched along) and thumb; the vertical
    # bar's caps, arrows, track and thumb
    "SCROLL_LEFT": ("plain", 26, 12, scroll_arrow(-1)),
    "SCROLL_RIGHT": ("plain", 26, 12, scroll_arrow(1)),
    "SCROLL_HTRACK": ("plain", 1, 12, scroll_track),
    "SCROLL_HTHUMB": ("plain", 26, 12, scroll_thumb),
    "SCROLL_TOP_CAP": ("plain", 12, 11, scroll_cap(True)),
    "SCROLL_UP": ("plain", 12, 26, transposed(scroll_arrow(-1))),
    "SCROLL_VTRACK": ("plain", 12, 1, transposed(scroll_track)),
    "SCROLL_DOWN": ("plain", 12, 26, transposed(scroll_arrow(1))),
    "SCROLL_BOTTOM_CAP": ("plain", 11, 11, scroll_cap(False)),
    "SCROLL_VTHUMB": ("plain", 12, 26, transposed(scroll_thumb)),
    # The shaped two-state button: a round strip and the mask its window is cut to
    "SHAPED_TOGGLE": round_strip(SHAPED, g_power),
    "SHAPED_TOGGLE_MASK": ("mask", SHAPED[0], SHAPED[1], round_mask),
    # Play list: row icons
    "PLAYLIST_ICONS": ("plain", 320, 16, playlist_icons),
}


# ---------------------------------------------------------------------------------------------
# Rendering

def coverage(shapes, width, height, ox, oy, scale):
    """Fraction of each pixel covered by the union of shapes placed at (ox, oy) with `scale`
    pixels per unit. Returns rows of floats."""
    n = SUPERSAMPLE
    cov = [[0.0] * width for _ in range(height)]
    if not shapes:
        return cov
    boxes = []
    for s in shapes:
        b = s.box
        boxes.append((s, b[0] * scale + ox, b[1] * scale + oy, b[2] * scale + ox,
                      b[3] * scale + oy))
    x0 = max(0, int(math.floor(min(b[1] for b in boxes))) - 1)
    y0 = max(0, int(math.floor(min(b[2] for b in boxes))) - 1)
    x1 = min(width, int(math.ceil(max(b[3] for b in boxes))) + 1)
    y1 = min(height, int(math.ceil(max(b[4] for b in boxes))) + 1)
    inv = 1.0 / scale
    for py in range(y0, y1):
        row = cov[py]
        for px in range(x0, x1):
            near = [b[0] for b in boxes
                    if b[1] - 1 <= px <= b[3] + 1 and b[2] - 1 <= py <= b[4] + 1]
            if not near:
                continue
            hits = 0
            for sy in range(n):
                y = py + (sy + 0.5) / n
                uy = (y - oy) * inv
                for sx in range(n):
                    x = px + (sx + 0.5) / n
                    ux = (x - ox) * inv
                    for s in near:
                        if s.contains(ux, uy):
                            hits += 1
                            break
            row[px] = hits / float(n * n)
    return cov


def blend(dst, src, a):
    return tuple(dst[i] * (1.0 - a) + src[i] * a for i in range(3))


_face_cache = {}


def face_coverage(w, h, border):
    """(outer, inner) coverage of the button face: the outer rounded rectangle is the border
    colour, the inner one (border pixels in) the face colour."""
    key = (w, h, border)
    if key not in _face_cache:
        r = max(2.5, min(w, h) * 0.14)
        outer = [RRect(0.5, 0.5, w - 0.5, h - 0.5, r)]
        inner = [RRect(0.5 + border, 0.5 + border, w - 0.5 - border, h - 0.5 - border,
                       max(1.0, r - border))]
        _face_cache[key] = (coverage(outer, w, h, 0, 0, 1.0), coverage(inner, w, h, 0, 0, 1.0))
    return _face_cache[key]


def render_strip(w, h, glyph, scale, badge):
    """Rows of (r, g, b) of the whole strip (five frames)."""
    g = min(w, h) * scale              # glyph square in pixels
    ox, oy = (w - g) / 2.0, (h - g) / 2.0
    unit = g / 24.0
    shapes = glyph()
    if badge:
        # Keep the glyph clear of the badge: shift it up and left a little.
        ox -= g * 0.06
        oy -= g * 0.06
    glyph_cov = coverage(shapes, w, h, ox, oy, unit)
    badge_cov = None
    if badge:
        b = max(7.0, min(w, h) * 0.28)
        bx, by = w - b - max(3.0, w * 0.07), h - b - max(3.0, h * 0.07)
        # a face-coloured halo, then the mark itself
        halo = coverage([Moved(Cut(badge_magnifier(), []), 0, 0, 1.0)], w, h,
                        bx - 1.2, by - 1.2, (b + 2.4) / 24.0)
        mark = coverage(badge_magnifier(), w, h, bx, by, b / 24.0)
        badge_cov = (halo, mark)
    rows = []
    for frame, (face, edge, border, ink) in enumerate(LOOKS):
        outer, inner = face_coverage(w, h, border)
        for y in range(h):
            row = []
            for x in range(w):
                c = blend(BAND, edge, outer[y][x])
                c = blend(c, face, inner[y][x])
                if badge_cov:
                    c = blend(c, face, badge_cov[0][y][x])
                c = blend(c, ink, glyph_cov[y][x] * (1.0 - (badge_cov[0][y][x] if badge_cov else 0)))
                if badge_cov:
                    c = blend(c, ink, badge_cov[1][y][x])
                row.append(tuple(int(round(v)) for v in c))
            rows.append(row)
    return rows


def flat_strip(w, h, res_id):
    rows = []
    for frame in range(5):
        c = (FLAT_FRAME_RED[frame], res_id & 0xFF, (res_id >> 8) & 0xFF)
        rows.extend([[c] * w for _ in range(h)])
    return rows


def flat_plain(w, h, res_id):
    main = (FLAT_PLAIN_RED, res_id & 0xFF, (res_id >> 8) & 0xFF)
    margin = (FLAT_MARGIN_RED, res_id & 0xFF, (res_id >> 8) & 0xFF)
    return [[margin if (x == w - 1 or y == h - 1) else main for x in range(w)]
            for y in range(h)]


# ---------------------------------------------------------------------------------------------
# Files

def bmp_bytes(rows):
    """A 24-bit BI_RGB .bmp: file header, BITMAPINFOHEADER, rows bottom-up padded to 4 bytes."""
    h = len(rows)
    w = len(rows[0])
    stride = (w * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for (r, g, b) in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        pixels += line
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + bytes(pixels)


def png_bytes(rows):
    h = len(rows)
    w = len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw += bytes(px)

    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def preview_sheet(images, zoom=2, max_width=1400):
    """All bitmaps (strips with their frames top to bottom), zoomed, in rows on a white sheet."""
    pad = 8
    rows_of = [[]]
    x = pad
    for item in images:
        w = len(item[1][0]) * zoom + pad
        if x + w > max_width and rows_of[-1]:
            rows_of.append([])
            x = pad
        rows_of[-1].append(item)
        x += w
    width = max(sum(len(r[0]) * zoom + pad for _, r in row) for row in rows_of) + pad
    heights = [max(len(r) * zoom for _, r in row) + pad for row in rows_of]
    sheet = [[(255, 255, 255)] * width for _ in range(sum(heights) + pad)]
    top = pad
    for row_items, h in zip(rows_of, heights):
        x = pad
        for _, rows in row_items:
            for y, row in enumerate(rows):
                for dy in range(zoom):
                    line = sheet[top + y * zoom + dy]
                    for xx, px in enumerate(row):
                        for dx in range(zoom):
                            line[x + xx * zoom + dx] = px
            x += len(rows[0]) * zoom + pad
        top += h
    return sheet


# Ids of res/bitmaps.h whose pictures are not part of the skin.
DRAWN_ELSEWHERE = {"FOLDER_IMAGES", "PANEL_HEADER_PIECE", "PANEL_HEADER"}


def read_ids(header):
    ids = {}
    with open(header, encoding='utf-8') as f:
        for line in f:
            m = re.match(r'\s*#define\s+IDB_(\w+)\s+(\d+)', line)
            if m:
                ids[m.group(1)] = int(m.group(2))
    return ids


def main(argv):
    args = argv[1:]
    flat = '--flat' in args
    if flat:
        args.remove('--flat')
    stamp = preview = None
    if '--stamp' in args:
        i = args.index('--stamp')
        stamp = args[i + 1]
        del args[i:i + 2]
    if '--preview' in args:
        i = args.index('--preview')
        preview = args[i + 1]
        del args[i:i + 2]
    if len(args) != 2:
        sys.stderr.write(__doc__)
        return 2
    header, out = args
    ids = read_ids(header)
    elsewhere = set(ids) & DRAWN_ELSEWHERE
    if elsewhere != DRAWN_ELSEWHERE:
        sys.stderr.write('make_skin.py: no id in %s for IDB_%s\n'
                         % (header, ', IDB_'.join(sorted(DRAWN_ELSEWHERE - elsewhere))))
        return 1
    for name in elsewhere:
        del ids[name]
    missing = sorted(set(ids) - set(SKIN))
    unused = sorted(set(SKIN) - set(ids))
    if missing or unused:
        if missing:
            sys.stderr.write('make_skin.py: no drawing for IDB_%s\n' % ', IDB_'.join(missing))
        if unused:
            sys.stderr.write('make_skin.py: no id in %s for IDB_%s\n' % (header, ', IDB_'.join(unused)))
        return 1
    os.makedirs(out, exist_ok=True)
    images = []
    for name in sorted(SKIN, key=lambda n: ids[n]):
        entry = SKIN[name]
        res_id = ids[name]
        if entry[0] == 'strip':
            _, w, h, glyph, scale, badge = entry
            rows = flat_strip(w, h, res_id) if flat else render_strip(w, h, glyph, scale, badge)
        elif entry[0] == 'round':
            _, w, h, glyph, scale = entry
            rows = flat_strip(w, h, res_id) if flat else render_round_strip(w, h, glyph, scale)
        elif entry[0] == 'mask':
            # A window shape, not a look: the same in the test skin.
            _, w, h, painter = entry
            rows = painter(w, h)
        else:
            _, w, h, painter = entry
            rows = flat_plain(w, h, res_id) if flat else painter(w, h)
        with open(os.path.join(out, name.lower() + '.bmp'), 'wb') as f:
            f.write(bmp_bytes(rows))
        images.append((name, rows))
    if preview:
        with open(preview, 'wb') as f:
            f.write(png_bytes(preview_sheet(images)))
    if stamp:
        with open(stamp, 'w') as f:
            f.write('%d bitmaps\n' % len(images))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
