/*
 * Plots the summary numbers of a table as chart series, and prepares the values for a quick graph.
 * The command checks the window, the table, the factor names and the pie case in that order before
 * it gathers a request. BuildSummariesChart then sets one By level at a time in the request's
 * level list, adds a series and fills it from the cells. QuickGraphValues sets the same controls
 * the command reads, so its result can take the same path.
 */
#include "frontend/dialogues/tables/graphs/graph_from_summaries_command.h"

#include "frontend/dialogues/tables/common/table_request.h"
#include "frontend/tables/window/model/table_host.h"
#include "frontend/graphs/charts/chart_builder.h"
#include "frontend/graphs/charts/graph_window_maker.h"
#include "frontend/graphs/model/house_style.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/tables/window/model/table_data.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::tables {
namespace {

using tolvar::tables::FrontFactor;

constexpr std::string_view kSummaryFactor = "Summary";
constexpr std::int32_t kPieClass = 5;
constexpr std::int32_t kHorizontalBarClass = 2;

// The worksheet's name of the data column the text refers to ("X" and its number for a column
// without one); "" when it refers to none.
std::string ColumnTitle(const WorksheetView& worksheet, std::string_view reference) {
  // A number of 0 or less stands for no column. Column 3 without a name gives "X3".
  const std::int32_t column = ElementNumberFromReference(worksheet, reference);
  if (column <= 0) return {};
  const std::string name = worksheet.GetColumnName(column);
  return name.empty() ? "X" + std::to_string(column) : name;
}

}  // namespace

// The comparison is exact, case included: "bar" is not "Bar" and gives 0.
std::int32_t ChartKindToSeriesClass(std::string_view chartType) {
  if (chartType == "Bar") return 1;
  if (chartType == "HBar") return kHorizontalBarClass;
  if (chartType == "Pie") return kPieClass;
  return 0;
}

std::string FindSummaryIndex(const tolvar::tables::TablesBackend& engine, std::string_view category,
                             std::string_view cluster, const tolvar::tables::KeyValueList& indecies) {
  if (!engine.Factor->IsIndex(kSummaryFactor)) return {};
  const FrontFactor& summary = *engine.Factor->Item(kSummaryFactor);
  // Tested before the axis names, so a lone statistic titles the value axis even when "Summary" is
  // itself the category or By factor.
  if (summary.Level->Count() == 1) return summary.Level->Item(1)->Name;
  // Several statistics are spread along the axis or over the series here, so no single one can be
  // the title. The names are compared as they stand, which is why the caller passes the factors'
  // own names where it finds them.
  if (summary.Name == category || summary.Name == cluster) return {};
  for (const auto& [factor, level] : indecies)
    if (factor == kSummaryFactor) return level;
  return {};
}

std::optional<std::string> SummariesTableProblem(const tolvar::tables::TablesBackend& engine) {
  // The count includes "Summary" itself, so 2 means the statistics and one factor.
  if (!engine.Factor->IsIndex(kSummaryFactor) || engine.Factor->Count() < 2)
    return "A graph can be drawn from a table with statistics and at least one factor beside them";
  return std::nullopt;
}

TableChart BuildSummariesChart(tolvar::tables::TablesBackend& engine, const grid::GridModel& fg,
                               const WorksheetView& worksheet, SummariesChartRequest request, int presentationMode) {
  TableChart made;
  graphs::Chart& chart = made.chart;
  graphs::SetDefaults(chart, false, presentationMode);
  graphs::charts::ChartBuilder builder(chart);
  const std::int32_t seriesClass = ChartKindToSeriesClass(request.chartType);
  tolvar::tables::KeyValueList& indecies = request.indecies;
  const std::string category = Trimmed(request.category);

  if (const FrontFactor* cluster = NamedFactor(engine, request.cluster)) {
    const tolvar::tables::FrontLevels& levels = *cluster->Level;
    for (std::int32_t c = 0; c < levels.Count(); ++c) {
      const std::string key = levels.GetLevelIndex(c, 1);
      if (key.empty() || !levels.IsIndex(key) || levels.Item(key)->Hidden) continue;
      const std::string& name = levels.Item(key)->Name;
      // Must come before the fill, which reads the cells at the levels in this list.
      tolvar::tables::SetListValue(indecies, cluster->Name, name);
      // The series is added before its cells are read, so a By level with empty cells still has
      // its place in the chart.
      const std::int32_t series = builder.AddSeries(seriesClass, name);
      tolvar::tables::window::FillSeriesFromValues(engine, fg, builder, series, category, indecies);
    }
  } else {
    const std::int32_t series = builder.AddSeries(seriesClass, request.category);
    tolvar::tables::window::FillSeriesFromValues(engine, fg, builder, series, category, indecies);
  }

  const bool horizontal = seriesClass == kHorizontalBarClass;
  // The value axis: the bottom one when the bars lie.
  (horizontal ? chart.bottom : chart.left).valueFormat = "0.###";
  const FrontFactor* categoryFactor = NamedFactor(engine, category);
  const FrontFactor* clusterFactor = NamedFactor(engine, request.cluster);
  const std::string yTitle = FindSummaryIndex(engine, categoryFactor ? categoryFactor->Name : category,
                                              clusterFactor ? clusterFactor->Name : Trimmed(request.cluster), indecies);
  // The category title comes from the worksheet column, so it is empty when the text refers to no
  // column.
  builder.SetCaptionAndTitle(request.title, ColumnTitle(worksheet, category), yTitle, horizontal);
  if (!Trimmed(request.cluster).empty()) made.legendFlag = 1;
  graphs::SetLegend(chart, made.legendFlag);
  made.title = std::move(request.title);
  return made;
}

ControlValues QuickGraphValues(const tolvar::tables::TablesBackend& engine, ControlValues values) {
  values.Set("cboCategory", FactorAt(engine, 1));
  values.Set("cboCluster", FactorAt(engine, 2));
  values.Set("cboChartType", "Bar");
  // Runs last because it reads the category and By values set above, to leave those two factors
  // out of the grid.
  SetFactorGridValues(engine, TableChartKind::kSummaries, values);
  return values;
}

CommandOutcome GraphFromTableSummariesCommand(const CommandInputs& in) {
  if (auto problem = TableChartServicesProblem(in)) return *std::move(problem);
  const ControlValues& v = in.values;
  TableHost& window = *in.program.table;
  tolvar::tables::TablesBackend& engine = window.Engine();
  if (auto problem = SummariesTableProblem(engine)) return CommandOutcome::Refuse(*problem, BoxStyle::kInformation);
  if (auto problem = FactorNamesProblem(engine, v)) return *std::move(problem);
  // Comes after the name check, so NamedFactor finds nothing here only when By is blank.
  if (ChartKindToSeriesClass(v.Text("cboChartType")) == kPieClass && NamedFactor(engine, v.Text("cboCluster")))
    return CommandOutcome::Refuse("A pie chart shows one series: leave By empty for a pie chart").FocusOn("cboCluster");

  SummariesChartRequest request;
  request.category = v.Text("cboCategory");
  request.cluster = v.Text("cboCluster");
  request.chartType = v.Text("cboChartType");
  request.title = v.Text("txtTitle");
  request.indecies = ReadLevelChoices(engine, v, TableChartKind::kSummaries);
  return ShowTableChart(in, BuildSummariesChart(engine, window.Grid(), in.worksheet, std::move(request),
                                                in.program.graphWindows->PresentationMode()));
}

}  // namespace tolvar::dialogues::tables
