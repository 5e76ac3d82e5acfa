#pragma once
// The worksheet the polynomial terms tests work on.

#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::testing {

// X1 a variate of 10 values, X2 a factor of four levels, X3 'dose', X4 locked and empty, X5 to
// X8 empty, X9 the four levels' values, X10 weights, X11 a variate of 4 values, X12 a factor of
// five levels; L1 four labels.
inline worksheet::Worksheet PolynomialWorksheet() {
  worksheet::Worksheet ws = WorksheetWithColumns({{"", 10},
                                                                      {"", 12, 0, worksheet::kFactor},
                                                                      {"dose", 10},
                                                                      {"", 0, 1},
                                                                      {"", 0},
                                                                      {"", 0},
                                                                      {"", 0},
                                                                      {"", 0},
                                                                      {"", 4},
                                                                      {"", 12},
                                                                      {"", 4},
                                                                      {"", 15, 0, worksheet::kFactor}});
  ws.columns[1].degreesOfFreedom = 3;
  ws.columns[11].degreesOfFreedom = 4;
  ws.labelColumns[0].labels = {"low", "mid", "high", "top"};
  return ws;
}

}  // namespace tolvar::dialogues::testing
