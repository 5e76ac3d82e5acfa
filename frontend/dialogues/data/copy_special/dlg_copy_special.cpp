#include "frontend/dialogues/data/copy_special/dlg_copy_special.h"

#include "frontend/dialogues/data/copy_special/copy_special_text.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_buttons.h"

namespace tolvar::dialogues::data {

// The choices of the last OK come back with Reset only.
void dlg_CopySpecial::AfterLoad() {
  Named<ui::OptionButton>("optText").SetValue(true);
  Named<ui::CheckBox>("chkTab").SetValue(0);
}

// OK puts the selection on the clipboard; nothing goes to the server.
bool dlg_CopySpecial::CarryOut(Trigger /*trigger*/) {
  ProgramContext& program = Services().program;
  const ClipboardContent content = CopySpecialContent(CurrentValues(), program.OutputSelection());
  if (content.richText) program.Clipboard().SetRichText(content.text);
  else program.Clipboard().SetText(content.text);
  program.ClipboardFilled();
  return true;
}

}  // namespace tolvar::dialogues::data
