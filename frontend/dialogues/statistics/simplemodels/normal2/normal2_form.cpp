/*
 * Describes the dialogue as constant tables: the controls with their places and starting values,
 * the names whose values come back at the next showing, and the rules that react to a change.
 * Small functions read the control values as one analysis and one layout, and conditions built on
 * them decide what is shown, enabled, unticked or filled. A rule may change a control that another
 * rule reads: choosing the variances after an analysis of variance also moves the layout list and
 * empties the standard deviations. The last definition joins the tables to the builder that turns
 * the values into a command.
 */
#include "frontend/dialogues/statistics/simplemodels/normal2/normal2_form.h"

#include <optional>
#include <string>

#include "frontend/dialogues/statistics/common/last_anova.h"
#include "frontend/dialogues/statistics/simplemodels/common/residual_spread.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"
#include "frontend/dialogues/statistics/simplemodels/normal2/normal2_command.h"

namespace tolvar::dialogues::statistics {

// The result is the place of the chosen text among the bar-separated items, counted from 0. The
// order of kNormal2Types therefore carries meaning: moving an item would make the conditions below
// take one analysis for another.
int Normal2Type(const ControlValues& v) { return ChoiceAmong(v, "cboType", kNormal2Types); }

// Gives the layout in effect, which can differ from the one the list names. The conditions made by
// InLayout ask this function, so they see the variances with layout 3 or 4 as layout 2 even before
// the list itself has been moved there.
int Normal2Layout(const ControlValues& v) {
  const int layout = ChoiceAmong(v, "cboLayout", kNormal2Layouts);
  // The whole test before the question mark decides, not just its last part. Variances with layout
  // 4 give 2, variances with layout 1 stay 1, and a z-interval with layout 4 stays 4.
  return Normal2Type(v) == 2 && (layout == 3 || layout == 4) ? 2 : layout;
}

namespace {

// Members is a set of layouts packed into one number, as Layouts({3, 4}) makes it. Being a
// template argument, it is fixed when the program is built, which lets the condition stand in the
// constexpr rule table.
template <std::uint32_t Members>
constexpr Condition InLayout() {
  // Built on Normal2Layout and not on the list's text, so a rule for layout 2 also holds for
  // variances chosen while the list still names 3 or 4.
  return InLayouts<Normal2Layout, Members>();
}
// The same test for the analysis. The sets are also written with Layouts(...), so inside OfType
// the members are types: OfType<Layouts({0, 1})> means the two mean analyses, not the first two
// layouts.
template <std::uint32_t Members>
constexpr Condition OfType() {
  return InLayouts<Normal2Type, Members>();
}

// Pairing needs two columns, so the box belongs to layout 0 with the t-interval. Leaving either
// one hides the box and unticks it, through the two rules that use this condition.
bool PairedInUse(const ControlValues& v) { return Normal2Layout(v) == 0 && Normal2Type(v) == 0; }
// Hidden beside a ticked "Paired": a hidden box never reaches the command.
bool UnequalInUse(const ControlValues& v) {
  // The tick of "Paired" counts only while that box is itself in use, so a tick left over from
  // layout 0 cannot hide "Unequal variances" in layout 1. Ticking "Paired" in layout 0 makes this
  // false, which hides and unticks the box; unticking "Paired" shows it again, still unticked.
  return Normal2Type(v) == 0 && Normal2Layout(v) != 3 && !(PairedInUse(v) && v.Ticked("chkPaired"));
}
// Decides whether the residual degrees of freedom box shows. Its label follows the layout alone,
// so for a z-interval in layout 4 the label stays, disabled, while the box goes.
bool DegreesInUse(const ControlValues& v) {
  // With the variances this is already 2 where the list says 3 or 4, so the test of the type in
  // the return matters for the z-interval.
  const int layout = Normal2Layout(v);
  return (layout == 3 || layout == 4) && Normal2Type(v) == 0;
}
// The choice between observations and samples needs the data themselves, so it is offered for
// layouts 0 and 1 and not for summary values. The type is not tested here: the frame around these
// buttons has its own rule, which hides it for the variances.
bool SeriesInUse(const ControlValues& v) { return v.Ticked("chkPlot") && Normal2Layout(v) < 2; }
// The variances after an analysis of variance: the list goes to "Summary values".
bool VariancesAfterAnova(const ControlValues& v) {
  // Reads the list itself and not Normal2Layout, which turns 3 and 4 into 2 for the variances:
  // asked there, the condition below could never hold and the list would not be moved to "Summary
  // values".
  const int layout = ChoiceAmong(v, "cboLayout", kNormal2Layouts);
  // Stops holding once the rule has moved the list, since the list then names layout 2. A later
  // choice of 3 or 4 with the variances still selected makes it hold again, and the list is moved
  // back.
  return Normal2Type(v) == 2 && (layout == 3 || layout == 4);
}

// The s box beside the residual mean square: s as it is shown, emptied for a mean square that
// gives none; outside the layouts after an analysis of variance it is the second standard
// deviation and stays as it is.
std::optional<std::string> ShownResidualSpread(const ControlValues& v) {
  // The layout in effect is needed here: when the variances are chosen in layout 4, it is already
  // 2, so the emptied mean square does not write into a box that now stands for a second standard
  // deviation.
  const int layout = Normal2Layout(v);
  // No value means "leave the box alone", which differs from the empty string returned below: that
  // one clears it.
  if (layout != 3 && layout != 4) return std::nullopt;
  // Member 2 of txtSummary holds the mean square in these layouts. A text of 2.25 is shown as "
  // 1.5" and 0.0004 as " .02", with a leading space and no zero before the point.
  const std::optional<ResidualSpread> spread = ResidualSpreadOf(v.Text("txtSummary", 2));
  // A mean square such as -4 has no square root to show, so the box is emptied and an s from an
  // earlier value does not stay beside it.
  return spread ? spread->shown : std::string();
}

// Shared by the first and second data column, so both boxes offer the same choice of columns that
// hold data.
constexpr ListFill kDataColumns = Columns{.withData = true, .select = -1, .addBlank = false};
// Narrows the columns to factors, because the two level boxes are filled from the levels of the
// column chosen here.
constexpr ListFill kFactors = Columns{.withData = true, .factor = true, .select = -1, .addBlank = false};
// Asks for columns without data, for the box that names where the results are saved. A rule
// empties that box when "Save" is unticked, so a column chosen earlier does not linger.
constexpr ListFill kEmptyColumns = Columns{.withData = false, .select = -1, .addBlank = false};
// A list that takes a choice but no typing. The layout and type boxes need it because their text
// is looked up among fixed items to give the number that the conditions test.
constexpr ui::ComboStyle kFixedList = ui::ComboStyle::DropDownList;

// Shared by the "(s=   )" and "Residual d.f." labels, which show together in layouts 3 and 4.
constexpr std::string_view kOnlyAfterAnova = "Only needed if St. Dev has been estimated (e.g. by ANOVA)";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraData", .kind = kFrame, .caption = "Data", .at = {120, 120, 5400, 3240}},
    InGroup("fraData"),
    {.name = "lblLayout", .kind = kLabel, .caption = "Layout", .at = {120, 300, 5160, 255}},
    {.name = "cboLayout", .kind = kComboBox, .at = {120, 555, 5160, 315}, .value = "Two data columns",
     .items = kNormal2Layouts, .comboStyle = kFixedList},
    {.name = "lblData", .kind = kLabel, .caption = "Data Column", .at = {120, 990, 5160, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 1245, 5160, 315}, .fill = kDataColumns},
    {.name = "lblData2", .kind = kLabel, .caption = "2nd Data Column", .at = {120, 1680, 5160, 255}},
    {.name = "cboData2", .kind = kComboBox, .at = {120, 1935, 5160, 315}, .fill = kDataColumns},
    {.name = "lblFactor", .kind = kLabel, .caption = "Factor", .at = {120, 1680, 5160, 255}, .visible = false},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1935, 5160, 315}, .visible = false, .fill = kFactors},
    {.name = "lblFactorValue", .kind = kLabel, .caption = "1st Factor Value", .at = {120, 2370, 2520, 255}, .visible = false},
    {.name = "cboFactorValue", .kind = kComboBox, .at = {120, 2625, 2520, 315}, .visible = false},
    {.name = "lblFactorValue2", .kind = kLabel, .caption = "2nd FactorValue", .at = {2760, 2370, 2520, 255}, .visible = false},
    {.name = "cboFactorValue2", .kind = kComboBox, .at = {2760, 2625, 2520, 315}, .visible = false},
    {.name = "fraSummary", .kind = kFrame, .at = {120, 990, 5160, 2160}, .visible = false},
    EndGroup(),

    InGroup("fraSummary"),
    {.name = "Label1", .kind = kLabel, .caption = "1st", .at = {2220, 150, 780, 255}},
    {.name = "Label2", .kind = kLabel, .caption = "2nd", .at = {4320, 150, 720, 255}},
    {.name = "lblSummary", .kind = kLabel, .index = 0, .caption = "Sample size", .at = {120, 480, 2040, 255}},
    {.name = "txtSummary", .kind = kTextBox, .index = 0, .at = {2220, 450, 780, 315},
     .toolTip = "This is the number of replicates, (n1) in the first sample", .number = ServerNumber()},
    {.name = "txtSummary2", .kind = kTextBox, .index = 0, .at = {4320, 450, 720, 315},
     .toolTip = "Similarly for the second sample", .number = ServerNumber()},
    {.name = "lblSummary", .kind = kLabel, .index = 1, .caption = "Sample Mean", .at = {120, 870, 2040, 255}},
    {.name = "txtSummary", .kind = kTextBox, .index = 1, .at = {2220, 840, 780, 315}, .number = ServerNumber()},
    {.name = "txtSummary2", .kind = kTextBox, .index = 1, .at = {4320, 840, 720, 315}, .number = ServerNumber()},
    {.name = "lblSummary", .kind = kLabel, .index = 2, .caption = "St. Dev", .at = {120, 1260, 2040, 255}},
    {.name = "txtSummary", .kind = kTextBox, .index = 2, .at = {2220, 1230, 780, 315}, .number = OwnNumberRule()},
    {.name = "txtSummary2", .kind = kTextBox, .index = 2, .at = {4320, 1230, 720, 315}, .number = ServerNumber()},
    {.name = "lblSummary", .kind = kLabel, .index = 4, .caption = "(s=              )", .at = {3960, 1260, 1200, 255},
     .toolTip = kOnlyAfterAnova, .brackets = "txtSummary2(2)"},
    {.name = "lblSummary", .kind = kLabel, .index = 3, .caption = "Residual d.f.", .at = {120, 1650, 2040, 255},
     .toolTip = kOnlyAfterAnova},
    {.name = "txtSummary", .kind = kTextBox, .index = 3, .at = {2220, 1620, 780, 315},
     .toolTip = "These are the residual (or \"error\") degrees of freedom from the ANOVA", .number = ServerNumber()},
    {.name = "lblSummary", .kind = kLabel, .index = 5, .caption = "Efficiency", .at = {3060, 1650, 1200, 255}},
    {.name = "txtSummary2", .kind = kTextBox, .index = 3, .at = {4320, 1620, 720, 315}, .value = "1",
     .toolTip = "The efficiency is normally given with the ANOVA => General dialogue, after using the corresponding contrast", .number = OwnNumberRule()},
    EndGroup(),

    {.name = "fraAnalysis", .kind = kFrame, .caption = "Analysis", .at = {5640, 120, 4440, 5100}},
    InGroup("fraAnalysis"),
    {.name = "lblParameters", .kind = kLabel, .caption = "Parameter", .at = {120, 300, 4200, 255}},
    {.name = "cboType", .kind = kComboBox, .at = {120, 555, 4200, 315}, .value = kNormal2Types.substr(0, kNormal2Types.find('|')),
     .items = kNormal2Types, .comboStyle = kFixedList},
    {.name = "chkPaired", .kind = kCheckBox, .caption = "Paired", .at = {120, 990, 1320, 285}},
    {.name = "chkUnequal", .kind = kCheckBox, .caption = "Unequal variances", .at = {1560, 990, 2640, 285}},
    {.name = "fraVariance", .kind = kFrame, .caption = "Known Spread", .at = {120, 960, 4200, 1140}, .visible = false},
    {.name = "chkConfidence", .kind = kCheckBox, .caption = "Confidence interval", .at = {120, 2220, 4200, 285},
     .value = "1", .enabled = false},
    {.name = "lblConfidence", .kind = kLabel, .caption = "Confidence level", .at = {360, 2610, 1800, 255}},
    {.name = "cboConfidence", .kind = kComboBox, .at = {2220, 2580, 1200, 315}, .value = "95", .items = "99.9|99|95|90|80", .number = kConfidenceLevelBox},
    {.name = "lblPercent", .kind = kLabel, .caption = "%", .at = {3480, 2610, 360, 255}},
    {.name = "chkSigTest", .kind = kCheckBox, .caption = "Significance test", .at = {120, 3030, 4200, 285}},
    {.name = "lblValue", .kind = kLabel, .caption = "Value:", .at = {360, 3420, 900, 255}},
    {.name = "txtValue", .kind = kTextBox, .at = {1320, 3390, 1080, 315}, .value = "0", .number = ServerNumber()},
    {.name = "chk2sided", .kind = kCheckBox, .caption = "Two sided", .at = {2580, 3405, 1680, 285}, .value = "1"},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save ", .at = {120, 3870, 1200, 285},
     .toolTip = "To save the summary statistics"},
    {.name = "cboInto", .kind = kComboBox, .at = {1380, 3840, 2280, 315}, .fill = kEmptyColumns},
    {.name = "chkBox", .kind = kCheckBox, .caption = "Boxplots", .at = {120, 4260, 1800, 285}, .visible = false},
    EndGroup(),

    InGroup("fraVariance"),
    {.name = "optVariance", .kind = kOptionButton, .index = 0, .caption = "St. devs.", .at = {120, 300, 1800, 285}, .value = "1"},
    {.name = "optVariance", .kind = kOptionButton, .index = 1, .caption = "Variances", .at = {2040, 300, 1800, 285}},
    {.name = "lblVariance", .kind = kLabel, .caption = "Values:", .at = {120, 720, 900, 255}},
    {.name = "txtVariance", .kind = kTextBox, .at = {1080, 690, 2880, 315},
     .toolTip = "Two values for unequal spread, otherwise a single value", .number = OwnNumberRule()},
    EndGroup(),

    {.name = "fraGraphs", .kind = kFrame, .caption = "Graphs with confidence limits", .at = {120, 3480, 5400, 1740}},
    InGroup("fraGraphs"),
    {.name = "chkPlot", .kind = kCheckBox, .caption = "Plot", .at = {120, 300, 1200, 285}},
    {.name = "Optseries", .kind = kOptionButton, .index = 0, .caption = "By observation", .at = {1440, 300, 1920, 285}, .value = "1"},
    {.name = "Optseries", .kind = kOptionButton, .index = 1, .caption = "By sample", .at = {3480, 300, 1800, 285}},
    {.name = "fraplot", .kind = kFrame, .caption = "Details", .at = {120, 660, 5160, 960}},
    EndGroup(),

    InGroup("fraplot"),
    {.name = "chkKeep", .kind = kCheckBox, .caption = "Keep columns", .at = {120, 300, 1740, 285}},
    {.name = "chkPred", .kind = kCheckBox, .caption = "Summary limits", .at = {1920, 300, 1920, 285}},
    {.name = "OptPlot", .kind = kOptionButton, .index = 0, .caption = "Points", .at = {120, 600, 1080, 285}},
    {.name = "OptPlot", .kind = kOptionButton, .index = 1, .caption = "Lines", .at = {1260, 600, 1020, 285}, .value = "1"},
    {.name = "OptPlot", .kind = kOptionButton, .index = 2, .caption = "Vertical lines", .at = {2340, 600, 1800, 285}},
    EndGroup(),
};

// Restored in this order, each raising its rules as the user's change would: the factor lists
// its levels before they come back, and the test value comes back after the type that sets it.
constexpr std::string_view kKept[] = {
    "cboLayout", "cboData", "cboData2", "cboFactor", "cboFactorValue", "cboFactorValue2", "chkPaired",
    "chkUnequal", "txtSummary", "txtSummary2", "optVariance", "txtVariance", "cboType", "chkConfidence",
    "cboConfidence", "chkSigTest", "txtValue", "chk2sided", "chkPlot", "OptPlot", "chkBox", "chkSave",
    "Optseries", "chkKeep", "chkPred",
};

// The layouts (L) and types (T) as a visibility table.
constexpr FormRule kRules[] = {
    ui::SetAsItComesToHold(When(VariancesAfterAnova), "cboLayout", "Summary values"),
    ShowWhile(InLayout<Layouts({0, 1})>(), "lblData|cboData"),
    ShowWhile(InLayout<Layouts({0})>(), "lblData2|cboData2"),
    ShowWhile(InLayout<Layouts({1})>(),
              "lblFactor|cboFactor|lblFactorValue|cboFactorValue|lblFactorValue2|cboFactorValue2"),
    ListLevelsOf("cboFactorValue|cboFactorValue2", "cboFactor"),
    ShowWhile(InLayout<Layouts({2, 3, 4})>(), "fraSummary"),
    ShowWhile(When(PairedInUse), "chkPaired"),
    UntickWhile(Not(When(PairedInUse)), "chkPaired"),
    ShowWhile(When(UnequalInUse), "chkUnequal"),
    UntickWhile(Not(When(UnequalInUse)), "chkUnequal"),
    ui::SetAsItComesToHold(InLayout<Layouts({2})>(), "chkUnequal", "0"),
    ui::SetAsItComesToHold(InLayout<Layouts({4})>(), "chkUnequal", "0"),

    // The summary boxes: sizes always; means but for the variances; standard deviations (or the
    // residual mean square and s) but for the z-interval, which has its known spread.
    ShowWhile(OfType<Layouts({0, 1})>(), "txtSummary(1)|txtSummary2(1)"),
    EnableWhile(OfType<Layouts({0, 1})>(), "lblSummary1"),
    ShowWhile(OfType<Layouts({0, 2})>(), "txtSummary(2)|txtSummary2(2)"),
    EnableWhile(OfType<Layouts({0, 2})>(), "lblSummary2"),
    EnableWhile(InLayout<Layouts({2})>(), "txtSummary2(2)"),
    ShowWhile(When(DegreesInUse), "txtSummary(3)"),
    ShowWhile(InLayout<Layouts({3, 4})>(), "lblSummary3|lblSummary4"),
    EnableWhile(OfType<Layouts({0})>(), "lblSummary3|lblSummary4"),
    ShowWhile(InLayout<Layouts({4})>(), "lblSummary5|txtSummary2(3)"),
    CaptionWhile(InLayout<Layouts({3})>(), "lblSummary1", "Sample mean"),
    CaptionWhile(InLayout<Layouts({4})>(), "lblSummary1", "Adjusted mean"),
    CaptionWhile(InLayout<Layouts({3, 4})>(), "lblSummary2", "Residual mean square"),
    ui::TipWhile(InLayout<Layouts({2})>(), "txtSummary(2)", "Give the standard deviation, s, and not the variance"),
    ui::TipWhile(InLayout<Layouts({3, 4})>(), "txtSummary(2)",
                 "This is the 'Error' or Residual mean square from the ANOVA"),
    ui::TipWhile(InLayout<Layouts({3, 4})>(), "txtSummary2(2)", "This is the residual standard deviation, s"),
    ui::TipWhile(InLayout<Layouts({4})>(), "txtSummary(1)|txtSummary2(1)",
                 "The sample means (adjusted for non-orthogonality) are usually given from the ANOVA => General dialogue"),
    // "Summary values" starts with empty standard deviations; after an analysis of variance the
    // s box follows the mean square.
    ui::SetAsItComesToHold(InLayout<Layouts({2})>(), "txtSummary(2)|txtSummary2(2)", ""),
    // Each layout after an analysis of variance takes the last one's error.
    SetFromProgramAsItComesToHold<LastAnovaMeanSquare>(InLayout<Layouts({3})>(), "txtSummary(2)"),
    SetFromProgramAsItComesToHold<LastAnovaDf>(InLayout<Layouts({3})>(), "txtSummary(3)"),
    SetFromProgramAsItComesToHold<LastAnovaMeanSquare>(InLayout<Layouts({4})>(), "txtSummary(2)"),
    SetFromProgramAsItComesToHold<LastAnovaDf>(InLayout<Layouts({4})>(), "txtSummary(3)"),
    DeriveOnChange("txtSummary2(2)", "txtSummary(2)|cboLayout", ShownResidualSpread),

    ShowWhile(OfType<Layouts({1})>(), "fraVariance"),
    ShowWhileTicked("chkConfidence", "lblConfidence|cboConfidence|lblPercent"),
    ShowWhileTicked("chkSigTest", "lblValue|txtValue|chk2sided"),
    // The test value is a difference of means (0) or a ratio of variances (1).
    ui::SetAsItComesToHold(OfType<Layouts({0})>(), "txtValue", "0"),
    ui::SetAsItComesToHold(OfType<Layouts({1})>(), "txtValue", "0"),
    ui::SetAsItComesToHold(OfType<Layouts({2})>(), "txtValue", "1"),
    ShowWhileTicked("chkSave", "cboInto"),
    ui::SetAsItComesToHold(Not(Ticked("chkSave")), "cboInto", ""),

    // No plot for the variances; by observation only for data columns.
    ShowWhile(OfType<Layouts({0, 1})>(), "fraGraphs"),
    ShowWhileTicked("chkPlot", "fraplot"),
    ShowWhile(When(SeriesInUse), "Optseries"),
    ShowWhile(InLayout<Layouts({0, 1})>(), "OptPlot"),
    EnableWhile(Chosen("Optseries", 0), "OptPlot1|OptPlot2"),
    ui::SetAsItComesToHold(Chosen("Optseries", 1), "OptPlot0", "1"),
};
// clang-format on

}  // namespace

// Constant initialisation means the form is complete before any code runs, so another file may use
// it in its own static objects whatever the order of start-up. The tables it names have static
// storage and outlive any dialogue made from it. The order of kKept matters: the layout comes back
// before the summary boxes, because entering layout 2 empties the standard deviations and entering
// 3 or 4 may overwrite the mean square.
constinit const DialogueForm kNormal2Form = {.name = "dlg_Normal2",
                                             .caption = "Simple Models - Normal Distribution, Two Samples",
                                             .helpContextId = 8847350,
                                             .size = {0, 0, 11760, 5760},
                                             .controls = kControls,
                                             .kept = kKept,
                                             .rules = kRules,
                                             .build = Normal2Command};

}  // namespace tolvar::dialogues::statistics
