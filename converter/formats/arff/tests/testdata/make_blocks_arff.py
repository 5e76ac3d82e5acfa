#!/usr/bin/python3
"""Writes blocks.arff: forty rows for conversions in blocks of rows (see MANIFEST.md)."""

REGIONS = ["north", "South", "north ", "east"]
KINDS = ["a", "b", "'c d'"]

lines = [
    "% Rows in several blocks: a text column that is a classification, one that is not,",
    "% a date before 1600, numbers out of range, a text cut at 90 characters, blank and",
    "% comment lines between rows, a sparse row, a row of missing values and times of day.",
    "@RELATION blocks",
    "@ATTRIBUTE region STRING",
    "@ATTRIBUTE id STRING",
    "@ATTRIBUTE value NUMERIC",
    "@ATTRIBUTE kind {a,b,'c d'}",
    '@ATTRIBUTE day DATE "yyyy-MM-dd"',
    '@ATTRIBUTE at DATE "HH:mm:ss"',
    "@DATA",
]
for i in range(40):
    region = "\u00d1orte" if i == 3 else REGIONS[i % 4]
    ident = "x" * 100 if i == 20 else f"id{i:03d}"
    value = {7: "?", 11: "1e999", 13: "1.797e308"}.get(i, f"{i * 1.5:g}")
    day = "1500-01-01" if i == 5 else f"2001-02-{i % 28 + 1:02d}"
    at = f"{i % 24:02d}:30:00"
    if i == 25:
        lines.append("{0 west, 2 4.5}")
    elif i == 30:
        lines.append("?,?,?,?,?,?")
    else:
        lines.append(f"{region},{ident},{value},{KINDS[i % 3]},{day},{at}")
    if i == 9:
        lines.append("")
    if i == 15:
        lines.append("% a comment between rows")

with open("blocks.arff", "wb") as out:
    out.write("\r\n".join(lines).encode("cp1252"))
