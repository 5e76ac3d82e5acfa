/*
 * Backs the chart makers' tests with columns held in memory. A test adds columns to a
 * MemoryWorksheet and passes Sources() to a chart maker, which asks the view for references,
 * names, lengths and levels and the column source for the values. Both read the same columns, so
 * their answers agree. The view knows only data type 3, the columns: for another type, lengths and
 * degrees of freedom come back as 0 and element types as empty text.
 */
#pragma once
// A worksheet in memory for the chart makers' tests: the engine's MemoryColumnSource for the
// values, and a WorksheetView over the same columns for references, names and level labels.

#include <string>

#include "frontend/graphs/charts/chart_context.h"
#include "frontend/tables/engine/column_source.h"
#include "frontend/worksheet/view/worksheet_view.h"

namespace tolvar::graphs::charts::testing {

// The view keeps a reference and copies nothing, so columns added after it is built show up at
// once, and the source has to outlive it.
class MemoryWorksheetView final : public worksheet::WorksheetView {
 public:
  explicit MemoryWorksheetView(const tables::MemoryColumnSource& source) : source_(source) {}
  std::string CurrentWorksheetPath() const override { return source_.name; }
  std::int32_t GetAValue(int dataType, int index) const override {
    return dataType == 3 && index == 0 ? 1000 : 0;
  }
  std::int32_t GetCValue(int) const override { return 0; }
  std::string GetXValue(int, int) const override { return {}; }
  std::string GetTitle() const override { return {}; }
  // The index counts the missing-value codes from 0; at() throws for an index outside the list.
  double GetMissingValue(int index) const override { return source_.codes.at(static_cast<std::size_t>(index)); }
  std::int32_t GetElementLength(int dataType, std::int32_t n) const override {
    return dataType == 3 ? source_.Length(n) : 0;
  }
  std::string GetElementType(int dataType, std::int32_t n) const override {
    return dataType == 3 ? source_.ColumnType(n) : std::string();
  }
  std::int32_t GetElementLock(int, std::int32_t) const override { return 0; }
  // One less than the number of levels, so a factor of three levels gives 2; a column without
  // levels gives 0 instead of -1.
  std::int32_t GetElementDf(int dataType, std::int32_t n) const override {
    return dataType == 3 && source_.LevelCount(n) > 0 ? source_.LevelCount(n) - 1 : 0;
  }
  std::string GetElementPointers(int, std::int32_t) const override { return {}; }
  std::int32_t GetElementLabel(int, std::int32_t) const override { return 0; }
  // Items count from 1, so item 1 is values[0]; item 0, a negative item or one past the end gives
  // a null value.
  worksheet::WorksheetValue GetDataValue(int dataType, std::int32_t n, std::int32_t item) const override {
    const auto values = source_.Values(n);
    if (dataType != 3 || item < 1 || static_cast<std::size_t>(item) > values.size()) return worksheet::NullValue{};
    return values[static_cast<std::size_t>(item) - 1];
  }
  std::string GetLabelValues(std::int32_t) const override { return {}; }
  // The level labels joined by CR LF; "" for a column that is not a factor.
  std::string GetFactorValues(std::int32_t n) const override {
    if (source_.ColumnType(n) != "F") return {};
    std::string text;
    for (const std::string& label : source_.LevelLabels(n)) text += (text.empty() ? "" : "\r\n") + label;
    return text;
  }
  std::int32_t GetNoOfFactorLevels(std::int32_t n) const override { return source_.LevelCount(n); }
  std::string GetColumnName(std::int32_t n) const override { return source_.ColumnName(n); }
  // Names match whole and without regard to ASCII case, so "QUARTER" finds "Quarter"; 0 means that
  // no column has the name.
  std::int32_t GetColumnNoFromName(std::string_view name) const override {
    for (const auto& [number, column] : source_.columns)
      if (column.name.size() == name.size() &&
          std::equal(name.begin(), name.end(), column.name.begin(),
                     [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) ==
                                                 std::toupper(static_cast<unsigned char>(b)); }))
        return number;
    return 0;
  }
  std::int32_t GetCurrentColumnNo() const override { return 0; }

 private:
  const tables::MemoryColumnSource& source_;
};

// A worksheet to fill, and the sources a chart maker reads it through.
struct MemoryWorksheet {
  tables::MemoryColumnSource columns;
  MemoryWorksheetView view{columns};
  // The result refers to this worksheet's view, so the worksheet must stay alive while a chart
  // maker uses it.
  ChartSources Sources(std::mt19937* jitter = nullptr, int presentationMode = 0) const {
    return ChartSources{view, columns, presentationMode, jitter};
  }
};

}  // namespace tolvar::graphs::charts::testing
