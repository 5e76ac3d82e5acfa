"""Times pandas on the table engine benchmark's data and runs the engine's benchmark beside it.

Usage: pandas_pivot.py [path/to/tables_bench]

The data are drawn with the same splitmix64 stream as bench_data.h: 50,175 rows, factors of
10, 20 and 50 levels, two variates with 5 % missing values, weights uniform on (0, 2).
pandas has no weighted pivot table, so it computes the same table unweighted (which can only
make it faster): count, mean, std and median of both variates over the three factors with
margins, and the percentage of rows in each cell with margins.
"""
import json
import subprocess
import sys
import time

import numpy as np
import pandas as pd

ROWS = 50175
SEED = 20261213
MASK = (1 << 64) - 1


def splitmix64(seed):
    state = seed
    while True:
        state = (state + 0x9E3779B97F4A7C15) & MASK
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        yield z ^ (z >> 31)


def make_frame():
    rng = splitmix64(SEED)
    uniform = lambda: (next(rng) >> 11) * 2.0 ** -53
    cols = {k: [] for k in ("Region", "Site", "Plot", "Yield", "Rain", "Weight")}
    for _ in range(ROWS):
        cols["Region"].append(1 + next(rng) % 10)
        cols["Site"].append(1 + next(rng) % 20)
        cols["Plot"].append(1 + next(rng) % 50)
        a, b = uniform(), uniform()
        cols["Yield"].append(np.nan if uniform() < 0.05 else a * 100)
        cols["Rain"].append(np.nan if uniform() < 0.05 else b * 10)
        cols["Weight"].append(2 * uniform())
    frame = pd.DataFrame(cols)
    for f, n in (("Region", 10), ("Site", 20), ("Plot", 50)):
        frame[f] = pd.Categorical(frame[f], categories=range(1, n + 1))
    return frame


def pandas_table(frame):
    stats = pd.pivot_table(frame, values=["Yield", "Rain"], index=["Region", "Site"], columns="Plot",
                           aggfunc=["count", "mean", "std", "median"], margins=True, observed=False)
    pct = pd.crosstab([frame.Region, frame.Site], frame.Plot, margins=True, normalize="all") * 100
    return stats, pct


def best_ms(fn, repeats=5):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        fn()
        best = min(best, time.perf_counter() - start)
    return best * 1000


def main():
    frame = make_frame()
    pandas_ms = best_ms(lambda: pandas_table(frame))
    print(f"pandas {pd.__version__} pivot_table + crosstab, margins: {pandas_ms:.1f} ms (best of 5)")
    if len(sys.argv) > 1:
        out = subprocess.run([sys.argv[1], "--benchmark_format=json"], check=True, capture_output=True, text=True)
        run = json.loads(out.stdout)["benchmarks"][0]
        engine_ms = run["real_time"] if run["time_unit"] == "ms" else run["real_time"] / 1e6
        print(f"table engine (weighted, laid out in a grid): {engine_ms:.1f} ms")
        print(f"engine is {pandas_ms / engine_ms:.1f}x faster than pandas")


if __name__ == "__main__":
    sys.exit(main())
