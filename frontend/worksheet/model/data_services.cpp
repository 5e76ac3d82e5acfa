// Whole sets of values for the charts the front end draws itself, and column properties.
// They read the worksheet in memory; none sends a command or marks anything changed.

#include <algorithm>
#include <stdexcept>

#include "frontend/worksheet/model/worksheet_window_model.h"

namespace tolvar::worksheet {
namespace {

// Ends inside an open quote; the catch blocks add the exception's text and the closing quote.
constexpr std::string_view kCommandErrorLead = "An error in the command has raised '";

}  // namespace

// The codes are compared exactly, as they are stored. Column 0 stands for no column, so no row
// counts as missing.
bool WorksheetWindowModel::VariantMissing(std::int32_t variantCol, std::int32_t row) const {
  if (variantCol == 0) return false;
  const double v = ValueAt(variantCol, row);
  return v == ws_.missingCodes[0] || v == ws_.missingCodes[1] || v == ws_.missingCodes[2];
}

// A row stays in when its filter value is exactly 1 or -1; 0 or 2 drops it. Column 0 means no
// filter, which keeps the row.
bool WorksheetWindowModel::FilterOut(std::int32_t filterCol, std::int32_t row) const {
  if (filterCol == 0) return false;
  const double v = ValueAt(filterCol, row);
  return v != 1.0 && v != -1.0;
}

// Gathers the non-missing values of the rows that match the factor values, then sorts them. Values
// 3, 1, 2 with factor values 1, 2, 1 and a wanted level of 1 give 2, 3.
std::vector<double> WorksheetWindowModel::GetSortedArray(std::int32_t dataColumn, std::int32_t factorCol,
                                                         double factorValue, std::int32_t secondFactorCol,
                                                         double secondFactorValue) const {
  std::vector<double> values;
  try {
    std::int32_t last = 0;
    if (factorCol < 1 && secondFactorCol < 1) {
      if (dataColumn < 1 || static_cast<std::size_t>(dataColumn) > ws_.columns.size())
        throw std::out_of_range("column X" + std::to_string(dataColumn) + " does not exist");
      // Without factors the data column's own length bounds the loop; with them ColumnLength()
      // does.
      last = static_cast<std::int32_t>(ws_.columns[static_cast<std::size_t>(dataColumn) - 1].values.size());
    } else {
      last = ColumnLength();
    }
    for (std::int32_t r = 1; r <= last; ++r) {
      if (factorCol >= 1 || secondFactorCol >= 1) {
        // No rounding takes place: a stored 2.4 does not match level 2.
        if (ValueAt(factorCol, r) != factorValue) continue;
        if (secondFactorCol >= 1 && ValueAt(secondFactorCol, r) != secondFactorValue) continue;
      }
      if (VariantMissing(dataColumn, r)) continue;
      values.push_back(ValueAt(dataColumn, r));
    }
  } catch (const std::exception& error) {
    // The return skips the sort below, so values gathered before the exception come back in row
    // order.
    host_.ShowMessage(std::string(kCommandErrorLead) + error.what() + "'", "");
    return values;
  }
  // Ascending; equal values keep their order.
  std::stable_sort(values.begin(), values.end());
  return values;
}

// Returns row numbers counted from 1, in ascending order. The first factor column is required,
// whereas 0 for the second factor, the filter or the variant column switches that test off.
std::vector<std::int32_t> WorksheetWindowModel::GetRowArray(std::int32_t factorCol, double factorValue,
                                                            std::int32_t secondFactorCol, double secondFactorValue,
                                                            std::int32_t filterCol, std::int32_t variantCol) const {
  std::vector<std::int32_t> rows;
  try {
    if (factorCol < 1 || static_cast<std::size_t>(factorCol) > ws_.columns.size())
      throw std::out_of_range("column X" + std::to_string(factorCol) + " does not exist");
    const std::int32_t last = ColumnLength();
    for (std::int32_t r = 1; r <= last; ++r) {
      if (ValueAt(factorCol, r) != factorValue) continue;
      if (secondFactorCol != 0 && ValueAt(secondFactorCol, r) != secondFactorValue) continue;
      if (VariantMissing(variantCol, r) || FilterOut(filterCol, r)) continue;
      rows.push_back(r);
    }
  } catch (const std::exception& error) {
    // The message does not discard the result: rows found before the exception are still returned.
    host_.ShowMessage(std::string(kCommandErrorLead) + error.what() + "'", "");
  }
  return rows;
}

// Unlike the array methods above, this throws to the caller instead of showing a message. The
// check is against columnStates_, the vector indexed here.
std::string WorksheetWindowModel::GetColumnFormat(std::int32_t dataColumn) const {
  if (dataColumn < 1 || static_cast<std::size_t>(dataColumn) > columnStates_.size())
    throw std::out_of_range("column X" + std::to_string(dataColumn) + " does not exist");
  return columnStates_[static_cast<std::size_t>(dataColumn) - 1].format;
}

bool WorksheetWindowModel::HasLabels(std::int32_t dataColumn) const {
  if (dataColumn < 1 || static_cast<std::size_t>(dataColumn) > columnStates_.size())
    throw std::out_of_range("column X" + std::to_string(dataColumn) + " does not exist");
  return columnStates_[static_cast<std::size_t>(dataColumn) - 1].labelColumn > 0;
}

// Column 0 is accepted as no column and gives an empty span. Otherwise the result views the
// worksheet's own storage, so resizing the column invalidates it.
std::span<const double> WorksheetWindowModel::GetDataArray(std::int32_t dataColumn) const {
  if (dataColumn == 0) return {};
  if (dataColumn < 0 || static_cast<std::size_t>(dataColumn) > ws_.columns.size())
    throw std::out_of_range("column X" + std::to_string(dataColumn) + " does not exist");
  return ws_.columns[static_cast<std::size_t>(dataColumn) - 1].values;
}

}  // namespace tolvar::worksheet
