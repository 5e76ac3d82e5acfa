/*
 * Describes the summaries chart dialogue as constant tables and names
 * GraphFromTableSummariesCommand as what OK runs. It joins the shared rows with a box of four
 * chart types. Their texts must match those ChartKindToSeriesClass compares with; "Line" relies on
 * its fallback to 0.
 */
#include "frontend/dialogues/tables/graphs/graph_from_summaries_form.h"

#include "frontend/dialogues/tables/graphs/graph_from_summaries_command.h"
#include "frontend/dialogues/tables/graphs/table_chart_rows.h"
#include "frontend/dialogues/tables/graphs/table_charts.h"

namespace tolvar::dialogues::tables {
namespace {

// clang-format off
constexpr ControlRow kChartType[] = {
    {.name = "cboChartType", .kind = kComboBox, .at = {120, 1680, 2640, 315}, .value = "Bar", .items = "Bar|HBar|Pie|Line",
     .comboStyle = ui::ComboStyle::DropDownList},
};
constexpr auto kControls = ui::Joined(kChartFactorRows, kChartType, kChartTitleAndLevelRows);
constexpr std::string_view kKept[] = {"cboCategory", "cboCluster", "cboChartType"};
constexpr FormRule kOwnRules[] = {
    RefillFromProgram<ChartCategoryFactors>("cboCategory", ""),
    RefillFromProgram<ChartSummariesClusterFactors>("cboCluster", ""),
    OkWhileFilled("cboCategory"),
};
// The summaries variants offer each level of a factor, whereas the data variants leave out levels
// not marked UsedInDataPlot.
constexpr auto kRules = ui::Joined(kOwnRules, kChartGridRules<ChartSummariesGrid, ChartSummariesLevelPicks>);
// clang-format on

}  // namespace

// The grid ends at 360 + 2295 = 2655, level with the title box at 2340 + 315, inside the height of
// 3000.
constinit const DialogueForm kGraphFromTableSummariesForm = {.name = "dlg_GraphFromTableSummaries",
                                                             .caption = "Create Graph from Table",
                                                             .size = {0, 0, 9840, 3000}, .controls = kControls,
                                                             .kept = kKept, .rules = kRules,
                                                             .build = GraphFromTableSummariesCommand};

}  // namespace tolvar::dialogues::tables
