/*
 * Carries out OK for the dialogues that make a new table. A refusal goes out through Send before
 * anything is made; otherwise MakeTable uses the form's own maker or builds the request, and a
 * returned message keeps the dialogue open. A preview window is made on demand and lives until an
 * unload that is not cancelled.
 */
#include "frontend/dialogues/tables/common/new_table_dialogue.h"

#include <utility>

#include "frontend/dialogues/tables/common/new_table_window.h"

namespace tolvar::dialogues::tables {

bool NewTableDialogue::CarryOut(Trigger /*trigger*/) {
  const CommandOutcome refused = BuildOutcome();
  if (refused.Refused()) return Send(refused);
  const ControlValues values = CurrentValues();
  const std::string title = titleBox_.empty() ? std::string() : values.Text(titleBox_);
  const std::string problem = MakeTable(windows_, values, title);
  if (problem.empty()) return true;
  ShowBox(problem);
  return false;
}

std::string NewTableDialogue::MakeTable(TableWindowMaker& windows, const ControlValues& values,
                                        const std::string& title) {
  if (make_) return make_(windows, values);
  return MakeRequestedTable(windows, ok_(values, Worksheet()), title);
}

TableHost& NewTableDialogue::PreviewWindow() {
  if (!preview_) preview_ = &windows_.NewTableWindow();
  return *preview_;
}

void NewTableDialogue::Form_Unload(bool& cancel) {
  Dialogue::Form_Unload(cancel);
  if (cancel || !preview_) return;
  // The exchange empties preview_ before the drop, so a repeated unload drops nothing twice.
  windows_.DropTableWindow(*std::exchange(preview_, nullptr));
}

}  // namespace tolvar::dialogues::tables
