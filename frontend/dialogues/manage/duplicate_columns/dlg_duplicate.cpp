#include "frontend/dialogues/manage/duplicate_columns/dlg_duplicate.h"

#include "frontend/dialogues/manage/duplicate_columns/copy_columns_command.h"
#include "platform/ui/prompts.h"

namespace tolvar::dialogues::manage {

// The question has OK and Cancel, which the outcome's Yes/No question cannot give.
bool dlg_Duplicate::CarryOut(Trigger trigger) {
  if (CopiesIntoAFilledWorksheet(CurrentValues(), Worksheet()) && !BuildOutcome().Refused() &&
      ShowMessage(Services().prompts, std::string(kReceiverNotEmptyMessage), 1, Caption()) != ui::Reply::Ok)
    return false;
  return Dialogue::CarryOut(trigger);
}

}  // namespace tolvar::dialogues::manage
