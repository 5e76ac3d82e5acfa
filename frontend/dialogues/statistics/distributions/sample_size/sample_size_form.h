#pragma once
// Sample size and power (Statistics > Sample Size...): the sample size, the difference (the
// minimum worthwhile improvement) or the power for two means, or the sample size, the power or
// the relative risk for two proportions, asked of the server ("SIZ", "NDF", "POW", "REL").
//
// The eight value boxes txtData(0..7) are, in order: standard deviation, significance level,
// sample size, difference, power, Proportion 1, Proportion 2 and relative risk. The data kind
// (optData) and the function (optFunction: 0 sample size, 1 difference, 2 power, 3 relative
// risk) choose which boxes show (SampleSizeLayout, one visibility table) and which four the
// calculation reads (EnableDataBoxes), the form's rules and the builder alike. While Proportion 1
// holds one number the relative risk box shows Proportion 1 / Proportion 2; while it holds several
// numbers or a column, Proportion 2 gives way to the relative risk typed by the user.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kSampleSizeForm;

CommandOutcome SampleSizeCommand(const CommandInputs& in);

// The value boxes, by their index in txtData.
enum SampleSizeBox : int {
  kSdBox = 0,
  kSignificanceBox = 1,
  kSampleSizeBox = 2,
  kDifferenceBox = 3,
  kPowerBox = 4,
  kProportion1Box = 5,
  kProportion2Box = 6,
  kRelativeRiskBox = 7,
};
inline constexpr int kSampleSizeBoxes = 8;

// The functions, by their index in optFunction.
enum SampleSizeFunction : int {
  kCalcSampleSize = 0,
  kCalcDifference = 1,
  kCalcPower = 2,
  kCalcRelativeRisk = 3,
};

// The boxes a calculation reads besides the significance level, and how the three boxes of the
// proportions take part: the power box is an input that OK tests; Proportion 2 is an input (the
// relative risk is derived from it); the relative risk box is typed in place of Proportion 2.
struct SampleSizeBoxes {
  int first = 0;
  int second = 0;
  int base = 0;
  bool powerInUse = false;
  bool proportion2InUse = false;
  bool relativeRiskInUse = false;
  // The four boxes (significance, first, second, base) all hold more than blanks: OK may be pressed.
  bool filled = false;
};

// The boxes of the data kind (proportions or means) and function over the boxes' texts (Proportion
// 1 decides whether the relative risk replaces Proportion 2); nothing for the two combinations
// that have no calculation (means with the relative risk, proportions with the difference).
std::optional<SampleSizeBoxes> EnableDataBoxes(bool proportions, int function,
                                               const std::array<std::string, kSampleSizeBoxes>& texts);
// The same read from the form's values.
std::optional<SampleSizeBoxes> EnableDataBoxes(const ControlValues& v);

// The box holds a column reference (X5, a range, 0.05X5) or several blank-separated values.
bool HoldsColumnOrSeveral(std::string_view text);

// The layouts of the value boxes (SampleSizeLayout): for means the sample size, the difference or
// the power; for proportions the sample size, the power or the relative risk, the first two also
// with Proportion 1 holding several values or a column. -1 for the two combinations without a
// calculation, which the dialogue leaves at once.
enum SampleSizeLayoutId : int {
  kMeansSampleSize = 0,
  kMeansDifference = 1,
  kMeansPower = 2,
  kProportionsSampleSize = 3,
  kProportionsPower = 4,
  kProportionsRelativeRisk = 5,
  kProportionsSampleSizeTyped = 6,  // the relative risk typed in place of Proportion 2
  kProportionsPowerTyped = 7,
};
int SampleSizeLayout(const ControlValues& v);

// Proportion 1 divided by Proportion 2 (their leading numbers) in single precision, with one
// blank before a value that is not negative (0.2 and 0.1 give " 2"); nothing when Proportion 2
// is not above 0 or the quotient is beyond the single range.
std::optional<std::string> RelativeRiskQuotient(std::string_view proportion1, std::string_view proportion2);

// What the relative risk box shows for the form's values, for the proportions: the quotient
// ("" when it cannot be formed), or Proportion 1 followed by "/Prob2" while Proportion 2 holds
// several values or a column. Nothing (the box keeps its text, typed by the user) while Proportion
// 1 holds several values or a column, and for the means.
std::optional<std::string> RelativeRiskText(const ControlValues& v);

}  // namespace tolvar::dialogues::statistics
