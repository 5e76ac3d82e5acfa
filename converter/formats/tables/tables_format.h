#pragma once
// Tables for reading and printing: a web page (".htm", ".html") or a Rich Text Format
// document (".rtf") of one table, a bold header row of column names over one row per data
// row, with column widths in proportion to each column's longest text.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <string>
#include <vector>

namespace tolvar::converter {

FormatFamily TablesFamily();

bool WriteHtmlTable(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);
bool WriteRtfTable(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);

namespace tables {

inline constexpr long kTableWidthTwips = 8640;

// The texts of a table: the header row (the column names) and one row per data row, and each
// column's measure (its longest text, at least 1, plus 2).
struct TableTexts {
  std::vector<std::vector<std::string>> rows;  // rows[0] is the header row
  std::vector<long> measures;
  long total = 0;
};
TableTexts CollectTableTexts(const DataSet& dataSet);

}  // namespace tables

}  // namespace tolvar::converter
