/*
 * Keeps the optional parts of the stack dialogue filled in: a factor column, a label column and
 * columns to repeat. Ticking a box proposes free elements and unticking it empties the boxes
 * again. Column proposals pass along what the other result boxes hold, so that one column is not
 * offered for two results.
 */
#include "frontend/dialogues/manage/stack/dlg_stack.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void dlg_Stack::WireControls() {
  OnChange("txtData", [this] { RefreshRepeatList(); });
  OnClick("chkSubscripts", [this] { FactorTicked(); });
  OnClick("chkLabel", [this] { LabelTicked(); });
  OnClick("chkRepeat", [this] { RepeatTicked(); });
  OnChange("txtData1", [this] {
    // One free column is proposed for each repeated column.
    Named<ui::TextBox>("txtInto1").SetText(FreeElementList(Worksheet(), kColumns, CountElements(ControlText("txtData1")),
                                                           ControlText("cboInto") + " " + ControlText("cboSubscripts")));
  });
}

std::string dlg_Stack::ControlText(std::string_view name) const {
  // Callers need not know whether a name is a combo box or a text box.
  if (auto* combo = dynamic_cast<ui::ComboBox*>(&NamedControl(name))) return combo->Text();
  return Named<ui::TextBox>(name).Text();
}

// The columns that may be repeated: those that hold data and are not stacked; of the stacked
// column's length when a single column is stacked.
void dlg_Stack::RefreshRepeatList() {
  // Changes to the stacked columns are ignored while repeating is off; RepeatTicked fills the list
  // when it is switched on.
  if (!Ticked("chkRepeat")) return;
  const std::string data = ControlText("txtData");
  auto& repeat = Named<ui::ListBox>("lstData1");
  // With nothing to stack yet there is no length to match and nothing to exclude.
  if (CountElements(data) == 0) {
    repeat.Clear();
    FillColumnList(repeat, Worksheet());
    return;
  }
  const std::int32_t length = WsGetElementLength(Worksheet(), kColumns, ElementNumber(data));
  FillElementList(repeat, Worksheet(), kColumns, {.withData = true, .length = length, .exclude = data},
                  {.clearFirst = true});
}

void dlg_Stack::FactorTicked() {
  const bool ticked = Ticked("chkSubscripts");
  auto& factor = Named<ui::ComboBox>("cboSubscripts");
  factor.SetText(ticked ? FreeElementList(Worksheet(), kColumns, 1, ControlText("cboInto") + " " + ControlText("txtInto1"))
                        : std::string());
}

void dlg_Stack::LabelTicked() {
  // Label columns are a separate kind of element, so no data column names are passed along here.
  const bool ticked = Ticked("chkLabel");
  Named<ui::ComboBox>("cboLabel").SetText(ticked ? NextFreeElement(Worksheet(), kLabelColumns) : std::string());
}

void dlg_Stack::RepeatTicked() {
  const bool ticked = Ticked("chkRepeat");
  if (ticked) {
    RefreshRepeatList();
  } else {
    Named<ui::TextBox>("txtData1").SetText("");
    // Cleared last, because a change to txtData1 writes a new proposal into this box.
    Named<ui::TextBox>("txtInto1").SetText("");
  }
}

}  // namespace tolvar::dialogues::manage
