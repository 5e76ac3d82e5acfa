// The values of a distribution's plot from the dialogue's entries: ranges, reference lines,
// titles, the discrete x runs and the derived curves, and every refusal.

#include "frontend/dialogues/statistics/distributions/probability/distribution_plot_values.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "frontend/dialogues/statistics/distributions/probability/density_formulas.h"
#include "frontend/dialogues/statistics/distributions/probability/tests/distribution_plot_testing.h"
#include "testing/locales.h"

namespace tolvar::dialogues::statistics {
namespace {

using testing::Dist;
using testing::PlotChanges;
using testing::PlotControls;
using testing::Sampling;

// The values of the plot, or the refusal (message and box style).
std::variant<DistributionPlotValues, CommandOutcome> PlotValues(const PlotChanges& changes,
                                                                std::int32_t columnLength = 1000) {
  // Each test goes the whole way from the controls' texts: PlotControls applies the changes, the
  // request is read from them, the entries are worked out from the request, and the values from
  // both. A row can therefore check how an entry is read as well as the arithmetic done with it.
  const DistributionPlotRequest request = ReadDistributionPlotRequest(PlotControls(changes));
  auto entries = DistributionPlotEntriesFor(request, columnLength);
  // A refusal of the entries ends the run here. The next step takes its entries with std::get,
  // which would throw if the variant still held an outcome.
  if (auto* refused = std::get_if<CommandOutcome>(&entries)) return *refused;
  // The same column length goes to both steps, and a refusal from this one reaches the caller in
  // the same form as one from the entries. A test cannot tell from the result which step refused.
  return DistributionPlotValuesFor(request, std::get<DistributionPlotEntries>(entries), columnLength);
}

// For cases that must succeed, at the default column length of 1000. An unexpected refusal is
// recorded with its message and an empty result is returned, so a loop over rows carries on with
// the next one. ADD_FAILURE is used because GoogleTest's fatal assertions need a function that
// returns void.
DistributionPlotValues ValuesOf(const PlotChanges& changes) {
  auto result = PlotValues(changes);
  if (auto* refused = std::get_if<CommandOutcome>(&result)) {
    ADD_FAILURE() << "refused: " << refused->refusal;
    return {};
  }
  return std::get<DistributionPlotValues>(result);
}

// Turns the first refCount reference lines into text; whatever refLines holds beyond that count is
// not part of the plot. The order is kept, so a comparison also checks the sequence of the lines.
std::vector<std::string> RefTexts(const DistributionPlotValues& v) {
  std::vector<std::string> texts;
  for (int k = 0; k < v.refCount; ++k) texts.push_back(PlainSingle(v.refLines[static_cast<std::size_t>(k)]));
  return texts;
}

// One accepted plot and what it must give. The limits are numbers and are compared with a
// tolerance; the reference lines, title and x run are texts and must match to the character,
// spaces and missing leading zeros included.
struct ValuesRow {
  const char* what;
  PlotChanges changes;
  float lower, upper;  // the range of the plot
  std::vector<std::string> refs;
  std::string title;
  // Filled in for the binomial and Poisson rows. A row that leaves it out still checks something:
  // that its plot has no x run.
  std::string xValues = {};
};

// The normal row shows the basic pattern: mean 10 and standard deviation 2 give limits 10 - 3*2 =
// 4 and 10 + 3*2 = 16, with lines at the mean and one and two standard deviations to either side.
// The exponential with mean 2 runs from 0 to five means, 10, and its first line is the median,
// 2*ln 2 = 1.386.
TEST(DistributionPlotValues, RangesReferenceLinesAndTitles) {
  // Poisson limits are whole numbers, and their width depends on the mean. For 30 the standard
  // deviation is 5.477 and 3.5 of them give 10.83 to 49.17, cut to 10 and 49. For 60 it is 7.746
  // and 3 of them give 36.76 to 83.24, cut to 36 and 83. The F row with 2 and 3 degrees of freedom
  // has a mean but no variance, so it expects no reference lines and no standard deviation in its
  // title.
  const ValuesRow kRows[] = {
      {"normal", Dist("Normal", "10", "2"), 4, 16, {"6", "8", "10", "12", "14"}, "Normal, mean = 10 st. dev. = 2"},
      // The correlation of a sum or difference, hidden without it, counts for nothing.
      {"normal, a hidden correlation",
       Dist("Normal", "10", "2", {{"OptNormal20", "0"}, {"OptNormal21", "1"}, {"txtCorr", "2"}}),
       4,
       16,
       {"6", "8", "10", "12", "14"},
       "Normal, mean = 10 st. dev. = 2"},
      {"exponential",
       Dist("Exponential", "2"),
       0,
       10,
       {"1.386", "2", "4", "6", "8"},
       "Exponential, mean = 2 st. dev. = 2"},
      // The upper limit 30 is cut to the mean + 4 sd, the lower raised to the mean - 4 sd.
      {"gamma, large shape", Dist("Gamma", "10", "25"), 2, 18, {"10", "20"}, "Gamma, mean = 10 st. dev. = 2"},
      {"gamma", Dist("Gamma", "2", "3"), 0.01f, 10, {"2", "4"}, "Gamma, mean = 2 st. dev. = 1.15"},
      {"t, 1 df", Dist("Student t", "1"), -4, 4, {"-2", "-1", "0", "1", "2"}, "Student t, mean = 0"},
      {"t, 5 df", Dist("Student t", "5"), -3, 3, {"-2", "-1", "0", "1", "2"}, "Student t, mean = 0 st. dev. =  1.29"},
      {"F without a variance", Dist("F", "2", "3"), 0.01f, 10, {}, "F, mean = 3"},
      {"F", Dist("F", "5", "10"), 0.01f, 4, {".086313", "1.25", "2.413687"}, "F, mean = 1.25 st. dev. = 1.16"},
      {"chi-square", Dist("Chi-square", "4"), 0.01f, 10, {"4", "8"}, "Chi-square, mean = 4 st. dev. = 2.83"},
      // The range narrows to the mean +- 3.5 sd; the line at 0 is drawn too.
      {"binomial",
       Dist("Binomial", "20", "0.5"),
       2.173762f,
       17.82624f,
       {"0", "5.527864", "7.763932", "10", "12.23607", "14.47214"},
       "Binomial, mean = 10 st. dev. = 2.24",
       "(2]17)"},
      {"binomial, small mean",
       Dist("Binomial", "40", "0.02"),
       -0.5f,
       10,
       {"0", "-.9708755", "-.08543774", ".8", "1.685438", "2.570875"},
       "Binomial, mean = .8 st. dev. = .885",
       "(0]10)"},
      {"poisson",
       Dist("Poisson", "2.5"),
       -0.5f,
       10,
       {"0", "-.6622777", ".9188612", "2.5", "4.081139", "5.662278"},
       "Poisson, mean = 2.5 st. dev. =  1.581139",
       "(0]10)"},
      {"poisson 30",
       Dist("Poisson", "30"),
       10,
       49,
       {"0", "19.04555", "24.52277", "30", "35.47723", "40.95445"},
       "Poisson, mean = 30 st. dev. =  5.477226",
       "(10]49)"},
      {"poisson 60",
       Dist("Poisson", "60"),
       36,
       83,
       {"0", "44.50806", "52.25403", "60", "67.74596", "75.49194"},
       "Poisson, mean = 60 st. dev. =  7.745967",
       "(36]83)"},
      // Each Weibull curve reaches three times its own mean; the plot covers the larger.
      {"two Weibulls",
       Dist("Weibull", "1", "2", {{"chkGraph3", "1"}, {"txtParam11", "3"}, {"txtParam21", "2"}}),
       0.01f,
       7.976042f,
       {},
       "Weibull, means of 1 and 3"},
      {"extreme value",
       Dist("Extreme value", "0", "1"),
       -2.5f,
       4,
       {"-2.565096", "0", ".3665129", ".57722", "2.565096"},
       "Extreme value, mean = .577 st. dev. = 1.28"},
  };
  // The expected texts are the same under each locale, decimal point included, because they do not
  // depend on the user's number format.
  testkit::UnderEachLocale([&] {
    for (const ValuesRow& row : kRows) {
      SCOPED_TRACE(row.what);
      const DistributionPlotValues v = ValuesOf(row.changes);
      // Index 2 holds the limits of the plot as a whole. The tolerance of EXPECT_FLOAT_EQ is
      // needed because limits such as 7.976042 (three times the second Weibull's mean, 3 *
      // 0.886227 * 3) are written here to seven digits.
      EXPECT_FLOAT_EQ(v.lower[2], row.lower);
      EXPECT_FLOAT_EQ(v.upper[2], row.upper);
      // The lines are not sorted: in the discrete rows 0 comes first, even before negative ones.
      // With 40 trials and probability 0.02 the mean is .8 and the standard deviation .885438, so
      // the list is 0, then -.9708755, -.08543774, .8 and so on.
      EXPECT_EQ(RefTexts(v), row.refs);
      EXPECT_EQ(v.title, row.title);
      EXPECT_EQ(v.xValues, row.xValues);
    }
  });
}

// Sums, differences and conditional distributions of two normal variables Y1 and Y2.
TEST(DistributionPlotValues, SumsDifferencesAndConditionalDistributions) {
  // Y1 and Y2 both have mean 0 and standard deviation 1, so the expected results depend on the
  // options and the correlation alone. No row passes a key that is added here, so the two sets do
  // not clash.
  auto two = [](PlotChanges changes) {
    changes.emplace("chkGraph1", "1");
    changes.emplace("txtParam12", "0");
    changes.emplace("txtParam22", "1");
    return Dist("Normal", "0", "1", std::move(changes));
  };
  // Chooses the sum. The rows without these two entries get the difference, which is what the
  // controls start with.
  const PlotChanges sum = {{"optNormal0", "1"}, {"optNormal1", "0"}};
  // Takes its first argument by value, so sum and correlated stay unchanged and can be combined
  // again in later rows.
  auto with = [](PlotChanges a, const PlotChanges& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  // Switches from independent to correlated variables with correlation 0.5. The variance of the
  // sum is then 1 + 1 + 2*0.5 = 3, giving 1.732051, and that of the difference 1 + 1 - 2*0.5 = 1.
  const PlotChanges correlated = {{"OptNormal20", "0"}, {"OptNormal21", "1"}, {"txtCorr", "0.5"}};
  struct Row {
    const char* what;
    PlotChanges changes;
    std::string mean, sd, title;
    // The standard normal density of Y1, which a sum or difference leaves as it is. The row
    // conditional on Y1 expects "0" instead, since Y1 is then a fixed value. There Y1 = 1 adds to
    // Y2's conditional mean 0.5 to give 1.5, and the standard deviation is sqrt(1 - 0.25) =
    // .8660254.
    std::string y1Density = "1/(sqr(2*pi))*exp(-x*x/2)";
  } const kRows[] = {
      {"independent sum", two(sum), "0", "1.414214", "Sum has mean of 0 and st. dev. of 1.41"},
      {"correlated sum", two(with(sum, correlated)), "0", "1.732051", "Sum has mean of 0 and st. dev. of 1.73"},
      {"correlated difference", two(correlated), "0", "1", "Difference has mean of 0 and st. dev. of 1"},
      // "Independent" ignores a correlation typed before.
      {"independent difference", two({{"txtCorr", "0.5"}}), "0", "1.414214",
       "Difference has mean of 0 and st. dev. of 1.41"},
      {"conditional on Y1", two(with(with(sum, correlated), {{"chkCond", "1"}, {"txtCond0", "1"}})), "1.5", ".8660254",
       "Conditional mean of 1.5 and st. dev. of .866", "0"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    const DistributionPlotValues v = ValuesOf(row.changes);
    EXPECT_EQ(v.meanText[0], row.mean);
    EXPECT_EQ(v.sdText[0], row.sd);
    // Index 2 is the derived curve, while 0 and 1 belong to Y1 and Y2. The expected formula is
    // built from the same texts as the mean and standard deviation above, so a change in the
    // digits written shows here too.
    EXPECT_EQ(v.density[2], NormalDensityFormula(row.mean, row.sd));
    EXPECT_EQ(v.density[0], row.y1Density);
    EXPECT_EQ(v.title, row.title);
  }
  // Conditional on Y2 = 2: the Y2 curve is the constant 0.
  const DistributionPlotValues onY2 = ValuesOf(two(with(with(sum, correlated), {{"chkCond", "1"}, {"txtCond1", "2"}})));
  // The given 2 plus Y1's conditional mean, 0.5*2 = 1.
  EXPECT_EQ(onY2.meanText[0], "3");
  EXPECT_EQ(onY2.density[1], "0");
}

// A mixture's mean and standard deviation from the two distributions' own, whatever their
// parameters are; the mixture's density weighs the two densities.
TEST(DistributionPlotValues, Mixtures) {
  // The a values are the parameters of the first distribution, the b values those of the second,
  // and p is the weight of the first.
  auto mixture = [](std::string item, std::string a1, std::string a2, std::string b1, std::string b2, std::string p) {
    return Dist(std::move(item), std::move(a1), std::move(a2),
                {{"chkGraph3", "1"},
                 {"chkMix", "1"},
                 {"txtMix", std::move(p)},
                 {"txtParam11", std::move(b1)},
                 {"txtParam21", std::move(b2)}});
  };
  // The mean is .3*0 + .7*3 = 2.1. The variance is the common 1 plus the spread between the means,
  // .3*.7*3*3 = 1.89, so the standard deviation is sqrt(2.89) = 1.70.
  const DistributionPlotValues normal = ValuesOf(mixture("Normal", "0", "1", "3", "1", "0.3"));
  EXPECT_EQ(normal.density[2], ".3*" + normal.density[0] + "+.7*" + normal.density[1]);
  EXPECT_EQ(normal.title, "Mixture: mean = 2.10 st.dev. = 1.70");
  // A percentage is a proportion.
  EXPECT_EQ(ValuesOf(mixture("Normal", "0", "1", "3", "1", "30")).density[2], normal.density[2]);
  // Extreme values: means mode + 0.57722 scale, standard deviations scale * sqrt(1.64493).
  const DistributionPlotValues extreme = ValuesOf(mixture("Extreme value", "0", "1", "0", "2", "0.5"));
  // The two means are .57722 and 1.15444, halved together to .866. The variance is the average of
  // 1.64493 and 6.57972 plus .25*.57722*.57722, about 4.196, whose root is 2.05.
  EXPECT_EQ(extreme.title, "Mixture: mean = .866 st.dev. = 2.05");
  // The range is that of the wider component: scale 2 doubles the limits -2.5 and 4 which scale 1
  // has in the table above.
  EXPECT_EQ(extreme.lower[2], -5);
  EXPECT_EQ(extreme.upper[2], 8);
}

TEST(DistributionPlotValues, SamplingDistributionsOfTheMean) {
  const DistributionPlotValues normal = ValuesOf(Sampling(Dist("Normal", "10", "2"), "4", 1));
  // The standard deviation of the mean is 2/sqrt(4) = 1. The space before the 1 belongs to the
  // text that goes into the formula, so it must stay in the expected value.
  EXPECT_EQ(normal.density[2], NormalDensityFormula("10", " 1"));
  EXPECT_EQ(normal.title, "Sample size 4, Sampling distribution has st. dev. of 1");
  // The exact distribution of an exponential mean is a gamma distribution of shape n.
  const DistributionPlotValues exponential = ValuesOf(Sampling(Dist("Exponential", "2"), "4", 2));
  // The exact curve is at index 1 and its normal approximation at index 2. Both have mean 2; the
  // shape is the sample size 4, and the approximation's standard deviation is 2/sqrt(4) = 1.
  EXPECT_EQ(exponential.density[1], GammaDensityFormula("2", " 4"));
  EXPECT_EQ(exponential.density[2], NormalDensityFormula("2", " 1"));
  EXPECT_FLOAT_EQ(exponential.lower[2], 0.1f);
  const DistributionPlotValues poisson = ValuesOf(Sampling(Dist("Poisson", "2.5"), "4", 0));
  // The probabilities are those of the sample total, not of the mean: four Poisson values of mean
  // 2.5 add up to a Poisson value of mean 10.
  EXPECT_EQ(poisson.sampleDistOption, ";POIsson  10");
  // The run counts totals too: 10 +- 3*3.162 is 0.51 to 19.49, cut to 0 and 19. The reference
  // lines below are on the scale of the mean instead, 2.5 with steps of 1.581139/2 = .790569.
  EXPECT_EQ(poisson.sampleXValues, "(0]19)");
  EXPECT_EQ(RefTexts(poisson), (std::vector<std::string>{"0", ".9188612", "1.709431", "2.5", "3.290569", "4.081139"}));
  // The dialogue fixes the binomial number at 1 for a sample.
  const DistributionPlotValues binomial = ValuesOf(Sampling(Dist("Binomial", "1", "0.3"), "10", 2));
  // Ten samples of one trial each make a binomial total with number 10 and probability .3. Its
  // mean is 3 and its standard deviation 1.449, so three of them above the mean reach 7.35 and the
  // run ends at 7.
  EXPECT_EQ(binomial.sampleDistOption, ";BIN  10 .3");
  EXPECT_EQ(binomial.sampleXValues, "(0]7)");
  // Here the normal curve is at index 1, on the scale of the proportion: its standard deviation is
  // sqrt(.3*.7/10) = .1449138.
  EXPECT_EQ(binomial.density[1], NormalDensityFormula(".3", " .1449138") + "/ 3.162278");
  EXPECT_EQ(binomial.title, "Sample size 10, Sampling distribution has st. dev. of  .1449");
}

// One refused plot, with the exact message and box style expected.
struct RefusalRow {
  const char* what;
  PlotChanges changes;
  std::string message;
  BoxStyle style = BoxStyle::kInformation;
  // Two messages name the column length 1000, so changing this default means changing those texts
  // as well.
  std::int32_t columnLength = 1000;
};

TEST(DistributionPlotValues, Refusals) {
  // The shared end of the messages for a combination that does not vary. With both standard
  // deviations 1, the difference has variance 1 + 1 - 2 = 0 at correlation 1, the sum has 1 + 1 -
  // 2 = 0 at correlation -1, and the conditional distribution has 1 - 1 = 0 at either.
  const std::string kNoSd =
      " has a standard deviation of 0, so it has no density to plot.\r\n\r\n"
      "Please give another correlation or other standard deviations";
  // Unlike the helper of the same name above, this one also switches the correlation on, so a row
  // gives just the correlation itself. The result is a difference unless the row selects the sum.
  auto two = [](PlotChanges changes) {
    changes.emplace("chkGraph1", "1");
    changes.emplace("txtParam12", "0");
    changes.emplace("txtParam22", "1");
    changes.emplace("OptNormal20", "0");
    changes.emplace("OptNormal21", "1");
    return Dist("Normal", "0", "1", std::move(changes));
  };
  // The worksheet rows need one row more than there are values: 10 to 49 is 40 values and asks for
  // 41, 36 to 83 is 48 and asks for 49. The sample of 30 on 30 rows does not exceed the column
  // length, so it reaches this refusal and not the one about sample size. Among the range rows,
  // mean and standard deviation 1E38 are single numbers themselves, but the upper limit 4E38 is
  // not.
  const RefusalRow kRows[] = {
      {"no standard deviation", Dist("Normal", "10", " "), "The distribution parameters must be specified",
       BoxStyle::kValidation},
      {"no second mean", Dist("Gamma", "1", "2", {{"chkGraph3", "1"}, {"txtParam21", "2"}}),
       "The distribution parameters must be specified", BoxStyle::kValidation},
      {"no Y2", Dist("Normal", "1", "2", {{"chkGraph1", "1"}, {"txtParam12", "2"}}),
       "The distribution parameters must be specified", BoxStyle::kValidation},
      {"mixture without proportion",
       Dist("Normal", "0", "1",
            {{"chkGraph3", "1"}, {"chkMix", "1"}, {"txtMix", ""}, {"txtParam11", "1"}, {"txtParam21", "1"}}),
       "Need to give the proportion in the first distribution"},
      {"proportion 100 %",
       Dist("Normal", "0", "1",
            {{"chkGraph3", "1"}, {"chkMix", "1"}, {"txtMix", "100"}, {"txtParam11", "1"}, {"txtParam21", "1"}}),
       "Proportion must be between 0 and 1"},
      {"proportion 0",
       Dist("Normal", "0", "1",
            {{"chkGraph3", "1"}, {"chkMix", "1"}, {"txtMix", "0"}, {"txtParam11", "1"}, {"txtParam21", "1"}}),
       "Proportion must be between 0 and 1"},
      {"zero standard deviation", Dist("Normal", "10", "0"),
       "For the Normal distribution the St. dev. must be greater than zero."},
      {"probability 1", Dist("Binomial", "10", "1"), "For the Binomial distribution the Prob must be between 0 and 1."},
      {"half a trial", Dist("Binomial", "20.5", "0.5"),
       "For the Binomial distribution the Number must be a whole number."},
      {"df below 1", Dist("Student t", "0.5"), "For the Student t distribution the Df must be at least 1."},
      {"correlation 1.5", two({{"txtCorr", "1.5"}}), "Correlations must be between -1 and +1"},
      {"conditional without value", two({{"txtCorr", "0.5"}, {"chkCond", "1"}}),
       "Must specify a conditional value for Y1 or Y2"},
      {"conditional, correlation 1", two({{"txtCorr", "1"}, {"chkCond", "1"}, {"txtCond0", "1"}}),
       "The conditional distribution" + kNoSd},
      {"conditional on Y2, correlation -1", two({{"txtCorr", "-1"}, {"chkCond", "1"}, {"txtCond1", "1"}}),
       "The conditional distribution" + kNoSd},
      {"difference, correlation 1", two({{"txtCorr", "1"}}), "The difference" + kNoSd},
      {"sum, correlation -1", two({{"txtCorr", "-1"}, {"optNormal0", "1"}, {"optNormal1", "0"}}), "The sum" + kNoSd},
      {"F approximation without variance", Dist("F", "3", "4", {{"chkGraph1", "1"}}),
       "This F distribution does not have a variance.\r\nHence it is not clear how to choose the appropriate Normal "
       "distribution"},
      {"Weibull shape beyond the variance", Dist("Weibull", "2", "1E20"),
       "For this Weibull distribution the variance cannot be computed.\r\n\r\nPlease give a smaller shape or another "
       "location"},
      {"Poisson 30 on 10 rows", Dist("Poisson", "30"),
       "Too many probabilities for this size of worksheet\r\nResize to column lengths of at least  41\r\n and then try "
       "again.",
       BoxStyle::kInformation, 10},
      {"exact sample totals on 30 rows", Sampling(Dist("Poisson", "2"), "30", 0),
       "Too many probabilities for this size of worksheet\r\nResize to column lengths of at least  49\r\n and then try "
       "again.",
       BoxStyle::kInformation, 30},
      {"sample above the column length", Sampling(Dist("Normal", "10", "2"), "1001", 1),
       "The sample size cannot be larger than the length of the worksheet's columns, 1000"},
      {"sample size beyond 32 bits", Sampling(Dist("Normal", "10", "2"), "1E300", 1),
       "The sample size cannot be larger than the length of the worksheet's columns, 1000"},
      {"limits beyond the single range", Dist("Normal", "1E38", "1E38"), std::string(kPlotOutOfRangeMessage),
       BoxStyle::kValidation},
      {"a mean beyond the double range", Dist("Normal", "1E400", "1"), std::string(kPlotOutOfRangeMessage),
       BoxStyle::kValidation},
      {"an exponential mean beyond the single range", Dist("Exponential", "1E39"), std::string(kPlotOutOfRangeMessage),
       BoxStyle::kValidation},
      // The formulas' own constants leave the single range.
      {"gamma shape 1E37", Dist("Gamma", "1", "1E37"), std::string(kPlotOutOfRangeMessage), BoxStyle::kValidation},
      {"a standard deviation whose density overflows", Dist("Normal", "0", "1E-44"),
       std::string(kPlotOutOfRangeMessage), BoxStyle::kValidation},
      {"typed text that would end the command", Dist("Normal", "10;REM X1", "2"),
       "The Mean cannot contain \":\" or \";\" outside a name in apostrophes", BoxStyle::kValidation},
      {"typed correlation that would end the command", two({{"txtCorr", "0.5:QUI"}}),
       "The correlation cannot contain \":\" or \";\" outside a name in apostrophes", BoxStyle::kValidation},
  };
  for (const RefusalRow& row : kRows) {
    SCOPED_TRACE(row.what);
    // Calls PlotValues directly, because a refusal is the expected result here and the column
    // length varies by row.
    auto result = PlotValues(row.changes, row.columnLength);
    // Checked before std::get, which would throw on a plot that was accepted and so end the test
    // before the remaining rows.
    if (!std::holds_alternative<CommandOutcome>(result)) {
      ADD_FAILURE() << "not refused";
      continue;
    }
    const CommandOutcome& refused = std::get<CommandOutcome>(result);
    EXPECT_EQ(refused.refusal, row.message);
    EXPECT_EQ(refused.refusalStyle, row.style);
  }
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
