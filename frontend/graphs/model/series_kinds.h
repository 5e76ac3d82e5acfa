#pragma once
// Every kind of series in one table: the shape of chart it makes, how the layout places its
// points, how the painter draws what was placed, and the sample the legend shows. A new kind of
// plot is a new row (and a new placement or painting only when none of these serves). No Qt.

#include <array>

#include "frontend/graphs/model/chart.h"

namespace tolvar::graphs {

// Cartesian charts have axes; a chart with a pie series draws its pies, one with a wind rose
// series is polar. A chart takes the latest shape in this order among its shown series.
enum class ChartShape { Cartesian, Pie, Polar };

// What the layout makes of a series' points.
enum class SeriesPlacement {
  Runs,          // points in pixels, a run broken at each gap
  Bars,          // a bar on each category, 0.8 of the categories' spacing broad, shared side by
                 // side among the shown series of the kind
  Bins,          // a bar from each point's x as broad as the first two points lie apart
  Boxes,         // box, whiskers and outliers of the series' values at its position
  Slices,        // a pie, beside the chart's other pies
  PolarOutline,  // the closed outline of a wind rose on the polar frame
};
inline constexpr int kSeriesPlacementCount = 6;

// What the painter draws of a placed series.
enum class SeriesPainting { LineAndSymbols, Bars, Boxes, Slices, FilledOutline };
inline constexpr int kSeriesPaintingCount = 5;

// The sample before a series' title in the legend.
enum class LegendSample { LineAndSymbol, FilledBox };
inline constexpr int kLegendSampleCount = 2;

struct SeriesKindRow {
  SeriesKind kind;
  ChartShape shape;
  SeriesPlacement placement;
  SeriesPainting painting;
  LegendSample legend;
  bool categoriesOnLeft;  // categories up the left axis and values along the bottom one
  double loneBarBreadth;  // the bar of a series of one point, in categories (0: none to see)
  bool builtByClass;      // the chart builders take it by its class number
  bool fillEditable;      // the fill editor applies (a pie's slices keep their own colours)
};

// clang-format off
inline constexpr std::array<SeriesKindRow, 9> kSeriesKinds{{
  // kind                         shape                  placement                      painting                        legend                       left   lone built  fill
  {SeriesKind::Line,              ChartShape::Cartesian, SeriesPlacement::Runs,         SeriesPainting::LineAndSymbols, LegendSample::LineAndSymbol, false, 0,   true,  true},
  {SeriesKind::HorizontalLine,    ChartShape::Cartesian, SeriesPlacement::Runs,         SeriesPainting::LineAndSymbols, LegendSample::LineAndSymbol, false, 0,   true,  true},
  {SeriesKind::Bar,               ChartShape::Cartesian, SeriesPlacement::Bars,         SeriesPainting::Bars,           LegendSample::FilledBox,     false, 0.8, true,  true},
  {SeriesKind::HorizontalBar,     ChartShape::Cartesian, SeriesPlacement::Bars,         SeriesPainting::Bars,           LegendSample::FilledBox,     true,  0.8, true,  true},
  {SeriesKind::Histogram,         ChartShape::Cartesian, SeriesPlacement::Bins,         SeriesPainting::Bars,           LegendSample::FilledBox,     false, 0,   false, true},
  {SeriesKind::BoxPlot,           ChartShape::Cartesian, SeriesPlacement::Boxes,        SeriesPainting::Boxes,          LegendSample::FilledBox,     false, 0,   true,  true},
  {SeriesKind::HorizontalBoxPlot, ChartShape::Cartesian, SeriesPlacement::Boxes,        SeriesPainting::Boxes,          LegendSample::FilledBox,     true,  0,   true,  true},
  {SeriesKind::Pie,               ChartShape::Pie,       SeriesPlacement::Slices,       SeriesPainting::Slices,         LegendSample::FilledBox,     false, 0,   true,  false},
  {SeriesKind::WindRose,          ChartShape::Polar,     SeriesPlacement::PolarOutline, SeriesPainting::FilledOutline,  LegendSample::FilledBox,     false, 0,   true,  true},
}};
// clang-format on

// The row of a class number; none for a number no kind has.
constexpr const SeriesKindRow* FindSeriesKind(int code) {
  for (const SeriesKindRow& row : kSeriesKinds)
    if (static_cast<int>(row.kind) == code) return &row;
  return nullptr;
}

// The row of a series' kind (a line's for a number no kind has: files and builders let none in).
constexpr const SeriesKindRow& KindRow(SeriesKind kind) {
  const SeriesKindRow* row = FindSeriesKind(static_cast<int>(kind));
  return row ? *row : kSeriesKinds.front();
}

// A line series: its line, symbols and line colour are what the editors change.
constexpr bool IsLineKind(SeriesKind kind) { return KindRow(kind).painting == SeriesPainting::LineAndSymbols; }
constexpr bool IsBoxKind(SeriesKind kind) { return KindRow(kind).placement == SeriesPlacement::Boxes; }

}  // namespace tolvar::graphs
