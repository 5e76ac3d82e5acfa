#pragma once
// The pieces of the Excel workbook reader: the workbook globals, one sheet's cells, the
// choice of sheet and range from the command line, and the date formats.

#include "converter/core/format_registry.h"
#include "converter/core/sheet_range.h"
#include "converter/formats/excel/biff_records.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolvar::converter {
class ConverterState;
}

namespace tolvar::converter::excel {

// Largest workbook stream read: as large as the largest the writer makes.
inline constexpr std::uint64_t kMaxWorkbookStreamBytes = 141'926'400;

// The number formats and XF records of a workbook, enough to tell which cells hold dates
// and times.
class DateFormats {
 public:
  void AddFormat(std::uint16_t key, std::string_view text);
  void AddFormatInOrder(std::string_view text) { AddFormat(nextKey_++, text); }
  void AddXf(std::uint16_t formatKey) { xfs_.push_back(formatKey); }
  bool HasXfs() const { return !xfs_.empty(); }
  CellDateForm FormOf(std::uint16_t key) const;
  CellDateForm FormOfXf(std::uint16_t xf) const { return xf < xfs_.size() ? FormOf(xfs_[xf]) : CellDateForm::None; }
  bool IsDateXf(std::uint16_t xf) const { return FormOfXf(xf) != CellDateForm::None; }

 private:
  std::unordered_map<std::uint16_t, CellDateForm> formats_;
  std::vector<std::uint16_t> xfs_;
  std::uint16_t nextKey_ = 0;
};

// What a number format text shows: a date where it has the letters y or d (or m without h
// and s), a time where it has h or s (also elapsed, in brackets), counted outside quotes,
// other brackets and escapes, and only where such letters outnumber the digit placeholders.
CellDateForm DateFormOfFormatText(std::string_view format);

// Days between the 1904 and the 1900 day counts of the same date.
inline constexpr double k1904DayOffset = 1462.0;

// Between a day counted from 1904 and a spreadsheet day number: 1462 apart, and one day
// more before 1 March 1900, as the 1904 count has no 29 February 1900 (the same mirror as
// the day count's, core/day_numbers.h).
inline double DayFrom1904(double day) {
  const double counted = day + k1904DayOffset;
  return counted < 60 ? counted - 1 : counted;
}
inline double DayTo1904(double day) { return (day < 60 ? day + 1 : day) - k1904DayOffset; }

struct Workbook {
  BiffVersion version = BiffVersion::Biff8;
  bool plain = false;  // a BIFF2-4 worksheet file: no globals, one sheet
  std::span<const std::uint8_t> stream;
  SheetSelection selection;  // the worksheets and named ranges
  std::vector<std::string> sharedStrings;
  DateFormats dates;
  bool date1904 = false;
  std::uint16_t codePage = 1252;
  bool codePageWarned = false;
  bool passwordProtected = false;
};

// Reads the globals of a BIFF5 or BIFF8 workbook stream up to their EOF. Ends the
// conversion (ConversionAbort, exit codes 11 to 15) where the globals are unreadable, among
// them a shared-string table that cannot be read to its last string. `file` names the file.
void ReadWorkbookGlobals(Workbook& book, ConverterState& state, std::string_view file = "the workbook");

// Records shared by the globals and the sheets of plain files.
void ReadFormatRecord(Workbook& book, const Record& record);
void ReadXfRecord(Workbook& book, const Record& record);
void NoteCodePage(Workbook& book, ConverterState& state, std::uint16_t codePage);
// PASSWORD and FILEPASS: true when the value says the file is protected.
bool IsProtectionRecord(const Record& record);

// One sheet's cells as they are read, before they go into a cell grid.
struct SheetCell {
  std::uint16_t row = 0, column = 0;
  CellKind kind = CellKind::Empty;
  std::uint8_t biff2Format = 0;  // BIFF2 without XF records: the format in the cell's attributes
  std::uint16_t xf = 0;
  double number = 0.0;  // a number cell's value, or a text cell's index into the texts
  std::uint32_t TextIndex() const { return static_cast<std::uint32_t>(number); }
};
static_assert(sizeof(SheetCell) == 16, "a sheet holds millions of cells");

// One sheet's cells: in a cell grid when they go there as they are read, otherwise in a list.
struct SheetCells {
  std::optional<CellGrid> grid;
  std::vector<SheetCell> cells;
  std::vector<std::string> texts;
  std::vector<bool> textCut;  // of each text: it lost more than blanks to the characters a cell holds
  std::vector<CellNote> notes;
  // The grid bounds: from DIMENSIONS, or the default grid of 65,536 rows and 256 columns.
  std::int32_t firstRow = 0, lastRow = 65535, firstColumn = 0, lastColumn = 255;
  UsedRange used{INT32_MAX, INT32_MAX, -1, -1};
  bool passwordProtected = false;
  bool notASheet = false;  // the position holds no BOF record
  ReadingStop stop;        // where and why the reading ended before the sheet's EOF record
};

// Reads the records of the sheet at `position` from its BOF to its EOF. Problems inside
// the sheet end the reading and keep the cells read so far (`stop` says where and why); an empty or invalid
// DIMENSIONS record ends the conversion (exit code 10). With `intoGrid` the cells of a
// workbook's sheet go into the grid as they are read (a plain file's formats and date system
// may follow its cells: its cells go into the list).
SheetCells ReadSheetCells(Workbook& book, std::size_t position, ConverterState& state, bool intoGrid = false);

// What a number cell's format shows.
CellDateForm CellDateFormOf(const Workbook& book, const SheetCell& cell);
// The value a number cell of the form given has after the workbook's date system is taken
// into account.
double CellNumber(const Workbook& book, CellDateForm form, double number);
inline double CellNumber(const Workbook& book, const SheetCell& cell) {
  return CellNumber(book, CellDateFormOf(book, cell), cell.number);
}

// Chooses a worksheet or named range from the sheet argument (see the command line);
// returns the chosen index (a sheet, or sheet count + a named range).
std::int32_t ChooseSheet(const SheetSelection& selection, std::string argument, bool traitLayout,
                         std::int32_t traitNumber);
// Reads a range argument such as "B2:D20" into the selection's bounds.
void ParseRangeArgument(std::string_view argument, SheetSelection& selection);


}  // namespace tolvar::converter::excel
