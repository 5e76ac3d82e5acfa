#include "frontend/dialogues/statistics/catalogue.h"

#include <vector>

#include "frontend/dialogues/statistics/regression/correlation/correlation_form.h"
#include "frontend/dialogues/statistics/regression/loglinear/dlg_loglinear.h"

namespace tolvar::dialogues::statistics {

std::span<const CatalogueEntry> StatisticsDialogues() {
  static const std::vector<CatalogueEntry> kDialogues = {
      Catalogued<kCorrelationForm>("mnuStatisticsRegressionCorrelation"),
      Catalogued<dlg_LogLinear>("mnuStatisticsRegressionLoglinear"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::statistics
