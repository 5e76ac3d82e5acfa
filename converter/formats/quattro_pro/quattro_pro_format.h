#pragma once
// Quattro Pro notebooks (".qpw"): the notebook stream "NativeContent_MAIN" of a compound
// file. The Excel reader finds the stream and hands its bytes to this reader, which reads
// the sheet list, the shared strings and the cells of the chosen sheet.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"
#include "converter/formats/excel/excel_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvar::converter {

// The family's registry entry. Its input type is reached only through a compound file.
FormatFamily QuattroProFamily();

ReadResult ReadQuattroProFile(ConverterState& state, const ByteSource& input);

namespace quattro_pro {

// One cell as the reader keeps it (the spreadsheet readers share the form).
using Cell = excel::CellValue;

// The cells of the sheet at `sheetIndex` in the notebook's sheet list (for tests that
// compare with other programs); nothing when the stream is no readable notebook.
std::optional<std::vector<Cell>> ReadSheetCells(ConverterState& state, const ByteSource& stream,
                                                std::int32_t sheetIndex);

}  // namespace quattro_pro
}  // namespace tolvar::converter
