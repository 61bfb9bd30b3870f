#!/usr/bin/env python3
"""Writes the roadmap's pictures into content/textures/roadmap/ and their Texture assets into
content/data/TexturesRoadmap.json (Python 3 standard library only; the same bytes on every run).

All pictures are white with anti-aliased edges and are tinted by the images that show them.

- branch_left.png / branch_right.png: one branch of a fork, a thick round-capped stroke from the
  middle of the bottom edge to the top-left (top-right) corner. The fork's picture is the
  fork's whole rectangle, so a vertical fill from the bottom grows the branch from its root.
- branches.png: both branches (the empty road under the fills).
- circle.png: a disc (the circles at the ends of the branches).
- ring.png: a ring (the outline around an end circle's epic ingredient).
- panel.png: a rounded square for nine-sliced panels (48 px corners).

Usage: make_roadmap_textures.py [content folder]
"""

import json
import math

import pngkit

BRANCH_SIZE = (256, 240)
# Stroke half-width, and how far short of the top corner the stroke stops, in pixels: it ends
# at the edge of the next row's bottom circle (64 px across), which is drawn before this row
# and would otherwise be crossed by the stroke.
HALF_WIDTH = 15.0
TOP_GAP = 30.0


def write_png(path, width, height, pixel):
    """pixel(x, y) -> alpha 0..1 with y = 0 at the top row; written white."""
    def rgba(x, y):
        a = int(max(0, min(255, round(255 * pixel(x, y)))))
        return (255, 255, 255, a)
    pngkit.write_png(path, width, height, rgba)


def coverage(distance_inside):
    return max(0.0, min(1.0, distance_inside + 0.5))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def branch(left):
    width, height = BRANCH_SIZE
    root = (width / 2.0, float(height))
    corner = (0.0, 0.0) if left else (float(width), 0.0)
    length = math.hypot(corner[0] - root[0], corner[1] - root[1])
    keep = (length - TOP_GAP - HALF_WIDTH) / length
    tip = (root[0] + (corner[0] - root[0]) * keep, root[1] + (corner[1] - root[1]) * keep)

    def alpha(x, y):
        d = segment_distance(x + 0.5, y + 0.5, root[0], root[1], tip[0], tip[1])
        return coverage(HALF_WIDTH - d)

    return alpha


def both_branches():
    left, right = branch(True), branch(False)
    return lambda x, y: max(left(x, y), right(x, y))


def disc(size):
    c = size / 2.0
    radius = c - 1.0
    return lambda x, y: coverage(radius - math.hypot(x + 0.5 - c, y + 0.5 - c))


def ring(size, thickness):
    c = size / 2.0
    outer = c - 1.0
    inner = outer - thickness

    def alpha(x, y):
        d = math.hypot(x + 0.5 - c, y + 0.5 - c)
        return min(coverage(outer - d), coverage(d - inner))

    return alpha


def rounded_square(size, radius):
    def alpha(x, y):
        px, py = x + 0.5, y + 0.5
        qx = max(radius - px, px - (size - radius), 0.0)
        qy = max(radius - py, py - (size - radius), 0.0)
        return coverage(radius - math.hypot(qx, qy))

    return alpha


PICTURES = [
    ("RoadmapBranchLeft", "branch_left.png", BRANCH_SIZE, branch(True)),
    ("RoadmapBranchRight", "branch_right.png", BRANCH_SIZE, branch(False)),
    ("RoadmapBranches", "branches.png", BRANCH_SIZE, both_branches()),
    ("RoadmapCircle", "circle.png", (128, 128), disc(128)),
    ("RoadmapRing", "ring.png", (160, 160), ring(160, 12)),
    ("RoadmapPanel", "panel.png", (128, 128), rounded_square(128, 48)),
]


def main():
    content = pngkit.content_folder()
    assets = []
    for name, file, (width, height), alpha in PICTURES:
        write_png(content / "textures" / "roadmap" / file, width, height, alpha)
        assets.append({"type": "Texture", "name": name,
                       "fields": {"file": "textures/roadmap/" + file}})
    out = content / "data" / "TexturesRoadmap.json"
    out.write_text(json.dumps({"assets": assets}, indent=2) + "\n")


if __name__ == "__main__":
    main()
