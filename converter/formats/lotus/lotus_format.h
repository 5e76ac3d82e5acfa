#pragma once
// Lotus 1-2-3 worksheets of the WKS/WK1 family (BOF versions 0x0404 to 0x0406) are read;
// a file holds one sheet, so the sheet and range arguments play no part.

#include "converter/core/format_registry.h"
#include "converter/formats/lotus/lotus_records.h"

#include <optional>
#include <variant>
#include <vector>

namespace tolvar::converter {

// The family's registry entry.
FormatFamily LotusFamily();

ReadResult ReadLotusFile(ConverterState& state, const ByteSource& input);

namespace lotus {

// The cells of a Lotus worksheet as the reader takes them (for tests that compare with
// other programs), or the error that ends the reading.
struct LotusCells {
  Bounds declared;
  std::vector<Cell> cells;
  RecordsEnd end;
};
std::variant<LotusCells, ReadError> ReadLotusCells(const ByteSource& input);

}  // namespace lotus
}  // namespace tolvar::converter
