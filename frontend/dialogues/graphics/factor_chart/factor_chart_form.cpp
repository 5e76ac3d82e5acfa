/*
 * Describes the two chart dialogues as constant tables: their controls, the values kept for the
 * next opening, the rules that run while the user works, and the function that builds the command
 * at OK. Shared pieces are joined with each dialogue's own, so a change to a shared row or rule
 * reaches both. Controls are tied together by name alone: the kept lists, the rules and the
 * command builder repeat the names of the control rows, and a renamed control has to be renamed in
 * all of them.
 */
#include "frontend/dialogues/graphics/factor_chart/factor_chart_form.h"

#include "frontend/dialogues/graphics/factor_chart/factor_chart_command.h"
#include "frontend/dialogues/support/model/plot_commands.h"

namespace tolvar::dialogues::graphics {
namespace {

// With select at -1 a list opens with nothing chosen, so OK stays out of use until the user picks
// a category.
constexpr ListFill kFactors = Columns{.withData = true, .factor = true, .select = -1};
constexpr ListFill kDataColumns = Columns{.withData = true, .factor = false, .select = -1};

// The twins share everything below their statistics: the column lists show while their box is
// ticked. optStat counts from 1, as the statistic's number.
// clang-format off
constexpr ControlRow kCategory[] = {
    {.name = "lblCategory", .kind = kLabel, .caption = "Category factor", .at = {120, 120, 2400, 255}},
    {.name = "cboCategory", .kind = kComboBox, .at = {120, 375, 2400, 315}, .fill = kFactors},
};
// These rows start at 1920, below the cluster row that both dialogues place at 1500. The lists
// start hidden to agree with their boxes, which start unticked. The uneven capitals in the names
// are the spelling the command builder reads.
constexpr ControlRow kOptions[] = {
    {.name = "ChkWeights", .kind = kCheckBox, .caption = "Weights", .at = {120, 1920, 1200, 285}},
    {.name = "cboWeights", .kind = kComboBox, .at = {1500, 1905, 1200, 315}, .visible = false, .fill = kDataColumns},
    {.name = "Chkfilter", .kind = kCheckBox, .caption = "Filter", .at = {120, 2340, 1200, 285}},
    {.name = "CboFilter", .kind = kComboBox, .at = {1500, 2325, 1200, 315}, .visible = false, .fill = kDataColumns},
    {.name = "lblChartType", .kind = kLabel, .caption = "Chart type", .at = {120, 2760, 2400, 255}},
    {.name = "cboChartType", .kind = kComboBox, .at = {120, 3015, 2400, 315}, .value = "Bar", .items = kChartTypeItems,
     .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "lblTitle", .kind = kLabel, .caption = "Title", .at = {120, 3450, 2400, 255}},
    {.name = "txtTitle", .kind = kTextBox, .at = {120, 3705, 5280, 315}, .toolTip = "Plot title",
     .maxLength = kPlotTitleLength},
};

// The places of the buttons count from the corner of the frame, not of the form. Their index picks
// the word in kFrequencyWords, so 1 gives ";COUnt" and 2 gives ";PERcent".
constexpr ControlRow kFrequencyOwn[] = {
    {.name = "chkBy", .kind = kCheckBox, .caption = "Cluster by", .at = {120, 1500, 1380, 285}},
    {.name = "cboCluster", .kind = kComboBox, .at = {1500, 1485, 1200, 315}, .visible = false, .fill = kFactors},
    {.name = "fraBarStats", .kind = kFrame, .caption = "Display", .at = {2760, 120, 2640, 1080}},
    InGroup("fraBarStats"),
    {.name = "optStat", .kind = kOptionButton, .index = 1, .caption = "Number of cases", .at = {120, 300, 2400, 285}, .value = "1"},
    {.name = "optStat", .kind = kOptionButton, .index = 2, .caption = "% of cases", .at = {120, 630, 2400, 285}},
    EndGroup(),
};

// Each index here picks the entry of the same number in kSummaryWords, so a button added or moved
// needs the same change there. The buttons are 330 apart: number 9 lies at 300 + 8 x 330 = 2940
// and ends at 3225, inside the frame's height of 3360.
constexpr ControlRow kSummaryOwn[] = {
    {.name = "lblVariant", .kind = kLabel, .caption = "Summary Variable", .at = {120, 780, 2400, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 1035, 2400, 315}, .fill = kDataColumns},
    {.name = "chkBy", .kind = kCheckBox, .caption = "Cluster by:", .at = {120, 1500, 1380, 285}},
    {.name = "cboCluster", .kind = kComboBox, .at = {1500, 1485, 1200, 315}, .visible = false, .fill = kFactors},
    {.name = "fraBarStats", .kind = kFrame, .caption = "Summary statistic", .at = {2760, 120, 2640, 3360}},
    InGroup("fraBarStats"),
    {.name = "optStat", .kind = kOptionButton, .index = 1, .caption = "Number of cases", .at = {120, 300, 2400, 285}},
    {.name = "optStat", .kind = kOptionButton, .index = 2, .caption = "% of cases", .at = {120, 630, 2400, 285}},
    {.name = "optStat", .kind = kOptionButton, .index = 3, .caption = "Total", .at = {120, 960, 2400, 285}},
    {.name = "optStat", .kind = kOptionButton, .index = 4, .caption = "Mean", .at = {120, 1290, 2400, 285}, .value = "1"},
    {.name = "optStat", .kind = kOptionButton, .index = 5, .caption = "Median", .at = {120, 1620, 2400, 285}},
    {.name = "optStat", .kind = kOptionButton, .index = 6, .caption = "Minimum", .at = {120, 1950, 2400, 285}},
    {.name = "optStat", .kind = kOptionButton, .index = 7, .caption = "Maximum", .at = {120, 2280, 2400, 285}},
    {.name = "optStat", .kind = kOptionButton, .index = 8, .caption = "Variance", .at = {120, 2610, 2400, 285}},
    {.name = "optStat", .kind = kOptionButton, .index = 9, .caption = "Std Deviation", .at = {120, 2940, 2400, 285}},
    EndGroup(),
};

constexpr auto kFrequencyControls = ui::Joined(kCategory, kFrequencyOwn, kOptions);
constexpr auto kSummaryControls = ui::Joined(kCategory, kSummaryOwn, kOptions);

// Restored in this order, each raising its handler as the user's change would: the category
// empties the cluster list before the cluster comes back.
constexpr std::string_view kFrequencyKept[] = {
    "cboCategory", "cboCluster", "chkBy", "optStat", "ChkWeights", "Chkfilter", "cboWeights", "CboFilter",
    "cboChartType", "txtTitle",
};
// The data column may come first because no rule refills another list from it. The category must
// still precede the cluster: with X1(Site) and X2(Year) kept, restoring the year first would lose
// it when the site is set.
constexpr std::string_view kSummaryKept[] = {
    "cboData", "cboCategory", "cboCluster", "chkBy", "optStat", "ChkWeights", "Chkfilter", "cboWeights", "CboFilter",
    "cboChartType", "txtTitle",
};

// Choosing X1(Site) as category takes it out of the cluster list and empties a cluster already
// chosen. A hidden list has no say in the command, since the builder looks at the tick of its box
// first.
constexpr FormRule kShowing[] = {
    EchoesNoCaption(),
    RefillLeavingOut("cboCluster", "cboCategory"),
    ShowWhileTicked("chkBy", "cboCluster"),
    ShowWhileTicked("ChkWeights", "cboWeights"),
    ShowWhileTicked("Chkfilter", "CboFilter"),
};
// Only the category is required, as the builder leaves out an empty cluster, weights or filter.
// Whether a typed text names a real column is left to the builder, which refuses it at OK.
constexpr FormRule kFrequencyOk[] = {OkWhileFilled("cboCategory")};
// A summary needs its data column whatever statistic was clicked.
constexpr FormRule kSummaryOk[] = {OkWhileFilled("cboCategory|cboData")};
constexpr auto kFrequencyRules = ui::Joined(kFrequencyOk, kShowing);
constexpr auto kSummaryRules = ui::Joined(kSummaryOk, kShowing);
// clang-format on

}  // namespace

// With constinit the build fails unless the whole form is a compile-time constant, so code that
// runs during start-up can read it whatever the order in which files are initialised.
constinit const DialogueForm kFrequencyChartForm = {.name = "dlg_FrequencyChart",
                                                    .caption = "Frequency Chart",
                                                    .size = {0, 0, 6960, 4560},
                                                    .controls = kFrequencyControls,
                                                    .kept = kFrequencyKept,
                                                    .rules = kFrequencyRules,
                                                    .build = FrequencyChartCommand};

// The same size serves both: the taller statistics frame ends at 120 + 3360 = 3480, above the
// title box, which runs from 3705 to 4020 in a height of 4560.
constinit const DialogueForm kSummaryChartForm = {.name = "dlg_SummaryChart",
                                                  .caption = "Summary Chart",
                                                  .size = {0, 0, 6960, 4560},
                                                  .controls = kSummaryControls,
                                                  .kept = kSummaryKept,
                                                  .rules = kSummaryRules,
                                                  .build = SummaryChartCommand};

}  // namespace tolvar::dialogues::graphics
