#!/usr/bin/env python3
"""Writes the race decoration pictures into content/textures/race/ (Python 3 standard library only).

Flat, bright shapes with a dark outline, drawn from signed distances with one pixel of
anti-aliasing: the four emoji faces (happy, unhappy, laughing, angry), the two result-message
banners (green for good moves, orange for bad ones) and the DNA icon of the currency counter.

The output is the same on every run. Usage: make_race_textures.py [content folder]
"""

import math

from make_overlay_textures import OUTLINE, WHITE, outlined, paint
from pngkit import content_folder, write_png
from shapes import box, capsule, circle, grow, intersect, polygon, ring, union

FACE = (0xFF, 0xD2, 0x3F)
FACE_PALE = (0xFF, 0xE3, 0x8C)
FACE_ANGRY = (0xFF, 0x73, 0x3F)
INK = (0x3A, 0x25, 0x1E)
CHEEK = (0xFF, 0x9E, 0x9E)
MOUTH = (0x8C, 0x1C, 0x2B)
TONGUE = (0xFF, 0x6F, 0x86)
TEAR = (0x4F, 0xB8, 0xFF)
SIZE = 160


def half_plane_below(y0):
    """Negative below the line y = y0 (larger y is lower in the picture)."""
    return lambda x, y: y0 - y


def half_plane_above(y0):
    return lambda x, y: y - y0


def face_base(fill):
    c = SIZE / 2.0
    return outlined(circle(c, c, SIZE * 0.42), fill, 6)


def eyes(dy=0.0, r=9.0):
    c = SIZE / 2.0
    return union(circle(c - 24, c - 12 + dy, r), circle(c + 24, c - 12 + dy, r))


def shine():
    c = SIZE / 2.0
    return (intersect(circle(c, c, SIZE * 0.42), circle(c - 30, c - 34, 12)),
            (0xFF, 0xF4, 0xC2))


def happy():
    c = SIZE / 2.0
    smile = intersect(ring(c, c + 4, 32, 9), half_plane_below(c + 10))
    cheeks = union(circle(c - 40, c + 14, 9), circle(c + 40, c + 14, 9))
    return paint(face_base(FACE) + [shine(), (cheeks, CHEEK), (eyes(), INK), (smile, INK)])


def unhappy():
    c = SIZE / 2.0
    frown = intersect(ring(c, c + 50, 26, 9), half_plane_above(c + 40))
    brows = union(capsule(c - 36, c - 30, c - 14, c - 36, 4), capsule(c + 14, c - 36, c + 36, c - 30, 4))
    tear = union(circle(c + 30, c + 14, 8), polygon([(c + 23, c + 11), (c + 37, c + 11), (c + 30, c - 2)]))
    return paint(face_base(FACE_PALE) + [(eyes(4, 8), INK), (brows, INK), (frown, INK),
                                         (grow(tear, 2), OUTLINE), (tear, TEAR)])


def laughing():
    c = SIZE / 2.0
    closed = union(intersect(ring(c - 24, c - 6, 11, 7), half_plane_above(c - 6)),
                   intersect(ring(c + 24, c - 6, 11, 7), half_plane_above(c - 6)))
    mouth_shape = intersect(circle(c, c + 10, 36), half_plane_below(c + 10))
    tongue = intersect(mouth_shape, circle(c, c + 50, 18))
    cheeks = union(circle(c - 44, c + 8, 9), circle(c + 44, c + 8, 9))
    return paint(face_base(FACE) + [shine(), (cheeks, CHEEK), (closed, INK),
                                    (grow(mouth_shape, 4), INK), (mouth_shape, MOUTH),
                                    (tongue, TONGUE)])


def angry():
    c = SIZE / 2.0
    brows = union(capsule(c - 40, c - 36, c - 12, c - 24, 5), capsule(c + 12, c - 24, c + 40, c - 36, 5))
    frown = intersect(ring(c, c + 56, 30, 9), half_plane_above(c + 40))
    steam = union(capsule(c - 62, c - 62, c - 52, c - 50, 4), capsule(c + 52, c - 50, c + 62, c - 62, 4))
    return paint(face_base(FACE_ANGRY) + [(eyes(6, 8), INK), (brows, INK), (frown, INK),
                                          (steam, WHITE)])


def banner(fill, band, width=480, height=144):
    shape = box(width / 2.0, height / 2.0, width / 2.0 - 8, height / 2.0 - 8, 36)
    lower = intersect(shape, half_plane_below(height * 0.62))
    top_shine = intersect(shape, capsule(40, 24, width - 40, 24, 6))
    return paint(outlined(shape, fill, 6) + [(lower, band),
                                             (top_shine, tuple(min(255, v + 50) for v in fill))])


def dna(size=128):
    c = size / 2.0
    pill = box(c, c, size * 0.3, size * 0.44, size * 0.28)
    strands = []
    rungs = []
    steps = 24
    top, bottom = size * 0.16, size * 0.84
    for i in range(steps):
        t0 = i / steps
        t1 = (i + 1) / steps
        y0 = top + (bottom - top) * t0
        y1 = top + (bottom - top) * t1
        for phase in (0.0, math.pi):
            x0 = c + math.sin(t0 * 2.2 * math.pi + phase) * size * 0.17
            x1 = c + math.sin(t1 * 2.2 * math.pi + phase) * size * 0.17
            strands.append(capsule(x0, y0, x1, y1, size * 0.035))
    for i in range(1, 8):
        t = i / 8.0
        y = top + (bottom - top) * t
        xa = c + math.sin(t * 2.2 * math.pi) * size * 0.17
        xb = c + math.sin(t * 2.2 * math.pi + math.pi) * size * 0.17
        if abs(xa - xb) > 6:
            rungs.append(capsule(xa, y, xb, y, size * 0.018))
    return paint(outlined(pill, (0x2F, 0x8C, 0xFF), 4) +
                 [(intersect(pill, capsule(c - size * 0.14, size * 0.22, c - size * 0.14,
                                           size * 0.5, size * 0.05)), (0x8C, 0xC8, 0xFF)),
                  (union(*rungs), (0xB8, 0xF0, 0xFF)),
                  (union(*strands), WHITE)])


PICTURES = {
    "emoji_happy": (SIZE, SIZE, happy()),
    "emoji_unhappy": (SIZE, SIZE, unhappy()),
    "emoji_laughing": (SIZE, SIZE, laughing()),
    "emoji_angry": (SIZE, SIZE, angry()),
    "banner_positive": (480, 144, banner((0x3D, 0xD6, 0x7A), (0x2A, 0xB8, 0x62))),
    "banner_negative": (480, 144, banner((0xFF, 0x7A, 0x45), (0xE8, 0x5A, 0x2E))),
    "dna": (128, 128, dna()),
}


def main():
    folder = content_folder() / "textures" / "race"
    for name, (width, height, painter) in PICTURES.items():
        write_png(folder / f"{name}.png", width, height, painter)


if __name__ == "__main__":
    main()
