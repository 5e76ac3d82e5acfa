#!/usr/bin/env python3
"""Writes the SAS data set samples of the SAS tests (no program we may run writes these PC
releases): layout_a.sd2 (release 6.04), layout_b_mixed.sd2 (6.10, descriptors and rows on a
mixed first page, more rows on a data page) and layout_b_pages.sd2 (6.12, a descriptor page
and two data pages). Every sample holds the same five variables and four rows:
  NUM   numeric, 8 bytes   1.5, missing ".", -2.25, missing ".A"
  SHORT numeric, 4 bytes   1, 2, 3, 4 (stored as the top 4 bytes of the real)
  TXT   character, 120     "  first  text" + "x" * 100, "", "b", "c"
  (a variable of type 3, 5 bytes, which makes no column)
  blank name, numeric 3    10, 20, 30, 40 (named C4 from its position)
Usage: make_sas_samples.py FOLDER"""
import struct
import sys

MISSING_DOT = bytes.fromhex("000000000000feff")[::-1][::-1]  # a NaN: SAS "."
MISSING_A = bytes.fromhex("0000000000f8ffff")


def real(v):
    return struct.pack("<d", v)


VARIABLES = [  # name, type, length, label
    (b"NUM", 1, 8, b"A number"),
    (b"SHORT", 1, 4, b"Four bytes"),
    (b"TXT", 2, 120, b"A long text"),
    (b"ODD", 3, 5, b""),
    (b"", 1, 3, b"Blank name"),
]
ROWS = [
    [real(1.5), real(1)[4:], b"  first  text" + b"x" * 100, b"odd01", real(10)[5:]],
    [MISSING_DOT, real(2)[4:], b"", b"odd02", real(20)[5:]],
    [real(-2.25), real(3)[4:], b"b", b"odd03", real(30)[5:]],
    [MISSING_A, real(4)[4:], b"c", b"odd04", real(40)[5:]],
]


def field(value, length):
    return value.ljust(length, b" ")[:length]


def row_bytes(row, lead=b""):
    return lead + b"".join(field(v, l) if t == 2 or t == 3 else v for v, (_, t, l, _) in zip(row, VARIABLES))


def header(release):
    h = bytearray(b"\0" * 216)
    h[0:3] = b"SAS"
    h[8:12] = release
    return h


def layout_a():
    record = 4 + sum(l for _, _, l, _ in VARIABLES)
    h = header(b"6.04")
    struct.pack_into("<HHi", h, 122, len(VARIABLES), record, len(ROWS))
    out = bytes(h)
    for name, t, l, label in VARIABLES:
        d = bytearray(106)
        struct.pack_into("<HxxH", d, 0, t, l)
        d[8:16] = field(name, 8)
        d[16:56] = field(label, 40)
        out += bytes(d)
    return out + b"".join(row_bytes(r, b"\x01\x02\x03\x04") for r in ROWS)


PAGE = 1024
MIXED, DATA, META = 512, 256, 0


def name_subheader(number, offset, variable):
    name, t, l, label = variable
    s = bytearray(72)
    s[0:4] = b"NAME"
    s[4:12] = field(name, 8)
    struct.pack_into("<H", s, 12, t)
    s[20:60] = field(label, 40)
    struct.pack_into("<IHH", s, 64, offset, l, number)
    return bytes(s)


def counts_subheader(record):
    s = bytearray(120)
    struct.pack_into("<I", s, 8, len(VARIABLES))
    struct.pack_into("<I", s, 20, record)
    struct.pack_into("<I", s, 24, len(ROWS))
    return bytes(s)


def page(kind, subheaders, rows, record, end_pointer):
    """A page: its pointers to the subheaders (placed at the page's end), an end pointer
    (length 0) when asked, then the rows (after the pointers, at a multiple of 8)."""
    p = bytearray(PAGE)
    pointers = []
    at = PAGE
    for s in subheaders:
        at -= len(s)
        p[at:at + len(s)] = s
        pointers.append((at, len(s), 0))
    if end_pointer:
        pointers.append((0, 0, 0))
    start = 16 + 12 * len(pointers)
    start = (start + 7) // 8 * 8 if pointers else 16
    for i, (o, l, f) in enumerate(pointers):
        struct.pack_into("<III", p, 16 + 12 * i, o, l, f)
    for i, r in enumerate(rows):
        p[start + i * record:start + (i + 1) * record] = r
    assert start + len(rows) * record <= at
    struct.pack_into("<HH", p, 8, len(pointers) + len(rows), kind)
    return bytes(p)


def layout_b(release, mixed):
    offsets, at = [], 0
    for _, _, l, _ in VARIABLES:
        offsets.append(at)
        at += l
    record = at
    rows = [row_bytes(r) for r in ROWS]
    subheaders = [counts_subheader(record)] + [name_subheader(i + 1, offsets[i], v) for i, v in enumerate(VARIABLES)]
    h = bytearray(header(release)) + bytearray(40)
    struct.pack_into("<I", h, 92, PAGE)
    if mixed:
        pages = [page(MIXED, subheaders, rows[:1], record, True), page(DATA, [], rows[1:], record, False)]
    else:
        pages = [page(META, subheaders, [], record, False), page(DATA, [], rows[:3], record, False),
                 page(DATA, [], rows[3:], record, False)]
    return bytes(h) + b"".join(pages)


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, data in [("layout_a.sd2", layout_a()), ("layout_b_mixed.sd2", layout_b(b"6.10", True)),
                       ("layout_b_pages.sd2", layout_b(b"6.12", False))]:
        with open(f"{folder}/{name}", "wb") as f:
            f.write(data)
