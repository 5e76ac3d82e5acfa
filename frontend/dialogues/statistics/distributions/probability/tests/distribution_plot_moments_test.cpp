// The means, medians and standard deviations that a distribution's plot draws as reference lines
// and writes into its title agree with scipy's (plot_moments.py beside this test).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "frontend/dialogues/statistics/distributions/probability/density_formulas.h"
#include "frontend/dialogues/statistics/distributions/probability/distribution_plot_values.h"
#include "frontend/dialogues/statistics/distributions/probability/tests/distribution_plot_testing.h"
#include "platform/conventions/numbers.h"
#include "testing/run_program.h"

namespace tolvar::dialogues::statistics {
namespace {

using testing::Dist;
using testing::PlotChanges;
using testing::PlotControls;

using Pick = std::function<std::optional<double>(const DistributionPlotValues&)>;

// For a moment that a row does not compare: the empty result makes expectClose return at once.
std::optional<double> None(const DistributionPlotValues&) { return std::nullopt; }
Pick Line(int k) {
  return [k](const DistributionPlotValues& v) { return static_cast<double>(v.refLines[static_cast<std::size_t>(k)]); };
}
// Reads the mean back from its printed text, so the check covers the formatting too. Index 0 is
// the first distribution and 2 the mixture.
Pick MeanText(int i) {
  return [i](const DistributionPlotValues& v) { return conv::Val(v.meanText[static_cast<std::size_t>(i)]); };
}
Pick SdText(int i) {
  return [i](const DistributionPlotValues& v) { return conv::Val(v.sdText[static_cast<std::size_t>(i)]); };
}

struct MomentsRow {
  std::string oracle;  // the case for plot_moments.py
  PlotChanges changes;
  Pick mean, median, sd;
  // Looser for the exponential, whose line uses 0.693 for ln 2 = 0.693147: with mean 2 it stands
  // at 1.386 against 1.386294, beyond 1e-5 but within 3e-4.
  double medianTolerance = 1e-5;
};

TEST(DistributionPlotMoments, AgreeWithScipy) {
  const PlotChanges kMix = {{"chkGraph3", "1"}, {"chkMix", "1"}};
  // The proportion p belongs to the first distribution: means 0 and 3 with p = 0.3 give 0.3*0 +
  // 0.7*3 = 2.1. The last mixture row types 80 where the script is given 0.8, so a percentage must
  // be read as a proportion.
  auto mixture = [&kMix](std::string m0, std::string s0, std::string m1, std::string s1, std::string p) {
    PlotChanges changes = kMix;
    changes.emplace("txtParam11", m1);
    changes.emplace("txtParam21", s1);
    changes.emplace("txtMix", p);
    return Dist("Normal", std::move(m0), std::move(s0), std::move(changes));
  };
  // Nothing but the row itself ties the script's case to the dialogue's values, so both must state
  // the same parameters in a changed or added row.
  std::vector<MomentsRow> rows = {
      // The line at 0.693 means stands for the exponential's median.
      {"exponential:2", Dist("Exponential", "2"), Line(1), Line(0), SdText(0), 3e-4},
      {"exponential:0.37", Dist("Exponential", ".37"), Line(1), Line(0), SdText(0), 3e-4},
      {"gamma:2:3", Dist("Gamma", "2", "3"), Line(0), None, SdText(0)},
      {"gamma:10:25", Dist("Gamma", "10", "25"), Line(0), None, SdText(0)},
      {"gamma:0.5:0.5", Dist("Gamma", "0.5", "0.5"), Line(0), None, SdText(0)},
      {"chi2:7", Dist("Chi-square", "7"), Line(0), None, SdText(0)},
      {"f:5:10", Dist("F", "5", "10"), MeanText(0), None, SdText(0)},
      {"f:3:30", Dist("F", "3", "30"), MeanText(0), None, SdText(0)},
      {"binomial:20:0.5", Dist("Binomial", "20", "0.5"), MeanText(0), None, SdText(0)},
      {"binomial:40:0.02", Dist("Binomial", "40", "0.02"), MeanText(0), None, SdText(0)},
      {"poisson:2.5", Dist("Poisson", "2.5"), None, None, SdText(0)},
      {"poisson:60", Dist("Poisson", "60"), None, None, SdText(0)},
      {"normalmixture:0:1:3:1:0.3", mixture("0", "1", "3", "1", "0.3"), MeanText(2), None, SdText(2)},
      {"normalmixture:10:2:-4:0.5:0.8", mixture("10", "2", "-4", "0.5", "80"), MeanText(2), None, SdText(2)},
  };
  // Extreme values: the median line lies -ln(ln 2) scales above the mode.
  for (const auto& [mode, scale] : {std::pair{"0", "1"}, {"10", "2"}, {"-5", "0.5"}, {"100", "30"}})
    rows.push_back({std::string("extreme:") + mode + ":" + scale, Dist("Extreme value", mode, scale), Line(3), Line(2),
                    SdText(0)});
  // Weibull shapes up to 1000, whose variance is a small difference of two gamma functions.
  for (const auto& [scale, shape] :
       {std::pair{"2", "0.5"}, {"1", "1.5"}, {"3", "2"}, {"1", "5"}, {"10", "50"}, {"1", "200"}, {"4", "1000"}})
    rows.push_back(
        {std::string("weibull:") + scale + ":" + shape, Dist("Weibull", scale, shape), Line(0), Line(1), SdText(0)});

  std::vector<std::string> args = {"/usr/bin/python3", TOLVAR_SOURCE_DIR
                                   "/frontend/dialogues/statistics/distributions/probability/tests/plot_moments.py"};
  // All cases go to one run of the script, which must answer with three words per case in this
  // same order, since the loop below pairs answers with rows by position alone.
  for (const MomentsRow& row : rows) args.push_back(row.oracle);
  const testkit::ProgramRun run = testkit::RunProgram(args);
  ASSERT_EQ(run.status, 0) << run.errors;
  std::istringstream lines(run.output);

  // The tolerance is relative for values beyond 1 in size and absolute below that, so that a mean
  // of 0 still has some room: at 1e-5, a mean of 100 may be off by 0.001.
  auto expectClose = [](const char* what, std::optional<double> ours, double theirs, double tolerance) {
    if (!ours) return;
    EXPECT_LE(std::fabs(*ours - theirs), tolerance * std::max(1.0, std::fabs(theirs)))
        << what << ": " << *ours << " against scipy's " << theirs;
  };
  for (const MomentsRow& row : rows) {
    SCOPED_TRACE(row.oracle);
    std::string mean, median, sd;
    ASSERT_TRUE(lines >> mean >> median >> sd);
    // The same path as a real plot: controls to request, request to entries, entries to values.
    // The last two steps return a variant, so each is checked before std::get, which would throw
    // on the wrong alternative.
    const DistributionPlotRequest request = ReadDistributionPlotRequest(PlotControls(row.changes));
    const auto entries = DistributionPlotEntriesFor(request, 1000);
    ASSERT_TRUE(std::holds_alternative<DistributionPlotEntries>(entries));
    const auto values = DistributionPlotValuesFor(request, std::get<DistributionPlotEntries>(entries), 1000);
    // The refusal is read only if the assertion fails, when the variant does hold a
    // CommandOutcome.
    ASSERT_TRUE(std::holds_alternative<DistributionPlotValues>(values)) << std::get<CommandOutcome>(values).refusal;
    const auto& v = std::get<DistributionPlotValues>(values);
    expectClose("mean", row.mean(v), conv::Val(mean), 1e-5);
    // The script may answer "nan" for a median, which leaves nothing to compare with.
    if (median != "nan") expectClose("median", row.median(v), conv::Val(median), row.medianTolerance);
    expectClose("standard deviation", row.sd(v), conv::Val(sd), 1e-5);
  }
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
