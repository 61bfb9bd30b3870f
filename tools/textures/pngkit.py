"""The PNG writer shared by the texture generators (Python 3 standard library only).

content_folder() is the folder a generator writes below: its first command-line argument, or
the repository's content/ folder.

write_png(path, width, height, pixel) writes an 8-bit RGBA PNG from pixel(x, y) -> (r, g, b, a),
called with integer coordinates, y = 0 at the top row; each channel must already be an int in
0..255. Rows are unfiltered and compressed at level 9, so the same picture gives the same bytes
on every run.
"""

import pathlib
import struct
import sys
import zlib


def content_folder():
    if len(sys.argv) > 1:
        return pathlib.Path(sys.argv[1])
    return pathlib.Path(__file__).resolve().parents[2] / "content"


def png_bytes(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def write_png(path, width, height, pixel):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png_bytes(width, height, pixel))
