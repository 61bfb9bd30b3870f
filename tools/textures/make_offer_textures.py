#!/usr/bin/env python3
"""Writes the pictures of the rewarded offers and the fortune wheel into content/textures/offers/
(Python 3 standard library only; the same bytes on every run).

- disc.png: a white anti-aliased disc (wheel slices, rim, hub, round buttons); tinted in use.
- ring.png: a white ring (the rim's edge, the waiting spinner's track).
- glow.png: a soft white dot (rim lights, dust glints).
- sparkle.png: a white four-pointed star (dust, the stop burst).
- pointer.png: the wheel's pointer, a gold pin pointing down with a dark edge.
- button.png: a white rounded bar (offer buttons); tinted in use.
- ad_badge.png: the rewarded-ad badge, a white disc with a dark play triangle.
- spinner.png: a white three-quarter arc (the waiting spinner).
- rays.png: soft alternating rays behind the prize.

Usage: make_offer_textures.py [content folder]
"""

import math

import pngkit


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) with y = 0 at the top row; channels are rounded and clamped."""
    pngkit.write_png(path, width, height,
                     lambda x, y: (int(max(0, min(255, round(v)))) for v in pixel(x, y)))


def coverage(distance_inside):
    """Anti-aliased coverage of a pixel whose centre lies `distance_inside` px inside an edge."""
    return max(0.0, min(1.0, distance_inside + 0.5))


def centred(size):
    c = (size - 1) / 2.0
    return lambda x, y: (x - c, c - y)  # y up


def disc(size):
    at = centred(size)
    radius = size / 2.0 - 1.0

    def pixel(x, y):
        dx, dy = at(x, y)
        return (255, 255, 255, 255 * coverage(radius - math.hypot(dx, dy)))

    return pixel


def ring(size, thickness):
    at = centred(size)
    outer = size / 2.0 - 1.0
    inner = outer - thickness

    def pixel(x, y):
        d = math.hypot(*at(x, y))
        return (255, 255, 255, 255 * min(coverage(outer - d), coverage(d - inner)))

    return pixel


def glow(size):
    at = centred(size)
    radius = size / 2.0

    def pixel(x, y):
        t = max(0.0, 1.0 - math.hypot(*at(x, y)) / radius)
        return (255, 255, 255, 255 * t * t)

    return pixel


def sparkle(size):
    at = centred(size)
    radius = size / 2.0

    def pixel(x, y):
        dx, dy = at(x, y)
        d = math.hypot(dx, dy) / radius
        arms = max(0.0, 1.0 - abs(dx) * abs(dy) / (radius * 1.2)) * max(0.0, 1.0 - d)
        core = max(0.0, 1.0 - d * 3.0)
        return (255, 255, 255, 255 * min(1.0, arms * 1.6 + core))

    return pixel


def pointer(width, height):
    # A pin: a round head at the top and a point at the bottom.
    cx = (width - 1) / 2.0
    head_r = width / 2.0 - 4.0
    head_y = head_r + 3.0
    tip_y = height - 3.0

    def inside(x, y):
        d = math.hypot(x - cx, y - head_y)
        if d <= head_r:
            return head_r - d
        if head_y <= y <= tip_y:
            half = head_r * (tip_y - y) / (tip_y - head_y)
            return half - abs(x - cx)
        return -1.0

    def pixel(x, y):
        depth = inside(x, y)
        if depth < -0.5:
            return (0, 0, 0, 0)
        a = 255 * coverage(depth)
        if depth < 5.0:
            return (90, 40, 10, a)  # dark edge
        light = math.hypot(x - cx + head_r * 0.35, y - head_y + head_r * 0.35) < head_r * 0.3
        return (255, 250, 210, a) if light else (255, 196, 40, a)

    return pixel


def button(width, height):
    radius = height / 2.0 - 1.0

    def pixel(x, y):
        px = x + 0.5
        py = y + 0.5
        cx = min(max(px, radius + 1.0), width - radius - 1.0)
        d = math.hypot(px - cx, py - height / 2.0)
        shade = 255 if py > height * 0.5 else 235  # a lighter upper half
        return (shade, shade, shade, 255 * coverage(radius - d))

    return pixel


def ad_badge(size):
    at = centred(size)
    radius = size / 2.0 - 1.0

    def pixel(x, y):
        dx, dy = at(x, y)
        a = 255 * coverage(radius - math.hypot(dx, dy))
        # A play triangle pointing right, centred a little right of the middle.
        s = size * 0.22
        tx = dx + s * 0.35
        in_triangle = -s <= tx <= s and abs(dy) <= (s - tx) * 0.6
        if in_triangle:
            return (40, 40, 60, a)
        return (255, 255, 255, a)

    return pixel


def spinner(size):
    at = centred(size)
    outer = size / 2.0 - 1.0
    inner = outer - size * 0.14

    def pixel(x, y):
        dx, dy = at(x, y)
        d = math.hypot(dx, dy)
        angle = math.degrees(math.atan2(dx, dy)) % 360.0  # clockwise from the top
        if angle > 280.0:
            return (255, 255, 255, 0)
        fade = 0.3 + 0.7 * angle / 280.0
        return (255, 255, 255, 255 * fade * min(coverage(outer - d), coverage(d - inner)))

    return pixel


def rays(size, count):
    at = centred(size)
    radius = size / 2.0

    def pixel(x, y):
        dx, dy = at(x, y)
        d = math.hypot(dx, dy) / radius
        if d >= 1.0:
            return (255, 255, 255, 0)
        angle = math.atan2(dy, dx) * count / (2 * math.pi)
        stripe = 0.5 + 0.5 * math.cos(angle * 2 * math.pi)
        falloff = (1.0 - d) ** 1.2
        return (255, 255, 255, 255 * (0.25 + 0.75 * stripe) * falloff)

    return pixel


def main():
    content = pngkit.content_folder()
    out = content / "textures" / "offers"
    write_png(out / "disc.png", 256, 256, disc(256))
    write_png(out / "ring.png", 256, 256, ring(256, 14.0))
    write_png(out / "glow.png", 64, 64, glow(64))
    write_png(out / "sparkle.png", 64, 64, sparkle(64))
    write_png(out / "pointer.png", 96, 128, pointer(96, 128))
    write_png(out / "button.png", 256, 84, button(256, 84))
    write_png(out / "ad_badge.png", 96, 96, ad_badge(96))
    write_png(out / "spinner.png", 96, 96, spinner(96))
    write_png(out / "rays.png", 256, 256, rays(256, 14))


if __name__ == "__main__":
    main()
