/*
 * Describes the probability plot dialogue as constant tables that kProbabilityPlotForm ties
 * together: rows of controls, the names whose values are restored, the rules for what shows, and
 * the function that builds the command. Rows, rules and the builder find each other by control
 * name alone, so a renamed control must change in each place that names it. On OK the values of
 * the boxes go to ProbabilityPlotCommand, which answers with the macro or a refusal. The limit
 * boxes are judged as numbers only while "chkLimits" is ticked, so text left in a hidden box does
 * not hold up OK.
 */
#include "frontend/dialogues/graphics/probability/probability_plot_form.h"

#include "frontend/dialogues/graphics/probability/probability_plot_command.h"

namespace tolvar::dialogues::graphics {
namespace {

using ui::ComboStyle;
// The line and symbol lists take this style because the macro receives positions, not words: "Dark
// Blue" is the thirteenth item of kColourItems and goes as 12. The text must therefore be one of
// the items, and reordering a list changes what is sent. cboYvar goes without the style, since a
// column may also be typed there, such as plain "X1".
constexpr ComboStyle kList = ComboStyle::DropDownList;

// The limit boxes stand under the words of their label ("From", "to"). The line and symbol
// frames lie under everything else and show only while their check box is ticked.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "FraType", .kind = kFrame, .caption = "Distribution", .at = {120, 120, 2160, 2040}},
    InGroup("FraType"),
    {.name = "OptProb", .kind = kOptionButton, .index = 0, .caption = "Empirical", .at = {180, 330, 1860, 285}},
    {.name = "OptProb", .kind = kOptionButton, .index = 1, .caption = "Normal", .at = {180, 660, 1860, 285}, .value = "1"},
    {.name = "OptProb", .kind = kOptionButton, .index = 2, .caption = "Gamma", .at = {180, 990, 1860, 285}},
    {.name = "OptProb", .kind = kOptionButton, .index = 3, .caption = "Exponential", .at = {180, 1320, 1860, 285}},
    {.name = "OptProb", .kind = kOptionButton, .index = 4, .caption = "Extreme value", .at = {180, 1650, 1860, 285}},
    EndGroup(),
    {.name = "LblVariable", .kind = kLabel, .caption = "Variable", .at = {120, 2340, 1500, 255}},
    {.name = "cboYvar", .kind = kComboBox, .at = {120, 2595, 2160, 315},
     .fill = Columns{.withData = true, .factor = false, .select = -1}},
    {.name = "Chk1to1", .kind = kCheckBox, .caption = "Include 1 to 1 line", .at = {2520, 180, 2880, 285}},
    {.name = "ChkXaxis", .kind = kCheckBox, .caption = "Plot data on X axis", .at = {2520, 540, 2880, 285}},
    {.name = "chkLimits", .kind = kCheckBox, .caption = "Give limits for data axis", .at = {2520, 900, 2880, 285}},
    {.name = "LblLimit", .kind = kLabel, .caption = "From          to", .at = {2760, 1230, 2040, 255}, .visible = false},
    {.name = "TxtLimit", .kind = kTextBox, .index = 0, .at = {2760, 1485, 840, 315}, .value = "0", .visible = false,
     .number = ReadNumber("The lower limit of the data axis").AsTyped().When(Ticked("chkLimits"))},
    {.name = "TxtLimit", .kind = kTextBox, .index = 1, .at = {3720, 1485, 840, 315}, .visible = false,
     .number = ReadNumber("The upper limit of the data axis").AsTyped().When(Ticked("chkLimits"))},
    {.name = "ChkKeep", .kind = kCheckBox, .caption = "Keep working columns", .at = {2520, 1980, 2880, 285}},
    {.name = "ChkLineSymbol", .kind = kCheckBox, .caption = "Specify lines and symbols", .at = {2520, 2340, 2880, 285}},

    {.name = "FraLine", .kind = kFrame, .caption = "Line Settings", .at = {120, 3120, 3480, 1440}, .visible = false,
     .toolTip = "Choose Line Options"},
    InGroup("FraLine"),
    {.name = "Label5", .kind = kLabel, .caption = "Type", .at = {120, 360, 720, 255}},
    {.name = "cboLineType", .kind = kComboBox, .at = {900, 330, 2400, 315}, .value = "Normal", .items = kLineTypeItems, .comboStyle = kList},
    {.name = "Label4", .kind = kLabel, .caption = "Style", .at = {120, 720, 720, 255}},
    {.name = "cboLineStyle", .kind = kComboBox, .at = {900, 690, 2400, 315}, .value = "Solid", .items = kLineStyleItems, .comboStyle = kList},
    {.name = "Label6", .kind = kLabel, .caption = "Colour", .at = {120, 1080, 720, 255}},
    {.name = "cboLineColour", .kind = kComboBox, .at = {900, 1050, 2400, 315}, .value = "Dark Blue", .items = kColourItems, .comboStyle = kList},
    EndGroup(),
    {.name = "FraSymbol", .kind = kFrame, .caption = "Symbol Settings", .at = {3720, 3120, 3480, 1440}, .visible = false},
    InGroup("FraSymbol"),
    {.name = "Label7", .kind = kLabel, .caption = "Type", .at = {120, 360, 720, 255}},
    {.name = "cboSymbolType", .kind = kComboBox, .at = {900, 330, 2400, 315}, .value = "Circle", .items = kSymbolTypeItems, .comboStyle = kList},
    {.name = "Label8", .kind = kLabel, .caption = "Size", .at = {120, 720, 720, 255}},
    {.name = "txtSymbolSize", .kind = kTextBox, .at = {900, 690, 720, 315}, .value = "2", .number = OwnNumberRule()},
    {.name = "updSymbolSize", .kind = kUpDown, .at = {1620, 690, 255, 315}, .range = {1, 20}, .buddy = "txtSymbolSize"},
    {.name = "Label9", .kind = kLabel, .caption = "Colour", .at = {120, 1080, 720, 255}},
    {.name = "cboSymbolColour", .kind = kComboBox, .at = {900, 1050, 2400, 315}, .value = "Dark Blue", .items = kColourItems, .comboStyle = kList},
    EndGroup(),
};

// Restored in this order, each raising its handler as the user's change would.
constexpr std::string_view kKept[] = {
    "OptProb", "Chk1to1", "ChkXaxis", "chkLimits", "TxtLimit", "ChkKeep", "cboYvar", "ChkLineSymbol",
    "cboLineType", "cboLineStyle", "cboLineColour", "cboSymbolType", "txtSymbolSize", "cboSymbolColour",
};

// Names joined by "|" share one rule. OptProb 0 is the empirical plot, for which the 1 to 1 box is
// hidden; a tick left in it has no effect on that macro. Showing or hiding FraLine and FraSymbol
// carries the controls inside them along, so those need no rules of their own. The rows' starting
// visibility agrees with the starting values: Normal is chosen and both check boxes are unticked.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("cboYvar"),
    ShowWhile(Not(Chosen("OptProb", 0)), "Chk1to1"),
    ShowWhileTicked("chkLimits", "LblLimit|TxtLimit"),
    ShowWhileTicked("ChkLineSymbol", "FraLine|FraSymbol"),
};
// clang-format on

}  // namespace

// Constant initialisation makes the form ready before any dynamic initialiser runs, so other
// source files may refer to it at start-up. The header's extern declaration gives this const
// object external linkage; without it the name would be private to this file. The arrays it refers
// to have static storage and last as long as the form.
constinit const DialogueForm kProbabilityPlotForm = {.name = "dlg_ProbabilityPlot",
                                                     .caption = "Probability Plots",
                                                     .size = {0, 0, 7320, 4800},
                                                     .controls = kControls,
                                                     .kept = kKept,
                                                     .rules = kRules,
                                                     .build = ProbabilityPlotCommand};

}  // namespace tolvar::dialogues::graphics
