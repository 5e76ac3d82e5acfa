#pragma once
// The worksheet of the multiple regression tests: X1 to X5 hold 10 values (X4 is named "Rain",
// X5 "Yield"), X6 is shorter (6 values), X7 "Fit" and X8 are empty, X9 holds 10 values (the
// weights), X10 to X14 are empty. `response` and `terms` are the model the server records
// (header value 9 and the term columns kept with the matrix, which the worksheet then has room
// for): none by default.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::statistics::testing {

inline worksheet::Worksheet RegressionWorksheet(std::int32_t response = 0, std::initializer_list<int> terms = {}) {
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"", 10},
                                                                     {"", 10},
                                                                     {"", 10},
                                                                     {"Rain", 10},
                                                                     {"Yield", 10},
                                                                     {"", 6},
                                                                     {"Fit", 0},
                                                                     {"", 0},
                                                                     {"", 10},
                                                                     {"", 0},
                                                                     {"", 0},
                                                                     {"", 0},
                                                                     {"", 0},
                                                                     {"", 0}},
                                                                    terms.size() > 0 ? 14 : 0);
  ws.header[9] = response;
  if (terms.size() > 0) {
    std::string record(1, static_cast<char>(32 + terms.size()));  // the count, then the columns
    for (const int column : terms) record += static_cast<char>(32 + column);
    ws.matrix.formedFrom = record;
  }
  return ws;
}

}  // namespace tolvar::dialogues::statistics::testing
