#!/usr/bin/env python3
"""Writes the crafted TIFF structures of the tiffstructure and tiffcopy fuzz targets' corpus.

    fuzz/crafted-tiffs.py corpus        # the small seeds, into fuzz/corpus/tiffstructure and tiffcopy
    fuzz/crafted-tiffs.py full FOLDER   # the full-size files, for mervane-bench and the real window:
        wrapped-offset.tif            a BigTIFF of 128 MB whose second page's values lie round the end
                                      of the 64-bit range
        shared-strips.tif             two pages, the second one's 20,000 strips in one 200 KB block
        shared-exif-directories.jpg   a JPEG (made with `convert`) whose EXIF block points 30 times at
                                      one directory, five levels deep (alone: ...-directories.tif)

Each file is built bottom-up: blocks and directories are appended in turn, so that whatever points at
something points back at what is already written, or is patched afterwards (a loop).
"""
import os
import struct
import subprocess
import sys

BYTE, ASCII, SHORT, LONG, RATIONAL, UNDEFINED, IFD, LONG8, IFD8 = 1, 2, 3, 4, 5, 7, 13, 16, 18
SIZES = {BYTE: 1, ASCII: 1, SHORT: 2, LONG: 4, RATIONAL: 8, UNDEFINED: 1, IFD: 4, LONG8: 8, IFD8: 8}
FORMATS = {1: "B", 2: "H", 4: "I", 8: "Q"}


class Tiff:
    def __init__(self, little=True, big=False):
        self.order = "<" if little else ">"
        self.big = big
        self.bytes = bytearray(b"II" if little else b"MM")
        if big:
            self.bytes += self.pack("HHHQ", 43, 8, 0, 0)
        else:
            self.bytes += self.pack("HI", 42, 0)

    def pack(self, fmt, *values):
        return struct.pack(self.order + fmt, *values)

    def block(self, data):
        """Appends bytes (word-aligned) and gives their offset."""
        if len(self.bytes) % 2:
            self.bytes += b"\0"
        at = len(self.bytes)
        self.bytes += data
        return at

    def values(self, kind, numbers):
        return b"".join(self.pack(FORMATS[SIZES[kind]], n) for n in numbers)

    def directory(self, entries, next_at=0):
        """entries: (tag, type, count, data) where data is the value's bytes (placed in the entry when
        it fits) or an int, the value offset written as it stands. Gives the directory's offset."""
        width = 8 if self.big else 4
        fields = []
        for tag, kind, count, data in entries:
            if isinstance(data, int):
                field = self.pack("Q" if self.big else "I", data)
            elif len(data) <= width:
                field = data + b"\0" * (width - len(data))
            else:
                field = self.pack("Q" if self.big else "I", self.block(data))
            fields.append((tag, kind, count, field))
        out = self.pack("Q" if self.big else "H", len(fields))
        for tag, kind, count, field in sorted(fields):
            out += self.pack("HHQ" if self.big else "HHI", tag, kind, count) + field
        out += self.pack("Q" if self.big else "I", next_at)
        return self.block(out)

    def patch(self, directory_at, tag, value):
        """Sets the value field of the directory's entry of `tag`, or with None its link to the next."""
        count_width, entry_width, width = (8, 20, 8) if self.big else (2, 12, 4)
        fmt = self.order + ("Q" if self.big else "I")
        count = struct.unpack_from(self.order + ("Q" if self.big else "H"), self.bytes, directory_at)[0]
        at = directory_at + count_width + count * entry_width
        for i in range(count):
            entry = directory_at + count_width + i * entry_width
            if struct.unpack_from(self.order + "H", self.bytes, entry)[0] == tag:
                at = entry + entry_width - width
        struct.pack_into(fmt, self.bytes, at, value)

    def first(self, at):
        struct.pack_into(self.order + ("Q" if self.big else "I"), self.bytes, 8 if self.big else 4, at)
        return bytes(self.bytes)

    def grey_page(self, width, height, pixels, offsets=None, counts=None, rows=None, extra=()):
        """The entries of an 8-bit grey page in strips: one strip of `pixels` unless given."""
        offsets = offsets if offsets is not None else [self.block(pixels)]
        counts = counts if counts is not None else [len(pixels)]
        kind = LONG8 if self.big else LONG
        return [
            (256, SHORT, 1, self.values(SHORT, [width])),
            (257, SHORT, 1, self.values(SHORT, [height])),
            (258, SHORT, 1, self.values(SHORT, [8])),
            (259, SHORT, 1, self.values(SHORT, [1])),
            (262, SHORT, 1, self.values(SHORT, [1])),
            (273, kind, len(offsets), self.values(kind, offsets)),
            (277, SHORT, 1, self.values(SHORT, [1])),
            (278, SHORT, 1, self.values(SHORT, [rows or height])),
            (279, kind, len(counts), self.values(kind, counts)),
        ] + list(extra)


def gradient(width, height):
    return bytes((x * 7 + y * 13) & 0xFF for y in range(height) for x in range(width))


def wrapped_offset(little=True, values=16_000_000):
    """A BigTIFF whose second page has a NewSubfileType of N LONG8 values at 2^64 - (8N - 16): the
    end of the values wraps round to byte 16. The file is long enough to hold that many values."""
    tiff = Tiff(little, big=True)
    tiff.block(bytes(8 * values))
    second = tiff.grey_page(4, 4, gradient(4, 4)) + [(254, LONG8, values, 2**64 - (8 * values - 16))]
    second_at = tiff.directory(second)
    return tiff.first(tiff.directory(tiff.grey_page(8, 8, gradient(8, 8)), second_at))


def shared_strips(strips=20000, block=200_000, little=True):
    """Two pages; the second one's strips (one row of one plane of RGBA samples each) all point at
    one block."""
    tiff = Tiff(little)
    shared = tiff.block(gradient(block // 100, 100)[:block])
    second = tiff.grey_page(16, strips // 4, b"", [shared] * strips, [block] * strips, rows=1)
    second = [e for e in second if e[0] not in (258, 262, 277)] + [
        (258, SHORT, 4, tiff.values(SHORT, [8] * 4)),
        (262, SHORT, 1, tiff.values(SHORT, [2])),
        (277, SHORT, 1, tiff.values(SHORT, [4])),
        (284, SHORT, 1, tiff.values(SHORT, [2])),
        (338, SHORT, 1, tiff.values(SHORT, [2])),
    ]
    second_at = tiff.directory(second)
    return tiff.first(tiff.directory(tiff.grey_page(64, 48, gradient(64, 48)), second_at))


def shared_directories(levels=5, pointers=30, little=True):
    """An EXIF block whose directories each point `pointers` times at the one below, `levels` deep."""
    tiff = Tiff(little)
    below = tiff.directory([(0x9000, UNDEFINED, 4, b"0232")])
    for _ in range(levels - 1):
        below = tiff.directory([(0xA500, IFD, pointers, tiff.values(IFD, [below] * pointers))])
    ifd0 = [
        (0x010F, ASCII, 8, b"Crafted\0"),
        (0x0112, SHORT, 1, tiff.values(SHORT, [1])),
        (0x8769, IFD, pointers, tiff.values(IFD, [below] * pointers)),
    ]
    return tiff.first(tiff.directory(ifd0))


def looping_chain(little=False):
    """Three pages whose last one links back to the first, the first one's EXIF directory pointing
    at itself."""
    tiff = Tiff(little)
    exif = tiff.directory([(0xA500, IFD, 1, 0)])
    tiff.patch(exif, 0xA500, exif)
    third = tiff.directory(tiff.grey_page(2, 2, gradient(2, 2)))
    second = tiff.directory(tiff.grey_page(3, 3, gradient(3, 3)), third)
    exif_entry = (0x8769, LONG, 1, tiff.values(LONG, [exif]))
    first = tiff.directory(tiff.grey_page(4, 4, gradient(4, 4)) + [exif_entry], second)
    tiff.patch(third, None, first)
    return tiff.first(first)


def plain(little=True, big=False):
    """A well-formed page with an EXIF directory and two sub-pictures sharing one strip."""
    tiff = Tiff(little, big)
    interop = tiff.directory([(0x0001, ASCII, 4, b"R98\0")])
    exif = tiff.directory([(0x9003, ASCII, 20, b"2021:06:07 08:09:10\0"), (0xA005, LONG, 1, tiff.values(LONG, [interop]))])
    strip = tiff.block(gradient(2, 2))
    kind = LONG8 if big else LONG
    sub = tiff.directory(tiff.grey_page(2, 2, b"", [strip], [4]))
    page = tiff.grey_page(6, 5, gradient(6, 5), extra=[
        (0x013B, ASCII, 13, b"Ada Lovelace\0"),
        (0x014A, IFD8 if big else IFD, 2, tiff.values(kind, [sub, sub])),
        (0x8769, kind, 1, tiff.values(kind, [exif])),
    ])
    return tiff.first(tiff.directory(page))


def seeds():
    return {
        "plain-little.tif": plain(True, False),
        "plain-big-endian.tif": plain(False, False),
        "plain-bigtiff.tif": plain(True, True),
        "plain-bigtiff-big-endian.tif": plain(False, True),
        "wrapped-offset-bigtiff.tif": wrapped_offset(True, 64),
        "wrapped-offset-bigtiff-big-endian.tif": wrapped_offset(False, 64),
        "shared-strips.tif": shared_strips(200, 1000),
        "shared-exif-directories.tif": shared_directories(5, 30),
        "looping-chain.tif": looping_chain(),
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if len(sys.argv) >= 2 and sys.argv[1] == "corpus":
        for target in ("tiffstructure", "tiffcopy"):
            folder = os.path.join(root, "fuzz", "corpus", target)
            os.makedirs(folder, exist_ok=True)
            for name, data in seeds().items():
                with open(os.path.join(folder, name), "wb") as out:
                    out.write(data)
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "full":
        folder = sys.argv[2]
        os.makedirs(folder, exist_ok=True)
        files = {
            "wrapped-offset.tif": wrapped_offset(),
            "shared-strips.tif": shared_strips(),
            "shared-exif-directories.tif": shared_directories(),
        }
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)
        # A photo-like JPEG of about 45 KB with the shared directories as its EXIF block.
        plain_jpeg = os.path.join(folder, "plain.jpg")
        subprocess.run(["convert", "-size", "560x420", "plasma:fractal", "-seed", "7", "-quality", "85",
                        plain_jpeg], check=True)
        with open(plain_jpeg, "rb") as source:
            jpeg = source.read()
        exif = b"Exif\0\0" + files["shared-exif-directories.tif"]
        segment = b"\xFF\xE1" + struct.pack(">H", len(exif) + 2) + exif
        with open(os.path.join(folder, "shared-exif-directories.jpg"), "wb") as out:
            out.write(jpeg[:2] + segment + jpeg[2:])
        os.remove(plain_jpeg)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
