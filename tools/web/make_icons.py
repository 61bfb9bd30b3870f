"""Draws the home-screen icons of the browser build (Python 3 standard library only).

Usage: make_icons.py FOLDER   writes FOLDER/icon-180.png, icon-192.png and icon-512.png.

The picture: a flask of green liquid on a sky-blue tile, with speed streaks behind it, the
game's laboratory-to-race idea at a glance. Everything is drawn from distance functions, so
every size is sharp and the same size always gives the same bytes. The tile fills the square
(a "maskable" icon: the launcher may round or cut its corners); the flask stays inside the
middle 70 %.
"""

import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "textures"))
import pngkit  # noqa: E402

SKY_TOP = (76, 206, 246)
SKY_BOTTOM = (27, 111, 209)
GLASS = (236, 248, 255)
LIQUID = (88, 214, 92)
LIQUID_DARK = (46, 160, 64)
STREAK = (255, 214, 64)
OUTLINE = (13, 63, 122)


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def box(x, y, cx, cy, hw, hh, radius=0.0):
    qx = abs(x - cx) - hw + radius
    qy = abs(y - cy) - hh + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def flask(x, y):
    """Distance to the flask's outline in unit coordinates (0..1, y down)."""
    bulb = circle(x, y, 0.52, 0.62, 0.22)
    neck = box(x, y, 0.52, 0.33, 0.075, 0.14, 0.02)
    return min(bulb, neck)


def coverage(distance, pixel):
    return max(0.0, min(1.0, 0.5 - distance / pixel))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def icon_pixel(size):
    pixel = 1.0 / size

    def shade(px, py):
        x = (px + 0.5) / size
        y = (py + 0.5) / size
        color = mix(SKY_TOP, SKY_BOTTOM, y)
        # Speed streaks to the flask's left.
        for i, (sy, length) in enumerate(((0.50, 0.20), (0.62, 0.26), (0.74, 0.18))):
            streak = box(x, y, 0.24 - i * 0.01, sy, length / 2, 0.022, 0.022)
            color = mix(color, STREAK, coverage(streak, pixel))
        shape = flask(x, y)
        color = mix(color, OUTLINE, coverage(shape - 0.03, pixel))
        color = mix(color, GLASS, coverage(shape, pixel))
        # Liquid: the lower part of the bulb, with a darker wave line at its top.
        liquid = max(circle(x, y, 0.52, 0.62, 0.185), 0.58 + 0.02 * math.sin(x * 28.0) - y)
        color = mix(color, LIQUID, coverage(liquid, pixel))
        color = mix(color, LIQUID_DARK, coverage(abs(liquid + 0.012) - 0.01, pixel) *
                    coverage(circle(x, y, 0.52, 0.62, 0.185), pixel))
        # A bubble and a highlight.
        color = mix(color, GLASS, coverage(circle(x, y, 0.58, 0.70, 0.035), pixel))
        color = mix(color, (255, 255, 255),
                    0.8 * coverage(box(x, y, 0.41, 0.56, 0.018, 0.07, 0.018), pixel))
        return tuple(int(round(c)) for c in color) + (255,)

    return shade


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icons.py FOLDER")
    folder = pathlib.Path(sys.argv[1])
    for size in (180, 192, 512):
        pngkit.write_png(folder / f"icon-{size}.png", size, size, icon_pixel(size))


if __name__ == "__main__":
    main()
