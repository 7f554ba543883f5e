#!/usr/bin/env python3
"""Draws the About box's pictures: the logo and the two version badges, as PNG files.

Shapes are rendered with 4 x 4 samples a pixel; the badge letters come from a 5 x 7 dot
font drawn here. Standard library only, deterministic: the test runs this script again and
compares the bytes with the committed files.

    python3 devtools/generators/gen_about_pictures.py [FOLDER]   # default tools/resources
"""

import os
import struct
import sys
import zlib

SUB = 4  # samples per pixel side


def png(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, 0..255."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw += bytes(p)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


# ---------------------------------------------------------------------------------------------
# Shapes: each tells whether a point (x, y) in pixel units is inside.

def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return x0 <= x <= x1 and y0 <= y <= y1 and (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= r * r
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def fill(self, shape, colour):
        """colour: (r, g, b) or a function of y giving (r, g, b); straight-alpha 'over'."""
        for py in range(self.height):
            row = self.pixels[py]
            for px in range(self.width):
                hits = 0
                for sy in range(SUB):
                    y = py + (sy + 0.5) / SUB
                    for sx in range(SUB):
                        if shape(px + (sx + 0.5) / SUB, y):
                            hits += 1
                if not hits:
                    continue
                a = hits / (SUB * SUB)
                r, g, b = colour(py + 0.5) if callable(colour) else colour
                dr, dg, db, da = row[px]
                out_a = a + da * (1 - a)
                mix = lambda s, d: (s * a + d * da * (1 - a)) / out_a
                row[px] = (mix(r, dr), mix(g, dg), mix(b, db), out_a)

    def encode(self):
        rows = [[(int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))) for r, g, b, a in row]
                for row in self.pixels]
        return png(self.width, self.height, rows)


def gradient(top, bottom, y0, y1):
    def colour(y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return colour


# ---------------------------------------------------------------------------------------------
# The logo: a subtitle's two lines under a check mark, on a blue tile.

def logo():
    size = 88
    c = Canvas(size, size)
    c.fill(rounded_rect(2, 2, size - 2, size - 2, 18), gradient((46, 117, 182), (22, 64, 112), 2, size - 2))
    c.fill(rounded_rect(5, 5, size - 5, size - 5, 15), gradient((58, 132, 198), (28, 76, 128), 5, size - 5))
    c.fill(union(capsule(20, 58, 68, 58, 4.5), capsule(28, 70, 60, 70, 4.5)), (245, 247, 250))
    c.fill(union(capsule(26, 32, 38, 44, 5), capsule(38, 44, 62, 18, 5)), (126, 217, 87))
    return c.encode()


# ---------------------------------------------------------------------------------------------
# The badges: a word in dot letters on a rounded label.

FONT = {
    'A': ['.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'B': ['####.', '#...#', '#...#', '####.', '#...#', '#...#', '####.'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
    'F': ['#####', '#....', '#....', '####.', '#....', '#....', '#....'],
    'L': ['#....', '#....', '#....', '#....', '#....', '#....', '#####'],
    'T': ['#####', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..'],
}
DOT = 4
GAP = 4


def word_shape(word, left, top):
    dots = []
    for i, letter in enumerate(word):
        x0 = left + i * (5 * DOT + GAP)
        for row, line in enumerate(FONT[letter]):
            for col, mark in enumerate(line):
                if mark == '#':
                    x, y = x0 + col * DOT, top + row * DOT
                    dots.append((x, y))
    cells = set(dots)
    return lambda x, y: any(dx <= x < dx + DOT and dy <= y < dy + DOT for dx, dy in cells)


def badge(word, colour):
    width, height = 104, 38
    c = Canvas(width, height)
    c.fill(rounded_rect(1, 1, width - 1, height - 1, 9), (255, 255, 255))
    c.fill(rounded_rect(3, 3, width - 3, height - 3, 7), colour)
    text_width = len(word) * 5 * DOT + (len(word) - 1) * GAP
    c.fill(word_shape(word, (width - text_width) // 2, (height - 7 * DOT) // 2), (255, 255, 255))
    return c.encode()


OUTPUTS = {
    'about_logo.png': logo,
    'about_badge_beta.png': lambda: badge('BETA', (232, 115, 26)),
    'about_badge_alfa.png': lambda: badge('ALFA', (142, 68, 173)),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', '..', 'tools', 'resources')
    for name, draw in OUTPUTS.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(draw())


if __name__ == '__main__':
    main()
