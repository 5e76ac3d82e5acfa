// One sheet's records, from its BOF to its EOF: the cells (numbers, texts, Booleans,
// formula results, shared strings) and the cell notes. In a plain BIFF2-4 file the sheet
// also holds the records that a workbook keeps in its globals.
#include "converter/core/cell_text.h"
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/biff_read.h"

#include <algorithm>
#include <cmath>

namespace tolvar::converter::excel {
namespace {

constexpr std::uint64_t kMaxGridSlotBytes = 480'000'000;
constexpr std::size_t kMaxNoteCharacters = 32767;

class SheetReader {
 public:
  SheetReader(Workbook& book, std::size_t position, ConverterState& state, bool intoGrid)
      : book_(book), state_(state), stream_(book.stream, position), intoGrid_(intoGrid && !book.plain) {}

  SheetCells Run();

 private:
  bool biff2() const { return book_.version == BiffVersion::Biff2; }
  bool biff8() const { return book_.version == BiffVersion::Biff8; }
  std::size_t valueAt() const { return biff2() ? 7 : 6; }  // after row, column and the cell attributes

  // False when the record ends the reading of the sheet.
  bool Handle(std::uint16_t type, const Record& r);
  void Dimensions(std::span<const std::uint8_t> body);
  void PutNumber(std::span<const std::uint8_t> body, double value);
  void PutNumberAt(std::uint16_t row, std::uint16_t column, std::uint16_t xf, std::uint8_t format, double value);
  void PutText(std::uint16_t row, std::uint16_t column, std::string text);
  bool Inside(std::int32_t row, std::int32_t column) const {
    return row >= out_.firstRow && row <= out_.lastRow && column >= out_.firstColumn && column <= out_.lastColumn;
  }
  void Widen(std::int32_t row, std::int32_t column) {
    out_.used.firstRow = std::min(out_.used.firstRow, row);
    out_.used.lastRow = std::max(out_.used.lastRow, row);
    out_.used.firstColumn = std::min(out_.used.firstColumn, column);
    out_.used.lastColumn = std::max(out_.used.lastColumn, column);
  }
  // The grid of the sheet's bounds, made at the first cell (the bounds stay from there on).
  CellGrid& Grid();
  void Reserve(std::int32_t column);
  CellDateForm FormOfXf(std::uint16_t xf);
  std::string EightBit(const std::uint8_t* p, std::size_t n) const { return EightBitText(book_.version, p, n); }
  bool Biff5Note(std::span<const std::uint8_t> body);
  bool Biff8Note(std::span<const std::uint8_t> body);
  bool TextObject(std::span<const std::uint8_t> body);

  Workbook& book_;
  ConverterState& state_;
  RecordStream stream_;
  SheetCells out_;
  bool gridSet_ = false;
  const bool intoGrid_;
  std::size_t cellsLeft_ = 0;  // the cells the rest of the sheet may hold, a cell in 14 bytes
  std::vector<bool> reserved_;  // of each grid column: given room for its cells
  std::vector<std::int8_t> xfForms_;  // the date form of each XF looked up, -1 for one not yet
  std::uint16_t ixfe_ = 0;
  bool formulaPending_ = false;
  std::uint16_t formulaRow_ = 0, formulaColumn_ = 0;
  std::int32_t lastCommentId_ = -1;
  std::size_t longNote_ = SIZE_MAX;  // the BIFF5 note whose text continues in further NOTE records
  std::size_t longNoteLength_ = 0;
};

SheetCells SheetReader::Run() {
  const std::uint16_t mask = book_.plain ? 0x09FF : 0xFFFF;
  Record r;
  if (!stream_.Next(r) || (r.type & mask) != (book_.plain ? rec::kBof2 : rec::kBof)) {
    out_.notASheet = true;
    return std::move(out_);
  }
  // Room for a cell in every 14 bytes of the sheet, the size of the records of one cell that
  // most writers use (RK, LABELSST); texts are about one cell in four. Rows of MULRK cells,
  // 6 bytes each, may make the list (or a grid column) grow.
  cellsLeft_ = (stream_.bytes().size() - stream_.position()) / 14;
  if (!intoGrid_) {
    out_.cells.reserve(cellsLeft_);
    out_.texts.reserve(cellsLeft_ / 4);
    out_.textCut.reserve(cellsLeft_ / 4);
  }
  int depth = 0;
  while (stream_.Next(r)) {
    const std::uint16_t type = r.type & mask;
    if (!biff8() && r.body.size() > kMaxRecordBody) break;
    if (type > kMaxRecordType) break;
    if (depth > 0) {
      // An embedded substream (a chart) is passed over.
      if (type == (book_.plain ? rec::kBof2 : rec::kBof)) ++depth;
      else if (type == rec::kEof) --depth;
      continue;
    }
    if (type == (book_.plain ? rec::kBof2 : rec::kBof)) {
      ++depth;
      continue;
    }
    if (type == rec::kEof) break;
    if (!Handle(type, r)) break;
  }
  return std::move(out_);
}

bool SheetReader::Handle(std::uint16_t type, const Record& r) {
  const auto body = r.body;
  const std::size_t at = valueAt();
  switch (type) {
    case rec::kDimensions2:
    case rec::kDimensions:
      if (body.size() < (biff8() ? 12u : 8u)) return false;
      Dimensions(body);
      return true;
    case rec::kInteger:
      if (!biff2()) return true;
      if (body.size() < 9) return false;
      PutNumber(body, ReadU16(body.data() + 7));
      return true;
    case rec::kNumber2:
    case rec::kNumber:
      if (body.size() < at + 8) return false;
      PutNumber(body, ReadDouble(body.data() + at));
      return true;
    case rec::kRk2:
    case rec::kRk:
      if (body.size() < at + 4) return false;
      PutNumber(body, DecodeRkNumber(ReadU32(body.data() + at)));
      return true;
    case rec::kMulRk: {
      if (body.size() < 12) return false;
      const std::uint16_t row = ReadU16(body.data()), first = ReadU16(body.data() + 2);
      const std::size_t pairs = body.size() / 6 - 1;
      for (std::size_t i = 0; i < pairs; ++i) {
        const std::uint8_t* p = body.data() + 4 + 6 * i;
        PutNumberAt(row, static_cast<std::uint16_t>(first + i), ReadU16(p), 0, DecodeRkNumber(ReadU32(p + 2)));
      }
      return true;
    }
    case rec::kBoolErr2:
    case rec::kBoolErr:
      if (body.size() < at + 2) return false;
      if (body[at + 1] == 0) PutNumber(body, body[at] != 0 ? 1.0 : 0.0);  // an error value stores nothing
      return true;
    case rec::kFormula:
    case rec::kFormula4: {
      if (body.size() < at + 8) return false;
      const std::uint8_t* result = body.data() + at;
      formulaRow_ = ReadU16(body.data());
      formulaColumn_ = ReadU16(body.data() + 2);
      formulaPending_ = false;
      if (ReadU16(result + 6) != 0xFFFF) {
        PutNumber(body, ReadDouble(result));
      } else if (result[0] == 0) {
        formulaPending_ = true;  // the text follows in a STRING record
      } else if (result[0] == 1) {
        PutNumber(body, result[2] == 1 ? 1.0 : 0.0);
      }
      return true;
    }
    case rec::kString2:
    case rec::kString: {
      if (type == rec::kString2 && !book_.plain) return true;
      if (!formulaPending_) return true;
      formulaPending_ = false;
      std::string text;
      if (biff2()) {
        if (body.size() < 1) return false;
        text = EightBit(body.data() + 1, std::min<std::size_t>(body[0], body.size() - 1));
      } else if (biff8()) {
        if (body.size() < 2) return false;
        std::size_t end = 0;
        ReadBiff8String(body, 0, 2, text, end);
      } else {
        if (body.size() < 2) return false;
        text = EightBit(body.data() + 2, std::min<std::size_t>(ReadU16(body.data()), body.size() - 2));
      }
      PutText(formulaRow_, formulaColumn_, std::move(text));
      return true;
    }
    case rec::kLabel2:
    case rec::kLabel: {
      if (body.size() < 8) return false;
      const std::uint16_t row = ReadU16(body.data()), column = ReadU16(body.data() + 2);
      std::string text;
      if (biff2()) {
        text = EightBit(body.data() + 8, std::min<std::size_t>(body[7], body.size() - 8));
      } else if (biff8()) {
        std::size_t end = 0;
        ReadBiff8String(body, 6, 2, text, end);
      } else {
        text = EightBit(body.data() + 8, std::min<std::size_t>(ReadU16(body.data() + 6), body.size() - 8));
      }
      PutText(row, column, std::move(text));
      return true;
    }
    case rec::kRString: {
      if (body.size() < 8) return false;
      std::string text;
      if (biff8()) {
        std::size_t end = 0;
        ReadBiff8String(body, 6, 2, text, end);
      } else {
        text = EightBit(body.data() + 8, std::min<std::size_t>(ReadU16(body.data() + 6), body.size() - 8));
      }
      PutText(ReadU16(body.data()), ReadU16(body.data() + 2), std::move(text));
      return true;
    }
    case rec::kLabelSst: {
      if (body.size() < 10) return false;
      const std::uint32_t index = ReadU32(body.data() + 6);
      if (index >= book_.sharedStrings.size()) return false;
      PutText(ReadU16(body.data()), ReadU16(body.data() + 2), book_.sharedStrings[index]);
      return true;
    }
    case rec::kPassword:
    case rec::kFilePass:
      if (IsProtectionRecord(r)) {
        out_.passwordProtected = true;
        return false;
      }
      return true;
    case rec::kNote:
      if (book_.version == BiffVersion::Biff5) return Biff5Note(body);
      if (biff8()) return Biff8Note(body);
      return true;
    case rec::kObj:
      // The common part of a comment object gives the id its NOTE record refers to.
      if (biff8() && body.size() >= 8 && ReadU16(body.data()) == 0x15 && ReadU16(body.data() + 4) == 0x19)
        lastCommentId_ = ReadU16(body.data() + 6);
      return true;
    case rec::kTxo:
      return biff8() ? TextObject(body) : true;
    case rec::kIxfe:
      if (biff2() && body.size() >= 2) ixfe_ = ReadU16(body.data());
      return true;
    case rec::kFormat2:
    case rec::kFormat:
      if (book_.plain) ReadFormatRecord(book_, r);
      return true;
    case rec::kXf2:
      if (book_.plain) ReadXfRecord(book_, r);
      return true;
    case rec::kDateMode:
      if (book_.plain && body.size() >= 2) book_.date1904 = ReadU16(body.data()) == 1;
      return true;
    case rec::kCodePage:
      if (book_.plain && body.size() >= 2) NoteCodePage(book_, state_, ReadU16(body.data()));
      return true;
    default:
      return true;
  }
}

void SheetReader::Dimensions(std::span<const std::uint8_t> body) {
  // Once cells have been read into the grid, its bounds stay.
  if (gridSet_) return;
  std::int64_t firstRow, endRow;
  std::size_t at;
  if (biff8()) {
    firstRow = ReadU32(body.data());
    endRow = ReadU32(body.data() + 4);
    at = 8;
  } else {
    firstRow = ReadU16(body.data());
    endRow = ReadU16(body.data() + 2);
    at = 4;
  }
  const std::int64_t firstColumn = ReadU16(body.data() + at), endColumn = ReadU16(body.data() + at + 2);
  if (firstRow >= endRow || firstColumn >= endColumn) {
    throw ConversionAbort(ExitCode::SheetEmpty, firstRow == endRow || firstColumn == endColumn
                                                    ? "Error: Excel Sheet is empty!\n"
                                                    : "Error: Invalid Excel file Dimension record!\n");
  }
  std::int64_t lastRow = endRow - 1, lastColumn = endColumn - 1;
  // Some writers give one cell where the sheet has many.
  if (firstRow == lastRow && firstColumn == lastColumn) {
    lastColumn = 255;
    lastRow = std::max<std::int64_t>(lastRow, 1000);
  }
  const std::uint64_t cells = static_cast<std::uint64_t>(lastRow - firstRow + 1) * (lastColumn - firstColumn + 1);
  if (cells * 8 + 64 > kMaxGridSlotBytes)
    throw ConversionAbort(ExitCode::SheetTooLarge, "Error: Too much data in Excel file for SheetMill to handle!\n");
  // Cell records hold rows up to 65,535: a grid beyond them stays empty.
  out_.firstRow = static_cast<std::int32_t>(std::min<std::int64_t>(firstRow, 65536));
  out_.lastRow = static_cast<std::int32_t>(std::min<std::int64_t>(lastRow, 65535));
  out_.firstColumn = static_cast<std::int32_t>(firstColumn);
  out_.lastColumn = static_cast<std::int32_t>(lastColumn);
  gridSet_ = true;
}

void SheetReader::PutNumber(std::span<const std::uint8_t> body, double value) {
  const std::uint16_t row = ReadU16(body.data()), column = ReadU16(body.data() + 2);
  if (biff2()) {
    const std::uint8_t xf = body[4] & 0x3F;
    PutNumberAt(row, column, xf == 0x3F ? ixfe_ : xf, body[5] & 0x3F, value);
  } else {
    PutNumberAt(row, column, ReadU16(body.data() + 4), 0, value);
  }
}

void SheetReader::PutNumberAt(std::uint16_t row, std::uint16_t column, std::uint16_t xf, std::uint8_t format,
                              double value) {
  gridSet_ = true;
  if (!std::isfinite(value) || value <= kMissingValue || !Inside(row, column)) return;
  Widen(row, column);
  if (intoGrid_) {
    const CellDateForm form = FormOfXf(xf);
    Reserve(column);
    Grid().PutNumber(row, column, CellNumber(book_, form, value), form);
    return;
  }
  SheetCell cell;
  cell.row = row;
  cell.column = column;
  cell.kind = CellKind::Number;
  cell.xf = xf;
  cell.biff2Format = format;
  cell.number = value;
  out_.cells.push_back(cell);
}

void SheetReader::PutText(std::uint16_t row, std::uint16_t column, std::string text) {
  gridSet_ = true;
  if (!Inside(row, column)) return;
  TextCuts cuts;
  text.resize(cuts.Keep(text).size());
  if (state_.settings.trimTexts && !IsTrimmed(text)) text = TrimSpaces(text, kMaxTextLength);
  if (text.empty()) return;
  Widen(row, column);
  if (intoGrid_) {
    Reserve(column);
    Grid().PutText(row, column, std::move(text), cuts.cut());
    return;
  }
  SheetCell cell;
  cell.row = row;
  cell.column = column;
  cell.kind = CellKind::Text;
  cell.number = static_cast<double>(out_.texts.size());
  out_.texts.push_back(std::move(text));
  out_.textCut.push_back(cuts.cut());
  out_.cells.push_back(cell);
}

CellGrid& SheetReader::Grid() {
  if (!out_.grid) {
    out_.grid.emplace(out_.firstRow, out_.firstColumn, out_.lastRow - out_.firstRow + 1,
                      out_.lastColumn - out_.firstColumn + 1);
    out_.grid->ReserveTexts(cellsLeft_ / 4);
  }
  return *out_.grid;
}

// A column's first cell gives it room for its share of the cells the rest of the sheet may
// hold: the sheet's bytes over its columns (each column's cells come row by row).
void SheetReader::Reserve(std::int32_t column) {
  const auto k = static_cast<std::size_t>(column - out_.firstColumn);
  if (reserved_.empty()) reserved_.resize(static_cast<std::size_t>(out_.lastColumn - out_.firstColumn + 1));
  if (reserved_[k]) return;
  reserved_[k] = true;
  Grid().Reserve(column, cellsLeft_ / reserved_.size() + 1);
}

CellDateForm SheetReader::FormOfXf(std::uint16_t xf) {
  if (xf >= xfForms_.size()) xfForms_.resize(std::size_t{xf} + 1, -1);
  if (xfForms_[xf] < 0) xfForms_[xf] = static_cast<std::int8_t>(book_.dates.FormOfXf(xf));
  return static_cast<CellDateForm>(xfForms_[xf]);
}

bool SheetReader::Biff5Note(std::span<const std::uint8_t> body) {
  if (body.size() < 6) return false;
  const std::uint16_t row = ReadU16(body.data()), column = ReadU16(body.data() + 2);
  const std::size_t length = ReadU16(body.data() + 4);
  if (row == 0xFFFF) {
    // The rest of a long note.
    if (longNote_ < out_.notes.size() && column == 0) {
      std::string& text = out_.notes[longNote_].text;
      const std::size_t room = longNoteLength_ > text.size() ? longNoteLength_ - text.size() : 0;
      text += EightBit(body.data() + 6, std::min({length, body.size() - 6, room}));
    }
    return true;
  }
  longNote_ = SIZE_MAX;
  if (length == 0) return true;
  const std::size_t here = std::min(length, body.size() - 6);
  out_.notes.push_back({row, column, 0, EightBit(body.data() + 6, here)});
  if (here < length) {
    longNote_ = out_.notes.size() - 1;
    longNoteLength_ = std::min(length, kMaxNoteCharacters);
  }
  return true;
}

bool SheetReader::Biff8Note(std::span<const std::uint8_t> body) {
  if (body.size() < 8) return false;
  if (out_.notes.empty()) {
    state_.Print("Bad Comment Order in Excel 97 file!\n");
    return false;
  }
  const std::int32_t id = ReadU16(body.data() + 6);
  for (CellNote& note : out_.notes) {
    if (note.objectId == id && note.row < 0) {
      note.row = ReadU16(body.data());
      note.column = ReadU16(body.data() + 2);
      return true;
    }
  }
  state_.Print("Bad Comment in Excel 97 file\nAssociated Drawing object not found!\n");
  return true;
}

bool SheetReader::TextObject(std::span<const std::uint8_t> body) {
  if (body.size() != 18) return false;
  const std::size_t length = std::min<std::size_t>(ReadU16(body.data() + 10), kMaxNoteCharacters);
  const std::int32_t id = lastCommentId_;
  lastCommentId_ = -1;
  if (length == 0) return true;
  Record next;
  if (!stream_.Peek(next) || next.type != rec::kContinue) {
    state_.Print("Error in XLS file - Missing Excel 97 Text Object continuation record.\n");
    return false;
  }
  // The characters, in one or more CONTINUE records that each start with their width.
  std::string text;
  std::size_t done = 0;
  while (done < length && stream_.Peek(next) && next.type == rec::kContinue && !next.body.empty()) {
    stream_.Next(next);
    const bool wide = next.body[0] != 0;
    const std::size_t fits = (next.body.size() - 1) / (wide ? 2 : 1);
    const std::size_t n = std::min(length - done, fits);
    text += wide ? Utf16LeToUtf8(next.body.data() + 1, n) : Latin1ToUtf8(next.body.data() + 1, n);
    done += n;
    if (n < fits) break;
  }
  if (done < length) state_.Print("Error in XLS file - Bad Excel 97 Text Object continuation record.\n");
  out_.notes.push_back({-1, -1, id, std::move(text)});
  return true;
}

}  // namespace

SheetCells ReadSheetCells(Workbook& book, std::size_t position, ConverterState& state, bool intoGrid) {
  if (position >= book.stream.size()) {
    SheetCells none;
    none.notASheet = true;
    return none;
  }
  return SheetReader(book, position, state, intoGrid).Run();
}

CellDateForm CellDateFormOf(const Workbook& book, const SheetCell& cell) {
  return book.version == BiffVersion::Biff2 && !book.dates.HasXfs() ? book.dates.FormOf(cell.biff2Format)
                                                                     : book.dates.FormOfXf(cell.xf);
}

double CellNumber(const Workbook& book, CellDateForm form, double number) {
  // Dates counted from 1904 become the same dates counted from 1900; times stay.
  return book.date1904 && (form == CellDateForm::Date || form == CellDateForm::DateTime) ? DayFrom1904(number) : number;
}

}  // namespace tolvar::converter::excel
