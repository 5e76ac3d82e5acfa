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

  // Where a cell record puts its value: the row, the column and the cell's format.
  struct Place {
    std::uint16_t row = 0, column = 0, xf = 0;
    std::uint8_t format = 0;  // BIFF2: the number format in the cell's attributes
  };

  // False when the record ends the reading of the sheet; so does every field that a record
  // lacks.
  bool Handle(std::uint16_t type, const Record& r);
  bool NumberCell(std::uint16_t type, ByteCursor in);
  bool MulRk(ByteCursor in);
  bool Formula(ByteCursor in);
  bool FormulaString(ByteCursor in);
  bool TextCell(std::uint16_t type, ByteCursor in);
  bool Dimensions(ByteCursor in);
  // The row, the column and the format at the head of a cell record.
  bool ReadPlace(ByteCursor& in, Place& place) const;
  void PutNumber(const Place& place, double value) { PutNumberAt(place.row, place.column, place.xf, place.format, value); }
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
  // Notes where and why the reading of the sheet ends (at the record being read); false.
  bool Stop(std::string why) { return out_.stop.At(RecordAt(record_.type, record_.offset, Within()), std::move(why)); }
  // What the sheet's records are read from, as its messages name it.
  std::string_view Within() const { return book_.plain ? "the file" : "the workbook stream"; }
  bool Biff5Note(ByteCursor in);
  bool Biff8Note(ByteCursor in);
  bool TextObject(ByteCursor in);

  Workbook& book_;
  ConverterState& state_;
  RecordStream stream_;
  Record record_;  // the record being read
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
  for (;;) {
    const std::size_t at = stream_.position();
    if (!stream_.Next(r)) {
      NoteStreamEnd(out_.stop, stream_, at, Within(), "the sheet's EOF record");
      break;
    }
    record_ = r;
    const std::uint16_t type = r.type & mask;
    if (!biff8() && r.body.size() > kMaxRecordBody) {
      Stop(Sprintf("its length %zu is above %zu", r.body.size(), kMaxRecordBody));
      break;
    }
    if (type > kMaxRecordType) {
      Stop("its type is above 32766");
      break;
    }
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
    if (!Handle(type, r)) {
      if (!out_.passwordProtected) Stop("the record is shorter than its fields");
      break;
    }
  }
  return std::move(out_);
}

bool SheetReader::Handle(std::uint16_t type, const Record& r) {
  ByteCursor in(r.body);
  switch (type) {
    case rec::kDimensions2:
    case rec::kDimensions:
      return Dimensions(in);
    case rec::kInteger:
      if (!biff2()) return true;
      return NumberCell(type, in);
    case rec::kNumber2:
    case rec::kNumber:
    case rec::kRk2:
    case rec::kRk:
    case rec::kBoolErr2:
    case rec::kBoolErr:
      return NumberCell(type, in);
    case rec::kMulRk:
      return MulRk(in);
    case rec::kFormula:
    case rec::kFormula4:
      return Formula(in);
    case rec::kString2:
    case rec::kString:
      if (type == rec::kString2 && !book_.plain) return true;
      return FormulaString(in);
    case rec::kLabel2:
    case rec::kLabel:
    case rec::kRString:
    case rec::kLabelSst:
      return TextCell(type, in);
    case rec::kPassword:
    case rec::kFilePass:
      if (IsProtectionRecord(r)) {
        out_.passwordProtected = true;
        return false;
      }
      return true;
    case rec::kNote:
      if (book_.version == BiffVersion::Biff5) return Biff5Note(in);
      if (biff8()) return Biff8Note(in);
      return true;
    case rec::kObj: {
      // The common part of a comment object gives the id its NOTE record refers to; an OBJ
      // record too short for it is passed over.
      std::uint16_t kind = 0, size = 0, objectKind = 0, id = 0;
      if (biff8() && in.U16(kind) && in.U16(size) && in.U16(objectKind) && in.U16(id) && kind == 0x15 &&
          objectKind == 0x19)
        lastCommentId_ = id;
      return true;
    }
    case rec::kTxo:
      return biff8() ? TextObject(in) : true;
    case rec::kIxfe:
      // IXFE, DATEMODE and CODEPAGE records too short for their value are passed over.
      if (std::uint16_t xf = 0; biff2() && in.U16(xf)) ixfe_ = xf;
      return true;
    case rec::kFormat2:
    case rec::kFormat:
      if (book_.plain) ReadFormatRecord(book_, r);
      return true;
    case rec::kXf2:
      if (book_.plain) ReadXfRecord(book_, r);
      return true;
    case rec::kDateMode:
      if (std::uint16_t mode = 0; book_.plain && in.U16(mode)) book_.date1904 = mode == 1;
      return true;
    case rec::kCodePage:
      if (std::uint16_t codePage = 0; book_.plain && in.U16(codePage)) NoteCodePage(book_, state_, codePage);
      return true;
    default:
      return true;
  }
}

bool SheetReader::ReadPlace(ByteCursor& in, Place& place) const {
  if (!in.U16(place.row) || !in.U16(place.column)) return false;
  if (!biff2()) return in.U16(place.xf);
  // BIFF2 cell attributes: the XF (0x3F: the one of the IXFE record before), the number
  // format, the font.
  std::uint8_t xf = 0, format = 0, font = 0;
  if (!in.U8(xf) || !in.U8(format) || !in.U8(font)) return false;
  place.xf = (xf & 0x3F) == 0x3F ? ixfe_ : xf & 0x3F;
  place.format = format & 0x3F;
  return true;
}

bool SheetReader::NumberCell(std::uint16_t type, ByteCursor in) {
  Place place;
  if (!ReadPlace(in, place)) return false;
  switch (type) {
    case rec::kInteger: {
      std::uint16_t value = 0;
      if (!in.U16(value)) return false;
      PutNumber(place, value);
      return true;
    }
    case rec::kNumber2:
    case rec::kNumber: {
      double value = 0.0;
      if (!in.F64(value)) return false;
      PutNumber(place, value);
      return true;
    }
    case rec::kRk2:
    case rec::kRk: {
      std::uint32_t rk = 0;
      if (!in.U32(rk)) return false;
      PutNumber(place, DecodeRkNumber(rk));
      return true;
    }
    default: {  // BOOLERR: the value, and whether it is an error (which stores nothing)
      std::uint8_t value = 0, isError = 0;
      if (!in.U8(value) || !in.U8(isError)) return false;
      if (isError == 0) PutNumber(place, value != 0 ? 1.0 : 0.0);
      return true;
    }
  }
}

bool SheetReader::MulRk(ByteCursor in) {
  // The row, the first column, an XF and an RK value per cell, the last column.
  std::uint16_t row = 0, first = 0;
  if (!in.U16(row) || !in.U16(first)) return false;
  const std::size_t cells = in.left() >= 2 ? (in.left() - 2) / 6 : 0;
  if (cells == 0) return false;
  for (std::size_t i = 0; i < cells; ++i) {
    std::uint16_t xf = 0;
    std::uint32_t rk = 0;
    if (!in.U16(xf) || !in.U32(rk)) return false;
    PutNumberAt(row, static_cast<std::uint16_t>(first + i), xf, 0, DecodeRkNumber(rk));
  }
  return true;
}

bool SheetReader::Formula(ByteCursor in) {
  // The result: a number, or 0xFFFF in its last two bytes and its kind in the first (0 a
  // text that a STRING record gives, 1 a Boolean in the third byte).
  Place place;
  std::span<const std::uint8_t> result;
  if (!ReadPlace(in, place) || !in.Take(8, result)) return false;
  const ByteCursor value(result);
  double number = 0.0;
  std::uint8_t kind = 0, boolean = 0;
  std::uint16_t marker = 0;
  if (!value.At(0).F64(number) || !value.At(0).U8(kind) || !value.At(2).U8(boolean) || !value.At(6).U16(marker))
    return false;
  formulaRow_ = place.row;
  formulaColumn_ = place.column;
  formulaPending_ = false;
  if (marker != 0xFFFF) {
    PutNumber(place, number);
  } else if (kind == 0) {
    formulaPending_ = true;
  } else if (kind == 1) {
    PutNumber(place, boolean == 1 ? 1.0 : 0.0);
  }
  return true;
}

bool SheetReader::FormulaString(ByteCursor in) {
  if (!formulaPending_) return true;
  formulaPending_ = false;
  std::string text;
  std::uint8_t shortLength = 0;
  std::uint16_t length = 0;
  if (biff2()) {
    if (!in.U8(shortLength)) return false;
    text = ReadEightBitTextThatFits(in, book_.version, shortLength);
  } else if (biff8()) {
    // The length must be there; characters the record lacks are left out.
    if (!in.At(0).U16(length)) return false;
    ReadBiff8String(in, 2, text);
  } else {
    if (!in.U16(length)) return false;
    text = ReadEightBitTextThatFits(in, book_.version, length);
  }
  PutText(formulaRow_, formulaColumn_, std::move(text));
  return true;
}

bool SheetReader::TextCell(std::uint16_t type, ByteCursor in) {
  std::uint16_t row = 0, column = 0, xf = 0, length = 0;
  if (!in.U16(row) || !in.U16(column)) return false;
  std::string text;
  if (type == rec::kLabelSst) {
    std::uint32_t index = 0;
    if (!in.U16(xf) || !in.U32(index)) return false;
    if (index >= book_.sharedStrings.size())
      return Stop(Sprintf("cell %s%d refers to shared string %u, beyond the %zu of the table",
                          ColumnLetters(column).c_str(), row + 1, index, book_.sharedStrings.size()));
    text = book_.sharedStrings[index];
  } else if (biff2() && type != rec::kRString) {
    std::uint8_t attributes[3], shortLength = 0;
    if (!in.Raw(attributes, 3) || !in.U8(shortLength)) return false;
    text = ReadEightBitTextThatFits(in, book_.version, shortLength);
  } else if (biff8()) {
    // The length must be there; characters the record lacks are left out.
    if (!in.U16(xf) || !in.At(in.offset()).U16(length)) return false;
    ReadBiff8String(in, 2, text);
  } else {
    if (!in.U16(xf) || !in.U16(length)) return false;
    text = ReadEightBitTextThatFits(in, book_.version, length);
  }
  PutText(row, column, std::move(text));
  return true;
}

bool SheetReader::Dimensions(ByteCursor in) {
  // Rows as 32-bit numbers in BIFF8, 16-bit ones before; the row and the column after the last.
  std::uint32_t firstRow32 = 0, endRow32 = 0;
  std::uint16_t firstRow16 = 0, endRow16 = 0, firstColumn = 0, endColumn = 0;
  if (biff8() ? !in.U32(firstRow32) || !in.U32(endRow32) : !in.U16(firstRow16) || !in.U16(endRow16)) return false;
  if (!in.U16(firstColumn) || !in.U16(endColumn)) return false;
  // Once cells have been read into the grid, its bounds stay.
  if (gridSet_) return true;
  const std::int64_t firstRow = biff8() ? firstRow32 : firstRow16, endRow = biff8() ? endRow32 : endRow16;
  if (firstRow >= endRow || firstColumn >= endColumn) {
    throw ConversionAbort(ExitCode::SheetEmpty, firstRow == endRow || firstColumn == endColumn
                                                    ? "Error: Excel Sheet is empty!\n"
                                                    : "Error: Invalid Excel file Dimension record!\n");
  }
  std::int64_t lastRow = endRow - 1, lastColumn = std::int64_t{endColumn} - 1;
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
  return true;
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

bool SheetReader::Biff5Note(ByteCursor in) {
  std::uint16_t row = 0, column = 0, length = 0;
  if (!in.U16(row) || !in.U16(column) || !in.U16(length)) return false;
  if (row == 0xFFFF) {
    // The rest of a long note.
    if (longNote_ < out_.notes.size() && column == 0) {
      std::string& text = out_.notes[longNote_].text;
      const std::size_t room = longNoteLength_ > text.size() ? longNoteLength_ - text.size() : 0;
      text += ReadEightBitTextThatFits(in, book_.version, std::min<std::size_t>(length, room));
    }
    return true;
  }
  longNote_ = SIZE_MAX;
  if (length == 0) return true;
  const std::size_t here = std::min<std::size_t>(length, in.left());
  out_.notes.push_back({row, column, 0, ReadEightBitTextThatFits(in, book_.version, here)});
  if (here < length) {
    longNote_ = out_.notes.size() - 1;
    longNoteLength_ = std::min<std::size_t>(length, kMaxNoteCharacters);
  }
  return true;
}

bool SheetReader::Biff8Note(ByteCursor in) {
  // The cell, the flags, the id of the comment object.
  std::uint16_t row = 0, column = 0, flags = 0, id = 0;
  if (!in.U16(row) || !in.U16(column) || !in.U16(flags) || !in.U16(id)) return false;
  if (out_.notes.empty()) {
    state_.Print("Bad Comment Order in Excel 97 file!\n");
    return Stop("a cell note comes before its text object");
  }
  for (CellNote& note : out_.notes) {
    if (note.objectId == id && note.row < 0) {
      note.row = row;
      note.column = column;
      return true;
    }
  }
  state_.Print("Bad Comment in Excel 97 file\nAssociated Drawing object not found!\n");
  return true;
}

bool SheetReader::TextObject(ByteCursor in) {
  std::uint16_t characters = 0;
  if (in.size() != 18 || !in.At(10).U16(characters))
    return Stop(Sprintf("a text object record of %zu bytes, not 18", in.size()));
  const std::size_t length = std::min<std::size_t>(characters, kMaxNoteCharacters);
  const std::int32_t id = lastCommentId_;
  lastCommentId_ = -1;
  if (length == 0) return true;
  Record next;
  if (!stream_.Peek(next) || next.type != rec::kContinue) {
    state_.Print("Error in XLS file - Missing Excel 97 Text Object continuation record.\n");
    return Stop("the text object has no continuation record");
  }
  // The characters, in one or more CONTINUE records that each start with their width.
  std::string text;
  std::size_t done = 0;
  std::uint8_t wide = 0;
  while (done < length && stream_.Peek(next) && next.type == rec::kContinue && ByteCursor(next.body).U8(wide)) {
    stream_.Next(next);
    ByteCursor part = ByteCursor(next.body).At(1);
    const std::size_t fits = part.left() / (wide != 0 ? 2 : 1);
    const std::size_t n = std::min(length - done, fits);
    if (!ReadCharacters(part, BiffVersion::Biff8, n, wide != 0, text)) break;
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
