/*
 * Turns the values of the one-sample Poisson dialogue into a POIsson command, or into a refusal
 * with its message. Required entries are checked first, in an order that fixes which message the
 * user sees; then come the data, the test options and the method options. The finished text goes
 * through BuildConfidencePlot for each layout, with the series options overridden for frequencies.
 */
#include <string>
#include <variant>

#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"
#include "frontend/dialogues/statistics/simplemodels/common/poisson_shared.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"
#include "frontend/dialogues/statistics/simplemodels/poisson1/poisson1_form.h"

namespace tolvar::dialogues::statistics {
namespace {

constexpr char kPoisson1NoFactor[] =
    "With this layout a factor column must be specified\r\n\r\n"
    "If the whole column is to be analysed then choose the \"Single Data Column\" layout instead.";
constexpr char kPoisson1NoLevel[] =
    "You must specify one level for the factor column\r\n\r\n"
    "If the whole column is to be analysed then choose the \"Single Data Column\" layout instead.";

}  // namespace

CommandOutcome Poisson1Command(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const int layout = Poisson1Layout(v);
  if (layout != kPoisson1Summary)
    if (auto refused = RefuseFirstEmpty(v, "cboData", kPoissonNoColumnMessage)) return *refused;
  if (layout == 1) {
    if (auto refused = RefuseFirstEmpty(v, "cboFactor", kPoisson1NoFactor)) return *refused;
    if (auto refused = RefuseFirstEmpty(v, "cboFactorValue", kPoisson1NoLevel)) return *refused;
  }
  if (layout == kPoisson1Summary)
    if (auto refused = RefuseFirstEmpty(v, "txtSummary0|txtSummary1", "The sample size and mean must be specified"))
      return *refused;

  std::variant<std::string, CommandOutcome> data = layout == kPoisson1Summary
                                                       ? PoissonStats(v, "txtSummary")
                                                       : PoissonColumn(v, "cboData", "The data column");
  // The variant holds either text or a refusal. This test has to precede each
  // std::get<std::string>, which throws when the refusal is held.
  if (auto* refused = std::get_if<CommandOutcome>(&data)) return *refused;
  // The summary text follows the word directly, so PoissonStats must supply its own separator; a
  // column needs the blank added here.
  std::string command = layout == kPoisson1Summary ? "POIsson" + std::get<std::string>(data)
                                                   : "POIsson " + std::get<std::string>(data);
  if (layout == kPoisson1Frequencies) command += ";freq";
  auto options = SimpleTestOptions(in, layout == 1 ? SimpleFactor::kOneLevel : SimpleFactor::kNone);
  if (auto* refused = std::get_if<CommandOutcome>(&options)) return *refused;
  command += std::get<std::string>(options) + MethodOptions(v);

  if (layout != kPoisson1Frequencies) return BuildConfidencePlot(in, command, kPoisson1PlotRow);
  // Frequencies are plotted against their counts, one point per observation, whatever the
  // series options hold.
  ControlValues byObservation = v;
  // The inputs are const, so the change is made on a copy. Both options are set, as they form one
  // choice and must not both read as chosen.
  byObservation.Set("Optseries0", "1");
  byObservation.Set("Optseries1", "0");
  return BuildConfidencePlot({byObservation, in.worksheet, in.program}, command, kPoisson1PlotRow);
}

}  // namespace tolvar::dialogues::statistics
