#pragma once
// A worksheet for the crop index dialogue's tests: a season of 36 ten-day periods.

#include <string>
#include <string_view>

#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::climatic::testing {

// Rainfall of three years in X1-X3 (36 periods each), the coefficients 'coef' (12 periods) and
// the evaporation 'evap', free columns X6-X10, parameter columns of 6 ('irrig') and 5 values,
// and a free X13 named as given.
inline worksheet::Worksheet CropDecadeWorksheet(std::string_view lastName = "") {
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(
      {{"", 36}, {"", 36}, {"", 36}, {"coef", 12}, {"evap", 36}, {}, {}, {}, {}, {}, {"irrig", 6}, {"", 5},
       {std::string(lastName), 0}});
  ws.columns[10].values = {2, 4000, 2.5, 0.05, 300, 2.5};
  ws.columns[11].values = {1, 5000, 3, 0.2, 500};
  return ws;
}

}  // namespace tolvar::dialogues::climatic::testing
