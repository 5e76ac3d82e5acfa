/*
 * Describes the dialogue as constant data: a table of controls, a list of the controls whose
 * values are kept between showings, and a table of rules that show, enable, fill or untick
 * controls as the choices change. The rules rest on small functions that read the current values
 * and give an index, a yes or no, or a text. Rules can set off one another: choosing the variance
 * after an analysis of variance moves the layout to summary values, which in turn empties two
 * summary boxes. The form object at the end ties the tables to Normal1Command, which reads the
 * same controls.
 */
#include "frontend/dialogues/statistics/simplemodels/normal1/normal1_form.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "frontend/dialogues/statistics/common/last_anova.h"
#include "frontend/dialogues/statistics/simplemodels/common/residual_spread.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::statistics {

// Gives the position of the box's text among the items of kNormal1Layouts, so "Summary values"
// gives 2, and a negative number when nothing is chosen. Reordering that list renumbers the
// layouts in the rules below and in the command builder, which compare plain numbers, so they have
// to change together.
int Normal1Layout(const ControlValues& v) { return ChoiceAmong(v, "cboLayout", kNormal1Layouts); }
// Works like Normal1Layout on the analysis list. The command builder uses this number as an index
// into its command names, and Normal1Case adds it to a multiple of 3, so a new analysis needs
// changes in both places as well as in the list.
int Normal1Analysis(const ControlValues& v) { return ChoiceAmong(v, "cboType", kNormal1Analyses); }

namespace {

// The layout and the analysis together: 3 * layout + analysis (-1 while either is none).
int Normal1Case(const ControlValues& v) {
  // Both choices are read afresh from the values passed in; no state is held between calls, so a
  // rule sees the choices as they stand when it asks.
  const int layout = Normal1Layout(v);
  const int analysis = Normal1Analysis(v);
  // With analyses 0 to 2 and layouts 0 to 3 the cases run from 0 to 11 without a clash: layout 3
  // with the variance is 3 * 3 + 2 = 11. The factor is the number of analyses; with a fourth one,
  // layout 0 with analysis 3 would give the same 3 as layout 1 with analysis 0.
  return layout < 0 || analysis < 0 ? -1 : 3 * layout + analysis;
}
// Makes the bit mask that goes with Normal1Case, one bit for each case number. It is constexpr
// because the result is used as a template argument in the rules. Cases({3}, {0}), the t-interval
// after an analysis of variance, sets bit 9 and gives 512; Cases({3}, {2}), the variance there,
// sets bit 11 and gives 2048.
constexpr std::uint32_t Cases(std::initializer_list<int> layouts, std::initializer_list<int> analyses) {
  // Starts with no case chosen, so an empty list of layouts or of analyses gives a mask of 0,
  // which holds for no case.
  std::uint32_t bits = 0;
  // Pairs each layout with each analysis, so the two lists multiply: {0, 1} with {0, 2} sets bits
  // 0, 2, 3 and 5. A set of pairs that is no such product needs masks joined with |. A repeated
  // number changes nothing, since its bit is already set. The shift must stay below the 32 bits of
  // the mask; the highest used by the present lists is 11.
  for (const int layout : layouts)
    for (const int analysis : analyses) bits |= 1u << (3 * layout + analysis);
  // The formula for the bit must stay the same as the one in Normal1Case, or a rule would answer
  // for another pair of layout and analysis.
  return bits;
}

// A plot with confidence limits of one factor level comes without percentage points.
bool PlotOfOneLevel(const ControlValues& v) { return v.Ticked("chkPlot") && Normal1Layout(v) == 1; }
// Percentage points asked for exclude prediction and summary limits.
bool PercentsAsked(const ControlValues& v) {
  // The tick alone is not enough: with a blank list of points the limits stay available, although
  // the box is still ticked. Typing "20 80" again makes this true, which unticks and disables the
  // limits; blanking the text enables them once more but does not bring their ticks back.
  return v.Ticked("chkPercents") && !conv::TrimBlanks(v.Text("cboPercents")).empty();
}
// The probability plot: a single data column and a mean analysis.
bool ProbabilityPlotOffered(const ControlValues& v) { return Normal1Layout(v) == 0 && Normal1Analysis(v) != 2; }
// One point per observation or per sample: only where the plot has the data.
bool PlotOfData(const ControlValues& v) {
  // Read once and compared with both data layouts; a negative layout, when none is chosen, matches
  // neither and so counts as no data.
  const int layout = Normal1Layout(v);
  // Typed summary values have no single observations, so in layouts 2 and 3 the choice between
  // observation and sample is hidden even while the plot is ticked. Its value is kept behind the
  // scenes and shows again with a data layout.
  return v.Ticked("chkPlot") && (layout == 0 || layout == 1);
}
// s, after an analysis of variance, from the error mean square; the box is emptied for a mean
// square that gives none, and left alone in the other layouts.
std::optional<std::string> ResidualSpreadShown(const ControlValues& v) {
  // No value and an empty text mean different things to the rule: nullopt leaves the box as it is,
  // while "" clears it.
  if (Normal1Layout(v) != kNormal1AfterAnova) return std::nullopt;
  // Box 2 holds a mean square only in this layout. In layout 2 it is already a standard deviation,
  // and taking its root would give a wrong s, which is why the layout is tested first.
  const std::optional<ResidualSpread> s = ResidualSpreadOf(v.Text("txtSummary", 2));
  // The shown form has more digits than the one sent: a mean square of 2.5 shows "
  // 1.58113884925842" here, while the command carries 1.581139. Texts such as "0", "-4" and
  // "2.25x" give no s and so an empty box.
  return s ? s->shown : std::string();
}

// Fills the data column box with columns that hold data. The three fills here differ only in which
// columns they ask for; none adds a blank entry.
constexpr ListFill kColumnsInUse = Columns{.withData = true, .select = -1, .addBlank = false};
// Asks for factors among the columns with data. The level box has no fill of its own: the
// ListLevelsOf rule lists the levels of the factor chosen from this one.
constexpr ListFill kFactors = Columns{.withData = true, .factor = true, .select = -1, .addBlank = false};
// The reverse of the data fill, for the box that takes the saved statistics: it asks for columns
// without data, so that saving is not offered over a column in use.
constexpr ListFill kFreeColumns = Columns{.withData = false, .select = -1, .addBlank = false};
// A drop-down list takes a choice but no typing, so the layout and analysis boxes hold an item of
// their lists and the position functions can find it. The confidence level and percentage point
// boxes do not use this style, since other values may be typed there.
constexpr ui::ComboStyle kFixedList = ui::ComboStyle::DropDownList;
// Shared by the label of the degrees of freedom and by the bracketed label of s, so that the two
// tips stay the same.
constexpr std::string_view kOnlyIfEstimated = "Only needed if St. Dev has been estimated (e.g. by ANOVA)";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraData", .kind = kFrame, .caption = "Data", .at = {120, 120, 4200, 3960}},
    InGroup("fraData"),
    {.name = "lblLayout", .kind = kLabel, .caption = "Layout", .at = {120, 300, 3960, 255}},
    {.name = "cboLayout", .kind = kComboBox, .at = {120, 555, 3960, 315}, .value = "Single data column",
     .items = kNormal1Layouts, .comboStyle = kFixedList},
    {.name = "lblData", .kind = kLabel, .caption = "Data Column", .at = {120, 1020, 3960, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 1275, 3960, 315}, .fill = kColumnsInUse},
    {.name = "lblFactor", .kind = kLabel, .caption = "Factor", .at = {120, 1740, 3960, 255}, .visible = false},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1995, 3960, 315}, .visible = false, .fill = kFactors},
    {.name = "lblFactorValue", .kind = kLabel, .caption = "Factor Value", .at = {120, 2460, 3960, 255}, .visible = false},
    {.name = "cboFactorValue", .kind = kComboBox, .at = {120, 2715, 3960, 315}, .visible = false},
    {.name = "fraSummary", .kind = kFrame, .at = {120, 1020, 3960, 2760}, .visible = false},
    EndGroup(),
    InGroup("fraSummary"),
    {.name = "lblSummary", .kind = kLabel, .index = 0, .caption = "Sample Size", .at = {120, 270, 1800, 255}},
    {.name = "txtSummary", .kind = kTextBox, .index = 0, .at = {1980, 240, 1860, 315},
     .toolTip = "The number of replicates, n, of the sample", .number = ServerNumber()},
    {.name = "lblSummary", .kind = kLabel, .index = 1, .caption = "Mean", .at = {120, 750, 1800, 255}},
    {.name = "txtSummary", .kind = kTextBox, .index = 1, .at = {1980, 720, 1860, 315}, .number = ServerNumber()},
    {.name = "lblSummary", .kind = kLabel, .index = 2, .caption = "St. Dev", .at = {120, 1230, 1800, 255}},
    {.name = "txtSummary", .kind = kTextBox, .index = 2, .at = {1980, 1200, 1860, 315},
     .toolTip = "This is the standard deviation, s, and not the variance", .number = ReadNumber("The error mean square").When(Equals("cboLayout", "Summary Values (following ANOVA)"))},
    {.name = "lblSummary", .kind = kLabel, .index = 3, .caption = "Residual d.f.", .at = {120, 1710, 1800, 255},
     .toolTip = kOnlyIfEstimated},
    {.name = "txtSummary", .kind = kTextBox, .index = 3, .at = {1980, 1680, 1860, 315},
     .toolTip = "The residual (or 'error') degrees of freedom", .number = ServerNumber()},
    {.name = "txtSummary", .kind = kTextBox, .index = 4, .at = {1980, 2160, 1080, 315}, .enabled = false,
     .toolTip = "This is the residual standard deviation, s"},
    {.name = "lblSummary", .kind = kLabel, .index = 4, .caption = "(s=              )", .at = {1680, 2190, 1800, 255},
     .visible = false, .toolTip = kOnlyIfEstimated, .brackets = "txtSummary4"},
    EndGroup(),

    {.name = "fraAnalysis", .kind = kFrame, .caption = "Analysis", .at = {4440, 120, 3960, 3960}},
    InGroup("fraAnalysis"),
    {.name = "lblParameters", .kind = kLabel, .caption = "Parameter", .at = {120, 300, 3720, 255}},
    {.name = "cboType", .kind = kComboBox, .at = {120, 555, 3720, 315}, .value = kNormal1Analyses.substr(0, kNormal1Analyses.find('|')),
     .items = kNormal1Analyses, .comboStyle = kFixedList},
    {.name = "chkConfidence", .kind = kCheckBox, .caption = "Confidence Interval", .at = {120, 1020, 2640, 285},
     .value = "1", .enabled = false},
    {.name = "lblConfidence", .kind = kLabel, .caption = "Confidence Level:", .at = {360, 1410, 1740, 255}},
    {.name = "cboConfidence", .kind = kComboBox, .at = {2160, 1380, 1200, 315}, .value = "95", .items = "99.9|99|95|90|80", .number = kConfidenceLevelBox},
    {.name = "lblPercent", .kind = kLabel, .caption = "%", .at = {3420, 1410, 360, 255}},
    {.name = "chkSigTest", .kind = kCheckBox, .caption = "Significance Test", .at = {120, 1830, 2640, 285}},
    {.name = "lblValue", .kind = kLabel, .caption = "Value:", .at = {360, 2220, 720, 255}, .visible = false},
    {.name = "txtValue", .kind = kTextBox, .at = {1140, 2190, 1080, 315}, .value = "0", .visible = false, .number = ServerNumber()},
    {.name = "chk2sided", .kind = kCheckBox, .caption = "Twosided", .at = {2400, 2205, 1440, 285}, .value = "1",
     .visible = false},
    {.name = "chkPercents", .kind = kCheckBox, .caption = "Estimate % Points", .at = {120, 2700, 2160, 285}},
    {.name = "cboPercents", .kind = kComboBox, .at = {2340, 2685, 1500, 315}, .value = "20 80", .visible = false,
     .items = "20|80|20 80|20 50 80|10 20 80 90|80 90 95", .number = ServerNumber()},
    {.name = "fraVariance", .kind = kFrame, .caption = "Known Spread", .at = {120, 2580, 3720, 960}, .visible = false},
    InGroup("fraVariance"),
    {.name = "optVariance", .kind = kOptionButton, .index = 0, .caption = "St. Dev.", .at = {120, 300, 1560, 285}, .value = "1"},
    {.name = "optVariance", .kind = kOptionButton, .index = 1, .caption = "Variance", .at = {120, 630, 1560, 285}},
    {.name = "lblVariance", .kind = kLabel, .caption = "Value:", .at = {1800, 330, 720, 255}},
    {.name = "txtVariance", .kind = kTextBox, .at = {2580, 300, 1020, 315}, .number = OwnNumberRule()},
    InGroup("fraAnalysis"),
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save ", .at = {120, 3615, 960, 285},
     .toolTip = "To save the summary statistics"},
    {.name = "cboInto", .kind = kComboBox, .at = {1140, 3600, 1800, 315}, .visible = false, .fill = kFreeColumns},
    EndGroup(),

    {.name = "fraGraphs", .kind = kFrame, .caption = "Graphs", .at = {120, 4200, 8280, 2040}},
    InGroup("fraGraphs"),
    {.name = "chkGraphs", .kind = kCheckBox, .index = 2, .caption = "Probability", .at = {120, 300, 2160, 285}},
    {.name = "chkPlot", .kind = kCheckBox, .caption = "Confidence limits", .at = {120, 630, 2160, 285}},
    {.name = "Optseries", .kind = kOptionButton, .index = 0, .caption = "By observation", .at = {360, 960, 1920, 285},
     .value = "1", .visible = false},
    {.name = "Optseries", .kind = kOptionButton, .index = 1, .caption = "By sample", .at = {360, 1290, 1920, 285},
     .visible = false},
    {.name = "chkKeep", .kind = kCheckBox, .caption = "Keep columns", .at = {120, 1650, 2160, 285}, .visible = false},
    {.name = "fraplot", .kind = kFrame, .caption = "Data", .at = {2520, 300, 5640, 1620}, .visible = false},
    EndGroup(),
    InGroup("fraplot"),
    {.name = "OptPlot", .kind = kOptionButton, .index = 0, .caption = "Points", .at = {120, 300, 2160, 285}},
    {.name = "OptPlot", .kind = kOptionButton, .index = 1, .caption = "Line", .at = {120, 630, 2160, 285}, .value = "1"},
    {.name = "OptPlot", .kind = kOptionButton, .index = 2, .caption = "Vertical lines", .at = {120, 960, 2160, 285}},
    {.name = "chkPred", .kind = kCheckBox, .index = 0, .caption = "Prediction limits", .at = {2640, 300, 2640, 285}},
    {.name = "chkPred", .kind = kCheckBox, .index = 1, .caption = "Summary limits", .at = {2640, 630, 2640, 285}},
    EndGroup(),
};

// Restored in this order: the analysis after the layout (a layout after an analysis of variance
// is not the variance's), the test value after the analysis that proposes it, the summary boxes
// after the layout.
constexpr std::string_view kKept[] = {
    "cboLayout", "cboData", "cboFactor", "cboFactorValue", "txtSummary", "optVariance", "txtVariance", "cboType",
    "chkConfidence", "cboConfidence", "chkSigTest", "txtValue", "chk2sided", "chkPercents", "cboPercents",
    "chkGraphs", "chkSave", "chkPlot", "OptPlot", "chkPred", "Optseries", "chkKeep",
};

// The layout and the analysis as visibility tables.
constexpr FormRule kRules[] = {
    // The data.
    ShowWhile(InLayouts<Normal1Layout, Layouts({0, 1})>(), "lblData|cboData"),
    ShowWhile(InLayouts<Normal1Layout, Layouts({1})>(), "lblFactor|cboFactor|lblFactorValue|cboFactorValue"),
    ShowWhile(InLayouts<Normal1Layout, Layouts({2, 3})>(), "fraSummary"),
    ListLevelsOf("cboFactorValue", "cboFactor"),
    // The variance cannot follow an analysis of variance: it takes summary values, and typed
    // summary values have no error mean square and degrees of freedom of their own.
    ui::SetAsItComesToHold(InLayouts<Normal1Case, Cases({3}, {2})>(), "cboLayout", "Summary values"),
    ui::SetAsItComesToHold(InLayouts<Normal1Layout, Layouts({2})>(), "txtSummary2|txtSummary3", ""),
    // The layout after an analysis of variance takes the last one's error.
    SetFromProgramAsItComesToHold<LastAnovaMeanSquare>(InLayouts<Normal1Layout, Layouts({kNormal1AfterAnova})>(), "txtSummary2"),
    SetFromProgramAsItComesToHold<LastAnovaDf>(InLayouts<Normal1Layout, Layouts({kNormal1AfterAnova})>(), "txtSummary3"),

    // The summary boxes by layout and analysis.
    CaptionWhile(InLayouts<Normal1Layout, Layouts({3})>(), "lblSummary2", "Error mean square"),
    ui::TipWhile(InLayouts<Normal1Layout, Layouts({2})>(), "txtSummary2", "Give the standard deviation, s, and not the variance"),
    ui::TipWhile(InLayouts<Normal1Layout, Layouts({3})>(), "txtSummary2", "This is the 'Error' or Residual mean square from the ANOVA"),
    ShowWhile(InLayouts<Normal1Analysis, Layouts({0, 1})>(), "txtSummary1"),
    ShowWhile(InLayouts<Normal1Analysis, Layouts({0, 2})>(), "txtSummary2"),
    ShowWhile(InLayouts<Normal1Layout, Layouts({3})>(), "lblSummary3"),
    ShowWhile(InLayouts<Normal1Case, Cases({3}, {0})>(), "txtSummary3|lblSummary4|txtSummary4"),
    EnableWhile(InLayouts<Normal1Analysis, Layouts({0, 1})>(), "lblSummary1"),
    EnableWhile(InLayouts<Normal1Analysis, Layouts({0, 2})>(), "lblSummary2"),
    EnableWhile(InLayouts<Normal1Analysis, Layouts({0})>(), "lblSummary3"),
    DeriveOnChange("txtSummary4", "txtSummary2|cboLayout", ResidualSpreadShown),

    // The analysis.
    ui::SetAsItComesToHold(InLayouts<Normal1Analysis, Layouts({0})>(), "txtValue", "0"),
    ui::SetAsItComesToHold(InLayouts<Normal1Analysis, Layouts({1})>(), "txtValue", "0"),
    ui::SetAsItComesToHold(InLayouts<Normal1Analysis, Layouts({2})>(), "txtValue", "1"),
    ShowWhileTicked("chkSigTest", "lblValue|txtValue|chk2sided"),
    ShowWhile(InLayouts<Normal1Analysis, Layouts({0})>(), "chkPercents"),
    UntickWhile(Not(InLayouts<Normal1Analysis, Layouts({0})>()), "chkPercents"),
    UntickWhile(When(PlotOfOneLevel), "chkPercents"),
    EnableWhile(Not(When(PlotOfOneLevel)), "chkPercents"),
    ShowWhileTicked("chkPercents", "cboPercents"),
    ShowWhile(InLayouts<Normal1Analysis, Layouts({1})>(), "fraVariance"),
    ShowWhileTicked("chkSave", "cboInto"),

    // The graphs of the two mean analyses.
    ShowWhile(InLayouts<Normal1Analysis, Layouts({0, 1})>(), "fraGraphs"),
    UntickWhile(InLayouts<Normal1Analysis, Layouts({2})>(), "chkPlot"),
    EnableWhile(When(ProbabilityPlotOffered), "chkGraphs2"),
    UntickWhile(Not(When(ProbabilityPlotOffered)), "chkGraphs2"),
    ShowWhileTicked("chkPlot", "fraplot|chkKeep"),
    ShowWhile(When(PlotOfData), "Optseries"),
    ShowWhile(InLayouts<Normal1Layout, Layouts({0, 1})>(), "OptPlot"),
    ui::SetAsItComesToHold(When(PlotOfOneLevel), "chkPred0|chkPred1", "0"),
    EnableWhile(Chosen("Optseries", 0), "OptPlot1|OptPlot2"),
    ui::SetAsItComesToHold(Chosen("Optseries", 1), "OptPlot0", "1"),
    EnableWhile(Not(When(PercentsAsked)), "chkPred"),
    UntickWhile(When(PercentsAsked), "chkPred"),
};
// clang-format on

}  // namespace

// The constinit makes the compiler reject a form that cannot be built before the program runs, so
// code that runs during start-up can refer to it whatever the order of initialisation. The tables
// it points to are constants of this source file and last as long as the program. The frames end
// at 120 + 8280 = 8400 across and 4200 + 2040 = 6240 down, within the size of 10080 by 6840, and a
// control that is moved or enlarged has to stay inside that. A control whose value should come
// back at the next showing needs an entry in kKept as well as in kControls.
constinit const DialogueForm kNormal1Form = {.name = "dlg_Normal1",
                                             .caption = "Simple Models - Normal Distribution, One Sample",
                                             .helpContextId = 8847378,
                                             .size = {0, 0, 10080, 6840},
                                             .controls = kControls,
                                             .kept = kKept,
                                             .rules = kRules,
                                             .build = Normal1Command};

}  // namespace tolvar::dialogues::statistics
