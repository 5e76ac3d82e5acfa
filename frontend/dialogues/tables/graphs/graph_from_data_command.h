#pragma once
// Create Graph from Table (the table window's Plot > Create Graph from Data...) without its
// form: box plots of the worksheet values behind the table's cells, one box per level of the
// category factor, in groups by the levels of the By factor, every other factor read at the
// level its grid row shows.

#include <cstdint>
#include <optional>
#include <string>

#include "frontend/dialogues/tables/graphs/table_charts.h"
#include "frontend/graphs/charts/box_plot.h"

namespace tolvar::grid {
class GridModel;
}

namespace tolvar::dialogues::tables {

// The Maximum box width: 15 for an empty text, else the number the text starts with (0 when
// none) to the nearest whole number, halves to the even one; nothing beyond the 16-bit range.
std::optional<std::int32_t> MaxBoxWidth(std::string_view text);

struct DataChartRequest {
  std::string category, cluster;  // as typed; the By text may be empty
  std::string title;
  tolvar::tables::KeyValueList indecies;  // every factor at its level (ReadLevelChoices)
  graphs::charts::BoxPlotOptions options;
};

// The boxes, cluster level by cluster level, each holding the sorted data values behind the
// cell of its level combination (a cell with fewer than two values gives none): the category's
// levels labelled under their boxes, all light cyan; with a By factor each group in palette
// colour c + 8 (c the level's place, hidden levels counted) under two-line labels (By level over
// category level) and a legend. Then the box options, the category factor's name (" and " the
// By factor's) as the category axis title, `title` as the chart's. Nothing when no box was made.
std::optional<TableChart> BuildDataChart(tolvar::tables::TablesBackend& engine, const grid::GridModel& fg,
                                         DataChartRequest request, int presentationMode);

// OK: the box options and width from the controls, the level of every factor from the grid,
// the chart shown in a new graph window. Refused: a table without an engine, a category that
// names no factor of the table, a By text that is neither empty nor a factor, a width beyond
// the 16-bit range, a choice of levels for which no cell holds two values.
CommandOutcome GraphFromTableDataCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::tables
