#include "frontend/graphs/model/layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>

#include "frontend/graphs/model/axis_format.h"
#include "frontend/graphs/model/box_statistics.h"
#include "frontend/graphs/model/house_style.h"
#include "platform/conventions/numbers.h"

namespace tolvar::graphs {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMargin = 8;    // pixels around the picture's parts

struct Extent {
  double low = kNaN, high = kNaN;
  void Add(double v) {
    if (!std::isfinite(v)) return;
    if (std::isnan(low) || v < low) low = v;
    if (std::isnan(high) || v > high) high = v;
  }
};

// The scale of symbols, pens and box breadths: pixels at 100 % are 96-dpi pixels.
double PixelScale(double pixelsPerPoint) { return pixelsPerPoint * 72.0 / 96.0; }

// The share of its category's room a bar (or the bars side by side) takes.
constexpr double kBarShare = 0.8;

// A histogram's bars are as wide as the distance of its first two points.
double BarWidth(const Series& s) {
  const SeriesKindRow& row = KindRow(s.kind);
  if (s.points.size() < 2) return row.loneBarBreadth;
  const double w = s.points[1].x - s.points[0].x;
  return row.placement == SeriesPlacement::Bins ? w : kBarShare * std::fabs(w);
}

// Bar series of one kind stand side by side at each category: this series' slot among them.
struct Cluster {
  std::size_t slot = 0, count = 1;
};
std::vector<Cluster> BarClusters(const Chart& chart) {
  std::vector<Cluster> clusters(chart.series.size());
  for (const SeriesKindRow& row : kSeriesKinds) {
    if (row.placement != SeriesPlacement::Bars) continue;
    std::vector<std::size_t> members;
    for (std::size_t i = 0; i < chart.series.size(); ++i)
      if (chart.series[i].shown && chart.series[i].kind == row.kind) members.push_back(i);
    for (std::size_t k = 0; k < members.size(); ++k) clusters[members[k]] = {k, members.size()};
  }
  return clusters;
}

bool DrawsPoint(const ChartPoint& p) { return !p.missing && std::isfinite(p.x) && std::isfinite(p.y); }

std::string TrimmedLabel(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::string WithLineFeeds(std::string_view text) {
  std::string joined;
  for (const std::string_view line : TextLines(text)) {
    joined += line;
    joined += '\n';
  }
  joined.pop_back();  // TextLines gives at least one line
  return joined;
}

PointF TextBlockSize(std::string_view text, const Font& font, const TextMeasure& measure) {
  const std::vector<std::string_view> lines = TextLines(text);
  double widest = 0;
  for (const std::string_view line : lines) widest = std::max(widest, measure.width(line, font));
  return {widest, measure.height(font) * static_cast<double>(lines.size())};
}

std::string PieMark(const std::string& label, double value, double total, int decimals) {
  const std::string percent =
      AxisLabelText(total > 0 ? value / total * 100 : 0, decimals > 0 ? "0.0" : "0", false, "", false, "") + "%";
  const std::string trimmed = TrimmedLabel(label);
  return trimmed.empty() ? percent : trimmed + " " + percent;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

PointF PolarLayout::Map(double angle, double value) const {
  const double span = range.maximum - range.minimum;
  const double r = span > 0 ? std::max(0.0, (value - range.minimum) / span * radius) : 0;
  const double bearing = (360 - angle) * std::numbers::pi / 180;
  return {centre.x + r * std::sin(bearing), centre.y - r * std::cos(bearing)};
}

TextMeasure TextMeasure::Estimate(double pixelsPerPoint) {
  return {[pixelsPerPoint](std::string_view text, const Font& font) {
            return (font.bold ? 0.66 : 0.6) * font.size * pixelsPerPoint * text.size();
          },
          [pixelsPerPoint](const Font& font) { return 1.2 * font.size * pixelsPerPoint; }};
}

double NiceStep(double rawStep) {
  if (!(rawStep > 0) || !std::isfinite(rawStep)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(rawStep)));
  for (const double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= rawStep * (1 - 1e-9)) return m * power;
  return 10 * power;
}

double IncrementStep(double increment, double rawStep) {
  if (!(increment > 0) || !std::isfinite(increment)) return NiceStep(rawStep);
  if (!(rawStep > increment)) return increment;
  const double step = increment * NiceStep(rawStep / increment);
  return std::isfinite(step) ? step : NiceStep(rawStep);
}

AxisRange ScaleAxis(const Axis& axis, double low, double high, int targetTicks) {
  const bool autoMin = axis.automatic || axis.automaticMinimum;
  const bool autoMax = axis.automatic || axis.automaticMaximum;
  if (std::isnan(low) || std::isnan(high)) low = 0, high = 1;
  if (!autoMin) low = axis.minimum;
  if (!autoMax) high = axis.maximum;
  if (low > high) std::swap(low, high);
  if (low == high) {
    const double spread = low == 0 ? 1 : std::fabs(low) * 0.1;
    if (autoMin) low -= spread;
    if (autoMax) high += spread;
    if (low == high) high = low + 1;
  }
  AxisRange range{low, high, 0};
  if (!axis.automatic && axis.intervals > 0) {
    range.step = (high - low) / axis.intervals;
    return range;
  }
  range.step = IncrementStep(axis.increment, (high - low) / std::max(targetTicks, 1));
  if (autoMin) range.minimum = std::floor(low / range.step + 1e-9) * range.step;
  if (autoMax) range.maximum = std::ceil(high / range.step - 1e-9) * range.step;
  return range;
}

std::vector<Tick> AxisTicks(const Axis& axis, const AxisRange& range, bool dates) {
  std::vector<Tick> ticks;
  if (!axis.customLabels.empty() && axis.labelStyle != AxisLabelStyle::Value) {
    for (const CustomLabel& label : axis.customLabels)
      if (label.value >= range.minimum && label.value <= range.maximum)
        ticks.push_back({label.value, 0, WithLineFeeds(label.text), label.font});
    return ticks;
  }
  if (!(range.step > 0)) return ticks;
  const double first = std::ceil((range.minimum - range.step * 1e-9) / range.step);
  // A fixed minimum between the steps' multiples ticks from itself; other ticks sit on multiples
  // of the step.
  const bool fixedMinimum = !axis.automatic && !axis.automaticMinimum;
  const bool fromMinimum = fixedMinimum && std::fabs(std::remainder(range.minimum, range.step)) > range.step * 1e-9;
  std::vector<double> values;
  for (int k = 0; k <= kMaxAxisTicks; ++k) {
    double v = fromMinimum ? range.minimum + k * range.step : (first + k) * range.step;
    if (v > range.maximum + range.step * 1e-9) break;
    if (std::fabs(v) < range.step * 1e-9) v = 0;  // no "-0" or 1E-17 from the sums
    values.push_back(v);
  }
  const std::vector<std::string> texts = AxisLabelTexts(values, axis.valueFormat, dates, axis.dateTimeFormat,
                                                        axis.dayOfYear, axis.dayAxisFormat);
  for (std::size_t k = 0; k < values.size(); ++k) ticks.push_back({values[k], 0, texts[k], axis.labelFont});
  return ticks;
}

namespace {

struct AxisData {
  Extent extent;
  // Ends that the drawing itself puts there and that take no margin: bar bases, the edges of
  // categories, bars and histogram bins.
  Extent edges;
  void AddEdge(double v) {
    extent.Add(v);
    edges.Add(v);
  }
  bool used = false;
  bool dates = false;
  // Point labels of the series on this axis: shown in place of values when present.
  std::vector<std::pair<double, std::string>> pointLabels;
};

// The extents a box series adds: its position's category and its values.
void CollectBox(const Series& s, const SeriesKindRow& row, AxisData& bottom, AxisData& left, AxisData& vertical) {
  const std::vector<double> values = BoxValues(s);
  if (values.empty()) return;
  AxisData& category = row.categoriesOnLeft ? left : bottom;
  AxisData& value = row.categoriesOnLeft ? bottom : vertical;
  category.used = value.used = true;
  category.AddEdge(s.box.position - 0.5);
  category.AddEdge(s.box.position + 0.5);
  value.extent.Add(values.front());
  value.extent.Add(values.back());
}

// The extents the points of a line or bar series add, and their labels.
void CollectPoints(const Series& s, const SeriesKindRow& row, AxisData& bottom, AxisData& left, AxisData& vertical) {
  const bool bins = row.placement == SeriesPlacement::Bins;
  const bool bars = bins || row.placement == SeriesPlacement::Bars;
  const double width = bars ? BarWidth(s) : 0;
  // The room of a category: a bar and half the gap to the next on either side.
  const double room = bins ? width : width / kBarShare;
  if (bins && s.points.size() < 2) return;  // no width, no bar
  AxisData& category = row.categoriesOnLeft ? left : bottom;
  AxisData& value = row.categoriesOnLeft ? bottom : vertical;
  for (const ChartPoint& p : s.points) {
    if (!DrawsPoint(p)) {
      // A labelled gap keeps its category's place and label on the axis.
      if (p.missing && std::isfinite(p.x) && !p.label.empty() && !bins) {
        category.AddEdge(p.x - room / 2);
        category.AddEdge(p.x + room / 2);
        category.pointLabels.emplace_back(p.x, TrimmedLabel(p.label));
      }
      continue;
    }
    category.used = value.used = true;
    if (bins) {
      category.AddEdge(p.x);
      category.AddEdge(p.x + width);
      value.AddEdge(0);
    } else if (bars) {
      category.AddEdge(p.x - room / 2);
      category.AddEdge(p.x + room / 2);
      value.AddEdge(0);
    } else {
      category.extent.Add(p.x);
    }
    value.extent.Add(p.y);
    if (!p.label.empty()) category.pointLabels.emplace_back(bins ? p.x + width / 2 : p.x, TrimmedLabel(p.label));
  }
  bottom.dates = bottom.dates || s.xDates;
  vertical.dates = vertical.dates || s.yDates;
}

using CollectStep = void (*)(const Series&, const SeriesKindRow&, AxisData& bottom, AxisData& left,
                             AxisData& vertical);

// What each placement adds to the axes' extents, by SeriesPlacement; slices and polar outlines
// have no cartesian axes.
constexpr std::array<CollectStep, kSeriesPlacementCount> kCollectSteps{
    CollectPoints, CollectPoints, CollectPoints, CollectBox, nullptr, nullptr};

void CollectData(const Chart& chart, AxisData& bottom, AxisData& left, AxisData& right) {
  for (const Series& s : chart.series) {
    if (!s.shown) continue;
    const SeriesKindRow& row = KindRow(s.kind);
    if (const CollectStep collect = kCollectSteps[static_cast<std::size_t>(row.placement)])
      collect(s, row, bottom, left, s.onRightAxis ? right : left);
  }
  // Several series label the same categories: one label a place, the first series' own.
  for (AxisData* axis : {&bottom, &left}) {
    auto& labels = axis->pointLabels;
    std::stable_sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    labels.erase(
        std::unique(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        labels.end());
  }
}

// The room the labels of an axis take along it (one label) and across it (the deepest label),
// turned by the axis's label angle.
struct LabelExtent {
  double along = 0, across = 0;
};

LabelExtent LabelsExtent(const std::vector<Tick>& ticks, int angle, bool horizontal, const TextMeasure& measure) {
  const double radians = angle * std::numbers::pi / 180;
  const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
  LabelExtent extent;
  for (const Tick& t : ticks) {
    const PointF size = TextBlockSize(t.text, t.font, measure);
    const double w = size.x, h = size.y;
    const double wide = w * c + h * s, high = w * s + h * c;  // the turned label's box
    extent.along = std::max(extent.along, horizontal ? wide : high);
    extent.across = std::max(extent.across, horizontal ? high : wide);
  }
  return extent;
}

bool Upright(int angle) { return angle % 180 == 0; }

// The data's extent with a margin of a few per cent of it beyond the outermost values, so that no
// dot, whisker cap or bar top lies on the axis line or the frame once an automatic end moves out
// to its tick; edges (bar bases, categories, bins) stay where they are.
Extent WithMargin(const AxisData& data) {
  constexpr double kAxisMargin = 0.03;
  Extent e = data.extent;
  const double margin = (e.high - e.low) * kAxisMargin;
  if (!(margin > 0) || !std::isfinite(margin)) return e;
  // Values on one side of 0 keep their axis there (values from 1 up give an axis from 0, not
  // -20); the places of labelled categories are no values.
  const bool values = data.pointLabels.empty();
  if (e.low != data.edges.low && std::isfinite(e.low - margin))
    e.low = values && e.low >= 0 ? std::max(e.low - margin, 0.0) : e.low - margin;
  if (e.high != data.edges.high && std::isfinite(e.high + margin))
    e.high = values && e.high <= 0 ? std::min(e.high + margin, 0.0) : e.high + margin;
  return e;
}

// Automatic ends the drawing puts there (the outer edges of categories, bars and bins), and both
// ends of an axis labelled with its points' labels, stay where they are instead of moving out to
// the next tick: at a small size, where ticks lie far apart, that would leave a wide empty part
// of the axis and squeeze the bars into the rest. The step then shrinks until two ticks fall
// within.
void KeepEnds(const Axis& axis, const AxisData& data, const Extent& extent, bool labelled, AxisRange& range) {
  if (!(extent.low < extent.high)) return;
  AxisRange kept = range;
  if ((axis.automatic || axis.automaticMinimum) && (labelled || extent.low == data.edges.low))
    kept.minimum = extent.low;
  if ((axis.automatic || axis.automaticMaximum) && (labelled || extent.high == data.edges.high))
    kept.maximum = extent.high;
  if (kept.minimum == range.minimum && kept.maximum == range.maximum) return;
  if (!(kept.minimum < kept.maximum)) return;
  const bool increment = axis.increment > 0 && std::isfinite(axis.increment);
  auto ticksWithin = [&kept] {
    return std::floor(kept.maximum / kept.step + 1e-9) - std::ceil(kept.minimum / kept.step - 1e-9) + 1;
  };
  while (!increment && kept.step > 0 && ticksWithin() < 2) kept.step = NiceStep(kept.step * 0.4);
  range = kept;
}

// Labels that would still crowd (an axis too short even for two, custom labels close together)
// give way to the one before them; a vertical axis' label also gives way where it would reach
// more than half a line beyond the axis' ends, into the labels of the axis below.
void ThinCrowdedLabels(AxisLayout& out, int angle, double length, bool horizontal, const TextMeasure& measure) {
  const double span = out.range.maximum - out.range.minimum;
  if (out.ticks.empty() || !(span > 0)) return;
  std::stable_sort(out.ticks.begin(), out.ticks.end(), [](const Tick& a, const Tick& b) { return a.value < b.value; });
  std::vector<Tick> kept;
  double lastAt = 0, lastHalf = 0;
  for (Tick& tick : out.ticks) {
    const double at = (tick.value - out.range.minimum) / span * length;
    const double half = LabelsExtent({tick}, angle, horizontal, measure).along / 2;
    if (!horizontal) {
      const double slack = measure.height(tick.font) / 2;
      if (at - half < -slack || at + half > length + slack) continue;
    }
    if (!kept.empty() && at - lastAt < lastHalf + half + (horizontal ? 6 : 2)) continue;
    kept.push_back(std::move(tick));
    lastAt = at, lastHalf = half;
  }
  out.ticks = std::move(kept);
}

// In the corner below the left axis the lowest left label and the first bottom label could meet
// (the left ones end 6 pixels left of the axis, the bottom ones start 4 below it): the bottom one
// gives way.
void DropCornerLabel(const Chart& chart, const TextMeasure& measure, ChartLayout& layout) {
  AxisLayout& bottom = layout.bottom;
  const AxisLayout& left = layout.left;
  if (bottom.ticks.empty() || left.ticks.empty() || chart.bottom.labelAngle != 0 || chart.left.labelAngle != 0) return;
  const Rect& plot = layout.plot;
  auto at = [](const AxisLayout& axis, double value, double start, double length) {
    const double span = axis.range.maximum - axis.range.minimum;
    return span > 0 ? start + (value - axis.range.minimum) / span * length : start;
  };
  const PointF b = TextBlockSize(bottom.ticks.front().text, bottom.ticks.front().font, measure);
  const PointF l = TextBlockSize(left.ticks.front().text, left.ticks.front().font, measure);
  const double bx = at(bottom, bottom.ticks.front().value, plot.x, plot.width);
  const double ly = plot.Bottom() - (at(left, left.ticks.front().value, 0, plot.height));
  // Meeting by more than a pixel each way.
  const Rect bottomBox{bx - b.x / 2 + 1, plot.Bottom() + 4 + 1, b.x - 2, b.y - 2};
  const Rect leftBox{plot.x - 6 - l.x, ly - l.y / 2, l.x, l.y};
  if (Overlap(bottomBox, leftBox)) bottom.ticks.erase(bottom.ticks.begin());
}

// Ticks of an axis `length` pixels long: the step grows until the labels no longer crowd.
void TickAxis(const Axis& axis, const AxisData& data, double length, bool horizontal, const TextMeasure& measure,
              AxisLayout& out) {
  out.used = data.used;
  const double labelHeight = measure.height(axis.labelFont);
  int target = std::clamp(static_cast<int>(length / (horizontal ? 80 : 3 * labelHeight)), 2, 12);
  const Extent extent = WithMargin(data);
  const bool texts = axis.labelStyle == AxisLabelStyle::Auto || axis.labelStyle == AxisLabelStyle::Text;
  const bool labelled = texts && axis.customLabels.empty() && !data.pointLabels.empty();
  for (;;) {
    out.range = ScaleAxis(axis, extent.low, extent.high, target);
    KeepEnds(axis, data, extent, labelled, out.range);
    out.ticks = AxisTicks(axis, out.range, data.dates);
    if (target <= 2 || out.ticks.size() < 2) break;
    const double gap = length / std::max<std::size_t>(out.ticks.size() - 1, 1);
    const double along = LabelsExtent(out.ticks, axis.labelAngle, horizontal, measure).along;
    const double need = along + (horizontal && Upright(axis.labelAngle) ? 6 : 2);
    if (gap >= need || (!axis.automatic && axis.intervals > 0)) break;
    target = std::max(2, target / 2);
  }
  if (labelled) {
    out.ticks.clear();
    out.range.step = 0;
    // Labels that would crowd their neighbour give way: each kept label keeps half its own room
    // and half the next one's clear, with a gap.
    const double span = out.range.maximum - out.range.minimum;
    const double perUnit = span > 0 ? length / span : 0;
    double lastValue = 0, lastHalf = 0;
    for (const auto& [value, text] : data.pointLabels) {
      if (value < out.range.minimum || value > out.range.maximum) continue;
      const Tick tick{value, 0, text, axis.labelFont};
      const double half = LabelsExtent({tick}, axis.labelAngle, horizontal, measure).along / 2;
      if (!out.ticks.empty() && (value - lastValue) * perUnit < lastHalf + half + (horizontal ? 6 : 2)) continue;
      out.ticks.push_back(tick);
      lastValue = value, lastHalf = half;
    }
  } else if (axis.labelStyle == AxisLabelStyle::Text && axis.customLabels.empty()) {
    out.ticks.clear();  // nothing to write but values, which this style does not show
  }
  if (axis.labelStyle == AxisLabelStyle::None) out.ticks.clear();
  ThinCrowdedLabels(out, axis.labelAngle, length, horizontal, measure);
}

void PlaceTicks(AxisLayout& axis) {
  for (Tick& t : axis.ticks) t.position = axis.Map(t.value);
}

ChartShape ShapeOf(const Chart& chart) {
  ChartShape shape = ChartShape::Cartesian;
  for (const Series& s : chart.series)
    if (s.shown) shape = std::max(shape, KindRow(s.kind).shape);
  return shape;
}

bool PlacedAs(const Series& s, SeriesPlacement placement) { return KindRow(s.kind).placement == placement; }

// The slices a pie draws: its points with a value above 0 (a gap or nothing gives no slice).
bool IsSlice(const ChartPoint& p) { return DrawsPoint(p) && p.y > 0; }

Rgb SliceColour(const ChartPoint& p, std::size_t place) {
  return p.colour == Rgb{} ? PaletteColour(static_cast<int>(place % kColourCount) + 9) : p.colour;
}

const Series* FirstPie(const Chart& chart) {
  for (const Series& s : chart.series)
    if (s.shown && PlacedAs(s, SeriesPlacement::Slices)) return &s;
  return nullptr;
}

// Legend entries and their box at the right edge, from `top`; the legend's width (0 when empty).
double LayOutLegend(const Chart& chart, ChartShape shape, double width, double top, double bottom,
                    const TextMeasure& measure, double pixelsPerPoint, ChartLayout& layout) {
  if (!chart.legend.visible) return 0;
  const Font legendFont = SizedFont(chart.legend.fontSize);
  const double lineHeight = measure.height(legendFont) + 2;
  const Series* pie = shape == ChartShape::Pie && chart.legend.listsSlices ? FirstPie(chart) : nullptr;
  const bool checks = chart.legend.checkBoxes && !pie;
  const double marker = 18 * pixelsPerPoint + 8 + (checks ? lineHeight + 4 : 0);
  double legendWidth = 0;
  if (pie) {
    const std::size_t index = static_cast<std::size_t>(pie - chart.series.data());
    for (std::size_t k = 0; k < pie->points.size(); ++k) {
      if (!IsSlice(pie->points[k])) continue;
      legendWidth = std::max(legendWidth, marker + measure.width(TrimmedLabel(pie->points[k].label), legendFont) + 8);
      layout.legend.push_back({index, {}, k});
    }
  } else {
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
      const Series& s = chart.series[i];
      if (!s.inLegend) continue;
      legendWidth = std::max(legendWidth, marker + measure.width(s.title, legendFont) + 8);
      layout.legend.push_back({i, {}});
    }
  }
  if (layout.legend.empty()) return 0;
  legendWidth = std::min(legendWidth, width / 3);
  const double boxHeight = lineHeight * layout.legend.size() + 8;
  if (top + boxHeight > bottom) {  // no room for every entry: no legend
    layout.legend.clear();
    return 0;
  }
  layout.legendBox = {width - kMargin - legendWidth, top, legendWidth, boxHeight};
  for (std::size_t k = 0; k < layout.legend.size(); ++k)
    layout.legend[k].box = {layout.legendBox.x + 4, top + 4 + k * lineHeight, legendWidth - 8, lineHeight};
  return legendWidth;
}

// What a series on a cartesian chart is placed against: its axes, the scale of pixels at 100 %, and
// its slot among bars of its kind side by side.
struct CartesianPlace {
  const AxisLayout& bottom;
  const AxisLayout& left;
  const AxisLayout& vertical;  // left or right
  double pixelScale = 1;
  Cluster cluster;
};

bool PlaceBox(const Series& s, const SeriesKindRow& row, const CartesianPlace& at, PlacedSeries& placed) {
  const AxisLayout& category = row.categoriesOnLeft ? at.left : at.bottom;
  const AxisLayout& value = row.categoriesOnLeft ? at.bottom : at.vertical;
  const std::vector<double> values = BoxValues(s);
  if (values.empty()) return true;
  const BoxStatistics stats = ComputeBoxStatistics(values, s.box.whiskerLength);
  PlacedBox box;
  box.horizontal = row.categoriesOnLeft;
  box.centre = category.Map(s.box.position);
  box.halfWidth = std::max(1.0, s.box.width * at.pixelScale) / 2;
  box.lowerWhisker = value.Map(stats.lowerWhisker);
  box.lowerHinge = value.Map(stats.lowerHinge);
  box.median = value.Map(stats.median);
  box.upperHinge = value.Map(stats.upperHinge);
  box.upperWhisker = value.Map(stats.upperWhisker);
  if (s.box.mildOutliersVisible)
    for (const double v : stats.mild) box.mild.push_back(value.Map(v));
  if (s.box.extremeOutliersVisible)
    for (const double v : stats.extreme) box.extreme.push_back(value.Map(v));
  placed.boxes.push_back(std::move(box));
  return true;
}

// A histogram of fewer than two points has no bars and no place among the placed series.
bool PlaceBars(const Series& s, const SeriesKindRow& row, const CartesianPlace& at, PlacedSeries& placed) {
  const bool bins = row.placement == SeriesPlacement::Bins;
  if (bins && s.points.size() < 2) return false;
  const bool horizontal = row.categoriesOnLeft;
  const AxisLayout& category = horizontal ? at.left : at.bottom;
  const AxisLayout& value = horizontal ? at.bottom : at.vertical;
  const double span = BarWidth(s);
  const double w = bins ? span : span / static_cast<double>(at.cluster.count);
  const double base = value.Map(std::clamp(0.0, value.range.minimum, value.range.maximum));
  for (const ChartPoint& p : s.points) {
    if (!DrawsPoint(p)) continue;
    const double from = bins ? p.x : p.x - span / 2 + static_cast<double>(at.cluster.slot) * w;
    const double a = category.Map(from), b = category.Map(from + w), v = value.Map(p.y);
    if (horizontal) placed.bars.push_back({std::min(v, base), std::min(a, b), std::fabs(v - base), std::fabs(b - a)});
    else placed.bars.push_back({std::min(a, b), std::min(v, base), std::fabs(b - a), std::fabs(base - v)});
    placed.barLabels.push_back(p.label);
  }
  return true;
}

bool PlaceRuns(const Series& s, const SeriesKindRow&, const CartesianPlace& at, PlacedSeries& placed) {
  std::vector<PointF> run;
  run.reserve(s.points.size());
  for (const ChartPoint& p : s.points) {
    if (!DrawsPoint(p)) {
      if (!run.empty()) placed.runs.push_back(std::move(run)), run = {};
      continue;
    }
    run.push_back({at.bottom.Map(p.x), at.vertical.Map(p.y)});
  }
  if (!run.empty()) placed.runs.push_back(std::move(run));
  return true;
}

// A series in pixels on a cartesian chart; false when it has no place among the placed series.
using PlaceStep = bool (*)(const Series&, const SeriesKindRow&, const CartesianPlace&, PlacedSeries&);

// How each placement puts its series on a cartesian chart, by SeriesPlacement; slices and polar
// outlines are laid out with their whole chart (LayOutPies, LayOutPolar).
constexpr std::array<PlaceStep, kSeriesPlacementCount> kPlaceSteps{PlaceRuns, PlaceBars, PlaceBars,
                                                                   PlaceBox,  nullptr,   nullptr};

// The plot and its axes within `room` (the picture less its titles and the legend).
void LayOutCartesian(const Chart& chart, const Rect& room, const TextMeasure& measure, ChartLayout& layout) {
  AxisData bottom, left, right;
  CollectData(chart, bottom, left, right);
  if (!bottom.used) left.used = true, bottom.used = true;  // an empty chart still shows its frame
  const double top = room.y, width = room.width, bottomLimit = room.Bottom();

  // First pass with a guessed plot size gives the label widths; the second places them.
  Rect plot{room.x, top, width, bottomLimit - top};
  double freeWidth = width, freeHeight = bottomLimit - top;  // the plot's room before its minimum
  for (int pass = 0; pass < 2; ++pass) {
    TickAxis(chart.left, left, plot.height, false, measure, layout.left);
    TickAxis(chart.bottom, bottom, plot.width, true, measure, layout.bottom);
    if (right.used) TickAxis(chart.right, right, plot.height, false, measure, layout.right);
    // An axis title longer than its axis is left out.
    auto titleFits = [&measure](const TextStyle& title, double length) {
      return !title.text.empty() && measure.width(title.text, title.font) <= length;
    };
    layout.left.titleShown = titleFits(chart.left.title, plot.height);
    layout.right.titleShown = right.used && titleFits(chart.right.title, plot.height);
    layout.bottom.titleShown = titleFits(chart.bottom.title, plot.width);
    const LabelExtent leftLabels = LabelsExtent(layout.left.ticks, chart.left.labelAngle, false, measure);
    double leftSpace = leftLabels.across + 8;
    if (layout.left.titleShown) leftSpace += measure.height(chart.left.title.font) + 4;
    double rightSpace = 0;
    if (right.used) {
      rightSpace = LabelsExtent(layout.right.ticks, chart.right.labelAngle, false, measure).across + 8;
      if (layout.right.titleShown) rightSpace += measure.height(chart.right.title.font) + 4;
    }
    const bool bottomUpright = Upright(chart.bottom.labelAngle);
    const double bottomLabels = layout.bottom.ticks.empty()
                                    ? (bottomUpright ? measure.height(chart.bottom.labelFont) : 0)
                                    : LabelsExtent(layout.bottom.ticks, chart.bottom.labelAngle, true, measure).across;
    double bottomSpace = bottomLabels + (bottomUpright ? 6 : 8);
    if (layout.bottom.titleShown) bottomSpace += measure.height(chart.bottom.title.font) + 4;
    // Half an upright label at each end of the bottom axis must stay inside the picture.
    double edge = 0;
    if (!layout.bottom.ticks.empty() && bottomUpright)
      edge = TextBlockSize(layout.bottom.ticks.back().text, layout.bottom.ticks.back().font, measure).x / 2;
    // The top label of a vertical axis reaches half a label (or half a block of lines) above it.
    double above = measure.height(chart.left.labelFont) / 2;
    if (!layout.left.ticks.empty())
      above =
          std::max(above, TextBlockSize(layout.left.ticks.back().text, layout.left.ticks.back().font, measure).y / 2);
    const double x0 = room.x + leftSpace;
    const double x1 = room.Right() - std::max(rightSpace, edge);
    plot = {x0, top + above, std::max(x1 - x0, 10.0), 0};
    plot.height = std::max(bottomLimit - bottomSpace - plot.y, 10.0);
    freeWidth = x1 - x0, freeHeight = bottomLimit - bottomSpace - plot.y;
  }
  // Labels that would leave the plot hardly any room (a tiny picture) are left out with their
  // axis' title.
  constexpr double kLeastPlot = 20;
  if (freeHeight < kLeastPlot) {
    layout.bottom.ticks.clear();
    layout.bottom.titleShown = false;
    plot.height = std::max(bottomLimit - 6 - plot.y, 10.0);
  }
  if (freeWidth < kLeastPlot) {
    layout.left.ticks.clear();
    layout.left.titleShown = false;
    const double right = plot.Right();
    plot.x = room.x + 6;
    plot.width = std::max(right - plot.x, 10.0);
  }
  layout.plot = plot;
  // A title the final plot is too short for is left out too.
  for (auto [axis, title, length] : {std::tuple{&layout.left, &chart.left.title, plot.height},
                                     {&layout.right, &chart.right.title, plot.height},
                                     {&layout.bottom, &chart.bottom.title, plot.width}})
    axis->titleShown = axis->titleShown && measure.width(title->text, title->font) <= length;
  // Labels that crowd on the final axes give way too.
  ThinCrowdedLabels(layout.left, chart.left.labelAngle, plot.height, false, measure);
  ThinCrowdedLabels(layout.bottom, chart.bottom.labelAngle, plot.width, true, measure);
  ThinCrowdedLabels(layout.right, chart.right.labelAngle, plot.height, false, measure);
  DropCornerLabel(chart, measure, layout);
  layout.bottom.start = plot.x, layout.bottom.end = plot.Right();
  layout.left.start = plot.Bottom(), layout.left.end = plot.y;
  layout.right.start = plot.Bottom(), layout.right.end = plot.y;
  PlaceTicks(layout.bottom);
  PlaceTicks(layout.left);
  PlaceTicks(layout.right);

  const double pixelScale = PixelScale(layout.pixelsPerPoint);
  const std::vector<Cluster> clusters = BarClusters(chart);
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const Series& s = chart.series[i];
    const SeriesKindRow& row = KindRow(s.kind);
    const PlaceStep place = kPlaceSteps[static_cast<std::size_t>(row.placement)];
    if (!s.shown || !place) continue;
    const CartesianPlace at{layout.bottom, layout.left, s.onRightAxis ? layout.right : layout.left, pixelScale,
                            clusters[i]};
    PlacedSeries placed{i, {}, {}, {}, {}, {}, {}};
    if (!place(s, row, at, placed)) continue;
    layout.series.push_back(std::move(placed));
  }
}

// The marks on one side of a pie move apart where they would overlap: down first, then back up
// from the bottom of the room.
void SpreadMarks(std::vector<PlacedSlice>& slices, double height, double bottom) {
  for (const bool left : {false, true}) {
    std::vector<PlacedSlice*> side;
    for (PlacedSlice& slice : slices)
      if (!slice.mark.empty() && slice.markOnLeft == left) side.push_back(&slice);
    if (side.empty()) continue;
    std::stable_sort(side.begin(), side.end(),
                     [](const PlacedSlice* a, const PlacedSlice* b) { return a->markAnchor.y < b->markAnchor.y; });
    for (std::size_t k = 1; k < side.size(); ++k)
      side[k]->markAnchor.y = std::max(side[k]->markAnchor.y, side[k - 1]->markAnchor.y + height);
    side.back()->markAnchor.y = std::min(side.back()->markAnchor.y, bottom - height / 2);
    for (std::size_t k = side.size() - 1; k > 0; --k)
      side[k - 1]->markAnchor.y = std::min(side[k - 1]->markAnchor.y, side[k]->markAnchor.y - height);
  }
}

void LayOutPies(const Chart& chart, const Rect& room, const TextMeasure& measure, ChartLayout& layout) {
  std::vector<std::size_t> pies;
  for (std::size_t i = 0; i < chart.series.size(); ++i)
    if (chart.series[i].shown && PlacedAs(chart.series[i], SeriesPlacement::Slices)) pies.push_back(i);
  layout.plot = room;
  const Font markFont = SizedFont(10);  // the value marks' font
  const Font captionFont = SizedFont(12);
  const double cellWidth = room.width / static_cast<double>(pies.size());
  const double captionHeight = pies.size() > 1 ? measure.height(captionFont) + 4 : 0;
  // One radius for every pie: the room the widest mark of any pie leaves.
  double markWidth = 0, markHeight = 0;
  std::vector<double> totals(pies.size(), 0.0);
  // One number of decimals for the chart: whole per cents unless a share needs its tenth.
  int decimals = 0;
  for (std::size_t k = 0; k < pies.size(); ++k) {
    const Series& s = chart.series[pies[k]];
    for (const ChartPoint& p : s.points)
      if (IsSlice(p)) totals[k] += p.y;
    for (const ChartPoint& p : s.points)
      if (s.marksVisible && IsSlice(p)) {
        const double tenths = std::round(p.y / totals[k] * 1000);
        if (std::fmod(tenths, 10) != 0) decimals = 1;
      }
  }
  std::vector<std::vector<std::string>> marks(pies.size());
  for (std::size_t k = 0; k < pies.size(); ++k) {
    const Series& s = chart.series[pies[k]];
    for (const ChartPoint& p : s.points) {
      marks[k].push_back(IsSlice(p) ? PieMark(p.label, p.y, totals[k], decimals) : std::string{});
      if (!s.marksVisible || !IsSlice(p)) continue;
      markWidth = std::max(markWidth, measure.width(marks[k].back(), markFont));
      markHeight = measure.height(markFont);
    }
  }
  auto radiusFor = [&](double width, double height) {
    const double reach = width > 0 ? width + 12 : 4;
    return std::min(cellWidth / 2 - reach, (room.height - captionHeight) / 2 - height - 8);
  };
  double radius = radiusFor(markWidth, markHeight);
  // Marks that would leave the pie less than a tenth of its room are left out.
  bool marksShown = true;
  if (markWidth > 0 && radius < std::min(cellWidth, room.height - captionHeight) / 10) {
    marksShown = false;
    markHeight = 0;
    radius = radiusFor(0, 0);
  }
  radius = std::max(radius, std::min(cellWidth, room.height) / 10);
  std::vector<Rect> taken;  // the captions and the marks kept so far
  if (layout.legendBox.width > 0) taken.push_back(layout.legendBox);
  for (std::size_t k = 0; k < pies.size(); ++k) {
    const Series& s = chart.series[pies[k]];
    PlacedSeries placed{pies[k], {}, {}, {}, {}, {}, {}};
    // The pie with its marks and caption stands in the middle of the room.
    const double below = captionHeight > 0 ? captionHeight - 2 : 0;
    const PointF centre{room.x + cellWidth * (static_cast<double>(k) + 0.5), room.y + (room.height - below) / 2};
    // A caption wider than its pie's room is left out.
    if (captionHeight > 0 && measure.width(s.title, captionFont) <= cellWidth) {
      placed.captionBox = {room.x + cellWidth * static_cast<double>(k), centre.y + radius + markHeight + 6, cellWidth,
                           captionHeight};
      taken.push_back(placed.captionBox);
    }
    const double total = totals[k];
    double bearing = 0;
    for (std::size_t j = 0; j < s.points.size(); ++j) {
      const ChartPoint& p = s.points[j];
      if (!IsSlice(p)) continue;
      PlacedSlice slice;
      slice.point = j;
      slice.centre = centre;
      slice.radius = radius;
      slice.startBearing = bearing;
      slice.sweep = p.y / total * 360;
      slice.colour = SliceColour(p, j);
      if (s.marksVisible && marksShown) {
        slice.mark = marks[k][j];
        const double middle = (bearing + slice.sweep / 2) * std::numbers::pi / 180;
        slice.markAnchor = {centre.x + (radius + 8) * std::sin(middle), centre.y - (radius + 8) * std::cos(middle)};
        slice.markOnLeft = std::sin(middle) < -1e-9;
      }
      bearing += slice.sweep;
      placed.slices.push_back(std::move(slice));
    }
    SpreadMarks(placed.slices, markHeight, room.Bottom());
    layout.series.push_back(std::move(placed));
  }
  // A mark that would leave the picture or overlap a caption or another mark is left out.
  for (PlacedSeries& placed : layout.series)
    for (PlacedSlice& slice : placed.slices) {
      if (slice.mark.empty()) continue;
      const double w = measure.width(slice.mark, markFont) + 2;
      const Rect box{slice.markOnLeft ? slice.markAnchor.x - w - 2 : slice.markAnchor.x + 2,
                     slice.markAnchor.y - markHeight / 2, w, markHeight};
      const bool inside = box.x >= layout.area.x && box.Right() <= layout.area.Right() && box.y >= room.y &&
                          box.Bottom() <= layout.area.Bottom();
      if (!inside || std::any_of(taken.begin(), taken.end(), [&](const Rect& r) { return Overlap(r, box); })) {
        slice.mark.clear();
        continue;
      }
      taken.push_back(box);
    }
}

// The rings' texts: the radius is already a percentage, so a "%" in the format writes it as it
// is ("0%" labels 25 as "25%") instead of multiplying it by 100.
std::string RingText(double value, const std::string& format) {
  for (const char c : format)
    if (c == '%') value /= 100;
  return AxisLabelText(value, format, false, "", false, "");
}

// The bearing's turn from one point's angle to the next, the shorter way (clockwise at half a
// turn): the bearing grows as the angle falls.
double PolarTurn(double fromAngle, double toAngle) {
  double turn = std::fmod(fromAngle - toAngle, 360.0);
  if (turn > 180) turn -= 360;
  if (turn <= -180) turn += 360;
  return turn;
}

// Consecutive points at one radius are joined along the circle, the shorter way (clockwise at
// half a turn), in steps of at most 2 degrees.
void AddPolarStretch(const PolarLayout& polar, const ChartPoint& from, const ChartPoint& to,
                     std::vector<PointF>& outline) {
  if (from.y == to.y && to.y > polar.range.minimum) {
    const double turn = PolarTurn(from.x, to.x);
    const int steps = static_cast<int>(std::ceil(std::fabs(turn) / 2));
    for (int k = 1; k < steps; ++k) outline.push_back(polar.Map(from.x - turn * k / steps, from.y));
  }
  outline.push_back(polar.Map(to.x, to.y));
}

// How far the roses reach at each whole bearing: the radius of the arcs that cover it.
std::vector<double> RoseReach(const Chart& chart) {
  std::vector<double> reach(360, 0.0);
  for (const Series& s : chart.series) {
    if (!s.shown || !PlacedAs(s, SeriesPlacement::PolarOutline)) continue;
    const ChartPoint* previous = nullptr;
    for (const ChartPoint& p : s.points) {
      if (!DrawsPoint(p)) continue;
      if (previous && previous->y == p.y && p.y > 0) {
        double from = std::fmod(360 - previous->x, 360.0), turn = PolarTurn(previous->x, p.x);
        if (turn < 0) from += turn, turn = -turn;
        if (from < 0) from += 360;
        for (double b = std::ceil(from); b <= from + turn; ++b) {
          double& r = reach[static_cast<std::size_t>(((static_cast<long long>(b) % 360) + 360) % 360)];
          r = std::max(r, p.y);
        }
      }
      previous = &p;
    }
  }
  return reach;
}

// The bearing for the rings' labels: where the roses reach least within 15 degrees either side,
// from north-east round clockwise at equal reach.
double RingLabelBearing(const Chart& chart) {
  const std::vector<double> reach = RoseReach(chart);
  double best = 45, bestReach = std::numeric_limits<double>::infinity();
  for (int k = 0; k < 72; ++k) {
    const int bearing = (45 + 5 * k) % 360;
    double most = 0;
    for (int d = -15; d <= 15; ++d) most = std::max(most, reach[static_cast<std::size_t>((bearing + d + 360) % 360)]);
    if (most < bestReach) best = bearing, bestReach = most;
  }
  return best;
}

// The rings' labels along `polar.labelBearing`, outermost first; a label that would overlap one
// already kept, the titles or the legend, or leave the picture, is left out.
void PlaceRingLabels(const ChartLayout& layout, const TextMeasure& measure, PolarLayout& polar) {
  std::vector<Rect> taken;
  for (const Rect& r : {layout.titleBox, layout.footBox, layout.legendBox})
    if (r.width > 0 && r.height > 0) taken.push_back(r);
  const double b = polar.labelBearing * std::numbers::pi / 180;
  for (auto ring = polar.rings.rbegin(); ring != polar.rings.rend(); ++ring) {
    const double w = measure.width(ring->text, ring->font) + 4, h = measure.height(ring->font);
    const PointF at{polar.centre.x + ring->position * std::sin(b), polar.centre.y - ring->position * std::cos(b)};
    const Rect box{at.x - w / 2, at.y - h / 2, w, h};
    const Rect& area = layout.area;
    if (box.x < area.x || box.y < area.y || box.Right() > area.Right() || box.Bottom() > area.Bottom()) continue;
    if (std::any_of(taken.begin(), taken.end(), [&](const Rect& r) { return Overlap(r, box); })) continue;
    taken.push_back(box);
    polar.ringLabels.push_back({box, ring->text, ring->font});
  }
}

void LayOutPolar(const Chart& chart, const Rect& room, const TextMeasure& measure, ChartLayout& layout) {
  PolarLayout& polar = layout.polar;
  const double labelHeight = measure.height(chart.top.labelFont);
  Extent radii;
  radii.Add(0);
  for (const Series& s : chart.series)
    if (s.shown && PlacedAs(s, SeriesPlacement::PolarOutline))
      for (const ChartPoint& p : s.points)
        if (DrawsPoint(p)) radii.Add(p.y);
  // The top ring's label stands above the circle.
  polar.radius = std::max(10.0, std::min(room.width, room.height - 2 * labelHeight) / 2 - 4);
  polar.centre = {room.x + room.width / 2, room.y + room.height / 2};
  layout.plot = {polar.centre.x - polar.radius, polar.centre.y - polar.radius, 2 * polar.radius, 2 * polar.radius};
  const int target = std::clamp(static_cast<int>(polar.radius / (2.5 * labelHeight)), 3, 8);
  Axis radial = chart.left;
  radial.customLabels.clear();
  polar.range = ScaleAxis(radial, radii.low, radii.high, target);
  // Radii start at the centre: a rose of nothing but zeros gets no ring below it.
  if (radial.automatic || radial.automaticMinimum) polar.range.minimum = std::max(polar.range.minimum, 0.0);
  if (chart.top.labelStyle != AxisLabelStyle::None)
    for (Tick t : AxisTicks(radial, polar.range, false)) {
      if (t.value <= polar.range.minimum) continue;
      t.text = RingText(t.value, chart.top.valueFormat);
      t.font = chart.top.labelFont;
      t.position = (t.value - polar.range.minimum) / (polar.range.maximum - polar.range.minimum) * polar.radius;
      polar.rings.push_back(std::move(t));
    }
  polar.labelBearing = RingLabelBearing(chart);
  PlaceRingLabels(layout, measure, polar);
  const double increment = std::clamp(chart.angleIncrement, 1, 360);
  for (double bearing = 0; bearing < 360 - 1e-9; bearing += increment) polar.spokes.push_back(bearing);

  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const Series& s = chart.series[i];
    if (!s.shown || !PlacedAs(s, SeriesPlacement::PolarOutline)) continue;
    PlacedSeries placed{i, {}, {}, {}, {}, {}, {}};
    std::vector<PointF> outline;
    const ChartPoint* previous = nullptr;
    for (const ChartPoint& p : s.points) {
      if (!DrawsPoint(p)) continue;
      if (previous) AddPolarStretch(polar, *previous, p, outline);
      else outline.push_back(polar.Map(p.x, p.y));
      previous = &p;
    }
    if (!outline.empty()) placed.runs.push_back(std::move(outline));
    layout.series.push_back(std::move(placed));
  }
}

}  // namespace

ChartLayout LayOutChart(const Chart& chart, double width, double height, const TextMeasure& measure,
                        double pixelsPerPoint) {
  ChartLayout layout;
  layout.area = {0, 0, width, height};
  layout.pixelsPerPoint = pixelsPerPoint;
  layout.shape = ShapeOf(chart);

  // A title wider than the picture is left out, and so are titles that would take more than a
  // third of its height (the foot title first), or leave the plot too little room.
  const PointF titleSize = chart.title.text.empty() ? PointF{}
                                                    : TextBlockSize(chart.title.text, chart.title.font, measure);
  const PointF footSize = chart.foot.text.empty() ? PointF{} : TextBlockSize(chart.foot.text, chart.foot.font, measure);
  // The plot keeps at least 40 pixels of height: the foot title, then the title, give way.
  constexpr double kLeastRoom = 40;
  auto roomLeft = [&](bool title, bool foot) {
    return height - 2 * kMargin - (title ? titleSize.y + kMargin / 2 : 0) - (foot ? footSize.y + kMargin / 2 : 0);
  };
  const bool titleFits = titleSize.y > 0 && titleSize.x <= width - 4 && titleSize.y <= height / 3 &&
                         roomLeft(true, false) >= kLeastRoom;
  const bool footFits = footSize.y > 0 && footSize.x <= width - 4 &&
                        footSize.y + (titleFits ? titleSize.y : 0) <= height / 3 &&
                        roomLeft(titleFits, true) >= kLeastRoom;
  double top = kMargin;
  if (titleFits) {
    layout.titleBox = {0, top, width, titleSize.y};
    top += titleSize.y + kMargin / 2;
  }
  double bottomLimit = height - kMargin;
  if (footFits) {
    layout.footBox = {0, bottomLimit - footSize.y, width, footSize.y};
    bottomLimit -= footSize.y + kMargin / 2;
  }
  const double legendWidth =
      LayOutLegend(chart, layout.shape, width, top, bottomLimit, measure, pixelsPerPoint, layout);
  const double legendSpace = legendWidth > 0 ? legendWidth + kMargin : 0;
  const Rect room{kMargin, top, std::max(width - 2 * kMargin - legendSpace, 10.0), std::max(bottomLimit - top, 10.0)};
  switch (layout.shape) {
    case ChartShape::Cartesian: LayOutCartesian(chart, room, measure, layout); break;
    case ChartShape::Pie: LayOutPies(chart, room, measure, layout); break;
    case ChartShape::Polar: LayOutPolar(chart, room, measure, layout); break;
  }
  return layout;
}

}  // namespace tolvar::graphs
