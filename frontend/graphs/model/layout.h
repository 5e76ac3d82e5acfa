#pragma once
// The layout step between the chart model and any painter: where the plot rectangle, the titles
// and the legend go, the range and ticks of each axis, the label texts through the axes'
// formats, and every point mapped into device pixels. Pure, so it is tested without a window.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/graphs/model/chart.h"
#include "frontend/graphs/model/series_kinds.h"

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
  bool titleShown = false;    // the axis has a title and there is room for it
  double Map(double value) const {
    if (range.maximum == range.minimum) return start;
    // The fraction first: a span near the double range times the pixels would overflow.
    return start + (value - range.minimum) / (range.maximum - range.minimum) * (end - start);
  }
};

inline constexpr std::size_t kNoPoint = static_cast<std::size_t>(-1);

struct LegendEntry {
  std::size_t series = 0;
  Rect box;  // the entry's line: check box (when shown), marker and title
  std::size_t point = kNoPoint;  // a pie slice's entry: the slice's point
};

// A box series in pixels: across the category axis its centre and half its breadth, along the
// value axis its whiskers, hinges and median, and the outliers it shows.
struct PlacedBox {
  bool horizontal = false;
  double centre = 0, halfWidth = 0;
  double lowerWhisker = 0, lowerHinge = 0, median = 0, upperHinge = 0, upperWhisker = 0;
  std::vector<double> mild, extreme;
};

// One pie slice: bearings in degrees, 0 at the top and growing clockwise. A point left black
// (no colour of its own) takes PaletteColour(place + 9), as the chart builder colours slices.
// The value mark (label and per cent) hangs outside the rim at `markAnchor`, on the slice's side
// of the pie.
struct PlacedSlice {
  std::size_t point = 0;
  PointF centre;
  double radius = 0;
  double startBearing = 0, sweep = 0;
  Rgb colour;
  std::string mark;
  PointF markAnchor;
  bool markOnLeft = false;  // the mark ends at its anchor (left half of the pie)
};

struct PlacedSeries {
  std::size_t series = 0;
  // Runs of consecutive drawn points (a missing point ends a run); histogram and bar series
  // have one rectangle per point instead. A wind rose series has one run: the closed outline of
  // its filled shape, arcs already broken into short lines.
  std::vector<std::vector<PointF>> runs;
  std::vector<Rect> bars;
  std::vector<std::string> barLabels;
  std::vector<PlacedBox> boxes;
  std::vector<PlacedSlice> slices;
  Rect captionBox;  // the series' title under its pie when several pies stand side by side
};

// A text the layout has placed: its box in pixels.
struct PlacedText {
  Rect box;
  std::string text;
  Font font;
};

// Whether two boxes share some area (touching edges do not).
bool Overlap(const Rect& a, const Rect& b);

// A polar chart's frame: the radial scale, its rings (a tick's position is the ring's radius in
// pixels) and the spokes' bearings. The rings' labels stand on their rings along the bearing
// where the rose reaches least, each on a light backing; a label that would overlap another,
// the titles or the legend, or leave the picture, is left out.
struct PolarLayout {
  PointF centre;
  double radius = 0;
  AxisRange range;
  std::vector<Tick> rings;
  std::vector<double> spokes;
  double labelBearing = 0;
  std::vector<PlacedText> ringLabels;
  // A point (angle = 360 - bearing, radius) in pixels.
  PointF Map(double angle, double value) const;
};

// A picture too small for a text leaves it out: a title or foot title wider than the picture or
// taking too much of its height (its box stays empty), an axis title longer than its axis, a
// legend taller than its room, axis labels and pie marks that would overlap.
struct ChartLayout {
  Rect area;  // the whole picture
  Rect plot;
  Rect titleBox;  // empty when there is no title or no room for it
  Rect footBox;
  Rect legendBox;
  double pixelsPerPoint = 1;
  ChartShape shape = ChartShape::Cartesian;
  AxisLayout bottom, left, right;
  PolarLayout polar;
  std::vector<LegendEntry> legend;
  std::vector<PlacedSeries> series;  // shown series, in drawing order
};

// A text's lines: it breaks at CR LF, CR or LF.
std::vector<std::string_view> TextLines(std::string_view text);
// The text with every line break written as LF.
std::string WithLineFeeds(std::string_view text);
// The width and height of a text of one or more lines.
PointF TextBlockSize(std::string_view text, const Font& font, const TextMeasure& measure);

// What a pie slice's value mark says: the label and the slice's share of the total in per cent
// with `decimals` (0 or 1) decimals ("a 25%", "b 33.3%"; the per cent alone when there is no
// label). A chart's marks share one number of decimals.
std::string PieMark(const std::string& label, double value, double total, int decimals = 1);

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
