#pragma once
// Texts of cell values and clean cell texts, used by every reader and writer.

#include "converter/core/dataset.h"
#include "converter/core/day_numbers.h"

#include <optional>
#include <string>
#include <string_view>

namespace tolvar::converter {

class ConverterState;

// At most `limit` characters without trailing and leading blanks, inner runs of blanks
// shrunk to one; a text of blanks only keeps one blank.
std::string TrimSpaces(std::string_view text, std::size_t limit);
// Whether TrimSpaces would leave the text as it is (with no limit): a reader then keeps it
// without a copy.
bool IsTrimmed(std::string_view text);

// The texts one column of a reader keeps: a cell holds the first kMaxTextLength characters of
// a text. A column whose texts lost more than blanks to that cut says so once, by name.
class TextCuts {
 public:
  // The first kMaxTextLength characters of `text`; the cut is noted when a character other
  // than a blank follows them.
  std::string_view Keep(std::string_view text);
  // For a reader that finds the cut itself.
  void Note() { cut_ = true; }
  bool cut() const { return cut_; }
  // "Warning: Texts of column X longer than 90 characters were cut!" when a text was cut.
  void Warn(ConverterState& state, std::string_view column) const;

 private:
  bool cut_ = false;
};

// Empty, a single blank, or equal to `missingText` (the /x= text) without regard to case.
bool IsMissingText(std::string_view text, std::string_view missingText);

// The text of one number in a display format; values at or below `missing` give "*".
std::string FormatNumberText(double value, DisplayFormat format, std::int32_t decimals, double missing,
                             DateStyle date = {});

// FormatNumberText(...).size(), without making the text of the usual numbers.
std::size_t FormatNumberTextLength(double value, DisplayFormat format, std::int32_t decimals, double missing,
                                   DateStyle date = {});

// As FormatNumberText, except that a value shown in significant digits (the general and
// significant-digits formats) whose text would read back as another double is given in the
// shortest text that reads back the same, in the same style: what text output writes.
std::string FormatNumberTextExact(double value, DisplayFormat format, std::int32_t decimals, double missing,
                                  DateStyle date = {});

// FormatNumberTextExact into `out` (room for kExactNumberChars) for the common cases of the
// general and significant-digits formats; 0 for the others.
inline constexpr std::size_t kExactNumberChars = 40;
std::size_t ExactNumberChars(double value, DisplayFormat format, std::int32_t decimals, double missing, char* out);

// The shortest text that reads back as the same double (at most 17 significant digits):
// fixed or exponent form, whichever is shorter.
std::string ShortestNumberText(double value);

bool HasLineBreak(std::string_view text);
// Each line break (CR LF, CR or LF), and each tab when `tabs`, as a blank.
std::string BreaksAsBlanks(std::string_view text, bool tabs);
// The warning of a writer whose lines cannot hold a line break inside a text.
void WarnOfBlankedLineBreaks(ConverterState& state, std::string_view column);

// The date style a column is formatted with (a column without a layout takes the settings').
DateStyle ColumnDateStyle(const DataColumn& column);

// Level i of a factor: its label, level value or code; nothing when the level does not
// exist ("Margin" is the level after the last).
std::optional<std::string> FactorLevelText(const DataColumn& factor, std::int64_t level);

// The text of one cell; nothing when the column or row does not exist.
std::optional<std::string> GetCellText(const DataSet& dataSet, std::int32_t position, std::int64_t row);

}  // namespace tolvar::converter
