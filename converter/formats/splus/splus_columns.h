#pragma once
// What the S-PLUS readers (binary data files and text dumps) share: the class names, the
// origin of dates and the widths they give their columns.

#include "converter/core/dataset.h"

#include <string>
#include <string_view>

namespace tolvar::converter::splus {

inline constexpr int kOriginDay = 1, kOriginMonth = 1, kOriginYear = 1960;

// Characters of the integer part of the widest number: |trunc(log10 |x|)| + 1 for
// 1e-10 <= |x| <= 1e10, and 12 once a nonzero value lies outside that range.
int NumberDigits(const DataColumn& column);

// The column's width: at least 3 and the name's length + 2; a numeric column's digits +
// `digitExtra` (at most 20), a text column's longest text + 2 (at most 90, also its
// `levelCount`), a labelled factor's longest label + `labelExtra` (at most 20, also its
// `labelWidth`). Dates and bare factors need no more.
void SetColumnWidth(DataColumn& column, int digitExtra, int labelExtra);

// The name of a column as S-PLUS writes it: its first 40 characters without one trailing
// "." (when longer than one character).
std::string ColumnName(std::string_view name);

}  // namespace tolvar::converter::splus
