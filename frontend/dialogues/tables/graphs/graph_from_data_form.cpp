/*
 * Describes the box plot dialogue as constant tables: the rows of controls, the values kept, the
 * rules that tie boxes together, and the command OK runs. The shared factor, title and grid rows
 * come from a common header, and this form adds its own chart type and box options. Controls are
 * tied to the rules and to GraphFromTableDataCommand by name, so a renamed row must be renamed in
 * each of them.
 */
#include "frontend/dialogues/tables/graphs/graph_from_data_form.h"

#include "frontend/dialogues/tables/graphs/graph_from_data_command.h"
#include "frontend/dialogues/tables/graphs/table_chart_rows.h"
#include "frontend/dialogues/tables/graphs/table_charts.h"

namespace tolvar::dialogues::tables {
namespace {

// clang-format off
constexpr ControlRow kBoxOptions[] = {
    {.name = "chkNotches", .kind = kCheckBox, .caption = "Show confidence limits for medians", .at = {120, 3000, 3720, 285}},
    {.name = "chkHoriz", .kind = kCheckBox, .caption = "Horizontal boxplot", .at = {120, 3330, 3720, 285}},
    {.name = "chkLine", .kind = kCheckBox, .caption = "Plot data points instead of box", .at = {120, 3660, 3720, 285}},
    {.name = "chkMeans", .kind = kCheckBox, .caption = "Show means", .at = {120, 3990, 1800, 285}},
    {.name = "chkConnectMeans", .kind = kCheckBox, .caption = "Connect means", .at = {2040, 3990, 1800, 285}, .visible = false},
    {.name = "chkConnect", .kind = kCheckBox, .caption = "Connect medians", .at = {3960, 3000, 4200, 285}},
    {.name = "chkOutliers", .kind = kCheckBox, .caption = "Show outliers", .at = {3960, 3330, 4200, 285}, .value = "1"},
    {.name = "lblWidth", .kind = kLabel, .caption = "Maximum box width", .at = {3960, 3690, 2040, 255}},
    {.name = "txtWidth", .kind = kTextBox, .at = {6060, 3660, 900, 315}, .number = ReadNumber("The maximum box width", -32768, 32767)},
    {.name = "chkProportion", .kind = kCheckBox, .caption = "Box width proportional to number of observations", .at = {120, 4320, 8040, 285}},
};
// Fits the gap the shared rows leave: the label above ends at 1440 + 240 = 1680 and the title
// label begins at 2100.
constexpr ControlRow kChartType[] = {
    {.name = "cboChartType", .kind = kComboBox, .at = {120, 1680, 2640, 315}, .value = "Box plot", .items = "Box plot",
     .comboStyle = ui::ComboStyle::DropDownList},
};
constexpr auto kControls = ui::Joined(kChartFactorRows, kChartType, kChartTitleAndLevelRows, kBoxOptions);
constexpr std::string_view kKept[] = {"chkNotches", "cboCategory", "cboCluster", "chkLine", "txtWidth", "chkMeans",
                                      "chkConnect", "chkProportion", "chkConnectMeans", "chkOutliers", "chkHoriz"};
// OkWhileFilled asks just for some text in cboCategory; whether that text names a factor is
// checked by the command.
constexpr FormRule kOwnRules[] = {
    RefillFromProgram<ChartCategoryFactors>("cboCategory", ""),
    RefillFromProgram<ChartDataClusterFactors>("cboCluster", ""),
    OkWhileFilled("cboCategory"),
    ShowWhileTicked("chkMeans", "chkConnectMeans"),
};
// The data variants of the grid functions belong here, so that the levels offered in a cell are
// those marked UsedInDataPlot.
constexpr auto kRules = ui::Joined(kOwnRules, kChartGridRules<ChartDataGrid, ChartDataLevelPicks>);
// clang-format on

}  // namespace

constinit const DialogueForm kGraphFromTableDataForm = {.name = "dlg_GraphFromTableData",
                                                        .caption = "Create Graph from Table",
                                                        .size = {0, 0, 9840, 5160}, .controls = kControls,
                                                        .kept = kKept, .rules = kRules,
                                                        .build = GraphFromTableDataCommand};

}  // namespace tolvar::dialogues::tables
