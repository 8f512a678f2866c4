#!/usr/bin/env python3
"""Draws the application icon: one 48 x 48 RGBA image, stored as PNG inside app_icon.ico.

Run it again after changing the drawing; the build uses the committed app_icon.ico.
"""
import math
import struct
import sys
import zlib

SIZE = 48


def coverage(distance):
    # Anti-aliased edge: a distance of -0.5 or less is fully inside.
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_square(x, y):
    inset, radius = 2.0, 10.0
    half = SIZE / 2 - inset
    dx = max(abs(x - SIZE / 2) - (half - radius), 0.0)
    dy = max(abs(y - SIZE / 2) - (half - radius), 0.0)
    return math.hypot(dx, dy) - radius


def segment(x, y, ax, ay, bx, by, width):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(x - (ax + t * vx), y - (ay + t * vy)) - width / 2


def pixel(px, py):
    x, y = px + 0.5, py + 0.5
    tile = coverage(rounded_square(x, y))
    if tile == 0.0:
        return (0, 0, 0, 0)
    # Background: a vertical blue-to-teal gradient.
    t = py / (SIZE - 1)
    base = (int(30 + 10 * t), int(90 + 80 * t), int(200 - 40 * t))
    # The letter V in white.
    stroke = min(segment(x, y, 13, 13, 24, 36, 6.5), segment(x, y, 35, 13, 24, 36, 6.5))
    ink = coverage(stroke)
    rgb = tuple(int(round(c * (1 - ink) + 255 * ink)) for c in base)
    return rgb + (int(round(255 * tile)),)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ico(image, width, height):
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "app_icon.ico"
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    with open(out, "wb") as f:
        f.write(ico(png(SIZE, SIZE, rows), SIZE, SIZE))


if __name__ == "__main__":
    main()
