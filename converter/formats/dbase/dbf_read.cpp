// Reading a dBase table: the dBase II header or the dBase III header (III, IV and the
// compatibles), the records that are not deleted, and the texts of memo fields from the
// table's ".dbt".
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/early_messages.h"
#include "converter/core/file_window.h"
#include "converter/core/number_text.h"
#include "converter/core/row_stream.h"
#include "converter/core/sibling_file.h"
#include "converter/core/text_format.h"
#include "converter/formats/dbase/dbase_format.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cmath>

namespace tolvar::converter {
namespace {

constexpr std::size_t kDbase2Header = 521;      // descriptors from 8, terminator at 520
constexpr std::size_t kDbase2MaxFields = 32;
constexpr std::size_t kDbase3Header = 32;
constexpr std::size_t kDbase3Descriptor = 32;
constexpr std::uint8_t kHeaderEnd = 0x0D;
constexpr std::size_t kMemoBlock = 512;          // dBase III memo blocks; dBase IV gives its own
// A text keeps at most 90 characters: that many UTF-8 characters and one more (which tells
// that the memo was cut) never take more bytes.
constexpr std::size_t kMemoScanBytes = 4 * (kMaxTextLength + 1);

enum class FieldKind { Text, Number, Date, Logical, Memo, Skipped };

// The memos of a column that the memo file lost: how many and the row of the first.
struct MemoLosses {
  std::int64_t count = 0;
  std::int64_t firstRow = 0;  // from 1

  void Add(std::int64_t row) {
    if (count++ == 0) firstRow = row;
  }
  void Warn(ConverterState& state, const std::string& file, const std::string& column) const {
    if (count == 0) return;
    state.Warn(Sprintf("Warning: Memo file %s ends early: %lld memo text%s of column %s cut or lost, the first in row %lld!\n",
                       file.c_str(), static_cast<long long>(count), count == 1 ? "" : "s", column.c_str(),
                       static_cast<long long>(firstRow)));
  }
};

struct Field {
  std::string name;
  char type = 0;
  FieldKind kind = FieldKind::Skipped;
  std::uint32_t offset = 0;  // in the record, after the deletion flag
  std::uint32_t length = 0;
  std::int32_t decimals = 0;
  DataColumn* column = nullptr;
  std::int32_t width = 0;  // the widest value seen
  RangeChanges range;
  DateFieldValues dates;
  TextCuts cuts;
  MemoLosses memoLosses;
};

ReadError Refused(std::int64_t offset) { return ReadError{ExitCode::ReadFailed, "", offset}; }

// The header field at `at`; a header too short for it is refused.
template <class T>
T HeaderField(std::span<const std::uint8_t> b, std::size_t at, bool (ByteCursor::*read)(T&)) {
  T v{};
  ByteCursor field = ByteCursor(b).At(at);
  if (!(field.*read)(v)) throw Refused(static_cast<std::int64_t>(b.size()));
  return v;
}

// Code pages that say the table's texts are Windows-1252 (language drivers 0x03 and 0x57).
bool AnsiLanguageDriver(std::uint8_t driver) { return driver == 0x03 || driver == 0x57; }

// Text bytes as UTF-8: Windows-1252 tables converted; otherwise UTF-8 kept when the bytes
// are valid UTF-8, else taken as Windows-1252.
std::string TextOf(std::string_view bytes, bool ansi) {
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  if (!ansi && conv::IsValidUtf8(bytes)) return std::string(bytes);
  return conv::Cp1252ToUtf8(bytes);
}

std::string CellText(std::string_view bytes, bool ansi, bool trim, TextCuts& cuts) {
  const std::string text = TextOf(bytes, ansi);
  std::string_view kept = cuts.Keep(text);
  if (trim) {
    std::string trimmed = TrimSpaces(kept, kMaxTextLength);
    return trimmed == " " ? std::string() : trimmed;
  }
  while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
  return std::string(kept);
}

// A decimal integer after leading blanks; 0 without digits.
int IntegerAt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000; ++i) value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

// The memo file's texts by block number.
class MemoTexts {
 public:
  // A memo's text, and whether the memo file ended before the memo did (or before its block).
  struct Memo {
    std::string_view text;
    bool cut = false;
  };

  MemoTexts(const MemoFile& memo, std::uint8_t version) : bytes_(memo.bytes) {
    // dBase IV memo files give their block size at byte 20; dBase III ones use 512.
    std::uint16_t blockSize = 0;
    if (version != 0x83 && ByteCursor(bytes_).At(20).U16(blockSize) && blockSize >= 64) blockSize_ = blockSize;
    // A dBase III memo ends at a 1A byte: one that starts after the last of them was cut.
    afterLastStop_ = bytes_.size();
    while (afterLastStop_ > 0 && bytes_[afterLastStop_ - 1] != 0x1A) --afterLastStop_;
  }

  // The text of the memo that a field points to (its block number, as digits or, in a
  // four-byte field, binary); empty for no memo. A block past the end of the file gives an
  // empty text said cut, as does a memo that the file ends inside.
  Memo At(std::string_view field) const {
    std::uint64_t block = 0;
    if (field.size() == 4) {
      std::uint32_t binary = 0;
      ByteCursor({reinterpret_cast<const std::uint8_t*>(field.data()), 4}).U32(binary);
      block = binary;
    } else {
      const int n = IntegerAt(field);
      if (n <= 0) return {};
      block = static_cast<std::uint64_t>(n);
    }
    if (block == 0) return {};
    const std::uint64_t at = block * blockSize_;
    if (at >= bytes_.size()) return {{}, true};
    std::size_t begin = static_cast<std::size_t>(at);
    std::size_t end = std::min(bytes_.size(), begin + kMemoScanBytes);
    bool cut = false;
    // A dBase IV memo starts with FF FF 08 00 and its length, those eight bytes included.
    if (end - begin >= 8 && bytes_[begin] == 0xFF && bytes_[begin + 1] == 0xFF && bytes_[begin + 2] == 0x08 &&
        bytes_[begin + 3] == 0x00) {
      std::uint32_t length = 0;
      ByteCursor(bytes_).At(begin + 4).U32(length);
      cut = begin + length > bytes_.size();
      end = static_cast<std::size_t>(std::min<std::uint64_t>(end, length < 8 ? begin + 8 : begin + length));
      begin += 8;
      end = std::max(begin, end);
    } else {
      cut = afterLastStop_ <= begin;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes_.data()) + begin, end - begin);
    const std::size_t stop = text.find('\x1A');
    return {stop == std::string_view::npos ? text : text.substr(0, stop), cut};
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t blockSize_ = kMemoBlock;
  std::size_t afterLastStop_ = 0;  // one past the file's last 1A byte; 0 without one
};

struct Header {
  std::uint8_t version = 0;
  std::uint32_t recordCount = 0;
  std::uint32_t recordLength = 0;
  std::size_t dataStart = 0;
  bool ansi = false;
  std::vector<Field> fields;
};

FieldKind KindOf(char type, bool haveMemo) {
  switch (type) {
    case 'C': return FieldKind::Text;
    case 'N':
    case 'F': return FieldKind::Number;
    case 'D': return FieldKind::Date;
    case 'L': return FieldKind::Logical;
    case 'M': return haveMemo ? FieldKind::Memo : FieldKind::Skipped;
    case 'B':
    case 'G':
    case 'P': return FieldKind::Skipped;
    default: throw Refused(-1);
  }
}

Field Descriptor(std::span<const std::uint8_t> b, std::size_t at, std::size_t typeAt, std::size_t lengthAt,
                 std::size_t decimalsAt) {
  Field f;
  const char* name = reinterpret_cast<const char*>(b.data() + at);
  f.name.assign(name, std::find(name, name + 11, '\0'));
  f.length = b[at + lengthAt];
  f.decimals = b[at + decimalsAt];
  f.type = static_cast<char>(b[at + typeAt]);
  return f;
}

// The header of either layout; throws a ReadError for a refused header.
Header ReadHeader(std::span<const std::uint8_t> b) {
  Header h;
  if (b.empty()) throw Refused(0);
  h.version = b[0];
  std::size_t terminator = 0;
  if (h.version == 2) {
    if (b.size() < kDbase2Header) throw Refused(static_cast<std::int64_t>(b.size()));
    h.recordCount = HeaderField(b, 1, &ByteCursor::U16);
    h.recordLength = HeaderField(b, 6, &ByteCursor::U16);
    for (std::size_t i = 0; i < kDbase2MaxFields; ++i) {
      const std::size_t at = 8 + 16 * i;
      if (b[at] == kHeaderEnd) break;
      h.fields.push_back(Descriptor(b, at, 11, 12, 15));
    }
    terminator = kDbase2Header - 1;
    if (b[terminator] != kHeaderEnd && b[terminator] != 0) throw ReadError{ExitCode::ReadFailed, "Header termination incorrect in DBF file.", static_cast<std::int64_t>(terminator)};
    h.dataStart = kDbase2Header;
  } else {
    // The year byte is not tested: every table written since 2011 has one above 110.
    if (b.size() < kDbase3Header || b[2] > 12 || b[3] > 31) throw Refused(0);
    h.recordCount = HeaderField(b, 4, &ByteCursor::U32);
    const std::size_t headerLength = HeaderField(b, 8, &ByteCursor::U16);
    h.recordLength = HeaderField(b, 10, &ByteCursor::U16);
    h.ansi = AnsiLanguageDriver(b[29]);
    const std::size_t declared = headerLength / kDbase3Descriptor > 0 ? headerLength / kDbase3Descriptor - 1 : 0;
    // The descriptors end at the terminator byte, also where the header length counts more
    // (Visual FoxPro keeps a back link after them).
    std::size_t at = kDbase3Header;
    while (h.fields.size() < declared && at + kDbase3Descriptor <= b.size() && b[at] != kHeaderEnd) {
      h.fields.push_back(Descriptor(b, at, 11, 16, 17));
      at += kDbase3Descriptor;
    }
    terminator = at;
    if (terminator >= b.size() || b[terminator] != kHeaderEnd)
      throw ReadError{ExitCode::ReadFailed, "Header termination incorrect in DBF file.", static_cast<std::int64_t>(terminator)};
    h.dataStart = std::max(terminator + 1, headerLength);
  }
  return h;
}

}  // namespace

std::int32_t EstimateDigitWidth(double value) {
  const double a = std::fabs(value);
  if (a == 0.0) return 3;
  if (a > 1e-12 && a < 1e12) return static_cast<std::int32_t>(std::fabs(std::trunc(std::log10(a)))) + 3;
  return 15;
}

namespace {

// Row `i` of a field's column from the field's bytes in a record (`rowNumber` counts from 1
// over the whole table).
void DecodeDbfField(Field& f, std::string_view bytes, std::size_t i, std::int64_t rowNumber,
                    std::optional<MemoTexts>& memoTexts, bool ansi, bool trim, double missing) {
  const std::string_view field = bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
  DataColumn& c = *f.column;
  switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Memo: {
      std::string_view source = field;
      if (f.kind == FieldKind::Memo) {
        const MemoTexts::Memo memoText = memoTexts->At(bytes);
        if (memoText.cut) f.memoLosses.Add(rowNumber);
        source = memoText.text;
      }
      const std::string value = CellText(source, ansi, trim, f.cuts);
      f.width = std::max(f.width, static_cast<std::int32_t>(Utf8Length(value)));
      c.texts.Set(i, value);
      break;
    }
    case FieldKind::Date:
      c.numbers[i] = f.dates.Read(field, missing);
      f.width = std::max(f.width, 8);
      break;
    case FieldKind::Number: {
      double v = missing;
      if (field.find_first_not_of(' ') != std::string_view::npos) {
        const LeadingNumber n = ReadLeadingNumber(field);
        if (n.found) v = f.range.Keep(n);
      }
      c.numbers[i] = v;
      f.width = std::max(f.width, v <= missing ? 1 : EstimateDigitWidth(v));
      break;
    }
    case FieldKind::Logical: {
      const char first = field.empty() ? ' ' : field[0];
      c.numbers[i] = first == 'T' || first == 't' || first == 'Y' || first == 'y'   ? 1.0
                     : first == 'F' || first == 'f' || first == 'N' || first == 'n' ? 0.0
                                                                                    : missing;
      f.width = std::max(f.width, 1);
      break;
    }
    case FieldKind::Skipped: break;
  }
}

// Reads the table the whole way when `sink` is nullptr, else a block of rows at a time: the
// records are counted first (their deletion flags only), then decoded into the rows.
ReadResult ReadDbfTableTo(EarlyMessages& say, const ByteSource& table, const std::optional<MemoFile>& memo,
                          RowSink* sink) {
  ConverterState& state = say.state();
  const std::span<const std::uint8_t> b = table.bytes;
  const bool trim = state.settings.trimTexts;
  Header h;
  try {
    h = ReadHeader(b);
    for (Field& f : h.fields) f.kind = KindOf(f.type, memo.has_value());
  } catch (const ReadError& refused) {
    return refused;
  }
  if (h.recordCount == 0) return ReadError{ExitCode::ReadFailed, "DBF file is empty.", 4};
  if (h.recordLength == 0) return Refused(10);

  std::optional<MemoTexts> memoTexts;
  if (memo) memoTexts.emplace(*memo, h.version);
  if (!memo && std::any_of(h.fields.begin(), h.fields.end(), [](const Field& f) { return f.type == 'M'; })) {
    std::filesystem::path dbt(table.name);
    dbt.replace_extension(".dbt");
    say.Print(Sprintf("Warning: Memo file %s not found: memo fields left out!\n", dbt.string().c_str()));
  }

  // Offsets in the record; the fields past the record length are not read.
  std::uint32_t offset = 1;
  for (Field& f : h.fields) {
    f.offset = offset;
    offset += f.length;
  }

  const std::int64_t limit = state.columnLimit;
  if (static_cast<std::int64_t>(h.fields.size()) > limit) {
    say.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(limit)));
    h.fields.resize(static_cast<std::size_t>(limit));
  }

  // The records the file holds: a file that ends early gives the rows it has.
  const std::uint64_t inFile = h.dataStart < b.size() ? (b.size() - h.dataStart) / h.recordLength : 0;
  const auto available = static_cast<std::size_t>(std::min<std::uint64_t>(h.recordCount, inFile));
  if (available < h.recordCount) {
    const auto read = static_cast<std::int64_t>(available), promised = static_cast<std::int64_t>(h.recordCount);
    say.Then([read, promised](ConverterState& s) { WarnEndsEarly(s, "The DBF file", read, promised, "records"); });
  }
  const auto recordAt = [&](std::size_t r) { return h.dataStart + r * h.recordLength; };
  std::uint64_t rows = 0;
  FileWindow counted(&table);
  for (std::size_t r = 0; r < available; ++r) {
    counted.At(recordAt(r));
    if (b[recordAt(r)] != '*') ++rows;
  }
  table.Release(b.size());

  // A table whose records are all deleted (or missing) holds no data.
  if (rows == 0) return std::nullopt;
  const std::uint64_t blockRows =
      sink != nullptr ? std::min<std::uint64_t>(rows, static_cast<std::uint64_t>(state.blockRows)) : rows;
  CheckBlockSize(blockRows, sizeof(double));
  DataSet& ds = state.NewCurrentDataSet();
  ds.structureKind = StructureKind::Columns;
  ds.rowCount = static_cast<std::int32_t>(blockRows);
  CreateRowIndex(ds);
  const double missing = ds.missingValue;

  for (Field& f : h.fields) {
    if (f.kind == FieldKind::Skipped) continue;
    std::string name = f.name;
    state.MakeValid(name);
    name = std::string(Utf8Prefix(name, 11));
    const bool text = f.kind == FieldKind::Text || f.kind == FieldKind::Memo;
    f.column = NewColumn(ds, text ? ColumnKind::Text : ColumnKind::Variate, name, text ? 90 : 25);
    if (f.column == nullptr) break;
    AllocColumnValues(*f.column, ds.rowCount);
    // The texts' pool at once: they take at most their field's bytes (within the file's size).
    if (f.kind == FieldKind::Text)
      f.column->texts.Reserve(static_cast<std::size_t>(ds.rowCount) * std::min<std::size_t>(f.length, 4 * kMaxTextLength));
    f.column->displayFormat = text ? DisplayFormat::General : DisplayFormat::SignificantDigits;
    f.column->decimals = text ? -1 : f.decimals;
    if (f.kind == FieldKind::Date) {
      MakeDateColumn(*f.column);
      f.column->anyTimeOfDay = 0;  // dates of whole days
    }
  }
  if (sink != nullptr && !sink->Begin(ds)) {
    say.Drop();
    return std::nullopt;
  }
  say.Say();

  std::uint64_t firstRow = 0;  // of the block
  std::int32_t row = 0;        // in the block
  FileWindow filled(&table);
  for (std::size_t r = 0; r < available; ++r) {
    filled.At(recordAt(r));
    const std::uint8_t* rec = b.data() + recordAt(r);
    if (rec[0] == '*') continue;
    for (Field& f : h.fields) {
      if (f.offset + static_cast<std::uint64_t>(f.length) > h.recordLength) break;
      if (f.column == nullptr) continue;
      const std::string_view bytes(reinterpret_cast<const char*>(rec) + f.offset, f.length);
      DecodeDbfField(f, bytes, static_cast<std::size_t>(row), static_cast<std::int64_t>(firstRow) + row + 1, memoTexts,
                     h.ansi, trim, missing);
    }
    if (++row < ds.rowCount || sink == nullptr) continue;
    if (!sink->Rows(ds)) return std::nullopt;
    firstRow += static_cast<std::uint64_t>(row);
    row = 0;
    if (firstRow < rows)
      StartBlock(ds, static_cast<std::int32_t>(std::min(blockRows, rows - firstRow)), static_cast<std::int64_t>(firstRow));
  }

  // The widths are the widest values' over all rows: when streamed, the data set's last
  // block has them for what comes after the rows.
  for (const Field& f : h.fields) {
    if (f.column == nullptr) continue;
    DataColumn& c = *f.column;
    std::int32_t width = f.width;
    if (IsTextKind(c.kind)) c.levelCount = f.width;
    else width = f.width + std::max(0, c.decimals) + 1;
    width = std::max(width, static_cast<std::int32_t>(Utf8Length(c.name)) + 1);
    c.width = std::clamp(width, 3, 90);
    f.cuts.Warn(state, c.name);
    f.range.Warn(state, c.name);
    f.dates.Warn(state, c.name);
    if (memo) f.memoLosses.Warn(state, memo->name, c.name);
  }
  return std::nullopt;
}

// The table, and its ".dbt" beside it when it has memo fields.
ReadResult ReadDbfFileTo(ConverterState& state, const ByteSource& input, RowSink* sink) {
  std::optional<MemoFile> memo;
  FileBytes memoBytes;
  // The memo file is looked for only when the table has memo fields.
  bool memoFields = false;
  try {
    const Header h = ReadHeader(input.bytes);
    memoFields = std::any_of(h.fields.begin(), h.fields.end(), [](const Field& f) { return f.type == 'M'; });
  } catch (const ReadError&) {
  }
  if (memoFields && !input.name.empty()) {
    if (const auto dbt = FindSiblingFile(input.name, ".dbt")) {
      std::string reason;
      if (memoBytes.Load(*dbt, reason)) memo = MemoFile{dbt->string(), memoBytes.bytes()};
    }
  }
  EarlyMessages say(state, sink != nullptr);
  return ReadDbfTableTo(say, input, memo, sink);
}

}  // namespace

ReadResult ReadDbfTable(ConverterState& state, const ByteSource& table, const std::optional<MemoFile>& memo) {
  EarlyMessages say(state, false);
  return ReadDbfTableTo(say, table, memo, nullptr);
}

ReadResult ReadDbfFile(ConverterState& state, const ByteSource& input) { return ReadDbfFileTo(state, input, nullptr); }

ReadResult StreamDbfFile(ConverterState& state, const ByteSource& input, RowSink& sink) {
  return ReadDbfFileTo(state, input, &sink);
}

}  // namespace tolvar::converter
