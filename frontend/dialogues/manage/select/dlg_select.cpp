#include "frontend/dialogues/manage/select/dlg_select.h"

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/manage/select/select_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

dlg_Select::dlg_Select(DialogueServices& services)
    : ConditionDialogue(kForm, services, [](std::string_view item) { return ElementFromListItem(item); }) {}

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

void dlg_Select::DataChanged() {
  const std::string data = Named<ui::TextBox>("txtData").Text();
  const std::int32_t length = WsGetElementLength(Worksheet(), kColumns, ElementNumber(data));
  FillElementList(Named<ui::ComboBox>("cboFactor"), Worksheet(), kColumns,
                  {.withData = true, .length = length, .factor = true}, {.clearFirst = true, .addBlank = false});
  std::int32_t count = CountElements(data);
  if (Ticked("chkTranspose")) {
    const std::vector<std::string> names = ElementNames(data);
    count = names.empty() ? 0 : WsGetElementLength(Worksheet(), kColumns, ElementNumber(names.front()));
    if (count > kMostTransposedRows) {
      ShowBox(std::string(kTooLongToTransposeMessage));
      Named<ui::CheckBox>("chkTranspose").SetValue(0);  // runs this again without transposing
      return;
    }
  }
  Named<ui::TextBox>("txtInto").SetText(FreeElementList(Worksheet(), kColumns, count));
}

void dlg_Select::FactorChosen() {
  Named<ui::TextBox>("txtFactorValue").SetText("");
  const auto& factor = Named<ui::ComboBox>("cboFactor");
  if (factor.ListIndex() < 0) return;
  auto& levels = Named<ui::ListBox>("lstFactorValue");
  levels.Clear();
  const std::string values = WsGetFactorValues(Worksheet(), ElementNumber(factor.Text()));
  std::int32_t at = 1;
  for (std::string level = NextToken(values, at, "\r\n"); !level.empty(); level = NextToken(values, at, "\r\n"))
    levels.AddItem(level);
}

}  // namespace tolvar::dialogues::manage
