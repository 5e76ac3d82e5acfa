# Prints pandas.read_csv's reading of a CSV file, one cell per line: column, row, kind
# ("number", "text" or "missing"), value (numbers as Python's repr, which reads back exactly;
# backslashes, line ends and tabs in texts escaped as in C).
import sys

import pandas

frame = pandas.read_csv(sys.argv[1], encoding="utf-8")
out = []
for column in frame.columns:
    for row, value in enumerate(frame[column]):
        if pandas.isna(value):
            kind, text = "missing", ""
        elif isinstance(value, str):
            kind = "text"
            text = value.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t")
        else:
            kind, text = "number", repr(float(value))
        out.append(f"{column}\t{row}\t{kind}\t{text}\n")
sys.stdout.buffer.write("".join(out).encode("utf-8"))
