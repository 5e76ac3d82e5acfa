#pragma once
// Counts of multiple-response tables (answers spread over several columns, or response rows
// linked back to their respondent) and the percentage statistic built on them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "frontend/tables/engine/statistics.h"

namespace tolvar::tables {

// The multiple-response settings of one statistic.
struct MultipleSettings {
  std::string countValue;     // the counted value; 0 or less: each value of `possibilities`
  std::string possibilities;  // comma list of values (kind 2: of columns)
  bool uniqueValues = false;  // count a row, or a respondent, once
  std::int32_t hundredType = 0;  // base: 0 values, 1 respondents, 2 responding respondents
  std::int32_t linkCol = 0;      // in response rows, the column holding the respondent's row
  std::string responsesWeights;  // weight reference of response rows
};

double MultiCountOfValue(const DataView& data, RowList rows, ColList cols, double value, std::string_view weight, bool once);
double MultiCountAnyValue(const DataView& data, RowList rows, ColList cols, std::span<const double> values,
                          std::string_view weight);
double MultiCountDistinct(const DataView& data, RowList rows, ColList cols, std::int32_t keyCol, double value,
                          std::string_view weight, bool once);
double WeightedCountUnique(const DataView& data, RowList rows, std::int32_t col, std::string_view weight);
// 100 x the cell count over the base count, by percentage kind 0-7; 0 when the base count is 0.
double MultiPercentage(const DataView& data, RowList cellRows, RowList baseRows, std::int32_t kind, ColList cols,
                       std::string_view weight, const MultipleSettings& settings);

}  // namespace tolvar::tables
