#!/usr/bin/env python3
"""Draws the program's icon (an open book on a green tile) into a .ico of the sizes Windows
asks for: 16, 24, 32, 48, 64 and 256 pixels, each a PNG image. Usage: make_icon.py OUT.ico"""
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 256)
TILE = (0x1B, 0x5E, 0x20)
PAGE = (0xFF, 0xFF, 0xFF)
SPINE = (0xF9, 0xA8, 0x25)


def inside_rounded_square(x, y, radius):
    cx = min(max(x, radius), 1 - radius)
    cy = min(max(y, radius), 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and 0 <= x <= 1 and 0 <= y <= 1


def inside_polygon(x, y, points):
    hit = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


LEFT_PAGE = [(0.16, 0.30), (0.48, 0.36), (0.48, 0.78), (0.16, 0.72)]
RIGHT_PAGE = [(0.52, 0.36), (0.84, 0.30), (0.84, 0.72), (0.52, 0.78)]
SPINE_BAR = [(0.475, 0.34), (0.525, 0.34), (0.525, 0.80), (0.475, 0.80)]


def colour_at(x, y):
    if not inside_rounded_square(x, y, 0.18):
        return None
    if inside_polygon(x, y, SPINE_BAR):
        return SPINE
    if inside_polygon(x, y, LEFT_PAGE) or inside_polygon(x, y, RIGHT_PAGE):
        return PAGE
    return TILE


def render(size, samples=3):
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter: none
        for px in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c:
                        r += c[0]; g += c[1]; b += c[2]; a += 1
            n = samples * samples
            row += bytes((r // a, g // a, b // a, 255 * a // n) if a else (0, 0, 0, 0))
        rows.append(bytes(row))
    return png(size, b"".join(rows))


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    images = [render(s, 2 if s > 64 else 4) for s in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        dim = 0 if size == 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
