#pragma once
// What Gridpad's tests share: worksheet files to open, typing into a window's grid as the
// grid's edit event hands the text over, and what the converter's worksheet reader finds.

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/worksheet/file/worksheet_file.h"
#include "frontend/worksheet/model/worksheet_window_model.h"

namespace tolvar::gridpad::testing {

// A worksheet of 4 columns of 10 values, X1 holding 1, 2, 3; with `matrixOrder` a matrix of
// that order whose bytes count up from 1 (they are carried, never decoded).
inline worksheet::Worksheet SmallWorksheet(std::int32_t matrixOrder = 0) {
  worksheet::WorksheetSizes sizes;
  sizes.strings = 3;
  sizes.stringLength = 12;
  sizes.labelColumns = 2;
  sizes.labelsPerColumn = 6;
  sizes.constants = 3;
  sizes.columns = 4;
  sizes.columnLength = 10;
  sizes.matrixOrder = matrixOrder;
  worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
  ws.title = "Small";
  ws.columns[0].values = {1, 2, 3};
  ws.columns[0].type = worksheet::kVariate;
  if (matrixOrder > 0) {
    ws.matrix.order = matrixOrder;
    ws.matrix.packed.resize(static_cast<std::size_t>(worksheet::PackedMatrixBytes(matrixOrder)));
    for (std::size_t i = 0; i < ws.matrix.packed.size(); ++i) ws.matrix.packed[i] = static_cast<std::uint8_t>(i + 1);
  }
  return ws;
}

// Types `text` into cell (row, col) of grid `grid` and leaves the cell: true when accepted.
inline bool Type(worksheet::WorksheetWindowModel& model, int grid, std::int32_t row, std::int32_t col,
                 std::string_view text) {
  model.SetCurrentGridIndex(grid);
  model.SetEditCell(row, col);
  return model.ValidateCellEdit(text, false);
}

}  // namespace tolvar::gridpad::testing
