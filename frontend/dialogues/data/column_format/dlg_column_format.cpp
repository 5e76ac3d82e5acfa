#include "frontend/dialogues/data/column_format/dlg_column_format.h"

#include "frontend/dialogues/data/column_format/column_format_calls.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::data {

// Data columns first, then constants, each that holds data.
void dlg_ColumnFormat::FillLists() {
  auto& list = Named<ui::ListBox>("lstData");
  FillElementList(list, Worksheet(), kColumns, {.withData = true});
  FillElementList(list, Worksheet(), kConstants, {.withData = true});
}

// The month always starts at the configured start of the climatic year, whatever Reset put back.
void dlg_ColumnFormat::AfterLoad() {
  auto& month = Named<ui::ComboBox>("cboMonth");
  const int start = Services().program.StartMonth();
  month.SetListIndex(start >= 1 && start <= month.ListCount() ? start - 1 : -1);
}

// Apply and OK hand the formats to the worksheet window; nothing goes to the server.
bool dlg_ColumnFormat::CarryOut(Trigger /*trigger*/) {
  const FormatOutcome outcome = ColumnFormatCalls(CurrentValues());
  if (!outcome.refusal.empty()) {
    ShowBox(outcome.refusal);
    return false;
  }
  WorksheetWindowActions& window = Services().worksheetWindow;
  for (const FormatCall& call : outcome.calls) {
    if (call.constant) window.SetConstantFormat(call.number, call.format);
    else window.SetColumnFormat(call.number, call.format);
  }
  return true;
}

}  // namespace tolvar::dialogues::data
