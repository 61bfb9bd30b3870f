#!/usr/bin/env python3
"""Writes the course pictures into content/textures/course/ and their Texture assets into
content/data/TexturesCourse.json (Python 3 standard library only).

Light, low-contrast patterns multiplied by the materials' colours: sand speckle for the roads,
bricks for the climbing walls, planks for the rope bridges, belt grooves for the travolators and
ripples for the pool water. Every picture tiles seamlessly. The output is the same on every run.

Usage: make_course_textures.py [content folder]
"""

import json
import math

from pngkit import content_folder, write_png

SIZE = 64


def hash01(x, y, seed):
    """A repeatable pseudo-random value in [0, 1) per pixel."""
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65536.0


def grey(v, alpha=255):
    g = max(0, min(255, int(round(v * 255))))
    return (g, g, g, alpha)


def sand(x, y):
    v = 0.9 + 0.1 * hash01(x, y, 1)
    if hash01(x // 2, y // 2, 7) > 0.94:
        v -= 0.12
    return grey(v)


def brick(x, y):
    row = y // 16
    shift = 16 if row % 2 else 0
    bx = (x + shift) % 32
    by = y % 16
    if by < 2 or bx < 2:
        return grey(0.62)  # mortar
    v = 0.88 + 0.1 * hash01((x + shift) // 32, row, 3) + 0.04 * hash01(x, y, 4)
    return grey(min(1.0, v))


def planks(x, y):
    by = y % 16
    if by < 2:
        return grey(0.45)
    grain = 0.82 + 0.08 * math.sin((x + 3 * (y // 16)) * 0.6) + 0.06 * hash01(x, y, 5)
    return grey(grain)


def belt(x, y):
    if y % 8 < 2:
        return grey(0.7)
    return grey(0.95 + 0.05 * hash01(x, y, 6))


def water(x, y):
    a = math.sin(2 * math.pi * (x / SIZE * 2 + y / SIZE)) + math.sin(2 * math.pi * y / SIZE * 3)
    v = 0.9 + 0.05 * a
    return grey(v)


PICTURES = [
    ("CourseSand", "sand.png", sand),
    ("CourseBrick", "brick.png", brick),
    ("CoursePlanks", "planks.png", planks),
    ("CourseBelt", "belt.png", belt),
    ("CourseWater", "water.png", water),
]


def main():
    content = content_folder()
    assets = []
    for name, file, pixel in PICTURES:
        write_png(content / "textures" / "course" / file, SIZE, SIZE, pixel)
        assets.append({"type": "Texture", "name": name,
                       "fields": {"file": "textures/course/" + file}})
    document = {"comment": "Pictures of the courses, written by "
                           "tools/textures/make_course_textures.py.", "assets": assets}
    (content / "data" / "TexturesCourse.json").write_text(json.dumps(document, indent=2) + "\n")


if __name__ == "__main__":
    main()
