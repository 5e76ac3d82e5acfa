#pragma once
// What a table window takes out of its grid and engine: the values of one factor's levels for a
// chart series, the sorted data values behind one cell as a series of their own, and the levels
// of a factor reordered by the values the table shows for them. The chart side is
// ChartSeriesTarget, which the graph window implements. No Qt.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/grid/grid_model.h"

namespace tolvar::tables::window {

// The number the level sort gives an empty or non-numeric cell by default. Charts do not use
// it: an empty cell reaches a chart as a gap (no value), so a real -9999 is drawn.
inline constexpr double kGraphMissingValue = -9999;
// The chart's series class of box plots, which FillSeriesWithData adds.
inline constexpr std::int32_t kBoxPlotSeriesClass = 27;

// A chart whose series a table window fills.
class ChartSeriesTarget {
 public:
  virtual ~ChartSeriesTarget() = default;
  // One labelled point; no value is a gap that keeps the label's place.
  virtual void AddValueToSeries(std::int32_t series, std::optional<double> value, const std::string& label) = 0;
  // A new series; its number.
  virtual std::int32_t AddSeries(std::int32_t seriesClass, const std::string& title) = 0;
  // Every value of a series at once, as consecutive points without x values.
  virtual void SetSeriesValues(std::int32_t series, const std::vector<double>& values) = 0;
};

// True when `newValue` comes before `currentValue`: sort type 0 ascending, 1 descending; any
// other sort type never reorders. Equal values never do.
bool CheckValue(double currentValue, double newValue, std::int32_t sortType);
// The level names in their new order (stable: equal values keep the given order).
std::vector<std::string> SortLevelsByValue(const std::vector<std::pair<std::string, double>>& pairs,
                                           std::int32_t sortType);

// Reorders the levels of factor `factorVar` by the values the grid shows for them (an empty or
// non-numeric cell counts as `missingValue`); a margin level stays last. The engine lays the
// table out again in `fg`. False (nothing changed) when the engine knows no such factor.
bool SortSeriesByFactor(TablesBackend& engine, grid::GridModel& fg, const std::string& factorVar,
                        KeyValueList& indecies, std::int32_t sortType, double missingValue);

// One point per shown level of `catVar`, in display order, labelled with the level's name; the
// number its cell shows, a gap when the cell is empty.
void FillSeriesFromValues(TablesBackend& engine, const grid::GridModel& fg, ChartSeriesTarget& chart,
                          std::int32_t seriesNumber, const std::string& catVar, KeyValueList& indecies);

// A new box-plot series of the sorted data values behind the cell `indecies` names; false (and
// no series) when the cell has no rows or fewer than two values.
bool FillSeriesWithData(TablesBackend& engine, const grid::GridModel& fg, ChartSeriesTarget& chart,
                        std::int32_t& seriesNumber, const KeyValueList& indecies, const std::string& seriesTitle);

}  // namespace tolvar::tables::window
