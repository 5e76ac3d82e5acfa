#include "frontend/dialogues/data/column_alignment/dlg_column_alignment.h"

#include "frontend/dialogues/data/column_alignment/column_alignment_calls.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {

void dlg_ColumnAlignment::WireControls() { OnChange("txtData", [this] { ProposeWidth(); }); }

// The width is not kept: the restored list proposes it afresh.
void dlg_ColumnAlignment::AfterReset() { ProposeWidth(); }

void dlg_ColumnAlignment::ProposeWidth() {
  auto& width = Named<ui::TextBox>("txtWidth");
  width.SetText(ProposedColumnWidth(Named<ui::TextBox>("txtData").Text(), width.Text(), Services().worksheetWindow));
}

// OK hands the columns to the worksheet window; nothing goes to the server.
bool dlg_ColumnAlignment::CarryOut(Trigger /*trigger*/) {
  const AlignmentOutcome outcome = ColumnAlignmentCalls(CurrentValues());
  if (!outcome.refusal.empty()) {
    ShowBox(outcome.refusal);
    return false;
  }
  for (const AlignmentCall& call : outcome.calls)
    Services().worksheetWindow.SetColumnAlignment(call.column, call.alignment, call.width);
  return true;
}

}  // namespace tolvar::dialogues::data
