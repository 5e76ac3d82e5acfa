/*
 * Describes the histogram dialogue as constant tables: its controls, the values kept between
 * openings, and the rules that tie boxes to their check boxes. Each number box is checked only
 * while its check box is ticked, and HistogramCommand, run at OK, relies on that check when it
 * appends the text. The setting number in each GraphSettingChoice must equal the one
 * kHistogramSettingLists gives for the same list, because the first chooses the item shown and the
 * second is what the command compares it with. If they differed, an untouched OK could send a COL
 * line.
 */
#include "frontend/dialogues/graphics/histogram/histogram_form.h"

#include <string>

#include "frontend/dialogues/graphics/histogram/histogram_command.h"

namespace tolvar::dialogues::graphics {
namespace {

using ui::ComboStyle;
// A drop-down list takes no typed text, so a colour or pattern list holds one of its items or
// nothing, and ChosenNumber can find its number by looking the text up. The column boxes don't use
// this style: a reference can be typed there, and HistogramCommand checks it.
constexpr ComboStyle kList = ComboStyle::DropDownList;

// The options under the variate, each box beside its check box; the save columns and the range
// under theirs. The colour frame lies beyond the right edge and widens the form while it shows.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblChooseVariate", .kind = kLabel, .caption = "Variate to plot:", .at = {120, 120, 3000, 240}},
    {.name = "cboSelect", .kind = kComboBox, .at = {120, 360, 3000, 315}, .fill = Columns{.withData = true}},
    {.name = "chkWidth", .kind = kCheckBox, .caption = "Interval width", .at = {120, 840, 2100, 285}},
    {.name = "txtWidth", .kind = kTextBox, .at = {2280, 825, 840, 315}, .visible = false,
     .number = ReadNumber("The interval width").AsTyped().When(Ticked("chkWidth"))},
    {.name = "chkClasses", .kind = kCheckBox, .caption = "Number of classes", .at = {120, 1200, 2100, 285}},
    {.name = "txtClasses", .kind = kTextBox, .at = {2280, 1185, 840, 315}, .visible = false,
     .number = ReadNumber("The number of classes").AsTyped().When(Ticked("chkClasses"))},
    {.name = "chkXaxis", .kind = kCheckBox, .caption = "X-axis range", .at = {120, 1560, 1800, 285}},
    {.name = "lblFrom", .kind = kLabel, .caption = "from", .at = {360, 1935, 480, 240}, .visible = false},
    {.name = "txtFrom", .kind = kTextBox, .at = {840, 1905, 900, 315}, .visible = false,
     .number = ReadNumber("The low end of the X-axis range").AsTyped().When(Ticked("chkXaxis"))},
    {.name = "lblTo", .kind = kLabel, .caption = "to", .at = {1860, 1935, 300, 240}, .visible = false},
    {.name = "txtTo", .kind = kTextBox, .at = {2220, 1905, 900, 315}, .visible = false,
     .number = ReadNumber("The high end of the X-axis range").AsTyped().When(Ticked("chkXaxis"))},
    {.name = "chkColour", .kind = kCheckBox, .caption = "Graph colours", .at = {120, 2340, 1800, 285}},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save", .at = {120, 2700, 1800, 285}},
    {.name = "lblFreq", .kind = kLabel, .caption = "frequencies in", .at = {360, 3075, 1380, 240}, .visible = false},
    {.name = "cboFreq", .kind = kComboBox, .at = {1800, 3045, 1320, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "lblMid", .kind = kLabel, .caption = "midpoints in", .at = {360, 3435, 1380, 240}, .visible = false},
    {.name = "cboMid", .kind = kComboBox, .at = {1800, 3405, 1320, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "Label1", .kind = kLabel, .caption = "Plot title:", .at = {120, 3840, 2400, 240}},
    {.name = "txtTitle", .kind = kTextBox, .at = {120, 4080, 4440, 315}},

    {.name = "fraColour", .kind = kFrame, .caption = "Colours", .at = {4680, 120, 2400, 3660}, .visible = false},
    InGroup("fraColour"),
    {.name = "Label4", .kind = kLabel, .caption = "Border", .at = {120, 300, 2160, 240}},
    {.name = "cboBorder", .kind = kComboBox, .at = {120, 540, 2160, 315}, .items = kHistogramColourItems, .comboStyle = kList, .fill = GraphSettingChoice{.setting = 2}},
    {.name = "Label2", .kind = kLabel, .caption = "Background", .at = {120, 960, 2160, 240}},
    {.name = "cboBack", .kind = kComboBox, .at = {120, 1200, 2160, 315}, .items = kHistogramColourItems, .comboStyle = kList, .fill = GraphSettingChoice{.setting = 3}},
    {.name = "Label3", .kind = kLabel, .caption = "Fill colour", .at = {120, 1620, 2160, 240}},
    {.name = "cboFill", .kind = kComboBox, .at = {120, 1860, 2160, 315}, .items = kHistogramColourOrNoneItems, .comboStyle = kList, .fill = GraphSettingChoice{.setting = 0}},
    {.name = "Label6", .kind = kLabel, .caption = "Fill pattern", .at = {120, 2280, 2160, 240}},
    {.name = "cboPattern", .kind = kComboBox, .at = {120, 2520, 2160, 315}, .items = kHistogramPatternItems, .comboStyle = kList, .fill = GraphSettingChoice{.setting = 1}},
    {.name = "Label5", .kind = kLabel, .caption = "Text and Axes", .at = {120, 2940, 2160, 240}},
    {.name = "cboText", .kind = kComboBox, .at = {120, 3180, 2160, 315}, .items = kHistogramColourOrNoneItems, .comboStyle = kList, .fill = GraphSettingChoice{.setting = 5}},
    EndGroup(),
};

// Restored in this order, each raising its handler as the user's change would.
constexpr std::string_view kKept[] = {
    "cboSelect", "chkWidth", "txtWidth", "chkClasses", "txtClasses", "txtTitle", "chkSave", "chkXaxis", "cboBack",
    "cboBorder", "cboFill", "cboPattern", "cboText", "cboFreq", "cboMid", "txtFrom", "txtTo", "chkColour",
};

// Ticking chkClasses unticks chkWidth, which in turn hides txtWidth, so at most one of WIDth and
// NUMber reaches the command. Hiding a box is only for show: HistogramCommand looks at the check
// box again before it uses the width, classes, range or save columns. The controls named in the
// show rules start with visible = false to agree with their unticked boxes. The colour frame
// starts at 4680, exactly the form's width, and ends at 4680 + 2400 = 7080, so it can be seen only
// while the form is widened.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    // The lists open at the graph settings, so an untouched OK changes none.
    OkWhileFilled("cboSelect"),
    ExcludeEachOther("chkWidth", "chkClasses"),
    ShowWhileTicked("chkWidth", "txtWidth"),
    ShowWhileTicked("chkClasses", "txtClasses"),
    ShowWhileTicked("chkXaxis", "lblFrom|txtFrom|lblTo|txtTo"),
    ShowWhileTicked("chkSave", "lblFreq|cboFreq|lblMid|cboMid"),
    WidenWhile(Ticked("chkColour"), "fraColour"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject this table unless it can be initialised at compile time, so
// other static initialisers can refer to it whatever order they run in. The values named in kKept
// come back after the lists have taken their graph settings, so a pattern kept from the last OK
// wins over the setting at the next opening. The width leaves a margin of 120 beside the title
// box, which ends at 120 + 4440 = 4560.
constinit const DialogueForm kHistogramForm = {.name = "dlg_Histogram",
                                               .caption = "Histogram",
                                               .size = {0, 0, 4680, 4680},
                                               .controls = kControls,
                                               .kept = kKept,
                                               .rules = kRules,
                                               .build = HistogramCommand};

}  // namespace tolvar::dialogues::graphics
