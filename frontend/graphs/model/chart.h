#pragma once
// The chart a graph window shows, as plain values: series with their points, the three axes,
// titles, the legend and the panel. The description interpreter, the chart file and the chart
// builders fill it; the layout step and the painter read it. No Qt.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvar::graphs {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Series classes by the numbers the chart builders use. A line series drawn with markers only
// serves for points; HorizontalLine joins its points along the left axis (points (value, i)).
// How each kind is placed, painted and shown in the legend: series_kinds.h.
enum class SeriesKind : int {
  Line = 0, Bar = 1, HorizontalBar = 2, Pie = 5, WindRose = 22, BoxPlot = 27, HorizontalBoxPlot = 28,
  Histogram = 29, HorizontalLine = 37
};

// Pen styles by number: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 "ditted" (fine
// dots), 6 dash-dit, 7 dash-dit-dit.
inline constexpr int kSolidPen = 0;
inline constexpr int kDottedPen = 2;
inline constexpr int kPenStyleCount = 8;
// Fill style 1 draws no fill; 0 is solid; other numbers are hatchings.
inline constexpr int kSolidFill = 0;
inline constexpr int kNoFill = 1;

// Symbol shapes of a line series' points.
enum class PointerShape : int {
  Rectangle = 0, Circle = 1, Triangle = 2, DownTriangle = 3, Cross = 4, DiagonalCross = 5, Star = 6, Diamond = 7,
  SmallDot = 8, Nothing = 9, LeftTriangle = 10, RightTriangle = 11
};
inline constexpr int kPointerShapeCount = 12;

struct Pen {
  bool visible = true;
  int style = kSolidPen;
  int width = 1;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Pointer {
  bool visible = false;
  PointerShape shape = PointerShape::Rectangle;
  int width = 4, height = 4;  // in pixels at 100 %
  Rgb outline;
  bool filled = false;  // filled, else drawn hollow
  Pen outlinePen;       // the outline's style, width and whether it shows; its colour is `outline`
  std::optional<Rgb> fill;  // the fill's own colour; none: the outline's
  friend bool operator==(const Pointer&, const Pointer&) = default;
};

// The look of a box series. Its values are its points' y values in ascending order, whatever its
// orientation; the box stands at `position` on the category axis (the bottom axis of a BoxPlot,
// the left axis of a HorizontalBoxPlot). Its statistics (box_statistics.h in
// frontend/graphs/charts): hinges as R's fivenum, whiskers to the furthest values within
// `whiskerLength` times the hinge spread, mild outliers beyond that up to 3 spreads, extreme
// outliers further out. A whisker length of kWhiskersToExtremes reaches the smallest and largest
// values.
inline constexpr double kWhiskersToExtremes = 1000;
struct BoxStyle {
  double position = 0;
  int width = 15;  // the box's breadth across the category axis, in pixels at 100 %
  int outlinePenWidth = 1, whiskerPenWidth = 1, medianPenWidth = 1;
  double whiskerLength = 1.5;
  bool mildOutliersVisible = true, extremeOutliersVisible = true;
  friend bool operator==(const BoxStyle&, const BoxStyle&) = default;
};

struct ChartPoint {
  double x = 0, y = 0;
  std::string label{};
  Rgb colour{};
  bool missing = false;  // a gap: not drawn, and a line breaks there
  friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct Series {
  SeriesKind kind = SeriesKind::Line;
  std::string title;
  Rgb colour;  // the line colour of a line series
  std::vector<ChartPoint> points;
  Pointer pointer;
  Pen line;
  bool onRightAxis = false;
  bool inLegend = true;  // reference lines stay out of the legend
  bool shown = true;     // the legend's check box
  bool xDates = false, yDates = false;
  // Bars, histograms, pies, boxes and wind roses (a pie slice with no colour of its own takes the
  // palette by its place).
  Rgb fillColour;
  int fillStyle = kSolidFill;
  bool outlineVisible = true;
  Rgb outlineColour;
  BoxStyle box;
  // Value marks: each point's label with its percentage of the series total (pies).
  bool marksVisible = false;
  friend bool operator==(const Series&, const Series&) = default;
};

// Font sizes are whole points from 1 to kMaxFontSize.
inline constexpr int kMaxFontSize = 200;

struct Font {
  std::string face;  // empty: the house face, so pictures do not depend on the machine's fonts
  int size = 12;     // points
  bool bold = false, italic = false, underline = false;
  Rgb colour;
  friend bool operator==(const Font&, const Font&) = default;
};

// The house face at a size, in a colour.
inline Font SizedFont(int size, Rgb colour = {}) {
  Font font;
  font.size = size;
  font.colour = colour;
  return font;
}

struct TextStyle {
  std::string text;
  Font font;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct CustomLabel {
  double value = 0;
  std::string text;
  Font font;
  friend bool operator==(const CustomLabel&, const CustomLabel&) = default;
};

// What an axis labels its ticks with, by the codes the axis editor offers. Auto: the custom
// labels, else the points' labels (bottom axis), else the values; Value: always the values;
// Text: only texts (custom labels, else point labels), none when there are none; None: no
// labels at all.
enum class AxisLabelStyle : int { Auto = 0, None = 1, Value = 2, Text = 4 };

// The label style of a code: 0, 1, 2 and 4 as AxisLabelStyle, 3 read as Text; nothing else.
inline std::optional<AxisLabelStyle> LabelStyleOfCode(int code) {
  switch (code) {
    case 0: return AxisLabelStyle::Auto;
    case 1: return AxisLabelStyle::None;
    case 2: return AxisLabelStyle::Value;
    case 3:
    case 4: return AxisLabelStyle::Text;
    default: return std::nullopt;
  }
}
inline int CodeOfLabelStyle(AxisLabelStyle style) { return static_cast<int>(style); }

struct Axis {
  // Automatic scaling as a whole, and of each end apart when the whole is off.
  bool automatic = true;
  bool automaticMinimum = true, automaticMaximum = true;
  double minimum = 0, maximum = 0;
  int intervals = 0;  // a tick every (maximum - minimum) / intervals on a fixed scale; 0 = nice ticks
  // The smallest step between ticks when intervals do not rule; the step grows by 2, 5, 10, ...
  // times it when labels would crowd. 0: nice steps.
  double increment = 0;
  bool gridVisible = false;
  Rgb gridColour{128, 128, 128};
  int gridStyle = kDottedPen;
  bool axisLineVisible = true;
  bool minorTicksVisible = true;
  TextStyle title;
  std::string valueFormat = "#0.#";
  std::string dateTimeFormat;  // used when the series' values on this axis are dates
  int labelAngle = 0;  // degrees counter-clockwise, 0 to 359
  Font labelFont;
  AxisLabelStyle labelStyle = AxisLabelStyle::Auto;
  // When present, the only labels. A text breaks into lines at each CR (or LF).
  std::vector<CustomLabel> customLabels;
  // Day-of-year labels: values are day numbers; the worksheet format names the start month.
  bool dayOfYear = false;
  std::string dayAxisFormat;
  friend bool operator==(const Axis&, const Axis&) = default;
};

struct Legend {
  bool visible = false;
  bool checkBoxes = false;
  int fontSize = 12;
  bool listsSlices = false;  // on a pie chart, one entry per slice of the first series
  friend bool operator==(const Legend&, const Legend&) = default;
};

// A chart with wind rose series is polar: a point's x is its angle (360 minus the compass
// bearing, so bearing 0 stands at the top and bearings grow clockwise), its y the radius.
// Consecutive points at one radius are joined along the circle; each series is filled, drawn
// in order. The top axis gives the rings' labels (`valueFormat` "0%": the radius in per cent),
// `angleIncrement` the spokes; the left and bottom axes' grids switch rings and spokes.
struct Chart {
  TextStyle title{"", SizedFont(14)};
  TextStyle foot{"", SizedFont(10)};  // a second title block under the plot
  Rgb panelColour{255, 255, 255};
  Rgb windowColour{255, 255, 255};
  Axis bottom, left, right;
  Axis top;  // polar charts only
  int angleIncrement = 45;
  Legend legend;
  std::vector<Series> series;
  friend bool operator==(const Chart&, const Chart&) = default;
};

}  // namespace tolvar::graphs
