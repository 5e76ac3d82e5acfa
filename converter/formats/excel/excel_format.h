#pragma once
// Excel files: plain BIFF2-4 worksheets and BIFF5/BIFF8 workbooks in OLE2 compound files
// are read; BIFF5 ("Book") and BIFF8 ("Workbook") workbooks are written, or a sheet is
// added to an existing workbook (output option /a).

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolvar::converter {

// The Excel family's part of a conversion's state.
struct ExcelState {
  bool traitLayout = false;  // input option /l[=n]: the trait layout, in range n
  std::int32_t traitRangeNumber = 1;
  bool append = false;  // output option /a[=sheet]: add a sheet to an existing workbook
  std::string appendSheet;
  bool traitWriter = false;  // output option /l=n: write the trait layout, n factor columns
  std::int32_t traitColumns = 0;
};
inline ExcelState& ExcelStateOf(ConverterState& state) { return state.Family<ExcelState>(); }

// The family's registry entry.
FormatFamily ExcelFamily();

ReadResult ReadExcelFile(ConverterState& state, const ByteSource& input);
bool WriteExcelFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);

namespace excel {

// One cell as the reader stores it (numbers of date cells already counted from 1900).
struct CellValue {
  std::int32_t row = 0, column = 0;
  bool isText = false;
  double number = 0.0;
  std::string text;
};

struct SheetValues {
  std::string name;  // as the sheet list shows it
  std::vector<CellValue> cells;
};

// Every listed sheet of a workbook with its cells, read as the converter reads them (for
// tests that compare with other programs). Nothing when the file is no readable workbook.
std::optional<std::vector<SheetValues>> ReadAllSheets(ConverterState& state, const ByteSource& input);

// The workbook stream of an Excel file written by the converter or another program:
// "Book" or "Workbook" of a compound file; nothing when there is none.
std::optional<std::vector<std::uint8_t>> WorkbookStream(std::span<const std::uint8_t> file, bool& biff8);

}  // namespace excel
}  // namespace tolvar::converter
