#pragma once
// Quattro worksheets (".wq1", BOF version 0x5120) and Quattro notebooks (BOF versions
// 0x1001 and 0x1002, and the notebook stream of a compound file) are read, with the sheet
// and range arguments and the sheet listing; WQ1 worksheets are written.

#include "converter/core/format_registry.h"
#include "converter/formats/lotus/lotus_records.h"

#include <string_view>
#include <variant>
#include <vector>

namespace tolvar::converter {

// The family's registry entry.
FormatFamily QuattroFamily();

ReadResult ReadQuattroFile(ConverterState& state, const ByteSource& input);
bool WriteQuattroFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);

namespace quattro {

inline constexpr std::uint16_t kWq1Version = 0x5120;
inline constexpr std::int32_t kMaxWq1Rows = 8192;

// A file's sheets, named ranges and cells (of every sheet), or the error that ends the reading.
struct Notebook {
  bool wq1 = false;
  SheetSelection selection;
  std::vector<lotus::Cell> cells;
  lotus::Bounds declared;
  lotus::RecordsEnd end;
};
std::variant<Notebook, ReadError> ReadNotebook(const ByteSource& input, std::string_view sourceName);

// The sheet argument's choice: a sheet index, or the sheet count plus a named range's.
std::int32_t ChooseSheet(const SheetSelection& selection, std::string_view argument);

}  // namespace quattro
}  // namespace tolvar::converter
