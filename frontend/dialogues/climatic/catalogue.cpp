#include "frontend/dialogues/climatic/catalogue.h"

#include <vector>

#include "frontend/dialogues/climatic/clicom/dlg_clicom.h"
#include "frontend/dialogues/climatic/crop/dlg_crop.h"
#include "frontend/dialogues/climatic/crop_coefficients/dlg_crop_coefficients.h"
#include "frontend/dialogues/climatic/data_output/dlg_data_output.h"
#include "frontend/dialogues/climatic/day_display/dlg_day_display.h"
#include "frontend/dialogues/climatic/degree_day/dlg_degree_day.h"
#include "frontend/dialogues/climatic/examine/examine_form.h"
#include "frontend/dialogues/climatic/extremes/dlg_extremes.h"
#include "frontend/dialogues/climatic/interpolate/dlg_interpolate.h"
#include "frontend/dialogues/climatic/markov/counts/dlg_markov.h"
#include "frontend/dialogues/climatic/markov/daily_model/daily_model_form.h"
#include "frontend/dialogues/climatic/markov/fit_amounts/dlg_mar_fit_a.h"
#include "frontend/dialogues/climatic/markov/fit_probabilities/dlg_mar_fit.h"
#include "frontend/dialogues/climatic/markov/prepare/dlg_mar_prep.h"
#include "frontend/dialogues/climatic/markov/simulate/dlg_simulate.h"
#include "frontend/dialogues/climatic/markov/spell_lengths/dlg_spell_lengths.h"
#include "frontend/dialogues/climatic/markov/totals/dlg_totals.h"
#include "frontend/dialogues/climatic/new_climatic/dlg_new_climatic.h"
#include "frontend/dialogues/climatic/penman/dlg_penman_m.h"
#include "frontend/dialogues/climatic/process/dlg_analyse.h"
#include "frontend/dialogues/climatic/site_evap/dlg_site_evap.h"
#include "frontend/dialogues/climatic/spell/dlg_spell.h"
#include "frontend/dialogues/climatic/start/dlg_start.h"
#include "frontend/dialogues/climatic/summary/dlg_summary.h"
#include "frontend/dialogues/climatic/water/dlg_water.h"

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
      Catalogued<dlg_Water>("mnuClimaticWaterBalance"),
      Catalogued<kExamineForm>("mnuClimaticExplore"),
      Catalogued<dlg_Analyse>("mnuClimaticProcess"),
      Catalogued<dlg_SiteEvap>("mnuClimaticEvaporationSite"),
      Catalogued<dlg_Penman_M>("mnuClimaticEvaporationPenman"),
      Catalogued<dlg_CropCoefficients>("mnuClimaticCropCoefficients"),
      Catalogued<dlg_Crop>("mnuClimaticCropIndex"),
      Catalogued<dlg_DegreeDay>("mnuClimaticHeatSum"),
      Catalogued<markov::dlg_Markov>("mnuClimaticMarkovSummary"),
      Catalogued<markov::dlg_MarPrep>("mnuClimaticMarkovPrepare"),
      Catalogued<markov::dlg_MarFit>("mnuClimaticMarkovProb"),
      Catalogued<markov::dlg_MarFitA>("mnuClimaticMarkovAmounts"),
      Catalogued<markov::kDailyModelForm>("mnuClimaticMarkovInterpolate"),
      Catalogued<markov::dlg_Simulate>("mnuClimaticMarkovSimulate"),
      Catalogued<markov::dlg_Mspells>("mnuClimaticMarkovSpells"),
      Catalogued<markov::dlg_mstats>("mnuClimaticMarkovTotals"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::climatic
