/*
 * Adapts the window model to the column source interface as a thin read-only layer whose methods
 * pass their questions on to the model.
 */
#pragma once
// The worksheet window's worksheet as the table engine reads it.

#include "frontend/worksheet/model/worksheet_window_model.h"
#include "frontend/worksheet/view/column_source.h"

namespace tolvar::worksheet {

class WorksheetColumnSource final : public ColumnSource {
 public:
  explicit WorksheetColumnSource(const WorksheetWindowModel& model) : model_(model) {}

  std::string WorksheetName() const override;
  std::array<double, 3> MissingCodes() const override;
  std::span<const double> Values(std::int32_t column) const override;
  std::string ColumnType(std::int32_t column) const override;
  std::string ColumnName(std::int32_t column) const override;
  std::int32_t LevelCount(std::int32_t column) const override;
  std::vector<std::string> LevelLabels(std::int32_t column) const override;
  std::string ShownText(std::int32_t column, std::int32_t row) const override;
  bool StoresWords() const override { return true; }
  // Uses the model's own conversion, so a number read through Values comes out as the one the grid
  // formats.
  double TypedValue(double stored) const override { return model_.TypedValue(stored); }

 private:
  // Not owned: the model must outlive this object.
  const WorksheetWindowModel& model_;
};

}  // namespace tolvar::worksheet
