/*
 * Describes the two-sample Poisson dialogue as constant tables: its controls, the values kept for
 * the next showing, and the rules that show, hide and fill controls as the user makes choices. The
 * layout box steers it, through Poisson2Layout, which the rules and the command builder both call,
 * so what is on view and what is sent follow one reading. kPoisson2Form ties the tables to
 * Poisson2Command, which reads the values by control name. Names are plain strings, so a renamed
 * control has to be changed in the tables and in the command code alike.
 */
#include "frontend/dialogues/statistics/simplemodels/poisson2/poisson2_form.h"

#include "frontend/dialogues/statistics/simplemodels/common/poisson_shared.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"

namespace tolvar::dialogues::statistics {

// Finds the layout from the chosen text by its place in kPoisson2LayoutItems: 0 is two data
// columns, 1 a data column with a factor, 2 the summary values. The rules below and the branches
// of the command code use these numbers directly, so reordering the items or putting one in the
// middle means changing those as well.
int Poisson2Layout(const ControlValues& v) { return ChoiceAmong(v, "cboLayout", kPoisson2LayoutItems); }

namespace {

// Shared by both data boxes, so they offer the same columns. With `select` at -1 no column is
// chosen beforehand, and a box left alone stays empty, which the command refuses as a missing
// entry. The box for the results, cboInto, sets `withData` to false instead.
constexpr ListFill kPoisson2Columns = Columns{.withData = true, .select = -1};

// The series and drawing style count while the plot has data to draw.
bool PlotsData(const ControlValues& v) { return v.Ticked("chkPlot") && Poisson2Layout(v) != kPoisson2Summary; }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraData", .kind = kFrame, .caption = "Data", .at = {120, 120, 3960, 3810}},
    InGroup("fraData"),
    {.name = "lblLayout", .kind = kLabel, .caption = "Layout", .at = {120, 300, 3720, 255}},
    {.name = "cboLayout", .kind = kComboBox, .at = {120, 555, 3720, 315}, .value = "Two data columns",
     .items = kPoisson2LayoutItems, .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "lblData", .kind = kLabel, .caption = "Data Column", .at = {120, 990, 3720, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 1245, 3720, 315}, .fill = kPoisson2Columns},
    {.name = "lblData2", .kind = kLabel, .caption = "2nd Data Column", .at = {120, 1680, 3720, 255}},
    {.name = "cboData2", .kind = kComboBox, .at = {120, 1935, 3720, 315}, .fill = kPoisson2Columns},
    {.name = "lblFactor", .kind = kLabel, .caption = "Factor", .at = {120, 1680, 3720, 255}, .visible = false},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1935, 3720, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = true, .select = -1}},
    {.name = "lblFactorValue", .kind = kLabel, .caption = "1st Factor Value", .at = {120, 2370, 3720, 255}, .visible = false},
    {.name = "cboFactorValue", .kind = kComboBox, .at = {120, 2625, 3720, 315}, .visible = false},
    {.name = "lblFactorValue2", .kind = kLabel, .caption = "2nd FactorValue", .at = {120, 3060, 3720, 255}, .visible = false},
    {.name = "cboFactorValue2", .kind = kComboBox, .at = {120, 3315, 3720, 315}, .visible = false},
    {.name = "fraSummary", .kind = kFrame, .at = {120, 990, 3360, 1380}, .visible = false},
    EndGroup(),
    InGroup("fraSummary"),
    {.name = "Label1", .kind = kLabel, .caption = "1st", .at = {1500, 180, 840, 255}},
    {.name = "Label2", .kind = kLabel, .caption = "2nd", .at = {2400, 180, 840, 255}},
    {.name = "lblSummary", .kind = kLabel, .index = 0, .caption = "Sample Sizes ", .at = {120, 510, 1320, 255}},
    {.name = "txtSummary", .kind = kTextBox, .index = 0, .at = {1500, 480, 840, 315},
     .toolTip = "This is the number of replicates, (n1) in the first sample", .number = ServerNumber()},
    {.name = "txtSummary2", .kind = kTextBox, .index = 0, .at = {2400, 480, 840, 315},
     .toolTip = "Similarly for the second sample", .number = ServerNumber()},
    {.name = "lblSummary", .kind = kLabel, .index = 1, .caption = "Means", .at = {120, 930, 1320, 255}},
    {.name = "txtSummary", .kind = kTextBox, .index = 1, .at = {1500, 900, 840, 315}, .number = ServerNumber()},
    {.name = "txtSummary2", .kind = kTextBox, .index = 1, .at = {2400, 900, 840, 315}, .number = ServerNumber()},
    EndGroup(),

    {.name = "fraAnalysis", .kind = kFrame, .caption = "Analysis", .at = {4200, 120, 3720, 2280}},
    InGroup("fraAnalysis"),
    {.name = "lblConfidence", .kind = kLabel, .caption = "Confidence Level:", .at = {120, 330, 1680, 255}},
    {.name = "cboConfidence", .kind = kComboBox, .at = {1860, 300, 1020, 315}, .value = "95", .items = "99.9|99|95|90|80", .number = kConfidenceLevelBox},
    {.name = "lblPercent", .kind = kLabel, .caption = "%", .at = {2940, 330, 300, 255}},
    {.name = "chkSigTest", .kind = kCheckBox, .caption = "Significance Test", .at = {120, 750, 3480, 285}},
    {.name = "lblValue", .kind = kLabel, .caption = "Value:", .at = {360, 1110, 780, 255}, .visible = false},
    {.name = "txtValue", .kind = kTextBox, .at = {1200, 1080, 1200, 315}, .value = "0", .visible = false, .number = ServerNumber()},
    {.name = "chk2sided", .kind = kCheckBox, .caption = "Twosided", .at = {360, 1470, 2400, 285}, .value = "1", .visible = false},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save ", .at = {120, 1875, 1140, 285}},
    {.name = "cboInto", .kind = kComboBox, .at = {1320, 1860, 2160, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    EndGroup(),

    {.name = "fraGraphs", .kind = kFrame, .caption = "Graphs with confidence limits", .at = {120, 4080, 7800, 1380}},
    InGroup("fraGraphs"),
    {.name = "chkPlot", .kind = kCheckBox, .caption = "Plot", .at = {120, 300, 3000, 285}},
    {.name = "chkKeep", .kind = kCheckBox, .caption = "Keep columns", .at = {3240, 300, 1800, 285}, .visible = false},
    {.name = "Optseries", .kind = kOptionButton, .index = 0, .caption = "By observation", .at = {120, 660, 1920, 285},
     .value = "1", .visible = false},
    {.name = "Optseries", .kind = kOptionButton, .index = 1, .caption = "By sample", .at = {120, 960, 1920, 285},
     .visible = false},
    {.name = "fraplot", .kind = kFrame, .caption = "Details", .at = {3240, 630, 4080, 660}, .visible = false},
    EndGroup(),
    InGroup("fraplot"),
    {.name = "OptPlot", .kind = kOptionButton, .index = 0, .caption = "Points", .at = {120, 330, 1080, 285}},
    {.name = "OptPlot", .kind = kOptionButton, .index = 1, .caption = "Lines", .at = {1320, 330, 1080, 285}, .value = "1"},
    {.name = "OptPlot", .kind = kOptionButton, .index = 2, .caption = "Vertical lines", .at = {2460, 330, 1560, 285}},
    EndGroup(),
};

// Restored in this order: the layout first, the factor before its levels.
constexpr std::string_view kKept[] = {
    "cboLayout", "cboData", "cboFactor", "cboFactorValue", "cboFactorValue2", "txtSummary", "txtSummary2",
    "cboConfidence", "chkSigTest", "cboData2", "txtValue", "chk2sided", "chkPlot", "OptPlot", "chkSave", "Optseries",
    "chkKeep",
};

// The sets of controls must take turns because they share places in the data frame. "lblData2" and
// "lblFactor" both stand at 1680 and their boxes at 1935, while the summary frame runs from 990 to
// 990 + 1380 = 2370, across the data box at 1245. Layout 0 therefore shows both data boxes, layout
// 1 the first of them with the factor and its two levels, and layout 2 the frame alone. The levels
// offered come from the chosen factor. With "Plot" ticked in layout 2, PlotsData is false and the
// series and style stay hidden. A new layout needs its number added to each set it should show.
constexpr FormRule kOwnRules[] = {
    // The layouts as a table.
    ShowWhile(InLayouts<Poisson2Layout, ui::Layouts({0, 1})>(), "lblData|cboData"),
    ShowWhile(InLayouts<Poisson2Layout, ui::Layouts({0})>(), "lblData2|cboData2"),
    ShowWhile(InLayouts<Poisson2Layout, ui::Layouts({1})>(),
              "lblFactor|cboFactor|lblFactorValue|cboFactorValue|lblFactorValue2|cboFactorValue2"),
    ShowWhile(InLayouts<Poisson2Layout, ui::Layouts({2})>(), "fraSummary"),
    ListLevelsOf("cboFactorValue|cboFactorValue2", "cboFactor"),
    ShowWhile(When(PlotsData), "Optseries|fraplot"),
};
// clang-format on
constexpr auto kRules = ui::Joined(kOwnRules, kPoissonSharedRules);

}  // namespace

// `constinit` makes the compiler reject this form unless it can be set up before the program runs,
// so start-up code in another source file can use it whatever the order of initialisation. The
// tables it refers to must therefore be constants too, as they are above. The frames have to fit
// in `size`: the graphs frame, the lowest, ends at 4080 + 1380 = 5460 of 6120, and reaches 120 +
// 7800 = 7920 of 9660 across, so anything put below it has 660 left before the height must grow.
constinit const DialogueForm kPoisson2Form = {.name = "dlg_Poisson2",
                                              .caption = "Poisson model - two samples",
                                              .helpContextId = 8807950,
                                              .size = {0, 0, 9660, 6120},
                                              .controls = kControls,
                                              .kept = kKept,
                                              .rules = kRules,
                                              .build = Poisson2Command};

}  // namespace tolvar::dialogues::statistics
