#!/usr/bin/env python3
"""Writes the sample ".mvs" files of this folder field by field, as the file layout gives
them: one file per structure kind and version, in both byte orders. Run it here."""
import struct

MAGIC = {1: 0x032D8703, 2: 0x032DAE14, 3: 0x033E5051}
M = -1e307


class File:
    def __init__(self, version, big=False):
        self.version, self.order, self.out = version, ">" if big else "<", b""

    def i(self, *values):
        for v in values:
            self.out += struct.pack(self.order + "i", v)
        return self

    def r(self, *values):
        for v in values:
            self.out += struct.pack(self.order + "d", v)
        return self

    def t(self, *texts):
        for s in texts:
            b = s.encode("cp1252")
            self.i(len(b))
            self.out += b
        return self

    def header(self, structure, columns, rows, trailer=0):
        self.i(MAGIC[self.version], structure, columns, rows).r(M)
        if self.version >= 2:
            self.i(0)
        if self.version >= 3:
            self.i(0, trailer, 0, 0)
        return self

    def column(self, kind, count, name, fmt=1, width=0, description=" "):
        self.i(kind, count).t(name)
        if self.version >= 3:
            self.t(description)
        self.i(fmt, width)
        if self.version >= 2:
            self.i(0)
        if self.version >= 3:
            self.i(1, 0).t("")
        return self


def columns(version, big=False):
    f = File(version, big).header(1, 4, 4)
    f.column(4, 4, "Height", 1, 0, "Height in cm").i(1).r(170.5, 181.0, M, 165.25)
    f.column(2, 4, "Sex", 4, 0).i(2, 0, 2)
    if version >= 2:
        f.i(2)
    f.i(6).t("male", "female").r(1, 2, 2, M)
    f.column(3, 4, "Town", 4, 0).i(7).t("Bristol", "Leeds", "", "Ely")
    f.i(21, 4, 0, 1, 0, 0)
    return f.out


def symmetric(version, big=False):
    f = File(version, big).header(3, 4, 3)
    if version >= 1:
        f.t("Corr").i(0)
    f.column(-3, 3, "Labels", 4, 0).i(6).t("a", "b", "c")
    f.column(7, 3, "1").i(-1).r(1, 0.5, 0.25)
    f.column(7, 2, "2").i(-1).r(1, 0.75)
    f.column(7, 1, "3").i(-1).r(1)
    return f.out


def table(version):
    f = File(version).header(5, 3, 2)
    f.i(2)
    if version >= 3:
        f.i(0, 0)
    f.t("Yield").i(3).t("Trial")
    f.column(2, 2, "Dose", 1, 0).i(2, 2, 0)
    if version >= 2:
        f.i(1)
    f.i(1).r(0.5, 1.5).r(1, 2)
    for n, v in ((1, 10.0), (2, 20.0)):
        f.column(8, 2, "T%d" % n).r(v).i(2).r(n * 1.25, n * 2.5)
    return f.out


samples = {
    "columns_v1.mvs": columns(1),
    "columns_v2.mvs": columns(2),
    "columns_v3.mvs": columns(3),
    "columns_v3_big.mvs": columns(3, True),
    "symmetric_v2_big.mvs": symmetric(2, True),
    "table_v3.mvs": table(3),
}
for name, data in samples.items():
    with open(name, "wb") as out:
        out.write(data)
