// The value label tables of a Stata file and the labelled factors made from them. The old
// layout (releases up to 106) holds 16-bit values and 8-character labels; the new one
// (108 and 110) a length, the name, offsets into a text block and 32-bit values.
#include "converter/core/byte_cursor.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/text_format.h"
#include "converter/formats/sas/field_text.h"
#include "converter/formats/stata/stata_format.h"

#include <algorithm>
#include <cmath>

namespace tolvar::converter::stata {
namespace {

constexpr const char* kIllegalTable = "Error: Illegal label table in Stata file!\n";
constexpr const char* kIllegalCount = "Error: Illegal number of labels in Stata file!\n";

std::string LabelText(std::string_view raw) {
  return std::string(Utf8Prefix(FieldText(raw), kMaxValueLabelLength));
}

// One table of the old layout; false for a table cut short (its name kept when it was read).
bool ReadOldTable(ByteCursor& in, LabelTable& table) {
  std::uint16_t count;
  std::string_view name;
  if (!in.U16(count) || !in.Bytes(10, name)) return false;
  table.name = FieldText(name);
  if (in.left() / 10 < count) return false;
  for (std::uint16_t k = 0; k < count; ++k) {
    std::int16_t v = 0;
    in.I16(v);
    table.values.push_back(v);
  }
  for (std::uint16_t k = 0; k < count; ++k) {
    std::string_view label;
    in.Bytes(8, label);
    table.labels.push_back(LabelText(label));
  }
  return true;
}

enum class TableEnd { Read, Stop, Cut };

// One table of the new layout; `Cut` for a table cut short (its name kept when it was read).
TableEnd ReadNewTable(std::string& problem, ByteCursor& in, std::size_t nameField, LabelTable& table) {
  std::int32_t length;
  std::string_view name;
  if (!in.I32(length)) return TableEnd::Cut;
  if (length == 0) return TableEnd::Stop;
  if (length < 0 || length > kMaxLabelTableLength) {
    problem = kIllegalTable;
    return TableEnd::Stop;
  }
  if (!in.Bytes(nameField + 3, name)) return TableEnd::Cut;
  table.name = FieldText(name.substr(0, nameField));
  std::span<const std::uint8_t> body;
  if (!in.Take(static_cast<std::uint32_t>(length), body)) return TableEnd::Cut;
  ByteCursor t(body, in.bigEndian());
  std::int32_t count, textLength;
  if (!t.I32(count) || !t.I32(textLength)) {
    problem = kIllegalTable;
    return TableEnd::Stop;
  }
  if (count <= 0 || count > kMaxLabelCount) {
    problem = kIllegalCount;
    return TableEnd::Stop;
  }
  // Offsets, values and the text block must lie inside the table.
  const auto n = static_cast<std::size_t>(count);
  if (textLength < 0 || t.left() < 8 * n || t.left() - 8 * n < static_cast<std::size_t>(textLength)) {
    problem = kIllegalTable;
    return TableEnd::Stop;
  }
  std::span<const std::uint8_t> offsets, values, text;
  t.Take(4 * n, offsets);
  t.Take(4 * n, values);
  t.Take(static_cast<std::uint32_t>(textLength), text);
  const std::string_view block(reinterpret_cast<const char*>(text.data()), text.size());
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t at = LoadU32(offsets.data() + 4 * k, in.bigEndian());
    if (at >= block.size()) {
      problem = kIllegalTable;
      return TableEnd::Stop;
    }
    table.values.push_back(static_cast<std::int32_t>(LoadU32(values.data() + 4 * k, in.bigEndian())));
    table.labels.push_back(LabelText(block.substr(at)));
  }
  return TableEnd::Read;
}

}  // namespace

std::vector<LabelTable> ReadLabelTables(std::span<const std::uint8_t> bytes, std::size_t at, bool bigEndian,
                                        int release, std::string& problem, std::optional<std::string>& cutTable) {
  std::vector<LabelTable> tables;
  ByteCursor in(bytes, bigEndian);
  in.Seek(at);
  const std::size_t nameField = release == 110 ? 33 : 9;
  while (!in.AtEnd()) {
    LabelTable table;
    const TableEnd end = release >= 108            ? ReadNewTable(problem, in, nameField, table)
                         : ReadOldTable(in, table) ? TableEnd::Read
                                                   : TableEnd::Cut;
    if (end == TableEnd::Cut) cutTable = table.name;
    if (end != TableEnd::Read) break;
    tables.push_back(std::move(table));
  }
  return tables;
}

LabelledVariable::LabelledVariable(const LabelTable& table) : table_(&table), seen_(table.values.size(), false) {
  for (std::size_t e = 0; e < table.values.size(); ++e) entries_.emplace(table.values[e], e);
}

bool LabelledVariable::Note(double value) {
  const auto found = entries_.find(value);
  if (found == entries_.end()) {
    unlabelled_ = value;
    return false;
  }
  seen_[found->second] = true;
  return true;
}

bool LabelledVariable::Label(ConverterState& state, DataColumn& column) {
  // The column holds each value it holds once while it is labelled (the factor's levels and
  // the labels' verdict depend on which values it holds, not on how often or where); its
  // own values are put back.
  std::vector<double> held;
  for (std::size_t e = 0; e < seen_.size(); ++e)
    if (seen_[e]) held.push_back(table_->values[e]);
  if (unlabelled_) held.push_back(*unlabelled_);
  std::vector<double> own = std::move(column.numbers);
  column.numbers = held;
  std::vector<ValueLabel> labels;
  labels.reserve(table_->values.size());
  for (std::size_t e = 0; e < table_->values.size(); ++e) labels.push_back({table_->values[e], table_->labels[e]});
  // The levels are the sorted distinct values, whatever the input option /u says.
  DataSet& dataSet = *column.dataSet;
  const bool sorted = dataSet.settings.sortLabels;
  dataSet.settings.sortLabels = true;
  const bool factor = LabelNumericColumn(state, column, labels);
  dataSet.settings.sortLabels = sorted;
  column.numbers = std::move(own);
  codes_ = std::move(held);
  std::sort(codes_.begin(), codes_.end());
  codes_.erase(std::unique(codes_.begin(), codes_.end()), codes_.end());
  return factor;
}

double LabelledVariable::Code(double value) const {
  return static_cast<double>(std::lower_bound(codes_.begin(), codes_.end(), value) - codes_.begin() + 1);
}

}  // namespace tolvar::converter::stata
