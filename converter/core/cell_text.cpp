#include "converter/core/cell_text.h"

#include "converter/core/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <strings.h>

namespace tolvar::converter {

std::string TrimSpaces(std::string_view text, std::size_t limit) {
  text = Utf8Prefix(text, limit);
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  if (end == 0) return text.empty() ? std::string() : std::string(" ");
  std::size_t begin = 0;
  while (text[begin] == ' ') ++begin;
  std::string out;
  out.reserve(end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(text[i]);
  }
  return out;
}

bool IsMissingText(std::string_view text, std::string_view missingText) {
  const std::string trimmed = TrimSpaces(text, kMaxTextLength);
  if (trimmed.empty() || trimmed == " ") return true;
  return trimmed.size() == missingText.size() &&
         strncasecmp(trimmed.data(), missingText.data(), trimmed.size()) == 0;
}

namespace {

std::string ToChars(double value, std::chars_format format, int precision) {
  char buffer[700];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  if (r.ec != std::errc()) return Sprintf("%g", value);
  return std::string(buffer, r.ptr);
}

}  // namespace

// std::to_chars with a precision prints exactly what printf prints in the "C" locale, faster.
std::string FormatNumberText(double value, DisplayFormat format, std::int32_t decimals, double missing,
                             DateStyle date) {
  if (value <= missing) return "*";
  if (!std::isfinite(value)) return Sprintf("%g", value);
  switch (format) {
    case DisplayFormat::SignificantDigits: {
      const double a = std::fabs(value);
      if (decimals > 0 && a > 1e-12 && a < 1e12) {
        const double digits = std::fabs(std::trunc(std::log10(a) + 1));
        if (digits < decimals) return ToChars(value, std::chars_format::general, decimals);
      }
      return ToChars(value, std::chars_format::general, 6);
    }
    case DisplayFormat::Exponent:
      return ToChars(value, std::chars_format::scientific, decimals <= 0 ? 6 : std::min(decimals, 300));
    case DisplayFormat::Fixed:
      return ToChars(value, std::chars_format::fixed, decimals < 0 ? 6 : std::min(decimals, 300));
    case DisplayFormat::Date:
      return FormatDateText(value, date);
    case DisplayFormat::General:
    default:
      return ToChars(value, std::chars_format::general, 6);
  }
}

DateStyle ColumnDateStyle(const DataColumn& column) {
  if (column.dateLayout == 0 && column.dataSet != nullptr)
    return DateStyle{column.dataSet->settings.dateBase, column.dataSet->settings.dateLayout};
  return DateStyle{column.dateBase, column.dateLayout};
}

std::optional<std::string> FactorLevelText(const DataColumn& factor, std::int64_t level) {
  const std::int64_t n = factor.levelCount;
  if (level > n) {
    if (level == n + 1) return std::string("Margin");
    return std::nullopt;
  }
  const double missing = factor.dataSet != nullptr ? factor.dataSet->missingValue : kMissingValue;
  switch (factor.levelKind) {
    case LevelKind::CodesOnly:
      if (level < 1) return std::string("*");
      return Sprintf("%.0f", static_cast<double>(level));
    case LevelKind::LevelValues:
      if (level < 1) return std::string("*");
      if (level > static_cast<std::int64_t>(factor.levelValues.size())) return std::string();
      return FormatNumberText(factor.levelValues[static_cast<std::size_t>(level - 1)], factor.displayFormat,
                              factor.decimals, missing, ColumnDateStyle(factor));
    case LevelKind::TextLabels:
      if (level < 1 || level > static_cast<std::int64_t>(factor.labels.size())) return std::string();
      return std::string(Utf8Prefix(factor.labels[static_cast<std::size_t>(level - 1)], kMaxLabelLength));
  }
  return std::nullopt;
}

std::optional<std::string> GetCellText(const DataSet& dataSet, std::int32_t position, std::int64_t row) {
  if (dataSet.rowCount <= 0) return std::nullopt;
  const DataColumn* column = dataSet.ColumnAt(position);
  if (column == nullptr) return std::nullopt;
  std::int64_t index = row;
  if (column->kind == ColumnKind::SymmetricColumn) {
    const std::int64_t first = column->position - dataSet.labelColumnCount;
    if (row < first) return std::string();
    index = row - first;
  }
  if (index < 0 || index >= column->ValueCount()) return std::nullopt;
  const auto i = static_cast<std::size_t>(index);
  if (IsTextKind(column->kind)) return std::string(Utf8Prefix(column->texts[i], kMaxTextLength));
  const double v = column->numbers[i];
  if (column->kind == ColumnKind::Factor) {
    const std::int64_t code = v > 0 && v < 2147483647.0 ? static_cast<std::int64_t>(v) : 0;
    return FactorLevelText(*column, code);
  }
  return FormatNumberText(v, column->displayFormat, column->decimals, dataSet.missingValue,
                          ColumnDateStyle(*column));
}

}  // namespace tolvar::converter
