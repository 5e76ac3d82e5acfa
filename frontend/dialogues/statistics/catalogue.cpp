#include "frontend/dialogues/statistics/catalogue.h"

#include <vector>

namespace tolvar::dialogues::statistics {

std::span<const CatalogueEntry> StatisticsDialogues() {
  static const std::vector<CatalogueEntry> kDialogues = {
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::statistics
