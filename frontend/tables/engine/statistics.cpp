/*
 * Reduces worksheet rows and columns to weighted statistics along one path: RowWeights resolves
 * the weight reference, CollectSample pairs each present value with its row's weight, and a sample
 * function turns the pairs into a number. The single-column and multi-column routines are thin
 * wrappers that collect a fresh sample per call, so no state is kept between calls. Array routines
 * that need a sample build one with weights of 1. Quantiles share one interpolation formula, fed
 * either by a sorted sample or by selection. A result that does not exist travels as NaN until
 * TotalValue::Of makes it blank.
 */
#include "frontend/tables/engine/statistics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "frontend/tables/engine/lists.h"
#include "platform/conventions/numbers.h"

namespace tolvar::tables {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// About 8.9e-16. It absorbs rounding in positions and running weights, so that a position meant to
// be whole is not read as the one before it.
constexpr double kFuzz = 4 * std::numeric_limits<double>::epsilon();  // as R's quantile()

// True for the empty string as well as for spaces alone; a tab counts as text.
bool Blankish(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }
}  // namespace

// The names are indexed by StatisticCode, so their order must follow the enum. Codes 7 and 8 share
// "%", so a name does not lead back to a single code.
std::string StatisticName(std::int32_t code) {
  static const char* const kNames[] = {"Count", "Sum", "Min", "Max", "Mean", "Var", "Std Dev", "%", "%", "IQR",
                                       "Pr<", "Pr>=", "%<", "%>=", "Total", "Range", "Median", "Missing", "Allcount"};
  // 18 is the last index of the table; a new code needs both its name and a new bound here.
  return code >= 0 && code <= 18 ? kNames[code] : "";
}

std::string TotalValue::Text() const {
  switch (kind) {
    case Kind::Zero: return "0";
    case Kind::Blank: return "";
    case Kind::Number: {
      // CStr's text: 15 significant digits, plain below 1E+15 and from 1E-04, which is what
      // "%.15g" writes too; the exponent forms differ in spelling, so CStr writes those. This
      // path only saves time: a table writes a text for each of its (up to 10^5) cells.
      char buf[40];
      // to_chars ignores the locale and writes no terminating zero, which is why the text is built
      // from the range buf to end.
      const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::general, 15);
      // 0.0001 stays plain, while 0.00001 comes out as "1e-05" and goes to CStr. Infinity and NaN
      // contain no 'e', hence their own test.
      if (ec != std::errc{} || std::find(buf, end, 'e') != end || !std::isfinite(number)) return conv::CStr(number);
      std::string text(buf, end);
      // A negative zero prints as "-0", which a cell should not show.
      return text == "-0" ? "0" : text;
    }
  }
  return {};
}

// Codes outside 0-16 are computed whatever the case count, so kMissing and kAllcount can report on
// a cell without cases. When the result is true, `value` is left untouched.
bool EmptyCellValue(std::int32_t code, double caseCount, TotalValue& value) {
  if (code < 0 || code > 16) return true;
  if (code == kCount || code == kSum || code == kPercent || code == kTotal) {
    if (caseCount > 0) return true;
    value = TotalValue::Zero();
    return false;
  }
  // Measures of spread need more than one case: with caseCount 1 a variance is blank but a mean is
  // computed. The test uses the number of cases, not their weight.
  const double needed = (code == kVar || code == kStdDev || code == kIqr || code == kRange) ? 1 : 0;
  if (caseCount > needed) return true;
  value = TotalValue::Blank();
  return false;
}

// ---- weights and samples --------------------------------------------------------------------

RowWeights::RowWeights(const DataView& data, std::string_view weightReference) : data_(data) {
  // Without a reference weighted_ stays false and column_ stays empty; operator() must therefore
  // test the flag before it reads the column.
  if (Blankish(weightReference)) return;
  weighted_ = true;
  column_ = data.Column(ElementNumber(weightReference));
}

// Negative weights are returned as they are. Callers filter them: CollectSample skips the row, and
// the counting routines raise the weight to 0.
double RowWeights::operator()(std::int32_t row) const {
  if (!weighted_) return 1.0;
  const double w = DataView::At(column_, row);
  return data_.IsMissing(w) ? 0.0 : w;
}

// Overwrites `out`, so one Sample can be reused from call to call.
void CollectSample(const DataView& data, RowList rows, ColList cols, const RowWeights& weights, Sample& out) {
  out.values.clear();
  out.totalWeight = 0;
  std::vector<std::span<const double>> columns;
  columns.reserve(cols.size());
  // Columns are looked up once, ahead of the row loop. An entry below 1 gets an empty span as
  // placeholder, which keeps columns[k] in step with cols[k].
  for (std::int32_t c : cols) columns.push_back(c >= 1 ? data.Column(c) : std::span<const double>());
  for (std::int32_t r : rows) {
    const double w = weights(r);
    // Written as a negation so that a NaN weight is rejected too.
    if (!(w > 0)) continue;
    for (std::size_t k = 0; k < cols.size(); ++k) {
      if (cols[k] < 1) continue;
      const double x = DataView::At(columns[k], r);
      if (data.IsMissing(x)) continue;
      out.values.push_back({x, w});
      // The weight is added once per present value, not once per row: a row of weight 2 with
      // values in three columns adds 6.
      out.totalWeight += w;
    }
  }
}

double SampleMean(const Sample& s) {
  // An empty sample stops here, before a division by zero.
  if (!(s.totalWeight > 0)) return kNaN;
  double sum = 0;
  for (const auto& v : s.values) sum += v.w * v.x;
  return sum / s.totalWeight;
}

double SampleVariance(const Sample& s) {
  // Frequency weights: sum w (x - mean_w)^2 / (sum w - 1), two passes for accuracy.
  if (!(s.totalWeight > 1)) return kNaN;
  // Values 1 and 3 with weights 1 and 2 have mean 7/3 and a weighted square sum of 8/3; divided by
  // 3 - 1 that is 4/3, the variance of 1, 3, 3.
  const double m = SampleMean(s);
  double ss = 0;
  for (const auto& v : s.values) ss += v.w * (v.x - m) * (v.x - m);
  return ss / (s.totalWeight - 1);
}

// Weights play no part in the extremes, since CollectSample has already left out values without a
// positive weight.
double SampleMinimum(const Sample& s) {
  if (s.values.empty()) return kNaN;
  double m = s.values.front().x;
  for (const auto& v : s.values) m = std::min(m, v.x);
  return m;
}

double SampleMaximum(const Sample& s) {
  if (s.values.empty()) return kNaN;
  double m = s.values.front().x;
  for (const auto& v : s.values) m = std::max(m, v.x);
  return m;
}

// Must run before SortedQuantile, which adds up weights in storage order. The order among equal
// values is open, but the quantile does not depend on it.
void SortSample(Sample& s) {
  std::sort(s.values.begin(), s.values.end(), [](const WeightedValue& a, const WeightedValue& b) { return a.x < b.x; });
}

namespace {

// Every quantile of the engine: R's type 6 on the data with each value repeated by its weight,
// read on cumulative weights so that fractional weights need no repeating. The position is
// h = (W + 1)p; the quantile lies between the values at positions j = floor(h) and j + 1, where
// the value at position k (k >= 1) is the smallest value whose running weight, in ascending
// order, reaches k, and a position below 1 holds the smallest value. `valuesAt(j)` gives the
// values at positions j and j + 1.
template <class ValuesAt>
double Type6Quantile(double totalWeight, double p, ValuesAt valuesAt) {
  // For 1, 2, 3, 4 with weights of 1 and p = 0.25, h is 1.25, so j is 1 and frac 0.25; between the
  // values 1 and 2 that gives 1.25.
  const double h = p * (totalWeight + 1);
  const double j = std::floor(h + kFuzz);
  double frac = h - j;
  // When the tolerance has lifted j to the next whole number, frac is slightly negative; this
  // makes it an exact 0.
  if (std::fabs(frac) < kFuzz) frac = 0;
  const auto [lo, hi] = valuesAt(j);
  // Equal neighbours are returned directly, so that interpolation cannot alter the value by
  // rounding.
  if (frac == 0 || lo == hi) return lo;
  if (frac >= 1) return hi;
  return (1 - frac) * lo + frac * hi;
}

// The tolerance grows with the position. Ten weights of 0.1 add up to just under 1 in floating
// point, yet must reach position 1.
bool Reaches(double running, double position) { return running >= position - kFuzz * position; }

}  // namespace

// Each position is found by a scan from the start, so a call takes time linear in the number of
// values.
double SortedQuantile(const Sample& sorted, double p) {
  const auto& v = sorted.values;
  if (v.empty()) return kNaN;
  return Type6Quantile(sorted.totalWeight, p, [&](double j) {
    const auto valueAt = [&](double k) {
      if (k < 1) return v.front().x;
      double running = 0;
      for (const auto& e : v) {
        running += e.w;
        if (Reaches(running, k)) return e.x;
      }
      // Positions beyond the total weight hold the largest value: with W = 4 and p = 0.9, h is 4.5
      // and position 5 falls back to it.
      return v.back().x;
    };
    return std::pair{valueAt(j), valueAt(j + 1)};
  });
}

namespace {

// The value at position k of the data with each value repeated by its weight: the smallest
// value whose running weight, in ascending order, reaches k; and the value at position k + 1.
// Quickselect on three-way partitions; reorders `v`. `lowest` and `highest` are the extremes.
struct Positions {
  double at, next;
};
Positions ValuesAtPositions(std::span<WeightedValue> v, double k, double lowest, double highest) {
  const auto reaches = Reaches;
  // Position 1 is searched for rather than taken as the lowest value, because that value may weigh
  // less than 1: with 10 and 20 at weight 0.5 each, position 1 holds 20. The recursion goes one
  // level deep, as its k is 1.
  if (k < 1) return {lowest, ValuesAtPositions(v, 1, lowest, highest).at};
  // The value sought lies in [lo, hi). Values before lo are smaller than that range, and their
  // weights are summed in `below`.
  std::size_t lo = 0, hi = v.size(), rightEnd = v.size();
  double below = 0;  // weight of the values known to lie below the range
  while (lo < hi) {
    const double a = v[lo].x, b = v[(lo + hi) / 2].x, c = v[hi - 1].x;
    // The median of the first, middle and last value keeps sorted input from giving lopsided
    // partitions. It is itself a value in the range, so the block of equals is never empty and
    // each pass shrinks the range.
    const double pivot = std::max(std::min(a, b), std::min(std::max(a, b), c));
    std::size_t lt = lo, i = lo, gt = hi;
    double wl = 0, we = 0;
    while (i < gt) {
      if (v[i].x < pivot) {
        wl += v[i].w;
        std::swap(v[lt++], v[i++]);
      } else if (v[i].x > pivot) {
        // The value swapped in from the right has not been compared yet, so i stays where it is.
        std::swap(v[i], v[--gt]);
      } else {
        we += v[i].w;
        ++i;
      }
    }
    // The weight below the pivot already reaches k, so the search goes on to the left. With
    // nothing below the pivot this cannot hold, since `below` alone falls short of k.
    if (reaches(below + wl, k)) {
      rightEnd = hi;
      hi = lt;
    } else if (reaches(below + wl + we, k)) {
      // The pivot's equals can cover both positions: in 1, 2, 2, 3 with weights of 1 and k = 2,
      // the running weight after the twos is 3, so both are 2.
      if (reaches(below + wl + we, k + 1)) return {pivot, pivot};
      // The next larger value: everything in [gt, rightEnd) is larger than the pivot, and
      // everything beyond it larger still.
      double next = highest;
      for (std::size_t j = gt; j < rightEnd; ++j) next = std::min(next, v[j].x);
      return {pivot, next};
    } else {
      // The weights of the smaller and equal values must move into `below` along with lo, or later
      // comparisons with k would start too low.
      below += wl + we;
      lo = gt;
    }
  }
  // Reached when k exceeds the total weight, as for p = 1, where the position is W + 1.
  return {highest, highest};
}

}  // namespace

// One extra pass finds the extremes that the other overload expects from its caller.
double SelectQuantile(std::span<WeightedValue> values, double totalWeight, double p) {
  if (values.empty()) return kNaN;
  double lowest = values.front().x, highest = lowest;
  for (const auto& e : values) {
    lowest = std::min(lowest, e.x);
    highest = std::max(highest, e.x);
  }
  return SelectQuantile(values, totalWeight, p, lowest, highest);
}

// `lowest` and `highest` are returned as results for positions at the ends, so they must be the
// true extremes of `values`, and totalWeight the sum of its weights.
double SelectQuantile(std::span<WeightedValue> values, double totalWeight, double p, double lowest, double highest) {
  if (values.empty()) return kNaN;
  return Type6Quantile(totalWeight, p, [&](double j) {
    const Positions at = ValuesAtPositions(values, j, lowest, highest);
    return std::pair{at.at, at.next};
  });
}

// Strictly below: a value equal to `v` counts on the other side.
double SampleProportionBelow(const Sample& s, double v) {
  if (!(s.totalWeight > 0)) return kNaN;
  double below = 0;
  for (const auto& e : s.values) {
    if (e.x < v) below += e.w;
  }
  return below / s.totalWeight;
}

// ---- single-column family --------------------------------------------------------------------

double RowWeight(const DataView& data, std::string_view weight, std::int32_t row) { return RowWeights(data, weight)(row); }

// Counts rows, not values: no summary column is read, so a row counts even where its data are
// missing.
double WeightedCount(const DataView& data, RowList rows, std::string_view weight) {
  const RowWeights w(data, weight);
  double total = 0;
  for (std::int32_t r : rows) total += std::max(w(r), 0.0);
  return total;
}

namespace {
// A column below 1 yields an empty sample, so the statistics built on it are NaN, except the sum,
// which is 0.
Sample One(const DataView& data, RowList rows, std::int32_t col, std::string_view weight) {
  Sample s;
  const std::int32_t cols[] = {col};
  CollectSample(data, rows, cols, RowWeights(data, weight), s);
  return s;
}
Sample Many(const DataView& data, RowList rows, ColList cols, std::string_view weight) {
  Sample s;
  CollectSample(data, rows, cols, RowWeights(data, weight), s);
  return s;
}
double Sum(const Sample& s) {
  double sum = 0;
  for (const auto& v : s.values) sum += v.w * v.x;
  return sum;
}
// Takes the sample by value because selection reorders it.
double Quantile(Sample s, double p) { return SelectQuantile(s.values, s.totalWeight, p); }
}  // namespace

double WeightedSum(const DataView& d, RowList r, std::int32_t c, std::string_view w) { return Sum(One(d, r, c, w)); }
double WeightedMean(const DataView& d, RowList r, std::int32_t c, std::string_view w) { return SampleMean(One(d, r, c, w)); }
double WeightedMinimum(const DataView& d, RowList r, std::int32_t c, std::string_view w) { return SampleMinimum(One(d, r, c, w)); }
double WeightedMaximum(const DataView& d, RowList r, std::int32_t c, std::string_view w) { return SampleMaximum(One(d, r, c, w)); }
double WeightedVariance(const DataView& d, RowList r, std::int32_t c, std::string_view w) { return SampleVariance(One(d, r, c, w)); }
double WeightedStdDev(const DataView& d, RowList r, std::int32_t c, std::string_view w) {
  // The NaN of a missing variance passes through the square root unchanged.
  return std::sqrt(WeightedVariance(d, r, c, w));
}
double WeightedQuantile(const DataView& d, RowList r, std::int32_t c, std::string_view w, double p) {
  return Quantile(One(d, r, c, w), p);
}
double WeightedMedian(const DataView& d, RowList r, std::int32_t c, std::string_view w) { return WeightedQuantile(d, r, c, w, 0.5); }

// ---- multi-column family ---------------------------------------------------------------------

double MultiCount(const DataView& data, RowList rows, ColList cols, std::string_view weight) {
  const RowWeights w(data, weight);
  double total = 0;
  // Entries below 1 count rows here, and Many skips those same entries, so nothing is counted
  // twice. With columns {0, 3} and two rows of weight 1, one of them missing in column 3, the
  // result is 2 + 1 = 3.
  for (std::int32_t c : cols) {
    if (c >= 1) continue;
    for (std::int32_t r : rows) total += std::max(w(r), 0.0);  // no summary column: count the rows
  }
  return total + Many(data, rows, cols, weight).totalWeight;
}

// Mirrors MultiCount but counts cases instead of adding weights: a row of weight 2.5 counts as
// one.
std::int32_t MultiCaseCount(const DataView& data, RowList rows, ColList cols, std::string_view weight) {
  const RowWeights w(data, weight);
  std::int64_t count = 0;
  for (std::int32_t c : cols) {
    if (c >= 1) continue;
    for (std::int32_t r : rows) count += w(r) > 0;
  }
  count += static_cast<std::int64_t>(Many(data, rows, cols, weight).values.size());
  // The tally runs in 64 bits and is capped, since rows times columns can exceed the 32-bit range.
  return static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

double MultiSum(const DataView& d, RowList r, ColList c, std::string_view w) { return Sum(Many(d, r, c, w)); }
double MultiMean(const DataView& d, RowList r, ColList c, std::string_view w) { return SampleMean(Many(d, r, c, w)); }
double MultiMinimum(const DataView& d, RowList r, ColList c, std::string_view w) { return SampleMinimum(Many(d, r, c, w)); }
double MultiMaximum(const DataView& d, RowList r, ColList c, std::string_view w) { return SampleMaximum(Many(d, r, c, w)); }
double MultiVariance(const DataView& d, RowList r, ColList c, std::string_view w) { return SampleVariance(Many(d, r, c, w)); }
double MultiStdDev(const DataView& d, RowList r, ColList c, std::string_view w) { return std::sqrt(MultiVariance(d, r, c, w)); }
double MultiQuantile(const DataView& d, RowList r, ColList c, std::string_view w, double p) {
  return Quantile(Many(d, r, c, w), p);
}
double MultiMedian(const DataView& d, RowList r, ColList c, std::string_view w) { return MultiQuantile(d, r, c, w, 0.5); }
double MultiIQR(const DataView& d, RowList r, ColList c, std::string_view w) {
  Sample s = Many(d, r, c, w);
  return Quantile(s, 0.75) - Quantile(std::move(s), 0.25);
}
// Both extremes come from one sample; with no present values the difference is NaN.
double MultiRange(const DataView& d, RowList r, ColList c, std::string_view w) {
  const Sample s = Many(d, r, c, w);
  return SampleMaximum(s) - SampleMinimum(s);
}
double MultiProportionBelow(const DataView& d, RowList r, ColList c, std::string_view w, double v) {
  return SampleProportionBelow(Many(d, r, c, w), v);
}
// The complement of the strict proportion, so values equal to `v` belong here: for 1, 2, 2, 5 and
// v = 2 it is 0.75. NaN stays NaN.
double MultiProportionAtOrAbove(const DataView& d, RowList r, ColList c, std::string_view w, double v) {
  return 1 - MultiProportionBelow(d, r, c, w, v);
}
double MultiPercentBelow(const DataView& d, RowList r, ColList c, std::string_view w, double v) {
  return 100 * MultiProportionBelow(d, r, c, w, v);
}
double MultiPercentAtOrAbove(const DataView& d, RowList r, ColList c, std::string_view w, double v) {
  return 100 * MultiProportionAtOrAbove(d, r, c, w, v);
}

// ---- array family ----------------------------------------------------------------------------

namespace {
// There is no DataView here to recognise missing-value codes, so such a code in the array enters
// as an ordinary number.
Sample Unweighted(std::span<const double> values) {
  Sample s;
  s.values.reserve(values.size());
  for (double x : values) s.values.push_back({x, 1.0});
  s.totalWeight = static_cast<double>(values.size());
  return s;
}
}  // namespace

double ArrayCount(std::span<const double> values) { return static_cast<double>(values.size()); }
double ArraySum(std::span<const double> values) {
  double sum = 0;
  for (double x : values) sum += x;
  return sum;
}
double ArrayMean(std::span<const double> values) { return values.empty() ? kNaN : ArraySum(values) / ArrayCount(values); }
double ArrayMinimum(std::span<const double> values) { return SampleMinimum(Unweighted(values)); }
double ArrayMaximum(std::span<const double> values) { return SampleMaximum(Unweighted(values)); }
double ArrayVariance(std::span<const double> values) { return SampleVariance(Unweighted(values)); }
double ArrayStdDev(std::span<const double> values) { return std::sqrt(ArrayVariance(values)); }
double ArrayQuantile(std::span<const double> values, double p) { return Quantile(Unweighted(values), p); }
// For 1, 2, 3, 4 the quartiles are 3.75 and 1.25, which gives 2.5.
double ArrayIQR(std::span<const double> values) { return ArrayQuantile(values, 0.75) - ArrayQuantile(values, 0.25); }
double ArrayMedian(std::span<const double> values) { return ArrayQuantile(values, 0.5); }
double ArrayRange(std::span<const double> values) { return ArrayMaximum(values) - ArrayMinimum(values); }

// Of turns NaN into a blank, so a mean of no values is blank, while their sum is the number 0 and
// not the Zero kind.
TotalValue ArrayStatistic(std::span<const double> values, std::int32_t code) {
  switch (code) {
    case kSum: return TotalValue::Of(ArraySum(values));
    case kMin: return TotalValue::Of(ArrayMinimum(values));
    case kMax: return TotalValue::Of(ArrayMaximum(values));
    case kMean: return TotalValue::Of(ArrayMean(values));
    case kVar: return TotalValue::Of(ArrayVariance(values));
    case kStdDev: return TotalValue::Of(ArrayStdDev(values));
    case kIqr: return TotalValue::Of(ArrayIQR(values));
    case kRange: return TotalValue::Of(ArrayRange(values));
    case kMedian: return TotalValue::Of(ArrayMedian(values));
    default: return TotalValue::Blank();
  }
}

// ---- selections --------------------------------------------------------------------------------

std::vector<std::int32_t> RowsWithValues(const DataView& data, std::span<const std::int32_t> numbers, std::int32_t col) {
  std::vector<std::int32_t> rows;
  const auto column = data.Column(col);
  for (std::size_t i = 0; i < column.size(); ++i) {
    for (std::int32_t n : numbers) {
      // Rows count from 1 and the span from 0, hence the + 1. The comparison is exact, so a
      // fractional value matches no number.
      if (column[i] == n) rows.push_back(static_cast<std::int32_t>(i) + 1);
    }
  }
  return rows;
}

// Keeps the order of `rows` and any repeats in it.
std::vector<std::int32_t> RowsWithValue(const DataView& data, RowList rows, std::int32_t col, std::int32_t code) {
  std::vector<std::int32_t> out;
  const auto column = data.Column(col);
  for (std::int32_t r : rows) {
    if (DataView::At(column, r) == code) out.push_back(r);
  }
  return out;
}

std::vector<double> CollectValues(const DataView& data, RowList rows, ColList cols) {
  std::vector<double> out;
  out.reserve(rows.size() * cols.size());
  for (std::int32_t r : rows) {
    for (std::int32_t c : cols) out.push_back(DataView::At(data.Column(c), r));
  }
  return out;
}

}  // namespace tolvar::tables
