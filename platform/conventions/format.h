#pragma once
// The old runtime's formatting function: a value through a pattern or a named format, for the
// worksheet display formats, table cells, axis labels and dialogue texts. The output never
// depends on the process locale: "." is the decimal point, "," the thousands separator, and
// date names are English (see dates.h for the fixed date forms).

#include <string>
#include <string_view>

namespace tolvar::conv {

// A number through a pattern.
//
// Named formats (any case): "General Number" (as CStr), "Currency" ("£1,234.57",
// "-£1,234.57"), "Fixed" ("1234.57"), "Standard" ("1,234.57"), "Percent" ("12.35%"),
// "Scientific" ("1.23E+03"), "Yes/No", "True/False", "On/Off" (the first word for any value
// but 0), and the date forms "General Date", "Long Date", "Medium Date", "Short Date",
// "Long Time", "Medium Time", "Short Time" (the value taken as a date serial).
// An empty pattern gives CStr(value).
//
// Number patterns, up to four sections separated by ";" (positive; negative; zero; null —
// an empty or missing negative section uses the first with a minus sign in front, an empty
// or missing zero section the first; the section is chosen by the value before rounding):
//   0      a digit, or 0 where the number has none ("00.0" on 1.25 gives "01.3");
//   #      a digit, or nothing (Format(0, "###") = "", Format(0.5, "#.##") = ".5");
//          digits beyond the integer places all come out at the first one;
//   .      the decimal point, always written when present (Format(30, "###.#") = "30.");
//   ,      between integer places: thousands separators ("#,##0.00" on 1234.567 gives
//          "1,234.57"); right before the point or the end of the integer places: divide by
//          1000 for each such comma ("#,##0," on 1234567 gives "1,235");
//   %      multiply by 100 and write "%";
//   E+ E- e+ e-  exponent form after digit places: the mantissa keeps as many integer digits
//          as the pattern has integer places (none gives "0.123E+5"-style fractions), the
//          exponent as many digits as its "0" places (at least one); E+ always writes the
//          sign, E- only a minus;
//   "text" and \c   literal text; any other character is written as it stands.
// Rounding is half away from zero on the value's 15 significant digits
// (Format(2.675, "0.00") = "2.68").
// Patterns holding date parts (d m y h n s w q c, see FormatDate) take the value as a date
// serial. NaN and infinities give CStr's text. Throws std::overflow_error when a date pattern
// meets a value outside the date range.
std::string Format(double value, std::string_view pattern);

// A text through a pattern: a text that reads as a number (ParseNumber) or else as a date
// (ParseDate) is formatted as that value; any other text, and any text under an empty
// pattern, is returned unchanged.
std::string Format(std::string_view text, std::string_view pattern);

// What a pattern shows for a null value: the literal text of its fourth section, else "".
std::string FormatNull(std::string_view pattern);

}  // namespace tolvar::conv
