#pragma once
// The record stream of the Lotus family (Lotus WKS/WK1, Quattro WQ1 and the Quattro
// notebooks): every record is a 16-bit type, a 16-bit body length (little-endian) and the
// body. Shared by the Lotus and the Quattro readers: the records, the cells they hold, and
// the building of a data set from the cells of one sheet.

#include "converter/core/format_registry.h"
#include "converter/core/sheet_range.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter {
class ConverterState;
}

namespace tolvar::converter::lotus {

namespace rec {
inline constexpr std::uint16_t kBof = 0;
inline constexpr std::uint16_t kEof = 1;
inline constexpr std::uint16_t kRange = 6;
inline constexpr std::uint16_t kName = 11;
inline constexpr std::uint16_t kInteger = 13;
inline constexpr std::uint16_t kNumber = 14;
inline constexpr std::uint16_t kLabel = 15;
inline constexpr std::uint16_t kFormula = 16;
inline constexpr std::uint16_t kString = 51;
inline constexpr std::uint16_t kPassword = 75;
inline constexpr std::uint16_t kSheetStart = 202;
inline constexpr std::uint16_t kSheetEnd = 203;
inline constexpr std::uint16_t kSheetName = 204;
}  // namespace rec

// More cells than this in a declared range end the conversion (exit code 9).
inline constexpr std::uint64_t kMaxDeclaredCells = 19'999'999;

struct Record {
  std::uint16_t type = 0;
  std::span<const std::uint8_t> body;
  std::int64_t offset = 0;  // of the record's type word
};

// Walks the records from the start of the file. A record whose header or body runs past
// the end of the file stops the walk with `truncated()` set.
class RecordStream {
 public:
  explicit RecordStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::optional<Record> Next();
  bool truncated() const { return truncated_; }
  std::int64_t offset() const { return static_cast<std::int64_t>(at_); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool truncated_ = false;
};

std::uint16_t U16(std::span<const std::uint8_t> body, std::size_t at);
double F64(std::span<const std::uint8_t> body, std::size_t at);

// A text of a LABEL or STRING body from `at` to the end: bytes ending in a zero byte (Lotus
// and the notebooks) or, where `counted`, also a count byte followed by that many bytes
// (Quattro DOS), with or without a zero byte after them (this program writes one).
// Windows-1252 in the file, UTF-8 returned.
std::string BodyText(std::span<const std::uint8_t> body, std::size_t at, bool counted);

// Whether a number read from a cell is kept: not a NaN, finite and above the missing value.
bool KeepsNumber(double value);

// One cell as read. A number that is not kept is an Empty cell (it still marks its place).
struct Cell {
  std::int32_t sheet = 0, row = 0, column = 0;
  CellKind kind = CellKind::Empty;
  double number = 0.0;
  std::string text;
};

// Where the fields of the cell records lie in one layout of the family.
struct CellLayout {
  std::size_t columnAt, rowAt, valueAt;
  std::size_t labelTextAt;   // after the alignment prefix
  std::size_t stringTextAt;  // STRING: the formula's text value
  bool sheetInColumn;        // the column word's high byte is the sheet number
  bool countedTexts;         // texts may begin with their length (see BodyText)
};
inline constexpr CellLayout kLotusLayout{1, 3, 5, 6, 5, false, false};
inline constexpr CellLayout kWq1Layout{1, 3, 5, 6, 5, false, true};
inline constexpr CellLayout kNotebookLayout{0, 2, 6, 7, 7, true, false};

// The cell of a cell record (INTEGER, NUMBER, LABEL, FORMULA, and STRING when `strings`);
// nothing for another record. Returns false in `complete` when the body is shorter than the
// record's fields.
std::optional<Cell> ReadCell(const Record& record, const CellLayout& layout, bool strings, bool& complete);

// The bounds of a RANGE record (column, row, column, row); the columns' high bytes masked
// off when the layout keeps the sheet there.
struct Bounds {
  std::int32_t firstColumn = 0, firstRow = 0, lastColumn = -1, lastRow = -1;
  std::uint64_t Cells() const;
  bool Contains(std::int32_t row, std::int32_t column) const {
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
  }
};
Bounds ReadBounds(const Record& record, bool sheetInColumn);

// A reader's error with the file's name and the byte where it was found.
ReadError BadFile(std::string_view kind, std::string_view name, std::string_view what, std::int64_t offset);

// Where a worksheet's records end. A file that ends before its EOF record was cut short:
// before its first cell record it is refused ("ends inside its header"); after it, the cells
// read are kept and the cut is said as the warning of a reading that stopped (`ReadingStop`),
// naming the byte and the last cell read.
class RecordsEnd {
 public:
  // The walk found no further record: the end of the bytes, or a record that runs past it.
  void WalkEnded(const RecordStream& records) {
    stoppedAt_ = records.offset();
    runsPast_ = records.truncated();
  }
  void CellRead(const Cell& cell) {
    last_ = cell;
    anyCell_ = true;
  }
  void EofRead() { eof_ = true; }
  // The error of a file that ends before its EOF record and its first cell.
  std::optional<ReadError> CutInHeader(std::string_view kind, const ByteSource& input) const;
  // The warning of a file that ends after its first cell, before its EOF record. `name`
  // names the file.
  void WarnCut(ConverterState& state, std::string_view kind, std::string_view name, const Bounds& declared) const;

 private:
  Cell last_;
  bool anyCell_ = false, eof_ = false, runsPast_ = false;
  std::int64_t stoppedAt_ = 0;
};

// Builds the state's current data set from the cells of one sheet, within the selection's
// bounds (the sheet's names row, kinds and suffixes as every spreadsheet reader does);
// false when no data set was built. `formatCode` 2 is Lotus, 8 Quattro.
bool BuildDataSet(ConverterState& state, SheetSelection& selection, std::string_view sourceName,
                  const std::vector<Cell>& cells, int formatCode);

}  // namespace tolvar::converter::lotus
