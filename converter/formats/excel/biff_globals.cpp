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

struct ExternSheet {
  std::uint16_t supBook = 0;
  std::uint16_t firstSheet = 0;
};

struct GlobalsReader {
  Workbook& book;
  ConverterState& state;
  RecordStream stream;
  std::int32_t sheetNumber = 0;
  std::vector<bool> supBookIsSelf;
  std::vector<ExternSheet> externSheets;

  bool biff8() const { return book.version == BiffVersion::Biff8; }

  void BoundSheet(std::span<const std::uint8_t> body) {
    if (body.size() < 7) GlobalHeaderError();
    const std::uint32_t position = ReadU32(body.data());
    const std::uint8_t type = body[5];
    const std::size_t count = body[6];
    std::string name;
    if (biff8()) {
      if (body.size() < 8) GlobalHeaderError();
      const bool wide = (body[7] & 0x01) != 0;
      if (8 + count * (wide ? 2 : 1) > body.size()) GlobalHeaderError();
      name = wide ? Utf16LeToUtf8(body.data() + 8, count) : Latin1ToUtf8(body.data() + 8, count);
    } else {
      if (7 + count > body.size()) GlobalHeaderError();
      name = EightBitText(book.version, body.data() + 7, count);
    }
    // Chart and macro sheets take a number but are not listed.
    if (type == 0) book.selection.AddSheet(conv::AsciiUpper(name), static_cast<std::int32_t>(position), sheetNumber);
    ++sheetNumber;
  }

  void ExternSheetRecord(std::span<const std::uint8_t> body) {
    if (body.size() < 2) GlobalHeaderError();
    const std::size_t n = ReadU16(body.data());
    for (std::size_t i = 0; i < n && 2 + 6 * i + 6 <= body.size(); ++i)
      externSheets.push_back({ReadU16(body.data() + 2 + 6 * i), ReadU16(body.data() + 4 + 6 * i)});
  }

  void SupBook(std::span<const std::uint8_t> body) {
    if (body.size() < 4) GlobalHeaderError();
    // A SUPBOOK of this workbook holds only its sheet count and the marker 0x0401.
    if (supBookIsSelf.size() < kMaxSupBooks) supBookIsSelf.push_back(body.size() == 4 && ReadU16(body.data() + 2) == 0x0401);
  }

  void Name(std::span<const std::uint8_t> body) {
    if (body.size() < 2) GlobalHeaderError();
    if (ReadU16(body.data()) & 0x1FFF) return;  // hidden, function, built-in and the like
    if (body.size() < 14) GlobalHeaderError();
    const std::size_t nameLength = body[3];
    const std::size_t formulaLength = ReadU16(body.data() + 4);
    std::size_t at = 14;
    std::string name;
    if (biff8()) {
      if (body.size() < 15) GlobalHeaderError();
      const bool wide = (body[14] & 0x01) != 0;
      at = 15;
      if (at + nameLength * (wide ? 2 : 1) > body.size()) GlobalHeaderError();
      name = wide ? Utf16LeToUtf8(body.data() + at, nameLength) : Latin1ToUtf8(body.data() + at, nameLength);
      at += nameLength * (wide ? 2 : 1);
    } else {
      if (at + nameLength > body.size()) GlobalHeaderError();
      name = EightBitText(book.version, body.data() + at, nameLength);
      at += nameLength;
    }
    if (at + formulaLength > body.size()) GlobalHeaderError();
    const std::uint8_t* f = body.data() + at;
    // A 3-D area reference (of any token class) into this workbook.
    if (formulaLength == 0 || (f[0] != 0x3B && f[0] != 0x5B && f[0] != 0x7B)) return;
    if (biff8()) {
      if (formulaLength < 11) return;
      const std::uint16_t index = ReadU16(f + 1);
      if (index >= externSheets.size()) return;
      const ExternSheet& e = externSheets[index];
      if (e.supBook >= supBookIsSelf.size() || !supBookIsSelf[e.supBook]) return;
      book.selection.AddNamedRange(conv::AsciiUpper(name), e.firstSheet, f[7], ReadU16(f + 3), f[9], ReadU16(f + 5));
    } else {
      if (formulaLength < 21) return;
      const auto index = static_cast<std::int16_t>(ReadU16(f + 1));
      const std::uint16_t firstSheet = ReadU16(f + 11), lastSheet = ReadU16(f + 13);
      if (index >= 0 || firstSheet != lastSheet) return;
      book.selection.AddNamedRange(conv::AsciiUpper(name), firstSheet, f[19], ReadU16(f + 15) & 0x3FFF, f[20],
                                   ReadU16(f + 17) & 0x3FFF);
    }
  }

  void SharedStrings(std::span<const std::uint8_t> body) {
    ContinuedReader in(stream, body);
    std::uint32_t total = 0, count = 0;
    if (!in.U32(total) || !in.U32(count)) return;
    const std::size_t before = book.sharedStrings.size();
    // Each string takes at least three bytes: the count cannot exceed what the stream holds.
    book.sharedStrings.reserve(before + std::min<std::size_t>(count, book.stream.size() / 3));
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint16_t characters = 0;
      std::uint8_t options = 0;
      std::uint16_t runs = 0;
      std::uint32_t phonetic = 0;
      if (!in.U16(characters) || !in.U8(options)) break;
      if ((options & 0x08) && !in.U16(runs)) break;
      if ((options & 0x04) && !in.U32(phonetic)) break;
      // Kept beyond what a cell holds, so that a cell can tell that its text was cut.
      std::string text;
      if (!in.Chars(characters, (options & 0x01) != 0, text, 2 * kMaxTextLength)) break;
      book.sharedStrings.push_back(std::move(text));
      if (!in.Skip(std::size_t{runs} * 4 + phonetic)) break;
    }
    // Strings the table announces but does not hold stay missing: a cell that refers to
    // one ends the reading of its sheet.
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
          if (biff8()) ExternSheetRecord(r.body);
          break;
        case rec::kName:
          Name(r.body);
          break;
        case rec::kBoundSheet:
          BoundSheet(r.body);
          break;
        case rec::kSst:
          if (biff8()) SharedStrings(r.body);
          break;
        case rec::kSupBook:
          if (!biff8()) GlobalHeaderError();
          SupBook(r.body);
          break;
        case rec::kFormat:
        case rec::kXf:
          if (r.type == rec::kFormat) ReadFormatRecord(book, r);
          else ReadXfRecord(book, r);
          break;
        case rec::kDateMode:
          if (r.body.size() >= 2) book.date1904 = ReadU16(r.body.data()) == 1;
          break;
        case rec::kCodePage:
          if (r.body.size() >= 2) NoteCodePage(book, state, ReadU16(r.body.data()));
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
  const auto body = record.body;
  switch (book.version) {
    case BiffVersion::Biff2:
    case BiffVersion::Biff3:
    case BiffVersion::Biff4: {
      const std::size_t at = book.version == BiffVersion::Biff4 ? 2 : 0;
      if (at + 1 > body.size()) return;
      const std::size_t n = std::min<std::size_t>(body[at], body.size() - at - 1);
      book.dates.AddFormatInOrder(EightBitText(book.version, body.data() + at + 1, n));
      return;
    }
    case BiffVersion::Biff5: {
      if (body.size() < 3) return;
      const std::size_t n = std::min<std::size_t>(body[2], body.size() - 3);
      book.dates.AddFormat(ReadU16(body.data()), EightBitText(book.version, body.data() + 3, n));
      return;
    }
    case BiffVersion::Biff8: {
      if (body.size() < 2) return;
      std::string text;
      std::size_t end = 0;
      ReadBiff8String(body, 2, 2, text, end);
      book.dates.AddFormat(ReadU16(body.data()), text);
      return;
    }
  }
}

void ReadXfRecord(Workbook& book, const Record& record) {
  const auto body = record.body;
  switch (book.version) {
    case BiffVersion::Biff2:
      if (body.size() >= 3) book.dates.AddXf(body[2] & 0x3F);
      return;
    case BiffVersion::Biff3:
    case BiffVersion::Biff4:
      if (body.size() >= 2) book.dates.AddXf(body[1]);
      return;
    case BiffVersion::Biff5:
    case BiffVersion::Biff8:
      if (body.size() >= 4) book.dates.AddXf(ReadU16(body.data() + 2));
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
  if (record.body.size() == 2) return ReadU16(record.body.data()) != 0;
  if (record.body.size() == 4) return ReadU32(record.body.data()) != 0;
  return true;
}

void ReadWorkbookGlobals(Workbook& book, ConverterState& state) {
  GlobalsReader reader{book, state, RecordStream(book.stream), 0, {}, {}};
  reader.Run();
}

}  // namespace tolvar::converter::excel
