#pragma once
// Reading numbers from texts.

#include <cstddef>
#include <string_view>

namespace tolvar::converter {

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

// Reads a text as a number in text-to-number mode `mode` (0 to 4, input option /t).
// An empty text gives `missing` and leaves `changed` alone; otherwise `changed` (when
// given) is set when the text was altered to be read or was not a clean number.
double ParseNumberText(std::string_view text, double missing, int mode, bool* changed);

}  // namespace tolvar::converter
