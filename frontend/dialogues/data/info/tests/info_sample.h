#pragma once
// A worksheet with all five element kinds in use, for the Worksheet information tests: strings
// S1 and S3 of 3, label column L1 of 2 (the labels of factor X2), constants K1, K2 and K4 of 4,
// data columns X1, X2, X4 and X5 of 6 (X1 locked by the user, X4 by the system and one of the
// matrix's columns, X5 both), and a matrix of order 3 formed from X1, X4 and X5 in an area of 4.

#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::testing {

inline worksheet::Worksheet InfoSample() {
  worksheet::Worksheet ws = WorksheetWithColumns(
      {{"Height", 12, 1}, {"Site", 12, 0, worksheet::kFactor}, {"", 0}, {"Rain", 12, 2}, {"", 8, 3}, {"", 0}});
  ws.title = "Rainfall trial";
  ws.strings[0] = "Rainfall at three sites";
  ws.strings[2] = "2026";
  ws.labelColumns[0].labels = {"north", "south"};
  ws.columns[1].degreesOfFreedom = 1;
  for (double& v : ws.columns[1].values) v = v > 6 ? 2 : 1;
  ws.links.push_back({{worksheet::ElementKind::Column, 2}, {worksheet::ElementKind::LabelColumn, 1}});
  ws.constants[0] = 3.5;
  ws.constants[1] = -1;
  ws.constants[3] = 1e6;
  ws.missingCodes = {-9999.0, 1.1, -8888.0};
  ws.entry(worksheet::ElementKind::Matrix).count = 4;
  ws.matrix.order = 3;
  ws.matrix.formedFrom = std::string(" ") + char(32 + 1) + char(32 + 4) + char(32 + 5);
  ws.matrix.packed.assign(static_cast<std::size_t>(worksheet::PackedMatrixBytes(3)), 0);
  return ws;
}

}  // namespace tolvar::dialogues::testing
