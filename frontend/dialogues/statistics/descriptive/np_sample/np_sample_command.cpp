/*
 * Builds the command of the one- and two-sample non-parametric tests, a sign test or a Wilcoxon
 * test, from the dialogue's values. NpSampleCommand checks the data column and the median, then
 * either finishes the sign test itself or asks WilcoxonData for the part that depends on the
 * layout. That part comes back as a CommandOutcome whose text is only a fragment, or as a refusal
 * that is passed on unchanged. Options are appended after it, each beginning with a semicolon.
 */
#include <string>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/statistics/descriptive/np_sample/np_sample_form.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {
namespace {

constexpr char kNpOneLevelMessage[] = "The factor and factor level must be specified";
constexpr char kNpTwoLevelsMessage[] = "The factor and two factor levels must be specified";

// What follows the data column in the Wilcoxon test's layout, or the refusal.
CommandOutcome WilcoxonData(const CommandInputs& in, int layout) {
  const ControlValues& v = in.values;
  const std::string& factor = v.Text("cboFactor");
  // Turns the text of a level box into the level's number within the chosen factor; the callers
  // below treat 0 or less as no level.
  const auto level = [&](std::string_view box) { return LevelNumber(in.worksheet, factor, v.Text(box)); };
  // The refusal of a missing level: the factor box while it names no factor, else the level's box.
  const auto refuse = [&](const char* message, std::string_view levelBox) {
    return CommandOutcome::Refuse(message).FocusOn(FactorLevels(in.worksheet, factor) ? std::string(levelBox)
                                                                                      : "cboFactor");
  };
  // Only these two layouts use the factor, so text left in its box cannot refuse the other two.
  if (layout == 1 || layout == 3)
    if (auto refused = TypedRefusal(factor, "The factor", "cboFactor")) return *refused;
  switch (layout) {
    case 0: return CommandOutcome::Send({});
    case 1: {
      // An empty factor counts as no level without a lookup. Factor X3 with level number 2 gives
      // ";for X3 2".
      const std::int32_t first = factor.empty() ? 0 : level("cboFactorValue");
      if (first <= 0) return refuse(kNpOneLevelMessage, "cboFactorValue");
      return CommandOutcome::Send(";for " + NameFromListItem(factor) + " " + std::to_string(first));
    }
    case 2: {
      const std::string& second = v.Text("cboData2");
      if (second.empty()) return CommandOutcome::Refuse("The second data column must be specified").FocusOn("cboData2");
      if (auto refused = TypedRefusal(second, "The second data column", "cboData2")) return *refused;
      // The leading space makes this a second column of the command, not an option: X1 and X2
      // become "WILcoxon X1 X2".
      return CommandOutcome::Send(" " + NameFromListItem(second));
    }
    case 3: {
      // A factor of two levels is compared between them, whatever the level boxes hold.
      if (FactorLevels(in.worksheet, factor) == 2) return CommandOutcome::Send(";for " + NameFromListItem(factor) + " 1 2");
      const std::int32_t first = factor.empty() ? 0 : level("cboFactorValue");
      const std::int32_t second = factor.empty() ? 0 : level("cboFactorValue2");
      // With both levels missing, the first level's box takes the focus.
      if (first <= 0 || second <= 0)
        return refuse(kNpTwoLevelsMessage, first <= 0 ? "cboFactorValue" : "cboFactorValue2");
      return CommandOutcome::Send(";for " + NameFromListItem(factor) + " " + std::to_string(first) + " " +
                                  std::to_string(second));
    }
    default: return CommandOutcome::Refuse("Choose the layout of the data");
  }
}

}  // namespace

CommandOutcome NpSampleCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const int layout = NpLayout(v);
  const std::string& data = v.Text("cboData");
  if (data.empty()) return CommandOutcome::Refuse("The data column must be specified").FocusOn("cboData");
  if (auto refused = TypedRefusal(data, "The data column", "cboData")) return *refused;
  // The assumed median, as typed, while it reads as a number other than 0.
  const std::string& median = v.Text("txtValue");
  // The median applies to the sign test and to the Wilcoxon layouts with a single sample, 0 and 1.
  // A median of 0 or one that is not a number is left out without a refusal.
  const bool withMedian = v.Ticked("chkSigTest") && LeadingNumber(median) != 0 &&
                          (layout == kNpSignTest || layout == 0 || layout == 1);
  // The median goes into the command as typed, not as the number read from it, so its text needs
  // the same check as a column.
  if (withMedian)
    if (auto refused = TypedRefusal(median, "The assumed median", "txtValue")) return *refused;

  if (layout == kNpSignTest) {
    std::string text = "SIGn " + NameFromListItem(data);
    if (withMedian) text += ";MEDian " + median;
    // This does not depend on the median: with both boxes ticked and a median of 0, X1 gives "SIGn
    // X1;TWOsided".
    if (v.Ticked("chkSigTest") && v.Ticked("chk2sided")) text += ";TWOsided";
    return CommandOutcome::Send(std::move(text));
  }
  CommandOutcome rest = WilcoxonData(in, layout);
  // Returned whole, so that the focus chosen with the refusal is kept.
  if (!rest.refusal.empty()) return rest;
  std::string text = "WILcoxon " + NameFromListItem(data) + rest.text;
  if (withMedian) text += ";MEDian " + median;
  // Pairing needs two data columns, so a tick left from layout 2 is ignored in the others.
  if (layout == 2 && v.Value("chkPaired") == 1) text += ";PAIred";
  if (v.Ticked("chkContinuity")) text += ";COR";
  return CommandOutcome::Send(std::move(text));
}

}  // namespace tolvar::dialogues::statistics
