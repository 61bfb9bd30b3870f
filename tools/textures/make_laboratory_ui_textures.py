#!/usr/bin/env python3
"""Writes the laboratory screens' sprites into content/textures/laboratory_ui/ (Python 3
standard library only).

Shapes are white on transparent with smooth (anti-aliased) edges, so the content tints them:
- rounded rectangles at the aspect ratios they are drawn at (a plain image stretches its
  sprite as a whole): button.png 3:1, pill.png 8:1, stripe.png 2:1;
- stripe_epic.png, the stripe in the epic purple (its image is drawn white, so the colour is
  in the picture);
- circle.png, a disc, also drawn nine-sliced as the rounded panels of any size;
- icon_undo.png, a round arrow turning left; icon_play.png, a rounded play triangle;
  spinner.png, an arc fading along its length;
- cover.png, the loading cover's bright vertical gradient (drawn untinted).

The output is the same on every run. Usage: make_laboratory_ui_textures.py [content folder]
"""

import math

import pngkit


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y = 0 at the top row; coordinates are pixel centres."""
    pngkit.write_png(path, width, height, lambda x, y: pixel(x + 0.5, y + 0.5))


def coverage(signed_distance):
    """Alpha of a pixel whose centre is `signed_distance` pixels inside (<0) or outside."""
    return max(0.0, min(1.0, 0.5 - signed_distance))


def white(alpha):
    return (255, 255, 255, int(round(alpha * 255)))


def rounded_rect(width, height, radius, margin=2.0):
    def sd(x, y):
        hx = width / 2.0 - margin - radius
        hy = height / 2.0 - margin - radius
        qx = abs(x - width / 2.0) - hx
        qy = abs(y - height / 2.0) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return lambda x, y: white(coverage(sd(x, y)))


def tinted_rounded_rect(width, height, radius, top, bottom, margin=2.0):
    """A rounded rectangle with a vertical gradient baked in, for images whose colour the
    game resets to white."""
    shape = rounded_rect(width, height, radius, margin)

    def pixel(x, y):
        t = y / height
        rgb = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
        return rgb + (shape(x, y)[3],)

    return pixel


def circle(size, margin=2.0):
    c = size / 2.0
    r = c - margin
    return lambda x, y: white(coverage(math.hypot(x - c, y - c) - r))


def segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - ax - vx * t, py - ay - vy * t)


def triangle_distance(px, py, points):
    """Signed distance to a convex triangle given clockwise in screen coordinates."""
    edges = min(segment_distance(px, py, *points[i], *points[(i + 1) % 3]) for i in range(3))
    inside = True
    for i in range(3):
        ax, ay = points[i]
        bx, by = points[(i + 1) % 3]
        if (bx - ax) * (py - ay) - (by - ay) * (px - ax) < 0:
            inside = False
    return -edges if inside else edges


def undo_icon(size):
    c = size / 2.0
    radius = size * 0.30
    thickness = size * 0.12
    start, end = -150.0, 150.0  # degrees from +x, screen y down; the gap is on the left
    tip_angle = math.radians(start)
    tx, ty = c + radius * math.cos(tip_angle), c + radius * math.sin(tip_angle)
    head = size * 0.17
    # The arrowhead points along the arc, anticlockwise on screen (toward the left side).
    dx, dy = math.sin(tip_angle), -math.cos(tip_angle)
    nx, ny = math.cos(tip_angle), math.sin(tip_angle)
    tip = (tx + dx * head * 1.1, ty + dy * head * 1.1)
    left = (tx - nx * head, ty - ny * head)
    right = (tx + nx * head, ty + ny * head)
    points = [tip, right, left]
    # Order the triangle clockwise for the inside test.
    area = ((points[1][0] - points[0][0]) * (points[2][1] - points[0][1]) -
            (points[1][1] - points[0][1]) * (points[2][0] - points[0][0]))
    if area < 0:
        points = [points[0], points[2], points[1]]

    def pixel(x, y):
        angle = math.degrees(math.atan2(y - c, x - c))
        if start <= angle <= end:
            ring = abs(math.hypot(x - c, y - c) - radius) - thickness / 2.0
        else:
            ends = [(c + radius * math.cos(math.radians(a)), c + radius * math.sin(math.radians(a)))
                    for a in (start, end)]
            ring = min(math.hypot(x - ex, y - ey) for ex, ey in ends) - thickness / 2.0
        arrow = triangle_distance(x, y, points) - 1.5
        return white(coverage(min(ring, arrow)))

    return pixel


def play_icon(size):
    c = size / 2.0
    r = size * 0.30
    points = [(c - r * 0.75, c - r), (c + r * 1.05, c), (c - r * 0.75, c + r)]
    area = ((points[1][0] - points[0][0]) * (points[2][1] - points[0][1]) -
            (points[1][1] - points[0][1]) * (points[2][0] - points[0][0]))
    if area < 0:
        points = [points[0], points[2], points[1]]
    rounding = size * 0.06
    return lambda x, y: white(coverage(triangle_distance(x, y, points) - rounding))


def spinner(size):
    c = size / 2.0
    radius = size * 0.36
    thickness = size * 0.13

    def pixel(x, y):
        angle = (math.degrees(math.atan2(y - c, x - c)) + 360.0) % 360.0
        if angle > 290.0:
            return (255, 255, 255, 0)
        fade = 0.25 + 0.75 * (1.0 - angle / 290.0)
        ring = abs(math.hypot(x - c, y - c) - radius) - thickness / 2.0
        return white(coverage(ring) * fade)

    return pixel


def cover(width, height):
    top = (0x7F, 0xE0, 0xFF)
    bottom = (0xB8, 0x8C, 0xFF)

    def pixel(_x, y):
        t = y / height
        return tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom)) + (255,)

    return pixel


def main():
    content = pngkit.content_folder()
    out = content / "textures" / "laboratory_ui"
    sprites = {
        "button.png": (384, 128, rounded_rect(384, 128, 52)),
        "pill.png": (512, 64, rounded_rect(512, 64, 30)),
        "stripe.png": (256, 128, rounded_rect(256, 128, 56)),
        "stripe_epic.png": (256, 128, tinted_rounded_rect(256, 128, 56, (0xB0, 0x7C, 0xFF),
                                                          (0x7B, 0x3F, 0xE4))),
        "circle.png": (128, 128, circle(128)),
        "icon_undo.png": (128, 128, undo_icon(128)),
        "icon_play.png": (128, 128, play_icon(128)),
        "spinner.png": (128, 128, spinner(128)),
        "cover.png": (8, 256, cover(8, 256)),
    }
    for name, (width, height, pixel) in sprites.items():
        write_png(out / name, width, height, pixel)


if __name__ == "__main__":
    main()
