// Reading a Quattro Pro notebook stream: records of a 16-bit type and a 16-bit length, walked
// as the Excel reader walks its records. A first pass reads the sheet list and the shared
// strings; the second collects the cells of the chosen sheet, column by column, and hands
// them to the sheet range extraction.
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/errors.h"
#include "converter/core/sheet_range.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/biff_read.h"
#include "converter/formats/excel/biff_records.h"
#include "converter/formats/quattro_pro/quattro_pro_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace tolvar::converter {
namespace quattro_pro {
namespace {

enum RecordType : std::uint16_t {
  kNotebookStart = 1,
  kNotebookEnd = 2,
  kPassword = 4,
  kStringTable = 1031,
  kSheetStart = 1537,
  kSheetEnd = 1538,
  kColumnStart = 2561,
  kColumnEnd = 2562,
  kColumnCells = 3073,
  kTextCell = 3074,
  kFormulaText = 3186,
  kShortCell = 3187,
  kRkCell = 3188,
  kRealCell = 3189,
  kFormulaNumber = 3190,
};

constexpr std::size_t kMaxSheetNameBytes = 60;
constexpr std::uint64_t kMaxGridBytes = 640'000'000;  // cells x 8 + 8 of the chosen sheet
// Cells the reader keeps before the grid is built; more end the conversion (exit 7).
constexpr std::uint64_t kMaxCells = 10'000'000;
// Values the column records of one sheet may list, stored or not: the walk stays bounded.
constexpr std::uint64_t kMaxListedValues = 4 * kMaxCells;
constexpr double kFileMissingValue = -1e307;

// Reads the fields of one record body; a field past the body's end marks the body short,
// and it and every later field read as 0.
class Body {
 public:
  explicit Body(std::span<const std::uint8_t> bytes) : in_(bytes) {}
  std::size_t size() const { return in_.size(); }
  bool shortBody() const { return short_; }
  bool Has(std::size_t n) const { return !short_ && in_.left() >= n; }

  std::span<const std::uint8_t> Take(std::size_t n) {
    std::span<const std::uint8_t> piece;
    if (short_ || !in_.Take(n, piece)) {
      MarkShort();
      return {};
    }
    return piece;
  }
  void Skip(std::size_t n) { Take(n); }
  void SkipTo(std::size_t offset) {
    if (offset > in_.offset()) Skip(offset - in_.offset());
  }
  std::uint8_t U8() { return Read(&ByteCursor::U8); }
  std::uint16_t U16() { return Read(&ByteCursor::U16); }
  std::int16_t I16() { return Read(&ByteCursor::I16); }
  std::uint32_t U32() { return Read(&ByteCursor::U32); }
  double F64() { return Read(&ByteCursor::F64); }

 private:
  template <class T>
  T Read(bool (ByteCursor::*read)(T&)) {
    T v{};
    if (short_ || !(in_.*read)(v)) {
      MarkShort();
      return T{};
    }
    return v;
  }
  void MarkShort() {
    short_ = true;
    in_.Seek(in_.size());
  }
  ByteCursor in_;
  bool short_ = false;
};

ReadError NotANotebook(std::int64_t offset) { return ReadError{ExitCode::ReadFailed, "", offset}; }

// Characters of `count` units (two bytes each when `wide`: the first byte is kept) as UTF-8.
std::string Characters(std::span<const std::uint8_t> bytes, bool wide) {
  std::string narrow;
  narrow.reserve(wide ? bytes.size() / 2 : bytes.size());
  for (std::size_t i = 0; i < bytes.size(); i += wide ? 2 : 1) narrow.push_back(static_cast<char>(bytes[i]));
  return conv::Cp1252ToUtf8(narrow);
}

// A string of the table or a text cell: length in characters, flags, characters and one
// terminating byte; cut to 90 characters and trimmed when the settings ask for it.
std::string ReadText(Body& body, const ConverterState& state) {
  const std::size_t length = body.U16();
  const std::uint8_t flags = body.U8();
  const bool wide = (flags & 1) != 0;
  const std::size_t unit = wide ? 2 : 1;
  // Read whole: the grid cuts to what a cell holds and says so by column.
  std::string text = Characters(body.Take(length * unit), wide);
  body.Skip(1);
  if (state.settings.trimTexts) text = TrimSpaces(text, text.size());
  return text;
}

struct Notebook {
  SheetSelection selection;
  std::vector<std::string> strings;
};

bool IsNotebookStart(const excel::Record& record) {
  if (record.type != kNotebookStart || record.body.size() != 14) return false;
  const char* signature = "QPW";
  for (std::size_t i = 0; i < 3; ++i)
    if (std::toupper(record.body[i]) != signature[i]) return false;
  return true;
}

// The first pass: the sheet list and the shared strings.
ReadResult ReadNotebook(const ConverterState& state, std::span<const std::uint8_t> stream, Notebook& book) {
  excel::RecordStream records(stream);
  excel::Record record;
  if (!records.Next(record) || !IsNotebookStart(record)) return NotANotebook(0);
  Body start(record.body);
  start.SkipTo(12);
  const std::int32_t sheetCount = start.I16();
  if (sheetCount <= 0) return NotANotebook(0);
  // Sheets that have no sheet record hold no cells: their number matches no record.
  book.selection.sheets.reserve(static_cast<std::size_t>(sheetCount));
  for (std::int32_t i = 0; i < sheetCount; ++i) book.selection.AddSheet(ColumnLetters(i), 0, -1);
  std::int32_t nextSheet = 0;
  while (records.Next(record)) {
    Body body(record.body);
    const auto at = static_cast<std::int64_t>(record.offset);
    switch (record.type) {
      case kNotebookStart:
        return NotANotebook(at);
      case kPassword:
        return ReadError{ExitCode::ReadFailed, "Quattro File is Password protected - cannot read data.\n", at};
      case kStringTable: {
        if (body.size() < 18) return NotANotebook(at);
        const std::uint32_t count = body.U32();
        body.Skip(8);
        // Every string takes at least four bytes: a count beyond that is broken.
        if (count > body.size() / 4) return NotANotebook(at);
        book.strings.clear();
        book.strings.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
          Body peek = body;
          peek.Skip(2);
          const std::uint8_t flags = peek.U8();
          book.strings.push_back(ReadText(body, state));
          if ((flags & 2) != 0) {
            const std::uint16_t run = body.U16();
            body.Skip(run >= 2 ? run - 2u : 0u);
          }
          if (body.shortBody()) return NotANotebook(at);
        }
        break;
      }
      case kSheetStart: {
        if (body.size() < 18) return NotANotebook(at);
        const std::uint16_t number = body.U16();
        if (nextSheet >= sheetCount) break;
        SheetEntry& entry = book.selection.sheets[static_cast<std::size_t>(nextSheet++)];
        entry.sheetNumber = number;
        if (body.size() > 18) {
          body.SkipTo(18);
          const std::size_t length = body.U16();
          const bool wide = (body.U8() & 1) != 0;
          const auto name = body.Take(std::min<std::size_t>(length, kMaxSheetNameBytes));
          if (body.shortBody()) return NotANotebook(at);
          if (!name.empty()) entry.name = Characters(name, wide);
        }
        break;
      }
      default:
        break;
    }
  }
  // A record cut short ends the pass as the end of the stream would (the second pass says so).
  return std::nullopt;
}

// A cell kept until the grid is built; a text cell's number is its index in the texts.
struct KeptCell {
  double value = 0.0;
  std::int32_t row = 0;
  std::uint16_t column = 0;
  CellKind kind = CellKind::Empty;
};

struct SheetCells {
  bool found = false;  // the sheet has a sheet record
  std::int64_t firstColumn = 0, lastColumn = -1, firstRow = 0, lastRow = -1;
  // Cells with a value that the column records may still list (records list empty cells
  // also beyond the sheet's last row; those cost nothing).
  std::uint64_t valuesLeft = kMaxListedValues;
  std::vector<KeptCell> cells;
  std::vector<std::string> texts;  // the shared strings, then the texts of text cells
  UsedRange used{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), -1, -1};
  ReadingStop stop;  // where and why the reading ended before the end of the stream

  bool Inside(std::int64_t row, std::int64_t column) const {
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
  }
  void Extend(std::int32_t row, std::int32_t column) {
    used.firstRow = std::min(used.firstRow, row);
    used.lastRow = std::max(used.lastRow, row);
    used.firstColumn = std::min(used.firstColumn, column);
    used.lastColumn = std::max(used.lastColumn, column);
  }
  void Keep(std::int32_t row, std::int32_t column, CellKind kind, double value) {
    if (cells.size() >= kMaxCells) throw ConversionAbort(ExitCode::DataTooLarge, kDataTooLargeMessage);
    cells.push_back({value, row, static_cast<std::uint16_t>(column), kind});
    Extend(row, column);
  }
  // A number cell of a record: stored when it is a usable number.
  void KeepNumber(std::int32_t row, std::int32_t column, double value) {
    if (!std::isnan(value) && std::isfinite(value)) Keep(row, column, CellKind::Number, value);
  }
  void KeepText(std::int32_t row, std::int32_t column, std::string text) {
    texts.push_back(std::move(text));
    Keep(row, column, CellKind::Text, static_cast<double>(texts.size() - 1));
  }
};

// One value of a cell group, or a series' start or step, by the group's value type.
struct GroupValue {
  bool isText = false, empty = false;
  double number = 0.0;
};

GroupValue ReadGroupValue(Body& body, int type, bool series) {
  switch (type) {
    case 2:
      return {false, false, static_cast<double>(body.U16())};
    case 3:
      return {false, false, static_cast<double>(body.I16())};
    case 4:
      return {false, false, DecodeRkNumber(body.U32())};
    case 5:
      return {false, false, body.F64()};
    case 6:
      return {true, false, static_cast<double>(series ? body.U32() & 0xFFFFu : body.U16())};
    case 7:
      return {true, false, static_cast<double>(body.U32())};
    case 8: {
      const double v = body.F64();
      body.Skip(6);
      return {false, false, v};
    }
    default:
      return {false, true, 0.0};
  }
}

// The cell groups of one column record: each group covers one or more rows.
bool ReadColumnCells(Body& body, std::int64_t column, SheetCells& sheet, std::size_t stringCount) {
  std::int64_t row = body.U32();
  const std::uint32_t count = body.U32();
  std::uint64_t done = 0;
  while (done < count) {
    const std::uint8_t flags = body.U8();
    if (flags & 0x80) body.Skip(2);
    const std::uint32_t repeat = (flags & 0x40) ? body.U16() : 1u;
    const int type = flags & 0x0F;
    const bool series = (flags & 0x20) != 0;
    GroupValue start, step;
    if (series) {
      if (type >= 2 && type <= 7) {
        start = ReadGroupValue(body, type, true);
        step = ReadGroupValue(body, type, true);
      } else {
        start = step = {false, false, 0.0};  // a series of another type is all zeros
      }
    }
    if (body.shortBody()) return false;
    if (!series && (type < 2 || type > 8)) {
      // Cells that stay empty: nothing to read.
      const std::uint64_t n = std::min<std::uint64_t>(repeat, count - done);
      done += n;
      row += static_cast<std::int64_t>(n);
      continue;
    }
    for (std::uint32_t k = 0; k < repeat && done < count; ++k, ++done, ++row) {
      GroupValue v = series ? GroupValue{start.isText, false, start.number + step.number * k}
                            : ReadGroupValue(body, type, false);
      if (body.shortBody()) return false;
      if (v.empty) continue;
      if (!sheet.Inside(row, column) || sheet.valuesLeft-- == 0) return false;
      const auto r = static_cast<std::int32_t>(row);
      const auto c = static_cast<std::int32_t>(column);
      if (!v.isText) {
        sheet.Extend(r, c);
        sheet.KeepNumber(r, c, v.number);
      } else if (v.number >= 1 && v.number <= static_cast<double>(stringCount)) {
        sheet.Keep(r, c, CellKind::Text, v.number - 1);
      }
    }
  }
  return true;
}

// The column and row of a cell record, checked against the sheet's bounds.
bool CellPlace(Body& body, const SheetCells& sheet, std::int32_t& row, std::int32_t& column) {
  const std::int64_t c = body.U16();
  const std::int64_t r = body.U32();
  if (body.shortBody() || !sheet.Inside(r, c)) return false;
  row = static_cast<std::int32_t>(r);
  column = static_cast<std::int32_t>(c);
  return true;
}

// The second pass: the cells of the sheet whose record carries `sheetNumber`.
ReadResult CollectCells(const ConverterState& state, std::span<const std::uint8_t> stream, std::int32_t sheetNumber,
                        const Notebook& book, SheetCells& sheet) {
  sheet.texts = book.strings;
  excel::RecordStream records(stream);
  excel::Record record;
  bool inSheet = false, inColumn = false, ended = false;
  std::int64_t column = 0;
  for (;;) {
    const std::size_t next = records.position();
    if (!records.Next(record)) {
      // Bytes that end before the notebook's EOF record, or inside a record, end the reading
      // there: the cells before are kept, and the stop is said.
      if (records.truncated() || !ended)
        excel::NoteStreamEnd(sheet.stop, records, next, "the notebook stream", "the notebook's EOF record");
      return std::nullopt;
    }
    Body body(record.body);
    const auto at = static_cast<std::int64_t>(record.offset);
    std::int32_t row = 0, col = 0;
    switch (record.type) {
      case kSheetStart: {
        if (body.size() < 18) return NotANotebook(at);
        inSheet = body.U16() == sheetNumber;
        if (!inSheet) break;
        sheet.found = true;
        sheet.firstColumn = body.U16();
        sheet.lastColumn = body.U16();
        sheet.firstRow = body.U32();
        sheet.lastRow = body.U32();
        // Rows are kept as 32-bit numbers: a sheet beyond them is broken.
        if (sheet.lastRow >= std::numeric_limits<std::int32_t>::max()) return NotANotebook(at);
        if (sheet.lastRow >= sheet.firstRow && sheet.lastColumn >= sheet.firstColumn) {
          const auto cells = static_cast<std::uint64_t>(sheet.lastColumn - sheet.firstColumn + 1) *
                             static_cast<std::uint64_t>(sheet.lastRow - sheet.firstRow + 1);
          if (cells * 8 + 8 > kMaxGridBytes) return NotANotebook(at);
        }
        break;
      }
      case kNotebookEnd:
        ended = true;
        break;
      case kSheetEnd:
        inSheet = inColumn = false;
        break;
      case kColumnStart:
        if (body.size() < 10) return NotANotebook(at);
        column = body.U16();
        inColumn = true;
        break;
      case kColumnEnd:
        inColumn = false;
        break;
      case kColumnCells:
        if (!inSheet || !inColumn) break;
        if (body.size() < 8 || !ReadColumnCells(body, column, sheet, book.strings.size())) return NotANotebook(at);
        break;
      case kTextCell:
      case kFormulaText:
        if (!inSheet) break;
        if (body.size() < 8 || !CellPlace(body, sheet, row, col)) return NotANotebook(at);
        if (record.type == kFormulaText) body.Skip(2);
        if (body.size() == 8) break;
        sheet.KeepText(row, col, ReadText(body, state));
        if (body.shortBody()) return NotANotebook(at);
        break;
      case kShortCell:
        if (!inSheet) break;
        if (body.size() != 10 || !CellPlace(body, sheet, row, col)) return NotANotebook(at);
        body.Skip(2);
        sheet.Keep(row, col, CellKind::Number, body.I16());
        break;
      case kRkCell:
      case kRealCell:
      case kFormulaNumber: {
        if (!inSheet) break;
        if (body.size() < (record.type == kRkCell ? 12u : 16u) || !CellPlace(body, sheet, row, col))
          return NotANotebook(at);
        body.Skip(2);
        const double v = record.type == kRkCell ? DecodeRkNumber(body.U32()) : body.F64();
        // A stored cell of the missing value is an empty cell; a formula's value is kept.
        if (record.type == kFormulaNumber || v > kFileMissingValue) sheet.KeepNumber(row, col, v);
        break;
      }
      default:
        break;
    }
  }
}

// The sheet's entry number, which the sheet records carry.
std::int32_t SheetNumberAt(const Notebook& book, std::int32_t index) {
  return book.selection.sheets[static_cast<std::size_t>(index)].sheetNumber;
}

}  // namespace

std::optional<std::vector<Cell>> ReadSheetCells(ConverterState& state, const ByteSource& stream,
                                                std::int32_t sheetIndex) {
  Notebook book;
  if (ReadNotebook(state, stream.bytes, book)) return std::nullopt;
  if (sheetIndex < 0 || sheetIndex >= static_cast<std::int32_t>(book.selection.sheets.size())) return std::nullopt;
  SheetCells sheet;
  if (CollectCells(state, stream.bytes, SheetNumberAt(book, sheetIndex), book, sheet)) return std::nullopt;
  std::vector<Cell> cells;
  for (const KeptCell& k : sheet.cells) {
    Cell c{k.row, k.column, k.kind == CellKind::Text, k.value, {}};
    if (c.isText) c.text = sheet.texts[static_cast<std::size_t>(k.value)];
    cells.push_back(std::move(c));
  }
  return cells;
}

}  // namespace quattro_pro

ReadResult ReadQuattroProFile(ConverterState& state, const ByteSource& input) {
  using namespace quattro_pro;
  // A stream copied out of a compound file is reported under that file's name.
  const std::string source = state.sourceNames.quattroPro.empty() ? input.name : state.sourceNames.quattroPro;
  state.sourceNames.quattroPro.clear();
  Notebook book;
  if (ReadResult failed = ReadNotebook(state, input.bytes, book)) return failed;
  SheetSelection& selection = book.selection;
  if (state.options.listSheets) {
    ListSheets(state, selection, source);
    return std::nullopt;
  }
  selection.chosenIndex = excel::ChooseSheet(selection, state.sheet, false, 1);
  if (!state.range.empty()) excel::ParseRangeArgument(state.range, selection);

  SheetCells sheet;
  if (ReadResult failed = CollectCells(state, input.bytes, SheetNumberAt(book, selection.chosenIndex), book, sheet))
    return failed;
  sheet.stop.Warn(state, "Quattro Pro file " + source, "cells");
  if (sheet.cells.empty() || sheet.used.lastRow < 0) return std::nullopt;
  // The grid spans the sheet from its first row and column to the last used ones.
  const UsedRange used = sheet.used;
  const auto firstRow = static_cast<std::int32_t>(sheet.firstRow);
  const auto firstColumn = static_cast<std::int32_t>(sheet.firstColumn);
  CellGrid grid(firstRow, firstColumn, used.lastRow - firstRow + 1, used.lastColumn - firstColumn + 1);
  for (const KeptCell& k : sheet.cells) {
    if (k.kind == CellKind::Number) grid.PutNumber(k.row, k.column, k.value);
    else grid.PutText(k.row, k.column, sheet.texts[static_cast<std::size_t>(k.value)]);  // cells may share a text
  }
  std::vector<KeptCell>().swap(sheet.cells);
  ExtractSheetRange(state, selection, source, grid, {}, used, 34);
  return std::nullopt;
}

}  // namespace tolvar::converter
