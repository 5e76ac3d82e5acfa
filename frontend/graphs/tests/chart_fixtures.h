#pragma once
// Charts the graph window tests draw: made by the interpreter from small descriptions.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/graphs/model/graph_interpreter.h"

namespace tolvar::graphs::testing {

// Lines written with "|" for TAB, each ended by CR LF.
inline std::string Description(std::initializer_list<std::string> lines) {
  std::string text;
  for (std::string line : lines) {
    for (char& c : line)
      if (c == '|') c = '\t';
    text += line + "\r\n";
  }
  return text;
}

inline std::string ScatterDescription() {
  return Description({"PLO", "TIT|Height|Weight|Weight of plants", "COL|1|0|4|7|12|0|8", "LEG|1", "HRE|45",
                      "DAT|8|Growth", "SYM|11|3|64", "LIN|1|1|64", "1.5|20", "2|31", "2.5|40", "3|38", "3.5|60",
                      "4|52", "4.5|71", "5|66", "", "FUN|2|Trend", "SYM|0|0|0", "LIN|1|2|65", "1.5|22", "5|72", ""});
}

inline std::string HistogramDescription() {
  return Description({"HIS", "TIT|Rainfall (mm)||", "COL|4|0|0|7|0|0|8", "DAT|6|Rainfall", "0|3", "10|8", "20|12",
                      "30|7", "40|4", "50|1", ""});
}

inline Chart ChartOf(const std::string& description) {
  Chart chart;
  InterpretGraphDescription(description, "Graph1", {}, chart);
  return chart;
}

inline Chart ScatterWithReference() { return ChartOf(ScatterDescription()); }
inline Chart Histogram() { return ChartOf(HistogramDescription()); }

}  // namespace tolvar::graphs::testing

// Charts drawn from data, as the chart makers build them.
namespace tolvar::graphs::testing {

inline Chart TitledChart(const std::string& title, const std::string& bottom, const std::string& left) {
  Chart chart;
  chart.title.text = title;
  chart.bottom.title.text = bottom;
  chart.left.title.text = left;
  return chart;
}

inline Series BoxSeries(SeriesKind kind, const std::string& title, double position, std::vector<double> values,
                        Rgb fill) {
  Series s;
  s.kind = kind;
  s.title = title;
  s.colour = s.fillColour = fill;
  s.line.visible = false;
  s.box.position = position;
  std::sort(values.begin(), values.end());
  for (const double v : values) s.points.push_back({0, v, {}, fill, false});
  return s;
}

// A line series drawn with markers only, at (x, y) pairs.
inline Series MarkerSeries(const std::string& title, PointerShape shape, int width, int height, Rgb colour,
                           std::vector<std::pair<double, double>> points) {
  Series s;
  s.title = title;
  s.colour = colour;
  s.line.visible = false;
  s.pointer = {true, shape, width, height, colour, true};
  for (const auto& [x, y] : points) s.points.push_back({x, y, {}, colour, false});
  return s;
}

// The category axis of n boxes: fixed from -1 to n, a label under each box.
inline void BoxCategoryAxis(Axis& axis, const std::vector<std::string>& labels) {
  axis.automatic = axis.automaticMinimum = axis.automaticMaximum = false;
  axis.minimum = -1;
  axis.maximum = static_cast<double>(labels.size());
  for (std::size_t k = 0; k < labels.size(); ++k)
    axis.customLabels.push_back({static_cast<double>(k), labels[k], SizedFont(12)});
}

// The values of three groups; the first has an outlier below, the third a mild and an extreme one
// above.
inline std::vector<std::vector<double>> BoxGroups() {
  return {{-9, 2, 3, 3.5, 4, 4.5, 5, 5.5, 6, 7},
          {1, 3, 4, 5, 6, 6.5, 7, 8, 9, 10, 11},
          {2, 2.5, 3, 3.2, 3.5, 4, 4.2, 4.5, 5, 8.5, 15}};
}

// Vertical boxes with median limits (light green marks 6 x 2) and means (blue marks 15 x 2).
inline Chart VerticalBoxes() {
  Chart chart = TitledChart("Yield by site", "", "Yield");
  const std::vector<std::string> names{"North", "South", "East"};
  const auto groups = BoxGroups();
  for (std::size_t k = 0; k < groups.size(); ++k)
    chart.series.push_back(BoxSeries(SeriesKind::BoxPlot, names[k], static_cast<double>(k), groups[k], {255, 255, 0}));
  BoxCategoryAxis(chart.bottom, names);
  chart.series.push_back(MarkerSeries("Median Confidence Limits", PointerShape::Circle, 6, 2, {0, 255, 0},
                                      {{0, 5.5}, {0, 3}, {1, 9}, {1, 4}, {2, 5}, {2, 3}}));
  chart.series.push_back(
      MarkerSeries("Means", PointerShape::Rectangle, 15, 2, {0, 0, 255}, {{0, 3.15}, {1, 6.41}, {2, 5.04}}));
  return chart;
}

// Horizontal boxes whose category labels have two lines each.
inline Chart HorizontalBoxes() {
  Chart chart = TitledChart("Yield by site and year", "Yield", "");
  const std::vector<std::string> names{"North\r1998", "South\r1999", "East\r\n2000"};
  const auto groups = BoxGroups();
  for (std::size_t k = 0; k < groups.size(); ++k)
    chart.series.push_back(
        BoxSeries(SeriesKind::HorizontalBoxPlot, names[k], static_cast<double>(k), groups[k], {0, 255, 255}));
  BoxCategoryAxis(chart.left, names);
  return chart;
}

// Boxes with their values as dots spread across each box.
inline Chart JitteredDots() {
  Chart chart = VerticalBoxes();
  chart.series.resize(3);
  const auto groups = BoxGroups();
  const Rgb colours[] = {{255, 0, 0}, {0, 128, 0}, {0, 0, 255}};
  for (std::size_t k = 0; k < groups.size(); ++k) {
    std::vector<std::pair<double, double>> dots;
    for (std::size_t j = 0; j < groups[k].size(); ++j)
      dots.emplace_back(static_cast<double>(k) + (static_cast<double>((j * 7) % 11) / 10 - 0.5) * 0.15, groups[k][j]);
    chart.series.push_back(MarkerSeries(chart.series[k].title, PointerShape::Circle, 4, 4, colours[k], dots));
  }
  return chart;
}

inline Series CategorySeries(SeriesKind kind, const std::string& title, Rgb fill,
                             const std::vector<std::pair<std::string, std::optional<double>>>& values) {
  Series s;
  s.kind = kind;
  s.title = title;
  s.colour = s.fillColour = fill;
  s.line.visible = false;
  for (const auto& [label, value] : values)
    s.points.push_back({static_cast<double>(s.points.size()), value.value_or(0), label, fill, !value});
  return s;
}

// Three series of bars side by side at four categories, one a gap, with a legend.
inline Chart ClusteredBars() {
  Chart chart = TitledChart("Count by site and year", "Year", "Count");
  chart.legend.visible = true;
  const std::vector<std::string> years{"1998", "1999", "2000", "2001"};
  const double counts[3][4] = {{4, 7, 3, 5}, {6, 2, 0, 8}, {3, 5, 6, -1}};
  const char* sites[] = {"North", "South", "East"};
  const Rgb colours[] = {{255, 0, 0}, {0, 128, 0}, {0, 0, 255}};
  for (int k = 0; k < 3; ++k) {
    std::vector<std::pair<std::string, std::optional<double>>> values;
    for (int j = 0; j < 4; ++j)
      values.emplace_back(years[j], counts[k][j] < 0 ? std::nullopt : std::optional<double>(counts[k][j]));
    chart.series.push_back(CategorySeries(SeriesKind::Bar, sites[k], colours[k], values));
  }
  return chart;
}

inline Chart HorizontalBars() {
  Chart chart = TitledChart("Mean yield by variety", "Mean of Yield", "Variety");
  chart.series.push_back(CategorySeries(SeriesKind::HorizontalBar, "Variety", {255, 0, 0},
                                        {{"Early dwarf", 4.2}, {"Tall", 7.9}, {"Late", 5.1}, {"Wild type", 2.5}}));
  return chart;
}

// Ozone (ppb) by day, as an air-quality survey gives it: every value 1 or more, gaps between.
inline Chart OzoneByDay() {
  Chart chart = TitledChart("Ozone by day", "Day", "Ozone (ppb)");
  const double ozone[] = {41, 36, 12, 18, -1, 28, 23, 19, 8, -1, 7, 16, 11, 14, 18, 14, 34, 6, 30, 11,
                          1, 11, 4, 32, -1, -1, -1, 23, 45, 115, 37, 168, 97, 85, 64, 59, 39, 9, 16, 78};
  Series dots = MarkerSeries("Ozone", PointerShape::Circle, 5, 5, {0, 0, 128}, {});
  dots.pointer.filled = false;
  for (std::size_t k = 0; k < std::size(ozone); ++k)
    dots.points.push_back({static_cast<double>(k + 1), ozone[k] < 0 ? 0 : ozone[k], {}, {0, 0, 128}, ozone[k] < 0});
  chart.series.push_back(std::move(dots));
  return chart;
}

// Bars up to 1E+15: labels beyond the digits a double keeps.
inline Chart HugeBars() {
  Chart chart = TitledChart("National debt", "Year", "Amount");
  chart.series.push_back(CategorySeries(SeriesKind::Bar, "Debt", {128, 0, 0},
                                        {{"2020", 2.5e14}, {"2021", 6e14}, {"2022", 9.2e14}, {"2023", 1e15}}));
  return chart;
}

// A pie of four slices and a gap, with marks and a legend of slices.
inline Chart PieWithMarks() {
  Chart chart;
  chart.title.text = "Crops";
  chart.legend.visible = chart.legend.listsSlices = true;
  Series pie = CategorySeries(SeriesKind::Pie, "Crop", {},
                              {{"Maize", 25}, {"Beans", 50}, {"None", std::nullopt}, {"Sorghum", 15}, {"Cassava", 10}});
  pie.marksVisible = true;
  pie.outlineColour = {0, 0, 0};
  for (ChartPoint& p : pie.points) p.colour = {};
  chart.series.push_back(pie);
  return chart;
}

// Two pies side by side, with slices too thin for their marks to stand at their own angle.
inline Chart ClusteredPies() {
  Chart chart;
  chart.title.text = "Land use\nby district";
  chart.legend.visible = chart.legend.listsSlices = chart.legend.checkBoxes = true;
  const char* uses[] = {"Maize", "Beans", "Rice", "Millet", "Tea", "Coffee", "Fallow", "Forest"};
  const double shares[2][8] = {{40, 30, 2, 1, 1, 2, 1, 23}, {10, 5, 1, 1, 60, 1, 1, 21}};
  for (int k = 0; k < 2; ++k) {
    std::vector<std::pair<std::string, std::optional<double>>> values;
    for (int j = 0; j < 8; ++j) values.emplace_back(uses[j], shares[k][j]);
    Series pie = CategorySeries(SeriesKind::Pie, k == 0 ? "Upland" : "Lowland", {}, values);
    pie.marksVisible = true;
    for (ChartPoint& p : pie.points) p.colour = {};
    chart.series.push_back(pie);
  }
  return chart;
}

// A wind rose of eight sectors, three speed classes and calms, as the wind rose maker draws it:
// cumulative class wedges from the highest class down, then the calm ring.
inline Chart WindRose() {
  Chart chart;
  chart.title.text = "Windrose of Direction by Speed";
  chart.foot.text = "120 observations including 6 calm periods, 3 missing values";
  chart.top.valueFormat = "0%";
  chart.top.axisLineVisible = false;
  chart.left.gridVisible = chart.bottom.gridVisible = true;
  chart.left.labelStyle = chart.bottom.labelStyle = chart.right.labelStyle = AxisLabelStyle::None;
  chart.legend.visible = true;
  const int counts[3][8] = {{5, 3, 2, 4, 6, 8, 7, 4}, {3, 2, 1, 2, 5, 9, 6, 2}, {1, 0, 0, 1, 3, 6, 4, 1}};
  const double total = 114 + 6, calms = 6, w = 45;
  const Rgb colours[] = {{0, 0, 255}, {0, 255, 0}, {0, 255, 255}};
  const char* names[] = {"Light", "Moderate", "Strong"};
  for (int c = 3; c >= 0; --c) {
    Series s;
    s.kind = SeriesKind::WindRose;
    s.title = c == 0 ? "Calm" : names[c - 1];
    s.colour = s.fillColour = c == 0 ? Rgb{255, 255, 255} : colours[c - 1];
    s.outlineColour = {0, 0, 0};
    for (int j = 0; j < 8; ++j) {
      double count = calms;
      for (int k = 0; k < c; ++k) count += counts[k][j];
      const double p = count * 100 / total;
      const double e1 = j == 0 ? 360 - w / 2 : (j - 0.5) * w, e2 = j == 0 ? w / 2 : (j + 0.5) * w;
      if (c > 0) s.points.push_back({0, 0, {}, s.colour, false});
      s.points.push_back({360 - e1, p, {}, s.colour, false});
      s.points.push_back({360 - e2, p, {}, s.colour, false});
    }
    chart.series.push_back(s);
  }
  return chart;
}

}  // namespace tolvar::graphs::testing
