/*
 * Describes a dialogue as constant tables and leaves the work of running it to the form support
 * code. The controls, the names of the values to keep and the rules are joined in one form object
 * with the function that builds the command. As control values change, the rules ask small
 * functions here what to show, enable, list or propose. Those functions hold no state: each works
 * from the values, and where needed the worksheet, passed to it. Controls are tied together by
 * name strings alone, so a renamed control must be renamed in the tables, the predicates and the
 * list of proposal sources together.
 */
#include "frontend/dialogues/climatic/summary/summary_form.h"

#include <optional>
#include <string>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::climatic {
namespace {

// Blanks are trimmed first, so a box holding only spaces counts as no factor. Any other text
// counts as one, even a column that is not a factor: with X1 typed here this is false, the Level
// box stays enabled, and the refusal comes only when OK builds the command.
bool NoFactor(const ControlValues& v) { return conv::TrimBlanks(v.Text("cboByFactor")).empty(); }
// Wider than NoFactor: it also holds when a factor is given but only one of its levels is
// summarised. With X71(Month) and level Mar, NoFactor is false, so the day boxes stay hidden,
// while this is true, so the layout and the new worksheet are disabled. Rules must pick between
// the two with that case in mind.
bool Annual(const ControlValues& v) { return SummaryIsAnnual(v); }
// Plots are of annual values of more than one year; a histogram of more than ten.
bool PlotsPossible(const ControlValues& v) { return SummaryIsAnnual(v) && CountElements(v.Text("txtData")) > 1; }
// The count is of the data columns named, one for each year: X1-X10 gives 10 and fails, X1-X11
// gives 11 and passes. Whether the summary is annual is not tested here; that is left to the rules
// on ChkGraph, whose tick shows the frame holding the histogram box.
bool MoreThanTenYears(const ControlValues& v) { return CountElements(v.Text("txtData")) > 10; }

// The result columns proposed for the data, the statistic, the factor and level, the layout and
// the worksheet (ProposeSummaryColumns).
std::optional<std::string> SummaryResultColumns(const CommandInputs& in) {
  // Only the column list is taken; the tooltip made with it is dropped here. When too few columns
  // are free the result is an empty string, not an absent value, so the box is emptied and
  // OkWhileFilled turns OK off. X1-X70 by X72(Dekad) in a worksheet with 26 free columns ends that
  // way.
  return ProposeSummaryColumns(in.values, in.worksheet).into;
}
// The day lists: the data columns of one value for each column the data box names.
std::optional<ListOffer> DayColumns(const CommandInputs& in) {
  // The number of years is read from the data box and not from the worksheet, because each data
  // column is one year: X1-X30 gives 30.
  const std::int32_t years = CountElements(in.values.Text("txtData"));
  // Without data columns there is no length to match, so an offer with no items is returned before
  // the worksheet is searched.
  if (years <= 0) return ListOffer{};
  // The length filter matters because a day column gives each year its own day, one value for each
  // data column. With X1-X30 chosen, a column Start of 30 values is offered, and factor columns of
  // another length are left out.
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = true, .length = years})};
}

// The fill of the list that data columns are picked from. The list of result columns has its own
// fill with withData false, and the factor list adds the factor condition, so a change here
// touches the data list alone.
constexpr ListFill kFilledColumns = Columns{.withData = true, .select = -1};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "TabOne1", .kind = kTabContainer, .caption = "&Main|&Options|&Plot", .at = {120, 120, 8640, 5640}},

    InGroup("TabOne1", 0),
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2400, 240}},
    {.name = "lstData", .kind = kListBox, .at = {120, 360, 2400, 2160}, .select = ui::MultiSelect::Extended,
     .fill = kFilledColumns},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2640, 360, 375, 315}},
    {.name = "txtData", .kind = kTextBox, .at = {3120, 360, 5280, 315}},
    {.name = "lblBy", .kind = kLabel, .caption = "Factor", .at = {3120, 780, 1500, 240}},
    {.name = "cboByFactor", .kind = kComboBox, .at = {3120, 1020, 2400, 315},
     .fill = Columns{.withData = true, .factor = true, .select = -1}},
    {.name = "chkFor", .kind = kCheckBox, .caption = "Level", .at = {5640, 1035, 900, 285}},
    {.name = "cboByValue", .kind = kComboBox, .at = {6600, 1020, 1800, 315}, .visible = false,
     .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "fraSummary", .kind = kFrame, .caption = "Summary", .at = {3120, 1500, 3000, 2160}},
    {.name = "FraTranspose", .kind = kFrame, .caption = "Layout by:", .at = {6240, 1500, 2160, 1020}},
    {.name = "ChkGraph", .kind = kCheckBox, .caption = "Plot", .at = {6360, 2760, 1800, 285}},
    {.name = "lblInto", .kind = kLabel, .caption = "Summarise into", .at = {120, 2700, 2400, 240}},
    {.name = "lstInto", .kind = kListBox, .at = {120, 2940, 2400, 1920}, .select = ui::MultiSelect::Extended,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {2640, 3720, 375, 315}},
    {.name = "txtInto", .kind = kTextBox, .at = {3120, 3720, 5280, 315}},
    {.name = "fraWs", .kind = kFrame, .caption = "Worksheet", .at = {3120, 4140, 5280, 900}},
    EndGroup(),
    InGroup("fraSummary"),
    {.name = "optSummary", .kind = kOptionButton, .index = 0, .caption = "Totals", .at = {120, 270, 1320, 285}, .value = "1"},
    {.name = "optSummary", .kind = kOptionButton, .index = 1, .caption = "Means", .at = {120, 570, 1320, 285}},
    {.name = "optSummary", .kind = kOptionButton, .index = 2, .caption = "Minima", .at = {120, 870, 1320, 285}},
    {.name = "optSummary", .kind = kOptionButton, .index = 3, .caption = "Maxima", .at = {120, 1170, 1320, 285}},
    {.name = "optSummary", .kind = kOptionButton, .index = 4, .caption = "Medians", .at = {120, 1470, 1320, 285}},
    {.name = "optSummary", .kind = kOptionButton, .index = 5, .caption = "Counts", .at = {1560, 270, 1320, 285}},
    {.name = "optSummary", .kind = kOptionButton, .index = 6, .caption = "Std. Dev.", .at = {1560, 570, 1320, 285}},
    {.name = "optSummary", .kind = kOptionButton, .index = 7, .caption = "Missing", .at = {1560, 870, 1320, 285}},
    {.name = "optSummary", .kind = kOptionButton, .index = 8, .caption = "Proportion", .at = {1560, 1170, 1320, 285}},
    {.name = "optSummary", .kind = kOptionButton, .index = 9, .caption = "Percentile", .at = {1560, 1470, 1320, 285}},
    {.name = "txtPercentiles", .kind = kTextBox, .at = {1560, 1770, 1200, 285}, .visible = false,
     .number = ServerNumber()},
    InGroup("FraTranspose"),
    {.name = "OptTranspose", .kind = kOptionButton, .index = 0, .caption = "Year", .at = {120, 300, 1920, 285}, .value = "1"},
    {.name = "OptTranspose", .kind = kOptionButton, .index = 1, .caption = "Period", .at = {120, 630, 1920, 285}},
    InGroup("fraWs"),
    {.name = "optWs", .kind = kOptionButton, .index = 0, .caption = "Same", .at = {120, 270, 1080, 285}, .value = "1"},
    {.name = "optWs", .kind = kOptionButton, .index = 1, .caption = "New", .at = {120, 570, 1080, 285},
     .toolTip = "The summary can be written directly to a new worksheet"},
    {.name = "txtImportFile", .kind = kTextBox, .at = {1320, 270, 2640, 315}, .visible = false,
     .toolTip = "Ensure it is a NEW worksheet. The summary is written to X1 ... and will overwrite any existing contents"},
    {.name = "cmdBrowseImport", .kind = kCommandButton, .caption = "Browse", .at = {4080, 255, 1080, 345}, .visible = false},
    EndGroup(),

    InGroup("TabOne1", 1),
    {.name = "lblStartDay", .kind = kLabel, .caption = "Starting day", .at = {120, 300, 1500, 240}},
    {.name = "cboStartDay", .kind = kComboBox, .at = {1740, 255, 2400, 315},
     .toolTip = "The starting day number, or a column of starting days in each year", .number = OwnNumberRule()},
    {.name = "lblEndDay", .kind = kLabel, .caption = "Ending day", .at = {120, 720, 1500, 240}},
    {.name = "cboEndDay", .kind = kComboBox, .at = {1740, 675, 2400, 315},
     .toolTip = "The ending day number, or a column of ending days in each year", .number = OwnNumberRule()},
    {.name = "chkRestrict", .kind = kCheckBox, .caption = "Restrict data values", .at = {120, 1200, 2640, 285}},
    {.name = "lblRestrictBegin", .kind = kLabel, .caption = "between", .at = {360, 1620, 900, 240}, .visible = false},
    {.name = "txtRestrictBegin", .kind = kTextBox, .at = {1320, 1575, 1200, 315}, .visible = false,
     .toolTip = "Only observations greater than this value are included in the summary", .number = ServerNumber()},
    {.name = "lblRestrictEnd", .kind = kLabel, .caption = "and", .at = {2640, 1620, 540, 240}, .visible = false},
    {.name = "txtRestrictEnd", .kind = kTextBox, .at = {3240, 1575, 1200, 315}, .visible = false,
     .toolTip = "This is optional. If given then it is the upper limit for values in the summary",
     .number = ServerNumber()},
    {.name = "chkMiss", .kind = kCheckBox, .caption = "Missing values", .at = {120, 2100, 2640, 285},
     .toolTip = "Check if special action is to be taken for missing (or trace) values.  Default is for missing "
                "summary only if ALL values are missing."},
    {.name = "fraMiss", .kind = kFrame, .at = {360, 2460, 4320, 780}, .visible = false,
     .toolTip = "If this number, or more, are missing, the summary is set to missing."},
    InGroup("fraMiss"),
    {.name = "lblMIss", .kind = kLabel, .caption = "Maximum Number <", .at = {120, 300, 2040, 240}},
    {.name = "txtNomiss", .kind = kTextBox, .at = {2280, 255, 900, 315},
     .toolTip = "Leave blank for default. 1 to give missing summary value if 1 or more are missing",
     .number = ReadNumber("The maximum number missing").AsTyped().When(Ticked("chkMiss"))},
    // The recodes of the three missing-value codes: their meaning in the command is not settled,
    // so they stay out of sight and out of the command.
    {.name = "lblRecode", .kind = kLabel, .caption = "Recode", .at = {3300, 60, 900, 240}, .visible = false},
    {.name = "Label1", .kind = kLabel, .caption = " *      **     ***", .at = {3300, 60, 900, 240}, .visible = false},
    {.name = "txtMiss", .kind = kTextBox, .index = 0, .at = {3300, 300, 300, 315}, .value = "*", .visible = false,
     .toolTip = "Treated as missing"},
    {.name = "txtMiss", .kind = kTextBox, .index = 1, .at = {3600, 300, 300, 315}, .value = "**", .visible = false,
     .toolTip = "Normally trace and ignored. Recode to 0.01as a small amount or to * to make missing"},
    {.name = "txtMiss", .kind = kTextBox, .index = 2, .at = {3900, 300, 300, 315}, .value = "***", .visible = false,
     .toolTip = "Normally code for Feb 29. Usually leave. Change to * to treat as missing"},
    EndGroup(),

    InGroup("TabOne1", 2),
    {.name = "FraGraph", .kind = kFrame, .caption = "Type of plot", .at = {120, 240, 3600, 1680}, .visible = false},
    InGroup("FraGraph"),
    {.name = "chkGraphType", .kind = kCheckBox, .index = 0, .caption = "Time Series", .at = {240, 300, 3120, 285}, .value = "1"},
    {.name = "chkGraphType", .kind = kCheckBox, .index = 1, .caption = "Stem and Leaf", .at = {240, 630, 3120, 285}},
    {.name = "chkGraphType", .kind = kCheckBox, .index = 2, .caption = "Boxplot", .at = {240, 960, 3120, 285}},
    {.name = "chkGraphType", .kind = kCheckBox, .index = 3, .caption = "Histogram", .at = {240, 1290, 3120, 285}},
    EndGroup(),
};

// The values that come back at the next showing. The result columns are left out on purpose of the
// proposal: they depend on which columns are free by then, so txtInto is worked out afresh from
// the values restored here. The new worksheet's file name is not kept either. An option or check
// array is listed once, by its name without an index.
constexpr std::string_view kKept[] = {
    "txtData", "optSummary", "cboByFactor", "chkMiss", "txtNomiss", "txtMiss", "optWs", "chkRestrict",
    "txtRestrictBegin", "txtRestrictEnd", "OptTranspose", "ChkGraph", "chkGraphType", "chkFor", "cboByValue",
    "cboStartDay", "cboEndDay", "txtPercentiles",
};

// A number at the end of a name picks one control of an array (optWs1), and the bare name takes
// them all. Disabling keeps a value, while SetAsItComesToHold changes it when its condition
// becomes true: ticking Level leaves Period chosen but disabled, whereas emptying the factor puts
// the layout back to Year. ChkGraph is unticked as well as disabled, since a tick left behind
// would keep FraGraph shown. A change in a proposal source overwrites columns typed by the user:
// X90 becomes X31-X60 when another statistic is chosen for X1-X30 by month.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    OkWhileFilled("txtData|txtInto"),
    DeriveFromProgram<SummaryResultColumns>("txtInto", kSummaryProposalSources),
    RefillFromProgram<DayColumns>("cboStartDay", "txtData"),
    RefillFromProgram<DayColumns>("cboEndDay", "txtData"),
    // The factor: its levels, one of them, and the days that only a summary without it takes.
    ListLevelsOf("cboByValue", "cboByFactor"),
    EnableWhile(Not(When(NoFactor)), "chkFor"),
    ShowWhileTicked("chkFor", "cboByValue"),
    ShowWhile(When(NoFactor), "lblStartDay|cboStartDay|lblEndDay|cboEndDay"),
    ui::SetAsItComesToHold(Not(When(NoFactor)), "cboStartDay|cboEndDay", ""),
    ui::SetAsItComesToHold(When(NoFactor), "OptTranspose0", "1"),
    ShowWhile(Chosen("optSummary", {8, 9}), "txtPercentiles"),
    // Summaries by a factor choose the layout and may go into a new worksheet; annual ones not.
    EnableWhile(Not(When(Annual)), "optWs1|OptTranspose"),
    ui::SetAsItComesToHold(When(Annual), "optWs0", "1"),
    ShowWhile(Chosen("optWs", 1), "txtImportFile|cmdBrowseImport"),
    ShowWhile(Not(Chosen("optWs", 1)), "lstInto|cmdInto"),
    EnableWhile(Not(Chosen("optWs", 1)), "txtInto"),
    // Plots of annual values.
    EnableWhile(When(PlotsPossible), "ChkGraph"),
    UntickWhile(Not(When(PlotsPossible)), "ChkGraph"),
    ShowWhileTicked("ChkGraph", "FraGraph"),
    EnableWhile(When(MoreThanTenYears), "chkGraphType3"),
    ShowWhileTicked("chkRestrict", "lblRestrictBegin|txtRestrictBegin|lblRestrictEnd|txtRestrictEnd"),
    ShowWhileTicked("chkMiss", "fraMiss"),
};
// clang-format on

}  // namespace

// With constinit the form must be initialised at compile time, so code that runs during start-up
// can use it whatever the order of the source files. Everything named in the tables must therefore
// stay a constant expression. The tab container ends at 8760 across and 5760 down, inside the
// 10320 by 6000 given here, so enlarging the pages means checking this size too. SummaryCommand is
// called for OK, and when it refuses, nothing is sent and the dialogue stays open.
constinit const DialogueForm kSummaryForm = {.name = "dlg_Summary",
                                             .caption = "Summary of daily data",
                                             .size = {0, 0, 10320, 6000},
                                             .controls = kControls,
                                             .kept = kKept,
                                             .rules = kRules,
                                             .build = SummaryCommand};

}  // namespace tolvar::dialogues::climatic
