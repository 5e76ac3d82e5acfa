/*
 * Declares the circular statistics dialogue as constant tables: the controls, the values kept
 * between showings and the rules that tie them together. The rules let OK be pressed while the
 * data box is filled and show the options frame while its box is ticked. The finished values go to
 * CircularCommand, which reads the controls by the same names, so a control renamed here must be
 * renamed there too.
 */
#include "frontend/dialogues/statistics/descriptive/circular/circular_form.h"

#include "frontend/dialogues/statistics/descriptive/circular/circular_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// Shared by the data box and the weights box, which both offer the columns holding data. With
// values only in X4 "wind" and X5, the list is "X4(wind)" and "X5"; neither is chosen at first, so
// OK starts out disabled.
constexpr ListFill kDataColumns = Columns{.withData = true, .select = -1};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2520, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 375, 2520, 315}, .fill = kDataColumns},
    {.name = "lblTotal", .kind = kLabel, .caption = "Full circle", .at = {2880, 120, 1680, 255}},
    {.name = "cboTotal", .kind = kComboBox, .at = {2880, 375, 1680, 315}, .value = "360",
     .items = "6.2832|24|360|365|366", .number = ReadNumber("The full circle").AsTyped()},

    {.name = "chkOptions", .kind = kCheckBox, .caption = "Options", .at = {120, 900, 2520, 285}, .value = "0"},
    {.name = "fraOptions", .kind = kFrame, .at = {120, 1260, 5040, 2040}, .visible = false},
    InGroup("fraOptions"),
    {.name = "chkVonMises", .kind = kCheckBox, .caption = "Estimate parameters from von Mises distribution",
     .at = {120, 210, 4800, 285}, .value = "0"},
    {.name = "chkSkew", .kind = kCheckBox, .caption = "Include skewness and kurtosis", .at = {120, 570, 4800, 285}, .value = "0"},
    {.name = "lblWeight", .kind = kLabel, .caption = "Weight data using", .at = {120, 1035, 2280, 255}},
    {.name = "cboData2", .kind = kComboBox, .at = {2520, 1005, 2400, 315}, .fill = kDataColumns},
    {.name = "lblOmit", .kind = kLabel, .caption = "Omit values less than", .at = {120, 1515, 2280, 255}},
    {.name = "txtOmit", .kind = kTextBox, .at = {2520, 1485, 1200, 315}, .number = ServerNumber()},
    EndGroup(),
};

// Restored in this order, each raising its rules as the user's change would.
constexpr std::string_view kKept[] = {"cboData", "cboTotal", "chkSkew", "chkOptions", "txtOmit", "cboData2", "chkVonMises"};

// OK follows the data box on each change: a column chosen, typed or restored.
constexpr FormRule kRules[] = {
    OkWhileFilled("cboData"),
    ShowWhileTicked("chkOptions", "fraOptions"),
};
// clang-format on

}  // namespace

// The header's extern declaration gives this const object external linkage; constinit makes the
// compiler reject any entry that would need initialising at run time.
constinit const DialogueForm kCircularForm = {.name = "dlg_Circular",
                                              .caption = "Descriptive statistics for circular data",
                                              .size = {0, 0, 6960, 3720},
                                              .controls = kControls,
                                              .kept = kKept,
                                              .rules = kRules,
                                              .build = CircularCommand};

}  // namespace tolvar::dialogues::statistics
