"""The first 5,000 empty columns of the csv gen_into_bench writes (10,000 columns, every second
one empty), found with pandas: the peer of the random samples dialogue's into-column proposal.

Usage: /usr/bin/python3 gen_into_pandas.py columns.csv [runs]
"""
import statistics
import sys
import time

import pandas as pd

frame = pd.read_csv(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
times = []
for _ in range(runs):
    start = time.perf_counter()
    empty = frame.columns[frame.isna().all()][:5000]
    times.append((time.perf_counter() - start) * 1000)
print(f"pandas {pd.__version__}: first 5000 empty columns of {frame.shape[1]} ({empty[0]} ... {empty[-1]})"
      f"   median {statistics.median(times):.3f} ms   best {min(times):.3f} ms")
