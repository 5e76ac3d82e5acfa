#!/usr/bin/env python3
"""Writes the benchmark's shapefile: 50,000 polylines of two parts, 100 vertices each
(5,000,000 vertices), with an attribute table of a name, a number and a date.
Usage: make_shapefile_bench.py BASE [RECORDS [POINTS]]   (writes BASE.shp, BASE.shx and
BASE.dbf; RECORDS polylines of POINTS vertices when given, an even number)"""
import array
import math
import struct
import sys

PARTS = 2


def main(base, records=50_000, points=100):
    content = 44 + 4 * PARTS + 16 * points
    length = 100 + records * (8 + content)
    header = struct.pack(">7i", 9994, 0, 0, 0, 0, 0, length // 2) + struct.pack("<2i4d4d", 1000, 3, 0, 0, 1000, 1000, 0, 0, 0, 0)
    index = bytearray(struct.pack(">7i", 9994, 0, 0, 0, 0, 0, (100 + 8 * records) // 2) + header[28:])
    with open(base + ".shp", "wb") as shp:
        shp.write(header)
        offset = 100
        for r in range(records):
            xy = array.array("d")
            for i in range(points):
                xy.append(r * 0.01 + math.cos(i * 0.1))
                xy.append(r * 0.02 + math.sin(i * 0.1) * 1.5)
            shp.write(struct.pack(">2i", r + 1, content // 2))
            shp.write(struct.pack("<i4d2i2i", 3, 0, 0, 0, 0, PARTS, points, 0, points // 2))
            shp.write(xy.tobytes())
            index += struct.pack(">2i", offset // 2, content // 2)
            offset += 8 + content
    with open(base + ".shx", "wb") as shx:
        shx.write(index)
    fields = [(b"NAME", b"C", 20, 0), (b"VALUE", b"N", 12, 3), (b"WHEN", b"D", 8, 0)]
    record_length = 1 + sum(f[2] for f in fields)
    with open(base + ".dbf", "wb") as dbf:
        dbf.write(struct.pack("<4BIHH20x", 3, 124, 1, 1, records, 32 * (len(fields) + 1) + 1, record_length))
        for name, kind, size, decimals in fields:
            dbf.write(struct.pack("<11sc4xBB14x", name, kind, size, decimals))
        dbf.write(b"\r")
        for r in range(records):
            dbf.write(b" " + (b"line %d" % r).ljust(20) + (b"%.3f" % (r * 1.25)).rjust(12) + b"2024%02d%02d" % (r % 12 + 1, r % 28 + 1))
        dbf.write(b"\x1a")


if __name__ == "__main__":
    main(sys.argv[1], *(int(a) for a in sys.argv[2:4]))
