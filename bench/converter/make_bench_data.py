#!/usr/bin/python3
"""Writes the converter benchmark's input files into the folder given:
  mixed_1m.csv   1,000,000 rows x 20 mixed columns (numbers, whole numbers, texts, dates)
  limit.csv      50,175 rows x 127 columns, the worksheet file's limit
Given a row count as well (make_bench_data.py FOLDER ROWS), writes only mixed_ROWS.csv: that
many rows of the same 20 columns, made and written half a million rows at a time.
Needs python3-numpy and python3-pandas (Debian)."""
import sys
import numpy as np
import pandas as pd

folder = sys.argv[1]
rng = np.random.default_rng(8)
words = np.array(['north', 'south', 'east', 'west', 'centre', 'upland', 'valley', 'coast'])

def mixed(rows, columns, seed, first=0):
    r = np.random.default_rng(seed)
    data = {}
    for k in range(columns):
        kind = k % 10
        name = f'c{k:03d}'
        if kind in (0, 1, 2, 3, 4):
            data[name] = np.round(r.normal(100, 30, rows), 4)
        elif kind in (5, 6):
            data[name] = r.integers(-5000, 5000, rows)
        elif kind == 7:
            data[name] = words[r.integers(0, len(words), rows)]
        elif kind == 8:
            data[name] = (pd.Timestamp('1990-01-01') + pd.to_timedelta(r.integers(0, 12000, rows), unit='D')).strftime('%Y-%m-%d')
        else:
            data[name] = np.round(r.exponential(3, rows), 2)
    frame = pd.DataFrame(data, index=pd.RangeIndex(first, first + rows))
    frame.loc[frame.index % 97 == 5, 'c000'] = np.nan
    return frame

if len(sys.argv) > 2:
    rows, chunk = int(sys.argv[2]), 500_000
    with open(f'{folder}/mixed_{rows}.csv', 'w', newline='') as out:
        for first in range(0, rows, chunk):
            part = mixed(min(chunk, rows - first), 20, 1 + first // chunk, first)
            part.to_csv(out, index=False, header=(first == 0))
else:
    mixed(1_000_000, 20, 1).to_csv(f'{folder}/mixed_1m.csv', index=False)
    mixed(50_175, 127, 2).to_csv(f'{folder}/limit.csv', index=False)
