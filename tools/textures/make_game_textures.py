#!/usr/bin/env python3
"""Writes the small game pictures into content/textures/ (Python 3 standard library only).

- ingredients/<name>.png: the ingredient's icon, a disc in its liquid colour with a light
  highlight and a dark rim (16x16).
- ingredients/outline.png: the icons' outline form, a white ring (16x16); the icons are all
  discs, so they share it.
- road/<segment>.png: one glyph per course segment kind for the road elements widget (16x16).

The output is the same on every run. Usage: make_game_textures.py [content folder]
"""

import math
import pathlib
import struct
import sys
import zlib

SIZE = 16

INGREDIENTS = {
    "Frog": (0x3F, 0xBF, 0x3F),
    "Cheetah": (0xFF, 0xBF, 0x3F),
    "Shark": (0x3F, 0x7F, 0xFF),
    "Bird": (0xFF, 0x7F, 0xBF),
    "Gecko": (0x9F, 0xDF, 0x3F),
    "Gorilla": (0x7F, 0x5F, 0x3F),
    "Mystery": (0x7F, 0x3F, 0xFF),
    "Fortune": (0xFF, 0xD7, 0x00),
}


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y = 0 at the top row."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def distance(x, y):
    c = (SIZE - 1) / 2.0
    return math.hypot(x - c, y - c)


def icon(color):
    def pixel(x, y):
        d = distance(x, y)
        if d > 7.5:
            return (0, 0, 0, 0)
        if d > 6.3:
            return tuple(v // 3 for v in color) + (255,)
        if math.hypot(x - 5.0, y - 5.0) < 2.0:
            return tuple(min(255, v + 110) for v in color) + (255,)
        return color + (255,)

    return pixel


def outline(x, y):
    d = distance(x, y)
    return (255, 255, 255, 255) if 5.8 < d <= 7.5 else (0, 0, 0, 0)


ROAD_GLYPHS = {
    # name: (colour, shape test over x, y)
    "road": ((0x9A, 0x9A, 0xA8), lambda x, y: 3 <= x <= 12),
    "wall": ((0xD0, 0x60, 0x40), lambda x, y: 2 <= y <= 13 and 4 <= x <= 11),
    "hole": ((0x30, 0x30, 0x38), lambda x, y: distance(x, y) <= 6.0),
    "pool": ((0x40, 0x90, 0xE0), lambda x, y: y >= 8 + round(1.5 * math.sin(x * 0.8))),
    "brickwall": ((0xB0, 0x50, 0x30),
                  lambda x, y: (y % 4 != 0) and ((x + (4 if (y // 4) % 2 else 0)) % 8 != 0)),
}


def glyph(color, inside):
    return lambda x, y: color + (255,) if inside(x, y) else (0, 0, 0, 0)


def main():
    content = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else (
        pathlib.Path(__file__).resolve().parents[2] / "content")
    textures = content / "textures"
    for name, color in INGREDIENTS.items():
        write_png(textures / "ingredients" / f"{name.lower()}.png", SIZE, SIZE, icon(color))
    write_png(textures / "ingredients" / "outline.png", SIZE, SIZE, outline)
    for name, (color, inside) in ROAD_GLYPHS.items():
        write_png(textures / "road" / f"{name}.png", SIZE, SIZE, glyph(color, inside))


if __name__ == "__main__":
    main()
