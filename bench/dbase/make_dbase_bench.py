#!/usr/bin/python3
"""Writes a dBase III table of 1,000,000 records into the folder given (table_1m.dbf):
a character field (20), a numeric field with 3 decimals (12), an integer field (8), a date
and a logical, with a blank value now and then. Given a record count as well
(make_dbase_bench.py FOLDER RECORDS), writes that many records into table_RECORDS.dbf."""
import os
import random
import struct
import sys

ROWS = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
FILE_NAME = f"table_{ROWS}.dbf" if len(sys.argv) > 2 else "table_1m.dbf"
fields = [(b"NAME", b"C", 20, 0), (b"VALUE", b"N", 12, 3), (b"COUNT", b"N", 8, 0), (b"DAY", b"D", 8, 0), (b"FLAG", b"L", 1, 0)]
record_length = 1 + sum(f[2] for f in fields)
header_length = 32 * len(fields) + 33
random.seed(7)
words = [b"north", b"south", b"east", b"west", b"river", b"hill", b"field", b"farm"]
with open(os.path.join(sys.argv[1], FILE_NAME), "wb") as out:
    out.write(struct.pack("<BBBBIHH20x", 3, 124, 1, 1, ROWS, header_length, record_length))
    for name, kind, length, decimals in fields:
        out.write(struct.pack("<11sc4xBB14x", name, kind, length, decimals))
    out.write(b"\r")
    chunk = []
    for i in range(ROWS):
        name = b" ".join(random.sample(words, 2)).ljust(20)
        value = b"" if i % 97 == 0 else (b"%.3f" % random.uniform(-1e5, 1e5))
        count = b"%d" % random.randint(0, 9999999)
        day = b"%04d%02d%02d" % (random.randint(1950, 2025), random.randint(1, 12), random.randint(1, 28))
        flag = b"T" if i % 3 else b"F"
        chunk.append(b" " + name + value.rjust(12) + count.rjust(8) + day + flag)
        if len(chunk) == 10000:
            out.write(b"".join(chunk))
            chunk = []
    out.write(b"".join(chunk))
