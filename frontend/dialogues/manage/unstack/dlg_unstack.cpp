/*
 * Keeps the Unstack dialogue's lists and proposed targets in step with the columns picked. The
 * controls themselves hold the state: each handler reads their current texts and writes its
 * results back into other controls. Choosing data refills the factor, rows and carried lists;
 * choosing a factor then proposes the split's targets and refills the carried list.
 */
#include "frontend/dialogues/manage/unstack/dlg_unstack.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void dlg_Unstack::WireControls() {
  OnClick("cboData", [this] { ColumnChosen(); });
  OnChange("cboData", [this] { ColumnChosen(); });
  OnClick("cboFactor", [this] { FactorChosen(); });
  OnChange("cboFactor", [this] { FactorChosen(); });
  OnChange("txtCarry", [this] {
    Named<ui::TextBox>("txtCarryInto")
        .SetText(FreeElementList(Worksheet(), kColumns, CountElements(BoxText("txtCarry")), BoxText("txtInto")));
  });
}

std::string dlg_Unstack::ComboText(std::string_view name) const { return Named<ui::ComboBox>(name).Text(); }
std::string dlg_Unstack::BoxText(std::string_view name) const { return Named<ui::TextBox>(name).Text(); }

// The factors, rows columns and carried columns of the chosen column's length.
void dlg_Unstack::ColumnChosen() {
  const std::int32_t length = WsGetElementLength(Worksheet(), kColumns, ElementNumber(ComboText("cboData")));
  // Without a length there is nothing to match, so the lists stay as they were.
  if (length <= 0) return;
  // The factor list goes first because the fills below exclude what its box then holds; the
  // carried list comes last since it excludes the rows column too.
  FillElementList(Named<ui::ComboBox>("cboFactor"), Worksheet(), kColumns,
                  {.withData = true, .length = length, .factor = true}, {.clearFirst = true, .addBlank = false});
  FillElementList(Named<ui::ComboBox>("cboRow"), Worksheet(), kColumns,
                  {.withData = true, .length = length, .factor = true, .exclude = ComboText("cboFactor")},
                  {.clearFirst = true, .addBlank = false});
  FillElementList(Named<ui::ListBox>("lstCarry"), Worksheet(), kColumns,
                  {.withData = true, .length = length, .exclude = ComboText("cboFactor") + " " + ComboText("cboRow")},
                  {.clearFirst = true});
}

// One free data column per level of the chosen factor.
void dlg_Unstack::FactorChosen() {
  const std::string factor = ComboText("cboFactor");
  const std::int32_t number = ElementNumber(factor);
  const std::int32_t length = WsGetElementLength(Worksheet(), kColumns, number);
  // The levels are one more than the degrees of freedom: 2 gives 3 levels and so three targets,
  // such as X10-X12.
  const std::int32_t levels = WsGetElementDf(Worksheet(), kColumns, number) + 1;
  // A single level splits nothing, so the targets already in the box are left alone.
  if (levels <= 1) return;
  Named<ui::TextBox>("txtInto").SetText(FreeElementList(Worksheet(), kColumns, levels));
  FillElementList(Named<ui::ListBox>("lstCarry"), Worksheet(), kColumns,
                  {.withData = true, .length = length, .exclude = factor}, {.clearFirst = true});
}

}  // namespace tolvar::dialogues::manage
