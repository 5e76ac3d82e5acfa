/*
 * Turns the state of the sample size dialogue's controls into what the dialogue shows and when OK
 * may be pressed. The ticked data kind, the ticked function and the text of Proportion 1 go
 * through SampleSizeLayout to a layout number, and the rule table shows boxes and lights labels by
 * the sets of layouts they belong to. EnableDataBoxes takes the same inputs separately and picks
 * the four boxes the calculation reads. Both ask HoldsColumnOrSeveral about Proportion 1, so the
 * relative risk becomes typeable and becomes required at the same moment. No state is kept here
 * between calls: the functions work from the values handed to them.
 */
#include "frontend/dialogues/statistics/distributions/sample_size/sample_size_form.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {

// The text is trimmed before its words are counted, so " 0.1 0.2 " counts two and passes, while "
// 0.1 " counts one and goes on to the element test. That second test is for a lone reference such
// as X3, which is a single word.
bool HoldsColumnOrSeveral(std::string_view text) {
  return CountWords(conv::TrimBlanks(text)) > 1 || CountElements(text) > 0;
}

// Works in three steps whose order matters: choose the boxes by kind and function, exchange
// Proportion 2 for the relative risk where Proportion 1 demands it, then test for blanks. Testing
// before the exchange would look at the hidden Proportion 2 instead of the relative risk. texts is
// indexed by SampleSizeBox.
std::optional<SampleSizeBoxes> EnableDataBoxes(bool proportions, int function,
                                               const std::array<std::string, kSampleSizeBoxes>& texts) {
  // The indices start at 0, which is also kSdBox, so they mean nothing until set. A path that
  // reaches the blank test has set first, second and base; the others return nullopt.
  SampleSizeBoxes boxes;
  if (!proportions) {
    boxes.base = kSdBox;
    switch (function) {
      // The quantity asked for is not among the boxes read: the sample size is worked out from the
      // difference and the power.
      case kCalcSampleSize: boxes.first = kDifferenceBox, boxes.second = kPowerBox, boxes.powerInUse = true; break;
      case kCalcDifference: boxes.first = kSampleSizeBox, boxes.second = kPowerBox, boxes.powerInUse = true; break;
      case kCalcPower: boxes.first = kSampleSizeBox, boxes.second = kDifferenceBox; break;
      // Besides the relative risk of two means, the -1 that ChosenFunction gives when no option is
      // ticked ends here.
      default: return std::nullopt;
    }
  } else {
    boxes.base = kProportion1Box;
    switch (function) {
      case kCalcSampleSize:
        boxes.first = kProportion2Box, boxes.second = kPowerBox, boxes.powerInUse = boxes.proportion2InUse = true;
        break;
      case kCalcPower: boxes.first = kSampleSizeBox, boxes.second = kProportion2Box, boxes.proportion2InUse = true; break;
      // Proportion 2 is not read when the relative risk is the result, so its flag stays false and
      // the exchange below is passed over even if Proportion 1 holds "0.1 0.2".
      case kCalcRelativeRisk: boxes.first = kSampleSizeBox, boxes.second = kPowerBox, boxes.powerInUse = true; break;
      default: return std::nullopt;
    }
    // Several values or a column in Proportion 1: the relative risk is typed in place of Proportion 2.
    if (boxes.proportion2InUse && HoldsColumnOrSeveral(texts[kProportion1Box])) {
      (boxes.first == kProportion2Box ? boxes.first : boxes.second) = kRelativeRiskBox;
      // Proportion 2 sits in first for the sample size and in second for the power, and the line
      // above replaces whichever holds it. With "0.1 0.2" the sample size ends with first 7 and
      // second 4; with X5 the power ends with first 2 and second 7. The two flags below are never
      // true together.
      boxes.proportion2InUse = false;
      boxes.relativeRiskInUse = true;
    }
  }
  // Assumed filled until one of the four boxes turns out blank. The significance level is named
  // outright because the struct has no field for it. For proportions base is Proportion 1, so an
  // empty standard deviation does not hold OK back.
  boxes.filled = true;
  for (const int box : {static_cast<int>(kSignificanceBox), boxes.first, boxes.second, boxes.base})
    if (conv::TrimBlanks(texts[box]).empty()) boxes.filled = false;
  return boxes;
}

namespace {

// The enum values double as the optFunction indices, so trying 0 to 3 finds the ticked option. The
// -1 matches no case in the switches of EnableDataBoxes and SampleSizeLayout, so both report no
// calculation.
int ChosenFunction(const ControlValues& v) {
  for (int function = kCalcSampleSize; function <= kCalcRelativeRisk; ++function)
    if (v.Ticked("optFunction", function)) return function;
  return -1;
}

// The boxes are copied whether they show or not; EnableDataBoxes decides afterwards which of the
// texts count.
std::array<std::string, kSampleSizeBoxes> BoxTexts(const ControlValues& v) {
  std::array<std::string, kSampleSizeBoxes> texts;
  for (int box = 0; box < kSampleSizeBoxes; ++box) texts[box] = v.Text("txtData", box);
  return texts;
}

// OK stays off for a pair without a calculation as well as for a blank box. Only blankness is
// tested, so "abc" as the power enables OK and is left for the command to refuse.
bool OkEnabled(const ControlValues& v) {
  const std::optional<SampleSizeBoxes> boxes = EnableDataBoxes(v);
  return boxes && boxes->filled;
}

// The save list: the empty data columns, then the empty constants, the first chosen.
std::optional<ListOffer> SampleSizeSaveColumns(const CommandInputs& in) {
  ElementFilters empty;
  empty.withData = false;
  ListOffer offer{.items = CollectElementNames(in.worksheet, kColumns, empty), .select = 0, .addBlank = false};
  // Constants are added after the columns, so entry 0, the one selected, is a constant only when
  // the worksheet has no empty column.
  for (std::string& constant : CollectElementNames(in.worksheet, kConstants, empty)) offer.items.push_back(std::move(constant));
  return offer;
}

// A function the data kind lacks (the difference is the means', the relative risk the
// proportions'), left by a change of kind.
bool DifferenceOfProportions(const ControlValues& v) {
  // Becomes true at the moment the kind turns to proportions with the difference ticked. The rule
  // tied to it ticks the relative risk, which makes it false again.
  return v.Ticked("optData", 1) && ChosenFunction(v) == kCalcDifference;
}
// The opposite move: leaving the proportions with the relative risk ticked, function 3, lands on
// the difference, function 1.
bool RelativeRiskOfMeans(const ControlValues& v) {
  return !v.Ticked("optData", 1) && ChosenFunction(v) == kCalcRelativeRisk;
}

}  // namespace

// Only optData 1 is looked at, so anything other than proportions ticked counts as means, as in
// the other functions here.
std::optional<SampleSizeBoxes> EnableDataBoxes(const ControlValues& v) {
  return EnableDataBoxes(v.Ticked("optData", 1), ChosenFunction(v), BoxTexts(v));
}

// Must stay in step with EnableDataBoxes: the pairs that give -1 here are those for which it
// returns nullopt. A change to the functions or to the test on Proportion 1 has to reach both, or
// OK would wait for a box that does not show.
int SampleSizeLayout(const ControlValues& v) {
  const int function = ChosenFunction(v);
  if (!v.Ticked("optData", 1)) {
    switch (function) {
      case kCalcSampleSize: return kMeansSampleSize;
      case kCalcDifference: return kMeansDifference;
      case kCalcPower: return kMeansPower;
      default: return -1;
    }
  }
  // Proportion 1 alone decides this. Several values in Proportion 2 leave the layout as it is and
  // merely change what the relative risk box displays.
  const bool typed = HoldsColumnOrSeveral(v.Text("txtData", kProportion1Box));
  switch (function) {
    case kCalcSampleSize: return typed ? kProportionsSampleSizeTyped : kProportionsSampleSize;
    case kCalcPower: return typed ? kProportionsPowerTyped : kProportionsPower;
    case kCalcRelativeRisk: return kProportionsRelativeRisk;
    default: return -1;
  }
}

// Divides in double and rounds to single only for the text, so 0.1 over 0.3 reads " 0.3333333".
std::optional<std::string> RelativeRiskQuotient(std::string_view proportion1, std::string_view proportion2) {
  const std::optional<double> p1 = conv::TypedValue(proportion1);
  const std::optional<double> p2 = conv::TypedValue(proportion2);
  // Written as a negated comparison so that a NaN is turned away along with zero and negative
  // values.
  if (!p1 || !p2 || !(*p2 > 0)) return std::nullopt;
  const double quotient = *p1 / *p2;
  // Checked before the narrowing to single. 1E300 over 1E-300 overflows to infinity even as a
  // double, while 1E40 is a finite double but still above the largest float, about 3.4E38.
  if (!std::isfinite(quotient) || std::fabs(quotient) > std::numeric_limits<float>::max()) return std::nullopt;
  const std::string text = conv::CStrSingle(conv::CSng(quotient));
  // Proportion 2 is above 0 here, so the sign is that of Proportion 1. The leading blank stands
  // where a minus sign would be.
  return quotient < 0 ? text : " " + text;
}

std::optional<std::string> RelativeRiskText(const ControlValues& v) {
  if (!v.Ticked("optData", 1)) return std::nullopt;
  const std::string& p1 = v.Text("txtData", kProportion1Box);
  const std::string& p2 = v.Text("txtData", kProportion2Box);
  // Tested before Proportion 2, so a relative risk the user typed is not overwritten even when
  // Proportion 2 holds a column as well.
  if (HoldsColumnOrSeveral(p1)) return std::nullopt;
  if (HoldsColumnOrSeveral(p2)) return std::string(conv::TrimBlanks(p1)) + "/Prob2";
  // An empty string, unlike nullopt, clears the box. Otherwise the quotient of earlier proportions
  // would stay beside ones it does not belong to.
  return RelativeRiskQuotient(p1, p2).value_or("");
}

namespace {

constexpr std::string_view kValuesTip = "use one or multiple values or a column";

// The layouts in which each value box shows (its label enabled; hidden, the label is greyed).
constexpr std::uint32_t kSdIn = Layouts({kMeansSampleSize, kMeansDifference, kMeansPower});
// Left out are the three layouts whose result is the sample size itself.
constexpr std::uint32_t kSampleSizeIn =
    Layouts({kMeansDifference, kMeansPower, kProportionsPower, kProportionsRelativeRisk, kProportionsPowerTyped});
constexpr std::uint32_t kDifferenceIn = Layouts({kMeansSampleSize, kMeansPower});
// Left out are the three layouts that calculate the power.
constexpr std::uint32_t kPowerIn = Layouts({kMeansSampleSize, kMeansDifference, kProportionsSampleSize,
                                            kProportionsRelativeRisk, kProportionsSampleSizeTyped});
constexpr std::uint32_t kProportion1In =
    Layouts({kProportionsSampleSize, kProportionsPower, kProportionsRelativeRisk, kProportionsSampleSizeTyped,
             kProportionsPowerTyped});
constexpr std::uint32_t kProportion2In = Layouts({kProportionsSampleSize, kProportionsPower});
// The relative risk shows Proportion 1 / Proportion 2, or is typed while Proportion 1 holds more.
constexpr std::uint32_t kRelativeRiskIn =
    Layouts({kProportionsSampleSize, kProportionsPower, kProportionsSampleSizeTyped, kProportionsPowerTyped});
// A subset of kRelativeRiskIn. In the two layouts of that set not named here the box shows but
// cannot be edited, because DeriveOnChange fills it.
constexpr std::uint32_t kRelativeRiskTypedIn = Layouts({kProportionsSampleSizeTyped, kProportionsPowerTyped});

template <std::uint32_t Members>
constexpr Condition InLayout() {
  return InLayouts<SampleSizeLayout, Members>();
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraData", .kind = kFrame, .caption = "Difference between two:", .at = {120, 120, 3660, 720}},
    InGroup("fraData"),
    {.name = "optData", .kind = kOptionButton, .index = 0, .caption = "means", .at = {240, 300, 1440, 285}, .value = "1"},
    {.name = "optData", .kind = kOptionButton, .index = 1, .caption = "proportions", .at = {1800, 300, 1740, 285}},
    EndGroup(),
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save results", .at = {4020, 150, 2520, 285}, .value = "0"},
    {.name = "cboInto", .kind = kComboBox, .at = {4020, 480, 2520, 315}, .visible = false},

    {.name = "fraReqParam", .kind = kFrame, .caption = "Required Parameters", .at = {120, 960, 6420, 1260},
     .toolTip = "Only one Parameter can optionally have a column as input"},
    InGroup("fraReqParam"),
    {.name = "lblData", .kind = kLabel, .index = 0, .caption = "Standard deviation", .at = {120, 390, 1800, 255}, .toolTip = "Sigma"},
    {.name = "txtData", .kind = kTextBox, .index = 0, .at = {1980, 360, 1200, 315}, .value = "1", .toolTip = kValuesTip, .number = OwnNumberRule()},
    {.name = "lblData", .kind = kLabel, .index = 5, .caption = "Proportion 1", .at = {3360, 390, 1560, 255}, .enabled = false,
     .toolTip = "baseline proportion"},
    {.name = "txtData", .kind = kTextBox, .index = 5, .at = {4980, 360, 1320, 315}, .value = "0.1", .visible = false, .toolTip = kValuesTip, .number = OwnNumberRule()},
    {.name = "lblData", .kind = kLabel, .index = 1, .caption = "Significance Level", .at = {120, 810, 1800, 255}, .toolTip = "Alpha"},
    {.name = "txtData", .kind = kTextBox, .index = 1, .at = {1980, 780, 1200, 315}, .value = "0.05", .toolTip = kValuesTip, .number = OwnNumberRule()},
    {.name = "chkTwoSided", .kind = kCheckBox, .caption = "Two sided alternative", .at = {3360, 795, 2940, 285}, .value = "1",
     .toolTip = "when unchecked, alternative hypothesis is one sided"},
    EndGroup(),

    {.name = "fraParameter", .kind = kFrame, .caption = "Calculate", .at = {120, 2340, 6420, 660}},
    InGroup("fraParameter"),
    {.name = "optFunction", .kind = kOptionButton, .index = 0, .caption = "Sample Size", .at = {120, 270, 1500, 285}, .value = "1", .toolTip = "N"},
    {.name = "optFunction", .kind = kOptionButton, .index = 2, .caption = "Power", .at = {1680, 270, 1380, 285}, .toolTip = "1 - Beta"},
    {.name = "optFunction", .kind = kOptionButton, .index = 1, .caption = "Difference", .at = {3120, 270, 1500, 285},
     .toolTip = "minimum worthwhile improvement"},
    {.name = "optFunction", .kind = kOptionButton, .index = 3, .caption = "Relative Risk", .at = {4680, 270, 1620, 285},
     .enabled = false, .toolTip = "proportion 1 / proportion 2"},
    EndGroup(),

    {.name = "fraInputParam", .kind = kFrame, .caption = "Input Parameters", .at = {120, 3120, 6420, 1680}},
    InGroup("fraInputParam"),
    {.name = "lblData", .kind = kLabel, .index = 2, .caption = "Sample size", .at = {120, 390, 1800, 255}, .enabled = false},
    {.name = "txtData", .kind = kTextBox, .index = 2, .at = {1980, 360, 1200, 315}, .visible = false, .toolTip = kValuesTip, .number = OwnNumberRule()},
    {.name = "lblData", .kind = kLabel, .index = 4, .caption = "Power", .at = {3360, 390, 1560, 255}},
    {.name = "txtData", .kind = kTextBox, .index = 4, .at = {4980, 360, 1320, 315}, .toolTip = "power must be > 0 and < 1", .number = OwnNumberRule()},
    {.name = "lblData", .kind = kLabel, .index = 3, .caption = "Difference", .at = {120, 810, 1800, 255}},
    {.name = "txtData", .kind = kTextBox, .index = 3, .at = {1980, 780, 1200, 315}, .toolTip = kValuesTip, .number = OwnNumberRule()},
    {.name = "lblData", .kind = kLabel, .index = 6, .caption = "Proportion 2", .at = {3360, 810, 1560, 255}, .enabled = false},
    {.name = "txtData", .kind = kTextBox, .index = 6, .at = {4980, 780, 1320, 315}, .value = "0.2", .visible = false, .toolTip = kValuesTip, .number = OwnNumberRule()},
    {.name = "lblData", .kind = kLabel, .index = 7, .caption = "Relative Risk", .at = {3360, 1230, 1560, 255}, .enabled = false,
     .toolTip = "proportion 1 / proportion 2"},
    {.name = "txtData", .kind = kTextBox, .index = 7, .at = {4980, 1200, 1320, 315}, .value = "2", .visible = false, .enabled = false,
     .toolTip = kValuesTip, .number = OwnNumberRule()},
    EndGroup(),
};

// Put back in this order, each raising its handlers and rules: the data kind (which moves the
// function off a calculation it lacks), the function, the values, the rest.
constexpr std::string_view kKept[] = {"optData", "optFunction", "txtData", "chkTwoSided", "chkSave"};

// The value boxes as a visibility table over the layouts.
constexpr FormRule kRules[] = {
    ShowWhile(InLayout<kSdIn>(), "txtData0"),
    EnableWhile(InLayout<kSdIn>(), "lblData0"),
    ShowWhile(InLayout<kSampleSizeIn>(), "txtData2"),
    EnableWhile(InLayout<kSampleSizeIn>(), "lblData2"),
    ShowWhile(InLayout<kDifferenceIn>(), "txtData3"),
    EnableWhile(InLayout<kDifferenceIn>(), "lblData3"),
    ShowWhile(InLayout<kPowerIn>(), "txtData4"),
    EnableWhile(InLayout<kPowerIn>(), "lblData4"),
    ShowWhile(InLayout<kProportion1In>(), "txtData5"),
    EnableWhile(InLayout<kProportion1In>(), "lblData5"),
    ShowWhile(InLayout<kProportion2In>(), "txtData6"),
    EnableWhile(InLayout<kProportion2In>(), "lblData6"),
    ShowWhile(InLayout<kRelativeRiskIn>(), "txtData7"),
    EnableWhile(InLayout<kRelativeRiskIn>(), "lblData7"),
    EnableWhile(InLayout<kRelativeRiskTypedIn>(), "txtData7"),
    // The difference is the means', the relative risk the proportions'.
    EnableWhile(Not(Chosen("optData", 1)), "optFunction1"),
    EnableWhile(Chosen("optData", 1), "optFunction3"),
    ui::SetAsItComesToHold(When(DifferenceOfProportions), "optFunction3", "1"),
    ui::SetAsItComesToHold(When(RelativeRiskOfMeans), "optFunction1", "1"),
    RefillFromProgram<SampleSizeSaveColumns>("cboInto", ""),
    ShowWhileTicked("chkSave", "cboInto"),
    DeriveOnChange("txtData7", "txtData5|txtData6|optData", RelativeRiskText),
    OkWhile(When(OkEnabled)),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject the form unless it can be initialised statically, so it is
// ready before dynamic initialisers run. The tables above are constexpr for the same purpose.
constinit const DialogueForm kSampleSizeForm = {.name = "dlg_SampleSize",
                                                .caption = "Sample Size",
                                                .helpContextId = 8837390,
                                                .size = {0, 0, 8280, 5040},
                                                .controls = kControls,
                                                .kept = kKept,
                                                .rules = kRules,
                                                .build = SampleSizeCommand};

}  // namespace tolvar::dialogues::statistics
