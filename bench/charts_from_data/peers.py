"""Runs charts_from_data_bench and times its peers on the same data; prints the ratios.

Usage: peers.py path/to/charts_from_data_bench [runs]

The bench writes its worksheet as CSV (50,175 rows: dir, yield, rain, site of 20 levels, year
of 10). Beside its makers:
- box statistics: pandas groupby(site, year) quantiles (0.25, 0.5, 0.75) with min, max, mean,
  std and count of the three variates, and R's tapply of boxplot.stats, mean and sd (peers.R);
- the factor chart: pandas groupby(site, year) mean of yield;
- the wind rose: numpy.histogram of the bearings, turned by half a sector, in 16 sectors for
  each of the 10 classes.
The peers compute only; our times include building the chart's series (and, for the painted
window, the window and one paint).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import numpy as np
import pandas as pd

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "table_dialogues"))
from pandas_summary import times_ms  # noqa: E402


def ours(out, what):
    found = re.search(re.escape(what) + r"\s+median\s+([\d.]+) ms\s+best\s+([\d.]+) ms", out)
    return (float(found.group(1)), float(found.group(2))) if found else None


def main():
    bench = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    folder = tempfile.mkdtemp(prefix="charts-from-data.")
    try:
        csv = os.path.join(folder, "data.csv")
        out = subprocess.run([bench, str(runs), "--csv", csv], check=True, capture_output=True, text=True,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
        print(out, end="")
        frame = pd.read_csv(csv)
        grouped = frame.groupby(["site", "year"])[["dir", "yield", "rain"]]

        def box_stats():
            grouped.quantile([0.25, 0.5, 0.75])
            grouped.agg(["min", "max", "mean", "std", "count"])

        peers = {}
        peers["pandas box"] = times_ms(box_stats, runs)
        print(f"pandas {pd.__version__} groupby quantiles, min, max, mean, std, count: "
              f"median {peers['pandas box'][0]:.1f} ms   best {peers['pandas box'][1]:.1f} ms")
        peers["pandas mean"] = times_ms(lambda: frame.groupby(["site", "year"])["yield"].mean().unstack(), runs)
        print(f"pandas {pd.__version__} groupby mean of yield: "
              f"median {peers['pandas mean'][0]:.1f} ms   best {peers['pandas mean'][1]:.1f} ms")
        bearings, classes = frame["dir"].to_numpy(), frame["year"].to_numpy()
        width = 360 / 16

        def rose():
            turned = np.mod(bearings + width / 2, 360)
            return [np.histogram(turned[classes == c], bins=16, range=(0, 360))[0] for c in range(1, 11)]

        peers["numpy"] = times_ms(rose, runs)
        print(f"numpy {np.__version__} histogram, 16 sectors x 10 classes: "
              f"median {peers['numpy'][0]:.1f} ms   best {peers['numpy'][1]:.1f} ms")
        if shutil.which("Rscript"):
            r = subprocess.run(["Rscript", os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers.R"), csv,
                                str(runs)], check=True, capture_output=True, text=True).stdout
            print(r, end="")
            found = re.search(r"median\s+([\d.]+) ms\s+best\s+([\d.]+) ms", r)
            if found:
                peers["R box"] = (float(found.group(1)), float(found.group(2)))
        else:
            print("Rscript is missing (r-base-core): no R comparison")

        print("\nRatios (peer time / our time, medians; above 1: we are faster)")
        pairs = [("BOX statistics", "pandas box"), ("BOX statistics", "R box"),
                 ("BOX maker", "pandas box"), ("BOX maker", "R box"),
                 ("BOX message to painted window (800 x 500)", "pandas box"),
                 ("BOX message to painted window (800 x 500)", "R box"),
                 ("FPL maker (mean per Site and Year)", "pandas mean"),
                 ("ROS maker (16 sectors x 10 classes)", "numpy")]
        for what, peer in pairs:
            mine = ours(out, what)
            if mine and peer in peers:
                print(f"  {what:<44} vs {peer:<12} {peers[peer][0] / mine[0]:6.2f}x")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
