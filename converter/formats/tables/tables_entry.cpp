// The table writers' registry entry, and what the two writers share: the cell texts and the
// column measures.
#include "converter/core/cell_text.h"
#include "converter/formats/tables/tables_format.h"

#include <algorithm>
#include <cmath>

namespace tolvar::converter {
namespace tables {
namespace {

// A cell's text: a factor's code, level value or label (empty for a missing code or one
// beyond its levels), a text, or a number in the column's format (a time with its
// milliseconds); empty where a column has no value.
std::string CellText(const DataSet& ds, std::int32_t position, std::int64_t row) {
  const DataColumn& c = *ds.ColumnAt(position);
  if (c.IsFactor()) {
    if (row >= c.ValueCount()) return {};
    const double code = c.numbers[static_cast<std::size_t>(row)];
    const double levels = c.levelKind == LevelKind::TextLabels    ? static_cast<double>(c.labels.size())
                          : c.levelKind == LevelKind::LevelValues ? static_cast<double>(c.levelValues.size())
                                                                  : static_cast<double>(c.levelCount);
    if (code <= ds.missingValue || code < 1 || std::floor(code) > levels) return {};
  } else if (!IsTextKind(c.kind) && !IsNumericKind(c.kind)) {
    return {};
  } else if (c.displayFormat == DisplayFormat::Date && !IsTextKind(c.kind) && c.kind != ColumnKind::SymmetricColumn) {
    // A time is shown with its milliseconds, where it has them, in the column's layout.
    if (row >= c.ValueCount()) return {};
    DateStyle style = ColumnDateStyle(c);
    style.secondFractions = true;
    return FormatNumberText(c.numbers[static_cast<std::size_t>(row)], c.displayFormat, c.decimals, ds.missingValue,
                            style);
  }
  // Every row of a symmetric matrix's plain columns has its value.
  return GetCellText(ds, position, row).value_or(std::string());
}

}  // namespace

TableTexts CollectTableTexts(const DataSet& dataSet) {
  TableTexts t;
  const std::int32_t columns = dataSet.ColumnCount();
  t.rows.assign(static_cast<std::size_t>(dataSet.rowCount) + 1, std::vector<std::string>(static_cast<std::size_t>(columns)));
  t.measures.assign(static_cast<std::size_t>(columns), 1);
  for (std::int32_t p = 1; p <= columns; ++p) {
    const auto k = static_cast<std::size_t>(p - 1);
    t.rows[0][k] = dataSet.ColumnAt(p)->name;
    for (std::int64_t r = 0; r < dataSet.rowCount; ++r) t.rows[static_cast<std::size_t>(r) + 1][k] = CellText(dataSet, p, r);
    long longest = 1;
    for (const auto& row : t.rows) longest = std::max(longest, static_cast<long>(Utf8Length(row[k])));
    t.measures[k] = longest + 2;
    t.total += t.measures[k];
  }
  return t;
}

}  // namespace tables

FormatFamily TablesFamily() {
  return {"tables",
          {},
          {{FileType::HtmlTable, {".htm", ".html"}, 2048, WriteHtmlTable, "Write HTML File - could not open file %.100s\n"},
           {FileType::RtfTable, {".rtf"}, 2048, WriteRtfTable, "Write Rich Text File - could not open file %.100s\n"}},
          {}};
}

}  // namespace tolvar::converter
