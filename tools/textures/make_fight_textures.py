#!/usr/bin/env python3
"""Writes the fight's interface pictures into content/textures/fight/ and their Texture assets
into content/data/TexturesFight.json (Python 3 standard library only).

Flat, bright shapes with a dark outline, drawn from signed distances with one pixel of
anti-aliasing: the super-hit button's disc, charge ring and glow, one icon per super hit, the
health bar's frame and the side badges, and the two finish buttons. White parts are tinted by
the interface's image colours.

The output is the same on every run. Usage: make_fight_textures.py [content folder]
"""

import json
import math

from make_overlay_textures import OUTLINE, WHITE, outlined, paint
from pngkit import content_folder, write_png
from shapes import box, capsule, circle, grow, intersect, polygon, ring, subtract, union

BUTTON = 256
ICON = 160
GOLD = (0xFF, 0xD2, 0x3F)
RED = (0xE8, 0x49, 0x3A)
GREEN = (0x2E, 0xC4, 0x6E)
BLUE = (0x3F, 0x9F, 0xFF)
SKIN = (0xFF, 0xE0, 0xC0)


def disc():
    c = BUTTON / 2.0
    return paint(outlined(circle(c, c, BUTTON * 0.36), WHITE, 8))


def charge_ring():
    c = BUTTON / 2.0
    return paint([(ring(c, c, BUTTON * 0.43, BUTTON * 0.075), WHITE)])


def glow():
    """A soft halo: full at the ring, fading out to both sides."""
    c = BUTTON / 2.0
    r0 = BUTTON * 0.43

    def pixel(x, y):
        d = abs(math.hypot(x + 0.5 - c, y + 0.5 - c) - r0)
        a = max(0.0, 1.0 - d / (BUTTON * 0.07)) ** 1.6
        return (255, 255, 255, round(a * 255))
    return pixel


def fist(cx, cy, s):
    """A fist seen from the front: knuckles on top, thumb across."""
    palm = box(cx, cy + s * 0.1, s * 0.34, s * 0.3, s * 0.12)
    knuckles = union(*[circle(cx - s * 0.24 + i * s * 0.16, cy - s * 0.2, s * 0.1)
                       for i in range(4)])
    return union(palm, knuckles)


def icon_fist():
    c = ICON / 2.0
    shape = fist(c, c + 6, ICON)
    thumb = capsule(c - 40, c + 10, c + 10, c + 10, 9)
    return paint([(grow(shape, 6), OUTLINE), (shape, SKIN), (thumb, (0xE8, 0xB8, 0x90))])


def icon_punch():
    """Two claws pinching."""
    c = ICON / 2.0
    upper = subtract(circle(c, c - 8, 52), circle(c + 24, c + 8, 44))
    lower = subtract(circle(c - 4, c + 34, 30), circle(c + 26, c + 46, 30))
    shape = union(upper, lower)
    return paint([(grow(shape, 6), OUTLINE), (shape, (0xFF, 0x6B, 0x4A))])


def icon_slam():
    c = ICON / 2.0
    shape = fist(c, c - 14, ICON * 0.8)
    lines = union(capsule(c - 44, c + 50, c - 30, c + 64, 6), capsule(c, c + 52, c, c + 70, 6),
                  capsule(c + 44, c + 50, c + 30, c + 64, 6))
    return paint([(grow(shape, 6), OUTLINE), (shape, SKIN), (grow(lines, 4), OUTLINE),
                  (lines, GOLD)])


def icon_kick():
    """A boot with its sole forward."""
    boot = polygon([(40, 20), (84, 20), (84, 92), (132, 104), (136, 132), (40, 132)])
    shape = union(boot, box(88, 118, 48, 14, 10))
    sole = box(88, 130, 50, 6, 4)
    return paint([(grow(shape, 6), OUTLINE), (shape, BLUE), (sole, WHITE)])


def icon_head_butt():
    c = ICON / 2.0
    head = circle(c - 6, c + 12, 46)
    horn = polygon([(c + 8, c - 20), (c + 64, c - 60), (c + 36, c + 4)])
    shape = union(head, horn)
    eye = circle(c + 12, c + 4, 7)
    return paint([(grow(shape, 6), OUTLINE), (head, (0x9A, 0x9A, 0xB0)), (horn, WHITE),
                  (eye, OUTLINE)])


def icon_spin():
    c = ICON / 2.0
    # A ring with its top-right quarter cut away, an arrowhead at the cut's upper end.
    quarter = lambda x, y: max(c - x, y - c)
    arc = subtract(ring(c, c, 46, 18), quarter)
    head = polygon([(c - 4, c - 70), (c - 4, c - 22), (c + 34, c - 46)])
    shape = union(arc, head)
    return paint([(grow(shape, 6), OUTLINE), (shape, (0x7E, 0xE0, 0xC3))])


def icon_tail():
    points = []
    for i in range(9):
        t = i / 8.0
        points.append((30 + t * 100, 110 - math.sin(t * math.pi * 1.3) * 60))
    shape = union(*[capsule(a[0], a[1], b[0], b[1], 14 - i * 1.0)
                    for i, (a, b) in enumerate(zip(points, points[1:]))])
    tip = polygon([(points[-1][0] - 6, points[-1][1] - 22), (points[-1][0] + 26,
                                                             points[-1][1] + 4),
                   (points[-1][0] - 8, points[-1][1] + 18)])
    shape = union(shape, tip)
    return paint([(grow(shape, 6), OUTLINE), (shape, (0x3F, 0xC0, 0x5A))])


def icon_fly():
    """A wing of three feathers."""
    feathers = union(capsule(36, 120, 120, 36, 16), capsule(36, 120, 128, 72, 14),
                     capsule(36, 120, 116, 106, 12))
    return paint([(grow(feathers, 6), OUTLINE), (feathers, WHITE),
                  (capsule(36, 120, 90, 66, 5), (0xC8, 0xE6, 0xFF))])


def bar_frame(width, height):
    shape = box(width / 2.0, height / 2.0, width / 2.0 - 7, height / 2.0 - 7,
                        height / 2.0 - 7)
    return paint(outlined(shape, (0x1D, 0x23, 0x3A), 6))


def badge(fill, mark):
    c = 64.0
    shape = circle(c, c, 54)
    return paint(outlined(shape, fill, 6) + [(mark, WHITE)])


def heart(cx, cy, s):
    return union(circle(cx - s * 0.25, cy - s * 0.1, s * 0.28),
                 circle(cx + s * 0.25, cy - s * 0.1, s * 0.28),
                 polygon([(cx - s * 0.52, cy - s * 0.02), (cx + s * 0.52, cy - s * 0.02),
                          (cx, cy + s * 0.52)]))


def skull(cx, cy, s):
    head = union(circle(cx, cy - s * 0.08, s * 0.4), box(cx, cy + s * 0.26, s * 0.24,
                                                                  s * 0.16, s * 0.06))
    eyes = union(circle(cx - s * 0.16, cy - s * 0.06, s * 0.11),
                 circle(cx + s * 0.16, cy - s * 0.06, s * 0.11))
    return subtract(head, eyes)


def finish_button(fill, band, width=420, height=160):
    shape = box(width / 2.0, height / 2.0, width / 2.0 - 8, height / 2.0 - 8, 48)
    lower = intersect(shape, lambda x, y: y - height * 0.64)
    top_shine = intersect(shape, capsule(50, 28, width - 50, 28, 7))
    return paint(outlined(shape, fill, 7) + [(lower, band),
                                             (top_shine, tuple(min(255, v + 60) for v in fill))])


PICTURES = {
    "FightButtonDisc": ("button_disc", BUTTON, BUTTON, disc()),
    "FightButtonRing": ("button_ring", BUTTON, BUTTON, charge_ring()),
    "FightButtonGlow": ("button_glow", BUTTON, BUTTON, glow()),
    "FightIconFist": ("icon_fist", ICON, ICON, icon_fist()),
    "FightIconPunch": ("icon_punch", ICON, ICON, icon_punch()),
    "FightIconSlam": ("icon_slam", ICON, ICON, icon_slam()),
    "FightIconKick": ("icon_kick", ICON, ICON, icon_kick()),
    "FightIconHeadButt": ("icon_head_butt", ICON, ICON, icon_head_butt()),
    "FightIconSpin": ("icon_spin", ICON, ICON, icon_spin()),
    "FightIconTail": ("icon_tail", ICON, ICON, icon_tail()),
    "FightIconFly": ("icon_fly", ICON, ICON, icon_fly()),
    "FightBarFrame": ("bar_frame", 460, 72, bar_frame(460, 72)),
    "FightBadgePlayer": ("badge_player", 128, 128, badge(BLUE, heart(64, 66, 60))),
    "FightBadgeBot": ("badge_bot", 128, 128, badge(RED, skull(64, 66, 64))),
    "FightButtonSpare": ("button_spare", 420, 160, finish_button(GREEN, (0x22, 0xA8, 0x5C))),
    "FightButtonFinish": ("button_finish", 420, 160, finish_button(RED, (0xC8, 0x36, 0x2A))),
}


def main():
    content = content_folder()
    folder = content / "textures" / "fight"
    assets = []
    for name, (file_name, width, height, painter) in PICTURES.items():
        write_png(folder / f"{file_name}.png", width, height, painter)
        assets.append({"type": "Texture", "name": name,
                       "fields": {"file": f"textures/fight/{file_name}.png"}})
    document = {"comment": "Pictures of the fight's interface, written by "
                           "tools/textures/make_fight_textures.py.", "assets": assets}
    (content / "data" / "TexturesFight.json").write_text(json.dumps(document, indent=2) + "\n")


if __name__ == "__main__":
    main()
