/*
 * Declares the chi-square dialogue as data: a table of controls, the names whose values are kept,
 * and the rules that tie the controls together, gathered into kChisquareForm with ChisquareCommand
 * as its builder. ChiLayout turns the choice in cboDataType into an index, and both the rules and
 * the builder go through it, so what shows and what is sent follow the same layout. The data boxes
 * txtData and cboData share one position, which works because the rules show them in different
 * layouts.
 */
#include "frontend/dialogues/statistics/descriptive/chisquare/chisquare_form.h"

namespace tolvar::dialogues::statistics {

// Gives the position of the chosen item in kChiLayouts: "Data Column and Two Factors" gives 1.
// Reordering that list would change the meaning of the numbers in the rules below and in the
// builder's switch.
int ChiLayout(const ControlValues& v) { return ChoiceAmong(v, "cboDataType", kChiLayouts); }

namespace {

// Shared by lstData and cboData, so a switch of layout offers the same columns.
constexpr ListFill kChiDataColumns = Columns{.withData = true, .select = -1};
// The first fill of both factor boxes; the refill rules below renew it when the boxes they depend
// on change.
constexpr ListFill kChiFactors = Columns{.withData = true, .factor = true, .select = -1};
// Shared by the five cboStatInto boxes, which list columns without data as places to save into.
constexpr ListFill kChiEmptyColumns = Columns{.withData = false, .select = -1};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label2", .kind = kLabel, .caption = "Layout of data", .at = {120, 120, 3360, 255}},
    {.name = "cboDataType", .kind = kComboBox, .at = {120, 375, 3360, 315}, .value = "Multiple Data Columns",
     .items = kChiLayouts, .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "lblData", .kind = kLabel, .caption = "Counts", .at = {120, 840, 3360, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 1095, 2940, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {3120, 1095, 360, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 1470, 3360, 1620}, .select = ui::MultiSelect::Extended,
     .fill = kChiDataColumns},
    {.name = "cboData", .kind = kComboBox, .at = {120, 1095, 3360, 315}, .visible = false, .fill = kChiDataColumns},
    {.name = "lblFactor", .kind = kLabel, .caption = "First factor", .at = {120, 1560, 3360, 255}, .visible = false},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1815, 3360, 315}, .visible = false, .fill = kChiFactors},
    {.name = "lblFactor2", .kind = kLabel, .caption = "Second factor", .at = {120, 2280, 3360, 255}, .visible = false},
    {.name = "cboFactor2", .kind = kComboBox, .at = {120, 2535, 3360, 315}, .visible = false, .fill = kChiFactors},

    {.name = "chkContinuity", .kind = kCheckBox, .caption = "Continuity correction", .at = {3720, 375, 3600, 285}},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save values", .at = {3720, 735, 3600, 285}},
    {.name = "fraSave", .kind = kFrame, .caption = "Save", .at = {3720, 1095, 3600, 2520}, .visible = false},
    InGroup("fraSave"),
    {.name = "Label1", .kind = kLabel, .caption = "Save in", .at = {2160, 360, 1320, 255}},
    {.name = "chkStats", .kind = kCheckBox, .index = 0, .caption = "Expected values", .at = {120, 660, 1980, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 0, .at = {2160, 645, 1320, 315}, .visible = false, .fill = kChiEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 1, .caption = "Residuals", .at = {120, 1005, 1980, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 1, .at = {2160, 990, 1320, 315}, .visible = false, .fill = kChiEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 2, .caption = "Counts", .at = {120, 1350, 1980, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 2, .at = {2160, 1335, 1320, 315}, .visible = false, .fill = kChiEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 3, .caption = "Rows", .at = {120, 1695, 1980, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 3, .at = {2160, 1680, 1320, 315}, .visible = false, .fill = kChiEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 4, .caption = "Columns", .at = {120, 2040, 1980, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 4, .at = {2160, 2025, 1320, 315}, .visible = false, .fill = kChiEmptyColumns},
    EndGroup(),
};

// Restored in this order, each raising its rules: the data column refills the first factor's
// list before the first factor comes back, the first factor the second's.
constexpr std::string_view kKept[] = {
    "cboData", "txtData", "cboDataType", "cboFactor", "cboFactor2", "chkSave", "chkStats", "chkContinuity",
};

// Layout -1 matches none of the layout conditions. OK needs only the data box of the current
// layout, so in layout 1 it is enabled with X4 in cboData and no factors, and the builder then
// refuses. The boxes enabled for layout 0 alone, chkStats2 to chkStats4, must stay the ones the
// builder clears from kChiCounts on. The second factor's list depends on the data column and the
// first factor, so a change of either refills it.
constexpr FormRule kRules[] = {
    // The layouts as a table: what shows, which save boxes count, the data labels.
    ShowWhile(InLayouts<ChiLayout, Layouts({0})>(), "txtData|cmdData|lstData"),
    ShowWhile(InLayouts<ChiLayout, Layouts({1, 2})>(), "cboData"),
    ShowWhile(InLayouts<ChiLayout, Layouts({1})>(), "lblFactor|cboFactor|lblFactor2|cboFactor2"),
    EnableWhile(InLayouts<ChiLayout, Layouts({0})>(), "chkStats2|chkStats3|chkStats4"),
    CaptionWhile(InLayouts<ChiLayout, Layouts({0})>(), "lblData", "Data columns"),
    CaptionWhile(InLayouts<ChiLayout, Layouts({1})>(), "lblData", "Data column"),
    CaptionWhile(InLayouts<ChiLayout, Layouts({2})>(), "lblData", "Column of counts"),
    CaptionWhile(InLayouts<ChiLayout, Layouts({1})>(), "lblFactor", "Row factor"),
    CaptionWhile(InLayouts<ChiLayout, Layouts({1})>(), "lblFactor2", "Column factor"),
    OkWhile(When([](const ControlValues& v) { return !v.Text(ChiLayout(v) == 0 ? "txtData" : "cboData").empty(); })),

    PickInto("txtData", "lstData", "cmdData"),
    // A data column chosen from its list shows in the data columns too, for a switch of layout.
    PickIntoKeepingChoice("txtData", "cboData"),
    RefillAfreshOfLength("cboFactor", "cboData", "cboData"),
    RefillAfreshOfLength("cboFactor2", "cboData|cboFactor", "cboData|cboFactor"),

    ShowWhileTicked("chkSave", "fraSave"),
    SaveStatistics("chkStats", "cboStatInto"),
};
// clang-format on

}  // namespace

// The extern declaration in the header gives this const object external linkage; without it the
// form would be local to this file. With constinit the build fails unless the form is initialised
// statically, so initialisers in other files can refer to it whatever their order.
constinit const DialogueForm kChisquareForm = {.name = "dlg_Chisquare",
                                               .caption = "Chi-square Test",
                                               .size = {0, 0, 9240, 4020},
                                               .controls = kControls,
                                               .kept = kKept,
                                               .rules = kRules,
                                               .build = ChisquareCommand};

}  // namespace tolvar::dialogues::statistics
