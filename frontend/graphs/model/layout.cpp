#include "frontend/graphs/model/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "frontend/graphs/model/axis_format.h"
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

bool IsBarKind(SeriesKind kind) { return kind == SeriesKind::Histogram || kind == SeriesKind::Bar; }

// A histogram's bars are as wide as the distance of its first two points.
double BarWidth(const Series& s) {
  if (s.points.size() < 2) return s.kind == SeriesKind::Bar ? 0.8 : 0;
  const double w = s.points[1].x - s.points[0].x;
  return s.kind == SeriesKind::Bar ? 0.8 * std::fabs(w) : w;
}

bool DrawsPoint(const ChartPoint& p) { return !p.missing && std::isfinite(p.x) && std::isfinite(p.y); }

std::string TrimmedLabel(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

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
  auto text = [&](double v) {
    return AxisLabelText(v, axis.valueFormat, dates, axis.dateTimeFormat, axis.dayOfYear, axis.dayAxisFormat);
  };
  if (!axis.customLabels.empty() && axis.labelStyle != AxisLabelStyle::Value) {
    for (const CustomLabel& label : axis.customLabels)
      if (label.value >= range.minimum && label.value <= range.maximum)
        ticks.push_back({label.value, 0, label.text, label.font});
    return ticks;
  }
  if (!(range.step > 0)) return ticks;
  const double first = std::ceil((range.minimum - range.step * 1e-9) / range.step);
  const bool fixedIntervals = std::fabs(std::remainder(range.minimum, range.step)) > range.step * 1e-9;
  for (int k = 0; k <= kMaxAxisTicks; ++k) {
    // A fixed scale with intervals ticks from its minimum; nice ticks sit on multiples of the step.
    double v = fixedIntervals ? range.minimum + k * range.step : (first + k) * range.step;
    if (v > range.maximum + range.step * 1e-9) break;
    if (std::fabs(v) < range.step * 1e-9) v = 0;  // no "-0" or 1E-17 from the sums
    ticks.push_back({v, 0, text(v), axis.labelFont});
  }
  // A format too coarse for the step would write the same text at every tick: the plain
  // numbers say more.
  for (std::size_t k = 1; k < ticks.size(); ++k)
    if (ticks[k].text == ticks[k - 1].text && !axis.dayOfYear) {
      for (Tick& t : ticks) t.text = conv::CStr(t.value);
      break;
    }
  return ticks;
}

namespace {

struct AxisData {
  Extent extent;
  bool used = false;
  bool dates = false;
  // Point labels of the series on this axis: shown in place of values when present.
  std::vector<std::pair<double, std::string>> pointLabels;
};

void CollectData(const Chart& chart, AxisData& bottom, AxisData& left, AxisData& right) {
  for (const Series& s : chart.series) {
    if (!s.shown) continue;
    AxisData& vertical = s.onRightAxis ? right : left;
    const bool bars = IsBarKind(s.kind);
    const double width = bars ? BarWidth(s) : 0;
    if (bars && s.points.size() < 2 && s.kind == SeriesKind::Histogram) continue;  // no width, no bar
    for (const ChartPoint& p : s.points) {
      if (!DrawsPoint(p)) continue;
      bottom.used = vertical.used = true;
      if (s.kind == SeriesKind::Histogram) {
        bottom.extent.Add(p.x);
        bottom.extent.Add(p.x + width);
        vertical.extent.Add(0);
      } else if (s.kind == SeriesKind::Bar) {
        bottom.extent.Add(p.x - width / 2);
        bottom.extent.Add(p.x + width / 2);
        vertical.extent.Add(0);
      } else {
        bottom.extent.Add(p.x);
      }
      vertical.extent.Add(p.y);
      if (!p.label.empty())
        bottom.pointLabels.emplace_back(s.kind == SeriesKind::Histogram ? p.x + width / 2 : p.x, TrimmedLabel(p.label));
    }
    bottom.dates = bottom.dates || s.xDates;
    vertical.dates = vertical.dates || s.yDates;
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
    const double w = measure.width(t.text, t.font), h = measure.height(t.font);
    const double wide = w * c + h * s, high = w * s + h * c;  // the turned label's box
    extent.along = std::max(extent.along, horizontal ? wide : high);
    extent.across = std::max(extent.across, horizontal ? high : wide);
  }
  return extent;
}

bool Upright(int angle) { return angle % 180 == 0; }

// Ticks of an axis `length` pixels long: the step grows until the labels no longer crowd.
void TickAxis(const Axis& axis, const AxisData& data, double length, bool horizontal, const TextMeasure& measure,
              AxisLayout& out) {
  out.used = data.used;
  const double labelHeight = measure.height(axis.labelFont);
  int target = std::clamp(static_cast<int>(length / (horizontal ? 80 : 3 * labelHeight)), 2, 12);
  for (;;) {
    out.range = ScaleAxis(axis, data.extent.low, data.extent.high, target);
    out.ticks = AxisTicks(axis, out.range, data.dates);
    if (target <= 2 || out.ticks.size() < 2) break;
    const double gap = length / std::max<std::size_t>(out.ticks.size() - 1, 1);
    const double along = LabelsExtent(out.ticks, axis.labelAngle, horizontal, measure).along;
    const double need = along + (horizontal && Upright(axis.labelAngle) ? 6 : 2);
    if (gap >= need || (!axis.automatic && axis.intervals > 0)) break;
    target = std::max(2, target / 2);
  }
  const bool texts = axis.labelStyle == AxisLabelStyle::Auto || axis.labelStyle == AxisLabelStyle::Text;
  if (texts && axis.customLabels.empty() && !data.pointLabels.empty() && horizontal) {
    out.ticks.clear();
    out.range.step = 0;
    for (const auto& [value, text] : data.pointLabels) {
      if (value < out.range.minimum || value > out.range.maximum) continue;
      if (!out.ticks.empty() && out.ticks.back().value == value) continue;
      out.ticks.push_back({value, 0, text, axis.labelFont});
    }
  } else if (axis.labelStyle == AxisLabelStyle::Text && axis.customLabels.empty()) {
    out.ticks.clear();  // nothing to write but values, which this style does not show
  }
  if (axis.labelStyle == AxisLabelStyle::None) out.ticks.clear();
}

void PlaceTicks(AxisLayout& axis) {
  for (Tick& t : axis.ticks) t.position = axis.Map(t.value);
}

}  // namespace

ChartLayout LayOutChart(const Chart& chart, double width, double height, const TextMeasure& measure,
                        double pixelsPerPoint) {
  ChartLayout layout;
  layout.area = {0, 0, width, height};
  layout.pixelsPerPoint = pixelsPerPoint;
  AxisData bottom, left, right;
  CollectData(chart, bottom, left, right);
  if (!bottom.used) left.used = true, bottom.used = true;  // an empty chart still shows its frame

  double top = kMargin;
  if (!chart.title.text.empty()) {
    const double h = measure.height(chart.title.font);
    layout.titleBox = {0, top, width, h};
    top += h + kMargin / 2;
  }

  // The legend sits at the right, one entry per shown series that belongs in it.
  double legendWidth = 0;
  if (chart.legend.visible) {
    const Font legendFont = SizedFont(chart.legend.fontSize);
    const double lineHeight = measure.height(legendFont) + 2;
    const double marker = 18 * pixelsPerPoint + 8 + (chart.legend.checkBoxes ? lineHeight + 4 : 0);
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
      const Series& s = chart.series[i];
      if (!s.inLegend) continue;
      legendWidth = std::max(legendWidth, marker + measure.width(s.title, legendFont) + 8);
      layout.legend.push_back({i, {}});
    }
    legendWidth = std::min(legendWidth, width / 3);
    const double boxHeight = lineHeight * layout.legend.size() + 8;
    layout.legendBox = {width - kMargin - legendWidth, top, legendWidth, boxHeight};
    for (std::size_t k = 0; k < layout.legend.size(); ++k)
      layout.legend[k].box = {layout.legendBox.x + 4, top + 4 + k * lineHeight, legendWidth - 8, lineHeight};
    if (layout.legend.empty()) legendWidth = 0, layout.legendBox = {};
  }

  // First pass with a guessed plot size gives the label widths; the second places them.
  Rect plot{kMargin, top, width - 2 * kMargin - (legendWidth > 0 ? legendWidth + kMargin : 0), height - top - kMargin};
  for (int pass = 0; pass < 2; ++pass) {
    TickAxis(chart.left, left, plot.height, false, measure, layout.left);
    TickAxis(chart.bottom, bottom, plot.width, true, measure, layout.bottom);
    if (right.used) TickAxis(chart.right, right, plot.height, false, measure, layout.right);
    const LabelExtent leftLabels = LabelsExtent(layout.left.ticks, chart.left.labelAngle, false, measure);
    double leftSpace = leftLabels.across + 8;
    if (!chart.left.title.text.empty()) leftSpace += measure.height(chart.left.title.font) + 4;
    double rightSpace = 0;
    if (right.used) {
      rightSpace = LabelsExtent(layout.right.ticks, chart.right.labelAngle, false, measure).across + 8;
      if (!chart.right.title.text.empty()) rightSpace += measure.height(chart.right.title.font) + 4;
    }
    const bool bottomUpright = Upright(chart.bottom.labelAngle);
    const double bottomLabels = layout.bottom.ticks.empty()
                                    ? (bottomUpright ? measure.height(chart.bottom.labelFont) : 0)
                                    : LabelsExtent(layout.bottom.ticks, chart.bottom.labelAngle, true, measure).across;
    double bottomSpace = bottomLabels + (bottomUpright ? 6 : 8);
    if (!chart.bottom.title.text.empty()) bottomSpace += measure.height(chart.bottom.title.font) + 4;
    // Half an upright label at each end of the bottom axis must stay inside the picture.
    double edge = 0;
    if (!layout.bottom.ticks.empty() && bottomUpright)
      edge = measure.width(layout.bottom.ticks.back().text, layout.bottom.ticks.back().font) / 2;
    const double x0 = kMargin + leftSpace;
    const double x1 = width - kMargin - (legendWidth > 0 ? legendWidth + kMargin : 0) - std::max(rightSpace, edge);
    plot = {x0, top + measure.height(chart.left.labelFont) / 2, std::max(x1 - x0, 10.0), 0};
    plot.height = std::max(height - kMargin - bottomSpace - plot.y, 10.0);
  }
  layout.plot = plot;
  layout.bottom.start = plot.x, layout.bottom.end = plot.Right();
  layout.left.start = plot.Bottom(), layout.left.end = plot.y;
  layout.right.start = plot.Bottom(), layout.right.end = plot.y;
  PlaceTicks(layout.bottom);
  PlaceTicks(layout.left);
  PlaceTicks(layout.right);

  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const Series& s = chart.series[i];
    if (!s.shown) continue;
    const AxisLayout& vertical = s.onRightAxis ? layout.right : layout.left;
    PlacedSeries placed{i, {}, {}, {}};
    if (IsBarKind(s.kind)) {
      const double w = BarWidth(s);
      if (s.kind == SeriesKind::Histogram && s.points.size() < 2) continue;
      const double base = vertical.Map(std::clamp(0.0, vertical.range.minimum, vertical.range.maximum));
      for (const ChartPoint& p : s.points) {
        if (!DrawsPoint(p)) continue;
        const double left = s.kind == SeriesKind::Histogram ? p.x : p.x - w / 2;
        const double xa = layout.bottom.Map(left), xb = layout.bottom.Map(left + w);
        const double y = vertical.Map(p.y);
        placed.bars.push_back({std::min(xa, xb), std::min(y, base), std::fabs(xb - xa), std::fabs(base - y)});
        placed.barLabels.push_back(p.label);
      }
    } else {
      std::vector<PointF> run;
      run.reserve(s.points.size());
      for (const ChartPoint& p : s.points) {
        if (!DrawsPoint(p)) {
          if (!run.empty()) placed.runs.push_back(std::move(run)), run = {};
          continue;
        }
        run.push_back({layout.bottom.Map(p.x), vertical.Map(p.y)});
      }
      if (!run.empty()) placed.runs.push_back(std::move(run));
    }
    layout.series.push_back(std::move(placed));
  }
  return layout;
}

}  // namespace tolvar::graphs
