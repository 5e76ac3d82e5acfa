/*
 * Describes the multiple-response dialogue as constant tables: the controls, the names of the
 * values kept between openings, and the rules that tie controls together, all gathered into one
 * DialogueForm. The rules take their conditions and lists from the functions in
 * multiple_response_command, which look controls up by the same names, so a renamed control has to
 * change in every table and in those functions. Several controls share one place, such as
 * TxtRfactor and cboRfactor, and depend on the show rules to appear one at a time. The starting
 * visibility matches those rules for the opening choices, dichotomy and counts.
 */
#include "frontend/dialogues/tables/multiple/multiple_response_form.h"

#include "frontend/dialogues/tables/multiple/multiple_response_command.h"

namespace tolvar::dialogues::tables {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .caption = "Type of multiple response columns", .at = {120, 0, 3240, 1380}},
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Dichotomy", .at = {120, 270, 3000, 270}, .in = "fraType", .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Multiple", .at = {120, 540, 3000, 270}, .in = "fraType"},
    {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Separate table", .at = {120, 810, 3000, 270}, .in = "fraType"},
    {.name = "chkUnique", .kind = kCheckBox, .caption = "Unique responses", .at = {120, 1080, 3000, 255}, .in = "fraType", .value = "1", .visible = false,
     .toolTip = "Count the same response by any respondent only once"},
    {.name = "lblRfactoravailable", .kind = kLabel, .caption = "Multiple responses", .at = {120, 1470, 3240, 240}},
    {.name = "TxtRfactor", .kind = kTextBox, .at = {120, 1710, 2925, 315},
     .toolTip = "These factors must all have the same meaning for each level, or the same set of labels"},
    {.name = "cmdRfactor", .kind = kCommandButton, .caption = "<", .at = {3045, 1710, 315, 315}},
    {.name = "lstRfactor", .kind = kListBox, .at = {120, 2025, 3240, 1170}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true, .factor = true}},
    {.name = "cboRfactor", .kind = kComboBox, .at = {120, 1710, 3240, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = true}},
    {.name = "lblExtra", .kind = kLabel, .index = 0, .caption = "Level", .at = {120, 3270, 3240, 240}},
    {.name = "cboFactorValue", .kind = kComboBox, .at = {120, 3510, 3240, 315}, .comboStyle = ComboStyle::DropDownList,
     .cellValues = true},
    {.name = "cboLinkrfactor", .kind = kComboBox, .at = {120, 3510, 3240, 315}, .visible = false,
     .toolTip = "Contains repeated values, one for each response.", .fill = Columns{.withData = true}},
    {.name = "lblMultipleLevels", .kind = kLabel, .caption = "Levels to be counted eg 1;2;1,2 ", .at = {120, 3270, 3240, 240}, .visible = false},
    {.name = "txtMultipleLevels", .kind = kTextBox, .at = {120, 3510, 3240, 315}, .value = "1;2;1,2", .visible = false},
    {.name = "chkMultipleLevels", .kind = kCheckBox, .caption = "Count more than one level", .at = {120, 3900, 3240, 285}},

    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Other Factors", .at = {3480, 0, 2640, 240}},
    {.name = "txtFactor", .kind = kTextBox, .at = {3480, 240, 2325, 315}},
    {.name = "cmdFactor", .kind = kCommandButton, .caption = "<", .at = {5805, 240, 315, 315}},
    {.name = "lstFactor", .kind = kListBox, .at = {3480, 555, 2640, 1170}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true, .factor = true}},
    {.name = "ChkWeights", .kind = kCheckBox, .caption = "Weights", .at = {3480, 1800, 2640, 285}},
    {.name = "LblWeights", .kind = kLabel, .index = 0, .caption = "Response level weights", .at = {3480, 2100, 2640, 240}, .visible = false},
    {.name = "CboRWeights", .kind = kComboBox, .at = {3480, 2340, 2640, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = false}},
    {.name = "LblWeights", .kind = kLabel, .index = 1, .caption = "Respondent level weights", .at = {3480, 2700, 2640, 240}, .visible = false},
    {.name = "cboWeights", .kind = kComboBox, .at = {3480, 2100, 2640, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = false}},
    {.name = "Chkfilter", .kind = kCheckBox, .caption = "Filter", .at = {3480, 3390, 900, 285}},
    {.name = "CboFilter", .kind = kComboBox, .at = {4380, 3360, 1740, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = false}},
    {.name = "chkMargin", .kind = kCheckBox, .caption = "Display margins", .at = {3480, 3750, 2640, 285}, .value = "1"},
    {.name = "chkDataAsFactor", .kind = kCheckBox, .caption = "Treat data columns as a separate factor", .at = {3480, 4110, 4440, 285}, .visible = false},

    {.name = "fraSummmary", .kind = kFrame, .caption = "Display", .at = {6240, 0, 3840, 2820}},
    {.name = "optPercent", .kind = kOptionButton, .index = 0, .caption = "Counts", .at = {120, 270, 3600, 270}, .in = "fraSummmary", .value = "1"},
    {.name = "optPercent", .kind = kOptionButton, .index = 1, .caption = "Percentages of overall total", .at = {120, 540, 3600, 270}, .in = "fraSummmary"},
    {.name = "optPercent", .kind = kOptionButton, .index = 2, .caption = "Percentages of factor", .at = {120, 810, 3600, 270}, .in = "fraSummmary"},
    {.name = "optPercent", .kind = kOptionButton, .index = 3, .caption = "Percentages of multiple responses", .at = {120, 1080, 3600, 270}, .in = "fraSummmary"},
    {.name = "cboTotal", .kind = kComboBox, .at = {360, 1380, 3360, 315}, .in = "fraSummmary", .visible = false,
     .cellValues = true},
    {.name = "chkShowTotals", .kind = kCheckBox, .caption = "Show total counts with percentages", .at = {120, 1770, 3600, 285}, .in = "fraSummmary", .visible = false},
    {.name = "chkRespondents", .kind = kCheckBox, .index = 0, .caption = "All respondents", .at = {120, 1770, 3600, 270}, .in = "fraSummmary"},
    {.name = "chkRespondents", .kind = kCheckBox, .index = 1, .caption = "All +ve respondents", .at = {120, 2040, 3600, 270}, .in = "fraSummmary"},
    {.name = "Label4", .kind = kLabel, .caption = "Decimals", .at = {120, 2400, 1080, 240}, .in = "fraSummmary", .visible = false},
    {.name = "txtDecimal", .kind = kTextBox, .at = {1200, 2370, 420, 285}, .in = "fraSummmary", .value = "0", .visible = false,
     .number = ReadNumber("The number of decimal places")},
    {.name = "UpDown8", .kind = kUpDown, .at = {1620, 2370, 240, 285}, .in = "fraSummmary", .visible = false,
     .range = {0, 5}, .buddy = "txtDecimal"},
    {.name = "fra100", .kind = kFrame, .caption = "100% represents all", .at = {6240, 2940, 3840, 1080}, .visible = false},
    {.name = "opt100", .kind = kOptionButton, .index = 0, .caption = "responses", .at = {120, 240, 3600, 255}, .in = "fra100", .value = "1"},
    {.name = "opt100", .kind = kOptionButton, .index = 1, .caption = "respondents", .at = {120, 495, 3600, 255}, .in = "fra100"},
    {.name = "opt100", .kind = kOptionButton, .index = 2, .caption = "active respondents", .at = {120, 750, 3600, 255}, .in = "fra100"},

    {.name = "lblTitle", .kind = kLabel, .caption = "Title", .at = {120, 4530, 600, 240}},
    {.name = "txtTitle", .kind = kTextBox, .at = {720, 4500, 5400, 315}},
};

// Restored in this order (the title is not kept).
constexpr std::string_view kKept[] = {
    "chkUnique", "optPercent", "opt100", "optType", "chkMargin", "txtDecimal", "txtFactor", "TxtRfactor",
    "chkRespondents", "cboFactorValue", "cboLinkrfactor", "cboRfactor", "cboTotal", "cboWeights", "ChkWeights",
    "chkShowTotals", "CboRWeights", "Chkfilter", "CboFilter", "chkMultipleLevels", "txtMultipleLevels", "chkDataAsFactor",
};
// The respondents' weights lie under the response table's for a separate table.
constexpr Bounds kWeightsUnderResponses = {3480, 2940, 2640, 315};
// Each refill names the list to fill, then the controls whose change renews it; that second part
// must cover what the function reads, or the list goes stale. Both weight lists therefore name
// ChkWeights, txtFactor, cboRfactor and optType, though neither function needs all four. The two
// decimals rules differ in reach: a change of optPercent or cboWeights resets to 0 under any
// option, a change of optType or chkUnique only under option 3. cboWeights normally sits at 2100,
// where LblWeights0 appears for a separate table, so PlaceWhile moves it to 2940, just below
// LblWeights1 (2700 plus 240).
constexpr FormRule kRules[] = {
    RefillFromProgram<MultipleFactorsAgain>("lstFactor", "txtFactor"),
    RefillFromProgram<MultiplePercentFactors>("cboTotal", "txtFactor"),
    RefillFromProgram<MultipleResponsesAgain>("lstRfactor", "TxtRfactor"),
    RefillFromProgram<MultipleResponseLevels>("cboFactorValue", "TxtRfactor"),
    RefillFromProgram<MultipleLinkingColumns>("cboLinkrfactor", "cboRfactor"),
    RefillFromProgram<MultipleRespondentWeights>("cboWeights", "ChkWeights|txtFactor|cboRfactor|optType"),
    RefillFromProgram<MultipleResponseLevelWeights>("CboRWeights", "ChkWeights|txtFactor|cboRfactor|optType"),
    EmptyWhenUnlisted("txtFactor", "lstFactor"),
    EmptyWhenUnlisted("TxtRfactor", "lstRfactor"),
    PickInto("txtFactor", "lstFactor", "cmdFactor"),
    PickInto("TxtRfactor", "lstRfactor", "cmdRfactor"),
    ShowWhile(Chosen("optType", {0, 1}), "lstRfactor|TxtRfactor|cmdRfactor"),
    ShowWhileChosen("optType", 2, "cboRfactor|cboLinkrfactor"),
    ShowWhileChosen("optType", 0, "chkMultipleLevels"),
    ShowWhile(Chosen("optType", {1, 2}), "chkUnique"),
    ShowWhile(When(MultipleCountsOneLevel), "cboFactorValue"),
    ShowWhile(When(MultipleCountsLevels), "lblMultipleLevels|txtMultipleLevels"),
    ShowWhile(When(MultipleExtraShown), "lblExtra0"),
    CaptionWhile(Chosen("optType", 2), "lblExtra0", "Linking column"),
    CaptionWhile(Chosen("optType", 0), "lblRfactoravailable", "Multiple dichotomies"),
    ShowWhile(Chosen("optPercent", {1, 2, 3}), "Label4|txtDecimal|UpDown8"),
    ShowWhileChosen("optPercent", 2, "cboTotal"),
    ShowWhile(Chosen("optPercent", {1, 2}), "chkShowTotals"),
    ShowWhileChosen("optPercent", 0, "chkRespondents0|chkRespondents1"),
    ShowWhile(When(MultipleHundredShown), "fra100"),
    ShowWhileTicked("ChkWeights", "cboWeights"),
    ShowWhile(When(MultipleResponseWeightsShown), "CboRWeights|LblWeights0|LblWeights1"),
    ShowWhile(Filled("txtFactor"), "chkDataAsFactor"),
    ShowWhileTicked("Chkfilter", "CboFilter"),
    // Each percentage option starts the decimals at 0; with percentages of multiple responses,
    // 100% stands for the responses when each counts once, and never for the active respondents.
    DeriveOnChange("txtDecimal", "optPercent|cboWeights", MultipleNoDecimals),
    DeriveOnChange("txtDecimal", "optType|chkUnique", MultipleNoDecimalsForResponses),
    SetAtOpening(Chosen("optPercent", 3), "txtDecimal", "0"),
    EnableWhile(Not(Chosen("optPercent", 3)), "opt100(2)"),
    SetAsItComesToHold(When(MultipleHundredIsResponses), "opt100(0)", "1"),
    PlaceWhile(Chosen("optType", 2), "cboWeights", kWeightsUnderResponses),
    OkWhile(When(MultipleResponseOkEnabled)),
};
// clang-format on

}  // namespace

// The extern declaration in the header gives this constant external linkage; without that include
// a const at namespace scope would be private to its file. constinit makes the build fail unless
// the whole form is a compile-time constant, so start-up code elsewhere can use it whatever the
// initialisation order. The builder only accepts or refuses the values; the table itself comes
// from MakeMultipleResponseTable, which is handed to the dialogue separately. The sizes depend on
// the rows above: the right-hand frames end at 6240 + 3840 = 10080 within the width of 10320, and
// the title box ends at 4500 + 315 = 4815, above the buttons at 4980.
constinit const DialogueForm kMultipleResponseForm = {.name = "dlg_MultResponse",
                                                      .caption = "Tabulating Multiple Responses",
                                                      .size = {0, 0, 10320, 5850},
                                                      .controls = kControls,
                                                      .kept = kKept,
                                                      .rules = kRules,
                                                      .buttons = {.rowTop = 4980},
                                                      .build = MultipleResponseCommand};

}  // namespace tolvar::dialogues::tables
