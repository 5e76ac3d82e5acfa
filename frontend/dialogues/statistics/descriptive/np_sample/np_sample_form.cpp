/*
 * Describes the dialogue of the sign and Wilcoxon tests as constant tables: the controls with
 * their starting values, the values kept between showings, and the rules that show, enable and
 * fill controls. NpLayout folds the option buttons and the layout box into one number, and the
 * visibility rules test that number, so a change of either control can change what shows. The
 * second data column and the factor occupy the same place in the Data frame, as do "Paired" and
 * the factor value's label, so their layout sets must stay disjoint. kNpSampleForm joins the
 * tables to NpSampleCommand, which builds the command.
 */
#include "frontend/dialogues/statistics/descriptive/np_sample/np_sample_form.h"

namespace tolvar::dialogues::statistics {

// The sign test is looked at first, so the layout box may still hold a Wilcoxon layout without
// affecting the result. With "Two data columns" in the box the result is 2 under the Wilcoxon test
// and 4 under the sign test. The numbers 0 to 3 are positions in kNpSampleLayouts, so reordering
// that list means changing the layout sets in kRules too.
int NpLayout(const ControlValues& v) {
  return v.Ticked("OptType", 0) ? kNpSignTest : ChoiceAmong(v, "cboLayout", kNpSampleLayouts);
}

namespace {

// Shared by both data column boxes. Nothing is chosen at first (-1), and because OK waits for
// cboData to be filled, the user has to pick a column before the command can be sent.
constexpr ListFill kNpDataColumns = Columns{.withData = true, .select = -1};
// For boxes whose text has to be one of the listed entries: the layout is looked up in
// kNpSampleLayouts, and a level is sent as its position among the factor's labels.
constexpr ui::ComboStyle kNpList = ui::ComboStyle::DropDownList;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraData", .kind = kFrame, .caption = "Data", .at = {120, 120, 3480, 3120}},
    InGroup("fraData"),
    {.name = "lblData", .kind = kLabel, .caption = "Data Column", .at = {120, 300, 3240, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 555, 3240, 315}, .fill = kNpDataColumns},
    {.name = "lblData2", .kind = kLabel, .caption = "2nd Data Column", .at = {120, 990, 3240, 255}, .visible = false},
    {.name = "cboData2", .kind = kComboBox, .at = {120, 1245, 3240, 315}, .visible = false, .fill = kNpDataColumns},
    {.name = "lblFactor", .kind = kLabel, .caption = "Factor", .at = {120, 990, 3240, 255}, .visible = false},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1245, 3240, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = true, .select = -1}},
    {.name = "lblFactorValue", .kind = kLabel, .caption = "Factor Value", .at = {120, 1680, 3240, 255}, .visible = false},
    {.name = "cboFactorValue", .kind = kComboBox, .at = {120, 1935, 3240, 315}, .visible = false, .comboStyle = kNpList},
    {.name = "lblFactorValue2", .kind = kLabel, .caption = "2nd Factor Value", .at = {120, 2370, 3240, 255}, .visible = false},
    {.name = "cboFactorValue2", .kind = kComboBox, .at = {120, 2625, 3240, 315}, .visible = false, .comboStyle = kNpList},
    {.name = "chkPaired", .kind = kCheckBox, .caption = "Paired", .at = {120, 1710, 3240, 285}, .visible = false},
    EndGroup(),

    {.name = "fraAnalysis", .kind = kFrame, .caption = "Analysis", .at = {3720, 120, 4080, 3120}},
    InGroup("fraAnalysis"),
    {.name = "OptType", .kind = kOptionButton, .index = 0, .caption = "Sign Test", .at = {120, 300, 3840, 285}},
    {.name = "OptType", .kind = kOptionButton, .index = 1, .caption = "Wilcoxon rank-sum test", .at = {120, 615, 3840, 285}, .value = "1"},
    {.name = "lblLayout", .kind = kLabel, .caption = "Layout", .at = {120, 990, 3840, 255}},
    {.name = "cboLayout", .kind = kComboBox, .at = {120, 1245, 3840, 315}, .value = "Single data column",
     .items = kNpSampleLayouts, .comboStyle = kNpList},
    {.name = "chkContinuity", .kind = kCheckBox, .caption = "Continuity correction", .at = {120, 1710, 3840, 285}},
    {.name = "chkSigTest", .kind = kCheckBox, .caption = "Significance Test", .at = {120, 2055, 3840, 285}, .value = "1", .enabled = false},
    {.name = "lblValue", .kind = kLabel, .caption = "Assumed median value", .at = {360, 2430, 2520, 255}},
    {.name = "txtValue", .kind = kTextBox, .at = {2940, 2400, 1020, 315}, .value = "0",
     .number = ReadNumber("The assumed median").When(Ticked("chkSigTest")).AsTyped()},
    {.name = "chk2sided", .kind = kCheckBox, .caption = "Twosided", .at = {360, 2775, 2400, 285}, .value = "1", .visible = false},
    EndGroup(),
};

// Restored in this order: the layout, the columns, the factor (which lists its levels) before
// its levels, and the test last, so that a sign test chosen is applied after the layout.
constexpr std::string_view kKept[] = {
    "cboLayout", "cboData", "cboData2", "cboFactor", "cboFactorValue", "cboFactorValue2",
    "chkPaired", "chkSigTest", "txtValue", "chk2sided", "chkContinuity", "OptType",
};

// The test and layout as a visibility table (4: the sign test).
constexpr FormRule kRules[] = {
    ShowWhile(InLayouts<NpLayout, Layouts({0, 1, 2, 3})>(), "lblLayout|cboLayout"),
    ShowWhile(InLayouts<NpLayout, Layouts({2})>(), "lblData2|cboData2|chkPaired"),
    ShowWhile(InLayouts<NpLayout, Layouts({1, 3})>(), "lblFactor|cboFactor|lblFactorValue|cboFactorValue"),
    ShowWhile(InLayouts<NpLayout, Layouts({3})>(), "lblFactorValue2|cboFactorValue2"),
    ShowWhile(InLayouts<NpLayout, Layouts({0, 1, 4})>(), "lblValue|txtValue"),
    ShowWhile(InLayouts<NpLayout, Layouts({kNpSignTest})>(), "chk2sided"),
    // The sign test has no continuity correction.
    EnableWhile(InLayouts<NpLayout, Layouts({0, 1, 2, 3})>(), "chkContinuity"),
    OkWhileFilled("cboData"),
    ListLevelsOf("cboFactorValue|cboFactorValue2", "cboFactor"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject an initialiser that needs work at run time, so the form is
// complete before any dynamic initialisation can use it. The extern declaration in the header
// gives this const object external linkage.
constinit const DialogueForm kNpSampleForm = {.name = "dlg_NPSample",
                                              .caption = "Non-Parametric One- and Two-Sample Tests",
                                              .size = {0, 0, 9660, 3780},
                                              .controls = kControls,
                                              .kept = kKept,
                                              .rules = kRules,
                                              .build = NpSampleCommand};

}  // namespace tolvar::dialogues::statistics
