#pragma once
// Weighted summary statistics of the table engine, over worksheet rows crossed with summary
// columns, or over arrays of numbers; the statistic codes 0-18 and the empty-cell rules.
//
// Rules shared by every routine: a value equal to a missing-value code is absent; a row's
// weight is 1 without a weight column, else the weight column's value, 0 when that is missing;
// only present values with a weight above 0 enter a statistic (the engine refuses negative
// weights before it computes). Weights are frequency weights: a statistic with weights equals
// the statistic of the data with each value repeated by its weight. Results that do not exist
// (a mean of nothing, a variance of one case) are NaN; cells show them empty.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/tables/engine/column_source.h"

namespace tolvar::tables {

using RowList = std::span<const std::int32_t>;  // worksheet rows, from 1
using ColList = std::span<const std::int32_t>;  // data columns; an entry below 1 = no summary column

enum StatisticCode : std::int32_t {
  kCount = 0, kSum = 1, kMin = 2, kMax = 3, kMean = 4, kVar = 5, kStdDev = 6, kPercent = 7,
  kPercentile = 8, kIqr = 9, kPrBelow = 10, kPrAtOrAbove = 11, kPctBelow = 12, kPctAtOrAbove = 13,
  kTotal = 14, kRange = 15, kMedian = 16, kMissing = 17, kAllcount = 18,
};

std::string StatisticName(std::int32_t code);

// A cell's value: a number, or one of the two empty values (the zero of counts and the blank).
struct TotalValue {
  enum class Kind { Zero, Blank, Number };
  Kind kind = Kind::Blank;
  double number = 0;
  static TotalValue Zero() { return {Kind::Zero, 0}; }
  static TotalValue Blank() { return {Kind::Blank, 0}; }
  static TotalValue Of(double v) { return v != v ? Blank() : TotalValue{Kind::Number, v}; }
  bool IsEmpty() const { return kind != Kind::Number; }
  // As the cell shows it before its display format: "0", "" or the number's plain text.
  std::string Text() const;
  friend bool operator==(const TotalValue&, const TotalValue&) = default;
};

// True when the cell is to be computed; otherwise `value` receives its empty value.
bool EmptyCellValue(std::int32_t code, double caseCount, TotalValue& value);

// A weight column resolved once: a reference such as "X4" or "X4 (wt)", or "" for none.
class RowWeights {
 public:
  RowWeights(const DataView& data, std::string_view weightReference);
  double operator()(std::int32_t row) const;
  bool Weighted() const { return weighted_; }

 private:
  const DataView& data_;
  std::span<const double> column_;
  bool weighted_ = false;
};

struct WeightedValue {
  double x;
  double w;
};

// The present values of rows x columns with a weight above 0, in row-major order.
struct Sample {
  std::vector<WeightedValue> values;
  double totalWeight = 0;
};
void CollectSample(const DataView& data, RowList rows, ColList cols, const RowWeights& weights, Sample& out);

// Statistics of a sample (sorting it where needed).
double SampleMean(const Sample& s);
double SampleVariance(const Sample& s);  // NaN when the total weight is 1 or less
double SampleMinimum(const Sample& s);
double SampleMaximum(const Sample& s);
// Sorts the values once; then quantiles at any p.
void SortSample(Sample& s);
double SortedQuantile(const Sample& sorted, double p);
// The same quantile without sorting (weighted selection, linear time); reorders the values.
double SelectQuantile(std::span<WeightedValue> values, double totalWeight, double p);
// The same when the smallest and largest values are known.
double SelectQuantile(std::span<WeightedValue> values, double totalWeight, double p, double lowest, double highest);
double SampleProportionBelow(const Sample& s, double v);

// ---- the routines by name -------------------------------------------------------------------

double RowWeight(const DataView& data, std::string_view weight, std::int32_t row);
double WeightedCount(const DataView& data, RowList rows, std::string_view weight);
double WeightedSum(const DataView& data, RowList rows, std::int32_t col, std::string_view weight);
double WeightedMean(const DataView& data, RowList rows, std::int32_t col, std::string_view weight);
double WeightedMinimum(const DataView& data, RowList rows, std::int32_t col, std::string_view weight);
double WeightedMaximum(const DataView& data, RowList rows, std::int32_t col, std::string_view weight);
double WeightedVariance(const DataView& data, RowList rows, std::int32_t col, std::string_view weight);
double WeightedStdDev(const DataView& data, RowList rows, std::int32_t col, std::string_view weight);
double WeightedQuantile(const DataView& data, RowList rows, std::int32_t col, std::string_view weight, double p);
double WeightedMedian(const DataView& data, RowList rows, std::int32_t col, std::string_view weight);

double MultiCount(const DataView& data, RowList rows, ColList cols, std::string_view weight);
// The number of present values (rows, for entries without a summary column) with a weight above 0.
std::int32_t MultiCaseCount(const DataView& data, RowList rows, ColList cols, std::string_view weight);
double MultiSum(const DataView& data, RowList rows, ColList cols, std::string_view weight);
double MultiMean(const DataView& data, RowList rows, ColList cols, std::string_view weight);
double MultiMinimum(const DataView& data, RowList rows, ColList cols, std::string_view weight);
double MultiMaximum(const DataView& data, RowList rows, ColList cols, std::string_view weight);
double MultiVariance(const DataView& data, RowList rows, ColList cols, std::string_view weight);
double MultiStdDev(const DataView& data, RowList rows, ColList cols, std::string_view weight);
double MultiQuantile(const DataView& data, RowList rows, ColList cols, std::string_view weight, double p);
double MultiMedian(const DataView& data, RowList rows, ColList cols, std::string_view weight);
double MultiIQR(const DataView& data, RowList rows, ColList cols, std::string_view weight);
double MultiRange(const DataView& data, RowList rows, ColList cols, std::string_view weight);
double MultiProportionBelow(const DataView& data, RowList rows, ColList cols, std::string_view weight, double v);
double MultiProportionAtOrAbove(const DataView& data, RowList rows, ColList cols, std::string_view weight, double v);
double MultiPercentBelow(const DataView& data, RowList rows, ColList cols, std::string_view weight, double v);
double MultiPercentAtOrAbove(const DataView& data, RowList rows, ColList cols, std::string_view weight, double v);

double ArrayCount(std::span<const double> values);
double ArraySum(std::span<const double> values);
double ArrayMean(std::span<const double> values);
double ArrayMinimum(std::span<const double> values);
double ArrayMaximum(std::span<const double> values);
double ArrayVariance(std::span<const double> values);
double ArrayStdDev(std::span<const double> values);
double ArrayQuantile(std::span<const double> values, double p);
double ArrayIQR(std::span<const double> values);
double ArrayMedian(std::span<const double> values);
double ArrayRange(std::span<const double> values);
// The array routine of a code (1-6, 9, 15, 16); a blank value for every other code.
TotalValue ArrayStatistic(std::span<const double> values, std::int32_t code);

// Rows of the whole column whose value equals one of the numbers (a row matching two numbers twice).
std::vector<std::int32_t> RowsWithValues(const DataView& data, std::span<const std::int32_t> numbers, std::int32_t col);
// Rows of the list whose value in the column equals the code.
std::vector<std::int32_t> RowsWithValue(const DataView& data, RowList rows, std::int32_t col, std::int32_t code);
// Values of every row crossed with every column, missing codes included, row by row.
std::vector<double> CollectValues(const DataView& data, RowList rows, ColList cols);

}  // namespace tolvar::tables
