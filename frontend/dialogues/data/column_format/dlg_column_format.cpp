#include "frontend/dialogues/data/column_format/dlg_column_format.h"

#include "frontend/dialogues/data/column_format/column_format_calls.h"

namespace tolvar::dialogues::data {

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
