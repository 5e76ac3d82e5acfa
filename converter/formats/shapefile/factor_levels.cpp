/*
 * Converts only the distinct values seen, lent to the column as its numbers, to obtain its levels
 * and their codes.
 */
#include "converter/formats/shapefile/factor_levels.h"

#include "converter/core/kind_conversions.h"

#include <utility>

namespace tolvar::converter {

void FactorLevels::MakeFactor(DataColumn& column) {
  std::vector<double> values = std::move(column.numbers);
  column.numbers = distinct_;
  ConvertVariateToFactor(column, true);
  MarkColumnChanged(column, false);
  // Parallel to distinct_: Code finds a value's code at its Slot index minus one.
  codes_ = std::move(column.numbers);
  column.numbers = std::move(values);
}

}  // namespace tolvar::converter
