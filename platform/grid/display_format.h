#pragma once
// A number through a user's display format pattern ("###.##", "0.00", ...), as cells show it.
// A pattern of digits alone never leaves a bare decimal point or nothing at all: "###.#" shows
// 9 as "9" and 0 as "0", "###" shows 0 as "0".

#include <functional>
#include <string>
#include <string_view>

namespace tolvar::grid {

std::string FormatForDisplay(double value, std::string_view format);

// What a cell shows of `text` when only texts for which `fits` holds can be seen whole: a
// number (ParseNumber) that does not fit is rounded to fewer decimals ("24.5555555555556" to
// "24.556"), then written in exponent form with fewer digits ("-3.4E+38"), and at last shown as
// "###" (as many marks as fit), never with its leading digits cut off. Any other text, and a
// number that fits, comes back as it is.
std::string FitNumberText(std::string_view text, const std::function<bool(std::string_view)>& fits);

}  // namespace tolvar::grid
