#pragma once
// The cell store of the spreadsheet readers and the extraction of a sheet range into a
// data set: which rows and columns hold data, where the names and descriptions are, and
// what kind each column is.

#include "converter/core/dataset.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter {

class ConverterState;

enum class CellKind : std::uint8_t { Empty = 0, Number = 1, Text = 2 };

// What a number cell's format shows: the number, a date, a date with its time of day, or a
// time alone.
enum class CellDateForm : std::uint8_t { None = 0, Date = 1, DateTime = 2, Time = 3 };

// One cell of a grid column: its row, what it holds, and its number or the place of its text
// in the grid's texts.
struct CellSlot {
  std::int32_t row = 0;
  CellKind kind = CellKind::Empty;
  CellDateForm dateForm = CellDateForm::None;
  bool cut = false;  // a text that lost more than blanks to the characters a cell holds
  double value = 0.0;
};
static_assert(sizeof(CellSlot) == 16, "a sheet holds millions of cells");

// One sheet's cells within the grid bounds, kept column by column in row order. Only the
// cells put are stored: memory and time follow the cells a sheet holds, not the area between
// them (cells at A1 and IV65536 cost two cells).
class CellGrid {
 public:
  static constexpr std::int32_t kDefaultRows = 32768;
  static constexpr std::int32_t kDefaultColumns = 256;

  CellGrid(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t rows, std::int32_t columns);
  static CellGrid Default() { return CellGrid(0, 0, kDefaultRows, kDefaultColumns); }

  // Room for `cells` cells in `column`, for a reader that has counted (or estimated) them.
  void Reserve(std::int32_t column, std::size_t cells);
  void ReserveTexts(std::size_t texts) { texts_.reserve(texts); }
  // For a reader that learns where its cells end after putting them: the grid ends after
  // `rows` rows and `columns` columns (never more than it had), which hold every cell put.
  void Narrow(std::int32_t rows, std::int32_t columns) {
    rows_ = std::clamp(rows, 0, rows_);
    columns_ = std::clamp(columns, 0, columns_);
  }
  // False (and nothing stored) for a cell outside the grid. A cell put again replaces the one
  // before.
  bool PutNumber(std::int32_t row, std::int32_t column, double value, CellDateForm dateForm = CellDateForm::None);
  // A text is cut to the characters a cell holds; `cut` says that the reader cut it before.
  bool PutText(std::int32_t row, std::int32_t column, std::string text, bool cut = false);
  // For a reader that keeps its texts in a list of its own, each already cut to what a cell
  // holds: the grid takes the list over, and a cell names its text by its place in it.
  void TakeTexts(std::vector<std::string> texts) { texts_ = std::move(texts); }
  bool PutTakenText(std::int32_t row, std::int32_t column, std::uint32_t text, bool cut);
  // The slot of a cell (an empty one for a cell inside the grid that holds nothing), or
  // nullptr outside the grid.
  const CellSlot* At(std::int32_t row, std::int32_t column) const;
  // The cells of a column in row order (none for a column without cells).
  std::span<const CellSlot> Cells(std::int32_t column) const;
  double Number(const CellSlot& slot) const { return slot.value; }
  const std::string& Text(const CellSlot& slot) const { return texts_[static_cast<std::size_t>(slot.value)]; }

  std::int32_t firstRow() const { return firstRow_; }
  std::int32_t firstColumn() const { return firstColumn_; }

 private:
  struct Column {
    std::int32_t column = 0;
    // Put in row order, as the readers mostly put them; sorted on the first look-up otherwise.
    mutable std::vector<CellSlot> cells;
    mutable bool ordered = true;
  };
  bool Inside(std::int32_t row, std::int32_t column) const;
  const Column* Find(std::int32_t column) const;
  Column& FindOrAdd(std::int32_t column);
  void Put(std::int32_t column, const CellSlot& slot);
  static void Order(const Column& column);

  std::int32_t firstRow_, firstColumn_, rows_, columns_;
  std::vector<Column> cellColumns_;  // by column number
  std::size_t lastPut_ = 0;               // the column the last cell went into
  std::vector<std::string> texts_;
};

struct CellNote {
  std::int32_t row = 0, column = 0;
  std::int32_t objectId = 0;
  std::string text;
};

struct SheetEntry {
  std::string name;  // at most 60 characters
  std::int32_t streamPosition = 0;
  std::int32_t sheetNumber = 0;
};

struct NamedRangeEntry {
  std::string name;
  std::int32_t sheetNumber = 0;
  std::int32_t firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
};

struct SheetSelection {
  std::vector<SheetEntry> sheets;
  std::vector<NamedRangeEntry> namedRanges;
  std::int32_t chosenIndex = 0;  // a sheet, or sheets.size() + a named range
  std::int32_t namesRowOffset = 0;
  std::int32_t firstColumn = 0, firstRow = 0, lastColumn = 65535, lastRow = 65535;
  std::int32_t headerMode = 0;  // 0 decide, 1 names row, 2 no names row
  bool skipEmptyRows = false;
  bool titleRow = false;
  bool traitLayout = false;

  void AddSheet(std::string_view name, std::int32_t position, std::int32_t number);
  void AddNamedRange(std::string_view name, std::int32_t sheet, std::int32_t firstColumn, std::int32_t firstRow,
                     std::int32_t lastColumn, std::int32_t lastRow);
};

struct UsedRange {
  std::int32_t firstRow = 0, firstColumn = 0, lastRow = -1, lastColumn = -1;
};

// Spreadsheet column letters of a column counted from 0: A..Z, AA..ZZ, AAA and on.
std::string ColumnLetters(std::int32_t column);

// Builds the state's current data set from the chosen range; false when no data set was
// built. `formatCode` 5 is Excel, 2, 8 and 34 the Lotus and Quattro family.
bool ExtractSheetRange(ConverterState& state, SheetSelection& selection, std::string_view sourceName,
                       const CellGrid& grid, const std::vector<CellNote>& notes, UsedRange used, int formatCode);

// Input option /w: prints the sheet list ("File:", "Sheets:", the sheet names, "Named
// Ranges:", the range names), writes it to the state's sheet list file when the driver
// named one, and marks the run as ended.
void ListSheets(ConverterState& state, const SheetSelection& selection, std::string_view sourceName);
// Prints a list of a file's sheets or pages (input option /w), writes it to the list file when
// one was named, and ends the run after the reading.
void ShowSheetList(ConverterState& state, std::string_view list);

// Applies the "!" part of a names-cell note (labels, level values or level order).
bool ApplyFactorNote(DataColumn& factor, std::string_view note);

}  // namespace tolvar::converter
