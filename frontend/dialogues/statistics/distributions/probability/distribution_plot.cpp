/*
 * Turns the dialogue's values into the text that plots a distribution, or into a refusal. The
 * request read from the controls is checked into entries, given strings and columns to work in,
 * computed into values and written out as lines; a step that fails hands back its refusal, which
 * ends the command there. The command for the styled elements stops after the reservation, which
 * both commands share so that they name the same elements.
 */
#include "frontend/dialogues/statistics/distributions/probability/distribution_plot.h"

#include <utility>
#include <variant>

#include "frontend/dialogues/statistics/distributions/probability/distribution_plot_text.h"
#include "frontend/dialogues/statistics/distributions/probability/distribution_plot_values.h"
#include "frontend/dialogues/statistics/distributions/probability/distribution_table.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::statistics {
namespace {

// The elements of the plot's curves, or the refusal of a worksheet without room for them.
std::variant<DistributionPlotElements, CommandOutcome> ReservedDistributionElements(
    const WorksheetView& ws, const DistributionPlotRequest& request, const DistributionPlotEntries& entries) {
  // The test is on capacity, not on free strings: with room for 2 strings even a plot that needs
  // only one is refused.
  if (WsGetElementCapacity(ws, kStrings) < 3)
    return CommandOutcome::Refuse(
        "The worksheet must have space to store functions for the graphs\r\n"
        "Use the Manage => Resize dialogue and then try again");
  auto elements = ReserveDistributionPlotElements(ws, request, entries);
  if (!elements) return CommandOutcome::Refuse(NoFreeElementsRefusal(ws, request, entries));
  return std::move(*elements);
}

}  // namespace

CommandOutcome DistributionPlotCommand(const CommandInputs& in) {
  const DistributionPlotRequest request = ReadDistributionPlotRequest(in.values);
  const std::int32_t columnLength = WsGetKindLength(in.worksheet, kColumns);
  auto entries = DistributionPlotEntriesFor(request, columnLength);
  if (auto* refused = std::get_if<CommandOutcome>(&entries)) return std::move(*refused);
  const auto& chosen = std::get<DistributionPlotEntries>(entries);

  // Elements come before values, so a full worksheet is reported before a parameter out of range.
  auto reserved = ReservedDistributionElements(in.worksheet, request, chosen);
  if (auto* refused = std::get_if<CommandOutcome>(&reserved)) return std::move(*refused);
  const auto& elements = std::get<DistributionPlotElements>(reserved);

  auto values = DistributionPlotValuesFor(request, chosen, columnLength);
  if (auto* refused = std::get_if<CommandOutcome>(&values)) return std::move(*refused);
  const auto& plot = std::get<DistributionPlotValues>(values);
  // The title can hold parameter texts as typed and is written between double quotes, so it is
  // checked only when it is drawn.
  if (request.addTitle)
    if (auto problem = QuotedTextProblem(plot.title, "The title")) return CommandOutcome::Refuse(*problem);
  const DistributionPlotLines lines = DistributionPlotText(request, plot, elements);
  CommandOutcome outcome = CommandOutcome::Send(lines.text);
  // After "Remove after fit" the formulas are empty, so the strings just removed are not recorded
  // as filled.
  outcome.SetAfterSending(kPlotStringNamesBox, PlotStringNamesAfter(in.worksheet, request, elements, lines.formulas));
  return outcome;
}

CommandOutcome DistributionStyledElements(const CommandInputs& in) {
  const DistributionPlotRequest request = ReadDistributionPlotRequest(in.values);
  // The plot command has this refusal from the entries step, which is bypassed here because
  // parameters may still be untyped.
  if (request.distribution == kGammaWithZeros) return CommandOutcome::Refuse("No plot possible");
  auto sampleSize = DistributionSampleSize(request, WsGetKindLength(in.worksheet, kColumns));
  if (auto* refused = std::get_if<CommandOutcome>(&sampleSize)) return std::move(*refused);
  // The reservation reads only `sample` from the entries, so the other fields can keep their
  // defaults.
  DistributionPlotEntries entries;
  entries.sampleSize = std::get<std::int32_t>(sampleSize);
  entries.sample = entries.sampleSize > 1;
  auto reserved = ReservedDistributionElements(in.worksheet, request, entries);
  if (auto* refused = std::get_if<CommandOutcome>(&reserved)) return std::move(*refused);
  return CommandOutcome::Send(std::get<DistributionPlotElements>(reserved).styled);
}

}  // namespace tolvar::dialogues::statistics
