/*
 * Builds the table that ties the climatic dialogues to the menu names they are listed under.
 * Catalogued makes one entry from a dialogue, given as template argument, and a name, given as
 * string; the includes supply the dialogues' declarations. Callers get a read-only view of the
 * finished table, not a copy.
 */
#include "frontend/dialogues/climatic/catalogue.h"

#include <vector>

#include "frontend/dialogues/climatic/clicom/dlg_clicom.h"
#include "frontend/dialogues/climatic/crop/crop_form.h"
#include "frontend/dialogues/climatic/crop_coefficients/dlg_crop_coefficients.h"
#include "frontend/dialogues/climatic/data_output/data_output_form.h"
#include "frontend/dialogues/climatic/day_display/day_display_form.h"
#include "frontend/dialogues/climatic/degree_day/degree_day_form.h"
#include "frontend/dialogues/climatic/examine/examine_form.h"
#include "frontend/dialogues/climatic/extremes/extremes_form.h"
#include "frontend/dialogues/climatic/interpolate/interpolate_form.h"
#include "frontend/dialogues/climatic/markov/common/fitting_dialogue.h"
#include "frontend/dialogues/climatic/markov/counts/counts_form.h"
#include "frontend/dialogues/climatic/markov/daily_model/daily_model_form.h"
#include "frontend/dialogues/climatic/markov/fit_amounts/fit_amounts_form.h"
#include "frontend/dialogues/climatic/markov/fit_probabilities/fit_probabilities_form.h"
#include "frontend/dialogues/climatic/markov/prepare/prepare_form.h"
#include "frontend/dialogues/climatic/markov/simulate/simulate_form.h"
#include "frontend/dialogues/climatic/markov/spell_lengths/spell_lengths_form.h"
#include "frontend/dialogues/climatic/markov/totals/totals_form.h"
#include "frontend/dialogues/climatic/new_climatic/dlg_new_climatic.h"
#include "frontend/dialogues/climatic/penman/dlg_penman_m.h"
#include "frontend/dialogues/climatic/process/process_form.h"
#include "frontend/dialogues/climatic/site_evap/dlg_site_evap.h"
#include "frontend/dialogues/climatic/spell/spell_form.h"
#include "frontend/dialogues/climatic/start/start_form.h"
#include "frontend/dialogues/climatic/summary/dlg_summary.h"
#include "frontend/dialogues/climatic/water/dlg_water.h"

namespace tolvar::dialogues::climatic {

// In the order of the menus.
std::span<const CatalogueEntry> ClimaticDialogues() {
  // Built on the first call and kept until the program ends, and C++ guarantees that the
  // initialisation runs once even when several threads call together. The names must be paired by
  // hand, since they do not follow from the dialogue: kAnalyseForm stands under
  // "mnuClimaticProcess" and kDegreeDayForm under "mnuClimaticHeatSum". No name occurs twice. The
  // two fitting forms are wrapped in FittingDialogueOf before they are catalogued. A new dialogue
  // needs its include above and a line at its menu place here.
  static const std::vector<CatalogueEntry> kDialogues = {
      Catalogued<kDataOutputForm>("mnuFileImpExp"),
      Catalogued<dlg_NewClimatic>("mnuClimaticFileNew"),
      Catalogued<dlg_Clicom>("mnuClimaticFileClicom"),
      Catalogued<kInterpolateForm>("mnuClimaticFileInterpolate"),
      Catalogued<kDayDisplayForm>("mnuClimaticDay"),
      Catalogued<dlg_Summary>("mnuClimaticSummary"),
      Catalogued<kStartForm>("mnuClimaticStart"),
      Catalogued<kExtremesForm>("mnuClimaticExtremes"),
      Catalogued<kSpellForm>("mnuClimaticSpells"),
      Catalogued<dlg_Water>("mnuClimaticWaterBalance"),
      Catalogued<kExamineForm>("mnuClimaticExplore"),
      Catalogued<kAnalyseForm>("mnuClimaticProcess"),
      Catalogued<dlg_SiteEvap>("mnuClimaticEvaporationSite"),
      Catalogued<dlg_Penman_M>("mnuClimaticEvaporationPenman"),
      Catalogued<dlg_CropCoefficients>("mnuClimaticCropCoefficients"),
      Catalogued<kCropForm>("mnuClimaticCropIndex"),
      Catalogued<kDegreeDayForm>("mnuClimaticHeatSum"),
      Catalogued<markov::kCountsForm>("mnuClimaticMarkovSummary"),
      Catalogued<markov::kMarPrepForm>("mnuClimaticMarkovPrepare"),
      Catalogued<markov::FittingDialogueOf<markov::kFitProbabilitiesForm>>("mnuClimaticMarkovProb"),
      Catalogued<markov::FittingDialogueOf<markov::kFitAmountsForm>>("mnuClimaticMarkovAmounts"),
      Catalogued<markov::kDailyModelForm>("mnuClimaticMarkovInterpolate"),
      Catalogued<markov::kSimulateForm>("mnuClimaticMarkovSimulate"),
      Catalogued<markov::kSpellLengthsForm>("mnuClimaticMarkovSpells"),
      Catalogued<markov::kTotalsForm>("mnuClimaticMarkovTotals"),
  };
  // The span points into the static vector, which is const and so does not reallocate; it stays
  // valid after the return. With a local, non-static vector it would dangle. Its length comes from
  // the vector, so no count has to be kept in step when entries are added.
  return kDialogues;
}

}  // namespace tolvar::dialogues::climatic
