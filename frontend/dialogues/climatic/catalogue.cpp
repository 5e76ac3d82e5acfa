#include "frontend/dialogues/climatic/catalogue.h"

#include <vector>

#include "frontend/dialogues/climatic/summary/dlg_summary.h"

namespace tolvar::dialogues::climatic {

// In the order of the menus.
std::span<const CatalogueEntry> ClimaticDialogues() {
  static const std::vector<CatalogueEntry> kDialogues = {
      Catalogued<dlg_Summary>("mnuClimaticSummary"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::climatic
