/*
 * Splits the file's bytes into records, decodes the cell records by a table of field positions,
 * and turns the cells of one sheet into a data set. A reader calls Next until it gives nothing,
 * passes the records to ReadBounds and ReadCell, and reports cells, the EOF record or the end of
 * the walk to RecordsEnd. From that state RecordsEnd later chooses between an error, a warning and
 * silence. BuildDataSet comes last. Record bodies are views into the input, so the bytes must
 * outlive the records.
 */
#include "converter/formats/lotus/lotus_records.h"

#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tolvar::converter::lotus {

std::optional<Record> RecordStream::Next() {
  // Ending exactly on a record boundary is not a truncation; even one byte left over is, since it
  // cannot hold a header. Once set, the flag makes later calls return nothing too.
  if (truncated_ || at_ >= bytes_.size()) return std::nullopt;
  // A header of the type and the body's length, then the body.
  ByteCursor in = ByteCursor(bytes_).At(at_);
  std::uint16_t type = 0, length = 0;
  std::span<const std::uint8_t> body;
  if (!in.U16(type) || !in.U16(length) || !in.Take(length, body)) {
    truncated_ = true;
    return std::nullopt;
  }
  Record record{type, body, static_cast<std::int64_t>(at_)};
  // The position moves only past a whole record, so after a cut `offset()` still names the start
  // of the record that did not fit. A RANGE at byte 6 with its 8-byte body moves it to 6 + 4 + 8 =
  // 18.
  at_ = in.offset();
  return record;
}

// Fields of a record body, which the record's length has placed inside it; read through the
// bounds-checked cursor all the same (0 past the end).
std::uint16_t U16(std::span<const std::uint8_t> body, std::size_t at) {
  std::uint16_t v = 0;
  ByteCursor(body).At(at).U16(v);
  return v;
}

double F64(std::span<const std::uint8_t> body, std::size_t at) {
  double v = 0;
  ByteCursor(body).At(at).F64(v);
  return v;
}

std::string BodyText(std::span<const std::uint8_t> body, std::size_t at, bool counted) {
  // A label that ends right after its prefix is an empty text; the guard also keeps `text[0]` and
  // `text.back()` below within bounds.
  if (at >= body.size()) return {};
  std::span<const std::uint8_t> text = body.subspan(at);
  // With `counted`, the bytes 3 A B C match here (3 = 4 - 1) and 3 A B C 0 match the next branch
  // (3 = 5 - 2); both give "ABC". A first byte that fits neither length is taken as part of a text
  // ending at its first zero byte, or at the end of the body if there is none.
  if (counted && text[0] == text.size() - 1 && text.back() != 0) {
    text = text.subspan(1);
  } else if (counted && text.size() >= 2 && text[0] == text.size() - 2 && text.back() == 0) {
    text = text.subspan(1, text.size() - 2);
  } else if (const auto zero = std::find(text.begin(), text.end(), std::uint8_t{0}); zero != text.end()) {
    text = text.first(static_cast<std::size_t>(zero - text.begin()));
  }
  return conv::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

// The comparison is strict, so the missing value itself is dropped as well; `isfinite` is what
// stops positive infinity.
bool KeepsNumber(double value) { return std::isfinite(value) && value > kMissingValue; }

// Works in two passes: the first finds how many bytes the record type needs, the second reads the
// fields. Records of other types return before `complete` is written, so the caller must set it to
// true beforehand.
std::optional<Cell> ReadCell(const Record& record, const CellLayout& layout, bool strings, bool& complete) {
  std::size_t needed = 0;
  switch (record.type) {
    case rec::kInteger: needed = layout.valueAt + 2; break;
    case rec::kNumber:
    case rec::kFormula: needed = layout.valueAt + 8; break;
    case rec::kLabel: needed = layout.labelTextAt; break;
    case rec::kString:
      if (!strings) return std::nullopt;
      needed = layout.stringTextAt;
      break;
    default: return std::nullopt;
  }
  const auto body = record.body;
  // A Lotus NUMBER needs 5 + 8 = 13 bytes, so a body of 9 is incomplete. For texts only the start
  // is required, as their length is open.
  complete = body.size() >= std::max(needed, layout.rowAt + 2);
  if (!complete) return std::nullopt;
  Cell cell;
  const std::uint16_t columnWord = U16(body, layout.columnAt);
  // In a notebook the word 0x0203 is column 3 of sheet 2; in the other layouts the whole word is
  // the column.
  cell.column = layout.sheetInColumn ? (columnWord & 0xFF) : columnWord;
  cell.sheet = layout.sheetInColumn ? (columnWord >> 8) : 0;
  cell.row = U16(body, layout.rowAt);
  switch (record.type) {
    case rec::kInteger:
      cell.kind = CellKind::Number;
      // The cast gives the sign: 0xFFFF becomes -1, where the plain word would give 65535.
      cell.number = static_cast<std::int16_t>(U16(body, layout.valueAt));
      break;
    case rec::kNumber:
    case rec::kFormula:
      cell.number = F64(body, layout.valueAt);
      cell.kind = KeepsNumber(cell.number) ? CellKind::Number : CellKind::Empty;
      break;
    default:
      cell.kind = CellKind::Text;
      cell.text =
          BodyText(body, record.type == rec::kLabel ? layout.labelTextAt : layout.stringTextAt, layout.countedTexts);
      break;
  }
  return cell;
}

std::uint64_t Bounds::Cells() const {
  if (lastColumn < firstColumn || lastRow < firstRow) return 0;
  // Both ends are included, hence the + 1. The factors are widened before multiplying because
  // 65536 columns by 65536 rows do not fit in 32 bits.
  return static_cast<std::uint64_t>(lastColumn - firstColumn + 1) * static_cast<std::uint64_t>(lastRow - firstRow + 1);
}

// Expects a body of at least 8 bytes, which the caller checks; fields past the end would read as
// 0.
Bounds ReadBounds(const Record& record, bool sheetInColumn) {
  const auto body = record.body;
  const std::int32_t mask = sheetInColumn ? 0xFF : 0xFFFF;
  return {U16(body, 0) & mask, U16(body, 2), U16(body, 4) & mask, U16(body, 6)};
}

ReadError BadFile(std::string_view kind, std::string_view name, std::string_view what, std::int64_t offset) {
  return {ExitCode::ReadFailed,
          Sprintf("Error: Not a valid %s file %s: %s at byte %lld!\n", std::string(kind).c_str(),
                  std::string(name).c_str(), std::string(what).c_str(), static_cast<long long>(offset)),
          offset};
}

std::optional<ReadError> RecordsEnd::CutInHeader(std::string_view kind, const ByteSource& input) const {
  if (eof_ || anyCell_) return std::nullopt;
  // The byte named is the length of the file, not the start of the record that was cut.
  return EndsInHeader(std::string(kind) + " file " + input.name, static_cast<std::int64_t>(input.bytes.size()));
}

void RecordsEnd::WarnCut(ConverterState& state, std::string_view kind, std::string_view name,
                         const Bounds& declared) const {
  // The counterpart of CutInHeader: for a file without an EOF record exactly one of the two
  // speaks, depending on whether a cell was read.
  if (eof_ || !anyCell_) return;
  ReadingStop stop;
  stop.At(Sprintf("byte %lld, after cell %s%d of its range %s%d:%s%d", static_cast<long long>(stoppedAt_),
                  ColumnLetters(last_.column).c_str(), last_.row + 1, ColumnLetters(declared.firstColumn).c_str(),
                  declared.firstRow + 1, ColumnLetters(declared.lastColumn).c_str(), declared.lastRow + 1),
          runsPast_ ? "a record runs past the end of the file" : "the file ends without its end record");
  stop.Warn(state, std::string(kind) + " file " + std::string(name), "cells");
}

bool BuildDataSet(ConverterState& state, SheetSelection& selection, std::string_view sourceName,
                  const std::vector<Cell>& cells, int formatCode) {
  // Starts inverted so that the first cell sets all four limits; with no cells it stays inverted
  // and the area below counts 0 cells.
  UsedRange used{INT32_MAX, INT32_MAX, -1, -1};
  for (const Cell& cell : cells) {
    used.firstRow = std::min(used.firstRow, cell.row);
    used.lastRow = std::max(used.lastRow, cell.row);
    used.firstColumn = std::min(used.firstColumn, cell.column);
    used.lastColumn = std::max(used.lastColumn, cell.column);
  }
  // The grid spans only what the extraction looks at: the used cells inside the chosen bounds.
  const Bounds area{std::max(used.firstColumn, selection.firstColumn), std::max(used.firstRow, selection.firstRow),
                    std::min(used.lastColumn, selection.lastColumn), std::min(used.lastRow, selection.lastRow)};
  // Also reached when the selection misses the used cells. It must precede the grid, whose height
  // or width would otherwise be zero or negative.
  if (area.Cells() == 0) return false;
  CellGrid grid(area.firstRow, area.firstColumn, area.lastRow - area.firstRow + 1,
                area.lastColumn - area.firstColumn + 1);
  for (const Cell& cell : cells) {
    if (!area.Contains(cell.row, cell.column)) continue;
    // An Empty cell puts nothing into the grid, yet it has already widened the used range above.
    if (cell.kind == CellKind::Number) grid.PutNumber(cell.row, cell.column, cell.number);
    else if (cell.kind == CellKind::Text)
      // Trimmed whole: the grid cuts to what a cell holds and says so by column.
      grid.PutText(cell.row, cell.column,
                   state.settings.trimTexts ? TrimSpaces(cell.text, cell.text.size()) : cell.text);
  }
  // `used` is passed unclipped, so the extraction sees the full extent of the cells beside the
  // grid cut to the selection.
  return ExtractSheetRange(state, selection, sourceName, grid, {}, used, formatCode);
}

}  // namespace tolvar::converter::lotus
