#pragma once
// The worksheet of the general linear models dialogue's tests: X1 to X3 variates (X3 named
// Weight), X4 a shorter variate, X5 a factor of 3 levels and X6 one of 2, all of 10 rows; X7 to
// X20 empty (or `empty` columns). With `recorded` the worksheet records X1 as the response and the model of the
// worked example (X2, X7-X12, X1), as after the server fitted it.

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"

namespace tolvar::dialogues::statistics::glm::testing {

inline worksheet::Worksheet GlmSample(bool recorded = false, std::int32_t empty = 14) {
  worksheet::Worksheet ws =
      TermWorksheet({Variate(), Variate(), Variate("Weight"), Variate(), Factor(3), Factor(2)}, empty, 10);
  ws.columns[3].values.resize(6);
  // Matrices up to order 20, so that the worksheet keeps the columns a model was formed from.
  constexpr std::int32_t kOrder = 20;
  ws.entry(worksheet::ElementKind::Matrix) = {kOrder, kOrder, 0, (kOrder + 1) * (kOrder + 2) / 2 * 5, 5, 0};
  if (recorded) {
    ws.header[9] = 1;
    ws.matrix.formedFrom = std::string(1, static_cast<char>(32 + 8));
    for (const int column : {2, 7, 8, 9, 10, 11, 12, 1}) ws.matrix.formedFrom += static_cast<char>(32 + column);
  }
  return ws;
}

}  // namespace tolvar::dialogues::statistics::glm::testing
