#!/usr/bin/env python3
"""Draws the program's icons and writes them as .ico files.

Every image is a 32-bit BGRA bitmap with an AND mask (the BMP-in-ICO layout
that windres, Windows and Wine all load). Shapes are tested at 8x8 samples per
pixel and averaged, so curves are smooth while edges on whole pixels stay crisp.
The output is byte-for-byte reproducible.

    make_icons.py [--out DIR] [--preview FILE.png]

Without --out the icons are written beside this script. --preview also writes
a PNG that shows every image enlarged 4x on a checkerboard and at real size on
light and dark backgrounds.
"""

import argparse
import math
import os
import struct
import zlib

SS = 8  # samples per pixel along each axis


# ---------------------------------------------------------------- shapes
# A shape is a point test in pixel coordinates (y down) plus a bounding box.

class Shape:
    def __init__(self, test, box):
        self.test = test
        self.box = box  # x0, y0, x1, y1

    def __or__(self, other):
        return Shape(lambda x, y: self.test(x, y) or other.test(x, y),
                     (min(self.box[0], other.box[0]), min(self.box[1], other.box[1]),
                      max(self.box[2], other.box[2]), max(self.box[3], other.box[3])))

    def __sub__(self, other):
        return Shape(lambda x, y: self.test(x, y) and not other.test(x, y), self.box)

    def __and__(self, other):
        return Shape(lambda x, y: self.test(x, y) and other.test(x, y), self.box)


def rect(x0, y0, x1, y1):
    return Shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1))


def frame(x0, y0, x1, y1, w=1):
    return rect(x0, y0, x1, y1) - rect(x0 + w, y0 + w, x1 - w, y1 - w)


def ellipse(cx, cy, rx, ry):
    return Shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def ring(cx, cy, r_out, r_in):
    return circle(cx, cy, r_out) - circle(cx, cy, r_in)


def round_rect(x0, y0, x1, y1, r):
    def test(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        dx = max(x0 + r - x, 0.0, x - (x1 - r))
        dy = max(y0 + r - y, 0.0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r
    return Shape(test, (x0, y0, x1, y1))


def polygon(points):
    def test(x, y):
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(test, (min(xs), min(ys), max(xs), max(ys)))


def line(points, w):
    """A stroke of width w through the points, with round ends and joins."""
    segs = list(zip(points, points[1:]))
    h = w / 2.0

    def test(x, y):
        for (ax, ay), (bx, by) in segs:
            vx, vy = bx - ax, by - ay
            t = ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)
            t = min(1.0, max(0.0, t))
            dx, dy = x - ax - t * vx, y - ay - t * vy
            if dx * dx + dy * dy <= h * h:
                return True
        return False
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(test, (min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h))


def sector_gap(cx, cy, half_angle):
    """Everything except a wedge opening upwards from the centre."""
    c = math.cos(math.radians(half_angle))

    def test(x, y):
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        return d == 0 or -dy / d < c
    return Shape(test, (-1e9, -1e9, 1e9, 1e9))


# ---------------------------------------------------------------- canvas

def vgrad(y0, c0, y1, c1):
    """Colour that runs from c0 at y0 to c1 at y1."""
    def colour(x, y):
        t = min(1.0, max(0.0, (y - y0) / float(y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return colour


class Canvas:
    """A size x size image on which shapes are given in a design grid of
    design x design pixels (the size itself unless a picture is drawn larger
    or smaller than it was designed)."""

    def __init__(self, size, design=None):
        self.size = size
        self.design = design or size
        self.scale = size / float(self.design)
        n = size * SS
        self.n = n
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(n * n)]  # premultiplied

    def draw(self, shape, colour, alpha=1.0):
        """Composites colour (RGB 0-255 or a function of x, y) over the shape."""
        n, scale = self.n, self.scale
        x0, y0, x1, y1 = (v * scale for v in shape.box)
        i0 = max(0, int(math.floor(x0 * SS)))
        i1 = min(n, int(math.ceil(x1 * SS)))
        j0 = max(0, int(math.floor(y0 * SS)))
        j1 = min(n, int(math.ceil(y1 * SS)))
        const = None if callable(colour) else colour
        for j in range(j0, j1):
            y = (j + 0.5) / SS / scale
            row = j * n
            for i in range(i0, i1):
                x = (i + 0.5) / SS / scale
                if not shape.test(x, y):
                    continue
                r, g, b = const if const else colour(x, y)[:3]
                p = self.px[row + i]
                k = 1.0 - alpha
                p[0] = r * alpha + p[0] * k
                p[1] = g * alpha + p[1] * k
                p[2] = b * alpha + p[2] * k
                p[3] = alpha + p[3] * k

    def pixels(self):
        """Straight-alpha RGBA bytes, top row first."""
        out = []
        n, s = self.n, self.size
        cnt = float(SS * SS)
        for py in range(s):
            for px in range(s):
                acc = [0.0, 0.0, 0.0, 0.0]
                for j in range(py * SS, py * SS + SS):
                    row = j * n
                    for i in range(px * SS, px * SS + SS):
                        p = self.px[row + i]
                        acc[0] += p[0]
                        acc[1] += p[1]
                        acc[2] += p[2]
                        acc[3] += p[3]
                a = acc[3] / cnt
                if a <= 0.5 / 255:
                    out.append((0, 0, 0, 0))
                    continue
                out.append(tuple(int(round(min(255.0, c / acc[3]))) for c in acc[:3])
                           + (int(round(a * 255)),))
        return out


# ---------------------------------------------------------------- palette

OUTLINE = (64, 64, 72)
PAPER = (255, 255, 255)
PAPER_EDGE = (128, 128, 136)
TEXT = (150, 156, 168)
BLUE_DARK = (22, 64, 150)
BLUE = (44, 104, 210)
BLUE_LIGHT = (120, 172, 240)
BLUE_PALE = (200, 222, 250)
GREEN = (40, 150, 50)
GREEN_DARK = (20, 100, 30)
RED = (214, 38, 30)
RED_DARK = (150, 20, 16)


# ---------------------------------------------------------------- pictures

def draw_window(c):
    """A window whose title bar is solid and whose body shows through."""
    s = c.design
    if s == 16:
        x0, y0, x1, y1, bar = 0, 0, 14, 13, 4
        c.draw(circle(12, 12, 4), (255, 180, 20))
    else:
        x0, y0, x1, y1, bar = 0, 1, 28, 26, 7
        c.draw(circle(24.5, 24.5, 7.5), (255, 180, 20))
    w = 1
    # Body: a light blue checkerboard at half opacity.
    cell = 2 if s == 16 else 3
    bx0, by0, bx1, by1 = x0 + w, y0 + bar, x1 - w, y1 - w
    c.draw(rect(bx0, by0, bx1, by1), BLUE_PALE, 0.45)
    checks = None
    for cy in range(by0, by1, cell):
        for cx in range(bx0, bx1, cell):
            if ((cx - bx0) // cell + (cy - by0) // cell) % 2 == 0:
                r = rect(cx, cy, min(cx + cell, bx1), min(cy + cell, by1))
                checks = r if checks is None else checks | r
    c.draw(checks, BLUE_LIGHT, 0.45)
    # Title bar and frame.
    c.draw(rect(x0, y0, x1, y0 + bar), vgrad(y0, BLUE_LIGHT, y0 + bar, BLUE))
    c.draw(frame(x0, y0, x1, y1), BLUE_DARK)
    c.draw(rect(x0 + w, y0 + bar - 1, x1 - w, y0 + bar), BLUE_DARK)
    # Close box.
    if s == 16:
        c.draw(rect(x1 - 4, y0 + 1, x1 - 2, y0 + 3), (255, 255, 255))
    else:
        c.draw(rect(x1 - 7, y0 + 2, x1 - 2, y0 + 6), (230, 80, 60))
        c.draw(line([(x1 - 5.8, y0 + 2.8), (x1 - 3.2, y0 + 5.2)], 0.9)
               | line([(x1 - 3.2, y0 + 2.8), (x1 - 5.8, y0 + 5.2)], 0.9), (255, 255, 255))
        c.draw(rect(x1 - 13, y0 + 2, x1 - 8, y0 + 6), BLUE_PALE)
        c.draw(rect(x1 - 19, y0 + 2, x1 - 14, y0 + 6), BLUE_PALE)


def draw_info(c):
    c.draw(round_rect(0, 0, 16, 12, 3.5) | polygon([(3, 11), (2, 16), (8, 11)]), BLUE_DARK)
    c.draw(round_rect(1, 1, 15, 11, 2.5) | polygon([(4, 10), (3.2, 13.8), (6.8, 10)]),
           vgrad(1, (255, 255, 255), 12, BLUE_PALE))
    c.draw(rect(7, 2, 9, 4), BLUE)
    c.draw(rect(7, 5, 9, 10), BLUE)
    c.draw(rect(6, 5, 7, 6), BLUE)
    c.draw(rect(6, 9, 10, 10), BLUE)


def draw_taskbar(c):
    c.draw(rect(0, 1, 16, 15), vgrad(1, (120, 190, 235), 10, (70, 140, 210)))
    c.draw(frame(0, 1, 16, 15), OUTLINE)
    c.draw(rect(1, 10, 15, 14), vgrad(10, BLUE_LIGHT, 14, BLUE_DARK))
    c.draw(rect(1, 9, 15, 10), BLUE_DARK)
    # Start button with a small four-colour flag.
    c.draw(round_rect(1, 10, 7, 14, 2) | rect(1, 10, 3, 14), vgrad(10, (110, 200, 100), 14, GREEN_DARK))
    c.draw(rect(2, 11, 3, 12), (240, 80, 50))
    c.draw(rect(3, 11, 4, 12), (110, 220, 80))
    c.draw(rect(2, 12, 3, 13), (70, 140, 255))
    c.draw(rect(3, 12, 4, 13), (255, 220, 50))
    c.draw(rect(8, 11, 11, 13), BLUE_PALE)
    c.draw(rect(12, 11, 14, 13), BLUE_PALE)
    # A window on the desktop.
    c.draw(rect(4, 3, 12, 8), PAPER)
    c.draw(rect(4, 3, 12, 4), BLUE)
    c.draw(frame(4, 3, 12, 8), BLUE_DARK)


def sheet(c, x0=2, y0=0, x1=13, y1=16, fold=3):
    outline = polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    inner = polygon([(x0 + 1, y0 + 1), (x1 - fold - 0.4, y0 + 1), (x1 - 1, y0 + fold + 0.4),
                     (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)])
    c.draw(outline, PAPER_EDGE)
    c.draw(inner, vgrad(y0, PAPER, y1, (228, 232, 240)))
    c.draw(polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)]), (210, 212, 220))
    c.draw(line([(x1 - fold, y0 + 0.5), (x1 - fold, y0 + fold), (x1 - 0.5, y0 + fold)], 0.8), PAPER_EDGE)


def text_lines(c, x0, x1, ys):
    for y in ys:
        c.draw(rect(x0, y, x1, y + 1), TEXT)


def draw_settings(c):
    sheet(c, 0, 0, 11, 16)
    text_lines(c, 2, 8, [3, 5])
    c.draw(line([(2.4, 10.2), (4.4, 12.3), (7.8, 7.8)], 1.7), GREEN)
    # Pencil standing on the right edge, tip down.
    c.draw(line([(14.6, 1.6), (10.4, 10.6)], 3.4), (110, 70, 10))
    c.draw(line([(14.6, 1.6), (10.4, 10.6)], 1.8), (250, 196, 40))
    c.draw(polygon([(8.9, 10.0), (11.9, 11.4), (9.0, 15.2)]), (110, 70, 10))
    c.draw(polygon([(9.6, 10.6), (11.1, 11.3), (9.3, 13.6)]), (245, 215, 170))
    c.draw(line([(15.3, 0.6), (14.7, 1.9)], 3.4), (200, 80, 80))


def draw_web(c):
    c.draw(rect(0, 1, 16, 15), PAPER)
    c.draw(rect(0, 1, 16, 4), vgrad(1, BLUE_LIGHT, 4, BLUE))
    c.draw(rect(2, 2, 11, 3), PAPER)
    c.draw(frame(0, 1, 16, 15), BLUE_DARK)
    # A picture block, a heading, links and text.
    c.draw(rect(2, 6, 7, 11), vgrad(6, (130, 200, 250), 11, (60, 170, 80)))
    c.draw(rect(8, 6, 14, 7), BLUE)
    text_lines(c, 8, 14, [8])
    text_lines(c, 8, 12, [10])
    c.draw(rect(2, 12, 7, 13), BLUE)
    c.draw(rect(8, 12, 14, 13), TEXT)


def draw_mail(c):
    edge = (150, 110, 40)
    back = (220, 190, 120)
    front = (250, 226, 160)
    # Open flap behind the letter.
    c.draw(polygon([(0, 7.5), (8, 0.5), (16, 7.5)]), edge)
    c.draw(polygon([(2, 7.5), (8, 2.2), (14, 7.5)]), back)
    # Letter.
    c.draw(rect(3, 2, 13, 12), PAPER_EDGE)
    c.draw(rect(4, 3, 12, 12), PAPER)
    text_lines(c, 5, 11, [4, 6])
    text_lines(c, 5, 9, [8])
    # Envelope body with its V-shaped pocket.
    c.draw(rect(0, 7, 16, 15), edge)
    c.draw(rect(1, 8, 15, 14), back)
    c.draw(polygon([(0, 7), (8, 11.5), (16, 7), (16, 15), (0, 15)]), edge)
    c.draw(polygon([(1, 8.6), (8, 12.6), (15, 8.6), (15, 14), (1, 14)]), front)


def question_mark(cx, top, k=1.0):
    """A bold question mark about 11*k tall, centred on cx."""
    r_out, r_in = 3.3 * k, 1.45 * k
    cy = top + r_out
    hook = ring(cx, cy, r_out, r_in) - rect(cx - r_out - 1, cy, cx, cy + r_out + 1)
    stem = line([(cx + 0.9 * k, cy + 2.0 * k), (cx, cy + 3.3 * k), (cx, cy + 4.6 * k)], 1.85 * k)
    dot = circle(cx, cy + 7.0 * k, 1.15 * k)
    return hook | stem | dot


def draw_help(c):
    c.draw(circle(8, 8, 7.8), BLUE_DARK)
    c.draw(circle(8, 8, 6.9), vgrad(1, BLUE_LIGHT, 15, BLUE))
    c.draw(question_mark(8, 2.2, 1.0), (255, 255, 255))


def draw_questionnaire(c):
    sheet(c, 0, 0, 11, 16)
    text_lines(c, 2, 8, [3, 5])
    text_lines(c, 2, 5, [7])
    c.draw(circle(11, 11, 5), BLUE_DARK)
    c.draw(circle(11, 11, 4), vgrad(7, PAPER, 15, BLUE_PALE))
    c.draw(rect(10, 8, 11, 11) | rect(10, 10, 13, 11), OUTLINE)


def draw_update(c):
    c.draw(circle(7.5, 7.5, 7.5), BLUE_DARK)
    ball = circle(7.5, 7.5, 6.6)
    c.draw(ball, vgrad(1, (110, 180, 250), 15, (30, 90, 190)))
    # Land masses, then meridians and curved parallels.
    land = ellipse(4.6, 5.2, 2.6, 2.0) | ellipse(3.8, 6.8, 1.4, 1.8) | ellipse(10.8, 10.2, 2.0, 2.9)
    c.draw(ball & land, (110, 190, 90))
    grid = (ellipse(7.5, 7.5, 3.6, 7.0) - ellipse(7.5, 7.5, 2.6, 6.8)) | rect(7, 0, 8, 15) \
        | rect(0, 7, 15, 8) \
        | (ellipse(7.5, -3.5, 11, 8.2) - ellipse(7.5, -3.5, 11, 7.2)) \
        | (ellipse(7.5, 18.5, 11, 8.2) - ellipse(7.5, 18.5, 11, 7.2))
    c.draw(grid & ball, (230, 242, 255), 0.75)


def draw_exit(c):
    c.draw(circle(8, 8, 7.8), RED_DARK)
    c.draw(circle(8, 8, 6.9), vgrad(1, (250, 110, 90), 15, (190, 20, 15)))
    symbol = (ring(8, 8.6, 4.5, 3.0) & sector_gap(8, 8.6, 38)) | line([(8, 3.3), (8, 7.8)], 2.0)
    c.draw(symbol, (255, 255, 255))


def draw_batch(c):
    sheet(c, 1, 0, 13, 16)
    text_lines(c, 3, 10, [3, 5, 7])
    text_lines(c, 3, 7, [9])
    c.draw(line([(4.6, 10.6), (7.6, 13.6), (14.4, 5.4)], 2.6), RED_DARK)
    c.draw(line([(4.6, 10.6), (7.6, 13.6), (14.4, 5.4)], 1.6), RED)


def draw_plugin(c):
    """A puzzle piece: knobs on top and right, a notch on the left."""
    body = rect(1, 4, 12, 15)
    piece = (body | circle(6.5, 3.2, 2.4) | circle(13.0, 9.5, 2.4)) - circle(1.0, 9.5, 2.0)
    inner = (rect(2, 5, 11, 14) | circle(6.5, 3.2, 1.4) | circle(13.0, 9.5, 1.4)
             | rect(5.5, 3.5, 7.5, 5.5) | rect(10.5, 8.5, 12.5, 10.5)) - circle(1.0, 9.5, 3.0)
    c.draw(piece, GREEN_DARK)
    c.draw(inner, vgrad(1, (130, 210, 110), 15, GREEN))
    c.draw(rect(3, 6, 6, 7), (200, 240, 190))


# The small-icon sizes the system asks for at 96, 120, 144 and 192 DPI (32 is
# also the large icon at 96 DPI).
SIZES = (16, 20, 24, 32)

# Each picture with the sizes it is designed for; the other sizes are drawn
# from the largest design below them.
ICONS = [
    ("app.ico", draw_window, (16, 32)),
    ("about.ico", draw_window, (16, 32)),
    ("170_info.ico", draw_info, (16,)),
    ("171_taskbar.ico", draw_taskbar, (16,)),
    ("172_settings.ico", draw_settings, (16,)),
    ("173_web.ico", draw_web, (16,)),
    ("174_mail.ico", draw_mail, (16,)),
    ("175_help.ico", draw_help, (16,)),
    ("176_questionnaire.ico", draw_questionnaire, (16,)),
    ("177_update.ico", draw_update, (16,)),
    ("178_exit.ico", draw_exit, (16,)),
    ("179_batch.ico", draw_batch, (16,)),
    ("162_plugin.ico", draw_plugin, (16,)),
]


# ---------------------------------------------------------------- file formats

def ico_image(size, rgba):
    """One BITMAPINFOHEADER image: BGRA rows bottom-up, then the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    mask = bytearray()
    stride = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):
        bits = bytearray(stride)
        for x in range(size):
            r, g, b, a = rgba[y * size + x]
            xor += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(xor) + bytes(mask)


def ico_file(images):
    """images: list of (size, rgba)."""
    blobs = [ico_image(s, px) for s, px in images]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for (s, _), blob in zip(images, blobs):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


def png_file(width, height, rgb_rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + bytes(row) for row in rgb_rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def preview(rendered, path):
    """Each image 4x on a checkerboard; below, all at real size on three grounds."""
    zoom, gap = 4, 8
    tiles = [(s, px) for _, images in rendered for s, px in images]
    width = gap + sum(s * zoom + gap for s, _ in tiles)
    real_w = gap + len(tiles) * (32 + gap)
    width = max(width, real_w)
    grounds = [(255, 255, 255), (212, 208, 200), (40, 44, 52)]
    height = gap + 32 * zoom + gap + len(grounds) * (32 + gap)
    img = [[(170, 170, 170)] * width for _ in range(height)]

    def put(x, y, bg, rgba):
        r, g, b, a = rgba
        a /= 255.0
        img[y][x] = tuple(int(round(c * a + d * (1 - a))) for c, d in zip((r, g, b), bg))

    x = gap
    for s, px in tiles:
        for yy in range(s * zoom):
            for xx in range(s * zoom):
                bg = (255, 255, 255) if ((xx // 8) + (yy // 8)) % 2 else (200, 200, 200)
                put(x + xx, gap + yy, bg, px[(yy // zoom) * s + xx // zoom])
        x += s * zoom + gap
    y = gap + 32 * zoom + gap
    for bg in grounds:
        for yy in range(32 + gap):
            for xx in range(width):
                img[y - gap // 2 + yy][xx] = bg
        x = gap
        for s, px in tiles:
            for yy in range(s):
                for xx in range(s):
                    put(x + xx, y + yy, bg, px[yy * s + xx])
            x += 32 + gap
        y += 32 + gap
    rows = [bytearray(v for p in row for v in p) for row in img]
    with open(path, "wb") as f:
        f.write(png_file(width, height, rows))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Draw the program's icons.")
    ap.add_argument("--out", default=here, help="folder for the .ico files")
    ap.add_argument("--preview", metavar="PNG", help="also write a preview image")
    args = ap.parse_args()

    cache = {}
    rendered = []
    for name, draw, designs in ICONS:
        images = []
        for s in SIZES:
            # The largest design that is not larger than the image.
            design = max([d for d in designs if d <= s] or [min(designs)])
            key = (draw, s)
            if key not in cache:
                c = Canvas(s, design)
                draw(c)
                cache[key] = c.pixels()
            images.append((s, cache[key]))
        rendered.append((name, images))
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(ico_file(images))
    if args.preview:
        preview(rendered, args.preview)


if __name__ == "__main__":
    main()
