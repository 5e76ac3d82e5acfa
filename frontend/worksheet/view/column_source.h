#pragma once
// The current worksheet's data columns as the table engine reads them: values as doubles
// (missing cells hold one of three missing-value codes), kinds, names, level counts and level
// labels. The worksheet window model implements it for the program
// (frontend/worksheet/model/column_source.h); tests and benchmarks use the engine's
// MemoryColumnSource (frontend/tables/engine/column_source.h). Columns and rows count from 1 as
// in the worksheet. Header-only, no Qt.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolvar::worksheet {

class ColumnSource {
 public:
  virtual ~ColumnSource() = default;
  // The current worksheet's file name with folder; "" when no worksheet is open.
  virtual std::string WorksheetName() const = 0;
  virtual std::array<double, 3> MissingCodes() const = 0;
  // The values of data column `column`; empty when it does not exist.
  virtual std::span<const double> Values(std::int32_t column) const = 0;
  // "F" factor, "I" the other kind with levels, "V" variate, " " untyped; "" when it does not exist.
  virtual std::string ColumnType(std::int32_t column) const = 0;
  virtual std::string ColumnName(std::int32_t column) const = 0;
  virtual std::int32_t LevelCount(std::int32_t column) const = 0;
  virtual std::vector<std::string> LevelLabels(std::int32_t column) const = 0;
  // The text the worksheet window shows for a value (labels for factors, "*" for missing ...).
  virtual std::string ShownText(std::int32_t column, std::int32_t row) const = 0;
  // Whether Values holds the worksheet file's number words as read, and the number such a
  // value stands for (the shortest decimal that gives the same word).
  virtual bool StoresWords() const { return false; }
  virtual double TypedValue(double stored) const { return stored; }

  std::int32_t Length(std::int32_t column) const { return static_cast<std::int32_t>(Values(column).size()); }
  bool IsOpen() const { return !WorksheetName().empty(); }
};

}  // namespace tolvar::worksheet
