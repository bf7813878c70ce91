#!/usr/bin/env python3
"""Writes the program's icon of 16 colours at one size: a small Sierpinski triangle standing on
its point like the one the program draws (Pascal's triangle mod 2), in a black frame.

usage: make-icon.py [SIZE [OUT]]   SIZE 16, 32 (the default, the window's), 48, 64, 128 or 256;
                                   OUT recursive-figures.png at 32, recursive-figures-SIZE.png
                                   at the others
       make-icon.py --check SIZE PNG
                                   whether PNG, as this script writes it, holds the pixels of the
                                   icon at SIZE: its decoded colours, not zlib's bytes, which differ
                                   from one zlib build to another
"""
import struct
import sys
import zlib

WHITE, BLACK = 0, 1
SHADES = 14
# White, black, and fourteen shades from deep blue at the top to teal at the point.
PALETTE = [(255, 255, 255), (0, 0, 0)] + [
    (20 + 6 * i, 40 + 10 * i, 160 - 5 * i) for i in range(SHADES)
]

# For each size: the frame's width, the side of one of Pascal's cells (even, so that a row
# stands half a cell in from the one above), and the number of rows; frame, rows and frame
# fill the side exactly. 64, 128 and 256 are the 32 one scaled up; 16 and 48 have rows of
# their own, as neither is a multiple of 15 cells and two frames.
LAYOUTS = {16: (1, 2, 7), 32: (1, 2, 15), 48: (1, 2, 23), 64: (2, 4, 15), 128: (4, 8, 15), 256: (8, 16, 15)}


def pixels(size):
    frame, cell, count = LAYOUTS[size]
    assert 2 * frame + cell * count == size
    rows = [[BLACK] * size for _ in range(size)]
    for y in range(frame, size - frame):
        rows[y][frame : size - frame] = [WHITE] * (size - 2 * frame)
    # Block row b holds row n = count - 1 - b of Pascal's triangle, upside down, so that the
    # widest row is on top and the point at the bottom; the shade deepens down to the last.
    for b in range(count):
        n = count - 1 - b
        shade = 2 + min(SHADES - 1, b * 15 // count)
        for j in range(n + 1):
            if j & (n - j) == 0:
                x0 = frame + (count - 1 - n) * cell // 2 + cell * j
                for y in range(frame + cell * b, frame + cell * (b + 1)):
                    rows[y][x0 : x0 + cell] = [shade] * cell
    return rows


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(rows):
    size = len(rows)
    raw = b"".join(
        b"\0" + bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2)) for row in rows
    )
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0))
        + chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def decoded(data):
    """The size and the rows of RGB colours of a PNG of 4-bit palette indices, unfiltered."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    chunks, at = {}, 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind = data[at + 4 : at + 8]
        chunks[kind] = chunks.get(kind, b"") + data[at + 8 : at + 8 + length]
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if (width, depth, colour, interlace) != (height, 4, 3, 0):
        raise ValueError("not a square PNG of 4-bit palette indices, without interlacing")
    palette = [tuple(chunks[b"PLTE"][i : i + 3]) for i in range(0, len(chunks[b"PLTE"]), 3)]
    raw, stride, rows = zlib.decompress(chunks[b"IDAT"]), 1 + (width + 1) // 2, []
    for y in range(height):
        line = raw[y * stride : (y + 1) * stride]
        if line[0] != 0:
            raise ValueError("a filtered row")
        indices = [n for byte in line[1:] for n in (byte >> 4, byte & 15)][:width]
        rows.append([palette[i] for i in indices])
    return width, rows


def check(size, path):
    with open(path, "rb") as f:
        width, rows = decoded(f.read())
    if width != size:
        return f"{path} is {width} pixels wide, not {size}"
    wanted = [[PALETTE[i] for i in row] for row in pixels(size)]
    for y, (got, want) in enumerate(zip(rows, wanted)):
        for x, (a, b) in enumerate(zip(got, want)):
            if a != b:
                return f"{path}: ({x}, {y}) is {a}, wanted {b}"
    return None


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        size = int(sys.argv[2])
        if size not in LAYOUTS:
            sys.exit(f"make-icon.py: no icon of size {size}")
        problem = check(size, sys.argv[3])
        if problem:
            sys.exit(f"make-icon.py: {problem}")
        sys.exit(0)
    size = int(sys.argv[1]) if len(sys.argv) > 1 else 32
    if size not in LAYOUTS:
        sys.exit(f"make-icon.py: no icon of size {size}; the sizes are {', '.join(map(str, LAYOUTS))}")
    default = "recursive-figures.png" if size == 32 else f"recursive-figures-{size}.png"
    out = sys.argv[2] if len(sys.argv) > 2 else default
    with open(out, "wb") as f:
        f.write(png(pixels(size)))
