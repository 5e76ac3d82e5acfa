// The worksheet substream of the Excel writer: a names row (or the field-trial header
// layout) and one row per data row, in blocks of 32 rows with ROW, DBCELL and INDEX
// records; numbers as RK and MULRK records where they fit.
#include "converter/core/day_numbers.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/biff_read.h"
#include "converter/formats/excel/biff_write.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tolvar::converter::excel {
namespace {

// Turns a sheet plan into one finished run of records, held in memory until its place in the
// workbook is known. For each row, RowCells fills a list of cells from the plan and WriteCells
// turns that list into records, so the two run as a pair and share the list. Space for INDEX is
// set aside near the start and filled in at the end, since it holds positions that exist only once
// the rows are written. Those positions count from the start of the sheet, so PlaceSheet has to
// add the sheet's final offset afterwards.
constexpr std::uint32_t kRowsPerBlock = 32;
// Compared with the list before its closing bracket is added, so the longest list that is kept
// takes 960 bytes.
constexpr std::size_t kMaxNoteList = 959;
constexpr std::size_t kMaxNoteBeforeDescription = 920;

struct OutCell {
  enum class Kind { Blank, Number, Text } kind = Kind::Blank;
  std::uint16_t column = 0;
  std::uint16_t xf = 0;
  double number = 0.0;
  // A view, not a copy: it points into the plan, the data set or the writer's owned strings, which
  // must stay unchanged until the row's records are written.
  std::string_view text;
  std::string_view of;  // the column whose text it is
};

// The RK form of a value that has one (read back as exactly the same value).
std::optional<std::uint32_t> RkValue(double v) {
  constexpr std::uint64_t kLow34 = (std::uint64_t{1} << 34) - 1;
  constexpr double kLargestRkInteger = 536870911.0;
  const auto bits = std::bit_cast<std::uint64_t>(v);
  if ((bits & kLow34) == 0) return static_cast<std::uint32_t>(bits >> 32);
  if (v >= 0 && v <= kLargestRkInteger && v == std::floor(v)) return static_cast<std::uint32_t>(v) * 4 + 2;
  const double hundred = v * 100.0;
  const auto bits100 = std::bit_cast<std::uint64_t>(hundred);
  // Multiplying by 100 can round, so dividing back must return v exactly or the form is refused.
  // For 0.1 the product is 10.0, whose upper half 0x40240000 becomes 0x40240001.
  if ((bits100 & kLow34) == 0 && hundred / 100.0 == v) return static_cast<std::uint32_t>(bits100 >> 32) | 1u;
  if (hundred >= 0 && hundred <= kLargestRkInteger && hundred == std::floor(hundred) && hundred / 100.0 == v)
    return static_cast<std::uint32_t>(hundred) * 4 + 3;
  return std::nullopt;
}

// The value index of row `row` in a column (columns of a symmetric matrix start lower).
std::optional<std::size_t> ValueIndex(const DataSet& ds, const DataColumn& c, std::int64_t row) {
  std::int64_t index = row;
  // With one label column, the symmetric column at position 3 starts at row 2: row 2 reads value
  // 0, while row 1 gives -1 and so no value.
  if (c.kind == ColumnKind::SymmetricColumn) index = row - (c.position - ds.labelColumnCount);
  if (index < 0 || index >= c.ValueCount()) return std::nullopt;
  return static_cast<std::size_t>(index);
}

class SheetWriter {
 public:
  SheetWriter(const SheetPlan& plan, Flavour flavour, TextEncoder& text, SharedStringTable* strings,
              ConverterState& state)
      : plan_(plan), flavour_(flavour), text_(text), strings_(strings), state_(state),
        offset_(plan.trait ? 1 : 0),
        headerRows_(plan.trait ? static_cast<std::uint32_t>(plan.keys.size()) + 5 : 1),
        rows_(headerRows_ + static_cast<std::uint32_t>(plan.dataSet->rowCount)),
        columns_(static_cast<std::uint16_t>(plan.columns.size() + offset_)) {}

  BuiltSheet Run();

 private:
  bool biff8() const { return flavour_ == Flavour::Biff8; }
  void Fixed();
  void RowCells(std::uint32_t row);
  void DataCells(std::uint32_t dataRow);
  // Empty text adds no cell at all; a caller that wants an empty cell to exist has to push a Blank
  // itself.
  void AddText(std::uint16_t column, std::string_view text) {
    if (!text.empty()) cells_.push_back({OutCell::Kind::Text, column, plan_.styles.textXf, 0.0, text, {}});
  }
  // Keeps a temporary string alive for the current row and returns a view of it. The view holds
  // only while the vector does not reallocate, which the reserve in RowCells ensures.
  std::string_view Own(std::string text) {
    owned_.push_back(std::move(text));
    return owned_.back();
  }
  void WriteCells(std::uint32_t row);
  void FlushRkRun(std::uint32_t row);
  // Leaves the record open so that the caller can append the value; the caller must then close it
  // with End, using the position returned in at.
  void CellHeader(std::uint16_t type, std::uint32_t row, std::uint16_t column, std::uint16_t xf, std::size_t& at) {
    at = out_.Begin(type);
    PutU16(out_.bytes, row);
    PutU16(out_.bytes, column);
    PutU16(out_.bytes, xf);
  }
  double WorkbookDay(double day, std::size_t j);
  bool BeforeFirstDay(double workbookDay) const { return workbookDay < (plan_.date1904 ? 0.0 : 1.0); }
  std::string HeaderName(const DataColumn& c) const;
  std::string Note(const DataColumn& c, bool& dropped) const;
  void Notes();
  void Window();

  const SheetPlan& plan_;
  Flavour flavour_;
  TextEncoder& text_;
  SharedStringTable* strings_;
  ConverterState& state_;
  const std::uint16_t offset_;
  const std::uint32_t headerRows_, rows_;
  const std::uint16_t columns_;
  Records out_;
  std::vector<OutCell> cells_;
  std::vector<std::string> owned_;
  // Columns are not stored: entry k belongs to column runFirst_ + k, so a run may hold only
  // neighbouring columns.
  std::vector<std::pair<std::uint16_t, std::uint32_t>> run_;  // pending RK cells: XF, RK value
  std::uint16_t runFirst_ = 0;
  bool notesDropped_ = false;
  std::vector<char> earlyDates_;  // per column: a date before the workbook's first day
};

// A spreadsheet day number as the workbook counts its days: from 1904 they are 1462 fewer.
// A date before the first day the workbook can show (1 January 1900 or 1904) keeps its number
// on that count (a reader of this program gets it back), which spreadsheets show as no date.
double SheetWriter::WorkbookDay(double day, std::size_t j) {
  const DataColumn& c = *plan_.columns[j];
  // A time layout may hold a plain time of day, which has no date to shift: 0.5 stays 0.5, while
  // 1463.5 becomes 1.5 in a workbook that counts from 1904.
  if (IsTimeLayout(c.dateLayout)) return plan_.date1904 && day > k1904DayOffset ? day - k1904DayOffset : day;
  if (plan_.date1904) day = DayTo1904(day);
  if (BeforeFirstDay(day)) {
    // Sized on the first early date, so the vector stays empty when there is none. Later calls ask
    // for the same size and keep the marks already set.
    earlyDates_.resize(plan_.columns.size(), 0);
    earlyDates_[j] = 1;
  }
  return day;
}

// Can run once per writer, because the record buffer is moved into the result at the end.
BuiltSheet SheetWriter::Run() {
  // Rounds up: 32 rows need one block and 33 need two. There is at least one header row, so the
  // subtraction cannot wrap.
  const std::size_t blocks = (rows_ - 1) / kRowsPerBlock + 1;
  if (biff8()) out_.Add(0x0809, {0x0600, 0x0010, 0x0DBB, 0x07CC, 0, 0, 6, 0});
  else out_.Add(0x0809, {0x0500, 0x0010, 0x0D64, 0x07CA});
  BuiltSheet built;
  built.indexAt = out_.size();
  // Reserves exactly the INDEX record: a 4-byte header, the fixed part and one position per block.
  // The size must match what is filled in below, or the records after it would be overwritten or
  // misread.
  out_.bytes.resize(out_.size() + 4 + (biff8() ? 16 : 12) + 4 * blocks, 0);
  Fixed();
  const std::size_t defColWidth = out_.size();
  out_.Add(0x0055, {8});
  auto colInfo = [&](std::uint16_t column, std::int32_t width, std::uint16_t xf) {
    // The clamp keeps the product within 16 bits: width 8 gives 9 * 256 = 2304, and the largest,
    // 254, gives 65280.
    out_.Add(0x007D, {column, column, static_cast<std::uint16_t>((std::clamp(width, 0, 254) + 1) * 256), xf, 0, 0});
  };
  if (plan_.trait) colInfo(0, 20, plan_.styles.textXf);
  for (std::size_t j = 0; j < plan_.columns.size(); ++j)
    colInfo(static_cast<std::uint16_t>(j + offset_), plan_.columns[j]->width, plan_.styles.columnXf[j]);
  // BIFF8 takes the row count as two 16-bit halves, low half first, so 65536 rows are written as 0
  // and 1. The other flavour has a single 16-bit word for it.
  if (biff8()) out_.Add(0x0200, {0, 0, static_cast<std::uint16_t>(rows_ & 0xFFFF), static_cast<std::uint16_t>(rows_ >> 16), 0, columns_, 0});
  else out_.Add(0x0200, {0, static_cast<std::uint16_t>(rows_), 0, columns_, 0});

  std::vector<std::uint32_t> dbCells;
  for (std::uint32_t first = 0; first < rows_; first += kRowsPerBlock) {
    const std::uint32_t last = std::min(rows_, first + kRowsPerBlock);
    const std::size_t firstRow = out_.size();
    // All ROW records of a block come before its first cell; the distances in DBCELL count on this
    // order.
    for (std::uint32_t r = first; r < last; ++r)
      out_.Add(0x0208, {static_cast<std::uint16_t>(r), 0, columns_, 0x8108, 0, 0, static_cast<std::uint16_t>(biff8() ? 0x0100 : 0),
                        static_cast<std::uint16_t>(biff8() ? 0x000F : 0)});
    std::vector<std::size_t> firstCell;
    for (std::uint32_t r = first; r < last; ++r) {
      const std::size_t before = out_.size();
      RowCells(r);
      WriteCells(r);
      // SIZE_MAX marks a row that produced no cell records, as can happen where columns have no
      // value for it.
      firstCell.push_back(out_.size() > before ? before : SIZE_MAX);
    }
    const std::size_t db = out_.Begin(0x00D7);
    dbCells.push_back(static_cast<std::uint32_t>(db));
    PutU32(out_.bytes, static_cast<std::uint32_t>(db - firstRow));
    // The first distance counts from here and each later one from the previous non-empty row's
    // first cell. In a full block starting at 1000, the 32 ROW records take 640 bytes, so the
    // first cell at 1640 is stored as 620; if the next row starts at 1700, it is stored as 60. An
    // empty row stores 0 and leaves the base where it was.
    std::size_t previous = firstRow + 20;  // the end of the first ROW record
    for (std::size_t cell : firstCell) {
      if (cell == SIZE_MAX) {
        PutU16(out_.bytes, 0);
        continue;
      }
      PutU16(out_.bytes, static_cast<unsigned>(cell - previous));
      previous = cell;
    }
    out_.End(db);
  }
  if (!biff8() && !plan_.trait) Notes();
  // No notes are written for BIFF8. Note is called just to learn whether there would have been
  // one, and once a column has one the later calls are skipped.
  if (biff8() && !plan_.trait)
    for (const DataColumn* c : plan_.columns) {
      bool dropped = false;
      notesDropped_ = notesDropped_ || !Note(*c, dropped).empty();
    }
  for (std::size_t j = 0; j < earlyDates_.size(); ++j)
    if (earlyDates_[j])
      state_.Warn(Sprintf("Warning: Dates of column %s before %d cannot be shown as dates in the workbook and were "
                          "written as day numbers!\n",
                          plan_.columns[j]->name.c_str(), plan_.date1904 ? 1904 : 1900));
  Window();
  out_.Add(0x000A, {});

  // The INDEX record: rows, the DEFCOLWIDTH position and the DBCELL positions.
  std::size_t at = built.indexAt;
  SetU16(out_.bytes, at, 0x020B);
  SetU16(out_.bytes, at + 2, static_cast<unsigned>((biff8() ? 16 : 12) + 4 * blocks));
  at += 8;
  if (biff8()) {
    SetU32(out_.bytes, at, 0);
    SetU32(out_.bytes, at + 4, rows_);
    at += 8;
  } else {
    SetU16(out_.bytes, at, 0);
    SetU16(out_.bytes, at + 2, static_cast<unsigned>(rows_));
    at += 4;
  }
  // The DEFCOLWIDTH position must come first, followed by the DBCELL positions in block order.
  // They are also kept in the result, because PlaceSheet rewrites them from there.
  built.indexPositions.push_back(static_cast<std::uint32_t>(defColWidth));
  built.indexPositions.insert(built.indexPositions.end(), dbCells.begin(), dbCells.end());
  for (std::size_t k = 0; k < built.indexPositions.size(); ++k) SetU32(out_.bytes, at + 4 * k, built.indexPositions[k]);
  built.records = std::move(out_);
  built.notesDropped = notesDropped_;
  return built;
}

// Writes the settings that do not depend on the data. Run calls it after reserving INDEX and
// before noting the DEFCOLWIDTH position.
void SheetWriter::Fixed() {
  out_.Add(0x000D, {1});
  out_.Add(0x000C, {100});
  out_.Add(0x000F, {1});
  out_.Add(0x0011, {0});
  std::size_t at = out_.Begin(0x0010);
  PutDouble(out_.bytes, 0.001);
  out_.End(at);
  out_.Add(0x005F, {1});
  out_.Add(0x002A, {0});
  out_.Add(0x002B, {1});
  out_.Add(0x0082, {0});
  out_.Add(0x0080, {0, 0, 0, 0});
  out_.Add(0x0225, {0, 0x0108});
  out_.Add(0x0081, {0x04C1});
  // Spreadsheets replace &A with the sheet's name and &P with the page number when printing, so
  // the texts need nothing from the plan.
  for (const auto& [type, text] : {std::pair<std::uint16_t, const char*>{0x0014, "&A"}, {0x0015, "Page &P"}}) {
    at = out_.Begin(type);
    text_.Put(out_.bytes, text, biff8() ? 2 : 1);
    out_.End(at);
  }
  out_.Add(0x0083, {0});
  out_.Add(0x0084, {0});
  static constexpr std::uint8_t kSetup[34] = {0x00, 0x00, 0x40, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x04, 0x00,
                                              0x60, 0xEC, 0x12, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,
                                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, 0xFF, 0xFF};
  at = out_.Begin(0x00A1);
  out_.bytes.insert(out_.bytes.end(), std::begin(kSetup), std::end(kSetup));
  out_.End(at);
}

std::string SheetWriter::HeaderName(const DataColumn& c) const {
  // The name is cut before the suffixes are added, so a long name cannot push them out. A factor
  // "Dose" with 2 decimals becomes "Dose:2!", and a date column gets ":D" in place of its
  // decimals.
  std::string name(Utf8Prefix(c.name, kMaxNameLength));
  if (plan_.trait || plan_.plainNames) return name;
  // The suffixes that the spreadsheet readers turn back into display formats and factors.
  if (c.displayFormat == DisplayFormat::Date) name += ":D";
  else if (c.decimals >= 0 && c.decimals <= 9) name += ":" + std::to_string(c.decimals);
  if (c.kind == ColumnKind::Factor) name += "!";
  return name;
}

void SheetWriter::RowCells(std::uint32_t row) {
  cells_.clear();
  owned_.clear();
  // The cells hold views of these strings, and a reallocation would move short strings and leave
  // the views dangling. A names row adds at most one string per column, so this reserve is enough.
  owned_.reserve(plan_.columns.size() + 2);
  if (!plan_.trait) {
    if (row == 0) {
      for (std::size_t j = 0; j < plan_.columns.size(); ++j)
        AddText(static_cast<std::uint16_t>(j), Own(HeaderName(*plan_.columns[j])));
    } else {
      DataCells(row - 1);
    }
    return;
  }
  // With 2 keys, rows 0 and 1 hold the keys, rows 2 to 6 the five fixed rows, and data row 0 lands
  // on sheet row 7, which equals headerRows_.
  const auto keys = static_cast<std::uint32_t>(plan_.keys.size());
  if (row < keys) {
    AddText(0, plan_.keys[row].first);
    AddText(1, plan_.keys[row].second);
  } else if (row == keys) {
    AddText(0, "variable_type");
    for (std::size_t j = 0; j < plan_.columns.size(); ++j) {
      const DataColumn& c = *plan_.columns[j];
      const auto column = static_cast<std::uint16_t>(j + 1);
      // The comparison uses the column's position among all columns, not among the factors: with
      // traitFactors 2, a factor in the third column is a "treatment".
      if (c.kind == ColumnKind::Factor) AddText(column, static_cast<std::int32_t>(j) < plan_.traitFactors ? "factor" : "treatment");
      else if (static_cast<std::int32_t>(c.kind) >= 1) AddText(column, "measurement");
      else cells_.push_back({OutCell::Kind::Blank, column, plan_.styles.textXf, 0.0, {}, {}});
    }
  } else if (row == keys + 1) {
    AddText(0, "variable_title");
    for (std::size_t j = 0; j < plan_.columns.size(); ++j) {
      const auto column = static_cast<std::uint16_t>(j + 1);
      if (plan_.columns[j]->description.empty()) cells_.push_back({OutCell::Kind::Blank, column, plan_.styles.textXf, 0.0, {}, {}});
      else AddText(column, plan_.columns[j]->description);
    }
  } else if (row == keys + 2) {
    AddText(0, "units");
  } else if (row == keys + 3) {
    AddText(0, "date");
  } else if (row == keys + 4) {
    AddText(0, "variable_name");
    for (std::size_t j = 0; j < plan_.columns.size(); ++j)
      AddText(static_cast<std::uint16_t>(j + 1), Own(HeaderName(*plan_.columns[j])));
  } else {
    DataCells(row - headerRows_);
  }
}

// Builds one row's cells in column order, starting each as Blank and filling it if there is
// something to show. Any number not greater than the missing value counts as missing.
void SheetWriter::DataCells(std::uint32_t dataRow) {
  const DataSet& ds = *plan_.dataSet;
  const double missing = ds.missingValue;
  const std::size_t n = plan_.columns.size();
  for (std::size_t j = 0; j < n; ++j) {
    const DataColumn& c = *plan_.columns[j];
    const auto column = static_cast<std::uint16_t>(j + offset_);
    const std::optional<std::size_t> index = ValueIndex(ds, c, dataRow);
    if (!index) continue;  // a short column has no cell here
    OutCell cell{OutCell::Kind::Blank, column, plan_.styles.columnXf[j], 0.0, {}, {}};
    if (IsTextKind(c.kind)) {
      const std::string_view t = c.texts[*index];
      if (!t.empty()) cell = {OutCell::Kind::Text, column, plan_.styles.textXf, 0.0, t, c.name};
    } else if (c.kind == ColumnKind::Factor) {
      const double code = c.numbers[*index];
      // Codes count levels from 1, so code 1 reads entry 0 of the labels or level values. The
      // whole-number test keeps a fractional code from being truncated to a neighbouring level.
      const bool level = code >= 1 && code == std::floor(code);
      if (code > missing) {
        if (c.levelKind == LevelKind::TextLabels) {
          // A code without a label, or with an empty one, leaves the cell blank instead of showing
          // the bare code.
          if (level && code <= static_cast<double>(c.labels.size()) && !c.labels[static_cast<std::size_t>(code) - 1].empty())
            cell = {OutCell::Kind::Text, column, plan_.styles.textXf, 0.0, c.labels[static_cast<std::size_t>(code) - 1],
                    c.name};
        } else {
          double v = code;
          // A code outside the list is written as it is: with level values 10, 20 and 40, code 3
          // gives 40 and code 4 gives 4.
          if (c.levelKind == LevelKind::LevelValues && level && code <= static_cast<double>(c.levelValues.size()))
            v = c.levelValues[static_cast<std::size_t>(code) - 1];
          cell.kind = OutCell::Kind::Number;
          cell.number = v;
        }
      }
    } else if (c.kind != ColumnKind::Row) {
      double v = c.numbers[*index];
      // The missing test comes before the conversion, so that a missing value is neither shifted
      // nor reported as an early date.
      if (c.displayFormat == DisplayFormat::Date && v > missing) {
        v = WorkbookDay(v, j);
        // A day before 1900 is shown as its number. (A workbook counting from 1904 keeps its
        // earlier days in date cells: only their format tells a reader to count them from 1904.)
        if (!plan_.date1904 && !IsTimeLayout(c.dateLayout) && BeforeFirstDay(v)) cell.xf = plan_.styles.textXf;
      }
      if (v > missing) {
        cell.kind = OutCell::Kind::Number;
        cell.number = v;
      }
    }
    // A missing value leaves the cell empty; only the row's first and last cells are kept
    // as BLANK records.
    if (cell.kind == OutCell::Kind::Blank && j != 0 && j + 1 != n) continue;
    if (cell.kind == OutCell::Kind::Blank) cell.xf = plan_.styles.textXf;
    cells_.push_back(cell);
  }
}

// Holds back numbers that have an RK form so that neighbours can share one record. Any other cell
// flushes the pending run first, which keeps the records in column order.
void SheetWriter::WriteCells(std::uint32_t row) {
  std::size_t at = 0;
  for (const OutCell& cell : cells_) {
    if (cell.kind == OutCell::Kind::Number) {
      if (const auto rk = RkValue(cell.number)) {
        // A skipped cell breaks the run: with a first column of 3 and two values pending, only
        // column 5 can join.
        if (!run_.empty() && runFirst_ + run_.size() != cell.column) FlushRkRun(row);
        if (run_.empty()) runFirst_ = cell.column;
        run_.emplace_back(cell.xf, *rk);
        continue;
      }
    }
    FlushRkRun(row);
    switch (cell.kind) {
      case OutCell::Kind::Number:
        CellHeader(0x0203, row, cell.column, cell.xf, at);
        PutDouble(out_.bytes, cell.number);
        break;
      case OutCell::Kind::Text:
        // With a shared table the cell stores just the index of its string; without one the text
        // goes into the record itself, along with the name of its column for the encoder.
        if (strings_ != nullptr) {
          CellHeader(0x00FD, row, cell.column, cell.xf, at);
          PutU32(out_.bytes, strings_->Add(cell.text));
        } else {
          CellHeader(0x0204, row, cell.column, cell.xf, at);
          text_.Put(out_.bytes, cell.text, 2, 0, cell.of);
        }
        break;
      case OutCell::Kind::Blank:
        CellHeader(0x0201, row, cell.column, cell.xf, at);
        break;
    }
    out_.End(at);
  }
  // A run must not outlive its row, or its values would be written under the next row's number.
  FlushRkRun(row);
}

// A single value becomes an RK record and a longer run a MULRK record. Three values from column 2
// take one record of 28 bytes, header included, ending with last column 4; as separate RK records
// they would take 42.
void SheetWriter::FlushRkRun(std::uint32_t row) {
  if (run_.empty()) return;
  std::size_t at;
  if (run_.size() == 1) {
    CellHeader(0x027E, row, runFirst_, run_[0].first, at);
    PutU32(out_.bytes, run_[0].second);
  } else {
    at = out_.Begin(0x00BD);
    PutU16(out_.bytes, row);
    PutU16(out_.bytes, runFirst_);
    for (const auto& [xf, rk] : run_) {
      PutU16(out_.bytes, xf);
      PutU32(out_.bytes, rk);
    }
    PutU16(out_.bytes, static_cast<unsigned>(runFirst_ + run_.size() - 1));
  }
  out_.End(at);
  run_.clear();
}

// Builds a note such as "!T(low,high)" for text labels or "!(10,20,40)" for level values, with the
// description on a new line after it. It writes nothing itself, so it can also serve to test
// whether a column has a note.
std::string SheetWriter::Note(const DataColumn& c, bool& dropped) const {
  std::string note;
  dropped = false;
  if (c.kind == ColumnKind::Factor) {
    std::string list;
    if (c.levelKind == LevelKind::TextLabels && !c.labels.empty()) {
      list = "!T(";
      for (std::size_t k = 0; k < c.labels.size(); ++k) list += (k ? "," : "") + c.labels[k];
    } else if (!c.levelValues.empty()) {
      list = "!(";
      for (std::size_t k = 0; k < c.levelValues.size(); ++k)
        list += (k ? "," : "") + Sprintf("%.12g", c.levelValues[k]);
    }
    // A list that is too long is given up whole, not cut, and the description goes with it;
    // dropped tells the caller why the result is empty.
    if (list.size() > kMaxNoteList) {
      dropped = true;
      return {};
    }
    if (!list.empty()) note = list + ")";
  }
  if (!c.description.empty()) {
    const std::string description(Utf8Prefix(c.description, kMaxNameLength));
    if (note.empty()) note = description;
    else if (note.size() < kMaxNoteBeforeDescription) note += "\n" + description;
  }
  return note;
}

void SheetWriter::Notes() {
  for (std::size_t j = 0; j < plan_.columns.size(); ++j) {
    bool dropped = false;
    const std::string note = Note(*plan_.columns[j], dropped);
    if (dropped)
      state_.Print(Sprintf("Warning: The labels of factor %s are too long for a cell note and are not written!\n",
                           plan_.columns[j]->name.c_str()));
    if (note.empty()) continue;
    const std::size_t at = out_.Begin(0x001C);
    // Notes hang on the names row, row 0. The column needs no offset because notes are written
    // only outside the trait layout.
    PutU16(out_.bytes, 0);
    PutU16(out_.bytes, static_cast<unsigned>(j));
    text_.Put(out_.bytes, note, 2, 2048);
    out_.End(at);
  }
}

void SheetWriter::Window() {
  const std::uint16_t options = plan_.adding ? 0x01BE : 0x07BE;
  if (biff8()) out_.Add(0x023E, {options, 0, 0, 0x0040, 0, 0, 0, 0, 0});
  else {
    const std::size_t at = out_.Begin(0x023E);
    PutU16(out_.bytes, options);
    out_.bytes.insert(out_.bytes.end(), 8, 0);
    out_.End(at);
  }
  // The header rows stay in view while the data scrolls. With more than one label column the first
  // sheet column is frozen too.
  const auto split = static_cast<std::uint16_t>(headerRows_);
  const bool vertical = plan_.dataSet->labelColumnCount > 1;
  out_.Add(0x0041, {static_cast<std::uint16_t>(vertical ? 1 : 0), split, split, static_cast<std::uint16_t>(vertical ? 1 : 0),
                    static_cast<std::uint16_t>(vertical ? 0 : 2)});
  auto selection = [&](std::uint8_t pane, std::uint16_t row, std::uint16_t column, std::uint16_t firstRow,
                       std::uint16_t lastRow) {
    const std::size_t at = out_.Begin(0x001D);
    PutU8(out_.bytes, pane);
    PutU16(out_.bytes, row);
    PutU16(out_.bytes, column);
    PutU16(out_.bytes, 0);
    PutU16(out_.bytes, 1);
    PutU16(out_.bytes, firstRow);
    PutU16(out_.bytes, lastRow);
    PutU8(out_.bytes, column);
    PutU8(out_.bytes, column);
    out_.End(at);
  };
  // Panes 0 and 1 lie to the right of the frozen column, so they get a selection only when there
  // is one.
  if (vertical) {
    selection(0, split, 1, split, split);
    selection(1, 0, 1, 1, 1);
  }
  const std::uint16_t active = plan_.adding ? 1 : 0;
  selection(3, active, 0, active, active);
  selection(2, split, 0, split, split);
  if (!biff8()) {
    // Which columns take the standard width: those not written.
    const std::size_t at = out_.Begin(0x00AB);
    PutU16(out_.bytes, 0x0020);
    for (int byte = 0; byte < 32; ++byte) {
      std::uint8_t bits = 0;
      // One bit per column, lowest bit first, for 256 columns. With 10 columns written, byte 0 is
      // 0, byte 1 is 0xFC and the rest are 0xFF.
      for (int b = 0; b < 8; ++b)
        if (byte * 8 + b >= columns_) bits = static_cast<std::uint8_t>(bits | 1 << b);
      PutU8(out_.bytes, bits);
    }
    out_.End(at);
  }
}

}  // namespace

// Uses a new writer for each sheet, so no state passes between sheets except through the encoder,
// the string table and the converter state.
BuiltSheet BuildSheet(const SheetPlan& plan, Flavour flavour, TextEncoder& text, SharedStringTable* strings,
                      ConverterState& state) {
  return SheetWriter(plan, flavour, text, strings, state).Run();
}

void WarnOfWhatTheSheetLost(ConverterState& state, const TextEncoder& text, const BuiltSheet& sheet) {
  text.WarnOfReplaced(state);
  if (sheet.notesDropped)
    state.Warn("Warning: Factor labels and column descriptions are not kept as cell notes in an Excel 97 file!\n");
}

// Base is the sheet's offset in the stream that will hold it: a DBCELL at 700 with base 5000 is
// stored as 5700. The sums start from the kept positions and not from the bytes, so a second call
// with another base replaces the first result.
void PlaceSheet(BuiltSheet& sheet, Flavour flavour, std::uint32_t base) {
  std::vector<std::uint8_t>& b = sheet.records.bytes;
  // Skips the record header and the fixed fields, to the same spot where Run wrote the first
  // position; the two must change together.
  const std::size_t first = sheet.indexAt + 4 + (flavour == Flavour::Biff8 ? 12 : 8);
  for (std::size_t k = 0; k < sheet.indexPositions.size(); ++k) SetU32(b, first + 4 * k, sheet.indexPositions[k] + base);
}

}  // namespace tolvar::converter::excel
