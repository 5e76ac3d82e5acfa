/*
 * Describes the dialogue as constant tables: the controls, the values kept, and the rules that
 * show, enable, caption and set controls as choices change. Small functions reduce the control
 * values to a layout number or a yes or no, and the rules are keyed on these. The command builder
 * calls the same choice functions, so the form and the command number the distributions, functions
 * and sources alike. The list items and parameter captions are generated from the distribution
 * table at compile time. Everything meets in the form object at the end, which also names the
 * function that builds the command.
 */
#include "frontend/dialogues/statistics/distributions/probability/probability_form.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "frontend/dialogues/statistics/distributions/probability/distribution_plot.h"
#include "frontend/dialogues/statistics/distributions/probability/distribution_plot_values.h"
#include "frontend/dialogues/statistics/distributions/probability/distribution_table.h"
#include "frontend/dialogues/statistics/distributions/probability/probability_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// Returns the index of the first ticked member of an option group, or -1 if none is ticked. The
// caller passes the size of the group, which has to match its buttons in kControls: a button
// beyond it would count as no choice.
int ChosenMember(const ControlValues& v, std::string_view options, int members) {
  for (int member = 0; member < members; ++member)
    if (v.Ticked(options, member)) return member;
  return -1;
}

}  // namespace

// Compares the whole text of the list with the table's items, so "Gamma" gives 2 and "Gamma with
// zeros" gives 3. Text that matches no item, such as an empty choice, gives -1, and callers must
// test for that before indexing the table.
int ChosenDistribution(const ControlValues& v) {
  const std::string& item = v.Text("cboDisType");
  for (std::size_t at = 0; at < kDistributionKinds.size(); ++at)
    if (kDistributionKinds[at].item == item) return static_cast<int>(at);
  return -1;
}

// The result follows the order of the optFunction buttons: 0 probabilities, 1 percentiles, 2
// expected frequencies, 3 plot. The rules below use these numbers directly, so reordering the
// buttons means changing the rules as well.
int ChosenDistributionFunction(const ControlValues& v) { return ChosenMember(v, "optFunction", 4); }

// Likewise by button order: 0 a single value, 1 typed values, 2 a data column. ValuesLayout builds
// its numbers on this.
int ChosenDistributionValues(const ControlValues& v) { return ChosenMember(v, "optData", 3); }

// Answers two questions with one number: how many parameter boxes to show (1 to 3), or why the
// chosen function is impossible for the distribution. The reason codes must stay outside 1 to 3,
// because the rules take those three values to mean that OK may be pressed.
int DistributionParameterLayout(const ControlValues& v) {
  const int d = ChosenDistribution(v);
  const int function = ChosenDistributionFunction(v);
  // With no distribution chosen one box stays and OK remains enabled; for the calculations
  // DistributionsCommand then refuses and asks for the distribution.
  if (d < 0) return 1;
  // The reasons are tested before the captions are counted. Binomial has two captions, but under
  // Percentiles the answer has to be the reason and not 2.
  if (function == kDistributionPercentiles && IsDiscrete(d)) return kNoPercentagePoints;
  if (function == kDistributionPlot && d == kGammaWithZeros) return kNoPlotPossible;
  const auto& captions = kDistributionKinds[static_cast<std::size_t>(d)].captions;
  // The count can serve as a number of boxes because the table fills its captions from the front:
  // Poisson gives 1, Weibull 2, Gamma with zeros 3.
  return static_cast<int>(std::count_if(captions.begin(), captions.end(), [](std::string_view c) { return !c.empty(); }));
}

namespace {

// ---- The conditions of the visibility tables ---------------------------------------------------

bool Plotting(const ControlValues& v) { return ChosenDistributionFunction(v) == kDistributionPlot; }

// The distributions whose sample mean can be plotted: normal, exponential, gamma, binomial, Poisson.
bool OffersSampleMean(int d) { return d == kNormal || d == kExponential || d == kGamma || IsDiscrete(d); }

// The same box has two uses: for expected frequencies it is the number sent after "FRE", and under
// Plot it asks for the distribution of the sample mean. A distribution without that plot shows the
// box for frequencies alone.
bool SampleSizeShown(const ControlValues& v) {
  const int function = ChosenDistributionFunction(v);
  return function == kDistributionFrequencies || (function == kDistributionPlot && OffersSampleMean(ChosenDistribution(v)));
}
// A plot of the sampling distribution of the mean: a sample size typed under Plot.
bool SampleMeanPlotted(const ControlValues& v) {
  // The typed text itself is the switch: emptying the box returns to the plain plot. The
  // distribution is tested too, because a size typed earlier may still stand in the box after a
  // change to, say, Weibull.
  return Plotting(v) && OffersSampleMean(ChosenDistribution(v)) && !v.Text("txtSampleSize").empty();
}
// The binomial's mean of n observations is that of n trials of one: Number is 1.
bool BinomialSampleMean(const ControlValues& v) { return SampleMeanPlotted(v) && ChosenDistribution(v) == kBinomial; }
// The normal's sample mean has only its normal form.
bool NormalSampleMean(const ControlValues& v) { return SampleMeanPlotted(v) && ChosenDistribution(v) == kNormal; }
bool TailShown(const ControlValues& v) {
  const int d = ChosenDistribution(v);
  // The test for d >= 0 is needed because IsDiscrete(-1) is false, so that no choice at all would
  // otherwise pass for a continuous distribution.
  return ChosenDistributionFunction(v) == kDistributionProbabilities && d >= 0 && !IsDiscrete(d);
}
// "Save results" may still be ticked when the function changes to Plot, so the tick alone cannot
// decide whether the column list shows.
bool SaveColumnShown(const ControlValues& v) { return !Plotting(v) && v.Ticked("chkSave"); }

// No second curve beside the sample mean; no second distribution of t, chi-square or F.
bool ApproximationOut(const ControlValues& v) { return SampleMeanPlotted(v); }
// Used twice in the rules, to untick the box and to grey it, so that a greyed box does not stay
// ticked. For the binomial and Poisson it holds only with a sample size, as the box there means
// percentages.
bool SecondDistributionOut(const ControlValues& v) {
  const int d = ChosenDistribution(v);
  return Plotting(v) && (SampleMeanPlotted(v) || d == kStudentT || d == kChiSquare || d == kFDistribution);
}
// Below the t distribution the normal approximation (or the sum or difference) and the second
// distribution exclude each other; the binomial and Poisson may show percentages with either.
bool GraphOptionsExclude(const ControlValues& v) {
  const int d = ChosenDistribution(v);
  // Takes in 0 to 5, normal to Weibull. For t, chi-square and F the second distribution is already
  // ruled out, and for the binomial and Poisson the same box has another meaning that goes with
  // either choice.
  return d >= 0 && d < kStudentT;
}
// Under the normal, chkGraph1 no longer offers an approximation, which would be the same curve; it
// is captioned as the sum or difference with a second normal variable and opens fraNormal.
bool SumOrDifference(const ControlValues& v) { return Plotting(v) && ChosenDistribution(v) == kNormal; }
// Under the binomial and Poisson, chkGraph3 is captioned for percentages and not for a second
// distribution. The test for d >= 0 states that a distribution must be chosen.
bool AsPercentages(const ControlValues& v) {
  const int d = ChosenDistribution(v);
  return Plotting(v) && d >= 0 && IsDiscrete(d);
}
// Tests the distribution as well as the tick, since chkGraph1 ticked for another distribution
// means the normal approximation, which has no parameters to ask for.
bool SecondNormalShown(const ControlValues& v) { return SumOrDifference(v) && v.Ticked("chkGraph", 1); }
bool SecondDistributionShown(const ControlValues& v) {
  const int d = ChosenDistribution(v);
  // The upper limit keeps the frame shut for the binomial and Poisson, where a tick in chkGraph3
  // asks for percentages. With fraNormal it shares the same place in fraGraph, and the rule that
  // the two boxes exclude each other keeps them from showing together.
  return Plotting(v) && d >= 0 && d < kStudentT && v.Ticked("chkGraph", 3);
}

// The function with the source of the values: 3 × function + source for the three calculations
// (0-8), 9 for the plot.
int ValuesLayout(const ControlValues& v) {
  const int function = ChosenDistributionFunction(v);
  // Taken first because the source of the values has no meaning for a plot: 3 × 3 + source would
  // spread it over 9, 10 and 11.
  if (function == kDistributionPlot) return 9;
  const int values = ChosenDistributionValues(v);
  // Percentiles from a data column give 3 × 1 + 2 = 5. Expected frequencies with a single value
  // give 6, which a rule below turns into 7 by choosing several values. A missing choice gives -1,
  // which is in none of the layout sets, so no box for values shows.
  return function < 0 || values < 0 ? -1 : 3 * function + values;
}

// ---- The parameter labels, from the distribution table -------------------------------------------

constexpr std::size_t CountParameterCaptions() {
  // Supplies the size of the rule array, which must be known at compile time. It has to skip empty
  // captions exactly as ParameterCaptions does; for the present table the sum is 19.
  std::size_t count = 0;
  for (const DistributionKind& kind : kDistributionKinds)
    for (const std::string_view caption : kind.captions) count += caption.empty() ? 0 : 1;
  return count;
}

// The first parameter's caption goes to the labels of the distribution and of the second
// distribution; so does the second's; the third has one label.
constexpr std::array<FormRule, CountParameterCaptions()> ParameterCaptions() {
  // Indexed by the parameter's place in the captions. The labels of the second normal variable,
  // lblParam12 and lblParam22, are left out on purpose of the list: their captions are fixed in
  // kControls.
  constexpr std::string_view kLabels[] = {"lblParam10|lblParam11", "lblParam20|lblParam21", "lblParam30"};
  std::array<FormRule, CountParameterCaptions()> rules{};
  std::size_t at = 0;
  // Makes one rule for each caption that is not empty. For the normal these are "Mean" for the
  // first pair of labels and "St. dev." for the second. The items differ, so the rules of one
  // distribution hold at a time.
  for (const DistributionKind& kind : kDistributionKinds)
    for (std::size_t k = 0; k < kind.captions.size(); ++k)
      if (!kind.captions[k].empty()) rules[at++] = CaptionWhile(Equals("cboDisType", kind.item), kLabels[k], kind.captions[k]);
  return rules;
}

// Counts each item with one separator and takes off the last, which has nothing to follow it:
// "Normal|Exponential" alone would be 7 + 12 - 1 = 18. The table must have at least one entry, or
// the unsigned subtraction would wrap.
constexpr std::size_t ItemsLength() {
  std::size_t length = 0;
  for (const DistributionKind& kind : kDistributionKinds) length += kind.item.size() + 1;
  return length - 1;
}
// Joins the items into the bar-separated text that the list takes, so that a distribution added to
// the table appears in the list without a second edit. The size leaves no room for a closing null.
constexpr std::array<char, ItemsLength()> kItemChars = [] {
  std::array<char, ItemsLength()> chars{};
  std::size_t at = 0;
  for (const DistributionKind& kind : kDistributionKinds) {
    // A separator goes before each item but the first, which matches the one that ItemsLength
    // takes off.
    if (at > 0) chars[at++] = '|';
    for (const char c : kind.item) chars[at++] = c;
  }
  return chars;
}();
// The length is given explicitly because the characters have no closing null. The view owns
// nothing; it stays valid because kItemChars lives at namespace scope for the whole run.
constexpr std::string_view kDistributionItems(kItemChars.data(), kItemChars.size());

// Joins three rule arrays of different sizes into one at compile time and keeps their order. The
// order counts: the reason rules write to the same label as the parameter captions and have to
// come after them.
template <std::size_t A, std::size_t B, std::size_t C>
constexpr std::array<FormRule, A + B + C> Concatenated(const std::array<FormRule, A>& a, const std::array<FormRule, B>& b,
                                                       const std::array<FormRule, C>& c) {
  std::array<FormRule, A + B + C> all{};
  auto at = std::copy(a.begin(), a.end(), all.begin());
  at = std::copy(b.begin(), b.end(), at);
  std::copy(c.begin(), c.end(), at);
  return all;
}

// "Specify Line Styles": the line and symbol dialogue over the elements the plot styles; once it
// closes the plot sends no line styles of its own.
constexpr DialogueOpening kLineStyles = {.dialogue = "dlg_PlotLineSymbol", .input = DistributionStyledElements};

// For cboData, which reads values and so lists columns with data. The list for cboInto is the
// reverse, columns without data, so that it does not propose one whose contents would be
// overwritten.
constexpr ListFill kColumnsInUse = Columns{.withData = true, .select = -1};
constexpr ListFill kEmptyColumns = Columns{.withData = false, .select = -1, .addBlank = false};
// A drop-down list takes no free typing, so the text that ChosenDistribution looks up comes from
// the items built out of the same table.
constexpr auto kList = ui::ComboStyle::DropDownList;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Frame3", .kind = kFrame, .caption = "Probability distribution", .at = {120, 120, 4080, 3900}},
    InGroup("Frame3"),
    {.name = "lblRegType", .kind = kLabel, .caption = "Distribution type", .at = {120, 330, 1680, 255}},
    {.name = "cboDisType", .kind = kComboBox, .at = {1860, 300, 2100, 315}, .value = "Normal",
     .items = kDistributionItems, .comboStyle = kList},
    {.name = "Label4", .kind = kLabel, .caption = "Distribution parameters", .at = {120, 750, 3840, 255}},
    {.name = "lblParam1", .kind = kLabel, .index = 0, .caption = "Param 1", .at = {120, 1080, 2520, 255}},
    {.name = "txtParam1", .kind = kTextBox, .index = 0, .at = {2760, 1050, 1200, 315}, .number = ReadNumber("The first parameter").AsTyped()},
    {.name = "lblParam2", .kind = kLabel, .index = 0, .caption = "Param 2", .at = {120, 1470, 2520, 255}},
    {.name = "txtParam2", .kind = kTextBox, .index = 0, .at = {2760, 1440, 1200, 315}, .number = ReadNumber("The second parameter").AsTyped()},
    {.name = "lblParam3", .kind = kLabel, .index = 0, .caption = "Param 3", .at = {120, 1860, 2520, 255}, .visible = false},
    {.name = "txtParam3", .kind = kTextBox, .index = 0, .at = {2760, 1830, 1200, 315}, .visible = false, .number = ReadNumber("The third parameter").AsTyped()},
    {.name = "lblSampleSize", .kind = kLabel, .caption = "Sample size", .at = {120, 2250, 2520, 255}, .visible = false},
    {.name = "txtSampleSize", .kind = kTextBox, .at = {2760, 2220, 1200, 315}, .visible = false, .number = ReadNumber("The sample size").AsTyped()},
    {.name = "optLess", .kind = kOptionButton, .index = 0, .caption = "Find probability that x > X", .at = {120, 2700, 3840, 285}, .value = "1"},
    {.name = "optLess", .kind = kOptionButton, .index = 1, .caption = "Find probability that x <= X", .at = {120, 3030, 3840, 285}},
    {.name = "FraPercentile", .kind = kFrame, .at = {120, 3330, 3840, 450}, .visible = false},
    InGroup("FraPercentile"),
    {.name = "OptPercentile", .kind = kOptionButton, .index = 0, .caption = "Usual", .at = {120, 120, 1140, 285}, .value = "1"},
    {.name = "OptPercentile", .kind = kOptionButton, .index = 1, .caption = "Inside", .at = {1320, 120, 1140, 285}},
    {.name = "OptPercentile", .kind = kOptionButton, .index = 2, .caption = "Outside", .at = {2520, 120, 1200, 285}},
    InGroup("Frame3"),
    {.name = "fraSample", .kind = kFrame, .caption = "Sampling distribution for the mean", .at = {120, 2700, 3840, 660}, .visible = false},
    InGroup("fraSample"),
    {.name = "OptSample", .kind = kOptionButton, .index = 0, .caption = "Exact", .at = {120, 300, 1140, 285}, .value = "1"},
    {.name = "OptSample", .kind = kOptionButton, .index = 1, .caption = "Normal", .at = {1320, 300, 1140, 285}},
    {.name = "OptSample", .kind = kOptionButton, .index = 2, .caption = "Both", .at = {2520, 300, 1200, 285}},
    EndGroup(),

    {.name = "Frame1", .kind = kFrame, .at = {4320, 120, 2760, 1500}},
    InGroup("Frame1"),
    {.name = "optFunction", .kind = kOptionButton, .index = 0, .caption = "Probabilities", .at = {120, 180, 2520, 285}},
    {.name = "optFunction", .kind = kOptionButton, .index = 1, .caption = "Percentiles", .at = {120, 480, 2520, 285}},
    {.name = "optFunction", .kind = kOptionButton, .index = 2, .caption = "Expected Frequencies", .at = {120, 780, 2520, 285}},
    {.name = "optFunction", .kind = kOptionButton, .index = 3, .caption = "Plot", .at = {120, 1080, 2520, 285}, .value = "1"},
    EndGroup(),

    {.name = "fraData", .kind = kFrame, .caption = "Data values", .at = {4320, 1740, 4200, 1740}, .visible = false},
    InGroup("fraData"),
    {.name = "optData", .kind = kOptionButton, .index = 0, .caption = "Single value", .at = {120, 300, 3000, 285}, .value = "1"},
    {.name = "optData", .kind = kOptionButton, .index = 1, .caption = "Multiple values", .at = {120, 600, 3000, 285}},
    {.name = "optData", .kind = kOptionButton, .index = 2, .caption = "Values in data column", .at = {120, 900, 3000, 285}},
    {.name = "txtSingle", .kind = kTextBox, .at = {120, 1260, 2400, 315}, .number = OwnNumberRule()},
    {.name = "txtMultiple", .kind = kTextBox, .at = {120, 1260, 3960, 315}, .visible = false, .number = ServerNumber()},
    {.name = "cboData", .kind = kComboBox, .at = {120, 1260, 2400, 315}, .visible = false, .fill = kColumnsInUse},
    {.name = "lblpercent", .kind = kLabel, .caption = "%", .at = {2580, 1290, 300, 255}},
    EndGroup(),
    {.name = "chkPlot", .kind = kCheckBox, .caption = "Plot", .at = {4440, 3600, 1500, 285}, .visible = false},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save results", .at = {4440, 3960, 1800, 285}, .visible = false},
    {.name = "cboInto", .kind = kComboBox, .at = {6300, 3930, 2220, 315}, .visible = false, .fill = kEmptyColumns},

    {.name = "fraGraph", .kind = kFrame, .caption = "Graph of distribution", .at = {4320, 1740, 4680, 5100}, .visible = false},
    InGroup("fraGraph"),
    {.name = "chkGraph", .kind = kCheckBox, .index = 0, .caption = "Add title", .at = {120, 300, 1920, 285}},
    {.name = "chkGraph", .kind = kCheckBox, .index = 1, .caption = "With Normal Approximation", .at = {120, 630, 3960, 285},
     .toolTip = "Option to add a plot of the normal distribution with the same mean and variance"},
    {.name = "chkGraph", .kind = kCheckBox, .index = 2, .caption = "Remove after fit", .at = {2160, 300, 1920, 285},
     .toolTip = "Remove any strings (S1, etc) and columns (X1, etc) that were generated for the graphs"},
    {.name = "chkGraph", .kind = kCheckBox, .index = 3, .caption = "Add Second distribution", .at = {120, 960, 3960, 285},
     .toolTip = "Option to plot 2 distributions, either separately, or as a mixture"},
    {.name = "chkGraph", .kind = kCheckBox, .index = 4, .caption = "Use given line styles", .at = {120, 1290, 2340, 285}},
    {.name = "cmdLineStyles", .kind = kCommandButton, .caption = "Specify Line Styles", .at = {2520, 1245, 2040, 375}},

    {.name = "fraNormal", .kind = kFrame, .caption = "2nd distribution, Y2", .at = {120, 1680, 3960, 3300}, .visible = false},
    InGroup("fraNormal"),
    {.name = "optNormal", .kind = kOptionButton, .index = 0, .caption = "Sum: Y1 + Y2", .at = {120, 300, 3720, 285}},
    {.name = "optNormal", .kind = kOptionButton, .index = 1, .caption = "Difference: Y1 - Y2", .at = {120, 600, 3720, 285}, .value = "1"},
    {.name = "fraSecondN", .kind = kFrame, .at = {120, 960, 3720, 2220}},
    InGroup("fraSecondN"),
    {.name = "lblParam1", .kind = kLabel, .index = 2, .caption = "Mean", .at = {120, 270, 660, 255}},
    {.name = "txtParam1", .kind = kTextBox, .index = 2, .at = {780, 240, 900, 315}, .number = ReadNumber("The mean of Y2")},
    {.name = "lblParam2", .kind = kLabel, .index = 2, .caption = "St. Dev", .at = {1800, 270, 900, 255}},
    {.name = "txtParam2", .kind = kTextBox, .index = 2, .at = {2700, 240, 900, 315}, .number = ReadNumber("The standard deviation of Y2")},
    {.name = "OptNormal2", .kind = kOptionButton, .index = 0, .caption = "Independent", .at = {120, 660, 1800, 285}, .value = "1"},
    {.name = "OptNormal2", .kind = kOptionButton, .index = 1, .caption = "Correlated", .at = {120, 960, 1500, 285}},
    {.name = "txtCorr", .kind = kTextBox, .at = {1680, 945, 900, 315}, .visible = false, .number = ReadNumber("The correlation")},
    {.name = "chkCond", .kind = kCheckBox, .caption = "Conditional", .at = {120, 1350, 1800, 285}},
    {.name = "LblCond", .kind = kLabel, .index = 0, .caption = "Y1 = ", .at = {120, 1770, 600, 255}, .visible = false},
    {.name = "txtCond", .kind = kTextBox, .index = 0, .at = {720, 1740, 840, 315}, .visible = false, .number = ReadNumber("The conditional value of Y1")},
    {.name = "LblCond", .kind = kLabel, .index = 1, .caption = " or Y2 = ", .at = {1680, 1770, 900, 255}, .visible = false},
    {.name = "txtCond", .kind = kTextBox, .index = 1, .at = {2580, 1740, 840, 315}, .visible = false, .number = ReadNumber("The conditional value of Y2")},
    InGroup("fraGraph"),

    {.name = "fraSecond", .kind = kFrame, .caption = "Second distribution", .at = {120, 1680, 3960, 2640}, .visible = false},
    InGroup("fraSecond"),
    {.name = "lblParam1", .kind = kLabel, .index = 1, .caption = "Param 1", .at = {120, 360, 2280, 255}},
    {.name = "txtParam1", .kind = kTextBox, .index = 1, .at = {2520, 330, 1200, 315}, .number = ReadNumber("The first parameter of the second distribution")},
    {.name = "lblParam2", .kind = kLabel, .index = 1, .caption = "Param 2", .at = {120, 750, 2280, 255}},
    {.name = "txtParam2", .kind = kTextBox, .index = 1, .at = {2520, 720, 1200, 315}, .number = ReadNumber("The second parameter of the second distribution")},
    {.name = "chkMix", .kind = kCheckBox, .caption = "Mixture", .at = {120, 1140, 2280, 285}},
    {.name = "txtMix", .kind = kTextBox, .at = {2520, 1125, 1200, 315}, .value = "0.5", .visible = false,
     .toolTip = "Specify the proportion in the first distribution", .number = ReadNumber("The proportion in the first distribution").WithSuffix("%")},
    {.name = "fraMix", .kind = kFrame, .caption = "Plot", .at = {120, 1560, 3720, 780}, .visible = false},
    InGroup("fraMix"),
    {.name = "optMix", .kind = kOptionButton, .index = 0, .caption = "All", .at = {120, 330, 1500, 285}, .value = "1"},
    {.name = "optMix", .kind = kOptionButton, .index = 1, .caption = "Mixture", .at = {1740, 330, 1800, 285}},
    EndGroup(),
    {.name = kPlotStringNamesBox, .kind = kTextBox, .at = {120, 120, 1200, 315}, .visible = false},
};

// Restored in this order: the sample size and the distribution before the function, the
// function before the graph options, so that each restored value lays out what follows.
// "Save results" proposes its column afresh: the column is not kept.
constexpr std::string_view kKept[] = {
    "txtSampleSize", "cboDisType", "txtParam1", "txtParam2", "txtParam3", "optLess", "optData", "txtSingle",
    "txtMultiple", "cboData", "optFunction", "chkPlot", "chkSave", "chkGraph", "optNormal", "OptNormal2", "optMix",
    "chkMix", "txtMix", "txtCorr", "chkCond", "txtCond", "OptSample", "OptPercentile", kPlotStringNamesBox,
};

using Function = decltype(&ChosenDistributionFunction);
// These three pointers are template arguments of InLayouts, and the numbers given to Layouts are
// the values the function returns. For this one they are the indices of the optFunction buttons.
constexpr Function kFunction = &ChosenDistributionFunction;
// Here the numbers are counts of parameter boxes, 1 to 3, or one of the two reason codes.
constexpr Function kParameters = &DistributionParameterLayout;
// Here they are 0 to 8 for function and source together, and 9 for the plot.
constexpr Function kValues = &ValuesLayout;

// Controls are named with their index added: "chkGraph1" is member 1 of chkGraph, "txtParam10"
// member 0 of txtParam1. Conditions often come in pairs, one rule to set or clear a control and
// another to grey it, and both must change together. Typing a sample size of 20 for a normal plot,
// for instance, clears and greys chkGraph1 and chkGraph3, shows fraSample, chooses OptSample1 and
// greys the other two. For the binomial it sets the first parameter to 1 and greys its box.
constexpr std::array kLayoutRules = std::to_array<FormRule>({
    // What a plot of the sample mean, or of t, chi-square or F, cannot add is cleared as it goes.
    UntickWhile(When(ApproximationOut), "chkGraph1"),
    UntickWhile(When(SecondDistributionOut), "chkGraph3"),
    SetAsItComesToHold(When(BinomialSampleMean), "txtParam10", "1"),
    SetAsItComesToHold(When(NormalSampleMean), "OptSample1", "1"),
    ExcludeEachOtherWhile(When(GraphOptionsExclude), "chkGraph1", "chkGraph3"),

    // The function.
    ShowWhile(InLayouts<kFunction, Layouts({0, 1, 2})>(), "fraData|chkSave"),
    ShowWhile(InLayouts<kFunction, Layouts({3})>(), "fraGraph"),
    CaptionWhile(InLayouts<kFunction, Layouts({1})>(), "fraData", "Percentage points"),
    EnableWhile(Not(InLayouts<kFunction, Layouts({2})>()), "optData0"),
    // Expected frequencies take no single value: the greyed choice gives way to several values.
    SetAsItComesToHold(InLayouts<kValues, Layouts({6})>(), "optData1", "1"),

    // The values: 3 × function + source (single value, multiple values, data column).
    ShowWhile(InLayouts<kValues, Layouts({0, 3})>(), "txtSingle|FraPercentile"),
    ShowWhile(InLayouts<kValues, Layouts({3})>(), "lblpercent"),
    ShowWhile(InLayouts<kValues, Layouts({1, 4, 7})>(), "txtMultiple"),
    ShowWhile(InLayouts<kValues, Layouts({2, 5, 8})>(), "cboData"),
    ShowWhile(InLayouts<kValues, Layouts({1, 2, 4, 5, 7, 8})>(), "chkPlot"),
    ShowWhile(When(TailShown), "optLess"),
    SaveStatistics("chkSave", "cboInto"),
    ShowWhile(When(SaveColumnShown), "cboInto"),

    // The parameters: the number of boxes, or why there are none.
    ShowWhile(InLayouts<kParameters, Layouts({1, 2, 3})>(), "txtParam10|txtParam11"),
    ShowWhile(InLayouts<kParameters, Layouts({2, 3})>(), "lblParam20|txtParam20|lblParam21|txtParam21"),
    ShowWhile(InLayouts<kParameters, Layouts({3})>(), "lblParam30|txtParam30"),
    OkWhile(InLayouts<kParameters, Layouts({1, 2, 3})>()),
    EnableWhile(Not(When(BinomialSampleMean)), "lblParam10|txtParam10"),

    // The sample size and the sampling distribution of the mean.
    ShowWhile(When(SampleSizeShown), "lblSampleSize|txtSampleSize"),
    ShowWhile(When(SampleMeanPlotted), "fraSample"),
    EnableWhile(Not(When(NormalSampleMean)), "OptSample0|OptSample2"),

    // The graph options.
    EnableWhile(Not(When(ApproximationOut)), "chkGraph1"),
    EnableWhile(Not(When(SecondDistributionOut)), "chkGraph3"),
    ShowWhile(When(SecondNormalShown), "fraNormal"),
    ShowWhile(When(SecondDistributionShown), "fraSecond"),
    CaptionWhile(When(SumOrDifference), "chkGraph1", "Sum or Difference"),
    CaptionWhile(When(AsPercentages), "chkGraph3", "Display as percentages"),
    ShowWhileTicked("chkMix", "txtMix|fraMix"),
    ShowWhileChosen("OptNormal2", 1, "txtCorr"),
    ShowWhileTicked("chkCond", "LblCond|txtCond"),
    OpensDialogue("cmdLineStyles", kLineStyles, "chkGraph4"),
    EnableWhile(InLayouts<kParameters, Layouts({1, 2, 3})>(), "cmdLineStyles"),
});

// After the table's captions: the reasons win.
constexpr std::array kReasonRules = std::to_array<FormRule>({
    CaptionWhile(InLayouts<kParameters, Layouts({kNoPercentagePoints})>(), "lblParam10", "No percentage points available"),
    CaptionWhile(InLayouts<kParameters, Layouts({kNoPlotPossible})>(), "lblParam10", "No plot possible"),
});
// clang-format on

constexpr auto kRules = Concatenated(kLayoutRules, ParameterCaptions(), kReasonRules);

}  // namespace

// With constinit the form must be initialised at compile time, so code that runs during start-up
// can read it whatever the order of initialisation. The tables it refers to are constants at
// namespace scope and last as long as it does. DistributionsCommand is given as the builder and
// relies on the control names in kControls, so a control renamed there has to be renamed in the
// command too.
constinit const DialogueForm kDistributionsForm = {.name = "dlg_Distributions",
                                                   .caption = "Probability Distributions",
                                                   .helpContextId = 8808279,
                                                   .size = {0, 0, 10680, 7380},
                                                   .controls = kControls,
                                                   .kept = kKept,
                                                   .rules = kRules,
                                                   .build = DistributionsCommand};

}  // namespace tolvar::dialogues::statistics
