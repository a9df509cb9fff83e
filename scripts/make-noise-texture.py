#!/usr/bin/env python3
"""Writes the grain texture drawn behind images in the dark theme.

A 200 x 200 opaque grey PNG: every pixel takes a level from 21 to 31, drawn as a uniform value over
[21, 31] rounded to the nearest level, so the nine inner levels are equally frequent and the two end
levels half as frequent (mean 26). The theme tiles it mirrored in both directions, which hides the seams.
The seed is fixed so that running the script again gives the same file.

    scripts/make-noise-texture.py ui/OrvixTheme/Resources/noisy-texture-200x200-o4-d31-c-161616-t0.png
"""
import random
import struct
import sys
import zlib

SIZE = 200
LOW, HIGH = 21, 31


def chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main() -> None:
    if len(sys.argv) != 2:
        sys.exit("usage: make-noise-texture.py OUTPUT.png")
    rng = random.Random(161616)
    rows = bytearray()
    for _ in range(SIZE):
        rows.append(0)  # filter: none
        rows.extend(round(rng.uniform(LOW, HIGH)) for _ in range(SIZE))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 0, 0, 0, 0)  # 8-bit greyscale, no alpha
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(sys.argv[1], "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
