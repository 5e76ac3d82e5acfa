#pragma once
// Reading numbers from texts, keeping numbers read within the data set's range, and dBase
// date fields.

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvar::converter {

class ConverterState;
class DataColumn;

// The number at the start of a text, after leading white space, as the C library's
// string-to-real conversion reads it in the "C" locale, except that infinities, NaN and
// hexadecimal forms are not numbers (they cannot be stored in the worksheet file).
struct LeadingNumber {
  bool found = false;       // some digits were read
  bool outOfRange = false;  // the magnitude overflows a double
  double value = 0.0;
  std::size_t end = 0;      // index of the first character after the number
};
LeadingNumber ReadLeadingNumber(std::string_view text);

// The numbers of one column that a reader could not keep as they were: above the largest
// value the data set holds (9.99999e307; +Inf too) they are set to it, at or below its
// missing value (-1e307; -Inf too) or past the range of a real they are missing.
class RangeChanges {
 public:
  double Keep(double value);
  double Keep(const LeadingNumber& number);
  // The warning lines, naming the column; none when nothing changed.
  void Warn(ConverterState& state, std::string_view column) const;

 private:
  long capped_ = 0;
  long lost_ = 0;
};

// The texts of one column that a reader could not take as the column's values and read as
// missing (or, where said, otherwise): counted, the first kept (printable ASCII, "?" for any
// other byte) to be shown.
class UnreadValues {
 public:
  void Note(std::string_view text);
  // The warning line, naming the column, saying what the texts are not (`notWhat`: "not
  // dates written YYYYMMDD"), showing the first and what they were read as (`readAs`); none
  // when every text was read.
  void Warn(ConverterState& state, std::string_view column, std::string_view notWhat,
            std::string_view readAs = "missing") const;

 private:
  long count_ = 0;
  std::string example_;
};

// The values of one date field of eight digits YYYYMMDD (dBase) as spreadsheet day numbers:
// blanks or zeros are missing; a text that is no such date is missing too, and said.
// `MakeDateColumn` makes the field's column show them as dates.
void MakeDateColumn(DataColumn& column);
class DateFieldValues {
 public:
  double Read(std::string_view field, double missing);
  // The warning line, naming the column and the first text that was no date.
  void Warn(ConverterState& state, std::string_view column) const;

 private:
  UnreadValues invalid_;
};

// Reads a text as a number in text-to-number mode `mode` (0 to 4, input option /t).
// An empty text gives `missing` and leaves `changed` alone; otherwise `changed` (when
// given) is set when the text was altered to be read or was not a clean number.
double ParseNumberText(std::string_view text, double missing, int mode, bool* changed);

}  // namespace tolvar::converter
