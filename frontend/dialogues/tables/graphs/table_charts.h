#pragma once
// What the table window's two chart dialogues share without their forms: the factors they
// offer, the grid of the other factors with the level each is read at, the level combination
// OK reads from the grid, and the checks of the typed factor names. The data chart (boxes of
// the worksheet values behind the cells, graph_from_data_command.h) offers in a level cell only the
// levels usable in data plots; the summaries chart (the numbers the cells show,
// graph_from_summaries_command.h) offers every level.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/graphs/model/chart.h"
#include "frontend/tables/engine/lists.h"

namespace tolvar::tables {
class TablesBackend;
class FrontFactor;
}  // namespace tolvar::tables

namespace tolvar::dialogues::tables {

enum class TableChartKind { kData, kSummaries };

// The factors the category and By boxes list: those not hidden, in the table's order.
std::vector<std::string> ChartFactors(const tolvar::tables::TablesBackend& engine);
// The name of the table's factor at 1-based position n, shown or hidden; "" when there is none.
std::string FactorAt(const tolvar::tables::TablesBackend& engine, std::int32_t n);

// The category and By boxes at each opening: the factors ChartFactors lists, with the table's
// first factor in the category box and, for the summaries chart, its second in the By box (the
// data chart's By box stays as it is); kept factors stay.
std::optional<ListOffer> ChartCategoryFactors(const CommandInputs& in);
std::optional<ListOffer> ChartDataClusterFactors(const CommandInputs& in);
std::optional<ListOffer> ChartSummariesClusterFactors(const CommandInputs& in);

// Whether `factor` is the category or the By factor (without regard to case, blanks around
// either text ignored).
bool InUse(std::string_view factor, std::string_view category, std::string_view cluster);

// The levels a Level cell of `factor` offers, in the level collection's order: for the data
// chart those usable in data plots, for the summaries chart all, hidden and margin levels too.
std::vector<std::string> OfferedLevels(const tolvar::tables::TablesBackend& engine, std::string_view factor,
                                       TableChartKind kind);

// The level choices a dialogue keeps while it is open, by factor name: made anew at each
// opening, set by each pick in the grid.
using LevelChoices = std::map<std::string, std::string, std::less<>>;

// The grid "fg": a row (factor, level) for every factor that is neither hidden nor in use, in the table's
// order, with the level it is read at. A level picked earlier stays in force and is shown; a
// factor without one shows its margin, else (data) the last level usable in data plots, which
// the data chart records as picked, or (summaries) its first level.
std::vector<std::pair<std::string, std::string>> OtherFactorRows(const tolvar::tables::TablesBackend& engine, std::string_view category,
                                            std::string_view cluster, TableChartKind kind, LevelChoices& choices);

// The grid at opening and after each change of the category or By box (GridFromWindow): the
// rows OtherFactorRows gives for the boxes' texts and the levels picked so far
// (PickedInGrid, KeepsGridPicks); no rows without a window.
std::optional<GridFill> ChartDataGrid(const CommandInputs& in);
std::optional<GridFill> ChartSummariesGrid(const CommandInputs& in);
// What a Level cell of grid row `row` offers (OfferedLevels of the row's factor, "A|B|C").
std::string ChartDataLevelPicks(const CommandInputs& in, std::int32_t row);
std::string ChartSummariesLevelPicks(const CommandInputs& in, std::int32_t row);

// The grid's cells in the values as a dialogue fills it for their category and By texts, with
// no level picked yet (a quick graph, tests).
void SetFactorGridValues(const tolvar::tables::TablesBackend& engine, TableChartKind kind, ControlValues& values);

// The level combination of OK: every factor of the table in its order, at the level its grid
// row shows, else its margin, else its first level (the data chart: its first level usable in
// data plots; none: empty).
tolvar::tables::KeyValueList ReadLevelChoices(const tolvar::tables::TablesBackend& engine, const ControlValues& values,
                                              TableChartKind kind);

// The factor of the table a typed name names (without regard to case, blanks around it
// ignored); null for none.
const tolvar::tables::FrontFactor* NamedFactor(const tolvar::tables::TablesBackend& engine, std::string_view name);

// The refusal of a category text that names no factor of the table, or of a By text that is
// not empty and names none (the focus on its box); nothing when both are good.
std::optional<CommandOutcome> FactorNamesProblem(const tolvar::tables::TablesBackend& engine,
                                                 const ControlValues& values);

// A chart ready for its graph window: the chart (SetDefaults, series, titles and legend done),
// the title its window's caption takes, and the window's LegendFlag.
struct TableChart {
  graphs::Chart chart;
  std::string title;
  int legendFlag = 0;
};

// OK's change of both dialogues: the window no longer counts as cancelled, and a new graph
// window shows the chart.
CommandOutcome ShowTableChart(const CommandInputs& in, TableChart chart);

// The refusal of a dialogue opened without what it needs: a table window with an engine and a
// maker of graph windows. Nothing when both are there.
std::optional<CommandOutcome> TableChartServicesProblem(const CommandInputs& in);

}  // namespace tolvar::dialogues::tables
