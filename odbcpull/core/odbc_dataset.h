#pragma once
// The program's rules over the converter's data set: names of fetched columns, the
// timestamp texts that make a text column a date column, and the limits of a fetch.

#include "converter/core/dataset.h"
#include "platform/conventions/number_word.h"

#include <string>
#include <string_view>

namespace tolvar::odbcpull {

inline constexpr int kMaxResultColumns = 250;
inline constexpr int kMaxOdbcNameLength = 32;
inline constexpr int kMaxOdbcTextLength = 80;  // characters of a fetched text value
inline constexpr std::int64_t kMaxCells = 2'000'000;
// The largest magnitude a worksheet number word keeps; fetched numbers beyond it are clipped
// to it, either sign, once with one warning.
inline constexpr double kLargestOdbcValue = worksheet::kLargestWorksheetNumber;

// A fetched column's name as a worksheet column name: blanks trimmed, at most 32 characters
// of letters, digits, "%", "[", "]" and "_", "%" before a first digit, bracket or "_", runs
// of "_" made one, brackets paired; an empty name (or "_") takes the next default name.
std::string MakeOdbcIdentifier(std::string_view name, converter::ConverterSettings& settings);

// True when the text has the form yyyy-mm-dd, optionally followed by " hh:mm" and ":ss".
bool LooksLikeTimestamp(std::string_view text);
// The spreadsheet day number of a timestamp text, with the time as its fraction; `missing`
// for an empty text, a text starting with "*" or an impossible date (years 100 to 1599 too).
double ParseTimestampText(std::string_view text, double missing);
// Turns a text column into a date column (display format date, layout 34); false for a
// column that is not text.
bool ConvertTextToDates(converter::DataColumn& column);

}  // namespace tolvar::odbcpull
