/*
 * Adds to the shared condition dialogue the reactions of Select that its form table does not hold.
 * WireControls ties the controls to two handlers: DataChanged, run when the data or Transpose
 * change, and FactorChosen, run on a click in the factor box. Both read the controls and the
 * worksheet afresh, so nothing is kept here between events.
 */
#include "frontend/dialogues/manage/select/dlg_select.h"

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/manage/select/select_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

dlg_Select::dlg_Select(DialogueServices& services)
    : ConditionDialogue(kForm, services, ElementFromListItem) {}

void dlg_Select::WireControls() {
  ConditionDialogue::WireControls();
  OnChange("txtData", [this] { DataChanged(); });
  OnClick("chkTranspose", [this] { DataChanged(); });
  // The calculator is for the condition only.
  OnClick("optMethod", [this](int) {
    if (Ticked("optMethod", 1)) Named<ui::CheckBox>("chkShowcalc").SetValue(0);
  });
  OnClick("cboFactor", [this] { FactorChosen(); });
  auto pickLevels = [this] {
    AddItemPositionsToTextBox(Named<ui::ListBox>("lstFactorValue"), Named<ui::TextBox>("txtFactorValue"));
  };
  OnClick("cmdFactorvalue", pickLevels);
  OnDblClick("lstFactorValue", pickLevels);
}

// Too long a column to transpose is refused at once (the rules propose no targets for it).
void dlg_Select::DataChanged() {
  // 127 rows still pass; from 128 on the message appears and Transpose is unticked, while the data
  // stay as typed.
  if (!TransposesTooLong(CurrentValues(), Worksheet())) return;
  ShowBox(std::string(kTooLongToTransposeMessage));
  Named<ui::CheckBox>("chkTranspose").SetValue(0);
}

void dlg_Select::FactorChosen() {
  // The levels entered so far belong to the previous factor, so they go first.
  Named<ui::TextBox>("txtFactorValue").SetText("");
  const auto& factor = Named<ui::ComboBox>("cboFactor");
  if (factor.ListIndex() < 0) return;
  auto& levels = Named<ui::ListBox>("lstFactorValue");
  levels.Clear();
  const std::string values = WsGetFactorValues(Worksheet(), ElementNumber(factor.Text()));
  std::int32_t at = 1;
  // Levels are split at line ends only, so one may contain spaces; an empty token ends the list.
  for (std::string level = NextToken(values, at, "\r\n"); !level.empty(); level = NextToken(values, at, "\r\n"))
    levels.AddItem(level);
}

}  // namespace tolvar::dialogues::manage
