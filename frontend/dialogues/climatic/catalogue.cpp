#include "frontend/dialogues/climatic/catalogue.h"

#include <vector>

#include "frontend/dialogues/climatic/extremes/dlg_extremes.h"

namespace tolvar::dialogues::climatic {

// In the order of the menus.
std::span<const CatalogueEntry> ClimaticDialogues() {
  static const std::vector<CatalogueEntry> kDialogues = {
      Catalogued<dlg_Extremes>("mnuClimaticExtremes"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::climatic
