#!/usr/bin/env python3
"""Writes the small game pictures into content/textures/ (Python 3 standard library only).

- ingredients/<name>.png: the ingredient's icon (64x64): a disc in its liquid colour with a
  dark rim and a highlight, and a flat little picture of the animal or part on it.
- ingredients/outline.png: the icons' outline form, a white ring (64x64); the icons are all
  discs, so they share it.
- road/<segment>.png: one glyph per course segment kind for the road elements widget (16x16).

Pictures are lists of flat shapes in a 64-unit square (y down), drawn in order and sampled
3x3 per pixel for soft edges. The output is the same on every run.
Usage: make_game_textures.py [content folder]
"""

import math

from pngkit import content_folder, write_png

ICON = 64
ROAD = 16
INK = "#1e1e28"
WHITE = "#ffffff"


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


# Shapes: ("c", cx, cy, r, colour) circle; ("e", cx, cy, rx, ry, colour[, degrees]) ellipse;
# ("p", points, colour) polygon; ("l", x0, y0, x1, y1, half width, colour) rounded stroke;
# ("r", x0, y0, x1, y1, colour) rectangle; ("w", cx, cy, r, a0, a1, colour) wedge (degrees).
def eyes(x0, x1, y, r=2.6, colour=INK):
    return [("c", x0, y, r, colour), ("c", x1, y, r, colour)]


def mirror(shape):
    kind = shape[0]
    if kind == "c":
        return ("c", 64 - shape[1]) + shape[2:]
    if kind == "e":
        extra = (-shape[6],) if len(shape) > 6 else ()
        return ("e", 64 - shape[1]) + shape[2:6] + extra
    if kind == "p":
        return ("p", [(64 - x, y) for x, y in shape[1]], shape[2])
    if kind == "l":
        return ("l", 64 - shape[1], shape[2], 64 - shape[3]) + shape[4:]
    if kind == "r":
        return ("r", 64 - shape[3], shape[2], 64 - shape[1]) + shape[4:]
    raise ValueError(kind)


def both(*shapes):
    out = []
    for s in shapes:
        out += [s, mirror(s)]
    return out


PICTURES = {
    "Frog": ("#3fbf3f", [
        *both(("c", 20, 24, 8, "#9be89b")),
        ("e", 32, 38, 21, 14, "#9be89b"),
        *both(("c", 20, 24, 5, WHITE), ("c", 20, 24, 2.8, INK), ("c", 15, 40, 3, "#ff9fb0")),
        ("l", 22, 43, 42, 43, 1.6, "#1f6f1f"),
    ]),
    "Cheetah": ("#ffbf3f", [
        *both(("c", 19, 19, 6.5, "#ffe7a0"), ("c", 19, 19, 3, "#e09a4a")),
        ("c", 32, 35, 18, "#ffe7a0"),
        *both(("c", 23, 26, 1.8, "#6a3a1a"), ("c", 19, 36, 1.8, "#6a3a1a"),
              ("c", 28, 22, 1.6, "#6a3a1a"), ("l", 26, 34, 24, 44, 1.2, "#6a3a1a")),
        *eyes(26, 38, 32),
        ("e", 32, 44, 7, 5, WHITE),
        ("p", [(28.5, 39), (35.5, 39), (32, 43)], INK),
    ]),
    "Shark": ("#3f7fff", [
        ("p", [(14, 44), (34, 10), (38, 12), (48, 44)], "#dfe9f7"),
        ("p", [(34, 10), (38, 12), (48, 44), (40, 44)], "#b9c9e2"),
        ("r", 0, 47, 64, 64, "#1f4fbf"),
        *[("c", x, 47, 5.5, "#1f4fbf") for x in (4, 20, 36, 52)],
        *[("c", x, 53, 2, "#5f9fff") for x in (12, 28, 44)],
    ]),
    "Bird": ("#ff7fbf", [
        ("p", [(16, 30), (8, 16), (34, 30)], "#ffd4ea"),
        ("e", 30, 38, 15, 11, WHITE),
        ("c", 41, 26, 9, WHITE),
        ("p", [(48, 23), (58, 27), (48, 31)], "#ffa000"),
        ("c", 42, 24, 2.2, INK),
        ("p", [(16, 40), (6, 46), (16, 46)], "#ffd4ea"),
        ("l", 28, 49, 26, 55, 1.2, "#ffa000"), ("l", 34, 49, 36, 55, 1.2, "#ffa000"),
    ]),
    "Gecko": ("#9fdf3f", [
        ("l", 32, 46, 42, 56, 3, "#2f7f1f"),
        *both(("l", 32, 25, 18, 18, 2.6, "#2f7f1f"), ("l", 32, 40, 18, 47, 2.6, "#2f7f1f"),
              ("c", 18, 18, 3.2, "#2f7f1f"), ("c", 18, 47, 3.2, "#2f7f1f")),
        ("e", 32, 33, 7, 14, "#2f7f1f"),
        ("e", 32, 15, 7.5, 8.5, "#2f7f1f"),
        *eyes(28.5, 35.5, 12, 2, "#fff36a"),
    ]),
    "Gorilla": ("#8a6a4a", [
        *both(("c", 14, 32, 5, "#3a2a20")),
        ("c", 32, 32, 20, "#3a2a20"),
        ("e", 32, 38, 13, 11, "#c9a27e"),
        ("e", 32, 27, 14, 5, "#3a2a20"),
        *eyes(26, 38, 31, 2.4, WHITE),
        *eyes(26, 38, 31, 1.2),
        *eyes(29, 35, 39, 1.6),
        ("l", 27, 44, 37, 44, 1.2, "#6a4a30"),
    ]),
    "Bull": ("#e0503a", [
        *both(("p", [(20, 28), (6, 12), (10, 24), (24, 34)], "#f5efdc")),
        ("e", 32, 34, 14, 15, "#7a4a30"),
        *both(("e", 16, 30, 5, 3, "#7a4a30", -20)),
        ("e", 32, 45, 11, 7.5, "#eab49c"),
        *eyes(26, 38, 30),
        *eyes(28, 36, 45, 1.8),
    ]),
    "Hippo": ("#b58fd6", [
        *both(("c", 19, 19, 4.5, "#7d6a9a")),
        ("e", 32, 32, 17, 15, "#8c7aa8"),
        ("e", 32, 44, 17, 10, "#a996c2"),
        *eyes(25, 39, 27, 2.6),
        *eyes(25, 39, 42, 2.2, "#5a4a70"),
        *both(("r", 22, 49, 25, 53, WHITE)),
    ]),
    "Alien": ("#58d84a", [
        *both(("l", 26, 16, 20, 7, 1.4, "#d8ffd0"), ("c", 20, 7, 3, "#fff36a")),
        ("e", 32, 33, 15, 19, "#d8ffd0"),
        *both(("e", 25, 32, 4.5, 8, INK, 30)),
        ("l", 28, 45, 36, 45, 1.2, "#3a8a3a"),
    ]),
    "Seal": ("#5fa8d8", [
        ("c", 32, 31, 17, "#8d9eac"),
        ("e", 32, 40, 10, 7, "#c9d4de"),
        *eyes(25, 39, 27, 3),
        *eyes(24, 38, 26, 1, WHITE),
        ("e", 32, 36, 3.5, 2.5, INK),
        *both(("l", 24, 40, 12, 38, 0.8, INK), ("l", 24, 43, 12, 45, 0.8, INK)),
    ]),
    "Crab": ("#ff8a5a", [
        *both(("l", 22, 36, 14, 26, 2.8, "#c8281c"), ("c", 14, 20, 8, "#c8281c"),
              ("p", [(10, 12), (14, 19), (6, 17)], "#ff8a5a"),
              ("l", 20, 44, 10, 50, 1.8, "#c8281c"), ("l", 28, 22, 27, 30, 1.3, "#c8281c"),
              ("c", 27, 20, 3.4, WHITE), ("c", 27, 20, 1.6, INK)),
        ("e", 32, 39, 16, 11, "#e0392a"),
        ("l", 27, 43, 37, 43, 1.1, "#7a1a10"),
    ]),
    "Kangaroo": ("#e89a4a", [
        ("l", 38, 48, 54, 50, 3.2, "#8a4a1a"),
        ("e", 34, 38, 10, 14, "#8a4a1a", 15),
        ("e", 28, 50, 11, 4, "#8a4a1a"),
        ("l", 30, 26, 26, 20, 3.5, "#8a4a1a"),
        ("e", 25, 18, 7, 5, "#8a4a1a", -15),
        ("p", [(24, 14), (22, 4), (28, 12)], "#8a4a1a"),
        ("p", [(28, 14), (30, 4), (31, 13)], "#8a4a1a"),
        ("e", 36, 40, 5, 7, "#c27a3a", 15),
        ("c", 24, 16, 1.4, WHITE),
    ]),
    "Duck": ("#ffd93a", [
        ("c", 29, 30, 16, WHITE),
        ("e", 45, 36, 11, 5, "#ff8c1a"),
        ("l", 38, 36, 54, 36, 0.7, "#c05a00"),
        ("c", 30, 25, 3, INK),
        ("c", 29, 24, 1, WHITE),
    ]),
    "Turtle": ("#2fae7a", [
        *both(("c", 20, 22, 4.5, "#a6e6a8"), ("c", 20, 46, 4.5, "#a6e6a8")),
        ("c", 51, 34, 6, "#a6e6a8"),
        ("c", 53, 32, 1.4, INK),
        ("e", 32, 34, 18, 14, "#7a5a2a"),
        ("c", 32, 34, 6, "#b08a40"),
        *both(("c", 21, 30, 3.5, "#b08a40"), ("c", 24, 42, 3.5, "#b08a40"),
              ("c", 32, 24, 3.5, "#b08a40")),
        ("c", 32, 44, 3.5, "#b08a40"),
    ]),
    "Ostrich": ("#f2a0a0", [
        *both(("l", 30, 48, 30, 58, 1.4, "#e0785a")),
        ("e", 34, 46, 15, 9, "#3a3a46"),
        ("e", 44, 42, 7, 5, WHITE, -30),
        ("l", 26, 44, 24, 18, 2.6, "#f7dccc"),
        ("e", 26, 15, 7, 5.5, "#f7dccc"),
        ("p", [(18, 14), (10, 17), (19, 18)], "#e0785a"),
        ("c", 25, 13, 1.8, INK),
    ]),
    "Penguin": ("#4a6ad8", [
        *both(("e", 18, 38, 4, 10, "#1a1a2a", 20)),
        ("e", 32, 35, 14, 20, "#1a1a2a"),
        ("e", 32, 40, 9.5, 14, WHITE),
        *eyes(27, 37, 24, 3, WHITE),
        *eyes(27, 37, 24, 1.5),
        ("p", [(28.5, 29), (35.5, 29), (32, 34)], "#ff9a1a"),
        *both(("e", 26, 55, 5, 2.5, "#ff9a1a")),
    ]),
    "Rocket": ("#ff7a1a", [
        ("p", [(27, 46), (37, 46), (32, 60)], "#ffd000"),
        ("p", [(29, 46), (35, 46), (32, 54)], WHITE),
        *both(("p", [(25, 34), (17, 48), (26, 46)], "#d82020")),
        ("e", 32, 30, 8.5, 18, "#f2f2f8"),
        ("p", [(24, 18), (40, 18), (32, 6)], "#d82020"),
        ("e", 32, 20, 6, 9, "#d82020"),
        ("e", 32, 28, 8.5, 7, "#f2f2f8"),
        ("c", 32, 29, 4.5, "#3a8ae8"),
        ("c", 31, 28, 1.5, WHITE),
    ]),
    "Dragon": ("#c23a5a", [
        *both(("p", [(21, 26), (14, 10), (27, 22)], "#ffe07a")),
        ("e", 32, 34, 15, 13, "#3aa04a"),
        ("e", 32, 44, 11, 7, "#6ad06a"),
        *eyes(25, 39, 30, 3.4, "#ffe040"),
        *both(("e", 25, 30, 1, 2.8, INK)),
        *eyes(28, 36, 44, 1.5, "#1f5a2a"),
        ("p", [(29, 22), (32, 16), (35, 22)], "#ffe07a"),
    ]),
    "Robot": ("#9ab0c8", [
        ("l", 32, 20, 32, 10, 1.4, "#3a4456"),
        ("c", 32, 9, 3.5, "#ff4a4a"),
        *both(("r", 13, 28, 18, 38, "#3a4456")),
        ("r", 17, 20, 47, 46, "#5a6a80"),
        ("r", 19, 22, 45, 44, "#6d7f98"),
        *eyes(26, 38, 31, 4.2, "#1e2834"),
        *eyes(26, 38, 31, 2.6, "#50e8ff"),
        ("r", 24, 38, 40, 41.5, "#1e2834"),
        *both(("r", 27, 38, 28.5, 41.5, "#9ab0c8"), ("r", 30.5, 38, 31.5, 41.5, "#9ab0c8")),
    ]),
    "Rhino": ("#8c8ca8", [
        *both(("p", [(19, 26), (14, 14), (25, 22)], "#4a4a60")),
        ("e", 32, 36, 16, 14, "#5f5f78"),
        ("p", [(27, 34), (37, 34), (33, 8)], "#f2ecd8"),
        ("p", [(28, 26), (34, 26), (31, 20)], "#f2ecd8"),
        *eyes(23, 41, 34, 2.2),
        *eyes(28, 36, 45, 1.8, "#2e2e3e"),
    ]),
    "Unicorn": ("#ff9ee8", [
        ("e", 20, 32, 7, 14, "#8a5ad8", 15),
        ("e", 33, 37, 14, 12, WHITE),
        ("e", 41, 44, 8, 6, "#ffe0f0"),
        ("p", [(27, 26), (35, 25), (40, 5)], "#ffd24a"),
        ("l", 29, 19, 36, 18, 0.8, "#e8a820"), ("l", 31, 13, 37, 12, 0.8, "#e8a820"),
        ("p", [(24, 28), (22, 18), (29, 25)], WHITE),
        ("c", 33, 34, 2.6, INK),
        ("c", 44, 44, 1.4, "#d07aa0"),
    ]),
    "Phoenix": ("#ff4a2a", [
        *both(("p", [(30, 36), (6, 14), (14, 28), (8, 30), (24, 42)], "#ffd040"),
              ("p", [(28, 46), (22, 60), (32, 52)], "#ffd040")),
        ("e", 32, 40, 7, 13, "#ff9a1a"),
        ("c", 32, 24, 6, "#ff9a1a"),
        ("p", [(30, 19), (32, 10), (34, 19)], "#ffd040"),
        ("p", [(30, 26), (34, 26), (32, 31)], "#fff1a8"),
        *eyes(29.5, 34.5, 23, 1.3),
    ]),
    "Octopus": ("#a04ad8", [
        *both(("l", 22, 34, 12, 50, 3.2, "#f0a0f8"), ("l", 28, 36, 24, 56, 3.2, "#f0a0f8")),
        ("e", 32, 26, 16, 15, "#f0a0f8"),
        *eyes(26, 38, 27, 4, WHITE),
        *eyes(27, 39, 28, 2),
        ("e", 32, 35, 3, 2, "#c060d0"),
    ]),
    "Fortune": ("#ffd700", [
        *[("w", 32, 32, 22, a, a + 45, ("#ff5a5a", "#4aa0ff", "#5ad85a", "#ffffff")[i % 4])
          for i, a in enumerate(range(0, 360, 45))],
        ("c", 32, 32, 5, "#e0a000"),
        ("c", 32, 32, 2.5, WHITE),
        ("p", [(28, 4), (36, 4), (32, 13)], "#d82020"),
    ]),
}


def inside(shape, x, y):
    kind = shape[0]
    if kind == "c":
        _, cx, cy, r, _ = shape
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "e":
        cx, cy, rx, ry = shape[1:5]
        a = math.radians(shape[6]) if len(shape) > 6 else 0.0
        dx, dy = x - cx, y - cy
        u = dx * math.cos(a) + dy * math.sin(a)
        v = -dx * math.sin(a) + dy * math.cos(a)
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0
    if kind == "p":
        points = shape[1]
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    if kind == "l":
        _, x0, y0, x1, y1, w, _ = shape
        dx, dy = x1 - x0, y1 - y0
        t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) /
                                                   (dx * dx + dy * dy)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= w * w
    if kind == "r":
        _, x0, y0, x1, y1, _ = shape
        return x0 <= x <= x1 and y0 <= y <= y1
    if kind == "w":
        _, cx, cy, r, a0, a1, _ = shape
        if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360.0
        return a0 <= a < a1
    raise ValueError(kind)


def colour_of(shape):
    return shape[5] if shape[0] == "e" else shape[-1]


def icon_layers(disc, picture):
    base = rgb(disc)
    rim = tuple(v * 45 // 100 for v in base)
    shine = tuple(min(255, v + 70) for v in base)
    layers = [("c", 32, 32, 31.5, rim), ("c", 32, 32, 28.5, base),
              ("e", 22, 17, 9, 5, shine, -35)]
    clip = 28.5
    for shape in picture:
        layers.append((shape, rgb(colour_of(shape))))
    return layers, clip


def icon_pixel(disc, picture, samples=3):
    layers, clip = icon_layers(disc, picture)

    def sample(x, y):
        colour = None
        for i, layer in enumerate(layers):
            if i < 3:
                if inside(layer, x, y):
                    colour = layer[-1] if layer[0] == "c" else layer[5]
                continue
            shape, fill = layer
            if (x - 32) ** 2 + (y - 32) ** 2 <= clip * clip and inside(shape, x, y):
                colour = fill
        return colour

    def pixel(px, py):
        total = [0, 0, 0, 0]
        for sy in range(samples):
            for sx in range(samples):
                c = sample(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples)
                if c is not None:
                    total[0] += c[0]
                    total[1] += c[1]
                    total[2] += c[2]
                    total[3] += 255
        n = samples * samples
        covered = total[3] // 255
        if covered == 0:
            return (0, 0, 0, 0)
        return (total[0] // covered, total[1] // covered, total[2] // covered, total[3] // n)

    return pixel


def outline(px, py):
    hits = 0
    for sy in range(3):
        for sx in range(3):
            d = math.hypot(px + (sx + 0.5) / 3 - 32, py + (sy + 0.5) / 3 - 32)
            hits += 1 if 27.0 < d <= 31.5 else 0
    return (255, 255, 255, hits * 255 // 9)


def road_distance(x, y):
    c = (ROAD - 1) / 2.0
    return math.hypot(x - c, y - c)


ROAD_GLYPHS = {
    # name: (colour, shape test over x, y)
    "road": ((0x9A, 0x9A, 0xA8), lambda x, y: 3 <= x <= 12),
    "wall": ((0xD0, 0x60, 0x40), lambda x, y: 2 <= y <= 13 and 4 <= x <= 11),
    "hole": ((0x30, 0x30, 0x38), lambda x, y: road_distance(x, y) <= 6.0),
    "pool": ((0x40, 0x90, 0xE0), lambda x, y: y >= 8 + round(1.5 * math.sin(x * 0.8))),
    "brickwall": ((0xB0, 0x50, 0x30),
                  lambda x, y: (y % 4 != 0) and ((x + (4 if (y // 4) % 2 else 0)) % 8 != 0)),
}


def glyph(color, test):
    return lambda x, y: color + (255,) if test(x, y) else (0, 0, 0, 0)


def main():
    content = content_folder()
    textures = content / "textures"
    for name, (disc, picture) in PICTURES.items():
        write_png(textures / "ingredients" / f"{name.lower()}.png", ICON, ICON,
                  icon_pixel(disc, picture))
    write_png(textures / "ingredients" / "outline.png", ICON, ICON, outline)
    for name, (color, test) in ROAD_GLYPHS.items():
        write_png(textures / "road" / f"{name}.png", ROAD, ROAD, glyph(color, test))


if __name__ == "__main__":
    main()
