#pragma once
// Create Graph from Table (the table window's Plot > Create Graph from Summaries...) without
// its form: the numbers the table's cells show as a bar, horizontal bar, pie or line chart, one
// point per level of the category factor, one series per level of the By factor, every other
// factor read at the level its grid row shows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/tables/graphs/table_charts.h"

namespace tolvar::grid {
class GridModel;
}

namespace tolvar::dialogues::tables {

// The series class of a chart type: "Bar" 1, "HBar" 2, "Pie" 5, "Line" and any other text 0.
std::int32_t ChartKindToSeriesClass(std::string_view chartType);

// The statistic the chart shows when it shows one: the only level of "Summary"; else, when
// "Summary" is neither the category nor the By factor, its level in `indecies`; else "".
std::string FindSummaryIndex(const tolvar::tables::TablesBackend& engine, std::string_view category,
                             std::string_view cluster, const tolvar::tables::KeyValueList& indecies);

// The refusal of a table the chart cannot read: one without its statistics ("Summary") or
// without another factor beside them.
std::optional<std::string> SummariesTableProblem(const tolvar::tables::TablesBackend& engine);

struct SummariesChartRequest {
  std::string category, cluster;  // as typed; the By text may be empty
  std::string chartType = "Bar";
  std::string title;
  tolvar::tables::KeyValueList indecies;  // every factor at its level (ReadLevelChoices)
};

// One series per shown level of the By factor (titled with it; without one, a single series
// titled with the category text), each with one point per shown level of the category, the
// number its cell shows (an empty cell a gap). The value axis (the bottom one for "HBar")
// formats "0.###" and is titled with FindSummaryIndex, the category axis with the name of the
// worksheet column the category text refers to; a legend with a By factor.
TableChart BuildSummariesChart(tolvar::tables::TablesBackend& engine, const grid::GridModel& fg,
                               const WorksheetView& worksheet, SummariesChartRequest request, int presentationMode);

// The values a quick graph is built from: those of an opening (category the table's first
// factor, By its second, "Bar", each other factor at its default level), no dialogue shown.
ControlValues QuickGraphValues(const tolvar::tables::TablesBackend& engine, ControlValues startValues);

// OK: the level of every factor from the grid, the chart shown in a new graph window. Refused:
// a table without an engine, without statistics or another factor, a category that names no
// factor, a By text that is neither empty nor a factor, and a pie chart with a By factor.
CommandOutcome GraphFromTableSummariesCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::tables
