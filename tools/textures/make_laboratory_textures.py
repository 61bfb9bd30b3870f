#!/usr/bin/env python3
"""Writes the laboratory's wall posters into content/textures/laboratory/ (standard library only).

- poster_helix.png: a bright double helix on a blue poster with a title bar.
- poster_dummy.png: the dummy's silhouette with a frog leg and a wing, on a yellow poster.

Shapes come from make_game_textures.py (same drawing language, 3x3 samples per pixel).
The output is the same on every run. Usage: make_laboratory_textures.py [content folder]
"""

import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_game_textures as art  # noqa: E402
import pngkit  # noqa: E402

W, H = 96, 120
INK = "#1e1e28"


def helix():
    shapes = [("r", 0, 0, W, H, "#3f7fff"), ("r", 4, 4, W - 4, H - 4, "#5f9fff"),
              ("r", 4, 4, W - 4, 22, "#ffcf4a")]
    shapes += [("r", 14 + i * 14, 10, 22 + i * 14, 16, "#e09a20") for i in range(5)]
    for i in range(16):
        y = 30 + i * 5.4
        a = i * 0.55
        x0, x1 = 48 + 24 * math.sin(a), 48 - 24 * math.sin(a)
        shapes.append(("l", x0, y, x1, y, 1.3, "#ffffff"))
    for i in range(16):
        y = 30 + i * 5.4
        a = i * 0.55
        front = math.cos(a) > 0
        shapes.append(("c", 48 + 24 * math.sin(a), y, 4.2 if front else 3.2,
                       "#ff6b8a" if front else "#d84a6a"))
        shapes.append(("c", 48 - 24 * math.sin(a), y, 3.2 if front else 4.2,
                       "#a6f06b" if front else "#ffffff"))
    return shapes


def dummy():
    body = "#3a4456"
    shapes = [("r", 0, 0, W, H, "#ffbf3f"), ("r", 4, 4, W - 4, H - 4, "#ffe08a"),
              ("r", 4, H - 22, W - 4, H - 4, "#ff6b6b")]
    shapes += [("r", 16 + i * 13, H - 16, 24 + i * 13, H - 10, "#ffffff") for i in range(5)]
    shapes += [
        ("p", [(40, 44), (8, 26), (14, 40), (6, 46), (36, 56)], "#ff7fbf"),
        ("c", 48, 22, 10, body),
        ("e", 48, 52, 13, 20, body),
        ("l", 36, 40, 26, 66, 4, body), ("l", 60, 40, 70, 66, 4, body),
        ("l", 43, 68, 40, 92, 5, body),
        ("e", 60, 80, 8, 13, "#3fbf3f", -10), ("e", 64, 94, 10, 4, "#3fbf3f"),
        ("l", 72, 30, 84, 30, 1.5, INK), ("p", [(84, 26), (90, 30), (84, 34)], INK),
        ("c", 45, 20, 2, "#ffffff"), ("c", 52, 20, 2, "#ffffff"),
    ]
    return shapes


def flat(shapes):
    def pixel(px, py):
        total = [0, 0, 0]
        for sy in range(3):
            for sx in range(3):
                x, y = px + (sx + 0.5) / 3, py + (sy + 0.5) / 3
                colour = (0, 0, 0)
                for shape in shapes:
                    if art.inside(shape, x, y):
                        colour = art.rgb(art.colour_of(shape))
                for i in range(3):
                    total[i] += colour[i]
        return (total[0] // 9, total[1] // 9, total[2] // 9, 255)

    return pixel


def main():
    content = pngkit.content_folder()
    out = content / "textures" / "laboratory"
    art.write_png(out / "poster_helix.png", W, H, flat(helix()))
    art.write_png(out / "poster_dummy.png", W, H, flat(dummy()))


if __name__ == "__main__":
    main()
