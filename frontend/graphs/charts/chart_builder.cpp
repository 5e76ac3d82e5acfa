/*
 * Edits the chart it is constructed on: it adds series, fills them with points and sets titles.
 * AddSeries returns the index by which the other methods find the series, and an unknown kind or
 * index throws ChartError. Points come either as a whole list that replaces what was there, or one
 * at a time, where the value may first be computed as a statistic over table rows. Points copy the
 * series colour when they are added, so a colour has to be set before the values.
 */
#include "frontend/graphs/charts/chart_builder.h"

#include <array>
#include <cmath>

#include "frontend/graphs/model/house_style.h"
#include "frontend/graphs/model/series_kinds.h"

namespace tolvar::graphs::charts {

namespace {

// The colours new series take in turn, as the chart's automatic colours.
constexpr std::array<Rgb, 10> kAutomaticColours{{
    {255, 0, 0}, {0, 128, 0}, {0, 0, 255}, {255, 128, 0}, {128, 0, 128},
    {0, 128, 128}, {128, 128, 0}, {255, 0, 255}, {0, 0, 128}, {128, 0, 0},
}};

// A kind can be listed in the table and still be refused, when its row is not marked as built by
// class.
bool KnownClass(std::int32_t seriesClass) {
  const SeriesKindRow* row = FindSeriesKind(seriesClass);
  return row && row->builtByClass;
}

}  // namespace

// The axis titles change places when the plot lies on its side. An empty title still sets axis
// titles and font but leaves the chart's text alone; otherwise the title goes on a new line below
// any text already there.
void ChartBuilder::SetCaptionAndTitle(std::string_view title, std::string_view xTitle, std::string_view yTitle,
                                      bool horizontal, std::optional<Rgb> fontColour) {
  chart_.bottom.title.text = horizontal ? yTitle : xTitle;
  chart_.left.title.text = horizontal ? xTitle : yTitle;
  chart_.title.font.size = 14;
  chart_.title.font.colour = fontColour.value_or(Rgb{1, 0, 0});
  if (title.empty()) return;
  if (!chart_.title.text.empty()) chart_.title.text += '\n';
  chart_.title.text += title;
}

std::int32_t ChartBuilder::AddSeries(std::int32_t seriesClass, const std::string& title) {
  // Tested before the cast, so that no series is stored with a kind the table does not know.
  if (!KnownClass(seriesClass)) throw ChartError("a series of unknown kind " + std::to_string(seriesClass));
  Series s;
  s.kind = static_cast<SeriesKind>(seriesClass);
  s.title = title;
  // The colours repeat after ten series: the eleventh, with 10 series before it, takes 10 % 10 =
  // 0, the first colour again.
  s.colour = kAutomaticColours[chart_.series.size() % kAutomaticColours.size()];
  s.fillColour = s.colour;
  s.outlineColour = {0, 0, 0};
  s.line.visible = IsLineKind(s.kind);
  chart_.series.push_back(std::move(s));
  return static_cast<std::int32_t>(chart_.series.size()) - 1;
}

Series& ChartBuilder::SeriesAt(std::int32_t series) {
  if (series < 0 || static_cast<std::size_t>(series) >= chart_.series.size())
    throw ChartError("no series " + std::to_string(series));
  return chart_.series[static_cast<std::size_t>(series)];
}

// A missing value still takes a place: the point is stored with y = 0 and its missing flag set, so
// later points keep their x, which is the number of points before them.
void ChartBuilder::AddValueToSeries(std::int32_t series, std::optional<double> value, const std::string& label) {
  Series& s = SeriesAt(series);
  ChartPoint point;
  point.x = static_cast<double>(s.points.size());
  point.y = value.value_or(0);
  point.missing = !value;
  point.label = label;
  // A pie's slices take the palette by their place; other points the series colour.
  const bool slices = KindRow(s.kind).placement == SeriesPlacement::Slices;
  point.colour = slices               ? PaletteColour(static_cast<int>(s.points.size()) + 9)
                 : IsLineKind(s.kind) ? s.colour
                                      : s.fillColour;
  s.points.push_back(std::move(point));
  s.marksVisible = slices;
}

// Replaces the points instead of appending. Each point gets x = 0, because the values belong to
// one box and have no position of their own.
void ChartBuilder::SetSeriesValues(std::int32_t series, const std::vector<double>& values) {
  Series& s = SeriesAt(series);
  s.points.clear();
  s.points.reserve(values.size());
  for (const double v : values) s.points.push_back(ChartPoint{0, v, {}, s.fillColour, false});
}

// No rows add no point at all, whereas a statistic that comes out as NaN adds a missing point. A
// statistic code without a case adds the value 0.
void ChartBuilder::AddValueToSeriesFromData(std::int32_t series, tables::RowList rows, const std::string& label,
                                            std::int32_t stats, std::int32_t column, const tables::DataView& data) {
  if (rows.empty()) return;
  double value = 0;
  switch (stats) {
    case tables::kCount: value = tables::WeightedCount(data, rows, ""); break;
    case tables::kSum: value = tables::WeightedSum(data, rows, column, ""); break;
    case tables::kMin: value = tables::WeightedMinimum(data, rows, column, ""); break;
    case tables::kMax: value = tables::WeightedMaximum(data, rows, column, ""); break;
    case tables::kMean: value = tables::WeightedMean(data, rows, column, ""); break;
    case tables::kVar: value = tables::WeightedVariance(data, rows, column, ""); break;
    case tables::kStdDev: value = tables::WeightedStdDev(data, rows, column, ""); break;
    case tables::kMedian: value = tables::WeightedMedian(data, rows, column, ""); break;
    default: break;
  }
  AddValueToSeries(series, std::isnan(value) ? std::nullopt : std::optional<double>(value), label);
  // Has to follow the call above, which switches the marks on for pie slices.
  SeriesAt(series).marksVisible = false;
}

}  // namespace tolvar::graphs::charts
