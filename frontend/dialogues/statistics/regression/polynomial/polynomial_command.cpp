/*
 * Turns the dialogue's values into command text, or into a refusal that names the control to
 * return to. The level count drives both the order's limit and whether values are sent. The
 * proposal of free columns and the command read the typed order through the same function, so both
 * ask for the same number of columns.
 */
#include "frontend/dialogues/statistics/regression/polynomial/polynomial_command.h"

#include <cmath>
#include <vector>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::statistics {
namespace {

constexpr std::int32_t kMostOrderOfVariate = 6;
constexpr int kOrthogonal = 2;
constexpr int kCentred = 1;

std::string InsufficientColumns(std::int32_t needed) {
  return "Insufficient free columns in worksheet. " + std::to_string(needed) +
         " free columns are required. Please delete columns or resize worksheet and try again";
}

}  // namespace

std::int32_t PolynomialFactorLevels(const WorksheetView& ws, std::string_view column) {
  const std::int32_t number = ElementNumber(column);
  if (number <= 0) return 0;
  const std::string levels = WsGetNoOfFactorLevels(ws, number);
  return levels.empty() ? 0 : static_cast<std::int32_t>(LeadingNumber(levels));
}

std::int32_t LargestPolynomialOrder(const WorksheetView& ws, std::string_view column) {
  const std::int32_t levels = PolynomialFactorLevels(ws, column);
  // The cap of 6 does not apply to a factor: ten levels allow order 9.
  if (levels >= 1) return levels - 1;
  const std::int32_t number = ElementNumber(column);
  const std::int32_t length = number > 0 ? WsGetElementLength(ws, kColumns, number) : 0;
  // A length of 4 gives 3 and a length of 1 gives 0; from 7 values on, the cap of 6 holds.
  if (length >= 1 && length <= kMostOrderOfVariate) return length - 1;
  return kMostOrderOfVariate;
}

std::int32_t PolynomialOrder(std::string_view typed) {
  const double order = std::nearbyint(LeadingNumber(typed));
  // Written as a negation so that NaN also gives 0. The upper bound below is likewise tested
  // before the cast, because converting a double outside the integer's range is undefined.
  if (!(order >= 0)) return 0;
  return order > kMaxElementNumber ? kMaxElementNumber : static_cast<std::int32_t>(order);
}

std::string ProposedTermColumns(const WorksheetView& ws, std::string_view orderText) {
  return FreeElementList(ws, kColumns, PolynomialOrder(orderText));
}

CommandOutcome PolynomialCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("cboData");
  if (conv::TrimBlanks(data).empty())
    return CommandOutcome::Refuse("You must specify the column for the polynomial terms").FocusOn("cboData");
  // The text of this box and the next ones is joined into the command, where a stray separator or
  // line break would change its meaning, so each is checked before it is used.
  if (auto refused = TypedRefusal(data, "The column", "cboData")) return *refused;
  const std::string& into = v.Text("txtInto");
  if (auto refused = TypedRefusal(into, "The columns for the terms", "txtInto")) return *refused;

  const std::int32_t order = PolynomialOrder(v.Text("txtOrder"));
  if (order < 1) return CommandOutcome::Refuse("The order must be a whole number of at least 1").FocusOn("txtOrder");
  const std::vector<std::string> terms = ElementNames(into);
  // The proposal leaves this box empty when too few columns are free, so an empty list is reported
  // as a shortage.
  if (terms.empty()) return CommandOutcome::Refuse(InsufficientColumns(order)).FocusOn("txtInto");
  // The order is only a minimum here: with order 2, "X5 X6 X8" passes and simple powers fill all
  // three.
  if (static_cast<std::int32_t>(terms.size()) < order)
    return CommandOutcome::Refuse("The order is " + std::to_string(order) + ": give " + std::to_string(order) +
                                  " columns for the terms")
        .FocusOn("txtInto");

  const std::string x = NameFromListItem(data);
  std::string command;
  if (v.Ticked("optType", kOrthogonal)) {
    command = "ORTho " + x + ";INTo " + into;
    // A values text may remain after a variate is chosen, so the levels are looked up again and
    // the text is ignored without them.
    if (PolynomialFactorLevels(in.worksheet, data) >= 1 && !v.Text("cboValues").empty()) {
      if (auto refused = TypedRefusal(v.Text("cboValues"), "The values", "cboValues")) return *refused;
      command += ";VALues " + NameFromListItem(v.Text("cboValues"));
    }
    const std::string& weights = v.Text("cboWeights");
    if (v.Value("chkWeights") == 1 && !conv::TrimBlanks(weights).empty()) {
      if (auto refused = TypedRefusal(weights, "The weights", "cboWeights")) return *refused;
      command += ";WEIghts " + NameFromListItem(weights);
    }
  } else {
    command = terms[0] + " = " + x;
    if (v.Ticked("optType", kCentred)) command += "- mean(" + x + ")";
    // Each line uses the one before, so their order matters. The first term already holds the
    // centred values, which makes the later ones powers of the centred column.
    for (std::size_t i = 1; i < terms.size(); ++i) command += "\r\n" + terms[i] + " = " + terms[0] + "*" + terms[i - 1];
  }
  return CommandOutcome::Send(std::move(command)).ScrollTo(into);
}

}  // namespace tolvar::dialogues::statistics
