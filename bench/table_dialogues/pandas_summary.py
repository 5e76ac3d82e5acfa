"""Times pandas pivot_table on the Summary Tables benchmark's table and runs the benchmark beside it.

Usage: pandas_summary.py [path/to/table_dialogues_bench]

The data are those of bench/tables (pandas_pivot.make_frame: 50,175 rows, Region, Site and Plot
of 10, 20 and 50 levels, Yield with 5 % missing values). pandas computes what the dialogue asks
for: count, mean, standard deviation and median of Yield by Region and Site down and Plot
across, with margins. It makes no window, so its time is the computing alone.
"""
import os
import re
import statistics
import subprocess
import sys
import time

import pandas as pd

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tables"))
from pandas_pivot import make_frame  # noqa: E402


def pandas_table(frame):
    return pd.pivot_table(frame, values="Yield", index=["Region", "Site"], columns="Plot",
                          aggfunc=["count", "mean", "std", "median"], margins=True, observed=False)


def times_ms(fn, repeats=9):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        fn()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times), min(times)


def main():
    frame = make_frame()
    table = pandas_table(frame)
    median, best = times_ms(lambda: pandas_table(frame))
    print(f"pandas {pd.__version__} pivot_table (4 statistics, margins; {table.size} cells): "
          f"median {median:.1f} ms   best {best:.1f} ms")
    if len(sys.argv) > 1:
        out = subprocess.run([sys.argv[1], "9"], check=True, capture_output=True, text=True,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
        print(out, end="")
        ours = re.search(r"OK to painted window\s+median\s+([\d.]+) ms\s+best\s+([\d.]+) ms", out)
        if ours:
            print(f"Summary Tables to the painted window is {median / float(ours.group(1)):.1f}x faster than pandas "
                  f"(medians), {best / float(ours.group(2)):.1f}x (best)")


if __name__ == "__main__":
    sys.exit(main())
