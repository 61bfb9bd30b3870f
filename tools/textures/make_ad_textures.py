#!/usr/bin/env python3
"""Writes the in-world ads' pictures into content/textures/ads/ (standard library only).

- <brand>_<n>.png (256x128, n = 0..3): the four flip-book frames of one poster ad of a fake
  brand of the game's world: "DNA COLA" (red, a fizzing bottle), "FLASK & CO" (teal, a bubbling
  flask) and "MUTANT GYM" (purple, a pumping dumbbell). Each frame moves the background stripes
  a quarter of their period, bobs the picture and flashes the slogan, so the frames loop.
- placeholder_<n>.png (256x128, n = 0..1): the quiet "AD SPACE" boards shown before an ad.

Letters come from a 5x7 block font scaled up; shapes are signed distances (negative inside)
in pixels with one pixel of anti-aliasing. The output is the same on every run.
Usage: make_ad_textures.py [content]
"""

import math

from pngkit import content_folder, write_png
from shapes import box, circle, grow, polygon, union

WIDTH, HEIGHT = 256, 128
FRAMES = 4
OUTLINE = (0x24, 0x22, 0x33)
WHITE = (0xFF, 0xFF, 0xFF)
YELLOW = (0xFF, 0xE0, 0x3A)

FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    "&": ["01100", "10010", "10100", "01000", "10101", "10010", "01101"],
    " ": ["00000"] * 7,
}


def text_mask(text, scale, cx, top):
    """A function (x, y) -> True inside the letters of `text`, centred on cx."""
    advance = 6 * scale
    width = len(text) * advance - scale
    left = cx - width / 2.0

    def inside(x, y):
        gy = int(math.floor((y - top) / scale))
        if gy < 0 or gy >= 7:
            return False
        col = x - left
        if col < 0:
            return False
        index = int(col // advance)
        if index >= len(text):
            return False
        gx = int(math.floor((col - index * advance) / scale))
        if gx >= 5:
            return False
        return FONT[text[index]][gy][gx] == "1"
    return inside


def text_layer(text, scale, cx, top, colour, outline=2):
    """Letters with a dark outline: two coverage functions from 2x2 supersampling."""
    inside = text_mask(text, scale, cx, top)
    offsets = [(0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)]
    half = (len(text) * 6 * scale - scale) / 2.0 + outline + 1
    bottom = top + 7 * scale + outline + 1

    def near(x, y):
        return cx - half <= x <= cx + half and top - outline - 1 <= y <= bottom

    def fill(x, y):
        if not near(x, y):
            return 0.0
        return sum(inside(x + ox, y + oy) for ox, oy in offsets) / 4.0

    def rim(x, y):
        if not near(x, y):
            return 0.0
        best = 0.0
        for dx in (-outline, 0, outline):
            for dy in (-outline, 0, outline):
                best = max(best, fill(x + dx, y + dy))
        return best
    return [(rim, OUTLINE), (fill, colour)]


def sdf(shape):
    """Coverage from a signed distance."""
    return lambda x, y: max(0.0, min(1.0, 0.5 - shape(x + 0.5, y + 0.5)))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def background(top, bottom, stripe, frame):
    """Vertical gradient with diagonal stripes that move a quarter period per frame."""
    period = 32.0
    shift = frame * period / FRAMES

    def colour(x, y):
        base = mix(top, bottom, y / float(HEIGHT - 1))
        phase = ((x + y + shift) % period) / period
        s = max(0.0, min(1.0, (abs(phase - 0.5) - 0.25) * 8.0 + 0.5))
        return mix(base, stripe, 0.35 * s)
    return colour


def bottle(cx, cy):
    body = box(cx, cy + 8, 13, 24, 8)
    neck = box(cx, cy - 22, 6, 10, 3)
    cap = box(cx, cy - 33, 8, 3, 1.5)
    label = box(cx, cy + 8, 13, 8)
    return union(body, neck), cap, label


def flask(cx, cy):
    neck = box(cx, cy - 20, 6, 12, 2)
    bulb = polygon([(cx - 6, cy - 10), (cx + 6, cy - 10), (cx + 26, cy + 28), (cx - 26, cy + 28)])
    liquid = polygon([(cx - 15, cy + 8), (cx + 15, cy + 8), (cx + 24, cy + 26), (cx - 24, cy + 26)])
    return union(neck, grow(bulb, 2)), liquid


def dumbbell(cx, cy, lift):
    y = cy - lift
    bar = box(cx, y, 26, 3)
    left = union(box(cx - 24, y, 5, 14, 2), box(cx - 32, y, 4, 10, 2))
    right = union(box(cx + 24, y, 5, 14, 2), box(cx + 32, y, 4, 10, 2))
    return bar, union(left, right)


def brand_layers(brand, frame):
    bob = math.sin(frame * math.pi / 2.0) * 4.0
    slogan_colour = YELLOW if frame % 2 == 0 else WHITE
    icon_x, icon_y = 52, 80 + bob
    if brand == "dna_cola":
        bg = background((0xFF, 0x4D, 0x4D), (0xC8, 0x1E, 0x3C), (0xFF, 0x9A, 0x8A), frame)
        glass, cap, label = bottle(icon_x, icon_y)
        bubbles = [circle(icon_x - 4 + 8 * ((i + frame) % 2), icon_y + 24 - ((i * 11 + frame * 6) % 40), 2.2)
                   for i in range(4)]
        icon = [(sdf(grow(glass, 3)), OUTLINE), (sdf(glass), (0x7A, 0x2A, 0x1E)),
                (sdf(label), WHITE), (sdf(grow(cap, 2)), OUTLINE), (sdf(cap), YELLOW)]
        icon += [(sdf(b), (0xFF, 0xD6, 0xC2)) for b in bubbles]
        name, slogan = "DNA COLA", "FIZZ UP!"
    elif brand == "flask_co":
        bg = background((0x2E, 0xD3, 0xC0), (0x13, 0x8C, 0x9E), (0x9A, 0xF5, 0xE6), frame)
        glass, liquid = flask(icon_x, icon_y)
        bubbles = [circle(icon_x - 8 + 8 * i, icon_y + 20 - ((i * 9 + frame * 7) % 30), 3.0)
                   for i in range(3)]
        icon = [(sdf(grow(glass, 3)), OUTLINE), (sdf(glass), (0xE8, 0xFB, 0xFF)),
                (sdf(liquid), (0xB6, 0x4C, 0xFF))]
        icon += [(sdf(b), WHITE) for b in bubbles]
        name, slogan = "FLASK & CO", "MIX IT!"
    else:
        bg = background((0xA2, 0x5C, 0xFF), (0x5B, 0x2A, 0xC8), (0xD0, 0xAE, 0xFF), frame)
        bar, plates = dumbbell(icon_x, icon_y - bob, 6.0 * abs(math.sin(frame * math.pi / 4.0)))
        icon = [(sdf(grow(bar, 2)), OUTLINE), (sdf(bar), (0xCF, 0xD4, 0xDC)),
                (sdf(grow(plates, 2)), OUTLINE), (sdf(plates), (0x3A, 0x3A, 0x48))]
        name, slogan = "MUTANT GYM", "GET BIG!"
    layers = icon
    layers += text_layer(name, 3, WIDTH / 2.0, 16, WHITE)
    layers += text_layer(slogan, 3, 170, 70 + bob * 0.5, slogan_colour)
    return bg, layers


def placeholder_layers(index):
    top, bottom = [((0xDD, 0xE4, 0xEE), (0xB4, 0xC0, 0xD2)),
                   ((0xFF, 0xF1, 0xC8), (0xF0, 0xCF, 0x8A))][index]
    bg = background(top, bottom, WHITE, 0)
    return bg, text_layer("AD SPACE", 3, WIDTH / 2.0, 54, (0x6E, 0x7A, 0x90))


def frame_border(x, y):
    """Coverage of the poster's white inner frame and its dark edges."""
    edge = min(x, y, WIDTH - 1 - x, HEIGHT - 1 - y)
    if edge < 3:
        return OUTLINE
    if edge < 8:
        return WHITE
    if edge < 10:
        return OUTLINE
    return None


def picture(bg, layers):
    def pixel(x, y):
        border = frame_border(x, y)
        if border is not None:
            return border + (255,)
        r, g, b = bg(x, y)
        for cover, colour in layers:
            c = cover(x, y)
            if c > 0.0:
                r = r + (colour[0] - r) * c
                g = g + (colour[1] - g) * c
                b = b + (colour[2] - b) * c
        return (int(round(r)), int(round(g)), int(round(b)), 255)
    return pixel


def main():
    folder = content_folder() / "textures" / "ads"
    for brand in ("dna_cola", "flask_co", "mutant_gym"):
        for frame in range(FRAMES):
            bg, layers = brand_layers(brand, frame)
            write_png(folder / "{0}_{1}.png".format(brand, frame), WIDTH, HEIGHT,
                      picture(bg, layers))
    for index in range(2):
        bg, layers = placeholder_layers(index)
        write_png(folder / "placeholder_{0}.png".format(index), WIDTH, HEIGHT,
                  picture(bg, layers))


if __name__ == "__main__":
    main()
