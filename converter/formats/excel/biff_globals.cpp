// The workbook globals of a BIFF5 or BIFF8 stream: the worksheets, the shared strings,
// the external sheet references and the named ranges, the code page, the date system and
// the number formats that tell date cells.
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/biff_read.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>

namespace tolvar::converter::excel {
namespace {

constexpr std::size_t kMaxSupBooks = 257;

[[noreturn]] void GlobalHeaderError() { throw ConversionAbort(ExitCode::SheetReadError, "Error reading Excel Global header!\n"); }
// A field that a record of the globals must hold: without it the globals are unreadable.
void GlobalsNeed(bool read) {
  if (!read) GlobalHeaderError();
}

struct ExternSheet {
  std::uint16_t supBook = 0;
  std::uint16_t firstSheet = 0;
};

struct GlobalsReader {
  Workbook& book;
  ConverterState& state;
  std::string_view file;  // the file's name, for the messages
  RecordStream stream;
  std::int32_t sheetNumber = 0;
  std::vector<bool> supBookIsSelf;
  std::vector<ExternSheet> externSheets;

  bool biff8() const { return book.version == BiffVersion::Biff8; }

  void BoundSheet(ByteCursor in) {
    std::uint32_t position = 0;
    std::uint8_t visibility = 0, type = 0, count = 0, options = 0;
    GlobalsNeed(in.U32(position) && in.U8(visibility) && in.U8(type) && in.U8(count));
    if (biff8()) GlobalsNeed(in.U8(options));
    std::string name;
    GlobalsNeed(ReadCharacters(in, book.version, count, (options & 0x01) != 0, name));
    // Chart and macro sheets take a number but are not listed.
    if (type == 0) book.selection.AddSheet(conv::AsciiUpper(name), static_cast<std::int32_t>(position), sheetNumber);
    ++sheetNumber;
  }

  void ExternSheetRecord(ByteCursor in) {
    std::uint16_t n = 0;
    GlobalsNeed(in.U16(n));
    // The references the record holds: the first supporting workbook, the first and last sheet.
    ExternSheet e;
    std::uint16_t lastSheet = 0;
    for (std::size_t i = 0; i < n && in.U16(e.supBook) && in.U16(e.firstSheet) && in.U16(lastSheet); ++i)
      externSheets.push_back(e);
  }

  void SupBook(ByteCursor in) {
    std::uint16_t sheets = 0, marker = 0;
    GlobalsNeed(in.U16(sheets) && in.U16(marker));
    // A SUPBOOK of this workbook holds only its sheet count and the marker 0x0401.
    if (supBookIsSelf.size() < kMaxSupBooks) supBookIsSelf.push_back(in.AtEnd() && marker == 0x0401);
  }

  void Name(ByteCursor in) {
    std::uint16_t flags = 0, formulaLength = 0;
    std::uint8_t key = 0, nameLength = 0, options = 0;
    GlobalsNeed(in.U16(flags));
    if (flags & 0x1FFF) return;  // hidden, function, built-in and the like
    GlobalsNeed(in.U8(key) && in.U8(nameLength) && in.U16(formulaLength) && in.Seek(14));
    if (biff8()) GlobalsNeed(in.U8(options));
    std::string name;
    std::span<const std::uint8_t> formula;
    GlobalsNeed(ReadCharacters(in, book.version, nameLength, (options & 0x01) != 0, name) &&
                in.Take(formulaLength, formula));
    AddNamedRange(conv::AsciiUpper(name), ByteCursor(formula));
  }

  // A name whose formula is a 3-D area reference (of any token class) into this workbook.
  void AddNamedRange(const std::string& name, ByteCursor f) {
    std::uint8_t token = 0, firstColumn = 0, lastColumn = 0;
    if (!f.U8(token) || (token != 0x3B && token != 0x5B && token != 0x7B)) return;
    if (biff8()) {
      // The EXTERNSHEET reference, the rows, the columns (with flags in their high bytes).
      std::uint16_t index = 0, firstRow = 0, lastRow = 0;
      if (!f.U16(index) || !f.U16(firstRow) || !f.U16(lastRow) || !f.U8(firstColumn) || !f.Skip(1) ||
          !f.U8(lastColumn) || !f.Skip(1))
        return;
      if (index >= externSheets.size()) return;
      const ExternSheet& e = externSheets[index];
      if (e.supBook >= supBookIsSelf.size() || !supBookIsSelf[e.supBook]) return;
      book.selection.AddNamedRange(name, e.firstSheet, firstColumn, firstRow, lastColumn, lastRow);
    } else {
      // A negative external reference (this workbook), 8 bytes unused, the sheets, the
      // rows (with flags in their two high bits) and the columns.
      std::int16_t index = 0;
      std::uint16_t firstSheet = 0, lastSheet = 0, firstRow = 0, lastRow = 0;
      if (!f.I16(index) || !f.Skip(8) || !f.U16(firstSheet) || !f.U16(lastSheet) || !f.U16(firstRow) ||
          !f.U16(lastRow) || !f.U8(firstColumn) || !f.U8(lastColumn))
        return;
      if (index >= 0 || firstSheet != lastSheet) return;
      book.selection.AddNamedRange(name, firstSheet, firstColumn, firstRow & 0x3FFF, lastColumn, lastRow & 0x3FFF);
    }
  }

  // The strings of an SST record and its CONTINUE records, appended to the table. A string
  // that cannot be read is a read error of the globals: the table ends there and the
  // conversion with it, before the next record.
  void SharedStrings(const Record& sst) {
    ContinuedReader in(stream, sst.body);
    std::uint32_t total = 0, count = 0;
    const std::size_t before = book.sharedStrings.size();
    auto unreadable = [&](std::uint32_t read) {
      throw ConversionAbort(ExitCode::SheetReadError,
                            Sprintf("Error: The shared-string table of %s (record at byte %zu) cannot be read after "
                                    "%u of its %u strings!\n",
                                    std::string(file).c_str(), sst.offset, read, count) +
                                "Error reading Excel Global header!\n");
    };
    if (!in.U32(total) || !in.U32(count)) unreadable(0);
    // Each string takes at least three bytes: the count cannot exceed what the stream holds.
    book.sharedStrings.reserve(before + std::min<std::size_t>(count, book.stream.size() / 3));
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint16_t characters = 0;
      std::uint8_t options = 0;
      std::uint16_t runs = 0;
      std::uint32_t phonetic = 0;
      if (!in.U16(characters) || !in.U8(options)) unreadable(i);
      if ((options & 0x08) && !in.U16(runs)) unreadable(i);
      if ((options & 0x04) && !in.U32(phonetic)) unreadable(i);
      // Kept beyond what a cell holds, so that a cell can tell that its text was cut.
      std::string text;
      if (!in.Chars(characters, (options & 0x01) != 0, text, 2 * kMaxTextLength)) unreadable(i);
      if (!in.Skip(std::size_t{runs} * 4 + phonetic)) unreadable(i);
      book.sharedStrings.push_back(std::move(text));
    }
  }

  void Run() {
    Record r;
    if (!stream.Next(r)) GlobalHeaderError();
    if (r.type != rec::kBof)
      throw ConversionAbort(ExitCode::SheetBadStart, Sprintf("Error: Invalid Excel record code %li:1 %li!\n", 1L,
                                                             static_cast<long>(r.type)));
    for (;;) {
      if (!stream.Next(r)) GlobalHeaderError();
      if (!biff8() && r.body.size() > kMaxRecordBody)
        throw ConversionAbort(ExitCode::SheetBadRecordLength, "Error: Invalid Excel record length!\n");
      if (r.type > kMaxRecordType) throw ConversionAbort(ExitCode::SheetReadError, "Error: Invalid Excel record code!\n");
      switch (r.type) {
        case rec::kEof:
          return;
        case rec::kPassword:
        case rec::kFilePass:
          if (IsProtectionRecord(r)) {
            book.passwordProtected = true;
            return;
          }
          break;
        case rec::kExternSheet:
          if (biff8()) ExternSheetRecord(ByteCursor(r.body));
          break;
        case rec::kName:
          Name(ByteCursor(r.body));
          break;
        case rec::kBoundSheet:
          BoundSheet(ByteCursor(r.body));
          break;
        case rec::kSst:
          if (biff8()) SharedStrings(r);
          break;
        case rec::kSupBook:
          if (!biff8()) GlobalHeaderError();
          SupBook(ByteCursor(r.body));
          break;
        case rec::kFormat:
        case rec::kXf:
          if (r.type == rec::kFormat) ReadFormatRecord(book, r);
          else ReadXfRecord(book, r);
          break;
        case rec::kDateMode:
          // A DATEMODE or CODEPAGE record too short for its value is passed over.
          if (std::uint16_t mode = 0; ByteCursor(r.body).U16(mode)) book.date1904 = mode == 1;
          break;
        case rec::kCodePage:
          if (std::uint16_t codePage = 0; ByteCursor(r.body).U16(codePage)) NoteCodePage(book, state, codePage);
          break;
        default:
          break;
      }
    }
  }
};

}  // namespace

CellDateForm DateFormOfFormatText(std::string_view format) {
  // The letters that count: quoted texts, escaped characters, [colour], [condition] and
  // [$-locale] parts dropped; elapsed hours, minutes and seconds ([h], [mm]) kept.
  std::string plain;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '"') {
      const std::size_t close = format.find('"', i + 1);
      i = close == std::string_view::npos ? format.size() : close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;
    } else if (c == '[') {
      const std::size_t close = format.find(']', i);
      if (close == std::string_view::npos) break;
      const std::string_view inside = format.substr(i + 1, close - i - 1);
      if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos) plain.append(inside);
      i = close;
    } else if (std::string_view("$-+/(): ").find(c) == std::string_view::npos) {
      plain.push_back(c);
    }
  }
  if (plain == "General" || plain == "GENERAL" || plain == "general" || plain == "@" || plain == "0.00E+00" ||
      plain == "##0.0E+0")
    return CellDateForm::None;
  int letters = 0, placeholders = 0;
  bool year = false, day = false, month = false, hour = false, second = false;
  for (const char c : plain) {
    switch (c) {
      case 'y': case 'Y': year = true; break;
      case 'd': case 'D': day = true; break;
      case 'm': case 'M': month = true; break;
      case 'h': case 'H': hour = true; break;
      case 's': case 'S': second = true; break;
      case '0': case '#': case '?': ++placeholders; continue;
      default: continue;
    }
    ++letters;
  }
  if (letters <= placeholders) return CellDateForm::None;
  // An m is the month unless an hour or a second is beside it.
  const bool date = year || day || (month && !hour && !second);
  const bool time = hour || second;
  return date && time ? CellDateForm::DateTime : date ? CellDateForm::Date : CellDateForm::Time;
}

void DateFormats::AddFormat(std::uint16_t key, std::string_view text) { formats_[key] = DateFormOfFormatText(text); }

CellDateForm DateFormats::FormOf(std::uint16_t key) const {
  if (const auto it = formats_.find(key); it != formats_.end()) return it->second;
  // Built-in formats that no FORMAT record redefines.
  if ((key >= 18 && key <= 21) || (key >= 45 && key <= 47) || key == 75 || key == 76 || (key >= 78 && key <= 80))
    return CellDateForm::Time;
  if (key == 22 || key == 77) return CellDateForm::DateTime;
  if ((key >= 14 && key <= 17) || (key >= 27 && key <= 36) || (key >= 50 && key <= 58) || (key >= 71 && key <= 81))
    return CellDateForm::Date;
  return CellDateForm::None;
}

void ReadFormatRecord(Workbook& book, const Record& record) {
  // A FORMAT record too short for its key or length is passed over; its text is what it holds.
  ByteCursor in(record.body);
  std::uint16_t key = 0;
  std::uint8_t length = 0;
  switch (book.version) {
    case BiffVersion::Biff2:
    case BiffVersion::Biff3:
    case BiffVersion::Biff4:
      if (!in.Skip(book.version == BiffVersion::Biff4 ? 2 : 0) || !in.U8(length)) return;
      book.dates.AddFormatInOrder(ReadEightBitTextThatFits(in, book.version, length));
      return;
    case BiffVersion::Biff5:
      if (!in.U16(key) || !in.U8(length)) return;
      book.dates.AddFormat(key, ReadEightBitTextThatFits(in, book.version, length));
      return;
    case BiffVersion::Biff8: {
      if (!in.U16(key)) return;
      std::string text;
      ReadBiff8String(in, 2, text);
      book.dates.AddFormat(key, text);
      return;
    }
  }
}

void ReadXfRecord(Workbook& book, const Record& record) {
  // The number format of each XF; an XF record too short for it is passed over.
  const ByteCursor in(record.body);
  std::uint8_t format = 0;
  std::uint16_t key = 0;
  switch (book.version) {
    case BiffVersion::Biff2:
      if (in.At(2).U8(format)) book.dates.AddXf(format & 0x3F);
      return;
    case BiffVersion::Biff3:
    case BiffVersion::Biff4:
      if (in.At(1).U8(format)) book.dates.AddXf(format);
      return;
    case BiffVersion::Biff5:
    case BiffVersion::Biff8:
      if (in.At(2).U16(key)) book.dates.AddXf(key);
      return;
  }
}

void NoteCodePage(Workbook& book, ConverterState& state, std::uint16_t codePage) {
  book.codePage = codePage;
  // BIFF8 stores its texts in Unicode; before it, texts are in the workbook's code page,
  // of which the converter knows Windows-1252 (and its subset ASCII).
  if (book.version == BiffVersion::Biff8 || book.codePageWarned) return;
  if (codePage == 1252 || codePage == 367 || codePage == 0x8001 || codePage == 1200) return;
  book.codePageWarned = true;
  state.Print(Sprintf("Warning: Texts in code page %u are read as Windows-1252!\n", static_cast<unsigned>(codePage)));
}

bool IsProtectionRecord(const Record& record) {
  // A password hash of 2 bytes, or 4 (a FILEPASS record of BIFF2 to BIFF5); any other
  // FILEPASS record is an encryption header.
  ByteCursor in(record.body);
  std::uint16_t hash = 0;
  std::uint32_t key = 0;
  if (in.size() == 2) return in.U16(hash) && hash != 0;
  if (in.size() == 4) return in.U32(key) && key != 0;
  return true;
}

void ReadWorkbookGlobals(Workbook& book, ConverterState& state, std::string_view file) {
  GlobalsReader reader{book, state, file, RecordStream(book.stream), 0, {}, {}};
  reader.Run();
}

}  // namespace tolvar::converter::excel
