#include "frontend/dialogues/climatic/catalogue.h"

#include <vector>

namespace tolvar::dialogues::climatic {

// In the order of the menus.
std::span<const CatalogueEntry> ClimaticDialogues() {
  static const std::vector<CatalogueEntry> kDialogues = {
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::climatic
