#include "frontend/shell/dialogue_catalogue.h"

#include <string>

#include "frontend/dialogues/data/catalogue.h"
#include "frontend/dialogues/text/catalogue.h"
#include "frontend/dialogues/options/catalogue.h"
#include "frontend/dialogues/manage/catalogue.h"
#include "frontend/shell/dialogue_registry.h"
#include "frontend/shell/frm_main.h"

namespace tolvar::shell {

std::vector<std::span<const dialogues::CatalogueEntry>> DialogueAreas() {
  return {dialogues::data::DataDialogues(), dialogues::options::OptionsDialogues(),
          dialogues::manage::ManageDialogues()};
}

void RegisterProgramDialogues(DialogueRegistry& registry, frmMain& main) {
  for (const std::span<const dialogues::CatalogueEntry> area : DialogueAreas())
    for (const dialogues::CatalogueEntry& entry : area)
      registry.Register(std::string(entry.form), [&main, make = entry.make] { return make(main.DialogueServicesFor()); });
  // The macro dialogues also reach the main window's macro services.
  for (const dialogues::text::MacroCatalogueEntry& entry : dialogues::text::MacroDialogues())
    registry.Register(std::string(entry.form),
                      [&main, make = entry.make] { return make(main.DialogueServicesFor(), main.Macros()); });
}

}  // namespace tolvar::shell
