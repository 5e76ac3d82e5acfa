#include "frontend/shell/dialogue_catalogue.h"

#include <string>

#include "frontend/dialogues/data/catalogue.h"
#include "frontend/dialogues/text/catalogue.h"
#include "frontend/dialogues/options/catalogue.h"
#include "frontend/dialogues/manage/catalogue.h"
#include "frontend/dialogues/tables/catalogue.h"
#include "frontend/shell/dialogue_registry.h"
#include "frontend/shell/frm_main.h"
#include "frontend/shell/menu_map.h"
#include "frontend/shell/table_windows_host.h"

namespace tolvar::shell {

std::string_view TableDialogueName(const dialogues::tables::TableDialogueEntry& entry) {
  for (const MenuMapEntry& item : MainMenuMap())
    if (item.name == entry.menuItem && !item.dialogue.empty()) return item.dialogue;
  return entry.form;
}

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
  // The dialogues that make tables also reach the maker of table windows; those of one table
  // window are made by the window's menus (ShowWindowDialogue).
  for (const dialogues::tables::TableDialogueEntry& entry : dialogues::tables::TableDialogues())
    if (entry.makeTable)
      registry.Register(std::string(TableDialogueName(entry)), [&main, make = entry.makeTable] {
        return make(main.DialogueServicesFor(), main.TableWindows());
      });
}

}  // namespace tolvar::shell
