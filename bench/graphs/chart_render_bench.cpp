// Renders a 50,000-point scatter (hollow circles) with a 50,000-point line series, titles, a
// legend and a reference line to a 1600 x 1000 picture with the chart painter: the layout step
// and the painting, each run from the chart model. The same data as matplotlib_scatter.py.
//
//   chart_render_bench [runs]
//
// Prints the median and the best of the runs in milliseconds.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench/graphs/chart_render_bench 7

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "frontend/graphs/render/chart_painter.h"

namespace {

using namespace tolvar::graphs;
using Clock = std::chrono::steady_clock;

constexpr int kPoints = 50000;

// The same values as matplotlib_scatter.py: x = i / 1000, y = sin(x) * 10 + a fixed wobble.
Chart BenchChart() {
  Chart chart;
  chart.title.text = "50,000 points";
  chart.bottom.title.text = "x";
  chart.left.title.text = "y";
  chart.bottom.valueFormat = chart.left.valueFormat = "0.###";
  chart.legend.visible = true;
  Series points, line, reference;
  points.title = "Observed";
  points.line.visible = false;
  points.pointer = {true, PointerShape::Circle, 5, 5, {0, 0, 128}, false};
  line.title = "Smooth";
  line.colour = {255, 0, 0};
  reference.inLegend = false;
  reference.line.style = kDottedPen;
  reference.colour = {128, 128, 128};
  for (int i = 0; i < kPoints; ++i) {
    const double x = i / 1000.0;
    const double wobble = std::sin(i * 12.9898) * 3;
    points.points.push_back({x, std::sin(x) * 10 + wobble, "", {}, false});
    line.points.push_back({x, std::sin(x) * 10, "", {}, false});
  }
  reference.points = {{0, 0, "", {}, false}, {kPoints / 1000.0, 0, "", {}, false}};
  chart.series = {reference, points, line};
  return chart;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const Chart chart = BenchChart();
  std::vector<double> times;
  QImage image;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    image = RenderChartImage(chart, {1600, 1000});
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  if (const char* out = std::getenv("CHART_BENCH_PICTURE")) image.save(out);
  std::sort(times.begin(), times.end());
  std::printf("chart painter, 50,000-point scatter and line, 1600x1000: median %.1f ms, best %.1f ms\n",
              times[times.size() / 2], times.front());
  return 0;
}
