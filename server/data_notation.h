#pragma once
// Values in the data notation of ENTer: numbers ("." as decimal point, optional exponent),
// "*", "**" and "***" for the three missing-value codes, references to values already in
// the worksheet (Xn, Kn), and regular sequences:
//   (1]4) gives 1 2 3 4;  (2]8!2) gives 2 4 6 8;  2(1]3) gives 1 1 2 2 3 3;
//   (1]3)2 gives 1 2 3 1 2 3;  a group may hold any list: 3(1 5).
// Values are separated by blanks or commas.

#include "frontend/worksheet/file/worksheet.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace tolvar::standin {

// Throws CommandError for notation it cannot read, a sequence that never reaches its end,
// or more than `maximumCount` values.
std::vector<double> ParseDataValues(std::string_view text, const worksheet::Worksheet& ws, std::size_t maximumCount);

}  // namespace tolvar::standin
