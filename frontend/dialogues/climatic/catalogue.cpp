#include "frontend/dialogues/climatic/catalogue.h"

#include <vector>

#include "frontend/dialogues/climatic/clicom/dlg_clicom.h"
#include "frontend/dialogues/climatic/data_output/dlg_data_output.h"
#include "frontend/dialogues/climatic/day_display/dlg_day_display.h"
#include "frontend/dialogues/climatic/extremes/dlg_extremes.h"
#include "frontend/dialogues/climatic/interpolate/dlg_interpolate.h"
#include "frontend/dialogues/climatic/new_climatic/dlg_new_climatic.h"
#include "frontend/dialogues/climatic/site_evap/dlg_site_evap.h"
#include "frontend/dialogues/climatic/spell/dlg_spell.h"
#include "frontend/dialogues/climatic/start/dlg_start.h"
#include "frontend/dialogues/climatic/summary/dlg_summary.h"

namespace tolvar::dialogues::climatic {

// In the order of the menus.
std::span<const CatalogueEntry> ClimaticDialogues() {
  static const std::vector<CatalogueEntry> kDialogues = {
      Catalogued<dlg_DataOutput>("mnuFileImpExp"),
      Catalogued<dlg_NewClimatic>("mnuClimaticFileNew"),
      Catalogued<dlg_Clicom>("mnuClimaticFileClicom"),
      Catalogued<dlg_Interpolate>("mnuClimaticFileInterpolate"),
      Catalogued<dlg_DayDisplay>("mnuClimaticDay"),
      Catalogued<dlg_Summary>("mnuClimaticSummary"),
      Catalogued<dlg_Start>("mnuClimaticStart"),
      Catalogued<dlg_Extremes>("mnuClimaticExtremes"),
      Catalogued<dlg_Spell>("mnuClimaticSpells"),
      Catalogued<dlg_SiteEvap>("mnuClimaticEvaporationSite"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::climatic
