/*
 * Describes the heat-sum dialogue as data: one table places the controls, one lists the values
 * kept between showings, and one gives the rules for OK and for what is visible. The form at the
 * end ties them together with DegreeDayCommand, which turns the entered values into the command or
 * a refusal. The control names are what joins these parts: the rules, the kept list and the
 * command look controls up by these strings, so a renamed control has to be renamed in each of
 * them.
 */
#include "frontend/dialogues/climatic/degree_day/degree_day_form.h"

namespace tolvar::dialogues::climatic {
namespace {

// For the two boxes the command reads from, which need columns that hold data.
constexpr ListFill kTemperatures = Columns{.withData = true, .select = -1};
// For the two boxes naming columns the command fills, so the lists are asked for without data.
constexpr ListFill kEmptyColumns = Columns{.withData = false, .select = -1};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblAvailable", .kind = kLabel, .caption = "Available temperature data", .at = {120, 120, 3600, 255}},
    {.name = "lblMaximum", .kind = kLabel, .caption = "Maximum", .at = {120, 480, 1380, 255}},
    {.name = "cboData2", .kind = kComboBox, .at = {1560, 450, 2280, 315}, .fill = kTemperatures},
    {.name = "lblMinimum", .kind = kLabel, .caption = "Minimum", .at = {120, 870, 1380, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {1560, 840, 2280, 315}, .fill = kTemperatures},
    {.name = "Label2", .kind = kLabel, .caption = "Into (optional)", .at = {120, 1350, 1380, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {1560, 1320, 2280, 315},
     .toolTip = "Saves the accumulated temperatures", .fill = kEmptyColumns},

    {.name = "fraSine", .kind = kFrame, .caption = "Temperatures through the day", .at = {3960, 360, 3120, 1275}},
    InGroup("fraSine"),
    {.name = "optSine", .kind = kOptionButton, .index = 0, .caption = "Sine", .at = {240, 360, 2640, 285}, .value = "1"},
    {.name = "optSine", .kind = kOptionButton, .index = 1, .caption = "Linear", .at = {240, 780, 2640, 285},
     .toolTip = "The model through the day is assumes to be a straight line between the minimum and maximum temperatures"},
    EndGroup(),

    {.name = "lblLower", .kind = kLabel, .caption = "Lower threshold", .at = {120, 1950, 1500, 255}},
    {.name = "txtLower", .kind = kTextBox, .at = {1680, 1920, 840, 315}, .value = "0",
     .toolTip = "Below this value their is no contribution to the heat sum", .number = ServerNumber()},
    {.name = "lblUpper", .kind = kLabel, .caption = "to upper threshold", .at = {2700, 1950, 1800, 255}},
    {.name = "txtUpper", .kind = kTextBox, .at = {4560, 1920, 840, 315}, .value = "999",
     .toolTip = "Above this value there is no contribution to the heat sum", .number = ServerNumber()},
    {.name = "lblDegrees", .kind = kLabel, .caption = "degrees", .at = {5520, 1950, 1080, 255}},

    {.name = "chkSaveDaily", .kind = kCheckBox, .caption = "Save daily values", .at = {120, 2460, 2400, 285},
     .toolTip = "To save the individual contributions to the heat sum from each day"},
    {.name = "cboInto2", .kind = kComboBox, .at = {2700, 2445, 2400, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkRestrict", .kind = kCheckBox, .caption = "Subset of data columns", .at = {120, 2880, 2760, 285},
     .toolTip = "To specify a part of the year within which to calculate the heat sum"},
    {.name = "lblRestrict", .kind = kLabel, .caption = "between  rows", .at = {360, 3300, 1440, 255}, .visible = false},
    {.name = "txtFrom", .kind = kTextBox, .at = {1860, 3270, 840, 315}, .visible = false,
     .toolTip = "Usually the first day from which to calculate the heat sum", .number = ServerNumber()},
    {.name = "lblAnd", .kind = kLabel, .caption = "and", .at = {2820, 3300, 480, 255}, .visible = false},
    {.name = "txtTo", .kind = kTextBox, .at = {3360, 3270, 840, 315}, .visible = false,
     .toolTip = "The last day for the calculation of the heat sum ", .number = ServerNumber()},
};

// Restored in this order; the Into boxes are neither kept nor restored.
constexpr std::string_view kKept[] = {
    "txtLower", "txtUpper", "optSine", "chkSaveDaily", "chkRestrict", "cboData", "cboData2", "txtFrom", "txtTo",
};

// Both temperature boxes must be filled before OK can be pressed. Hiding a box does not empty it:
// DegreeDayCommand tests the same two check boxes itself and passes over boxes out of use, so with
// chkRestrict unticked a leftover 100 in txtFrom is not sent. A change of check box here needs the
// same change there. The blank defaults come from the constants the command uses, while the
// opening values "0" and "999" in the control table are written out and must be kept equal by
// hand.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    BlankTakesAtOk("txtLower", kDegreeDayLowerDefault),
    BlankTakesAtOk("txtUpper", kDegreeDayUpperDefault),
    OkWhileFilled("cboData|cboData2"),
    ShowWhileTicked("chkSaveDaily", "cboInto2"),
    ShowWhileTicked("chkRestrict", "lblRestrict|txtFrom|lblAnd|txtTo"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject a table that cannot be built at compile time, so the form is
// ready before any code that runs at start-up uses it. The extern declaration in the header is
// what makes this const object visible to other source files.
constinit const DialogueForm kDegreeDayForm = {.name = "dlg_DegreeDay",
                                               .caption = "Accumulated temperatures (degree days)",
                                               .size = {0, 0, 8880, 4080},
                                               .controls = kControls,
                                               .kept = kKept,
                                               .rules = kRules,
                                               .build = DegreeDayCommand};

}  // namespace tolvar::dialogues::climatic
