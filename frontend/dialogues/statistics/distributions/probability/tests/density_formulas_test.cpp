/*
 * Pins down, character by character, the texts behind the density plots: the formulas sent as
 * curves, the numbers printed inside them, the messages for parameters out of range, and the
 * rounding of numbers already in text form. Each test is a table or a few direct expectations on
 * free functions, with no state shared between tests. The tables that print or parse numbers run
 * under each test locale, because a decimal comma would spoil a formula. Spacing, a dropped
 * leading zero and the last figure of a constant all count as part of the result.
 */
#include "frontend/dialogues/statistics/distributions/probability/density_formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "frontend/dialogues/statistics/distributions/probability/distribution_table.h"
#include "testing/locales.h"

namespace tolvar::dialogues::statistics {
namespace {

// The formula is built by a callable and not stored as a string, so that it is made anew inside
// the test under each locale. A stored string would be made once, when kFormulas is initialised,
// and the locale would never touch it.
struct FormulaRow {
  const char* what;
  std::function<std::string()> build;
  // Parameter texts appear in the formula as they were passed in, while constants are computed
  // from their values. Mean "-3" with st. dev. " .5" gives "x--3" and "/ .5", and the factor
  // .7978846 is .3989423 / 0.5.
  const char* formula;
};

// The formula texts exactly, constants included (single precision, 7 figures, no 0 before the
// point), under each locale.
const FormulaRow kFormulas[] = {
    {"normal 10, 2", [] { return NormalDensityFormula("10", "2"); }, ".1994711*exp(-0.5*((x-10)/2)^2)"},
    {"standard normal", [] { return NormalDensityFormula("0", "1"); }, "1/(sqr(2*pi))*exp(-x*x/2)"},
    {"normal mean 0", [] { return NormalDensityFormula("0", "2"); }, ".1994711*exp(-0.5*(x/2)^2)"},
    {"normal sd 1", [] { return NormalDensityFormula("3", "1"); }, "1/(sqr(2*pi))*exp(-0.5*(x-3)^2)"},
    {"normal texts as given", [] { return NormalDensityFormula("-3", " .5"); }, ".7978846*exp(-0.5*((x--3)/ .5)^2)"},
    {"normal as percentages", [] { return NormalDensityFormula("5", "1.5", true); },
     "26.59615*exp(-0.5*((x-5)/1.5)^2)"},
    {"percentages, sd 1", [] { return NormalDensityFormula("5", "1", true); }, "39.89423*exp(-0.5*((x-5)/1)^2)"},
    {"percentages, standard", [] { return NormalDensityFormula("0", "1", true); }, "39.89423*exp(-0.5*(x/1)^2)"},
    {"gamma 2, 3", [] { return GammaDensityFormula("2", "3"); }, "(3/2)^3*x^(3-1)*exp(-3*x/2-.6931472)"},
    {"gamma shape 1", [] { return GammaDensityFormula("2", "1"); }, "1/2*exp(-x/2)"},
    {"gamma 1, 1", [] { return GammaDensityFormula("1", "1"); }, "exp(-x)"},
    {"gamma shape 2: tiny term", [] { return GammaDensityFormula("1", "2"); }, "2*(2*x)^(2-1)*exp(-2*x+4.672329E-08)"},
    {"gamma shape 15.9: powers", [] { return GammaDensityFormula("2", "15.9"); },
     "(15.9/2)^15.9*x^(15.9-1)*exp(-15.9*x/2-27.62549)"},
    {"gamma shape 16: logarithms", [] { return GammaDensityFormula("2", "16"); },
     "exp(16*ln(16*x/2)-ln(x)-16*x/2-27.89927)"},
    {"gamma mean 1, shape 16", [] { return GammaDensityFormula("1", "16"); }, "16*exp((16-1)*ln(x*16)-16*x-27.89927)"},
    {"gamma shape below 1", [] { return GammaDensityFormula("1", "0.5"); },
     "0.5*(0.5*x)^(0.5-1)*exp(-0.5*x-.5723648)"},
    {"exponential 4", [] { return ExponentialDensityFormula("4"); }, "1/4*exp(-x/4)"},
    {"exponential \" 1 \"", [] { return ExponentialDensityFormula(" 1 "); }, "exp(-x)"},
    {"exponential 1.0", [] { return ExponentialDensityFormula("1.0"); }, "1/1.0*exp(-x/1.0)"},
    {"extreme value 0, 1", [] { return ExtremeValueDensityFormula("0", "1"); }, "exp(-x)*exp(-exp(-x))"},
    {"extreme value 10, 2", [] { return ExtremeValueDensityFormula("10", "2"); },
     "(1/2)*exp(-(x-10)/2)*exp(-exp(-(x-10)/2))"},
    {"extreme value 0, 2", [] { return ExtremeValueDensityFormula("0", "2"); }, "(1/2)*exp(-x/2)*exp(-exp(-x/2))"},
    {"extreme value 10, 1", [] { return ExtremeValueDensityFormula("10", "1"); }, "exp(-(x-10))*exp(-exp(-(x-10)))"},
    {"Weibull 2, 1.5", [] { return WeibullDensityFormula("2", "1.5"); }, "(1.5/2)*(x/2)^(1.5-1)*exp(-((x/2)^1.5))"},
    {"Weibull shape 1", [] { return WeibullDensityFormula("2", "1"); }, "1/2*exp(-x/2)"},
    {"Weibull scale 1", [] { return WeibullDensityFormula("1", "3"); }, "3*x^(3-1)*exp(-(x^3))"},
    {"t 1", [] { return TDensityFormula("1", 1); }, ".3183101/(1+x*x)"},
    {"t 2", [] { return TDensityFormula("2", 2); }, ".3535536/(1+x*x/2)^1.5"},
    {"t 3", [] { return TDensityFormula("3", 3); }, ".3675528/(1+x*x/3)^2"},
    {"t 4", [] { return TDensityFormula("4", 4); }, ".3750001/(1+x*x/4)^2.5"},
    {"t 10", [] { return TDensityFormula("10", 10); }, ".3891085/(1+x*x/10)^5.5"},
    {"t 5", [] { return TDensityFormula("5", 5); }, "exp(-.9686191-(5+1)/2*ln(1+x*x/5))"},
    {"t 1.5", [] { return TDensityFormula("1.5", 1.5); }, "exp(-1.07665-(1.5+1)/2*ln(1+x*x/1.5))"},
    {"F 1, 1", [] { return FDensityFormula("1", "1", 1, 1); }, ".3183099/(sqr(x)*(1+x))"},
    {"F 1, 5", [] { return FDensityFormula("1", "5", 1, 5); }, ".3796068*1/(sqr(x)*(1+x/5)^((5+1)*0.5))"},
    {"F 3, 10", [] { return FDensityFormula("3", "10", 3, 10); },
     "exp(.7993311+(3/2-1)*ln(x)-0.5*(3+10)*ln(1+(3/10)*x))"},
};

TEST(DensityFormulas, TextsOfEachCase) {
  testkit::UnderEachLocale([] {
    for (const FormulaRow& row : kFormulas) EXPECT_EQ(row.build(), row.formula) << row.what;
  });
}

// The exact ln gamma is 0 at both 1 and 2, but this single precision result is slightly off. The
// error is visible in a formula: gamma with mean 1 and shape 2 ends in +4.672329E-08, the sign
// turned because the density subtracts ln gamma. Making LogGamma exact here would change that
// expected text.
TEST(DensityFormulas, LogGammaCarriesItsTinyErrorAtOneAndTwo) {
  EXPECT_EQ(PlainSingle(LogGamma(2)), "-4.672329E-08");
  EXPECT_NE(LogGamma(1), 0.0f);
  EXPECT_LT(std::fabs(LogGamma(1)), 1e-6f);
  // ln gamma(3) is ln(2!) = .6931472, the constant in the "gamma 2, 3" formula. EXPECT_FLOAT_EQ
  // allows a difference of 4 units in the last place.
  EXPECT_FLOAT_EQ(LogGamma(3), static_cast<float>(std::log(2.0)));
}

TEST(DensityFormulas, NumberTexts) {
  struct Row {
    double value;
    // Seven significant figures, with no 0 before the point.
    const char* plainSingle;
    // A blank stands where a minus sign would, so 10 becomes " 10" but -0.25 stays "-.25".
    const char* blankLedSingle;
    // Up to 15 significant figures. The double range also applies, so 1e300 is still a number here
    // although the single texts read "Inf".
    const char* plainDouble;
  };
  const Row rows[] = {
      {0.19947114020071635, ".1994711", " .1994711", ".199471140200716"},
      {-0.25, "-.25", "-.25", "-.25"},
      {10, "10", " 10", "10"},
      {2.5e-07, "2.5E-07", " 2.5E-07", "2.5E-07"},
      {1e20, "1E+20", " 1E+20", "1E+20"},
      {0, "0", " 0", "0"},
      {1e300, "Inf", " Inf", "1E+300"},  // beyond single range: no exception
  };
  testkit::UnderEachLocale([&] {
    for (const Row& row : rows) {
      EXPECT_EQ(PlainSingle(row.value), row.plainSingle);
      EXPECT_EQ(BlankLedSingle(row.value), row.blankLedSingle);
      EXPECT_EQ(PlainDouble(row.value), row.plainDouble);
      // The blank-led double has no column of its own: its expected text is the plain one with a
      // blank in front unless the value is negative. Zero counts as not negative and gets the
      // blank.
      EXPECT_EQ(BlankLedDouble(row.value), (row.value < 0 ? "" : " ") + std::string(row.plainDouble));
    }
  });
}

// A check returns no value when the parameter is acceptable, otherwise the whole message, with the
// distribution's name and the parameter's caption in it. Parameters count from 1, so 2 for the
// normal distribution is "St. dev.". The limits 0 and 1 are themselves refused for a probability,
// while 1 is accepted for degrees of freedom.
TEST(DensityFormulas, ChecksAndTheirMessages) {
  using Check = std::optional<std::string> (*)(int, int, double);
  struct Row {
    Check check;
    int distribution;
    int parameter;
    double value;
    std::optional<std::string> message;
  };
  // Every comparison with NaN is false, so a check that only asked whether the value is <= 0 would
  // let it pass. Infinity is greater than any lower limit, so it too needs refusing on its own
  // account. The rows with these values hold the checks to both.
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const Row rows[] = {
      {CheckPositive, kNormal, 2, 0, "For the Normal distribution the St. dev. must be greater than zero."},
      {CheckPositive, kNormal, 2, -1, "For the Normal distribution the St. dev. must be greater than zero."},
      {CheckPositive, kNormal, 2, 1e-30, std::nullopt},
      {CheckPositive, kGammaWithZeros, 3, 0, "For the Gamma with zeros distribution the % Zeros must be greater than zero."},
      {CheckPositive, kWeibull, 1, kNaN, "For the Weibull distribution the Location must be greater than zero."},
      {CheckPositive, kGamma, 2, kInf, "For the Gamma distribution the Shape must be greater than zero."},
      {CheckBetweenZeroAndOne, kBinomial, 2, 1, "For the Binomial distribution the Prob must be between 0 and 1."},
      {CheckBetweenZeroAndOne, kBinomial, 2, 0, "For the Binomial distribution the Prob must be between 0 and 1."},
      {CheckBetweenZeroAndOne, kBinomial, 2, 0.999, std::nullopt},
      {CheckBetweenZeroAndOne, kBinomial, 2, kNaN, "For the Binomial distribution the Prob must be between 0 and 1."},
      {CheckAtLeastOne, kStudentT, 1, 0.5, "For the Student t distribution the Df must be at least 1."},
      {CheckAtLeastOne, kStudentT, 1, 1, std::nullopt},
      {CheckAtLeastOne, kFDistribution, 2, 0.999, "For the F distribution the Df2 must be at least 1."},
      {CheckAtLeastOne, kFDistribution, 2, kInf, "For the F distribution the Df2 must be at least 1."},
  };
  // An empty optional equals only another empty one, so a message for a good value fails just as a
  // missing message for a bad one does.
  for (const Row& row : rows) EXPECT_EQ(row.check(row.distribution, row.parameter, row.value), row.message);
}

TEST(DensityFormulas, SignificantFiguresAreRounded) {
  struct Row {
    const char* input;
    // Figures are counted from the first digit that is not zero: "0.0012351" to 3 figures keeps 1,
    // 2 and 4 after rounding.
    int significant;
    // When false, a small number in exponent form is written out as a decimal, as 1.234568E-05
    // becomes 0.0000123. The rows with E-01 and E+05 keep their exponent even so.
    bool keepExponent;
    // The most decimals a written-out number may have, 7 when not given. It limits and does not
    // pad: 1.234568E-05 to 3 figures needs 7 decimals and gets no more with 9, is cut back to
    // 0.00001 with 5, and vanishes to 0 with 4.
    std::optional<int> exponentDigits;
    const char* output;
  };
  // Rounding can carry into a new leading digit, and the figures after the point are then not
  // trimmed: 9.9996 to 3 figures gives "10.0". In exponent form the carry goes to the exponent, so
  // 9.996E-05 becomes 1.00E-04.
  const Row rows[] = {
      // The worked examples.
      {"1.234568E-05", 3, false, std::nullopt, "0.0000123"},
      {".3989423", 4, true, std::nullopt, ".3989"},
      {"2.5", 3, true, std::nullopt, "2.5"},
      // Rounded, not cut.
      {".3989623", 4, true, std::nullopt, ".3990"},
      {"1.236568E-05", 3, true, std::nullopt, "1.24E-05"},
      {"-2.71828", 3, true, std::nullopt, "-2.72"},
      {"9.9996", 3, true, std::nullopt, "10.0"},
      {"9.996E-05", 3, true, std::nullopt, "1.00E-04"},
      {"9.996E+09", 3, true, std::nullopt, "1.00E+10"},
      // Leading zeros are not significant.
      {".0012", 3, true, std::nullopt, ".0012"},
      {"0.001234", 3, true, std::nullopt, "0.00123"},
      {"0.0012351", 3, true, std::nullopt, "0.00124"},
      // Whole digits are never cut; the fraction is rounded off.
      {"12345.678", 3, true, std::nullopt, "12346"},
      {"99999.7", 3, true, std::nullopt, "100000"},
      {"123.45", 3, true, std::nullopt, "123"},
      {"12345", 3, true, std::nullopt, "12345"},
      // Short texts, and an exponent within the figures, come back as they are.
      {"-.5", 3, false, std::nullopt, "-.5"},
      {" .3989423", 4, true, std::nullopt, " .3989"},  // a blank-led text keeps its blank
      {"1E-05", 3, false, std::nullopt, "1E-05"},
      {"1.5E-07", 4, false, std::nullopt, "1.5E-07"},
      // The exponent form written out, or 0 below the decimals.
      {"1.5E-07", 3, false, std::nullopt, "0.0000002"},
      {"-1.234568E-05", 3, false, std::nullopt, "-0.0000123"},
      {"1.234568E-09", 3, false, std::nullopt, "0"},
      {"1.234568E-08", 3, false, std::nullopt, "0"},  // within range, but it rounds to 0 at 7 decimals
      {"1.234568E-05", 3, false, 9, "0.0000123"},
      {"1.234568E-05", 3, false, 5, "0.00001"},
      {"1.234568E-05", 3, false, 4, "0"},
      {"1.234568E-01", 3, false, std::nullopt, "1.23E-01"},
      {"1.234568E+05", 3, false, std::nullopt, "1.23E+05"},
      // Text that is no number comes back unchanged.
      {"abc.def", 3, true, std::nullopt, "abc.def"},
      {"1.2345E-x", 3, false, std::nullopt, "1.2345E-x"},
  };
  testkit::UnderEachLocale([&] {
    for (const Row& row : rows)
      EXPECT_EQ(SigFigFormat(row.input, row.significant, row.keepExponent, row.exponentDigits), row.output)
          << row.input << " to " << row.significant;
  });
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
