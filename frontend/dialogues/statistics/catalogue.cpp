/*
 * Ties the menu items of the statistical analyses to the dialogues behind them and hands the
 * result out as a read-only list. An entry pairs a form, given as a template argument, with the
 * name of a menu item. The list is built whole on the first call of its one function, and later
 * calls return a view of the same entries, so callers share a single table and own no part of it.
 * Adding an analysis takes the include that declares its form and one more entry in the list.
 */
#include "frontend/dialogues/statistics/catalogue.h"

#include <vector>

#include "frontend/dialogues/statistics/anova/balanced/balanced_anova_form.h"
#include "frontend/dialogues/statistics/anova/bivariate/bivariate_anova_form.h"
#include "frontend/dialogues/statistics/anova/general/general_anova_form.h"
#include "frontend/dialogues/statistics/anova/interaction/interaction_form.h"
#include "frontend/dialogues/statistics/anova/oneway/oneway_form.h"
#include "frontend/dialogues/statistics/descriptive/chisquare/chisquare_form.h"
#include "frontend/dialogues/statistics/descriptive/circular/circular_form.h"
#include "frontend/dialogues/statistics/descriptive/column_stats/column_stats_form.h"
#include "frontend/dialogues/statistics/descriptive/describe/describe_form.h"
#include "frontend/dialogues/statistics/descriptive/diversity/diversity_form.h"
#include "frontend/dialogues/statistics/descriptive/goodness/goodness_form.h"
#include "frontend/dialogues/statistics/descriptive/kaplan/kaplan_form.h"
#include "frontend/dialogues/statistics/descriptive/log_rank/log_rank_form.h"
#include "frontend/dialogues/statistics/descriptive/moving_average/moving_average_form.h"
#include "frontend/dialogues/statistics/descriptive/np_oneway/np_oneway_form.h"
#include "frontend/dialogues/statistics/descriptive/np_sample/np_sample_form.h"
#include "frontend/dialogues/statistics/descriptive/np_twoway/np_twoway_form.h"
#include "frontend/dialogues/statistics/descriptive/row_stats/row_stats_form.h"
#include "frontend/dialogues/statistics/descriptive/ts_correlations/ts_correlations_form.h"
#include "frontend/dialogues/statistics/distributions/probability/probability_form.h"
#include "frontend/dialogues/statistics/distributions/random/gen_random_form.h"
#include "frontend/dialogues/statistics/distributions/sample_size/sample_size_form.h"
#include "frontend/dialogues/statistics/regression/compreg/compreg_form.h"
#include "frontend/dialogues/statistics/regression/correlation/correlation_form.h"
#include "frontend/dialogues/statistics/regression/common/stepwise_dialogue.h"
#include "frontend/dialogues/statistics/regression/glm/glm_family.h"
#include "frontend/dialogues/statistics/regression/multiple/multiple_regress_family.h"
#include "frontend/dialogues/statistics/regression/loglinear/loglinear_form.h"
#include "frontend/dialogues/statistics/regression/polynomial/polynomial_form.h"
#include "frontend/dialogues/statistics/regression/simple/dlg_simple_regress.h"
#include "frontend/dialogues/statistics/simplemodels/binomial1/binomial1_form.h"
#include "frontend/dialogues/statistics/simplemodels/binomial2/binomial2_form.h"
#include "frontend/dialogues/statistics/simplemodels/fitting/fitting_form.h"
#include "frontend/dialogues/statistics/simplemodels/normal1/normal1_form.h"
#include "frontend/dialogues/statistics/simplemodels/normal2/normal2_form.h"
#include "frontend/dialogues/statistics/simplemodels/poisson1/poisson1_form.h"
#include "frontend/dialogues/statistics/simplemodels/poisson2/poisson2_form.h"

namespace tolvar::dialogues::statistics {

// The span returned holds only a pointer and a length into the function's static vector, so it
// copies no entries and the caller has nothing to free. It stays good after the call because the
// vector lives until the program's static objects are destroyed, and because the vector is const
// and so cannot grow and move its elements. A caller may keep the span, but not use it from the
// destructor of a static object that could outlive the vector.
std::span<const CatalogueEntry> StatisticsDialogues() {
  // Being a local static, the vector is filled when control first reaches this line, not at
  // program start, and the language makes that happen once even if two threads arrive together.
  // The braces copy each entry into the vector, so an entry must be copyable. No menu name occurs
  // twice; keep it so, since a dialogue is asked for by that name: "mnuStatisticsAnovaOneway"
  // gives the one from kOnewayForm. Two names begin with "mnuManage", so the prefix does not
  // identify a statistics entry. The two stepwise entries name a family instead of a form.
  static const std::vector<CatalogueEntry> kDialogues = {
      Catalogued<kGenRandomForm>("mnuStatisticsRandomSample"),
      Catalogued<kRowStatsForm>("mnuStatisticsSummaryRow"),
      Catalogued<kInteractionForm>("mnuManageInteractions"),
      Catalogued<kPolynomialForm>("mnuManagePolynomials"),
      Catalogued<kDescribeForm>("mnuStatisticsSummaryDescribe"),
      Catalogued<kColumnStatsForm>("mnuStatisticsSummaryColumn"),
      Catalogued<kDiversityForm>("mnuStatisticsSummaryDiversity"),
      Catalogued<kCircularForm>("mnuStatisticsSummaryCircular"),
      Catalogued<kNormal1Form>("mnuStatisticsSimpleNormal1"),
      Catalogued<kBinomial1Form>("mnuStatisticsSimpleBin1"),
      Catalogued<kPoisson1Form>("mnuStatisticsSimplePoisson1"),
      Catalogued<kNormal2Form>("mnuStatisticsSimpleNormal2"),
      Catalogued<kBinomial2Form>("mnuStatisticsSimpleBin2"),
      Catalogued<kPoisson2Form>("mnuStatisticsSimplePoisson2"),
      Catalogued<kGammaForm>("mnuStatisticsSimpleGamma"),
      Catalogued<kExtremeDistribForm>("mnuStatisticsSimpleExtremes"),
      Catalogued<kChisquareForm>("mnuStatisticsSimpleChisquared"),
      Catalogued<kGoodnessForm>("mnuStatisticsSimpleGoodness"),
      Catalogued<kOnewayForm>("mnuStatisticsAnovaOneway"),
      Catalogued<kBalancedAnovaForm>("mnuStatisticsAnovaOrthogonal"),
      Catalogued<kGeneralAnovaForm>("mnuStatisticsAnovaGeneral"),
      Catalogued<kBivariateAnovaForm>("mnuStatisticsAnovaBivariate"),
      Catalogued<dlg_SimpleRegress>("mnuStatisticsRegressionSimple"),
      Catalogued<kCompregForm>("mnuStatisticsRegressionComparison"),
      CataloguedStepwise<kMultipleRegressFamily>("mnuStatisticsRegressionMultiple"),
      CataloguedStepwise<kGlmFamily>("mnuStatisticsRegressionGLM"),
      Catalogued<kCorrelationForm>("mnuStatisticsRegressionCorrelation"),
      Catalogued<kLogLinearForm>("mnuStatisticsRegressionLoglinear"),
      Catalogued<kNpSampleForm>("mnuStatisticsNPSamples"),
      Catalogued<kNpOnewayForm>("mnuStatisticsNPOneWay"),
      Catalogued<kNpTwoWayForm>("mnuStatisticsNPTwoWay"),
      Catalogued<kMovingAverageForm>("mnuStatisticsTimeMoving"),
      Catalogued<kTsCorrelationsForm>("mnuStatisticsTimeCorr"),
      Catalogued<kKaplanForm>("mnuStatisticsSurvivalKaplan"),
      Catalogued<kLogRankForm>("mnuStatisticsSurvivalLogRank"),
      Catalogued<kDistributionsForm>("mnuStatisticsProbabilityDistributions"),
      Catalogued<kSampleSizeForm>("mnuStatisticsSampleSize"),
  };
  // The vector converts to a span here without a copy. This is sound only while the vector is
  // static: a plain local would leave the span dangling.
  return kDialogues;
}

}  // namespace tolvar::dialogues::statistics
