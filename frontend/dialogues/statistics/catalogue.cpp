#include "frontend/dialogues/statistics/catalogue.h"

#include <vector>

#include "frontend/dialogues/statistics/regression/compreg/dlg_compreg.h"
#include "frontend/dialogues/statistics/regression/polynomial/dlg_polynomial.h"

namespace tolvar::dialogues::statistics {

std::span<const CatalogueEntry> StatisticsDialogues() {
  static const std::vector<CatalogueEntry> kDialogues = {
      Catalogued<dlg_Compreg>("mnuStatisticsRegressionComparison"),
      Catalogued<dlg_Polynomial>("mnuManagePolynomials"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::statistics
