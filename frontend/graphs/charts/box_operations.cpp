// The box plot operations: summaries, companion series, layout and looks of box series.

#include <algorithm>
#include <cmath>

#include "frontend/graphs/charts/box_plot.h"
#include "frontend/graphs/charts/chart_builder.h"
#include "frontend/graphs/model/box_statistics.h"
#include "frontend/graphs/model/house_style.h"
#include "frontend/graphs/model/series_kinds.h"
#include "frontend/tables/engine/statistics.h"

namespace tolvar::graphs::charts {

namespace {

constexpr int kLightBlue = 9;
constexpr int kLightRed = 12;
constexpr Rgb kLightGreen{0, 255, 0};
constexpr int kMarkBreadth = 15;  // the means and quartile marks, across the category axis

std::optional<double> Present(double value) { return std::isnan(value) ? std::nullopt : std::optional<double>(value); }

// The first series speaks for the whole chart, so the kind of the boxes must be settled before a
// step that asks here. False for an empty chart.
bool FirstIsHorizontalBox(const Chart& chart) {
  return !chart.series.empty() && chart.series.front().kind == SeriesKind::HorizontalBoxPlot;
}

// A series of the class, added through the builder; its index.
std::size_t AddCompanion(Chart& chart, SeriesKind kind, const std::string& title) {
  // Adding a series can move the others, so callers index chart.series with the returned value and
  // use no reference taken before the call.
  ChartBuilder builder(chart);
  return static_cast<std::size_t>(builder.AddSeries(static_cast<std::int32_t>(kind), title));
}

// Marks only: no line, visible filled markers of the shape and size in the colour.
void ShowMarksOnly(Series& s, PointerShape shape, int width, int height, Rgb colour) {
  s.line.visible = false;
  s.pointer.visible = true;
  s.pointer.shape = shape;
  s.pointer.width = width;
  s.pointer.height = height;
  s.pointer.outline = colour;
  s.pointer.filled = true;
}

// (position, value) on a vertical box plot, (value, position) on a horizontal one.
void AddAt(Series& s, bool vertical, double position, double value) {
  ChartPoint p;
  p.x = vertical ? position : value;
  p.y = vertical ? value : position;
  // The point takes the series colour of this moment, so callers set s.colour before they add
  // points.
  p.colour = s.colour;
  s.points.push_back(std::move(p));
}

// An index behind the end reads as the type's default: no value for an optional, 0 for a count.
template <typename T>
T Entry(const std::vector<T>& entries, std::size_t i) {
  return i < entries.size() ? entries[i] : T{};
}

}  // namespace

// The values must be in ascending order, since the limits are picked by rank. An empty box keeps
// the summary's defaults with a count of 0.
BoxSummary SummariseBox(std::span<const double> sorted) {
  BoxSummary summary;
  summary.count = static_cast<std::int32_t>(sorted.size());
  if (sorted.empty()) return summary;
  summary.median = tables::ArrayMedian(sorted);
  summary.mean = tables::ArrayMean(sorted);
  summary.stdDev = Present(tables::ArrayStdDev(sorted));
  const double n = static_cast<double>(sorted.size());
  // Two ranks around the middle one, counted from 1. For 20 values the middle is 10.5 and half is
  // about 4.38, so the ranks round to 15 and 6 and the limits are sorted[14] and sorted[5].
  const double middle = (n + 1) / 2, half = 1.96 * std::sqrt(n) / 2;
  const double upper = std::nearbyint(middle + half), lower = std::nearbyint(middle - half);
  // In a small box the ranks fall outside the data and the limits stay absent: 3 values give an
  // upper rank of 4, whereas 4 values give the ranks 1 and 4, just inside.
  if (n > 1 && upper <= n && lower >= 1) {
    summary.upperLimit = sorted[static_cast<std::size_t>(upper) - 1];
    summary.lowerLimit = sorted[static_cast<std::size_t>(lower) - 1];
  }
  return summary;
}

void AppendSummary(BoxPlotState& state, const BoxSummary& summary) {
  state.medians.push_back(summary.median);
  state.means.push_back(summary.mean);
  state.stdDevs.push_back(summary.stdDev);
  state.upperLimits.push_back(summary.upperLimit);
  state.lowerLimits.push_back(summary.lowerLimit);
  state.counts.push_back(summary.count);
}

// Makes one entry for each series, not for each box: a series of another kind gets empty entries,
// so that index i means the same series in the chart and in these vectors. The standard deviations
// are not among the vectors set here.
void GetSummaries(const Chart& chart, BoxPlotState& state) {
  const std::size_t count = chart.series.size();
  state.medians.assign(count, std::nullopt);
  state.means.assign(count, std::nullopt);
  state.upperLimits.assign(count, std::nullopt);
  state.lowerLimits.assign(count, std::nullopt);
  state.counts.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (!IsBoxKind(chart.series[i].kind)) continue;
    const BoxSummary summary = SummariseBox(BoxValues(chart.series[i]));
    state.medians[i] = summary.median;
    state.means[i] = summary.mean;
    state.upperLimits[i] = summary.upperLimit;
    state.lowerLimits[i] = summary.lowerLimit;
    state.counts[i] = summary.count;
  }
}

void AddMedianConfidenceLimits(Chart& chart, bool horizontal, const std::vector<std::optional<double>>& upper,
                               const std::vector<std::optional<double>>& lower) {
  const std::size_t index = AddCompanion(chart, SeriesKind::Line, "Median Confidence Limits");
  Series& s = chart.series[index];
  // The marks are broad across the category axis: 6 by 2 on a vertical plot, 2 by 6 on a
  // horizontal one.
  ShowMarksOnly(s, PointerShape::Circle, horizontal ? 2 : 6, horizontal ? 6 : 2, kLightGreen);
  s.colour = kLightGreen;
  // A limit of exactly 0 is a limit: only a box without limits goes without notch marks.
  for (std::size_t i = 0; i < std::min(upper.size(), lower.size()); ++i) {
    if (!upper[i] || !lower[i]) continue;
    AddAt(s, !horizontal, static_cast<double>(i), *upper[i]);
    AddAt(s, !horizontal, static_cast<double>(i), *lower[i]);
  }
}

void AddMeansSeries(Chart& chart, BoxPlotState& state, bool horizontal, const std::vector<std::optional<double>>& means,
                    const std::vector<std::optional<double>>& stdDevs, int multiple, int presentationMode) {
  const bool vertical = !FirstIsHorizontalBox(chart) && !horizontal;
  const std::size_t index = AddCompanion(chart, SeriesKind::Line, "Means");
  // SetBoxWidths finds the marks through this index to give them the breadth of the boxes.
  state.meansSeriesIndex = static_cast<std::int32_t>(index);
  Series& s = chart.series[index];
  s.colour = PaletteColour(kLightBlue);
  const int thin = presentationMode + 1;
  ShowMarksOnly(s, PointerShape::Rectangle, vertical ? kMarkBreadth : thin, vertical ? thin : kMarkBreadth, s.colour);
  for (std::size_t i = 0; i < means.size(); ++i) {
    if (!means[i]) continue;
    const double mean = *means[i], position = static_cast<double>(i);
    AddAt(s, vertical, position, mean);
    const std::optional<double> deviation = Entry(stdDevs, i);
    if (!deviation) continue;
    // Adds pairs of marks at one and at most two deviations, however large multiple is. A mean of
    // 10 with a deviation of 3 and a multiple of 2 gives 13, 7, 16 and 4; a multiple of 0 gives no
    // pairs.
    for (int m = 1; m <= std::min(multiple, 2); ++m) {
      AddAt(s, vertical, position, mean + m * *deviation);
      AddAt(s, vertical, position, mean - m * *deviation);
    }
  }
}

void AddConnectingLine(Chart& chart, ConnectingLine kind, bool horizontal, const std::vector<std::optional<double>>& values,
                       int presentationMode) {
  const bool vertical = !FirstIsHorizontalBox(chart) && !horizontal;
  const bool means = kind == ConnectingLine::Means;
  const std::size_t index = AddCompanion(chart, vertical ? SeriesKind::Line : SeriesKind::HorizontalLine,
                                         means ? "Means Connected" : "Medians Connected");
  Series& s = chart.series[index];
  s.colour = PaletteColour(means ? kLightBlue : kLightRed);
  s.line.visible = true;
  s.line.width = 2 * presentationMode + 1;
  // A missing value adds no point but still uses up its position: values at 0 and 2 with none at 1
  // give two neighbouring points, at 0 and 2.
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i]) AddAt(s, vertical, static_cast<double>(i), *values[i]);
}

void DrawBoxQuartiles(Chart& chart, int presentationMode) {
  // Counted before the loop, as the loop itself adds a series for each box that has values.
  const std::size_t boxes = chart.series.size();
  for (std::size_t i = 0; i < boxes; ++i) {
    if (!IsBoxKind(chart.series[i].kind)) continue;
    const std::vector<double> values = BoxValues(chart.series[i]);
    if (values.empty()) continue;
    const bool vertical = !KindRow(chart.series[i].kind).categoriesOnLeft;
    const BoxStatistics box = ComputeBoxStatistics(values, kWhiskersToExtremes);
    const std::string title = chart.series[i].title;
    Series& s = chart.series[AddCompanion(chart, SeriesKind::Line, title)];
    s.colour = PaletteColour(kLightRed);
    const int thin = presentationMode + 1;
    ShowMarksOnly(s, PointerShape::Rectangle, vertical ? kMarkBreadth : thin, vertical ? thin : kMarkBreadth, s.colour);
    // ShowMarksOnly has just turned the line off, so this must come after it for the five marks to
    // be joined.
    s.line.visible = true;
    // The first and last values are taken as the extremes, so this needs BoxValues in ascending
    // order, as SummariseBox does.
    for (const double v : {values.front(), box.lowerHinge, box.median, box.upperHinge, values.back()})
      AddAt(s, vertical, static_cast<double>(i), v);
  }
}

void SetBoxWidths(Chart& chart, const BoxPlotState& state, int width, bool proportional) {
  // max_element has nothing to point at in an empty list. The 0 used instead leaves proportional
  // widths as they were.
  const std::int32_t largest = state.counts.empty() ? 0 : *std::max_element(state.counts.begin(), state.counts.end());
  const auto means = static_cast<std::size_t>(state.meansSeriesIndex);
  // Index 0 stands for no means series. The upper check keeps an index from reaching behind the
  // series the chart has now.
  const bool sizeMeans = state.meansSeriesIndex != 0 && means < chart.series.size();
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    Series& s = chart.series[i];
    if (!IsBoxKind(s.kind)) continue;
    if (!proportional) {
      s.box.width = width;
      if (sizeMeans) {
        // The breadth across the category axis is the mark's height on a horizontal plot and its
        // width on a vertical one. Proportional widths leave the means marks alone.
        Pointer& mark = chart.series[means].pointer;
        (KindRow(s.kind).categoriesOnLeft ? mark.height : mark.width) = width;
      }
    } else if (largest > 0) {
      // Single precision, halves to even: 15 / 20 x 10 gives 8.
      const float share = static_cast<float>(width) / static_cast<float>(largest);
      s.box.width = static_cast<int>(std::nearbyint(share * static_cast<float>(Entry(state.counts, i))));
    }
  }
}

void SetWhiskersAndOutliers(Chart& chart) {
  for (Series& s : chart.series) {
    if (!IsBoxKind(s.kind)) continue;
    const std::vector<double> values = BoxValues(s);
    if (values.empty()) continue;
    const BoxStatistics box = ComputeBoxStatistics(values, s.box.whiskerLength);
    // A box whose hinges coincide is left as it is, outlier marks and whisker length included.
    if (box.lowerHinge == box.upperHinge) continue;
    s.box.mildOutliersVisible = false;
    s.box.extremeOutliersVisible = false;
    s.box.whiskerLength = kWhiskersToExtremes;
  }
}

void SetBoxPenWidths(Chart& chart, int presentationMode) {
  const int width = 2 * presentationMode + 1;
  for (Series& s : chart.series) {
    if (!IsBoxKind(s.kind)) continue;
    s.box.outlinePenWidth = s.box.whiskerPenWidth = s.box.medianPenWidth = width;
  }
}

// Positions are series indexes, the same numbers the companion series use for their points, so
// marks fall on their boxes. A box, a line and a box put the boxes at 0 and 2.
void PositionBoxes(Chart& chart) {
  for (std::size_t i = 0; i < chart.series.size(); ++i)
    if (IsBoxKind(chart.series[i].kind)) chart.series[i].box.position = static_cast<double>(i);
}

void AddCustomAxisLabel(Chart& chart, double position, const std::string& label, bool horizontal) {
  Axis& axis = horizontal ? chart.left : chart.bottom;
  axis.customLabels.push_back(CustomLabel{position, label, axis.labelFont});
}

void MakeBoxesHorizontal(Chart& chart) {
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    Series& s = chart.series[i];
    if (!IsBoxKind(s.kind)) continue;
    s.kind = SeriesKind::HorizontalBoxPlot;
    AddCustomAxisLabel(chart, static_cast<double>(i), s.title, true);
  }
  // The bottom axis carries the values from here on, so the category labels go and its scale
  // becomes automatic; the box titles now stand on the left axis.
  chart.bottom.customLabels.clear();
  chart.bottom.automatic = true;
  chart.bottom.labelFont.size = 12;
}

void FormatBoxCategoryAxis(Chart& chart, std::int32_t boxCount) {
  if (chart.series.empty() || !IsBoxKind(chart.series.front().kind)) return;
  Axis& axis = FirstIsHorizontalBox(chart) ? chart.left : chart.bottom;
  axis.automatic = false;
  axis.automaticMinimum = false;
  // Leaves one empty place on either side: 3 boxes at 0, 1 and 2 get an axis from -1 to 3. Without
  // a positive count the maximum stays as it was.
  axis.minimum = -1;
  if (boxCount > 0) {
    axis.automaticMaximum = false;
    axis.maximum = boxCount;
  }
  // A negative count would turn into a huge unsigned number, hence the max; taking the smaller
  // size keeps the loop inside customLabels.
  const auto labelled = std::min<std::size_t>(axis.customLabels.size(), static_cast<std::size_t>(std::max(boxCount, 0)));
  // Labels of two lines (two factors, or columns by a factor) break at their CRs by themselves
  // and keep these 12 points: 28-point labels would not fit between the boxes.
  for (std::size_t i = 0; i < labelled; ++i) axis.customLabels[i].font.size = 12;
}

void AddDotSeries(Chart& chart, BoxPlotState& state, std::mt19937* jitter, int presentationMode) {
  state.boxesHorizontal = FirstIsHorizontalBox(chart);
  const std::size_t boxes = chart.series.size();
  const int size = 2 * presentationMode + 4;
  for (std::size_t b = 0; b < boxes; ++b) {
    if (!IsBoxKind(chart.series[b].kind)) continue;
    const bool vertical = !KindRow(chart.series[b].kind).categoriesOnLeft;
    // The full breadth of the scatter on the category axis: a box width of 50 gives 0.5, so the
    // dots lie from 0.25 below the box's position to just under 0.25 above it. Without a generator
    // they stand in one straight line.
    const double spread = chart.series[b].box.width / 100.0;
    const std::vector<double> values = BoxValues(chart.series[b]);
    const std::string title = chart.series[b].title;
    Series& dots = chart.series[AddCompanion(chart, SeriesKind::Line, title)];
    ShowMarksOnly(dots, PointerShape::Circle, size, size, dots.colour);
    dots.points.reserve(values.size());
    for (const double v : values) {
      // A uniform number from [0, 1) out of the generator's 32 bits, the same on every platform.
      const double offset = jitter ? (static_cast<double>((*jitter)()) / 4294967296.0 - 0.5) * spread : 0.0;
      AddAt(dots, vertical, static_cast<double>(b) + offset, v);
    }
  }
}

void RemoveSeriesOfClass(Chart& chart, SeriesKind kind) {
  // Line is a case of its own: it empties the whole chart, boxes included, while another kind
  // takes out only the series of exactly that kind.
  if (kind == SeriesKind::Line) {
    chart.series.clear();
    return;
  }
  std::erase_if(chart.series, [kind](const Series& s) { return s.kind == kind; });
}

void MakeAllBoxPlotsSameColor(Chart& chart, Rgb colour) {
  for (Series& s : chart.series)
    if (IsBoxKind(s.kind)) s.fillColour = colour;
}

// The order of the steps matters. The summaries come first, because the means, lines, widths and
// limits are drawn from them. The boxes turn horizontal before companions are added, since these
// take their direction from the boxes. The widths follow the means series, whose marks they also
// size.
void ProcessBoxplotOptions(Chart& chart, BoxPlotState& state, const BoxPlotOptions& options, int presentationMode) {
  GetSummaries(chart, state);
  if (options.horizontal) MakeBoxesHorizontal(chart);
  if (options.oneLine) AddDotSeries(chart, state, nullptr, presentationMode);
  // The multiple of 0 draws the means alone, so what state.stdDevs holds has no effect here.
  if (options.showMeans) AddMeansSeries(chart, state, options.horizontal, state.means, state.stdDevs, 0, presentationMode);
  if (options.connectMeans) AddConnectingLine(chart, ConnectingLine::Means, options.horizontal, state.means, presentationMode);
  if (options.connectMedians)
    AddConnectingLine(chart, ConnectingLine::Medians, options.horizontal, state.medians, presentationMode);
  SetBoxWidths(chart, state, options.maxBoxWidth, options.proportional);
  if (!options.showOutliers) SetWhiskersAndOutliers(chart);
  if (options.showConfidenceLimits)
    AddMedianConfidenceLimits(chart, options.horizontal, state.upperLimits, state.lowerLimits);
}

}  // namespace tolvar::graphs::charts
