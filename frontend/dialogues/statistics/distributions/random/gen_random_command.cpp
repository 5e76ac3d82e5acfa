/*
 * Turns the values of the random sample dialogue into the command text that draws the samples.
 * GenRandomCommand refuses missing or unusable entries, then lets the sample type pick the
 * subcommand; for a probability distribution it hands over to FromDistribution, which extends the
 * same text and fills in the plot. Commands that must run before or after GEN are gathered apart
 * and joined around it at the end, so a refusal at any step sends nothing.
 */
#include <string>

#include "frontend/dialogues/statistics/distributions/common/temporary_column.h"
#include "frontend/dialogues/statistics/distributions/random/gen_random_form.h"
#include "frontend/dialogues/statistics/distributions/random/gen_sample_plot.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::statistics {
namespace {

// With neither of the first two options ticked the answer is confidence limits, so no choice at
// all counts as that one too.
SamplePlot PlotChosen(const ControlValues& v) {
  if (v.Ticked("OptPlot", 0)) return SamplePlot::kData;
  if (v.Ticked("OptPlot", 1)) return SamplePlot::kSummary;
  return SamplePlot::kConfidenceLimits;
}

// ";NORmal 10 2 " and, with Plot ticked, the plot block (its text in `plot`, its note kept).
std::optional<CommandOutcome> FromDistribution(const CommandInputs& in, std::string& text, CommandOutcome& plot) {
  // An empty result means success, with `text` extended; an outcome that is returned is a refusal
  // the caller must pass on.
  const ControlValues& v = in.values;
  const int chosen = GenDistributionOf(v);
  if (chosen < 0) return CommandOutcome::Refuse("Choose the distribution to sample from").FocusOn("cboDisType");
  const GenDistribution& d = kGenDistributions[chosen];
  text += ";" + std::string(d.keyword);
  SamplePlotRequest request{.keyword = std::string(d.keyword), .normal = chosen == kGenNormal};
  for (std::size_t i = 0; i < 3; ++i) {
    // Only the boxes the distribution shows hold a parameter; the others stay empty.
    const bool shown = i < d.parameters.size() && !d.parameters[i].empty();
    const std::string box = "txtParam" + std::to_string(i + 1);
    const std::string parameter = shown ? v.Text(box) : std::string();
    if (shown && parameter.empty())
      return CommandOutcome::Refuse("The distribution parameters must be specified").FocusOn(box);
    if (auto refused = TypedRefusal(parameter, "A distribution parameter", box)) return refused;
    // The blank goes in even for a box that is not shown: parameters 10 and 2 give " 10 2 ", with
    // a trailing blank from the third.
    text += " " + parameter;
    if (i < 2) {
      request.labels[i] = std::string(d.parameters[i]);
      request.parameters[i] = parameter;
    }
  }
  if (!v.Ticked("chkPlot")) return std::nullopt;
  request.plot = PlotChosen(v);
  request.bySample = v.Ticked("Optseries", 1);
  for (int j = 0; j < 3; ++j) request.summaries[static_cast<std::size_t>(j)] = v.Ticked("chkPlotSummary", j);
  request.sampleSize = v.Text("txtSampleSize");
  request.into = v.Text("txtInto");
  plot = BuildSamplePlotCommands(in.worksheet, request);
  // A refused plot stops the samples as well, as the caller returns this in place of the GEN
  // command.
  if (plot.Refused()) return std::move(plot);
  return std::nullopt;
}

}  // namespace

CommandOutcome GenRandomCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& size = v.Text("txtSampleSize");
  const std::string& into = v.Text("txtInto");
  const std::string& seed = v.Text("txtSeed");
  // Both boxes are known to be filled before their texts are checked; the seed may stay empty.
  if (auto refused =
          RefuseFirstEmpty(v, "txtSampleSize|txtInto", "Give the sample size and the columns to save the samples in"))
    return *refused;
  if (auto refused = TypedRefusal(size, "The sample size", "txtSampleSize")) return *refused;
  if (auto refused = TypedRefusal(into, "The columns to save the samples in", "txtInto")) return *refused;
  if (auto refused = TypedRefusal(seed, "The seed", "txtSeed")) return *refused;

  std::string first;
  std::string text = "GEN " + size + " " + into;
  std::string last;
  CommandOutcome plot = CommandOutcome::Send({});
  switch (GenSampleTypeOf(v)) {
    case kGenFromDistribution:
      if (auto refused = FromDistribution(in, text, plot)) return std::move(*refused);
      break;
    case kGenWithoutReplacement: text += ";SAMple " + NameFromListItem(v.Text("cboData")); break;
    case kGenWithReplacement: {
      const std::string& data = v.Text("cboData");
      std::string probabilities = NameFromListItem(v.Text("cboProbs"));
      if (probabilities.empty()) {
        // Equal probabilities in an empty column that receives no sample, removed at the end.
        const std::string temporary = TemporaryColumn(in.worksheet, into);
        if (temporary.empty()) return CommandOutcome::Refuse(std::string(kNoTemporaryColumnMessage));
        const std::int32_t length = WsGetElementLength(in.worksheet, kColumns, ElementNumber(data));
        // One 1 for each row of the data column: with 20 rows and X40 as the temporary column this
        // is "ENTer X40;DATa 20(1)", on a line before GEN.
        first = "ENTer " + temporary + ";DATa " + std::to_string(length) + "(1)" + std::string(kCrLf);
        last = std::string(kCrLf) + RemovalKeepingNames(in.worksheet, "REM ", temporary, kCrLf);
        probabilities = temporary;
      }
      text += ";SAMple " + NameFromListItem(data) + " " + probabilities;
      break;
    }
    case kGenPermutation: text += ";PERmute"; break;
    default: return CommandOutcome::Refuse("Choose the type of sample").FocusOn("cboSample");
  }
  // Added to `text`, not `last`, so that the seed stays a subcommand of GEN and comes before any
  // REM line.
  if (!seed.empty()) text += ";SEEd " + seed;

  // The plot comes last because it draws on the samples GEN has just saved.
  CommandOutcome outcome = CommandOutcome::Send(first + text + last + plot.text);
  outcome.notes = std::move(plot.notes);
  outcome.ScrollTo(into);
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
