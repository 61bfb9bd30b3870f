#!/usr/bin/env python3
"""Writes the overlay pictures into content/textures/overlays/ (Python 3 standard library only).

Flat, bright shapes with a dark outline, drawn from signed distances with one pixel of
anti-aliasing: the tutorial hand, the rate-us stars and logo, the settings gear, switch track,
knob and icons, the panels, buttons, the close cross, the no-network sign and the side arrow.
White parts are tinted by the interface's image colours.

The output is the same on every run. Usage: make_overlay_textures.py [content folder]
"""

import math

from pngkit import content_folder, write_png
from shapes import box, capsule, circle, grow, intersect, polygon, ring, subtract, union

OUTLINE = (0x2B, 0x2B, 0x3A)
WHITE = (0xFF, 0xFF, 0xFF)


# ---- Painting ----

def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


def paint(layers):
    """layers: [(shape, (r, g, b))...] painted in order, each over the ones before."""
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        r = g = b = 0.0
        a = 0.0
        for shape, color in layers:
            c = coverage(shape(px, py))
            if c <= 0.0:
                continue
            r = color[0] * c + r * (1.0 - c)
            g = color[1] * c + g * (1.0 - c)
            b = color[2] * c + b * (1.0 - c)
            a = c + a * (1.0 - c)
        if a <= 0.0:
            return (0, 0, 0, 0)
        # The colours above are premultiplied by coverage; store them straight.
        return (round(r / a) if a < 1 else round(r), round(g / a) if a < 1 else round(g),
                round(b / a) if a < 1 else round(b), round(a * 255))
    return pixel


def outlined(shape, fill, width):
    return [(grow(shape, width), OUTLINE), (shape, fill)]


# ---- Pictures ----

def hand(size=128):
    s = size / 128.0
    finger = capsule(48 * s, 20 * s, 48 * s, 70 * s, 11 * s)
    palm = box(64 * s, 88 * s, 30 * s, 26 * s, 14 * s)
    knuckles = union(capsule(68 * s, 66 * s, 68 * s, 74 * s, 9.5 * s),
                     capsule(86 * s, 70 * s, 86 * s, 78 * s, 9 * s))
    thumb = capsule(34 * s, 84 * s, 22 * s, 70 * s, 9 * s)
    cuff = box(66 * s, 117 * s, 24 * s, 8 * s, 4 * s)
    body = union(finger, palm, knuckles, thumb)
    nail = box(48 * s, 19 * s, 5 * s, 5 * s, 3 * s)
    return paint(outlined(body, WHITE, 4 * s) + outlined(cuff, (0x4F, 0x9D, 0xFF), 4 * s) +
                 [(nail, (0xFF, 0xD9, 0xC8))])


def star_points(cx, cy, outer, inner, turn=-90.0):
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 36.0)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def star(fill, shine=False, size=128):
    c = size / 2.0
    shape = polygon(star_points(c, c + 4, size * 0.44, size * 0.2))
    rounded = grow(shape, -2.0)
    layers = [(grow(shape, 3.0), OUTLINE), (rounded, fill)]
    if shine:
        spot = intersect(rounded, circle(c - size * 0.12, c - size * 0.08, size * 0.12))
        layers.append((spot, tuple(min(255, v + 60) for v in fill)))
    return paint(layers)


def gear(size=128):
    c = size / 2.0
    teeth = []
    for i in range(8):
        angle = math.radians(i * 45.0)
        teeth.append(capsule(c + math.cos(angle) * size * 0.22, c + math.sin(angle) * size * 0.22,
                             c + math.cos(angle) * size * 0.33, c + math.sin(angle) * size * 0.33,
                             size * 0.07))
    wheel = subtract(union(circle(c, c, size * 0.27), *teeth), circle(c, c, size * 0.1))
    button = circle(c, c, size * 0.47)
    return paint(outlined(button, (0xFF, 0x9F, 0x1C), 4) + [(wheel, WHITE)])


def knob(size=64):
    c = size / 2.0
    return paint([(circle(c, c + 2, size * 0.44), (0x8A, 0x8F, 0xA3)),
                  (circle(c, c, size * 0.42), WHITE)])


def pill(width, height, border=0):
    shape = box(width / 2.0, height / 2.0, width / 2.0 - border - 1, height / 2.0 -
                        border - 1, height / 2.0 - border - 1)
    if border:
        return paint(outlined(shape, WHITE, border))
    return paint([(shape, WHITE)])


def panel(width, height, radius, border):
    shape = box(width / 2.0, height / 2.0, width / 2.0 - border - 1,
                        height / 2.0 - border - 1, radius)
    return paint(outlined(shape, WHITE, border))


def close_button(size=96):
    c = size / 2.0
    cross = union(capsule(c - 14, c - 14, c + 14, c + 14, 6),
                  capsule(c - 14, c + 14, c + 14, c - 14, 6))
    return paint(outlined(circle(c, c, size * 0.44), (0xF2, 0x4B, 0x5B), 4) + [(cross, WHITE)])


def wifi_off(size=160):
    cx, cy = size / 2.0, size * 0.72
    # A wedge of 45 degrees each side of straight up.
    wedge = lambda x, y: (abs(x - cx) - (cy - y)) / math.sqrt(2.0)
    arcs = [intersect(ring(cx, cy, r, 12), wedge) for r in (size * 0.2, size * 0.36, size * 0.52)]
    dot = circle(cx, cy, size * 0.06)
    signal = union(dot, *arcs)
    slash = capsule(size * 0.18, size * 0.16, size * 0.82, size * 0.84, 7)
    return paint([(grow(signal, 3), OUTLINE), (signal, (0x7A, 0x84, 0x9E)),
                  (grow(slash, 4), OUTLINE), (slash, (0xF2, 0x4B, 0x5B))])


def logo(size=200):
    c = size / 2.0
    bulb = circle(c, size * 0.62, size * 0.3)
    neck = box(c, size * 0.27, size * 0.1, size * 0.16, 6)
    lip = box(c, size * 0.12, size * 0.15, size * 0.04, 5)
    glass = union(bulb, neck, lip)
    liquid = intersect(grow(bulb, -6), lambda x, y: size * 0.55 - y)
    bubble_a = circle(c - size * 0.1, size * 0.7, size * 0.05)
    bubble_b = circle(c + size * 0.08, size * 0.62, size * 0.035)
    shine = capsule(c - size * 0.18, size * 0.5, c - size * 0.12, size * 0.42, size * 0.025)
    heart = union(circle(c - 9, size * 0.7, 10), circle(c + 9, size * 0.7, 10),
                  polygon([(c - 19, size * 0.72), (c + 19, size * 0.72), (c, size * 0.86)]))
    return paint(outlined(glass, (0xDD, 0xF4, 0xFF), 5) + [
        (liquid, (0x4C, 0xD9, 0x7B)), (bubble_a, (0xB8, 0xF5, 0xC9)),
        (bubble_b, (0xB8, 0xF5, 0xC9)), (shine, WHITE), (heart, (0xFF, 0x5C, 0x8A))])


def icon_music(size=96):
    notes = union(circle(size * 0.32, size * 0.72, size * 0.12),
                  circle(size * 0.72, size * 0.64, size * 0.12),
                  box(size * 0.42, size * 0.45, size * 0.035, size * 0.27, 2),
                  box(size * 0.82, size * 0.38, size * 0.035, size * 0.27, 2),
                  polygon([(size * 0.39, size * 0.16), (size * 0.86, size * 0.08),
                           (size * 0.86, size * 0.22), (size * 0.39, size * 0.3)]))
    return paint([(notes, WHITE)])


def icon_sound(size=96):
    body = polygon([(size * 0.12, size * 0.38), (size * 0.3, size * 0.38), (size * 0.52, size * 0.18),
                    (size * 0.52, size * 0.82), (size * 0.3, size * 0.62),
                    (size * 0.12, size * 0.62)])
    right = lambda x, y: size * 0.58 - x
    waves = union(intersect(ring(size * 0.52, size * 0.5, size * 0.17, 7), right),
                  intersect(ring(size * 0.52, size * 0.5, size * 0.32, 7), right))
    return paint([(union(body, waves), WHITE)])


def icon_vibration(size=96):
    phone = subtract(box(size * 0.5, size * 0.5, size * 0.16, size * 0.3, 6),
                     box(size * 0.5, size * 0.48, size * 0.1, size * 0.2, 2))
    waves = union(capsule(size * 0.18, size * 0.32, size * 0.18, size * 0.68, 3.5),
                  capsule(size * 0.82, size * 0.32, size * 0.82, size * 0.68, 3.5),
                  capsule(size * 0.07, size * 0.4, size * 0.07, size * 0.6, 3.5),
                  capsule(size * 0.93, size * 0.4, size * 0.93, size * 0.6, 3.5))
    return paint([(union(phone, waves), WHITE)])


def arrow(size=96):
    chevron = union(capsule(size * 0.62, size * 0.2, size * 0.3, size * 0.5, 9),
                    capsule(size * 0.3, size * 0.5, size * 0.62, size * 0.8, 9))
    return paint(outlined(chevron, WHITE, 4))


PICTURES = {
    # name: (width, height, painter)
    "hand": (128, 128, hand()),
    "star_empty": (128, 128, star((0xE4, 0xE7, 0xEF))),
    "star_full": (128, 128, star((0xFF, 0xC8, 0x2E), shine=True)),
    "gear": (128, 128, gear()),
    "knob": (64, 64, knob()),
    "toggle_track": (128, 64, pill(128, 64, border=3)),
    "pill": (160, 48, pill(160, 48)),
    "button": (140, 50, pill(140, 50, border=3)),
    "panel_settings": (180, 200, panel(180, 200, 16, 3)),
    "panel_popup": (180, 150, panel(180, 150, 16, 3)),
    "panel_rate": (184, 240, panel(184, 240, 16, 3)),
    "close": (96, 96, close_button()),
    "wifi_off": (160, 160, wifi_off()),
    "logo": (200, 200, logo()),
    "icon_music": (96, 96, icon_music()),
    "icon_sound": (96, 96, icon_sound()),
    "icon_vibration": (96, 96, icon_vibration()),
    "arrow": (96, 96, arrow()),
}


def main():
    content = content_folder()
    folder = content / "textures" / "overlays"
    for name, (width, height, painter) in PICTURES.items():
        write_png(folder / f"{name}.png", width, height, painter)


if __name__ == "__main__":
    main()
