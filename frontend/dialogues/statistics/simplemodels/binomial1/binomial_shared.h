#pragma once
// What the one- and two-sample proportion dialogues (dlg_Binomial1, dlg_Binomial2) share: the
// threshold rows of their "Success is:" frame, the rows of their plot frame, the rules of those
// frames and of the test, save and success controls (over each dialogue's layout function),
// and the success piece of their command.
//
// Both lay out their data as cboLayout's items 0 and 1 (data columns) and 2 ("Summary values",
// typed counts): the success frame, the plot's series and style options are those of the data
// layouts only, and a success definition left in the hidden frame never reaches the command.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

inline constexpr int kBinomialSummaryLayout = 2;
inline constexpr char kBinomialSuccessMessage[] = "You must give the value that specifies a success";

// clang-format off
// In fraSuccess, after "Larger value" and "Value(s)" with its box (their captions differ).
inline constexpr ControlRow kBinomialThresholdRows[] = {
    {.name = "optSuccess", .kind = kOptionButton, .index = 1, .caption = "Greater than", .at = {120, 1050, 1545, 285}, .in = "fraSuccess"},
    {.name = "txtSuccess", .kind = kTextBox, .index = 1, .at = {1680, 1035, 1680, 315}, .in = "fraSuccess", .visible = false, .number = ServerNumber()},
    {.name = "optSuccess", .kind = kOptionButton, .index = 2, .caption = "Less than", .at = {120, 1440, 1500, 285}, .in = "fraSuccess"},
    {.name = "txtSuccess", .kind = kTextBox, .index = 2, .at = {1680, 1425, 1680, 315}, .in = "fraSuccess", .visible = false, .number = ServerNumber()},
};

// In fraGraphs ("Plot with confidence limits").
inline constexpr ControlRow kBinomialPlotRows[] = {
    {.name = "chkPlot", .kind = kCheckBox, .caption = "Plot", .at = {120, 300, 780, 285}, .in = "fraGraphs"},
    {.name = "Optseries", .kind = kOptionButton, .index = 0, .caption = "By observation", .at = {120, 645, 1860, 285}, .in = "fraGraphs", .value = "1", .visible = false},
    {.name = "Optseries", .kind = kOptionButton, .index = 1, .caption = "By sample", .at = {2100, 645, 1560, 285}, .in = "fraGraphs", .visible = false},
    {.name = "chkKeep", .kind = kCheckBox, .caption = "Keep columns", .at = {1080, 300, 1800, 285}, .in = "fraGraphs", .visible = false},
    {.name = "fraplot", .kind = kFrame, .caption = "Data", .at = {120, 990, 3960, 1050}, .in = "fraGraphs", .visible = false},
    {.name = "OptPlot", .kind = kOptionButton, .index = 0, .caption = "Points", .at = {120, 270, 1080, 285}, .in = "fraplot"},
    {.name = "OptPlot", .kind = kOptionButton, .index = 1, .caption = "Line", .at = {1260, 270, 900, 285}, .in = "fraplot"},
    {.name = "OptPlot", .kind = kOptionButton, .index = 2, .caption = "Vertical lines", .at = {2220, 270, 1620, 285}, .in = "fraplot", .value = "1"},
    {.name = "ChkYaxis", .kind = kCheckBox, .caption = "Give Y range", .at = {120, 630, 1545, 285}, .in = "fraplot"},
    {.name = "Lblyaxis", .kind = kLabel, .index = 0, .caption = "From", .at = {1680, 645, 480, 255}, .in = "fraplot", .visible = false},
    {.name = "txtYaxis", .kind = kTextBox, .index = 0, .at = {2160, 615, 600, 315}, .in = "fraplot", .value = "0", .visible = false, .number = ServerNumber()},
    {.name = "Lblyaxis", .kind = kLabel, .index = 1, .caption = "to", .at = {2880, 645, 300, 255}, .in = "fraplot", .visible = false},
    {.name = "txtYaxis", .kind = kTextBox, .index = 1, .at = {3180, 615, 600, 315}, .in = "fraplot", .value = "1", .visible = false, .number = ServerNumber()},
};
// clang-format on

// While Plot is ticked in a layout with data columns: one point per observation or per sample.
template <int (*Layout)(const ControlValues&)>
bool BinomialSeriesShown(const ControlValues& v) {
  return v.Ticked("chkPlot") && ui::InLayoutsTest<Layout, Layouts({0, 1})>(v);
}

// clang-format off
template <int (*Layout)(const ControlValues&)>
inline constexpr FormRule kBinomialRules[] = {
    ShowWhile(InLayouts<Layout, Layouts({0, 1})>(), "fraSuccess"),
    ShowWhileChosen("optSuccess", 0, "txtSuccess0"),
    ShowWhileChosen("optSuccess", 1, "txtSuccess1"),
    ShowWhileChosen("optSuccess", 2, "txtSuccess2"),
    ShowWhileTicked("chkSigTest", "lblValue|txtValue|chk2sided"),
    ShowWhileTicked("chkSave", "cboInto"),
    ShowWhileTicked("chkPlot", "fraplot|chkKeep"),
    ShowWhile(When(&BinomialSeriesShown<Layout>), "Optseries"),
    ShowWhile(InLayouts<Layout, Layouts({0, 1})>(), "OptPlot"),
    // "By sample" draws points only.
    EnableWhile(Chosen("Optseries", 0), "OptPlot1|OptPlot2"),
    ui::SetAsItComesToHold(Chosen("Optseries", 1), "OptPlot0", "1"),
    ShowWhileTicked("ChkYaxis", "Lblyaxis|txtYaxis"),
};
// clang-format on

// The success keyword and its value (SuccessOption; the value trimmed when `trim`) in the
// layouts with data columns; nothing in "Summary values", whose success frame is hidden.
std::variant<std::string, CommandOutcome> BinomialSuccess(const ControlValues& v, int layout, bool trim);

}  // namespace tolvar::dialogues::statistics
