// Writing the data set as an ARFF file: text columns that look like classifications become
// nominal attributes, dates are written in the layout "yyyy-MM-dd HH:mm:ss", numbers in the
// shortest text that reads back the same. Names and values that could not be read back
// bare are quoted and escaped.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/arff/arff_format.h"
#include "converter/formats/arff/arff_tokens.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tolvar::converter {
namespace arff {

bool IsFactorLike(const DataColumn& column) {
  if (column.IsFactor()) return false;
  std::size_t present = 0, distinct = 0;
  const auto limit = static_cast<std::size_t>(std::max(column.dataSet->settings.factorLevelLimit, 0));
  if (IsTextKind(column.kind)) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < column.texts.size(); ++i) {
      const std::string_view text = column.texts[i];
      if (text.empty() || text == " ") continue;
      ++present;
      if (seen.insert(conv::AsciiLower(text)).second && seen.size() > limit) return false;
    }
    distinct = seen.size();
  } else {
    std::vector<double> values;
    for (double v : column.numbers)
      if (!column.dataSet->IsMissing(v)) values.push_back(v);
    present = values.size();
    std::sort(values.begin(), values.end());
    for (std::size_t i = 0; i < values.size(); ++i) {
      const bool same = i > 0 && (values[i] == values[i - 1] ||
                                  (values[i - 1] != 0 && std::fabs(values[i] / values[i - 1] - 1) < 1e-12));
      if (!same && ++distinct > limit) return false;
    }
  }
  return distinct >= 2 && distinct <= limit && present >= 1 && 2 * present >= 3 * distinct;
}

}  // namespace arff

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::int32_t kDateLayout = 34;  // "yyyy-mm-dd hh-mm-ss"

std::string FileStem(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return std::string(Utf8Prefix(name, kMaxNameLength));
}

std::string NumberText(double v, double missing) {
  return FormatNumberTextExact(v, DisplayFormat::General, -1, missing);
}

// A spreadsheet day number as the date attribute's text; "?" (and `lost` set) for a day
// before 1600, which has no date text.
std::string DateText(double v, bool& lost) {
  const std::string text = FormatDateText(v, DateStyle{0, kDateLayout});
  if (text != "*") return arff::QuotedWhereNeeded(text);
  lost = true;
  return "?";
}

// The text of one cell, or "?" when it is missing.
std::string CellValue(const DataColumn& column, double v, std::size_t row, const DataSet& ds, bool& dateLost) {
  if (IsTextKind(column.kind)) {
    const std::string_view text = column.texts[row];
    return text.empty() ? "?" : arff::QuotedWhereNeeded(text);
  }
  if (ds.IsMissing(v)) return "?";
  const bool date = column.displayFormat == DisplayFormat::Date;
  if (column.IsFactor()) {
    if (v < 1 || v > column.levelCount) return "?";
    const auto level = static_cast<std::size_t>(v) - 1;
    switch (column.levelKind) {
      case LevelKind::CodesOnly: return NumberText(v, ds.missingValue);
      case LevelKind::LevelValues:
        if (level >= column.levelValues.size()) return "?";
        return date ? DateText(column.levelValues[level], dateLost) : NumberText(column.levelValues[level], ds.missingValue);
      case LevelKind::TextLabels:
        return level < column.labels.size() ? arff::QuotedWhereNeeded(column.labels[level]) : "?";
    }
  }
  return date ? DateText(v, dateLost) : NumberText(v, ds.missingValue);
}

std::string AttributeType(const DataColumn& column) {
  if (column.IsFactor() && column.levelKind == LevelKind::TextLabels) {
    std::string list = " {";
    for (std::size_t i = 0; i < column.labels.size(); ++i) {
      if (i > 0) list += ",";
      list += arff::QuotedWhereNeeded(column.labels[i]);
    }
    return list + "}";
  }
  if (IsTextKind(column.kind)) return " STRING";
  return column.displayFormat == DisplayFormat::Date ? " DATE \"yyyy-MM-dd HH:mm:ss\"" : " NUMERIC";
}

// The value of row `row` in column `column`; a symmetric matrix's column holds the rows
// from its own on, and the rows above it are its mirror image.
double NumberAt(const DataSet& ds, const DataColumn& column, std::size_t row) {
  if (column.kind != ColumnKind::SymmetricColumn) return row < column.numbers.size() ? column.numbers[row] : ds.missingValue;
  const auto own = static_cast<std::size_t>(std::max(column.position - ds.labelColumnCount, 0));
  if (row >= own) return row - own < column.numbers.size() ? column.numbers[row - own] : ds.missingValue;
  const DataColumn* mirror = ds.ColumnAt(static_cast<std::int32_t>(row) + ds.labelColumnCount);
  if (mirror == nullptr || mirror->kind != ColumnKind::SymmetricColumn) return ds.missingValue;
  return own - row < mirror->numbers.size() ? mirror->numbers[own - row] : ds.missingValue;
}

}  // namespace

bool WriteArffFile(ConverterState& state, DataSet& ds, const OutputTarget& target, OutputSink& sink) {
  if (ds.rowCount <= 0 || ds.ColumnCount() <= 0) return false;
  for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) {
    DataColumn& column = *ds.ColumnAt(p);
    if (column.kind == ColumnKind::Text && arff::IsFactorLike(column))
      ConvertTextToFactor(column, false, state.settings.trimTexts);
  }
  const auto line = [&](std::string_view text) {
    for (char c : text) sink.Put(c == '\n' || c == '\r' ? ' ' : c);
    sink.Write(kLineEnd);
  };
  line("%");
  line("% Written by Sheetmill");
  line("%");
  for (const std::string& note : ds.notes) line((note.starts_with(' ') ? "%" : "% ") + note);
  line("%");
  if (ds.name.empty()) ds.name = FileStem(target.path);
  std::string relation = arff::QuotedName(ds.name);
  if (relation.front() != '\'' && relation.front() != '"') relation = "'" + relation + "'";
  line("@RELATION " + relation);
  line("");
  for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) {
    const DataColumn& column = *ds.ColumnAt(p);
    line("@ATTRIBUTE " + arff::QuotedName(column.name) + AttributeType(column));
  }
  line("");
  line("@DATA");
  std::string row;
  std::vector<char> datesLost(static_cast<std::size_t>(ds.ColumnCount()) + 1, 0);
  for (std::int32_t r = 0; r < ds.rowCount; ++r) {
    row.clear();
    const auto k = static_cast<std::size_t>(r);
    for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) {
      const DataColumn& column = *ds.ColumnAt(p);
      if (p > 1) row += ",";
      bool lost = false;
      row += CellValue(column, IsTextKind(column.kind) ? 0.0 : NumberAt(ds, column, k), k, ds, lost);
      if (lost) datesLost[static_cast<std::size_t>(p)] = 1;
    }
    line(row);
  }
  for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p)
    if (datesLost[static_cast<std::size_t>(p)])
      state.Warn(Sprintf("Warning: Dates of column %s before the year 1600 were written as missing!\n",
                         ds.ColumnAt(p)->name.c_str()));
  return sink.ok();
}

}  // namespace tolvar::converter
