/*
 * Builds the command text clause by clause from the form's values and stops at the first text that
 * is refused. The four column boxes go through one checking helper, which returns either the name
 * to insert or the refusal to hand back. The contrast and the save rows are read only while their
 * boxes are ticked, so leftover text in them cannot block the command.
 */
#include "frontend/dialogues/statistics/anova/bivariate/bivariate_anova_command.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::statistics {
namespace {

// A column box's text as the command takes it (its list item by name), once checked.
std::variant<std::string, CommandOutcome> Checked(const ControlValues& v, std::string_view box, std::string_view what) {
  std::string text = NameFromListItem(v.Text(box));
  // The check runs on the converted text, the same string that goes into the command.
  if (auto refused = TypedRefusal(text, what, box)) return *refused;
  return text;
}

}  // namespace

CommandOutcome BivariateAnovaCommand(const CommandInputs& inputs) {
  const ControlValues& v = inputs.values;
  std::string names[4];
  const struct {
    const char* box;
    const char* what;
  } kColumns[] = {{"cboData", "The first response"},
                  {"cboData2", "The second response"},
                  {"cboFactor", "The treatment factor"},
                  {"cboFactor2", "The blocking factor"}};
  for (int i = 0; i < 4; ++i) {
    auto checked = Checked(v, kColumns[i].box, kColumns[i].what);
    if (auto* refused = std::get_if<CommandOutcome>(&checked)) return *refused;
    names[i] = std::get<std::string>(checked);
  }
  const auto& [first, second, treatment, block] = names;

  std::string command = "BIV " + first + " " + second + ";TRE " + treatment;
  // An empty blocking factor is valid and drops its clause. The other three columns have no such
  // test here and rely on the form's rule for OK.
  if (!block.empty()) command += ";BLO " + block;
  if (v.Ticked("chkContrast")) {
    const std::string& contrast = v.Text("txtContrast");
    if (auto refused = TypedRefusal(contrast, "The contrast", "txtContrast")) return *refused;
    if (!contrast.empty()) command += ";CON " + contrast;
  }
  if (v.Ticked("chkSave")) {
    for (int row = 0; row < static_cast<int>(std::size(kBivariateSaveTags)); ++row) {
      // Blanks are trimmed first, so a box holding " " counts as empty. Row 1 reads boxes 2 and 3.
      const std::string left = ElementFromListItem(conv::TrimBlanks(v.Text("cboInto", 2 * row)));
      const std::string right = ElementFromListItem(conv::TrimBlanks(v.Text("cboInto", 2 * row + 1)));
      // This comes before the check, so a row that is left out cannot cause a refusal.
      if (left.empty() || right.empty()) continue;
      for (int side = 0; side < 2; ++side)
        if (auto refused = TypedRefusal(side == 0 ? left : right, "The columns for the results",
                                        ControlKey("cboInto", 2 * row + side)))
          return *refused;
      command += std::string(kBivariateSaveTags[row]) + " " + left + " " + right;
    }
  }
  return CommandOutcome::Send(std::move(command));
}

}  // namespace tolvar::dialogues::statistics
