// The command text of the sample size and power dialogue.
//
//   "SIZ ;NDF 0.5;POW 0.9;STD 1;SIG 0.05"                     means: the sample size
//   "POW X7;SIZ 20;NDF 1.5;STD 2;SIG 0.05; ONE "              saved into X7, one-sided
//   "SIZ ; PRO ;PAR 0.2;POW 0.9;REL  2;SIG 0.05"              proportions: the relative risk 0.2/0.1
//
// One of the four boxes a calculation reads may hold several values, which go into the highest
// empty data column first ("ENTer X12;DATa 10 20 30"), or a column; the option then names the
// column and the command ends ":remove X12". For the proportions a Proportion 2 of several values
// or a column gives the relative risks in that column ("Restore:warn off", "X12 = 0.1/X5").
// Every value is checked before anything is sent: each of several values on its own, as a number.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/statistics/distributions/common/temporary_column.h"
#include "frontend/dialogues/statistics/distributions/sample_size/sample_size_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"
#include "platform/forms/number_boxes.h"

namespace tolvar::dialogues::statistics {
namespace {

constexpr std::string_view kOneColumnMessage = "Only one parameter can contain a column";
constexpr std::string_view kValuesOrColumnMessage =
    "One parameter can contain either multiple values, or a column of values.  You can not have both at the same "
    "time.";
constexpr std::string_view kOneSeveralMessage = "Only one parameter can contain multiple values";
constexpr std::string_view kSdAndSignificanceMessage = "must set both Standard deviation and Significance level";
constexpr std::string_view kSdMessage = "Standard deviation must be greater than 0";
constexpr std::string_view kSignificanceMessage = "Significance level must be greater than 0 and less than 1";
constexpr std::string_view kPowerLowMessage =
    "Now you are too pessimistic. Give a value for the power that is greater than 0";
constexpr std::string_view kPowerNotANumberMessage = "The power must be a number between 0 and 1";
constexpr std::string_view kPowerHighMessage = "Please curb your lust for POWER and give a value that is less than 1";
constexpr std::string_view kProportion1Message = "Proportion 1 must be greater than 0 and less than 1";
constexpr std::string_view kProportion2Message = "Proportion 2 must be greater than 0 and less than 1";
constexpr std::string_view kRelativeRiskZeroMessage = "Relative risk is zero.  Please check the dialogue";
constexpr std::string_view kRelativeRiskOneMessage = "Relative risk is 1.  This needs an infinite sample size!";

// How each box is named in a message about its text, and the option word that carries it
// (Proportion 2 only feeds the relative risk).
constexpr std::string_view kBoxNames[kSampleSizeBoxes] = {
    "The standard deviation", "The significance level", "The sample size", "The difference",
    "The power",              "Proportion 1",           "Proportion 2",    "The relative risk"};
constexpr std::string_view kOptionWords[kSampleSizeBoxes] = {";STD ", ";SIG ", ";SIZ ", ";NDF ",
                                                            ";POW ", ";PAR ", "",      ";REL "};

// The command of each calculation: its word, whether "; PRO " follows the save target, and the
// boxes whose options follow in order.
struct SampleSizeCall {
  std::string_view word;
  bool proportions;
  std::array<int, 4> boxes;
};
std::optional<SampleSizeCall> CallFor(bool proportions, int function) {
  if (!proportions) {
    switch (function) {
      case kCalcSampleSize: return SampleSizeCall{"SIZ ", false, {kDifferenceBox, kPowerBox, kSdBox, kSignificanceBox}};
      case kCalcDifference: return SampleSizeCall{"NDF ", false, {kSampleSizeBox, kPowerBox, kSdBox, kSignificanceBox}};
      case kCalcPower: return SampleSizeCall{"POW ", false, {kSampleSizeBox, kDifferenceBox, kSdBox, kSignificanceBox}};
      default: return std::nullopt;
    }
  }
  switch (function) {
    case kCalcSampleSize:
      return SampleSizeCall{"SIZ ", true, {kProportion1Box, kPowerBox, kRelativeRiskBox, kSignificanceBox}};
    case kCalcPower:
      return SampleSizeCall{"POW ", true, {kSampleSizeBox, kProportion1Box, kRelativeRiskBox, kSignificanceBox}};
    case kCalcRelativeRisk:
      return SampleSizeCall{"REL ", true, {kSampleSizeBox, kProportion1Box, kPowerBox, kSignificanceBox}};
    default: return std::nullopt;
  }
}

std::int32_t Words(std::string_view text) { return CountWords(conv::TrimBlanks(text)); }

// A word that is a number as the server reads one: a sign, digits with "." as the decimal
// point, an exponent.
bool IsNumberWord(std::string_view word) {
  std::size_t at = 0;
  if (at < word.size() && (word[at] == '+' || word[at] == '-')) ++at;
  std::size_t digits = 0;
  auto run = [&] {
    std::size_t n = 0;
    while (at < word.size() && word[at] >= '0' && word[at] <= '9') ++at, ++n;
    return n;
  };
  digits += run();
  if (at < word.size() && word[at] == '.') {
    ++at;
    digits += run();
  }
  if (digits == 0) return false;
  if (at < word.size() && (word[at] == 'E' || word[at] == 'e')) {
    ++at;
    if (at < word.size() && (word[at] == '+' || word[at] == '-')) ++at;
    if (run() == 0) return false;
  }
  return at == word.size();
}

// The values a box stands for: each word of a box of several values (nothing when one is not a
// number), else its number: a magnitude beyond the double range reads as infinite, a text that
// is no number (letters after a number included) as NaN, which every range check refuses.
std::optional<std::vector<double>> BoxValues(std::string_view text, bool several) {
  if (!several) {
    const std::optional<double> value = conv::ParseNumber(conv::TrimBlanks(text));
    return std::vector<double>{value.value_or(std::numeric_limits<double>::quiet_NaN())};
  }
  std::vector<double> values;
  std::int32_t position = 1;
  const std::string trimmed(conv::TrimBlanks(text));
  for (std::string word = NextToken(trimmed, position); !word.empty(); word = NextToken(trimmed, position)) {
    const std::optional<double> value = IsNumberWord(word) ? conv::TypedValue(word) : std::nullopt;
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

// Proportion 1's value in the line that computes the relative risks, in plain form.
std::string PlainValue(double value) {
  if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max())
    return conv::CStrSingle(conv::CSng(value));
  return conv::CStr(value);
}

// Each value box's text goes into the command as typed.
constexpr NumberBox kAsTyped{.asTyped = true};

// A refusal under the program's name; one about a value box puts the focus there.
CommandOutcome Refuse(std::string_view message, int box = -1) {
  CommandOutcome refusal = CommandOutcome::Refuse(std::string(message), BoxStyle::kInformation);
  if (box >= 0) refusal.FocusOn(ControlKey("txtData", box));
  return refusal;
}

}  // namespace

CommandOutcome SampleSizeCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const bool proportions = v.Ticked("optData", 1);
  std::array<std::string, kSampleSizeBoxes> texts;
  // A single typed number goes into the command as typed, blanks kept, a decimal comma as a point.
  for (int box = 0; box < kSampleSizeBoxes; ++box) {
    texts[box] = v.Text("txtData", box);
    if (Words(texts[box]) == 1 && conv::ParseNumber(texts[box])) texts[box] = ui::NumberAsRead(texts[box], kAsTyped);
  }
  const std::optional<SampleSizeBoxes> boxes = EnableDataBoxes(v);
  int function = -1;
  for (int f = kCalcSampleSize; f <= kCalcRelativeRisk; ++f)
    if (v.Ticked("optFunction", f)) function = f;
  const std::optional<SampleSizeCall> call = CallFor(proportions, function);
  if (!boxes || !call) return Refuse("Choose what to calculate");

  const std::array<int, 4> four = {kSignificanceBox, boxes->first, boxes->second, boxes->base};
  for (const int box : four)
    if (auto problem = TypedTextProblem(texts[box], kBoxNames[box])) return Refuse(*problem, box);
  // The save target: the column or constant "Save results" names, as its reference.
  const std::string& into = v.Text("cboInto");
  const bool saves = v.Ticked("chkSave") && !conv::TrimBlanks(into).empty();
  if (saves)
    if (auto problem = TypedTextProblem(into, "The column or constant to save into"))
      return Refuse(*problem).FocusOn("cboInto");

  // One box may hold several values or a column, not more.
  std::int32_t elements = 0;
  bool severalValues = false;
  int secondColumn = -1;  // the box whose column is one too many
  for (const int box : four) {
    elements += CountElements(texts[box]);
    if (elements > 1 && secondColumn < 0) secondColumn = box;
    severalValues = severalValues || Words(texts[box]) > 1;
  }
  if (elements > 1) return Refuse(kOneColumnMessage, secondColumn);
  if (severalValues && elements == 1) {
    int valuesBox = -1;
    for (const int box : four)
      if (valuesBox < 0 && Words(texts[box]) > 1 && CountElements(texts[box]) == 0) valuesBox = box;
    return Refuse(kValuesOrColumnMessage, valuesBox);
  }

  // The temporary column: the highest empty data column that no entry names.
  std::string exclude = into;
  for (const int box : four) exclude += " " + texts[box];
  const auto temporaryColumn = [&]() { return TemporaryColumn(in.worksheet, exclude); };

  int several = -1;  // the box of several values, whose option names the temporary column
  int named = -1;    // the box whose option names the temporary column
  std::string column;
  std::string lines;
  if (severalValues) {
    for (const int box : four)
      if (Words(texts[box]) > 1) {
        if (several >= 0) return Refuse(kOneSeveralMessage, box);
        several = box;
      }
    if (!BoxValues(texts[several], true)) return Refuse(NotANumberIn(kBoxNames[several]), several);
    column = temporaryColumn();
    if (column.empty()) return Refuse(kNoTemporaryColumnMessage);
    const std::int32_t length = WsGetKindLength(in.worksheet, kColumns);
    if (Words(texts[several]) > length)
      return Refuse("A column of the worksheet holds " + std::to_string(length) + " values: give fewer values",
                    several);
    named = several;
    lines = "ENTer " + column + ";DATa " + texts[several] + std::string(kCrLf);
  }

  // Proportion 2 of several values or a column: the relative risks go into the temporary column.
  const std::string& p1 = texts[kProportion1Box];
  const std::string& p2 = texts[kProportion2Box];
  if (boxes->proportion2InUse && (elements == 1 || severalValues)) {
    const double p1Value = conv::TypedValue(p1).value_or(std::numeric_limits<double>::infinity());
    if (CountElements(p2) > 0) {
      column = temporaryColumn();
      if (column.empty()) return Refuse(kNoTemporaryColumnMessage);
      lines = "Restore:warn off" + std::string(kCrLf) + lines + column + " = " + PlainValue(p1Value) + "/" + p2 +
              std::string(kCrLf);
      named = kRelativeRiskBox;
    } else if (Words(p2) > 1) {
      lines = "Restore:warn off" + std::string(kCrLf) + lines + column + " = " + PlainValue(p1Value) + "/" + column +
              std::string(kCrLf);
      named = kRelativeRiskBox;
    }
  }

  // The values, each of several on its own; a column gets no test.
  const auto values = [&](int box) {
    return CountElements(texts[box]) > 0 ? std::vector<double>{} : *BoxValues(texts[box], box == several);
  };
  const auto any = [](const std::vector<double>& values, auto test) {
    for (const double value : values)
      if (test(value)) return true;
    return false;
  };
  const auto outsideZeroOne = [](double value) { return !(value > 0 && value < 1); };
  if (!proportions && conv::TrimBlanks(texts[kSdBox]).empty()) return Refuse(kSdAndSignificanceMessage, kSdBox);
  if (conv::TrimBlanks(texts[kSignificanceBox]).empty()) return Refuse(kSdAndSignificanceMessage, kSignificanceBox);
  if (!proportions && any(values(kSdBox), [](double value) { return !(value > 0); })) return Refuse(kSdMessage, kSdBox);
  if (any(values(kSignificanceBox), outsideZeroOne)) return Refuse(kSignificanceMessage, kSignificanceBox);
  if (boxes->powerInUse && several != kPowerBox && CountElements(texts[kPowerBox]) == 0 &&
      !IsNumberWord(conv::TrimBlanks(texts[kPowerBox])))
    return Refuse(kPowerNotANumberMessage, kPowerBox);
  if (boxes->powerInUse)
    for (const double power : values(kPowerBox)) {
      if (!(power > 0)) return Refuse(kPowerLowMessage, kPowerBox);
      if (!(power < 1)) return Refuse(kPowerHighMessage, kPowerBox);
    }
  if (proportions && any(values(kProportion1Box), outsideZeroOne)) return Refuse(kProportion1Message, kProportion1Box);
  std::string relativeRisk = texts[kRelativeRiskBox];
  if (boxes->proportion2InUse) {
    if (any(values(kProportion2Box), outsideZeroOne)) return Refuse(kProportion2Message, kProportion2Box);
    if (named != kRelativeRiskBox) relativeRisk = RelativeRiskQuotient(p1, p2).value_or("");
  }

  std::vector<CommandNote> notes;
  if ((boxes->relativeRiskInUse || boxes->proportion2InUse) && named != kRelativeRiskBox) {
    const double risk = conv::TypedValue(relativeRisk).value_or(std::numeric_limits<double>::infinity());
    // The risk typed, or the quotient of the proportions.
    const int riskBox = boxes->proportion2InUse ? kProportion2Box : kRelativeRiskBox;
    if (risk == 0) return Refuse(kRelativeRiskZeroMessage, riskBox);
    // Equal proportions need an infinite sample size; the power of such a plan is still asked.
    if (risk == 1) {
      if (function == kCalcSampleSize) return Refuse(kRelativeRiskOneMessage, riskBox);
      notes.push_back({std::string(kRelativeRiskOneMessage), BoxStyle::kInformation});
    }
  }

  const std::string target = saves ? ElementFromListItem(into) : "";
  std::string text = lines + std::string(call->word) + target;
  if (call->proportions) text += "; PRO ";
  for (const int box : call->boxes) {
    text += kOptionWords[box];
    if (box == named) text += column;
    else if (box == kRelativeRiskBox) text += relativeRisk;
    else text += texts[box];
  }
  if (!v.Ticked("chkTwoSided")) text += "; ONE ";
  if (!column.empty()) text += RemovalKeepingNames(in.worksheet, ":remove ", column, ":");

  CommandOutcome outcome = CommandOutcome::Send(std::move(text));
  outcome.notes = std::move(notes);
  if (!target.empty()) outcome.ScrollTo(target);
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
