/*
 * Gathers the dialogue catalogues of the program's areas and enters each dialogue in the registry
 * as a factory, so nothing is built here. The factory asks the main window for its services only
 * when it runs, which lets registration come before those services exist.
 */
#include "frontend/shell/dialogue_catalogue.h"

#include <string>

#include "frontend/dialogues/climatic/catalogue.h"
#include "frontend/dialogues/data/catalogue.h"
#include "frontend/dialogues/graphics/catalogue.h"
#include "frontend/dialogues/statistics/catalogue.h"
#include "frontend/dialogues/text/catalogue.h"
#include "frontend/dialogues/options/catalogue.h"
#include "frontend/dialogues/manage/catalogue.h"
#include "frontend/dialogues/tables/catalogue.h"
#include "frontend/shell/dialogue_registry.h"
#include "frontend/shell/frm_main.h"
#include "frontend/shell/menu_map.h"
#include "frontend/shell/table_windows_host.h"

namespace tolvar::shell {

std::string_view TableDialogueName(const dialogues::CatalogueEntry& entry) {
  // The first item that has this name and a dialogue wins; items of the same name without a
  // dialogue are passed over.
  for (const MenuMapEntry& item : MainMenuMap())
    if (item.name == entry.menuItem && !item.dialogue.empty()) return item.dialogue;
  return entry.form;
}

std::vector<std::span<const dialogues::CatalogueEntry>> DialogueAreas() {
  return {dialogues::data::DataDialogues(), dialogues::options::OptionsDialogues(), dialogues::manage::ManageDialogues(),
          dialogues::text::MacroDialogues(), dialogues::tables::TableDialogues(),
          dialogues::graphics::GraphicsDialogues(), dialogues::statistics::StatisticsDialogues(),
          dialogues::climatic::ClimaticDialogues()};
}

void RegisterProgramDialogues(DialogueRegistry& registry, frmMain& main) {
  // The table area is recognised by the address of its first entry, so TableDialogues() must
  // return the same storage at each call.
  const std::span<const dialogues::CatalogueEntry> makingTables = dialogues::tables::TableDialogues();
  for (const std::span<const dialogues::CatalogueEntry> area : DialogueAreas())
    for (const dialogues::CatalogueEntry& entry : area) {
      // A table-making dialogue opens under the name the menu map gives its item.
      const bool makesTables = area.data() == makingTables.data();
      // The factory keeps a reference to `main`, which must outlive the registry's use of it.
      registry.Register(std::string(makesTables ? TableDialogueName(entry) : entry.form),
                        [&main, make = entry.make] { return make(main.DialogueServicesFor()); });
    }
}

}  // namespace tolvar::shell
