// Column names, timestamps and date columns of fetched data.
#include "odbcpull/core/odbc_dataset.h"

#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"

#include <cstdlib>

namespace tolvar::odbcpull {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '%' || c == '[' ||
         c == ']' || c == '_';
}

// The number at `at`, read as a decimal integer up to the first non-digit; `end` after it.
long ReadNumber(std::string_view text, std::size_t at, std::size_t* end) {
  // At most nine digits are taken, so the value stays below 1,000,000,000 and fits a 32-bit long.
  // With no digit at `at` the result is 0 and `end` equals `at`.
  long value = 0;
  std::size_t i = at;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - at < 9) value = value * 10 + (text[i++] - '0');
  if (end) *end = i;
  return value;
}

}  // namespace

std::string MakeOdbcIdentifier(std::string_view raw, converter::ConverterSettings& settings) {
  std::string name = converter::TrimSpaces(raw, kMaxOdbcNameLength);
  if (name.empty() || name == " ") return converter::MakeDefaultColumnName(settings, 0);
  const char first = name.front();
  // Judged on the name as fetched, before cleaning turns other characters into "_"; "1st" becomes
  // "%1st".
  const bool prefix = (first >= '0' && first <= '9') || first == '[' || first == ']' || first == '_';
  // Bytes beyond ASCII (a character of several bytes) become one "_" each run.
  std::string cleaned;
  for (char c : name) cleaned.push_back(IsNameCharacter(c) ? c : '_');
  if (cleaned.size() > static_cast<std::size_t>(kMaxOdbcNameLength)) cleaned.resize(kMaxOdbcNameLength);
  if (prefix) {
    cleaned.insert(cleaned.begin(), '%');
    // The added "%" can make 33 characters, so the last one is dropped again.
    if (cleaned.size() > static_cast<std::size_t>(kMaxOdbcNameLength)) cleaned.resize(kMaxOdbcNameLength);
  }
  std::string collapsed;
  for (char c : cleaned)
    if (!(c == '_' && !collapsed.empty() && collapsed.back() == '_')) collapsed.push_back(c);
  const auto p = collapsed.find('[');
  const auto q = collapsed.find(']');
  // Without a "[" no "]" can be paired, so "a]b" becomes "a_b".
  if (p == std::string::npos) {
    for (char& c : collapsed)
      if (c == ']') c = '_';
  } else if (q == std::string::npos) {
    // "a[1" is closed as "a[1]"; a name already 32 long has no room for that and loses its "["
    // instead.
    if (collapsed.size() < static_cast<std::size_t>(kMaxOdbcNameLength)) collapsed.push_back(']');
    else collapsed[p] = '_';
  } else if (p + 1 == q || q + 1 == p) {
    collapsed.erase(std::min(p, q), 2);
  } else {
    // A reversed pair is swapped and whatever follows the closing bracket is dropped: "a]1[b"
    // becomes "a[1]b", then "a[1]".
    if (q < p) std::swap(collapsed[p], collapsed[q]);
    collapsed.resize(std::max(p, q) + 1);
  }
  // Tested last, because collapsing can leave just "_": "--" becomes "__", then "_", and takes a
  // default name.
  if (collapsed == "_" || collapsed.empty()) return converter::MakeDefaultColumnName(settings, 0);
  return collapsed;
}

// Checks the form alone: "2024-13-40" passes here, and ParseTimestampText turns such a date into
// the missing value.
bool LooksLikeTimestamp(std::string_view text) {
  if (text.size() < 10 || text.size() > 19) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 4 || i == 7) {
      if (c != '-') return false;
    } else if (i == 10) {
      if (c != ' ') return false;
    } else if (i == 13 || i == 16) {
      if (c != ':') return false;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  // Cut after the hours or after a separator is no timestamp.
  return text.size() == 10 || text.size() == 16 || text.size() == 19;
}

double ParseTimestampText(std::string_view text, double missing) {
  if (text.empty() || text.front() == '*') return missing;
  std::size_t end = 0;
  const long year = ReadNumber(text, 0, nullptr);
  const long month = text.size() > 5 ? ReadNumber(text, 5, nullptr) : 0;
  const long day = text.size() > 8 ? ReadNumber(text, 8, &end) : 0;
  double hours = 0, minutes = 0, seconds = 0;
  if (end < text.size() && text[end] == ' ') {
    hours = static_cast<double>(ReadNumber(text, end + 1, &end));
    if (end < text.size() && text[end] == ':') {
      minutes = static_cast<double>(ReadNumber(text, end + 1, &end));
      if (end < text.size() && text[end] == ':') seconds = std::strtod(std::string(text.substr(end + 1)).c_str(), nullptr);
    }
  }
  const double d = converter::DayNumberFromDate(static_cast<int>(day), static_cast<int>(month), static_cast<int>(year),
                                                0, missing);
  // Returned before the time is added, so the result stays exactly equal to `missing`.
  if (d == missing) return missing;
  // The time becomes a fraction of a day: 18:45:00 gives (45 / 60 + 18) / 24 = 0.78125.
  return d + ((seconds / 60 + minutes) / 60 + hours) / 24;
}

bool ConvertTextToDates(converter::DataColumn& column) {
  if (column.kind != converter::ColumnKind::Text) return false;
  const double missing = column.dataSet != nullptr ? column.dataSet->missingValue : converter::kMissingValue;
  // The numbers are complete before the column is touched, so running out of memory while building
  // them leaves it an intact text column.
  std::vector<double> values(column.texts.size(), missing);
  for (std::size_t i = 0; i < column.texts.size(); ++i) values[i] = ParseTimestampText(column.texts[i], missing);
  column.texts = converter::TextValues();
  column.numbers = std::move(values);
  column.kind = converter::ColumnKind::Variate;
  column.displayFormat = converter::DisplayFormat::Date;
  column.dateBase = 0;
  column.dateLayout = 34;
  column.itemSize = 25;
  converter::MarkColumnChanged(column, true);
  return true;
}

}  // namespace tolvar::odbcpull
