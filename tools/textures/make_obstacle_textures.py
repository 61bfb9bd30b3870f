#!/usr/bin/env python3
"""Writes the race obstacles' pictures into content/textures/obstacles/ (standard library only).

- stone_marker.png (128x128): the screen-edge marker of a falling stone: an orange warning disc
  with a dark rim, a grey low-poly boulder on it and a white arrow pointing down below it.

Shapes are signed distances (negative inside) in pixels, drawn in order with one pixel of
anti-aliasing. The output is the same on every run. Usage: make_obstacle_textures.py [content]
"""

from pngkit import content_folder, write_png
from shapes import circle, grow, polygon

SIZE = 128
OUTLINE = (0x2B, 0x2B, 0x3A)
ORANGE = (0xFF, 0x7A, 0x2E)
STONE = (0x9C, 0xA3, 0xAD)
STONE_DARK = (0x6E, 0x75, 0x80)
WHITE = (0xFF, 0xFF, 0xFF)


BOULDER = [(36, 70), (44, 46), (62, 36), (82, 42), (94, 60), (90, 76), (66, 82), (44, 80)]
FACET = [(62, 36), (82, 42), (72, 58), (54, 54)]
ARROW = [(52, 90), (76, 90), (64, 106)]

LAYERS = [
    (grow(circle(64, 64, 58), 4), OUTLINE),
    (circle(64, 64, 58), ORANGE),
    (grow(polygon(BOULDER), 3), OUTLINE),
    (polygon(BOULDER), STONE),
    (polygon(FACET), STONE_DARK),
    (grow(polygon(ARROW), 3), OUTLINE),
    (polygon(ARROW), WHITE),
]


def pixel(x, y):
    px, py = x + 0.5, y + 0.5
    r = g = b = a = 0.0
    for shape, colour in LAYERS:
        cover = max(0.0, min(1.0, 0.5 - shape(px, py)))
        if cover <= 0.0:
            continue
        # "over" compositing of a layer with coverage `cover`
        out_a = cover + a * (1.0 - cover)
        r = (colour[0] * cover + r * a * (1.0 - cover)) / out_a
        g = (colour[1] * cover + g * a * (1.0 - cover)) / out_a
        b = (colour[2] * cover + b * a * (1.0 - cover)) / out_a
        a = out_a
    return (int(round(r)), int(round(g)), int(round(b)), int(round(a * 255)))


def main():
    folder = content_folder() / "textures" / "obstacles"
    write_png(folder / "stone_marker.png", SIZE, SIZE, pixel)


if __name__ == "__main__":
    main()
