#!/usr/bin/python3
"""Prints what python3-dbfread reads from a dBase table, as the converter keeps it.

Usage: dbf_expected.py TABLE.dbf [--no-memo]
One line "C" and the column names, then one line "R" per record that is not deleted, its
cells tab-separated: texts (memo texts too) cut to 90 characters with their blanks trimmed
and collapsed, numbers as Python's repr, dates as Y-M-D, logicals as 1 or 0, "*" for none.
Backslashes, tabs and line ends in texts are written as \\\\, \\t, \\r and \\n. Fields that the
converter leaves out (B, G, P, and M without a memo file) are left out here as well.
"""
import re
import sys

from dbfread import DBF


def text(value):
    value = value.split("\0", 1)[0][:90]
    value = re.sub(" +", " ", value.strip(" "))
    return value.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r").replace("\n", "\\n")


def cell(field_type, value):
    if field_type in "CM":
        return text(value or "")
    if value is None:
        return "*"
    if field_type == "D":
        return "%d-%d-%d" % (value.year, value.month, value.day)
    if field_type == "L":
        return "1" if value else "0"
    return repr(float(value))


def dbase4_memo_lengths(path):
    """dbfread reads a dBase IV memo's stored length past the memo's 8-byte head and so takes
    8 bytes too many (up to a terminator): the length of each memo, by its block number."""
    import os
    dbt = os.path.splitext(path)[0] + ".dbt"
    if not os.path.exists(dbt):
        return None
    data = open(dbt, "rb").read()
    block = int.from_bytes(data[20:22], "little") or 512
    lengths = {}
    for at in range(block, len(data), block):
        if data[at:at + 4] == b"\xff\xff\x08\x00":
            lengths[at // block] = int.from_bytes(data[at + 4:at + 8], "little") - 8
    return lengths


def open_table(path, memo):
    with open(path, "rb") as f:
        driver = f.read(32)[29]
    encodings = ["cp1252"] if driver in (0x03, 0x57) else ["utf-8", "cp1252"]
    for encoding in encodings:
        try:
            table = DBF(path, encoding=encoding, ignore_missing_memofile=not memo, char_decode_errors="strict", recfactory=list)
            records = list(table)
            return table, records
        except UnicodeDecodeError:
            continue
    raise SystemExit("cannot decode " + path)


def main():
    memo = "--no-memo" not in sys.argv
    table, records = open_table(sys.argv[1], memo)
    with open(sys.argv[1], "rb") as f:
        dbase4 = f.read(1)[0] == 0x8B
    if dbase4 and memo:
        # The memo texts cut at their stored lengths (records in the same order).
        lengths = dbase4_memo_lengths(sys.argv[1])
        raw = list(DBF(sys.argv[1], raw=True, recfactory=list))
        for record, raw_record in zip(records, raw):
            for i, (name, value) in enumerate(raw_record):
                field = table.fields[i]
                if field.type == "M" and value.strip() and record[i][1] is not None:
                    if int(value) in lengths:
                        record[i] = (name, record[i][1][:lengths[int(value)]])
    kept = [f for f in table.fields if f.type not in "BGP0" and (f.type != "M" or memo)]
    print("\t".join(["C"] + [f.name for f in kept]))
    for record in records:
        print("\t".join(["R"] + [cell(f.type, value) for f, (_, value) in zip(table.fields, record) if f in kept]))


main()
