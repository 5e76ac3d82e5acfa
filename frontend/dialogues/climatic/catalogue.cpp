#include "frontend/dialogues/climatic/catalogue.h"

#include "frontend/dialogues/climatic/day_display/dlg_day_display.h"

#include <vector>

namespace tolvar::dialogues::climatic {

// In the order of the menus.
std::span<const CatalogueEntry> ClimaticDialogues() {
  static const std::vector<CatalogueEntry> kDialogues = {
      Catalogued<dlg_DayDisplay>("mnuClimaticDay"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::climatic
