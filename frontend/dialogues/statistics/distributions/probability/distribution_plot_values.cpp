/*
 * Computes what a plot of a distribution shows: each curve's density formula, the x ranges, the
 * reference lines and the title. The controls are read into a request, the request is checked into
 * entries, and the entries are worked into values by one function per distribution on a shared
 * Work record. That function first builds the densities from the parameter texts, then overwrites
 * texts and numbers with means and standard deviations, which the title, the mixture and the
 * normal curve read afterwards; this order must be kept. Parameters that fail a check return a
 * refusal, while numbers that cannot be written raise an exception that the last step turns into
 * one.
 */
#include "frontend/dialogues/statistics/distributions/probability/distribution_plot_values.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

#include "frontend/dialogues/statistics/distributions/probability/density_formulas.h"
#include "frontend/dialogues/statistics/distributions/probability/distribution_table.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {
namespace {

// The median of the extreme-value distribution lies -ln(ln 2) scales above its mode.
constexpr double kGumbelMedian = 0.36651292058166435;
// The mean lies this many scales above the mode (Euler's constant).
constexpr double kGumbelMean = 0.57722;
constexpr double kGumbelVariance = 1.64493;  // the variance of a unit scale, pi^2 / 6

// Strips blanks only, not tabs. The early return is needed because substr throws when it starts at
// npos.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

CommandOutcome Message(std::string text) { return CommandOutcome::Refuse(std::move(text), BoxStyle::kInformation); }
CommandOutcome OutOfRange() { return CommandOutcome::Refuse(std::string(kPlotOutOfRangeMessage)); }

// Raised inside the builder by a value that leaves the single range (or is no number); the
// builder's caller turns it into the refusal.
struct BeyondSingleRange {};

// The range is tested on the double, before the conversion, so only a value that fits is ever
// converted; NaN fails the first test.
float Single(double value) {
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) throw BeyondSingleRange{};
  return conv::CSng(value);
}
std::string SingleText(double value) { return PlainSingle(Single(value)); }
std::string BlankSingleText(double value) { return BlankLedSingle(Single(value)); }
// Only finiteness matters here: a double text may exceed the single range.
std::string DoubleText(double value) {
  if (!std::isfinite(value)) throw BeyondSingleRange{};
  return PlainDouble(value);
}
// The leading number of a text; a number beyond the double range is beyond the single range.
double Number(std::string_view text) {
  const std::optional<double> value = conv::TypedValue(text);
  if (!value) throw BeyondSingleRange{};
  return *value;
}
std::string ThreeFigures(std::string_view text) { return SigFigFormat(text, 3, true); }

// What a curve's values build on, as the Parts of the plot fill and overwrite them.
struct Work {
  // Both are references, so the caller's request and entries must outlive the record.
  const DistributionPlotRequest& r;
  const DistributionPlotEntries& e;
  std::int32_t columnLength;
  int d;
  std::string item;
  std::array<std::string, 3> p1, p2;  // parameter texts, later mean and standard deviation texts
  // There are only two of each: the results for curve 2 exist as texts in p1[2] and p2[2].
  std::array<double, 2> v1{}, v2{};   // their values, later moments
  DistributionPlotValues out;
};

// The normal density of a mean and a standard deviation text; a standard deviation that is not
// positive (a derived one can be 0) has none.
struct NoDensity {};
std::string Normal(const Work& w, std::string_view mean, std::string_view sd) {
  // The negated comparisons also catch NaN. The second one guards the curve's peak, 0.39894228 /
  // s, taken at the percentage scale whether or not it is in use: an s below about 1.2E-37 is
  // refused.
  const double s = Number(sd);
  if (!(s > 0)) throw NoDensity{};
  if (!(0.39894228 * 100 / s <= FLT_MAX)) throw BeyondSingleRange{};
  return NormalDensityFormula(mean, sd, w.out.percentScale);
}

// The box of a curve's first or second parameter: the sum or difference takes Y2 from the third
// pair of boxes.
std::string ParameterBox(const Work& w, int parameter, int curve) {
  const bool sum = w.d == kNormal && w.r.withNormal;
  return ControlKey(parameter == 1 ? "txtParam1" : "txtParam2", curve == 1 && sum ? 2 : curve);
}

// The check of a curve's parameter (1 or 2) over its value: a refusal puts the focus in the
// parameter's box.
using ParameterCheck = std::optional<std::string> (*)(int distribution, int parameter, double value);
std::optional<CommandOutcome> Check(const Work& w, ParameterCheck check, int parameter, int curve, double value) {
  if (std::optional<std::string> problem = check(w.d, parameter, value))
    return Message(std::move(*problem)).FocusOn(ParameterBox(w, parameter, curve));
  return std::nullopt;
}

void OneTitle(Work& w, std::string_view mean, std::string_view sd) {
  w.out.title = w.item + ", mean = " + std::string(mean) + " st. dev. = " + std::string(sd);
}
void TwoTitle(Work& w, std::string_view first, std::string_view second) {
  w.out.title = w.item + ", means of " + std::string(first) + " and " + std::string(second);
}
void SamplingTitle(Work& w, std::string_view standardError) {
  w.out.title = "Sample size " + std::to_string(w.e.sampleSize) + ", Sampling distribution has st. dev. of " +
                std::string(standardError);
}

// When this holds, the caller must first bring v1 and v2 to means and standard deviations, since
// Mixture takes them as such whatever the distribution's parameters are.
bool Mixing(const Work& w) { return w.d < 6 && w.r.second && w.r.mixture && w.e.lastDistribution == 1; }

// The mixture of the two distributions whose means and standard deviations v1, v2 hold.
void Mixture(Work& w) {
  const double p = w.e.mixProportion;
  // The proportion p belongs to the first distribution. The variance is the weighted variances
  // plus p(1 - p) times the squared distance of the means. With p = .25, means 0 and 4 and both
  // standard deviations 1, the mean is .75 * 4 = 3 and the variance 1 + .1875 * 16 = 4, so the
  // standard deviation is 2.
  const double mean = (1 - p) * w.v1[1] + p * w.v1[0];
  const double variance =
      (1 - p) * w.v2[1] * w.v2[1] + p * w.v2[0] * w.v2[0] + p * (1 - p) * std::pow(w.v1[0] - w.v1[1], 2);
  w.p1[2] = DoubleText(mean);
  w.p2[2] = DoubleText(std::sqrt(variance));
  w.out.title = "Mixture: mean = " + ThreeFigures(w.p1[2]) + " st.dev. = " + ThreeFigures(w.p2[2]);
}

// Five lines from two standard deviations below the mean to two above, each one step from the
// rounded line before it: mean 10 and standard deviation 2 give 6, 8, 10, 12 and 14. It reads
// v1[0] and v2[0], which for a sum or difference already hold the combined moments.
void NormalRefLines(Work& w) {
  const double s = w.v2[0];
  w.out.refLines[0] = Single(w.v1[0] - 2 * s);
  for (int k = 1; k < 5; ++k) w.out.refLines[k] = Single(static_cast<double>(w.out.refLines[k - 1]) + s);
  w.out.refCount = 5;
}

std::optional<CommandOutcome> NormalValues(Work& w) {
  const int last = w.e.lastDistribution;
  // Each curve gets a range of three standard deviations either side of its mean. For a sum or
  // difference, curves 0 and 1 are Y1 and Y2.
  for (int i = 0; i <= last; ++i) {
    if (auto refused = Check(w, CheckPositive, 2, i, w.v2[i])) return refused;
    w.out.density[i] = Normal(w, w.p1[i], w.p2[i]);
    w.out.lower[i] = Single(w.v1[i] - 3 * w.v2[i]);
    w.out.upper[i] = Single(w.v1[i] + 3 * w.v2[i]);
  }
  if (last == 1) {
    TwoTitle(w, w.p1[0], w.p1[1]);
    if (Mixing(w)) Mixture(w);
  } else {
    OneTitle(w, w.p1[0], w.p2[0]);
  }
  // The correlation belongs to the sum or difference only.
  double r = 0;
  // Without a typed correlation r stays 0, which treats Y1 and Y2 as uncorrelated.
  if (w.r.withNormal && w.r.correlated && !Trimmed(w.r.correlation).empty()) {
    if (auto refusal = TypedRefusal(w.r.correlation, "The correlation", "txtCorr")) return *refusal;
    // Exactly 1 and -1 are let through; where they leave no spread, the check of the combined
    // standard deviation below refuses them.
    r = Single(Number(w.r.correlation));
    if (r > 1 || r < -1) return Message("Correlations must be between -1 and +1").FocusOn("txtCorr");
  }
  if (w.e.sample) {
    // The mean of n values has standard deviation sd / sqrt(n): 10 with n = 25 gives 2.
    const double se = w.v2[0] / std::sqrt(static_cast<double>(w.e.sampleSize));
    w.p2[1] = BlankLedDouble(se);
    w.out.density[2] = Normal(w, w.p1[0], w.p2[1]);
    SamplingTitle(w, ThreeFigures(Trimmed(w.p2[1])));
  }
  if (w.r.withNormal) {
    const double m0 = w.v1[0], s0 = w.v2[0], m1 = w.v1[1], s1 = w.v2[1];
    // The sign carries Y2 into the total, so one set of formulas serves both the sum and the
    // difference.
    const double sigma = w.r.difference ? -1 : 1;
    std::string prefix = w.r.difference ? "Difference has mean of " : "Sum has mean of ";
    double mean = 0, sd = 0;
    if (w.r.conditional) {
      prefix = "Conditional mean of ";
      if (!Trimmed(w.r.condition[0]).empty()) {
        if (auto refusal = TypedRefusal(w.r.condition[0], "The condition", ControlKey("txtCond", 0))) return *refusal;
        const double y1 = Number(w.r.condition[0]);
        // With Y1 fixed at y1, the total is y1 plus or minus Y2, whose mean follows the regression
        // on Y1 and whose spread shrinks by sqrt(1 - r^2). Means 0 and 5, standard deviations 1
        // and 2, r = .6 and y1 = 1 give a sum with mean 1 + 5 + 1.2 = 7.2 and standard deviation
        // 1.6. A value for Y1 takes precedence when both are typed.
        mean = y1 + sigma * (m1 + r * (s1 / s0) * (y1 - m0));
        sd = s1 * std::sqrt(1 - r * r);
        // The variable held fixed has no density, so a flat zero curve stands in its place.
        w.out.density[0] = "0";
      } else if (Trimmed(w.r.condition[1]).empty()) {
        return Message("Must specify a conditional value for Y1 or Y2").FocusOn(ControlKey("txtCond", 0));
      } else {
        if (auto refusal = TypedRefusal(w.r.condition[1], "The condition", ControlKey("txtCond", 1))) return *refusal;
        const double y2 = Number(w.r.condition[1]);
        // The mirror case: Y1 varies around its regression on Y2, and the fixed y2 is added or
        // subtracted.
        mean = m0 + r * (s0 / s1) * (y2 - m1) + sigma * y2;
        sd = s0 * std::sqrt(1 - r * r);
        w.out.density[1] = "0";
      }
    } else {
      mean = m0 + sigma * m1;
      // The covariance term changes sign with the difference. Standard deviations 3 and 4 give 5
      // when r = 0; with r = 1 the difference has sqrt(9 + 16 - 24) = 1.
      sd = std::sqrt(s0 * s0 + s1 * s1 + 2 * sigma * r * s0 * s1);
    }
    // Equal standard deviations with r = 1 make the difference constant. Rounding can then leave a
    // tiny negative number under the root, so NaN is counted as 0; a value that only becomes 0 in
    // single precision is refused too.
    if (!(Single(std::isnan(sd) ? 0 : sd) > 0))
      return Message(std::string(w.r.conditional  ? "The conditional distribution"
                                 : w.r.difference ? "The difference"
                                                  : "The sum") +
                     " has a standard deviation of 0, so it has no density to plot." + std::string(kCrLf) +
                     std::string(kCrLf) + "Please give another correlation or other standard deviations")
          .FocusOn("txtCorr");
    // From here the first slot describes the combined distribution, for the reference lines below.
    // The densities of Y1 and Y2 were built from the old texts and must come earlier.
    w.v1[0] = mean;
    w.v2[0] = sd;
    w.p1[0] = SingleText(mean);
    w.p2[0] = SingleText(sd);
    w.out.density[2] = Normal(w, w.p1[0], w.p2[0]);
    const float lower = Single(mean - 3 * sd), upper = Single(mean + 3 * sd);
    w.out.title = prefix + ThreeFigures(w.p1[0]) + " and st. dev. of " + ThreeFigures(w.p2[0]);
    // The plot's range has to cover all three curves.
    w.out.lower[2] = std::min({w.out.lower[0], w.out.lower[1], lower});
    w.out.upper[2] = std::max({w.out.upper[0], w.out.upper[1], upper});
  }
  // Two separate distributions get no reference lines, since one set could not fit both.
  if (last == 0 || w.r.withNormal) NormalRefLines(w);
  return std::nullopt;
}

std::optional<CommandOutcome> ExponentialValues(Work& w) {
  const int last = w.e.lastDistribution;
  for (int i = 0; i <= last; ++i) {
    if (auto refused = Check(w, CheckPositive, 1, i, w.v1[i])) return refused;
    w.out.density[i] = ExponentialDensityFormula(w.p1[i]);
    // An exponential's standard deviation equals its mean, so copying it gives Mixture and the
    // title their moments.
    w.p2[i] = w.p1[i];
    w.v2[i] = w.v1[i];
    w.out.lower[i] = 0;
    // Beyond five means less than 1% of the probability is left (e^-5 is about .0067).
    w.out.upper[i] = Single(5 * w.v1[i]);
  }
  const double m = w.v1[0];
  if (last == 0) {
    // The first line is the median, ln 2 times the mean: a mean of 10 gives lines at 6.93, 10, 20,
    // 30 and 40.
    const double lines[] = {0.693 * m, m, 2 * m, 3 * m, 4 * m};
    for (int k = 0; k < 5; ++k) w.out.refLines[k] = Single(lines[k]);
    w.out.refCount = 5;
    OneTitle(w, w.p1[0], w.p2[0]);
  } else {
    TwoTitle(w, w.p1[0], w.p1[1]);
    if (Mixing(w)) Mixture(w);
  }
  if (w.e.sample) {
    // The mean of n exponential values follows a gamma distribution with the same mean and shape
    // n, which is the exact curve 1; curve 2 is the normal one with standard error m / sqrt(n).
    const double n = w.e.sampleSize;
    w.p2[1] = BlankLedDouble(n);
    w.out.density[1] = GammaDensityFormula(w.p1[0], w.p2[1]);
    w.p2[0] = BlankSingleText(m / std::sqrt(n));
    w.out.density[2] = Normal(w, w.p1[0], w.p2[0]);
    SamplingTitle(w, ThreeFigures(DoubleText(m / std::sqrt(n))));
    w.out.lower[0] = Single(0.1);
  }
  return std::nullopt;
}

std::optional<CommandOutcome> GammaValues(Work& w) {
  const int last = w.e.lastDistribution;
  for (int i = 0; i <= last; ++i) {
    // m is the mean and k the shape, so the standard deviation is m / sqrt(k).
    const double m = w.v1[i], k = w.v2[i];
    if (auto refused = Check(w, CheckPositive, 1, i, m)) return refused;
    if (auto refused = Check(w, CheckPositive, 2, i, k)) return refused;
    w.out.density[i] = GammaDensityFormula(w.p1[i], w.p2[i]);
    w.out.lower[i] = Single(0.01);
    w.out.upper[i] = m > 4 ? Single(3 * m) : 10;
    // Larger shapes are compact enough to narrow the range to four standard deviations either side
    // of the mean, never widening it. Mean 20 and shape 16 give a width of 20, so the upper end
    // falls from 60 to 40 while the lower stays at .01.
    if (k > 5) {
      const double width = 4 * m / std::sqrt(k);
      w.out.lower[i] = std::max(w.out.lower[i], Single(m - width));
      w.out.upper[i] = std::min(w.out.upper[i], Single(m + width));
    }
  }
  // The shape is read before its text is replaced by that of the standard deviation; the density
  // above already used the shape.
  const double m0 = Number(w.p1[0]), k0 = Number(w.p2[0]);
  w.p2[0] = SingleText(m0 / std::sqrt(k0));
  if (last == 0) {
    w.out.refLines[0] = Single(w.v1[0]);
    w.out.refLines[1] = Single(2 * w.v1[0]);
    w.out.refCount = 2;
    if (w.e.sample) {
      // The mean of n gamma values is again gamma, with the same mean and n times the shape. For
      // mean 20, shape 16 and n = 4 the shape becomes 64 and the standard error 5 / 2 = 2.5.
      const double n = w.e.sampleSize;
      w.p2[1] = BlankSingleText(n * k0);
      w.out.density[1] = GammaDensityFormula(w.p1[0], w.p2[1]);
      w.p2[0] = BlankSingleText(Number(w.p2[0]) / std::sqrt(n));
      w.out.density[2] = Normal(w, w.p1[0], w.p2[0]);
      SamplingTitle(w, ThreeFigures(w.p2[0]));
    } else {
      OneTitle(w, w.p1[0], ThreeFigures(w.p2[0]));
    }
  } else {
    TwoTitle(w, w.p1[0], w.p1[1]);
    if (Mixing(w)) {
      // v2 still holds the shapes here, and Mixture needs standard deviations.
      for (int i = 0; i < 2; ++i) w.v2[i] = w.v1[i] / std::sqrt(w.v2[i]);
      Mixture(w);
    }
  }
  return std::nullopt;
}

std::optional<CommandOutcome> ExtremeValueValues(Work& w) {
  const int last = w.e.lastDistribution;
  for (int i = 0; i <= last; ++i) {
    if (auto refused = Check(w, CheckPositive, 2, i, w.v2[i])) return refused;
    w.out.density[i] = ExtremeValueDensityFormula(w.p1[i], w.p2[i]);
    // The density has its longer tail on the right, hence the uneven range.
    w.out.lower[i] = Single(w.v1[i] - 2.5 * w.v2[i]);
    w.out.upper[i] = Single(w.v1[i] + 4 * w.v2[i]);
  }
  if (last == 0) {
    const double mode = w.v1[0], scale = w.v2[0];
    auto& lines = w.out.refLines;
    // The lines run upwards: mode, median and mean in the middle, the outer two lying two standard
    // deviations from the mode. Mode 0 and scale 1 give about -2.57, 0, .367, .577 and 2.57.
    lines[1] = Single(mode);
    lines[2] = Single(mode + kGumbelMedian * scale);
    lines[3] = Single(mode + kGumbelMean * scale);
    const double sd = std::sqrt(kGumbelVariance) * scale;
    w.v2[0] = sd;
    lines[0] = Single(mode - 2 * sd);
    lines[4] = Single(mode + 2 * sd);
    w.out.refCount = 5;
    // The texts change from mode and scale to mean and standard deviation, which the title and a
    // normal approximation are built from.
    w.p1[0] = PlainSingle(lines[3]);
    w.p2[0] = SingleText(sd);
    OneTitle(w, ThreeFigures(w.p1[0]), ThreeFigures(w.p2[0]));
  } else {
    TwoTitle(w, ThreeFigures(w.p1[0]), ThreeFigures(w.p1[1]));
    if (Mixing(w)) {
      for (int i = 0; i < 2; ++i) {
        // The mean has to be computed first, because it needs the scale that the next line
        // overwrites.
        w.v1[i] = w.v1[i] + kGumbelMean * w.v2[i];
        w.v2[i] = std::sqrt(kGumbelVariance) * w.v2[i];
      }
      Mixture(w);
    }
  }
  return std::nullopt;
}

std::optional<CommandOutcome> WeibullValues(Work& w) {
  const int last = w.e.lastDistribution;
  auto& lines = w.out.refLines;
  // Running downwards means that when both curves fail a check, the second one's refusal is shown.
  for (int i = last; i >= 0; --i) {
    const double scale = w.v1[i], k = w.v2[i];
    if (auto refused = Check(w, CheckPositive, 1, i, scale)) return refused;
    if (auto refused = Check(w, CheckPositive, 2, i, k)) return refused;
    w.out.density[i] = WeibullDensityFormula(w.p1[i], w.p2[i]);
    w.out.lower[i] = Single(0.01);
    // The variance g2 - g1^2 as g1^2 (e^(ln g2 - 2 ln g1) - 1): the two terms nearly cancel
    // for large shapes, their logarithms' difference does not.
    const double lg1 = std::lgamma(1 / k + 1), lg2 = std::lgamma(2 / k + 1);
    // The mean is g1 times the scale. For shape 1, lg1 = 0 and lg2 = ln 2, so the variance is 1 *
    // (2 - 1) times the squared scale, as for an exponential.
    const double g1 = std::exp(lg1);
    const double variance = g1 * g1 * std::expm1(lg2 - 2 * lg1) * scale * scale;
    // Finiteness is tested before Single so that an infinite variance gets this message instead of
    // the general one for the range. A very large shape fails the other test, its variance
    // rounding to 0.
    if (!std::isfinite(variance) || !(Single(variance) > 0))
      return Message("For this Weibull distribution the variance cannot be computed." + std::string(kCrLf) +
                     std::string(kCrLf) + "Please give a smaller shape or another location");
    // The reference lines also serve as storage: mean, median and variance of curve i sit at 3i to
    // 3i + 2. For one curve the count of 2 draws the mean and median but not the variance; a
    // mixture takes its moments from here.
    lines[3 * i] = Single(g1 * scale);
    lines[3 * i + 1] = Single(std::pow(std::log(2.0), 1 / k) * scale);
    lines[3 * i + 2] = Single(variance);
    w.out.upper[i] = Single(3 * static_cast<double>(lines[3 * i]));
  }
  if (last == 0) {
    w.p1[0] = PlainSingle(lines[0]);
    w.p2[0] = SingleText(std::sqrt(static_cast<double>(lines[2])));
    w.out.refCount = 2;
    OneTitle(w, ThreeFigures(w.p1[0]), ThreeFigures(w.p2[0]));
  } else {
    TwoTitle(w, ThreeFigures(w.p1[0]), ThreeFigures(w.p1[1]));
    if (Mixing(w)) {
      for (int i = 0; i < 2; ++i) {
        w.v1[i] = lines[3 * i];
        w.v2[i] = std::sqrt(static_cast<double>(lines[3 * i + 2]));
      }
      Mixture(w);
    }
  }
  return std::nullopt;
}

std::optional<CommandOutcome> StudentTValues(Work& w) {
  const double df = w.v1[0];
  if (auto refused = Check(w, CheckAtLeastOne, 1, 0, df)) return refused;
  // The formula needs the degrees of freedom as typed, so it is built before p1[0] becomes the
  // mean.
  w.out.density[0] = TDensityFormula(w.p1[0], df);
  w.p1[0] = "0";
  // The variance df / (df - 2) exists only above 2 degrees of freedom: df = 10 gives sqrt(1.25),
  // shown as 1.12.
  if (df > 2) OneTitle(w, "0", ThreeFigures(BlankSingleText(std::sqrt(df / (df - 2)))));
  else w.out.title = w.item + ", mean = 0";
  w.v1[0] = 0;
  // A normal curve beside this one is the standard normal, not one with the standard deviation in
  // the title.
  w.p2[0] = "1";
  w.v2[0] = 1;
  w.out.lower[0] = df >= 3 ? -3 : -4;
  w.out.upper[0] = df >= 3 ? 3 : 4;
  for (int k = 0; k < 5; ++k) w.out.refLines[k] = static_cast<float>(k - 2);
  w.out.refCount = 5;
  return std::nullopt;
}

std::optional<CommandOutcome> ChiSquareValues(Work& w) {
  const double df = w.v1[0];
  if (auto refused = Check(w, CheckAtLeastOne, 1, 0, df)) return refused;
  // A chi-square is a gamma with mean df and shape df / 2, so the gamma formula and the gamma's
  // range rules serve here. df = 12 has shape 6, which narrows the upper end from 36 to about
  // 31.6.
  w.v2[0] = df / 2;
  w.p2[0] = SingleText(df / 2);
  w.out.density[0] = GammaDensityFormula(w.p1[0], w.p2[0]);
  w.out.lower[0] = Single(0.01);
  w.out.upper[0] = df > 4 ? Single(3 * df) : 10;
  if (df / 2 > 5) {
    const double width = 4 * df / std::sqrt(df / 2);
    w.out.lower[0] = std::max(w.out.lower[0], Single(df - width));
    w.out.upper[0] = std::min(w.out.upper[0], Single(df + width));
  }
  const double mean = Number(w.p1[0]);
  w.out.refLines[0] = Single(mean);
  w.out.refLines[1] = Single(2 * mean);
  w.out.refCount = 2;
  // The shape text has done its work in the density and gives way to the standard deviation,
  // sqrt(2 df).
  w.p2[0] = SingleText(std::sqrt(2 * df));
  OneTitle(w, w.p1[0], ThreeFigures(w.p2[0]));
  return std::nullopt;
}

std::optional<CommandOutcome> FValues(Work& w) {
  const double df1 = w.v1[0], df2 = w.v2[0];
  if (auto refused = Check(w, CheckAtLeastOne, 1, 0, df1)) return refused;
  if (auto refused = Check(w, CheckAtLeastOne, 2, 0, df2)) return refused;
  w.out.density[0] = FDensityFormula(w.p1[0], w.p2[0], df1, df2);
  w.out.lower[0] = Single(0.01);
  w.out.upper[0] = df2 >= 5 ? 4 : 10;
  // The variance exists only for df2 above 4, and without it a normal curve has no standard
  // deviation to take. The F curve alone is still drawn.
  if (w.r.withNormal && df2 <= 4)
    return Message("This F distribution does not have a variance." + std::string(kCrLf) +
                   "Hence it is not clear how to choose the appropriate Normal distribution")
        .FocusOn(ParameterBox(w, 2, 0));
  w.out.title = w.item;
  if (df2 > 2) {
    const double mean = df2 / (df2 - 2);
    // The first two reference lines hold the mean and the variance for a moment, rounded to single
    // precision, before they become lines. For df2 from just above 2 up to 4 only the title uses
    // the mean, as no line count is set.
    w.out.refLines[0] = Single(mean);
    w.p1[0] = PlainSingle(w.out.refLines[0]);
    w.out.title = w.item + ", mean = " + ThreeFigures(w.p1[0]);
    if (df2 > 4) {
      // df1 = 5 and df2 = 10 give mean 1.25 and variance about 1.354, so the standard deviation is
      // 1.16 and the lines stand at about .086, 1.25 and 2.41.
      w.out.refLines[1] = Single(2 * mean * mean * (df1 + df2 - 2) / (df1 * (df2 - 4)));
      w.p2[0] = SingleText(std::sqrt(static_cast<double>(w.out.refLines[1])));
      const double m = Number(w.p1[0]), sd = Number(w.p2[0]);
      w.out.refLines[0] = Single(m - sd);
      w.out.refLines[1] = Single(m);
      w.out.refLines[2] = Single(m + sd);
      w.out.refCount = 3;
      OneTitle(w, ThreeFigures(w.p1[0]), ThreeFigures(SingleText(Number(w.p2[0]))));
    }
  }
  return std::nullopt;
}

// The run of x values from `from` to `to`, refused when the worksheet's columns cannot hold it.
std::optional<CommandOutcome> XRun(const Work& w, double from, double to, std::string& run) {
  // A run from 0 to 100 has length 100 and holds 101 values; it needs columns of at least 102.
  const double length = to - from;
  if (length > static_cast<double>(w.columnLength) - 2)
    return Message("Too many probabilities for this size of worksheet" + std::string(kCrLf) +
                   "Resize to column lengths of at least " + BlankSingleText(length + 2) + std::string(kCrLf) +
                   " and then try again.");
  run = "(" + SingleText(from) + "]" + SingleText(to) + ")";
  return std::nullopt;
}

// The normal curve of the sampling distribution of the mean of n values, with standard error se,
// on the probabilities' scale of the totals.
void SamplingNormal(Work& w, double se) {
  const double n = w.e.sampleSize;
  w.p2[1] = BlankSingleText(se);
  // Neighbouring means lie 1/n apart, so a total's probability is about the density of the mean
  // divided by n. The plot's text multiplies those probabilities by sqrt(n), and dividing the
  // density by sqrt(n) brings the curve to the same height.
  w.out.density[1] = Normal(w, w.p1[0], w.p2[1]) + "/" + BlankSingleText(std::sqrt(n));
}

std::optional<CommandOutcome> BinomialValues(Work& w) {
  if (auto refused = Check(w, CheckAtLeastOne, 1, 0, w.v1[0])) return refused;
  if (auto refused = Check(w, CheckBetweenZeroAndOne, 2, 0, w.v2[0])) return refused;
  // A number within .0001 of a whole one counts as whole: 19.99995 becomes 20, while 20.5 is
  // refused below.
  const double n = std::floor(w.v1[0] + 0.0001), p = w.v2[0];
  if (std::fabs(w.v1[0] - n) > 0.0001)
    return Message("For the Binomial distribution the Number must be a whole number.").FocusOn(ParameterBox(w, 1, 0));
  auto& out = w.out;
  w.v1[0] = n;
  // Half a unit at each end keeps 0 and n off the edges of the plot.
  out.lower[0] = -0.5f;
  out.upper[0] = Single(n + 0.5);
  w.v1[1] = n;
  w.v2[1] = p;
  // The option takes the parameter texts as typed, so it has to be written before they turn into
  // moments.
  out.distOption = ";BIN " + w.p1[0] + " " + w.p2[0];
  const double mean = n * p, sd = std::sqrt((1 - p) * mean);
  w.v1[0] = mean;
  w.v2[0] = sd;
  w.p1[0] = SingleText(mean);
  w.p2[0] = SingleText(sd);
  out.refLines[0] = 0;
  // With more than 10 trials the range is cut to where the probability lies. If the mean is at
  // least 2 away from the nearer end, that is 3.5 standard deviations either side: n = 100 and p =
  // .5 give 32.5 to 67.5. Otherwise it is about ten values at that end: n = 50 and p = .02 have
  // mean 1 and stop at 10.
  if (n > 10) {
    if ((n - 2 >= mean && p > 0.5) || (mean >= 2 && p <= 0.5)) {
      out.lower[0] = std::max(out.lower[0], Single(mean - 3.5 * sd));
      out.upper[0] = std::min(out.upper[0], Single(mean + 3.5 * sd));
    }
    if (mean < 2) out.upper[0] = 10;
    if (n - 2 < mean) out.lower[0] = Single(n - 10);
  }
  // The x values are whole and stay within 0 and n although the axis may reach beyond: 32.5 to
  // 67.5 gives the run "(32]67)".
  const double from = std::floor(std::max(0.0, static_cast<double>(out.lower[0])));
  const double to = std::floor(std::min(n, static_cast<double>(out.upper[0])));
  if (auto refused = XRun(w, from, to, out.xValues)) return refused;
  double spread = sd;
  if (!w.e.sample) {
    OneTitle(w, ThreeFigures(w.p1[0]), ThreeFigures(w.p2[0]));
  } else {
    const double samples = w.e.sampleSize;
    SamplingNormal(w, Single(sd / std::sqrt(samples)));
    SamplingTitle(w, SigFigFormat(w.p2[1], 4, true));
    if (w.r.sampleCurves != 1) {
      out.sampleDistOption = ";BIN " + BlankLedDouble(samples) + " " + w.p1[0];
      const double total = samples * mean, totalSd = std::sqrt(samples) * sd;
      w.v1[1] = total;
      w.v2[1] = totalSd;
      const double first = std::max(std::floor(total - 3 * totalSd), 0.0);
      const double end = std::min(std::floor(total + 3 * totalSd), samples);
      if (auto refused = XRun(w, first, end, out.sampleXValues)) return refused;
    }
    spread = sd / std::sqrt(samples);
  }
  // After the line at 0 come five from two spreads below the mean to two above; with a sample the
  // spread is the standard error.
  for (int k = 1; k <= 5; ++k) out.refLines[k] = Single(mean + (k - 3) * spread);
  out.refCount = 6;
  return std::nullopt;
}

std::optional<CommandOutcome> PoissonValues(Work& w) {
  const double m = w.v1[0];
  if (auto refused = Check(w, CheckPositive, 1, 0, m)) return refused;
  auto& out = w.out;
  // The range depends on the size of the mean. Up to 2.99 it is 0 to 3m + 3 (m = 1 gives 6); below
  // 20 it is 0 to five roots above the mean (9 gives 24); below 50 it is 3.5 roots either side (25
  // gives 7 to 42); from there on it is 3 roots either side (100 gives 70 to 130).
  double from = 0, to = std::floor(3 * m + 3);
  const double root = std::sqrt(m);
  if (m > 2.99 && m < 20) {
    to = std::floor(m + 5 * root);
  } else if (m >= 20 && m < 50) {
    to = std::floor(m + 3.5 * root);
    from = std::floor(m - 3.5 * root);
  } else if (m >= 50) {
    to = std::floor(m + 3 * root);
    from = std::floor(m - 3 * root);
  }
  out.lower[0] = Single(from);
  out.upper[0] = Single(to);
  // The run is made before the lower end moves to -0.5, which is for the axis only; the x values
  // have to start at 0.
  if (auto refused = XRun(w, out.lower[0], out.upper[0], out.xValues)) return refused;
  if (out.lower[0] == 0) out.lower[0] = -0.5f;
  out.distOption = ";POIsson " + w.p1[0];
  // The standard deviation as its single-precision text gives it.
  w.p2[0] = BlankSingleText(root);
  double spread = Single(root);
  OneTitle(w, w.p1[0], w.p2[0]);
  if (w.e.sample) {
    const double samples = w.e.sampleSize;
    SamplingNormal(w, Single(std::sqrt(m / samples)));
    SamplingTitle(w, ThreeFigures(w.p2[1]));
    // Choice 1 draws the normal sampling curve without the exact one, so the totals are not
    // needed.
    if (w.r.sampleCurves != 1) {
      // A sum of independent Poisson values is again Poisson with the means added. 25 values of
      // mean 4 have total 100 and standard deviation 10, so the totals run from 70 to 130.
      const double total = samples * m;
      w.v1[1] = total;
      out.sampleDistOption = ";POIsson " + BlankSingleText(total);
      const double totalSd = std::sqrt(total);
      w.v2[1] = totalSd;
      const double first = std::max(std::floor(total - 3 * totalSd), 0.0);
      if (auto refused = XRun(w, first, std::floor(total + 3 * totalSd), out.sampleXValues)) return refused;
    }
    spread = Single(std::sqrt(m / samples));
  }
  out.refLines[0] = 0;
  for (int k = 1; k <= 5; ++k) out.refLines[k] = Single(m + (k - 3) * spread);
  out.refCount = 6;
  return std::nullopt;
}

std::optional<CommandOutcome> ValuesOf(Work& w) {
  switch (w.d) {
    case kNormal: return NormalValues(w);
    case kExponential: return ExponentialValues(w);
    case kGamma: return GammaValues(w);
    case kExtremeValue: return ExtremeValueValues(w);
    case kWeibull: return WeibullValues(w);
    case kStudentT: return StudentTValues(w);
    case kChiSquare: return ChiSquareValues(w);
    case kFDistribution: return FValues(w);
    case kBinomial: return BinomialValues(w);
    case kPoisson: return PoissonValues(w);
    default: return CommandOutcome::Refuse("No plot possible");
  }
}

// The values common to every distribution once its own are known.
void CommonValues(Work& w) {
  auto& out = w.out;
  // This uses the texts the distribution's own function left in the first slot, so it must run
  // after that function.
  if (w.d > kNormal && w.r.withNormal) out.density[1] = Normal(w, w.p1[0], w.p2[0]);
  // Layouts with several curves take their axis from slot 2, so a single distribution's range is
  // copied there.
  if (w.e.lastDistribution == 0) {
    out.lower[2] = out.lower[0];
    out.upper[2] = out.upper[0];
  }
  if (!IsDiscrete(w.d) && w.r.second) {
    out.lower[2] = std::min(out.lower[0], out.lower[1]);
    out.upper[2] = std::max(out.upper[0], out.upper[1]);
    if (Mixing(w)) {
      const double p = w.e.mixProportion;
      // The weights match Mixture's: a proportion of .25 writes .25 times the first density plus
      // .75 times the second.
      out.density[2] = SingleText(p) + "*" + out.density[0] + "+" + SingleText(1 - p) + "*" + out.density[1];
    }
  }
}

}  // namespace

DistributionPlotRequest ReadDistributionPlotRequest(const ui::ControlValues& v) {
  DistributionPlotRequest r;
  // An item that matches no kind leaves the first distribution of the table chosen.
  r.distribution = 0;
  for (std::size_t i = 0; i < kDistributionKinds.size(); ++i)
    if (kDistributionKinds[i].item == v.Text("cboDisType")) r.distribution = static_cast<int>(i);
  // Three pairs of boxes are read; the third holds Y2 of a normal sum or difference.
  for (int i = 0; i < 3; ++i) {
    r.param1[i] = conv::TypedValueText(v.Text("txtParam1", i));
    r.param2[i] = conv::TypedValueText(v.Text("txtParam2", i));
  }
  r.addTitle = v.Ticked("chkGraph", 0);
  r.withNormal = v.Ticked("chkGraph", 1);
  r.removeAfter = v.Ticked("chkGraph", 2);
  r.second = v.Ticked("chkGraph", 3);
  r.givenStyles = v.Ticked("chkGraph", 4);
  r.mixture = v.Ticked("chkMix");
  r.mixProportion = conv::TypedValueText(v.Text("txtMix"));
  r.mixtureAlone = v.Ticked("optMix", 1);
  r.difference = v.Ticked("optNormal", 1);
  r.correlated = v.Ticked("OptNormal2", 1);
  r.correlation = conv::TypedValueText(v.Text("txtCorr"));
  r.conditional = v.Ticked("chkCond");
  r.condition = {conv::TypedValueText(v.Text("txtCond", 0)), conv::TypedValueText(v.Text("txtCond", 1))};
  r.sampleSize = conv::TypedValueText(v.Text("txtSampleSize"));
  // 0 stands for the exact sampling distribution, 1 for the normal one and 2 for both.
  r.sampleCurves = v.Ticked("OptSample", 1) ? 1 : v.Ticked("OptSample", 2) ? 2 : 0;
  r.plotStringNames = v.Text(kPlotStringNamesBox);
  return r;
}

std::variant<DistributionPlotEntries, CommandOutcome> DistributionPlotEntriesFor(const DistributionPlotRequest& r,
                                                                                 std::int32_t columnLength) {
  const int d = r.distribution;
  if (d == kGammaWithZeros) return CommandOutcome::Refuse("No plot possible");
  DistributionPlotEntries e;
  // The index of the last parameter pair to read: 1 for a second distribution or for Y2 of a
  // normal sum or difference, otherwise 0.
  e.lastDistribution = ((r.second && d < kBinomial) || (r.withNormal && d == kNormal)) ? 1 : 0;
  const bool sum = d == kNormal && r.withNormal;
  const auto& captions = kDistributionKinds[static_cast<std::size_t>(d)].captions;
  for (int i = 0; i <= e.lastDistribution; ++i) {
    const int box = i == 1 && sum ? 2 : i;
    e.param1[i] = Trimmed(r.param1[box]);
    // A distribution without a second caption has one parameter; its second text is blanked, so
    // leftovers in a hidden or unused box have no effect.
    e.param2[i] = captions[1].empty() ? std::string() : Trimmed(r.param2[box]);
    const std::string first = ControlKey("txtParam1", box), second = ControlKey("txtParam2", box);
    if (e.param1[i].empty() || (!captions[1].empty() && e.param2[i].empty()))
      return CommandOutcome::Refuse("The distribution parameters must be specified")
          .FocusOn(e.param1[i].empty() ? first : second);
    if (auto refusal = TypedRefusal(e.param1[i], "The " + std::string(captions[0]), first)) return *refusal;
    if (auto refusal = TypedRefusal(e.param2[i], "The " + std::string(captions[1]), second)) return *refusal;
  }
  if (d <= kWeibull && r.second && r.mixture) {
    const std::string typed = Trimmed(r.mixProportion);
    if (typed.empty()) return Message("Need to give the proportion in the first distribution").FocusOn("txtMix");
    if (auto problem = TypedTextProblem(typed, "The proportion"))
      return CommandOutcome::Refuse(*problem).FocusOn("txtMix");
    // A number above 1 is a percentage ("50" or "50%").
    std::optional<double> p = conv::TypedValue(typed);
    // "50" becomes .5, while "1" is not divided and fails the next check.
    if (p && *p > 1) *p /= 100;
    if (!p || !(*p > 0 && *p < 1)) return Message("Proportion must be between 0 and 1").FocusOn("txtMix");
    e.mixProportion = conv::CSng(*p);
    // The check is repeated because rounding can reach an end: .9999999999 becomes 1 in single
    // precision.
    if (!(e.mixProportion > 0 && e.mixProportion < 1))
      return Message("Proportion must be between 0 and 1").FocusOn("txtMix");
  }
  auto sampleSize = DistributionSampleSize(r, columnLength);
  if (auto* refused = std::get_if<CommandOutcome>(&sampleSize)) return std::move(*refused);
  e.sampleSize = std::get<std::int32_t>(sampleSize);
  e.sample = e.sampleSize > 1;
  return e;
}

std::variant<std::int32_t, CommandOutcome> DistributionSampleSize(const DistributionPlotRequest& r,
                                                                  std::int32_t columnLength) {
  const int d = r.distribution;
  // 0 means that no sampling distribution is drawn; a binomial or Poisson plot with an empty box
  // ends here.
  if (!(d < kGammaWithZeros || (IsDiscrete(d) && !r.sampleSize.empty()))) return 0;
  if (auto refusal = TypedRefusal(r.sampleSize, "The sample size", "txtSampleSize")) return *refusal;
  const std::optional<double> typed = conv::TypedValue(r.sampleSize);
  // Fractions are dropped, and a number beyond the double range counts as infinite, so that it
  // fails the length check.
  const double n = typed ? std::floor(*typed) : HUGE_VAL;
  // Without a worksheet (no column length) the plot is refused for want of room.
  if (n > 1 && n > columnLength && columnLength > 0)
    return Message("The sample size cannot be larger than the length of the worksheet's columns, " +
                   std::to_string(columnLength))
        .FocusOn("txtSampleSize");
  // A sample of one is the distribution itself and counts as none. The limit is applied before the
  // cast, which is undefined for a value beyond the integer's range.
  return n > 1 ? static_cast<std::int32_t>(std::min(n, static_cast<double>(INT32_MAX))) : 0;
}

std::variant<DistributionPlotValues, CommandOutcome> DistributionPlotValuesFor(const DistributionPlotRequest& r,
                                                                               const DistributionPlotEntries& e,
                                                                               std::int32_t columnLength) {
  const int d = r.distribution;
  Work w{.r = r,
         .e = e,
         .columnLength = columnLength,
         .d = d,
         .item = std::string(kDistributionKinds[static_cast<std::size_t>(d)].item),
         .p1 = e.param1,
         .p2 = e.param2,
         .out = {}};
  w.out.sampleSize = e.sampleSize;
  w.out.sample = e.sample;
  // For a binomial or Poisson the tick that elsewhere adds a second distribution asks for
  // percentages.
  w.out.percentScale = IsDiscrete(d) && r.second;
  try {
    // The numbers are taken now, while the texts are still the parameters.
    for (int i = 0; i < 2; ++i) {
      w.v1[i] = Number(w.p1[i]);
      w.v2[i] = Number(w.p2[i]);
    }
    if (auto refused = ValuesOf(w)) return std::move(*refused);
    CommonValues(w);
    // A constant of a formula beyond the single range is written "Inf" (or "NaN").
    for (const std::string& density : w.out.density)
      if (density.find("Inf") != std::string::npos || density.find("NaN") != std::string::npos) return OutOfRange();
    // By this point the texts hold whatever moments the distribution's function put in place of
    // the parameters.
    w.out.meanText = w.p1;
    w.out.sdText = w.p2;
  } catch (const BeyondSingleRange&) {
    return OutOfRange();
  } catch (const NoDensity&) {
    return Message("A standard deviation of 0 has no normal density to plot");
  } catch (const std::overflow_error&) {
    return OutOfRange();
  }
  // A member of a local object is not moved implicitly on return; without std::move it would be
  // copied.
  return std::move(w.out);
}

}  // namespace tolvar::dialogues::statistics
