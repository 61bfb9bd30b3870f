#!/usr/bin/env python3
"""Writes the interface widgets' pictures into content/textures/widgets/ and their Texture assets
into content/data/TexturesWidgets.json (Python 3 standard library only; the same bytes on every
run).

- shine.png: the glint that sweeps over buttons and prizes: a slanted white band, a narrow bright
  core in a wider soft halo, fading out towards the top and bottom so that a rectangular clip
  over a rounded button never shows a hard corner. Tinted and faded in use.

Usage: make_widget_textures.py [content folder]
"""

import json
import math

import pngkit

SHINE_SIZE = (128, 256)
SLANT_DEGREES = 22.0  # the band leans to the right going up
CORE_HALF = 9.0       # px: the bright core's half width
HALO_HALF = 34.0      # px: the soft halo's half width


def shine(width, height):
    cx, cy = (width - 1) / 2.0, (height - 1) / 2.0
    lean = math.tan(math.radians(SLANT_DEGREES))
    cos_slant = math.cos(math.radians(SLANT_DEGREES))

    def pixel(x, y):
        up = cy - y
        # Horizontal distance from the slanted centre line, measured across the band.
        across = abs((x - cx) - up * lean) * cos_slant
        core = max(0.0, 1.0 - across / CORE_HALF) ** 1.5
        halo = math.exp(-(across / HALO_HALF) ** 2 * 2.5)
        v = abs(up) / cy
        fade = max(0.0, 1.0 - v ** 4)
        alpha = min(1.0, 0.6 * halo + 0.6 * core) * fade
        return (255, 255, 255, int(max(0, min(255, round(255 * alpha)))))

    return pixel


def main():
    content = pngkit.content_folder()
    out = content / "textures" / "widgets"
    pngkit.write_png(out / "shine.png", *SHINE_SIZE, shine(*SHINE_SIZE))
    assets = [{"type": "Texture", "name": "WidgetShine",
               "fields": {"file": "textures/widgets/shine.png"}}]
    (content / "data" / "TexturesWidgets.json").write_text(
        json.dumps({"assets": assets}, indent=2) + "\n")


if __name__ == "__main__":
    main()
