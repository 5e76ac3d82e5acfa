/*
 * Measures filled columns to set their display width and shortens names to the length allowed. The
 * width depends on the values, so SetColumnWidth must run after the cells and labels are in place.
 */
#include "converter/formats/splus/splus_columns.h"

#include <algorithm>
#include <cmath>

namespace tolvar::converter::splus {

int NumberDigits(const DataColumn& column) {
  int digits = 0;
  for (double x : column.numbers) {
    // Missing cells are those at or below the missing value; zero has no finite logarithm.
    if (x <= column.dataSet->missingValue || x == 0.0) continue;
    const double a = std::fabs(x);
    // 1234.5 has log10 3.09 and gives 4; 0.002 has -2.69 and gives 3.
    if (a >= 1e-10 && a <= 1e10) digits = std::max(digits, static_cast<int>(std::fabs(std::trunc(std::log10(a)))) + 1);
    else digits = std::max(digits, 12);
  }
  return digits;
}

void SetColumnWidth(DataColumn& column, int digitExtra, int labelExtra) {
  int width = std::max(3, static_cast<int>(Utf8Length(column.name)) + 2);
  if (IsTextKind(column.kind)) {
    std::size_t longest = 0;
    for (std::size_t i = 0; i < column.texts.size(); ++i) longest = std::max(longest, Utf8Length(column.texts[i]));
    column.levelCount = static_cast<std::int32_t>(longest);
    width = std::max(width, std::min(static_cast<int>(longest) + 2, kMaxTextLength));
  } else if (column.IsFactor()) {
    if (column.levelKind == LevelKind::TextLabels) {
      std::size_t longest = 0;
      for (const std::string& label : column.labels) longest = std::max(longest, Utf8Length(label));
      column.labelWidth = static_cast<std::int32_t>(longest);
      // With `labelExtra` 3, a longest label of 30 asks for 33 and gets 20.
      width = std::max(width, std::min(static_cast<int>(longest) + labelExtra, 20));
    }
  } else if (column.displayFormat != DisplayFormat::Date) {
    width = std::max(width, std::min(NumberDigits(column) + digitExtra, 20));
  }
  column.width = width;
}

std::string ColumnName(std::string_view name) {
  std::string s(Utf8Prefix(name, kMaxNameLength));
  if (s.size() > 1 && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace tolvar::converter::splus
