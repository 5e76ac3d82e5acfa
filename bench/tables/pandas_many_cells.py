"""Tables of 10^5 and 10^6 cells: the table engine's BM_ManyCells beside pandas pivot_table.

Usage: /usr/bin/python3 pandas_many_cells.py path/to/tables_bench

The data are those of bench_data.h (MakeWideWorksheet): 50,175 rows drawn with splitmix64,
five factors of 10 or 16 levels, or six of 10, and a variate. Both compute the mean of the
variate in every level combination with margins, the last two factors across the columns;
the engine lays the table out in a grid as well. Each table is made in a process of its own, so that its peak
memory is its own; times are the engine's mean and pandas' best of 3. Linear growth: five
factors of 16 levels against 10, 10x the cells, about 10x the time and memory. A sixth factor
also doubles what each margin cell lists of the cells it sums (the table's cell data), so its
10x the cells cost about 20x.
"""
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pandas_pivot import ROWS, SEED, splitmix64  # noqa: E402

TABLES = ((5, 10), (5, 16), (6, 10))  # factors, levels


def make_frame(factors, levels):
    import pandas as pd
    rng = splitmix64(SEED)
    names = [f"F{i + 1}" for i in range(factors)]
    cols = {n: [] for n in names + ["Yield"]}
    for _ in range(ROWS):
        for n in names:
            cols[n].append(1 + next(rng) % levels)
        cols["Yield"].append(100 * (next(rng) >> 11) * 2.0 ** -53)
    frame = pd.DataFrame(cols)
    for n in names:
        frame[n] = pd.Categorical(frame[n], categories=range(1, levels + 1))
    return frame, names


def pandas_once(factors, levels):
    """In a child process: prints the best time in ms of 3 pivot tables."""
    import pandas as pd
    frame, names = make_frame(factors, levels)
    best = float("inf")
    for _ in range(3):
        start = time.perf_counter()
        table = pd.pivot_table(frame, values="Yield", index=names[:-2], columns=names[-2:], aggfunc="mean",
                               margins=True, observed=False, dropna=False)
        best = min(best, time.perf_counter() - start)
    print(json.dumps({"ms": best * 1000, "cells": int(table.size), "pandas": pd.__version__}))


def child(args):
    """Runs args; its standard output and its peak memory in MB."""
    process = subprocess.Popen(args, stdout=subprocess.PIPE, text=True)
    out = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise SystemExit(f"{args[0]} failed")
    return out, usage.ru_maxrss / 1024


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--pandas":
        return pandas_once(int(sys.argv[2]), int(sys.argv[3]))
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    print(f"{'table':>6} {'cells':>9} {'engine ms':>10} {'engine MB':>10} {'pandas ms':>10} {'pandas MB':>10}")
    for factors, levels in TABLES:
        out, engine_mb = child([sys.argv[1], f"--benchmark_filter=BM_ManyCells/{factors}/{levels}/",
                                "--benchmark_format=json"])
        run = json.loads(out)["benchmarks"][0]
        out, pandas_mb = child([sys.executable, os.path.abspath(__file__), "--pandas", str(factors), str(levels)])
        peer = json.loads(out)
        print(f"{factors}x{levels:<4} {levels ** factors:>9} {run['real_time']:>10.0f} {engine_mb:>10.0f} {peer['ms']:>10.0f} "
              f"{pandas_mb:>10.0f}")
    print(f"(pandas {peer['pandas']} pivot_table; engine grid and pandas table sizes differ by the headings)")


if __name__ == "__main__":
    sys.exit(main())
