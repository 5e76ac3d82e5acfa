#include "frontend/dialogues/statistics/anova/bivariate/bivariate_anova_command.h"

#include <optional>
#include <string>
#include <utility>

#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::statistics {
namespace {

// A column box's text as the command takes it, once checked.
std::optional<std::string> Checked(std::string text, std::string_view what, std::string& problem) {
  if (auto found = TypedTextProblem(text, what)) {
    problem = *found;
    return std::nullopt;
  }
  return text;
}

}  // namespace

CommandOutcome BivariateAnovaCommand(const CommandInputs& inputs) {
  const ControlValues& v = inputs.values;
  std::string problem;
  const auto first = Checked(NameFromListItem(v.Text("cboData")), "The first response", problem);
  if (!first) return CommandOutcome::Refuse(problem);
  const auto second = Checked(NameFromListItem(v.Text("cboData2")), "The second response", problem);
  if (!second) return CommandOutcome::Refuse(problem);
  const auto treatment = Checked(NameFromListItem(v.Text("cboFactor")), "The treatment factor", problem);
  if (!treatment) return CommandOutcome::Refuse(problem);
  const auto block = Checked(NameFromListItem(v.Text("cboFactor2")), "The blocking factor", problem);
  if (!block) return CommandOutcome::Refuse(problem);

  std::string command = "BIV " + *first + " " + *second + ";TRE " + *treatment;
  if (!block->empty()) command += ";BLO " + *block;
  if (v.Ticked("chkContrast")) {
    const auto contrast = Checked(v.Text("txtContrast"), "The contrast", problem);
    if (!contrast) return CommandOutcome::Refuse(problem);
    if (!contrast->empty()) command += ";CON " + *contrast;
  }
  if (v.Ticked("chkSave")) {
    for (int row = 0; row < static_cast<int>(std::size(kBivariateSaveTags)); ++row) {
      const std::string left = ElementFromListItem(conv::TrimBlanks(v.Text("cboInto", 2 * row)));
      const std::string right = ElementFromListItem(conv::TrimBlanks(v.Text("cboInto", 2 * row + 1)));
      if (left.empty() || right.empty()) continue;
      for (const std::string* column : {&left, &right})
        if (auto found = TypedTextProblem(*column, "The columns for the results"))
          return CommandOutcome::Refuse(*found);
      command += std::string(kBivariateSaveTags[row]) + " " + left + " " + right;
    }
  }
  return CommandOutcome::Send(std::move(command));
}

}  // namespace tolvar::dialogues::statistics
