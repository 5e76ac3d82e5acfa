#pragma once
// What the table engine reads of the current worksheet: the worksheet view's ColumnSource
// (frontend/worksheet/view/column_source.h), the engine's reading of it with the missing-value
// codes (DataView), and a worksheet in memory for tests and benchmarks (MemoryColumnSource).

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "frontend/worksheet/view/column_source.h"

namespace tolvar::tables {

using worksheet::ColumnSource;

// Reads values with the worksheet's missing codes; rows outside a column read as missing.
// Values and codes are the numbers the worksheet's words stand for (ColumnSource::TypedValue),
// each column converted once per view: a table of 0.1s sums to 0.3.
class DataView {
 public:
  explicit DataView(const ColumnSource& source) : source_(&source), codes_(source.MissingCodes()) {
    if (source.StoresWords())
      for (double& code : codes_) code = source.TypedValue(code);
  }
  const ColumnSource& Source() const { return *source_; }
  const std::array<double, 3>& Codes() const { return codes_; }
  // 0, 1, 2 for the code a value equals, -1 for none. A value outside its column is code 0.
  int MissingCode(double value) const {
    for (int e = 0; e < 3; ++e) {
      if (value == codes_[e]) return e;
    }
    return value != value ? 0 : -1;  // NaN: a row outside the column
  }
  bool IsMissing(double value) const { return MissingCode(value) >= 0; }
  std::span<const double> Column(std::int32_t column) const;
  static double At(std::span<const double> column, std::int32_t row) {
    return row >= 1 && static_cast<std::size_t>(row) <= column.size() ? column[static_cast<std::size_t>(row) - 1]
                                                                        : std::numeric_limits<double>::quiet_NaN();
  }

 private:
  const ColumnSource* source_;
  std::array<double, 3> codes_;
  // Shared by copies, so that a span stays valid while any copy of the view lives.
  std::shared_ptr<std::map<std::int32_t, std::vector<double>>> typed_ =
      std::make_shared<std::map<std::int32_t, std::vector<double>>>();
};

// A worksheet in memory, for tests and benchmarks.
class MemoryColumnSource : public ColumnSource {
 public:
  struct Column {
    std::vector<double> values;
    std::string type = "V";
    std::string name;
    std::vector<std::string> labels;  // factor levels
  };
  std::string name = "C:\\data\\test.wor";
  std::array<double, 3> codes{-9999.0, -9998.0, -9997.0};
  std::map<std::int32_t, Column> columns;

  Column& AddFactor(std::int32_t number, std::string columnName, std::vector<double> values,
                    std::vector<std::string> labels);
  Column& AddVariate(std::int32_t number, std::string columnName, std::vector<double> values);

  std::string WorksheetName() const override { return name; }
  std::array<double, 3> MissingCodes() const override { return codes; }
  std::span<const double> Values(std::int32_t column) const override;
  std::string ColumnType(std::int32_t column) const override;
  std::string ColumnName(std::int32_t column) const override;
  std::int32_t LevelCount(std::int32_t column) const override;
  std::vector<std::string> LevelLabels(std::int32_t column) const override;
  // Labels for factor levels, "*", "**", "***" for the missing-value codes, else the number.
  std::string ShownText(std::int32_t column, std::int32_t row) const override;
};

}  // namespace tolvar::tables
