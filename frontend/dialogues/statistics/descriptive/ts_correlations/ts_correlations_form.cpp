/*
 * Describes the time-series correlations dialogue as constant tables of controls, kept values and
 * rules, and joins them to TsCorrelationsCommand in one form object. The tables and the command
 * builder find a control by its name as text, so a renamed control must change in all of them. The
 * choice between optAuto and optCross steers the second column and chkPartial, whose value can be
 * 0, 1 or the greyed 2.
 */
#include "frontend/dialogues/statistics/descriptive/ts_correlations/ts_correlations_form.h"

#include "frontend/dialogues/statistics/descriptive/ts_correlations/ts_correlations_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// The data columns of some length; the empty ones for the saved values, the correlations in the
// first and the lags in the second.
constexpr ui::ListFill kDataColumns = Columns{.withData = true, .select = -1, .addBlank = false};
constexpr ui::ListFill kFirstEmpty = Columns{.withData = false, .select = 0, .addBlank = false};
// Index 1 skips the empty column that cboCorrelations starts with; with 0 here both boxes would
// propose the same column for ";sto".
constexpr ui::ListFill kSecondEmpty = Columns{.withData = false, .select = 1, .addBlank = false};

// A greyed "Partial correlations" (left by a second column) once autocorrelations are chosen.
bool TsPartialGreyedForAuto(const ControlValues& v) {
  // Both tests matter: under optCross the greyed 2 has to stay, and under optAuto a plain tick (1)
  // is the user's own choice and must survive.
  return v.Ticked("optAuto") && v.Value("chkPartial") == kTsPartialGreyed;
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .at = {120, 60, 3000, 900}},
    InGroup("fraType"),
    {.name = "optAuto", .kind = kOptionButton, .caption = "Auto correlation", .at = {120, 180, 2760, 285}, .value = "1"},
    {.name = "optCross", .kind = kOptionButton, .caption = "Cross correlation", .at = {120, 525, 2760, 285}, .value = "0"},
    EndGroup(),
    {.name = "Label1", .kind = kLabel, .caption = "Data column", .at = {120, 1140, 3000, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 1395, 3000, 315}, .fill = kDataColumns},
    {.name = "lblData2", .kind = kLabel, .caption = "Second data column", .at = {120, 1830, 3000, 255}, .visible = false},
    {.name = "cboData2", .kind = kComboBox, .at = {120, 2085, 3000, 315}, .visible = false, .fill = kDataColumns},

    {.name = "Label3", .kind = kLabel, .caption = "Lag", .at = {3480, 195, 600, 255}},
    {.name = "txtLag", .kind = kTextBox, .at = {4140, 150, 900, 315}, .number = ServerNumber()},
    {.name = "chkPartial", .kind = kCheckBox, .caption = "Partial correlations", .at = {3480, 630, 2640, 285}, .value = "0"},
    {.name = "chkPlot", .kind = kCheckBox, .caption = "Plot", .at = {3480, 975, 2640, 285}, .value = "0"},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save values", .at = {3480, 1320, 2640, 285}, .value = "0"},
    {.name = "fraSave", .kind = kFrame, .at = {3480, 1680, 2640, 1500}, .visible = false},
    InGroup("fraSave"),
    {.name = "lblCorrelations", .kind = kLabel, .caption = "Save correlations in", .at = {120, 120, 2400, 255}},
    {.name = "cboCorrelations", .kind = kComboBox, .at = {120, 375, 2400, 315}, .fill = kFirstEmpty},
    {.name = "lblLagInto", .kind = kLabel, .caption = "Save lags in", .at = {120, 810, 2400, 255}},
    {.name = "cboLagInto", .kind = kComboBox, .at = {120, 1065, 2400, 315}, .fill = kSecondEmpty},
    EndGroup(),
};

// Restored in this order: "Partial correlations" after the second column, whose choice greys it.
constexpr std::string_view kKept[] = {
    "cboData", "cboData2", "chkPartial", "chkPlot", "txtLag", "chkSave", "cboCorrelations", "cboLagInto",
    "optAuto", "optCross",
};

// The "2" set on chkPartial must stay equal to kTsPartialGreyed, or TsPartialGreyedForAuto would
// not recognise it. For example, picking X4 as second column sets 2; choosing optAuto again makes
// the UntickWhile condition true. No rule empties cboData2 on that way back, and the command
// builder reads it only under optCross.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("cboData"),
    ShowWhile(Ticked("optCross"), "lblData2|cboData2"),
    CaptionWhile(Ticked("optCross"), "Label1", "First data column"),
    EnableWhile(Ticked("optAuto"), "chkPartial"),
    // A second column greys "Partial correlations" (it does not apply to cross-correlations);
    // emptying it clears the box.
    ui::SetAsItComesToHold(Filled("cboData2"), "chkPartial", "2"),
    ui::SetAsItComesToHold(Not(Filled("cboData2")), "chkPartial", "0"),
    UntickWhile(When(TsPartialGreyedForAuto), "chkPartial"),
    ShowWhileTicked("chkSave", "fraSave"),
};
// clang-format on

}  // namespace

// The extern declaration in the header gives this const object external linkage. Being constinit,
// it is ready before any dynamic initialisation, so other files may use it during start-up.
constinit const DialogueForm kTsCorrelationsForm = {.name = "dlg_TsCorrelations",
                                                    .caption = "Auto and CrossCorrelations",
                                                    .size = {0, 0, 7980, 3720},
                                                    .controls = kControls,
                                                    .kept = kKept,
                                                    .rules = kRules,
                                                    .build = TsCorrelationsCommand};

}  // namespace tolvar::dialogues::statistics
