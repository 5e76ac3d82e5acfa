/*
 * Describes the General tables dialogue as compile-time data: rows that place the controls, the
 * names whose values are kept between openings, and rules that tie controls together. Rows, kept
 * names and rules refer to one another by control name, so a renamed control has to change in all
 * three. The text chosen in CboStatistics decides which options frame is shown, and Add Statistic
 * turns those options into an entry in lstExisting. The entries in turn decide whether Clear
 * Statistics is enabled and, with the factors, whether OK is. On OK, the values go to the builder
 * named in the form at the end.
 */
#include "frontend/dialogues/tables/general/general_tables_form.h"

#include "frontend/dialogues/tables/general/general_tables_command.h"

namespace tolvar::dialogues::tables {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Factors", .at = {120, 0, 1800, 240}},
    {.name = "txtFactor", .kind = kTextBox, .at = {120, 240, 1485, 315}},
    {.name = "cmdFactor", .kind = kCommandButton, .caption = "<", .at = {1605, 240, 315, 315}},
    {.name = "lstFactor", .kind = kListBox, .at = {120, 555, 1800, 2325}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true, .factor = true}},

    {.name = "fraStatistics", .kind = kFrame, .caption = "    Summary Columns               Summary Statistic", .at = {2040, 0, 5400, 2880}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 270, 1485, 315}, .in = "fraStatistics"},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {1605, 270, 315, 315}, .in = "fraStatistics"},
    {.name = "lstData", .kind = kListBox, .at = {120, 585, 1800, 1650}, .in = "fraStatistics", .select = MultiSelect::Extended,
     .fill = Columns{.withData = true, .factor = false}},
    {.name = "CboStatistics", .kind = kComboBox, .at = {2040, 270, 1380, 315}, .in = "fraStatistics", .value = "Counts",
     .items = "Counts|Percentages|Totals|Averages|Extremes|Spread|Percentiles|Proportions", .comboStyle = ComboStyle::DropDownList},
    {.name = "FraStatistic", .kind = kFrame, .index = 0, .caption = "Counts", .at = {3480, 270, 1860, 1995}, .in = "fraStatistics", .visible = false},
    {.name = "OptCounts", .kind = kOptionButton, .index = 0, .caption = "Non-missing", .at = {120, 270, 1620, 285}, .in = "FraStatistic", .inIndex = 0, .value = "1"},
    {.name = "OptCounts", .kind = kOptionButton, .index = 1, .caption = "Missing", .at = {120, 570, 1620, 285}, .in = "FraStatistic", .inIndex = 0},
    {.name = "OptCounts", .kind = kOptionButton, .index = 2, .caption = "All", .at = {120, 870, 1620, 285}, .in = "FraStatistic", .inIndex = 0},
    {.name = "FraStatistic", .kind = kFrame, .index = 1, .caption = "Type of percentage", .at = {3480, 270, 1860, 1995}, .in = "fraStatistics", .visible = false},
    {.name = "optOverall", .kind = kOptionButton, .index = 0, .caption = "Overall", .at = {120, 270, 1620, 285}, .in = "FraStatistic", .inIndex = 1, .value = "1"},
    {.name = "optOverall", .kind = kOptionButton, .index = 1, .caption = "Factor", .at = {120, 570, 1620, 285}, .in = "FraStatistic", .inIndex = 1},
    {.name = "cboTotal", .kind = kComboBox, .at = {120, 900, 1320, 315}, .in = "FraStatistic", .inIndex = 1, .visible = false},
    {.name = "FraStatistic", .kind = kFrame, .index = 2, .caption = "Dummy 2", .at = {3480, 270, 1860, 1995}, .in = "fraStatistics", .visible = false},
    {.name = "FraStatistic", .kind = kFrame, .index = 3, .caption = "Average", .at = {3480, 270, 1860, 1995}, .in = "fraStatistics", .visible = false},
    {.name = "OptAverage", .kind = kOptionButton, .index = 0, .caption = "Means", .at = {120, 270, 1620, 285}, .in = "FraStatistic", .inIndex = 3, .value = "1"},
    {.name = "OptAverage", .kind = kOptionButton, .index = 1, .caption = "Medians", .at = {120, 570, 1620, 285}, .in = "FraStatistic", .inIndex = 3},
    {.name = "FraStatistic", .kind = kFrame, .index = 4, .caption = "Extreme", .at = {3480, 270, 1860, 1995}, .in = "fraStatistics", .visible = false},
    {.name = "OptExtreme", .kind = kOptionButton, .index = 0, .caption = "Minima", .at = {120, 270, 1620, 285}, .in = "FraStatistic", .inIndex = 4},
    {.name = "OptExtreme", .kind = kOptionButton, .index = 1, .caption = "Maxima", .at = {120, 570, 1620, 285}, .in = "FraStatistic", .inIndex = 4, .value = "1"},
    {.name = "FraStatistic", .kind = kFrame, .index = 5, .caption = "Measure of spread", .at = {3480, 270, 1860, 1995}, .in = "fraStatistics", .visible = false},
    {.name = "OptSpread", .kind = kOptionButton, .index = 0, .caption = "Variances", .at = {120, 270, 1620, 285}, .in = "FraStatistic", .inIndex = 5,
     .toolTip = "Variances.  They are the square of the standard deviations."},
    {.name = "OptSpread", .kind = kOptionButton, .index = 1, .caption = "St. Devs", .at = {120, 570, 1620, 285}, .in = "FraStatistic", .inIndex = 5, .value = "1",
     .toolTip = "Standard deviations.  The divisor is always (n-1)."},
    {.name = "OptSpread", .kind = kOptionButton, .index = 2, .caption = "IQRs", .at = {120, 870, 1620, 285}, .in = "FraStatistic", .inIndex = 5,
     .toolTip = "Inter-quartlie ranges.  The 75% points minus the 25% points."},
    {.name = "OptSpread", .kind = kOptionButton, .index = 3, .caption = "Ranges", .at = {120, 1170, 1620, 285}, .in = "FraStatistic", .inIndex = 5},
    {.name = "FraStatistic", .kind = kFrame, .index = 6, .caption = "Percentile", .at = {3480, 270, 1860, 1995}, .in = "fraStatistics", .visible = false},
    {.name = "Label3", .kind = kLabel, .caption = ">0% and <100%", .at = {120, 300, 1380, 240}, .in = "FraStatistic", .inIndex = 6},
    {.name = "txtPercentile", .kind = kTextBox, .at = {120, 570, 900, 315}, .in = "FraStatistic", .inIndex = 6, .number = OwnNumberRule()},
    {.name = "FraStatistic", .kind = kFrame, .index = 7, .caption = "Value", .at = {3480, 270, 1860, 1995}, .in = "fraStatistics", .visible = false},
    {.name = "chkProb", .kind = kCheckBox, .index = 0, .caption = "<", .at = {120, 300, 480, 285}, .in = "FraStatistic", .inIndex = 7,
     .toolTip = "If unchecked then statistic is the proportion or percentage greater than or equal to the given value."},
    {.name = "txtProb", .kind = kTextBox, .at = {600, 270, 840, 315}, .in = "FraStatistic", .inIndex = 7, .number = OwnNumberRule()},
    {.name = "chkProb", .kind = kCheckBox, .index = 1, .caption = "%", .at = {120, 660, 600, 285}, .in = "FraStatistic", .inIndex = 7,
     .toolTip = "If unchecked then statistic is the proportion of values, i.e. the result is between 0 and 1."},
    {.name = "ChkWeights", .kind = kCheckBox, .caption = "Weights", .at = {120, 2400, 1140, 285}, .in = "fraStatistics"},
    {.name = "cboWeights", .kind = kComboBox, .at = {1260, 2370, 2280, 315}, .in = "fraStatistics", .visible = false,
     .fill = Columns{.withData = true, .factor = false}},
    {.name = "CmdAdd", .kind = kCommandButton, .caption = "Add Statistic", .at = {3660, 2340, 1620, 375}, .in = "fraStatistics"},

    {.name = "lblExisting", .kind = kLabel, .caption = "Existing Statistics", .at = {120, 3000, 3000, 240}},
    {.name = "lstExisting", .kind = kListBox, .at = {120, 3240, 5400, 1200}, .cellValues = true},
    {.name = "CmdClear", .kind = kCommandButton, .caption = "Clear Statistics", .at = {5640, 3240, 1800, 375}, .enabled = false},

    {.name = "fraDisplay", .kind = kFrame, .caption = "Two-way table(s)", .at = {120, 4560, 3000, 1320}},
    {.name = "Label4", .kind = kLabel, .caption = "Decimals", .at = {120, 300, 1680, 240}, .in = "fraDisplay"},
    {.name = "txtDecimal", .kind = kTextBox, .at = {1920, 270, 420, 285}, .in = "fraDisplay", .value = "1",
     .number = ReadNumber("The number of decimal places")},
    {.name = "UpDown8", .kind = kUpDown, .index = 0, .at = {2340, 270, 240, 285}, .in = "fraDisplay", .range = {0, 5}, .buddy = "txtDecimal"},
    {.name = "chkMargin", .kind = kCheckBox, .caption = "Display margins", .at = {120, 930, 2760, 285}, .in = "fraDisplay", .value = "1"},
    {.name = "lblNumColFac", .kind = kLabel, .caption = "Column Factors", .at = {120, 630, 1680, 240}, .in = "fraDisplay"},
    {.name = "txtNumColFac", .kind = kTextBox, .at = {1920, 600, 420, 285}, .in = "fraDisplay", .value = "1", .number = ReadNumber("The number of column factors")},
    {.name = "UpDown8", .kind = kUpDown, .index = 1, .at = {2340, 600, 240, 285}, .in = "fraDisplay", .range = {0, 20}, .buddy = "txtNumColFac"},
    {.name = "lblTitle", .kind = kLabel, .caption = "Title", .at = {4920, 4620, 600, 240}},
    {.name = "txtTitle", .kind = kTextBox, .at = {4920, 4860, 2460, 315}},
    {.name = "FraTableNumber", .kind = kFrame, .caption = "Table Number", .at = {3240, 4560, 1560, 1320}},
    {.name = "ChkTableNumber", .kind = kCheckBox, .caption = "Include", .at = {120, 300, 1440, 285}, .in = "FraTableNumber", .value = "1"},
    {.name = "ChkTableNumberReset", .kind = kCheckBox, .caption = "Reset", .at = {120, 660, 1440, 285}, .in = "FraTableNumber"},
    {.name = "Chkfilter", .kind = kCheckBox, .caption = "Filter", .at = {4920, 5370, 900, 285}},
    {.name = "CboFilter", .kind = kComboBox, .at = {5880, 5340, 1500, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = false}},
    {.name = "chkMiss", .kind = kCheckBox, .caption = "Options for missing data", .at = {5640, 3720, 3000, 285},
     .toolTip = "Choose between nomitting the row in the table, or just ignoring the observation"},
    {.name = "fraMiss", .kind = kFrame, .caption = "Omit missing row", .at = {7440, 4080, 1740, 1320}, .visible = false},
    {.name = "chkMissOpt", .kind = kCheckBox, .index = 0, .at = {120, 300, 300, 285}, .in = "fraMiss", .value = "1",
     .toolTip = "If unchecked then the row is still included for other summaries in the same table"},
    {.name = "LblMiss", .kind = kLabel, .index = 0, .caption = " * ", .at = {480, 330, 600, 240}, .in = "fraMiss"},
    {.name = "chkMissOpt", .kind = kCheckBox, .index = 1, .at = {120, 630, 300, 285}, .in = "fraMiss",
     .toolTip = "If unchecked then the row is still included for other summaries in the same table"},
    {.name = "LblMiss", .kind = kLabel, .index = 1, .caption = " **", .at = {480, 660, 600, 240}, .in = "fraMiss"},
    {.name = "chkMissOpt", .kind = kCheckBox, .index = 2, .at = {120, 960, 300, 285}, .in = "fraMiss",
     .toolTip = "If unchecked then the row is still included for other summaries in the same table"},
    {.name = "LblMiss", .kind = kLabel, .index = 2, .caption = " ***", .at = {480, 990, 600, 240}, .in = "fraMiss"},
};

// Restored in this order. The spinners are not kept: their boxes are.
constexpr std::string_view kKept[] = {
    "txtData", "txtFactor", "CboStatistics", "optOverall", "cboTotal", "txtProb", "chkProb", "OptSpread", "OptAverage",
    "OptExtreme", "txtPercentile", "chkMiss", "lstExisting", "txtTitle", "chkMargin", "txtDecimal", "txtNumColFac",
    "cboWeights", "ChkWeights", "OptCounts", "Chkfilter", "CboFilter", "chkMissOpt", "ChkTableNumber",
};
// The options of the chosen category; the missing kinds beyond the first follow the worksheet's
// codes (dlg_GeneralTables).
constexpr FormRule kRules[] = {
    EmptyWhenUnlisted("txtFactor", "lstFactor"),
    EmptyWhenUnlisted("txtData", "lstData"),
    // Every opening numbers the table and does not restart the numbers, whatever was kept.
    ui::SetAtOpening(Condition{}, "ChkTableNumberReset", "0"),
    ui::SetAtOpening(Condition{}, "ChkTableNumber", "1"),
    PickInto("txtFactor", "lstFactor", "cmdFactor"),
    ShowWhileTicked("ChkWeights", "cboWeights"),
    ShowWhileTicked("Chkfilter", "CboFilter"),
    ShowWhile(Equals("CboStatistics", "Counts"), "FraStatistic0"),
    ShowWhile(Equals("CboStatistics", "Percentages"), "FraStatistic1"),
    ShowWhile(Equals("CboStatistics", "Totals"), "FraStatistic2"),
    ShowWhile(Equals("CboStatistics", "Averages"), "FraStatistic3"),
    ShowWhile(Equals("CboStatistics", "Extremes"), "FraStatistic4"),
    ShowWhile(Equals("CboStatistics", "Spread"), "FraStatistic5"),
    ShowWhile(Equals("CboStatistics", "Percentiles"), "FraStatistic6"),
    ShowWhile(Equals("CboStatistics", "Proportions"), "FraStatistic7"),
    ShowWhileChosen("optOverall", 1, "cboTotal"),
    ShowWhileTicked("chkMiss", "fraMiss"),
    EnableWhile(When(GeneralTablesHasEntries), "CmdClear"),
    OkWhile(When(GeneralTablesOkEnabled)),
};
// clang-format on

}  // namespace

// The eight FraStatistic frames share one rectangle and start hidden, so the rules must show just
// one at a time. They compare the text of CboStatistics, so an item reworded in its list but not
// in its rule would leave no frame showing. With "Spread" chosen, FraStatistic5 appears with
// OptSpread 1, St. Devs, already picked. Rules append the index to the name, while the kept list
// gives the bare name for a whole indexed group. constinit makes the compiler reject any
// initialiser that needs run-time work, so code running during static initialisation can already
// use the form.
constinit const DialogueForm kGeneralTablesForm = {.name = "dlg_GeneralTables",
                                                   .caption = "General tables",
                                                   .size = {0, 0, 9360, 6450},
                                                   .controls = kControls,
                                                   .kept = kKept,
                                                   .rules = kRules,
                                                   .build = GeneralTablesCommand};

}  // namespace tolvar::dialogues::tables
