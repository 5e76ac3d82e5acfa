#!/usr/bin/python3
"""Decodes the column block of a worksheet file with numpy, vectorised, and reports MB/s.

The number word is a little-endian 32-bit word and an exponent byte: byte 0 means a 32-bit
integer, else the real (-1)^sign x (2^31 + mantissa) x 2^(E - 159). Usage: worksheet_numpy.py FILE
"""
import struct
import sys
import time

import numpy as np

WORD = np.dtype([("w", "<u4"), ("e", "u1")])


def table_entry(data, kind, entry):
    # Element table at offset 200: six words per kind (S, L, K, X, V); our files write integers.
    word, exponent = struct.unpack_from("<iB", data, 200 + 5 * (6 * kind + entry))
    assert exponent == 0, "element table entry in the real form"
    return word


def decode(words):
    w = words["w"]
    e = words["e"]
    magnitude = (w | np.uint32(0x80000000)).astype(np.float64)
    real = np.ldexp(np.where(w & np.uint32(0x80000000), -magnitude, magnitude), e.astype(np.int32) - 159)
    return np.where(e == 0, w.astype(np.int32), real)


def main():
    data = open(sys.argv[1], "rb").read()
    columns, rows, offset = (table_entry(data, 3, i) for i in range(3))
    if table_entry(data, 3, 4) != 5 or table_entry(data, 3, 3) != 5 * rows:
        sys.exit("unexpected column layout")
    block_bytes = columns * rows * 5
    best = float("inf")
    for _ in range(10):
        start = time.perf_counter()
        words = np.frombuffer(data, dtype=WORD, count=columns * rows, offset=offset)
        values = decode(words).reshape(columns, rows)
        best = min(best, time.perf_counter() - start)
    print(f"numpy decode of the column block ({columns} x {rows} words, {block_bytes / 1e6:.1f} MB): "
          f"best of 10 {best * 1e3:.1f} ms, {block_bytes / best / 1e6:.0f} MB/s; "
          f"first value {values[0, 0]!r}, last {values[-1, -1]!r}")


if __name__ == "__main__":
    main()
