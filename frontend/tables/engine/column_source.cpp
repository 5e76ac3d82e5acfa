/*
 * Supplies column values to the table engine and implements the in-memory worksheet. A DataView
 * passes stored numbers straight through unless the source stores words; then it converts a column
 * on first request and reuses that copy. The in-memory lookups go by column number and answer an
 * unknown one with an empty result or 0, so callers need no check beforehand.
 */
#include "frontend/tables/engine/column_source.h"

#include <cmath>

#include "platform/conventions/numbers.h"

namespace tolvar::tables {

std::span<const double> DataView::Column(std::int32_t column) const {
  const std::span<const double> stored = source_->Values(column);
  if (!source_->StoresWords()) return stored;
  // Only a column not met before is converted. Map entries stay in place as others are added, so
  // spans handed out earlier remain valid.
  const auto [at, added] = typed_->try_emplace(column);
  if (added) {
    at->second.reserve(stored.size());
    for (const double v : stored) at->second.push_back(source_->TypedValue(v));
  }
  return at->second;
}

std::string MemoryColumnSource::ShownText(std::int32_t column, std::int32_t row) const {
  const double v = DataView::At(Values(column), row);
  // Only NaN differs from itself; here it marks a row outside the column, shown as empty text.
  if (v != v) return {};
  const auto codes = MissingCodes();
  if (v == codes[0]) return "*";
  if (v == codes[1]) return "**";
  if (v == codes[2]) return "***";
  const std::string type = ColumnType(column);
  if (type == "F") {
    const auto labels = LevelLabels(column);
    // The value is rounded before the range test: 2 gives the second label, while 0 or a level
    // beyond the labels is shown as a number.
    const double level = std::nearbyint(v);
    if (level >= 1 && level <= static_cast<double>(labels.size())) return labels[static_cast<std::size_t>(level) - 1];
  }
  return conv::CStr(v);
}

MemoryColumnSource::Column& MemoryColumnSource::AddFactor(std::int32_t number, std::string columnName,
                                                          std::vector<double> values,
                                                          std::vector<std::string> labels) {
  // An existing column with this number is replaced.
  Column& c = columns[number];
  c = Column{std::move(values), "F", std::move(columnName), std::move(labels)};
  return c;
}

MemoryColumnSource::Column& MemoryColumnSource::AddVariate(std::int32_t number, std::string columnName,
                                                           std::vector<double> values) {
  Column& c = columns[number];
  c = Column{std::move(values), "V", std::move(columnName), {}};
  return c;
}

std::span<const double> MemoryColumnSource::Values(std::int32_t column) const {
  const auto it = columns.find(column);
  return it == columns.end() ? std::span<const double>() : std::span<const double>(it->second.values);
}

std::string MemoryColumnSource::ColumnType(std::int32_t column) const {
  const auto it = columns.find(column);
  return it == columns.end() ? std::string() : it->second.type;
}

std::string MemoryColumnSource::ColumnName(std::int32_t column) const {
  const auto it = columns.find(column);
  return it == columns.end() ? std::string() : it->second.name;
}

std::int32_t MemoryColumnSource::LevelCount(std::int32_t column) const {
  const auto it = columns.find(column);
  return it == columns.end() ? 0 : static_cast<std::int32_t>(it->second.labels.size());
}

std::vector<std::string> MemoryColumnSource::LevelLabels(std::int32_t column) const {
  const auto it = columns.find(column);
  return it == columns.end() ? std::vector<std::string>() : it->second.labels;
}

}  // namespace tolvar::tables
