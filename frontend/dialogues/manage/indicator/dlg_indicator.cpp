/*
 * Keeps two boxes of the dialogue in step with the chosen factor and the level to be left out. A
 * new factor refills the x variable list and then proposes the receiving columns, while an option
 * click redoes just the proposal. Both handlers read the controls and the worksheet afresh, so no
 * state is held between calls.
 */
#include "frontend/dialogues/manage/indicator/dlg_indicator.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
void dlg_Indicator::WireControls() {
  OnClick("cboData", [this] { FactorChanged(); });
  OnChange("cboData", [this] { FactorChanged(); });
  for (const std::string_view option : {"optNone", "optFirst", "optLast", "optLevel"})
    OnClick(option, [this] { ProposeColumns(); });
}

void dlg_Indicator::FactorChanged() {
  const std::string factor = Named<ui::ComboBox>("cboData").Text();
  FillElementList(Named<ui::ComboBox>("cboData2"), Worksheet(), kColumns,
                  {.withData = true, .length = CommonColumnLength(Worksheet(), factor), .factor = false},
                  {.clearFirst = true});
  ProposeColumns();
}

void dlg_Indicator::ProposeColumns() {
  const std::string factor = Named<ui::ComboBox>("cboData").Text();
  const double levels = conv::Val(WsGetNoOfFactorLevels(Worksheet(), ElementNumber(factor)));
  // Leaving a level out saves a column: a factor of 4 levels needs 3, or 4 when optNone is ticked.
  const auto count = static_cast<std::int32_t>(levels) - (Ticked("optNone") ? 0 : 1);
  // This replaces whatever the box held, so columns typed by hand last until the next factor or
  // option click.
  Named<ui::TextBox>("txtInto").SetText(FreeElementList(Worksheet(), kColumns, count));
}

}  // namespace tolvar::dialogues::manage
