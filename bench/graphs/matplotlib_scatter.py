#!/usr/bin/env python3
"""The same chart as chart_render_bench.cpp drawn by matplotlib's Agg backend to a 1600 x 1000
picture: a 50,000-point scatter of hollow circles, a line series, a dotted reference line, titles
and a legend. Prints the median and the best of the runs in milliseconds (figure built and drawn
each run, as the chart painter lays out and paints each run).
Usage: matplotlib_scatter.py [runs] [picture.png]"""
import math
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

POINTS = 50000


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    xs = [i / 1000.0 for i in range(POINTS)]
    ys = [math.sin(x) * 10 + math.sin(i * 12.9898) * 3 for i, x in enumerate(xs)]
    smooth = [math.sin(x) * 10 for x in xs]
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        fig = plt.figure(figsize=(16, 10), dpi=100)
        ax = fig.add_subplot()
        ax.axhline(0, color="grey", linestyle=":")
        ax.scatter(xs, ys, s=25, facecolors="none", edgecolors="navy", label="Observed")
        ax.plot(xs, smooth, color="red", label="Smooth")
        ax.set_title("50,000 points")
        ax.set_xlabel("x")
        ax.set_ylabel("y")
        ax.legend()
        fig.canvas.draw()
        times.append((time.perf_counter() - start) * 1000)
        if len(sys.argv) > 2 and _ == runs - 1:
            fig.savefig(sys.argv[2])
        plt.close(fig)
    times.sort()
    print("matplotlib Agg, 50,000-point scatter and line, 1600x1000: median %.1f ms, best %.1f ms"
          % (times[len(times) // 2], times[0]))


main()
