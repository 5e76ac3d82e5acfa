#include "frontend/shell/dialogue_catalogue.h"

#include <memory>

#include "frontend/dialogues/data/display/dlg_display.h"
#include "frontend/shell/dialogue_registry.h"
#include "frontend/shell/frm_main.h"

namespace tolvar::shell {

void RegisterProgramDialogues(DialogueRegistry& registry, frmMain& main) {
  // Each made on its first use, once start-up has made the services.
  registry.Register("dlg_Display",
                    [&main] { return std::make_unique<dialogues::data::dlg_Display>(main.DialogueServicesFor()); });
}

}  // namespace tolvar::shell
