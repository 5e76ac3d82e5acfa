/*
 * Ties the dialogue's boxes to the worksheet: loading proposes two free result columns, and
 * choosing a data column sets the number of months from its length. An unset period length gets
 * its default in the box before the base class acts on the trigger.
 */
#include "frontend/dialogues/climatic/interpolate/dlg_interpolate.h"

#include <string>

#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {

void dlg_Interpolate::WireControls() {
  OnChange("cboData", [this] { DataChosen(); });
  OnClick("cboData", [this] { DataChosen(); });
}

// The blank month: the table's second January.
void dlg_Interpolate::FillLists() { Named<ui::ComboBox>("cboMonths").AddItem(""); }

void dlg_Interpolate::AfterLoad() {
  const std::string into = NextFreeElement(Worksheet(), kColumns);
  Named<ui::ComboBox>("cboInto").SetText(into);
  // Passing the first proposal along keeps the second box from naming the same column.
  Named<ui::ComboBox>("cboInto2").SetText(NextFreeElement(Worksheet(), kColumns, into));
}

// A data column's number of values is its number of months.
void dlg_Interpolate::DataChosen() {
  const std::int32_t column = ElementNumber(Named<ui::ComboBox>("cboData").Text());
  // Text that names no column leaves the month count as it stands.
  if (column <= 0) return;
  Named<ui::TextBox>("txtnmonths").SetText(std::to_string(WsGetElementLength(Worksheet(), kColumns, column)));
}

bool dlg_Interpolate::CarryOut(Trigger trigger) {
  // An empty box, "0" and text without a leading number all read as zero here.
  if (Ticked("optPeriod", 3) && InterpolatePeriodUnset(CurrentValues()))
    Named<ui::TextBox>("txtPeriod").SetText(std::string(kInterpolateDefaultPeriod));
  return Dialogue::CarryOut(trigger);
}

}  // namespace tolvar::dialogues::climatic
