#include "frontend/dialogues/climatic/catalogue.h"

#include <vector>

#include "frontend/dialogues/climatic/day_display/dlg_day_display.h"
#include "frontend/dialogues/climatic/spell/dlg_spell.h"

namespace tolvar::dialogues::climatic {

// In the order of the menus.
std::span<const CatalogueEntry> ClimaticDialogues() {
  static const std::vector<CatalogueEntry> kDialogues = {
      Catalogued<dlg_DayDisplay>("mnuClimaticDay"),
      Catalogued<dlg_Spell>("mnuClimaticSpells"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::climatic
