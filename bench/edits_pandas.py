#!/usr/bin/python3
"""Writes the values the worksheet bench sends as edit commands (10 columns of 5,000 float64,
column after column) as CSV with pandas, and reports the time. Usage: edits_pandas.py FILE"""
import io
import sys
import time

import numpy as np
import pandas as pd

COLUMNS = 10


def main():
    values = np.fromfile(sys.argv[1], dtype="<f8")
    frame = pd.DataFrame(values.reshape(COLUMNS, -1).T)
    best = float("inf")
    for _ in range(10):
        start = time.perf_counter()
        text = frame.to_csv(io.StringIO(), header=False, index=False)
        best = min(best, time.perf_counter() - start)
    print(f"pandas to_csv of the same {values.size} values ({frame.shape[1]} x {frame.shape[0]}): "
          f"best of 10 {best * 1e3:.1f} ms")
    del text


if __name__ == "__main__":
    main()
