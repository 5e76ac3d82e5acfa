#pragma once
// The layout step between the chart model and any painter: where the plot rectangle, the titles
// and the legend go, the range and ticks of each axis, the label texts through the axes'
// formats, and every point mapped into device pixels. Pure, so it is tested without a window.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/graphs/model/chart.h"

namespace tolvar::graphs {

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  double Right() const { return x + width; }
  double Bottom() const { return y + height; }
};

struct PointF {
  double x = 0, y = 0;
};

// How wide and high a text is in device pixels in a font; the painter gives its font metrics,
// tests an estimate.
struct TextMeasure {
  std::function<double(std::string_view text, const Font& font)> width;
  std::function<double(const Font& font)> height;
  static TextMeasure Estimate(double pixelsPerPoint);
};

// A fixed scale never draws more ticks than this, whatever its step.
inline constexpr int kMaxAxisTicks = 200;

struct Tick {
  double value = 0;
  double position = 0;  // device pixels along the axis
  std::string text;
  Font font;  // the axis's label font, or the custom label's own
};

struct AxisRange {
  double minimum = 0, maximum = 1;
  double step = 0;  // the tick step; 0 when the ticks are custom labels or point labels
};

struct AxisLayout {
  bool used = false;  // some shown series is drawn against it
  AxisRange range;
  std::vector<Tick> ticks;
  double start = 0, end = 0;  // device pixels of minimum and maximum
  double Map(double value) const {
    if (range.maximum == range.minimum) return start;
    // The fraction first: a span near the double range times the pixels would overflow.
    return start + (value - range.minimum) / (range.maximum - range.minimum) * (end - start);
  }
};

struct LegendEntry {
  std::size_t series = 0;
  Rect box;  // the entry's line: check box (when shown), marker and title
};

struct PlacedSeries {
  std::size_t series = 0;
  // Runs of consecutive drawn points (a missing point ends a run); histogram and bar series
  // have one rectangle per point instead.
  std::vector<std::vector<PointF>> runs;
  std::vector<Rect> bars;
  std::vector<std::string> barLabels;
};

struct ChartLayout {
  Rect area;  // the whole picture
  Rect plot;
  Rect titleBox;
  Rect legendBox;
  double pixelsPerPoint = 1;
  AxisLayout bottom, left, right;
  std::vector<LegendEntry> legend;
  std::vector<PlacedSeries> series;  // shown series, in drawing order
};

// Nice tick steps: 1, 2 or 5 times a power of ten, the smallest at least `rawStep`.
double NiceStep(double rawStep);

// The tick step of an axis with an increment: the increment, or 2, 5, 10, ... times it, the
// smallest at least `rawStep`.
double IncrementStep(double increment, double rawStep);

// The range of an axis over data from `low` to `high` (NaN when there is none): automatic ends
// move out to the next multiple of the nice step; a fixed end stays. A single value gets a
// range around it, no data the range 0 to 1.
AxisRange ScaleAxis(const Axis& axis, double low, double high, int targetTicks);

// The ticks of a range with their label texts (not yet placed): the custom labels unless the
// label style asks for values; the label style's None and the point labels are the layout's.
std::vector<Tick> AxisTicks(const Axis& axis, const AxisRange& range, bool dates);

ChartLayout LayOutChart(const Chart& chart, double width, double height, const TextMeasure& measure,
                        double pixelsPerPoint = 96.0 / 72.0);

}  // namespace tolvar::graphs
