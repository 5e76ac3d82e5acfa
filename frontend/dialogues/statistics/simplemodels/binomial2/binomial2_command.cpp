/*
 * Turns the dialogue's values into one BINomial line, or into a refusal. Binomial2Command works
 * out the layout once and uses that number for the checks and for each part of the line, so they
 * cannot disagree. Missing entries are refused first; then the start, the test options and the
 * success definition each come back as text or as a refusal, and the texts are joined in that
 * order. The pairing options go last, before the line is handed to the confidence plot.
 */
#include <string>

#include "frontend/dialogues/statistics/simplemodels/binomial1/binomial_shared.h"
#include "frontend/dialogues/statistics/simplemodels/binomial2/binomial2_form.h"
#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {
namespace {

// The refusal of missing entries, in the order they are checked.
std::optional<CommandOutcome> MissingTwoSampleEntry(const ControlValues& v, int layout) {
  if (layout == 0) return RefuseFirstEmpty(v, "cboData|cboData2", "Two data columns must be specified");
  if (layout == 1) {
    if (auto refused = RefuseFirstEmpty(v, "cboData", "A data column must be specified")) return refused;
    if (auto refused = RefuseFirstEmpty(v, "cboFactor", "With this layout a factor column must be specified"))
      return refused;
    // One level given: the other is the one to give.
    if (v.Text("cboFactorValue").empty() != v.Text("cboFactorValue2").empty())
      return RefuseFirstEmpty(v, "cboFactorValue|cboFactorValue2",
                              "If you specify one level for the factor, then you must specify both\r\n\r\n"
                              "If the factor has just 2 levels then you do not need to specify them.");
  }
  // The last digit is the index of the box: txtSummary20 is txtSummary2 with index 0, the second
  // sample's size.
  if (layout == kBinomialSummaryLayout)
    return RefuseFirstEmpty(v, "txtSummary0|txtSummary1|txtSummary20|txtSummary21",
                            "The sample sizes and number of successes must be specified");
  if (layout < 0) return CommandOutcome::Refuse("Choose the layout of the data");
  return std::nullopt;
}

// "BINomial " with the two columns, or the one column and its blank; or "BINomial" with
// ";stats " and the size and successes of each sample.
std::variant<std::string, CommandOutcome> TwoSampleStart(const ControlValues& v, int layout) {
  if (layout == kBinomialSummaryLayout) {
    std::string start = "BINomial";
    for (const char* box : {"txtSummary", "txtSummary2"}) {
      const std::string& n = v.Text(box, 0);
      const std::string& r = v.Text(box, 1);
      // Sizes and successes go into the line as typed, so each is checked before it is added; a
      // size of "60;x" would otherwise begin another option.
      if (auto refused = TypedRefusal(n, "A sample size", ControlKey(box, 0))) return *refused;
      if (auto refused = TypedRefusal(r, "A number of successes", ControlKey(box, 1))) return *refused;
      start += ";stats " + n + " " + r;
    }
    return start;
  }
  const std::string& data = v.Text("cboData");
  if (auto refused = TypedRefusal(data, "The data column", "cboData")) return *refused;
  // NameFromListItem turns the list entry X1(Before) into 'Before', while a plain X3 stays X3.
  if (layout == 1) return "BINomial " + NameFromListItem(data) + " ";
  const std::string& data2 = v.Text("cboData2");
  if (auto refused = TypedRefusal(data2, "The second data column", "cboData2")) return *refused;
  return "BINomial " + NameFromListItem(data) + " " + NameFromListItem(data2);
}

// ";paired " with ";changes" and ";exact", for two paired columns.
std::string Pairing(const ControlValues& v, int layout) {
  // The boxes for change-overs and the exact method can hold a tick while hidden, so they are read
  // only once the layout and "Paired" allow it.
  if (layout != 0 || v.Value("chkPaired", 0) != 1) return {};
  std::string pairing = ";paired ";
  if (v.Value("chkPaired", 1) == 1) pairing += ";changes";
  if (v.Value("chkMethod", 0) == 1) pairing += ";exact";
  return pairing;
}

}  // namespace

CommandOutcome Binomial2Command(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const int layout = Binomial2Layout(v);
  if (auto refused = MissingTwoSampleEntry(v, layout)) return *refused;
  std::string command;
  // All three parts are built before the loop starts, and the first refusal in this order is
  // returned. For X3 between levels A and C of Group they are "BINomial X3 ", ";con 90;for 'Group'
  // 1 3" and ";GREater 10".
  for (auto piece : {TwoSampleStart(v, layout), SimpleTestOptions(in, layout == 1 ? SimpleFactor::kTwoLevels : SimpleFactor::kNone),
                     BinomialSuccess(v, layout, false)}) {
    if (auto* refused = std::get_if<CommandOutcome>(&piece)) return *refused;
    command += std::get<std::string>(piece);
  }
  command += Pairing(v, layout);
  return BuildConfidencePlot(in, command, kBinomial2PlotRow);
}

}  // namespace tolvar::dialogues::statistics
