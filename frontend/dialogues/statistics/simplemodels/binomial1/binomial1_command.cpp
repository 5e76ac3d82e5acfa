/*
 * Builds the BINomial command for one proportion from the dialogue's values, or a refusal to show
 * the user. The layout is read once and handed to each step: missing entries are looked for first,
 * then the start, the test options and the success definition are joined, the methods are added,
 * and the plot builder gets the finished line. Steps that may fail return either text or a
 * refusal, and the first refusal in that order is the answer.
 */
#include <string>

#include "frontend/dialogues/statistics/simplemodels/binomial1/binomial1_form.h"
#include "frontend/dialogues/statistics/simplemodels/binomial1/binomial_shared.h"
#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {
namespace {

constexpr char kWholeColumnAdvice[] =
    "If the whole column is to be analysed then choose the \"Single Data Column\" layout instead.";

// The refusal of missing entries, in the order they are checked.
std::optional<CommandOutcome> MissingEntry(const ControlValues& v, int layout) {
  if (layout == 0 || layout == 1)
    if (auto refused = RefuseFirstEmpty(v, "cboData", "A data column must be specified")) return refused;
  if (layout == 1) {
    if (auto refused = RefuseFirstEmpty(
            v, "cboFactor",
            std::string("With this layout a factor column must be specified\r\n\r\n") + kWholeColumnAdvice))
      return refused;
    return RefuseFirstEmpty(
        v, "cboFactorValue",
        std::string("You must specify one level for the factor column\r\n\r\n") + kWholeColumnAdvice);
  }
  if (layout == kBinomialSummaryLayout)
    return RefuseFirstEmpty(v, "txtSummary0|txtSummary1", "The sample size and number of successes must be specified");
  // With no layout chosen the value is -1, which matches none of the tests above.
  if (layout < 0) return CommandOutcome::Refuse("Choose the layout of the data");
  return std::nullopt;
}

// "BINomial " and the column, or "BINomial;stats " with n and r.
std::variant<std::string, CommandOutcome> Start(const ControlValues& v, int layout) {
  if (layout == kBinomialSummaryLayout) {
    const std::string& n = v.Text("txtSummary", 0);
    const std::string& r = v.Text("txtSummary", 1);
    if (auto refused = TypedRefusal(n, "The sample size", "txtSummary0")) return *refused;
    if (auto refused = TypedRefusal(r, "The number of successes", "txtSummary1")) return *refused;
    return "BINomial;stats " + n + " " + r;
  }
  const std::string& data = v.Text("cboData");
  if (auto refused = TypedRefusal(data, "The data column", "cboData")) return *refused;
  // The list entry becomes a name for the command: "X1(Seeds)" gives "BINomial 'Seeds'", while a
  // bare "X3" stays as it is.
  return "BINomial " + NameFromListItem(data);
}

}  // namespace

CommandOutcome Binomial1Command(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const int layout = Binomial1Layout(v);
  if (auto refused = MissingEntry(v, layout)) return *refused;
  std::string command;
  // The list fixes both the order of the text and which refusal wins; all three pieces are built
  // before the first is examined. For Seeds at level B they can be "BINomial 'Seeds'", ";con
  // 90;for 'Site' 2" and ";SUCcess 1".
  for (auto piece : {Start(v, layout), SimpleTestOptions(in, layout == 1 ? SimpleFactor::kOneLevel : SimpleFactor::kNone),
                     BinomialSuccess(v, layout, true)}) {
    if (auto* refused = std::get_if<CommandOutcome>(&piece)) return *refused;
    command += std::get<std::string>(piece);
  }
  command += MethodOptions(v);
  return BuildConfidencePlot(in, command, kBinomial1PlotRow);
}

}  // namespace tolvar::dialogues::statistics
