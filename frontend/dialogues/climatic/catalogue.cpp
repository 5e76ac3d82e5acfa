#include "frontend/dialogues/climatic/catalogue.h"

#include <vector>

#include "frontend/dialogues/climatic/clicom/dlg_clicom.h"
#include "frontend/dialogues/climatic/interpolate/dlg_interpolate.h"

namespace tolvar::dialogues::climatic {

// In the order of the menus.
std::span<const CatalogueEntry> ClimaticDialogues() {
  static const std::vector<CatalogueEntry> kDialogues = {
      Catalogued<dlg_Clicom>("mnuClimaticFileClicom"),
      Catalogued<dlg_Interpolate>("mnuClimaticFileInterpolate"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::climatic
