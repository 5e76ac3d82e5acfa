/*
 * Describes the goodness-of-fit dialogue as constant tables: the controls and their places, the
 * values kept between openings, and the rules that enable OK and show the groups. kGoodnessForm
 * ties the tables to GoodnessCommand, which builds the command from the values when OK is pressed.
 * Controls between InGroup and EndGroup are placed relative to their frame. The indices of txtFrom
 * and txtTo run from 0 to 4 and must match kGoodnessGroups, since the command loops up to that
 * count.
 */
#include "frontend/dialogues/statistics/descriptive/goodness/goodness_form.h"

#include "frontend/dialogues/statistics/descriptive/goodness/goodness_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// Nothing is chosen at first, so OK stays disabled until the user fills both columns.
constexpr ListFill kDataColumns = Columns{.withData = true, .select = -1};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblObserved", .kind = kLabel, .caption = "Observed data", .at = {120, 120, 2520, 255}},
    {.name = "cboObserved", .kind = kComboBox, .at = {120, 375, 2520, 315}, .fill = kDataColumns},
    {.name = "lblExpected", .kind = kLabel, .caption = "Expected data", .at = {2880, 120, 2520, 255}},
    {.name = "cboExpected", .kind = kComboBox, .at = {2880, 375, 2520, 315}, .fill = kDataColumns},
    {.name = "Label1", .kind = kLabel, .caption = "Number of estimated parameters", .at = {120, 915, 3600, 255}},
    {.name = "txtParams", .kind = kTextBox, .at = {3840, 885, 720, 315}, .value = "1", .number = ServerNumber()},

    {.name = "chkGroup", .kind = kCheckBox, .caption = "Combine rows", .at = {120, 1380, 2520, 285}, .value = "0"},
    {.name = "fraGroup", .kind = kFrame, .caption = "Rows to be combined", .at = {120, 1740, 3000, 2520}, .visible = false},
    InGroup("fraGroup"),
    {.name = "Label2", .kind = kLabel, .caption = "From", .at = {360, 300, 1080, 255}},
    {.name = "Label3", .kind = kLabel, .caption = "To", .at = {1680, 300, 1080, 255}},
    {.name = "txtFrom", .kind = kTextBox, .index = 0, .at = {360, 600, 1080, 315}, .number = ServerNumber()},
    {.name = "txtTo", .kind = kTextBox, .index = 0, .at = {1680, 600, 1080, 315}, .number = ServerNumber()},
    {.name = "txtFrom", .kind = kTextBox, .index = 1, .at = {360, 975, 1080, 315}, .number = ServerNumber()},
    {.name = "txtTo", .kind = kTextBox, .index = 1, .at = {1680, 975, 1080, 315}, .number = ServerNumber()},
    {.name = "txtFrom", .kind = kTextBox, .index = 2, .at = {360, 1350, 1080, 315}, .number = ServerNumber()},
    {.name = "txtTo", .kind = kTextBox, .index = 2, .at = {1680, 1350, 1080, 315}, .number = ServerNumber()},
    {.name = "txtFrom", .kind = kTextBox, .index = 3, .at = {360, 1725, 1080, 315}, .number = ServerNumber()},
    {.name = "txtTo", .kind = kTextBox, .index = 3, .at = {1680, 1725, 1080, 315}, .number = ServerNumber()},
    {.name = "txtFrom", .kind = kTextBox, .index = 4, .at = {360, 2100, 1080, 315}, .number = ServerNumber()},
    {.name = "txtTo", .kind = kTextBox, .index = 4, .at = {1680, 2100, 1080, 315}, .number = ServerNumber()},
    EndGroup(),
};

// Restored in this order, each raising its rules as the user's change would.
constexpr std::string_view kKept[] = {"cboObserved", "cboExpected", "txtParams", "chkGroup", "txtFrom", "txtTo"};

// The boxes that enable OK are the same three that GoodnessCommand refuses when empty; a change to
// one list needs the same change in the other. The second rule only hides the frame, so the
// command must test chkGroup itself: the hidden boxes still hold their texts.
constexpr FormRule kRules[] = {
    OkWhileFilled("cboObserved|cboExpected|txtParams"),
    // Hiding the groups keeps their rows.
    ShowWhileTicked("chkGroup", "fraGroup"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject the form if it would need initialising at run time, so
// static objects elsewhere can refer to it whatever their order of construction. The height leaves
// room for the lowest control: the frame ends at 1740 + 2520 = 4260, within 4680.
constinit const DialogueForm kGoodnessForm = {.name = "dlg_Goodness",
                                              .caption = "Goodness of Fit",
                                              .size = {0, 0, 7200, 4680},
                                              .controls = kControls,
                                              .kept = kKept,
                                              .rules = kRules,
                                              .build = GoodnessCommand};

}  // namespace tolvar::dialogues::statistics
