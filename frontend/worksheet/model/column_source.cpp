/*
 * Answers a reader's questions about the worksheet by forwarding them to the window model, so the
 * values stay in the model and nothing is cached here.
 */
#include "frontend/worksheet/model/column_source.h"

namespace tolvar::worksheet {

std::string WorksheetColumnSource::WorksheetName() const { return model_.HasWorksheet() ? model_.FilePath() : ""; }

std::array<double, 3> WorksheetColumnSource::MissingCodes() const { return model_.Data().missingCodes; }

// GetDataArray throws for a negative number or one past the last column, so the range is tested
// first and the caller gets an empty span. The span views the model's own values and is valid only
// until they are resized.
std::span<const double> WorksheetColumnSource::Values(std::int32_t column) const {
  if (column < 1 || static_cast<std::size_t>(column) > model_.Data().columns.size()) return {};
  return model_.GetDataArray(column);
}

std::string WorksheetColumnSource::ColumnType(std::int32_t column) const { return model_.GetElementType(3, column); }
std::string WorksheetColumnSource::ColumnName(std::int32_t column) const { return model_.GetColumnName(column); }
std::int32_t WorksheetColumnSource::LevelCount(std::int32_t column) const { return model_.GetNoOfFactorLevels(column); }

std::vector<std::string> WorksheetColumnSource::LevelLabels(std::int32_t column) const {
  const std::string joined = model_.GetFactorValues(column);
  std::vector<std::string> labels;
  if (joined.empty()) return labels;
  std::size_t start = 0;
  // With "Low\r\nHigh" the first end is 3, so start becomes 5; the next search finds nothing and
  // the rest is the last label.
  for (;;) {
    const std::size_t end = joined.find("\r\n", start);
    labels.push_back(joined.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return labels;
}

std::string WorksheetColumnSource::ShownText(std::int32_t column, std::int32_t row) const {
  return model_.CellText(column, row);
}

}  // namespace tolvar::worksheet
