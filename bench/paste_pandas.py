#!/usr/bin/python3
"""Reads the block the worksheet bench pastes (10,000 rows of 10 TAB-separated cells, LF line
ends) with pandas.read_csv(sep='\\t'), and reports the time. Usage: paste_pandas.py FILE"""
import io
import sys
import time

import pandas as pd


def main():
    with open(sys.argv[1], encoding="ascii") as f:
        text = f.read()
    best = float("inf")
    for _ in range(10):
        start = time.perf_counter()
        frame = pd.read_csv(io.StringIO(text), sep="\t", header=None)
        best = min(best, time.perf_counter() - start)
    print(f"pandas read_csv(sep='\\t') of the same block ({frame.shape[0]} x {frame.shape[1]}): "
          f"best of 10 {best * 1e3:.1f} ms")


if __name__ == "__main__":
    main()
