#!/usr/bin/env python3
"""Writes recursive-figures.png: the program's 32 x 32 icon of 16 colours, a small Sierpinski
triangle standing on its point like the one the program draws (Pascal's triangle mod 2)."""
import struct
import sys
import zlib

SIZE = 32
WHITE, BLACK = 0, 1
# White, black, and fourteen shades from deep blue at the top to teal at the point.
PALETTE = [(255, 255, 255), (0, 0, 0)] + [
    (20 + 6 * i, 40 + 10 * i, 160 - 5 * i) for i in range(14)
]


def pixels():
    rows = [[WHITE] * SIZE for _ in range(SIZE)]
    for x in range(SIZE):
        rows[0][x] = rows[SIZE - 1][x] = BLACK
        rows[x][0] = rows[x][SIZE - 1] = BLACK
    # Block row b (two pixels high) holds row n = 14 - b of Pascal's triangle, two pixels a cell.
    for b in range(15):
        n = 14 - b
        for j in range(n + 1):
            if j & (n - j) == 0:
                x0 = 1 + (14 - n) + 2 * j
                for y in (1 + 2 * b, 2 + 2 * b):
                    for x in (x0, x0 + 1):
                        rows[y][x] = 2 + min(b, 13)
    return rows


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(rows):
    raw = b"".join(
        b"\0" + bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2)) for row in rows
    )
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0))
        + chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "recursive-figures.png"
    with open(out, "wb") as f:
        f.write(png(pixels()))
