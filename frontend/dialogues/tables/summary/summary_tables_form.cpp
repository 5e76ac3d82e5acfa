/*
 * Lays out the Summary Tables dialogue as constant data that one DialogueForm hands to the
 * dialogue support code. Controls, kept names and rules refer to each other by name, so a renamed
 * control must change in all three tables; "UpDown8(1)" names one element of an indexed group. The
 * index of a chkStats box identifies its statistic, not its place on the form: "%'s of total"
 * stands second but has index 9. Choices reach SummaryTablesCommand through these names and
 * indexes, so a box can be moved freely but not renumbered.
 */
#include "frontend/dialogues/tables/summary/summary_tables_form.h"

#include "frontend/dialogues/tables/summary/summary_tables_command.h"

namespace tolvar::dialogues::tables {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Factors", .at = {120, 0, 1500, 240}},
    {.name = "txtFactor", .kind = kTextBox, .at = {120, 240, 1185, 315}},
    {.name = "cmdFactor", .kind = kCommandButton, .caption = "<", .at = {1305, 240, 315, 315}},
    {.name = "lstFactor", .kind = kListBox, .at = {120, 555, 1500, 1095}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true, .factor = true}},
    {.name = "Label2", .kind = kLabel, .caption = "Summary columns", .at = {1920, 0, 1680, 240}},
    {.name = "txtData", .kind = kTextBox, .at = {1920, 240, 1185, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {3105, 240, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {1920, 555, 1500, 1095}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true, .factor = false}},
    {.name = "ChkWeights", .kind = kCheckBox, .caption = "Weights", .at = {600, 1750, 1200, 285}},
    {.name = "cboWeights", .kind = kComboBox, .at = {1920, 1720, 1500, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = false}},
    {.name = "Chkfilter", .kind = kCheckBox, .caption = "Filter", .at = {600, 2075, 1200, 285}},
    {.name = "CboFilter", .kind = kComboBox, .at = {1920, 2045, 1500, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = false}},

    {.name = "fraSummary", .kind = kFrame, .caption = "Summary statistics", .at = {3780, 20, 1980, 3315}},
    {.name = "chkStats", .kind = kCheckBox, .index = 0, .caption = "Totals", .at = {120, 270, 1700, 285}, .in = "fraSummary"},
    {.name = "chkStats", .kind = kCheckBox, .index = 9, .caption = "%'s of total", .at = {120, 570, 1700, 285}, .in = "fraSummary"},
    {.name = "chkStats", .kind = kCheckBox, .index = 1, .caption = "Means", .at = {120, 870, 1700, 285}, .in = "fraSummary"},
    {.name = "chkStats", .kind = kCheckBox, .index = 2, .caption = "Minima", .at = {120, 1170, 1700, 285}, .in = "fraSummary"},
    {.name = "chkStats", .kind = kCheckBox, .index = 3, .caption = "Lower Quartiles", .at = {120, 1470, 1820, 285}, .in = "fraSummary"},
    {.name = "chkStats", .kind = kCheckBox, .index = 4, .caption = "Medians", .at = {120, 1770, 1700, 285}, .in = "fraSummary"},
    {.name = "chkStats", .kind = kCheckBox, .index = 5, .caption = "Upper Quartiles", .at = {120, 2070, 1820, 285}, .in = "fraSummary"},
    {.name = "chkStats", .kind = kCheckBox, .index = 6, .caption = "Maxima", .at = {120, 2370, 1700, 285}, .in = "fraSummary"},
    {.name = "chkStats", .kind = kCheckBox, .index = 7, .caption = "St. Deviations", .at = {120, 2670, 1700, 285}, .in = "fraSummary"},
    {.name = "chkStats", .kind = kCheckBox, .index = 8, .caption = "Variances", .at = {120, 2970, 1700, 285}, .in = "fraSummary"},
    {.name = "chkCounts", .kind = kCheckBox, .caption = "Counts", .at = {3900, 3480, 1400, 285}},

    {.name = "fraDisplay", .kind = kFrame, .caption = "Two-way table(s)", .at = {0, 2450, 2220, 1365}},
    {.name = "Label4", .kind = kLabel, .caption = "Decimals", .at = {120, 300, 1440, 240}, .in = "fraDisplay"},
    {.name = "txtDecimal", .kind = kTextBox, .at = {1560, 270, 360, 285}, .in = "fraDisplay", .value = "1",
     .number = ReadNumber("The number of decimal places")},
    {.name = "UpDown8", .kind = kUpDown, .index = 0, .at = {1920, 270, 240, 285}, .in = "fraDisplay",
     .range = {0, 5}, .buddy = "txtDecimal"},
    {.name = "lblNumColFac", .kind = kLabel, .caption = "Column Factors", .at = {120, 630, 1440, 240}, .in = "fraDisplay"},
    {.name = "txtNumColFac", .kind = kTextBox, .at = {1560, 600, 360, 285}, .in = "fraDisplay", .value = "1", .number = ReadNumber("The number of column factors")},
    {.name = "UpDown8", .kind = kUpDown, .index = 1, .at = {1920, 600, 240, 285}, .in = "fraDisplay", .visible = false,
     .buddy = "txtNumColFac"},
    {.name = "chkMargin", .kind = kCheckBox, .caption = "Display margins", .at = {120, 960, 1980, 285}, .in = "fraDisplay", .value = "1"},
    {.name = "FraOneWay", .kind = kFrame, .caption = "One-way table", .at = {2280, 2450, 1440, 1365}},
    {.name = "OptOneWay", .kind = kOptionButton, .index = 0, .caption = "Hidden", .at = {120, 300, 1260, 285}, .in = "FraOneWay", .value = "1"},
    {.name = "OptOneWay", .kind = kOptionButton, .index = 1, .caption = "Dynamic", .at = {120, 630, 1260, 285}, .in = "FraOneWay"},
    {.name = "OptOneWay", .kind = kOptionButton, .index = 2, .caption = "Static", .at = {120, 960, 1260, 285}, .in = "FraOneWay"},
    {.name = "chkDataAsFactor", .kind = kCheckBox, .caption = "Treat data columns as a separate factor", .at = {0, 3960, 3960, 285}},
    {.name = "chkDataColumnWithMargin", .kind = kCheckBox, .caption = "With Margin", .at = {4020, 3960, 1500, 285}, .visible = false},
    // Right of the form's own width: seen while the form is widened for "Dynamic".
    {.name = "flgPreview", .kind = kGrid, .at = {7200, 120, 3675, 4200}, .visible = false, .grid = {.preview = true}},
};

// These are the controls that hold a user's choice: the check boxes, option buttons, text boxes
// and combo boxes of kControls. The groups chkStats and OptOneWay appear once, without an index,
// unlike the single element "UpDown8(1)" in the rules. The pick lists, their buttons, the spinners
// and the preview grid are left out, because what they do ends up in a text box or follows from
// other choices. A new input control needs its name here as well as in kControls.
constexpr std::string_view kKept[] = {
    "chkStats", "OptOneWay", "txtData", "txtFactor", "chkCounts", "chkMargin", "txtDecimal", "txtNumColFac",
    "cboWeights", "ChkWeights", "Chkfilter", "CboFilter", "chkDataAsFactor", "chkDataColumnWithMargin",
};
// The controls shown by a rule start with .visible = false in kControls, which agrees with the
// opening state: boxes unticked, no factor, "Hidden" chosen. The OK rule looks only at whether
// there is enough to tabulate; "Counts" alone is not enough, while 3 column factors for 2 factors
// leaves OK usable and is refused when pressed. With one summary column, Means alone proposes 1
// column factor and adding Medians proposes 0. Typing or stepping the spinner ends the proposals,
// but its top still applies: 2 becomes 1 when one factor remains.
constexpr FormRule kRules[] = {
    PickInto("txtFactor", "lstFactor", "cmdFactor"),
    PickInto("txtData", "lstData", "cmdData"),
    ShowWhileTicked("ChkWeights", "cboWeights"),
    ShowWhileTicked("Chkfilter", "CboFilter"),
    ShowWhileTicked("chkDataAsFactor", "chkDataColumnWithMargin"),
    OkWhile(When(SummaryTablesOkEnabled)),
    ProposeUntilChanged("txtNumColFac", ProposedColumnFactors),
    // The column factors go from 0 up to the number of factors, with the spinner only while
    // there is a factor.
    SpinUpTo("UpDown8(1)", SummaryFactorCount),
    ShowWhile(When(SummaryHasFactors), "UpDown8(1)"),
    EnableWhile(When(SummaryHasFactors), "txtNumColFac"),
    PreviewWhile(Chosen("OptOneWay", 1), "flgPreview"),
};
// clang-format on

}  // namespace

// The width of 7200 equals the left edge of flgPreview, so the grid begins exactly where the
// normal form ends; change the two together, or the preview overlaps the form or leaves a gap when
// it is widened. constinit makes the compiler reject an initialiser that needs code at start-up,
// so the form is ready before any dynamic initialisation in other files. The tables it refers to
// have static storage and last as long as the program.
constinit const DialogueForm kSummaryTablesForm = {.name = "dlg_SummaryTables",
                                                   .caption = "Summary Tables",
                                                   .size = {0, 0, 7200, 4900},
                                                   .controls = kControls,
                                                   .kept = kKept,
                                                   .rules = kRules,
                                                   .build = SummaryTablesCommand};

}  // namespace tolvar::dialogues::tables
