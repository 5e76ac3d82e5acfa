#include "frontend/dialogues/statistics/distributions/probability/distribution_plot.h"

#include <utility>
#include <variant>

#include "frontend/dialogues/statistics/distributions/probability/distribution_plot_text.h"
#include "frontend/dialogues/statistics/distributions/probability/distribution_plot_values.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::statistics {

CommandOutcome DistributionPlotCommand(const CommandInputs& in) {
  const DistributionPlotRequest request = ReadDistributionPlotRequest(in.values);
  const std::int32_t columnLength = WsGetKindLength(in.worksheet, kColumns);
  auto entries = DistributionPlotEntriesFor(request, columnLength);
  if (auto* refused = std::get_if<CommandOutcome>(&entries)) return std::move(*refused);
  const auto& chosen = std::get<DistributionPlotEntries>(entries);

  if (WsGetElementCapacity(in.worksheet, kStrings) < 3)
    return CommandOutcome::Refuse(
        "The worksheet must have space to store functions for the graphs\r\n"
        "Use the Manage => Resize dialogue and then try again");
  const auto elements = ReserveDistributionPlotElements(in.worksheet, request, chosen);
  if (!elements) return CommandOutcome::Refuse(std::string(kNoFreeElementsMessage));

  auto values = DistributionPlotValuesFor(request, chosen, columnLength);
  if (auto* refused = std::get_if<CommandOutcome>(&values)) return std::move(*refused);
  const auto& plot = std::get<DistributionPlotValues>(values);
  if (request.addTitle)
    if (auto problem = QuotedTextProblem(plot.title, "The title")) return CommandOutcome::Refuse(*problem);
  return CommandOutcome::Send(DistributionPlotText(request, plot, *elements));
}

}  // namespace tolvar::dialogues::statistics
