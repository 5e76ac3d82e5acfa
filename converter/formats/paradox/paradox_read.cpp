// The Paradox reader: the header, the field descriptions and names (in the layout of
// Paradox 3 or of later versions), then the chain of data blocks.
#include "converter/formats/paradox/paradox_format.h"

#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/dataset.h"
#include "converter/core/day_numbers.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tolvar::converter {

namespace {

constexpr std::size_t kFieldCountAt = 33;
constexpr std::size_t kEncryptionAt = 0x25;         // Paradox 3; the mark below from Paradox 4 on
constexpr std::size_t kLaterEncryptionAt = 0x5C;
constexpr std::uint32_t kLaterHeaderMark = 0xFF00FF00;
constexpr std::size_t kVersionAt = 0x39;
constexpr std::uint8_t kFirstLaterVersion = 5;      // 4.x; 3.0 is 3 and 3.5 is 4
constexpr std::uint8_t kFirstLongTableNameVersion = 12;  // 7.x keeps 261 bytes for the table name
constexpr std::size_t kBlockHeaderSize = 6;
// Paradox counts days from 1 January of the year 1; its day of 30 December 1899, which is the
// converter's day count kSpreadsheetDayOffset.
constexpr std::int32_t kParadoxDay30December1899 = 693594;
constexpr std::size_t kLongestNameRead = 50;

enum class Layout { Paradox3, Later };

struct TypeRule {
  std::uint8_t type;
  bool inParadox3;
  int size;  // expected size; 0 for any
  bool makesColumn;
};

constexpr TypeRule kTypes[] = {
    {1, true, 0, true},    {2, true, 4, true},    {3, true, 2, true},    {4, false, 4, true},
    {5, true, 8, true},    {6, true, 8, true},    {9, false, 1, true},   {12, true, 0, false},
    {13, true, 0, false},  {14, false, 0, false}, {15, false, 0, false}, {16, false, 0, false},
    {17, false, 0, false}, {20, false, 4, true},  {21, false, 0, false}, {22, false, 4, true},
    {23, false, 0, false}, {24, false, 0, false},
};
constexpr std::uint8_t kAlpha = 1, kDate = 2, kCurrency = 5, kNumber = 6, kLogical = 9, kRejected = 17, kTime = 20,
                       kBcd = 23;
constexpr int kBcdSize = 17;

const TypeRule* FindType(std::uint8_t type) {
  for (const TypeRule& r : kTypes)
    if (r.type == type) return &r;
  return nullptr;
}

struct Field {
  std::uint8_t type = 0;
  std::size_t size = 0;
  std::string name;
  DataColumn* column = nullptr;
  std::int32_t widest = 0;
  TextCuts cuts;
};

// The field descriptions and names in one layout; nothing when the layout does not fit.
// `refused` is set when the table is not readable in the later layout either.
std::optional<std::vector<Field>> ReadFields(std::span<const std::uint8_t> b, Layout layout, std::size_t fieldCount,
                                            std::size_t headerSize, bool& failed) {
  const bool p3 = layout == Layout::Paradox3;
  std::size_t at = p3 ? 88 : 120;
  std::vector<Field> fields(fieldCount);
  for (Field& f : fields) {
    if (at + 2 > b.size()) {
      failed = true;
      return std::nullopt;
    }
    f.type = b[at];
    f.size = b[at + 1];
    at += 2;
    const TypeRule* rule = FindType(f.type);
    if (rule == nullptr || (p3 && !rule->inParadox3) || (p3 && rule->size != 0 && static_cast<int>(f.size) != rule->size))
      return std::nullopt;
    if (f.type == kBcd) f.size = kBcdSize;
  }
  const std::size_t tableName = !p3 && b.size() > kVersionAt && b[kVersionAt] >= kFirstLongTableNameVersion ? 261 : 79;
  const std::size_t namesAt = (p3 ? 88 : 120) + 6 * fieldCount + 4 + tableName;
  std::size_t position = namesAt;
  for (Field& f : fields) {
    std::string name;
    for (std::size_t n = 0; n < kLongestNameRead; ++n, ++position) {
      if (position >= b.size()) {
        failed = true;
        return std::nullopt;
      }
      const char c = static_cast<char>(b[position]);
      if (c == '\0') {
        ++position;
        break;
      }
      name.push_back(c);
    }
    if (position > headerSize) return std::nullopt;
    f.name = conv::Cp1252ToUtf8(name.substr(0, kMaxNameLength));
  }
  return fields;
}

std::int32_t EstimateDigitWidth(double v) {
  const double a = std::fabs(v);
  if (a == 0) return 3;
  if (a > 1e-12 && a < 1e12) return static_cast<std::int32_t>(std::fabs(std::trunc(std::log10(a)))) + 3;
  return 15;
}

// A whole number stored big-endian with its sign bit inverted; nothing for a blank field.
std::optional<double> SignFoldedInteger(const std::uint8_t* p, std::size_t size) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < size; ++i) v = v << 8 | p[i];
  const std::uint64_t top = 1ULL << (8 * size - 1);
  if (v & top) return static_cast<double>(v & ~top);
  if (v == 0) return std::nullopt;
  const std::uint64_t full = v | top;
  return static_cast<double>(static_cast<std::int64_t>(full << (64 - 8 * size)) >> (64 - 8 * size));
}

// A double stored big-endian and sign-folded; nothing for a blank field.
std::optional<double> SignFoldedReal(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = v << 8 | p[i];
  if (v & (1ULL << 63)) v &= ~(1ULL << 63);
  else if (v == 0) return std::nullopt;
  else v = ~v;
  return std::bit_cast<double>(v);
}

std::optional<double> DecodeNumber(const Field& f, const std::uint8_t* p) {
  switch (f.type) {
    case kDate: {
      if ((p[0] & 0x80) == 0) return std::nullopt;
      const auto days = SignFoldedInteger(p, 4);
      if (!days) return std::nullopt;
      return DayCountToSpreadsheetDay(*days - kParadoxDay30December1899 + kSpreadsheetDayOffset, kMissingValue);
    }
    case kCurrency:
    case kNumber: return SignFoldedReal(p);
    case kLogical:
      if (p[0] == 0x80) return 0.0;
      if (p[0] == 0x81) return 1.0;
      return std::nullopt;
    case kTime: {
      const auto ms = SignFoldedInteger(p, 4);
      return ms ? std::optional<double>(*ms * 0.001) : std::nullopt;
    }
    default: return SignFoldedInteger(p, f.size);
  }
}

// The bytes a numeric field's value is read from.
std::size_t BytesDecoded(const Field& f) {
  switch (f.type) {
    case kDate:
    case kTime: return 4;
    case kCurrency:
    case kNumber: return 8;
    case kLogical: return 1;
    default: return f.size;
  }
}

ReadError Failed(std::size_t at, std::string message = "") {
  return ReadError{ExitCode::ReadFailed, std::move(message), static_cast<std::int64_t>(at)};
}
// A table without data: read, with no data set (the driver says that no data was found).
ReadResult NoData(ConverterState& state) {
  state.current.reset();
  return std::nullopt;
}

}  // namespace

ReadResult ReadParadoxTable(ConverterState& state, const ByteSource& input) {
  const std::span<const std::uint8_t> b = input.bytes;
  const bool trim = state.settings.trimTexts;
  // The header: record size, header size, the block size in kilobytes, records, blocks and
  // the first block.
  ByteCursor header(b);
  std::uint16_t recordBytes = 0, headerBytes = 0, fileBlocks = 0, firstBlock = 0;
  std::uint8_t blockKilobytes = 0;
  std::uint32_t records = 0;
  if (b.size() <= kFieldCountAt || !header.U16(recordBytes) || !header.U16(headerBytes) || !header.Skip(1) ||
      !header.U8(blockKilobytes) || !header.U32(records) || !header.Skip(2) || !header.U16(fileBlocks) ||
      !header.U16(firstBlock))
    return NoData(state);
  const std::size_t recordSize = recordBytes, headerSize = headerBytes;
  const std::size_t blockSize = static_cast<std::size_t>(blockKilobytes) * 1024;
  std::size_t fieldCount = b[kFieldCountAt];
  if (records == 0 || fileBlocks == 0 || fieldCount == 0) return NoData(state);

  if (std::uint32_t first = 0, later = 0;
      header.At(kEncryptionAt).U32(first) && header.At(kLaterEncryptionAt).U32(later)) {
    if ((first != 0 && first != kLaterHeaderMark) || (first == kLaterHeaderMark && later != 0))
      return Failed(kEncryptionAt, Sprintf("Error: Paradox table %s is encrypted (password protected) and cannot be read!\n",
                                           input.name.c_str()));
  }
  // A record of no bytes or a block of none would leave the walk below without an end.
  if (recordSize == 0 || blockSize <= kBlockHeaderSize)
    return Failed(recordSize == 0 ? 0 : 5, Sprintf("Error: Paradox table %s has a damaged header (record size %zu, block size %zu)!\n",
                                                   input.name.c_str(), recordSize, blockSize));

  // The field count that the name offsets use is the table's own.
  const std::size_t tableFields = fieldCount;
  if (fieldCount > static_cast<std::size_t>(state.columnLimit)) {
    state.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(state.columnLimit)));
    fieldCount = static_cast<std::size_t>(state.columnLimit);
  }

  // Paradox 3 layout first (the version byte says when it cannot be), then the later one.
  const bool later = b.size() > kVersionAt && b[kVersionAt] >= kFirstLaterVersion;
  std::optional<std::vector<Field>> fields;
  bool failed = false;
  if (!later) fields = ReadFields(b, Layout::Paradox3, tableFields, headerSize, failed);
  if (failed) return Failed(88);
  if (!fields) fields = ReadFields(b, Layout::Later, tableFields, headerSize, failed);
  if (failed) return Failed(120);
  if (!fields) return NoData(state);
  fields->resize(fieldCount);

  // Rows: the header's count, but no more than the file can hold.
  const std::size_t capacity = b.size() > headerSize ? (b.size() - headerSize) / recordSize : 0;
  const std::size_t rows = std::min<std::size_t>(records, capacity);
  if (rows == 0) return NoData(state);
  CheckBlockSize(rows, sizeof(double));

  for (const Field& f : *fields)
    if (f.type == kRejected) return Failed(120);
  DataSet& ds = state.NewCurrentDataSet();
  ds.rowCount = static_cast<std::int32_t>(rows);
  if (!CreateRowIndex(ds)) return Failed(0);
  for (Field& f : *fields) {
    const TypeRule* rule = FindType(f.type);
    if (!rule->makesColumn) continue;
    const bool text = f.type == kAlpha;
    f.column = NewColumn(ds, text ? ColumnKind::Text : ColumnKind::Variate, f.name, text ? 90 : 25);
    if (f.column == nullptr) break;
    state.MakeValid(f.column->name);
    AllocColumnValues(*f.column, ds.rowCount);
    f.column->displayFormat = text ? DisplayFormat::General : DisplayFormat::SignificantDigits;
    f.column->decimals = -1;
  }

  // A table of memo, binary and similar fields only has nothing to convert.
  if (ds.ColumnCount() == 0) return NoData(state);

  // The block chain, each block visited once, until the rows are filled.
  const std::size_t blockCount = (b.size() - std::min(b.size(), headerSize)) / blockSize + 1;
  std::vector<bool> visited(blockCount + 1, false);
  std::size_t row = 0;
  std::size_t block = firstBlock;
  while (row < rows && block != 0 && block <= blockCount && !visited[block]) {
    visited[block] = true;
    const std::size_t at = headerSize + (block - 1) * blockSize;
    ByteCursor blockHeader = header.At(at);
    std::uint16_t next = 0;
    std::int16_t lastOffset = 0;
    if (!blockHeader.U16(next) || !blockHeader.Skip(2) || !blockHeader.I16(lastOffset)) break;
    // The block's own count, but never more records than the block has room for.
    const std::size_t inBlock =
        lastOffset < 0 ? 0
                       : std::min<std::size_t>(static_cast<std::size_t>(lastOffset) / recordSize + 1,
                                               (blockSize - kBlockHeaderSize) / recordSize);
    for (std::size_t r = 0; r < inBlock && row < rows; ++r, ++row) {
      const std::size_t recordAt = at + kBlockHeaderSize + r * recordSize;
      if (recordAt + recordSize > b.size()) {
        block = 0;
        break;
      }
      std::size_t offset = 0;
      for (Field& f : *fields) {
        if (offset + f.size > recordSize) break;
        const std::uint8_t* p = b.data() + recordAt + offset;
        offset += f.size;
        if (f.column == nullptr) continue;
        std::int32_t width = 1;
        if (f.type == kAlpha) {
          std::string_view raw(reinterpret_cast<const char*>(p), f.size);
          raw = raw.substr(0, raw.find('\0'));
          std::string value = conv::Cp1252ToUtf8(raw);
          if (trim) value = TrimSpaces(value, value.size());
          const std::string_view kept = f.cuts.Keep(value);
          f.column->texts.Set(row, kept);
          width = static_cast<std::int32_t>(Utf8Length(kept));
        } else if (f.size >= BytesDecoded(f) && f.size > 0 && f.size <= 8) {
          const std::optional<double> v = DecodeNumber(f, p);
          if (v && !std::isnan(*v) && *v > ds.missingValue) {
            const double value = std::min(*v, kLargestValue);
            f.column->numbers[row] = value;
            width = EstimateDigitWidth(value);
          }
        }
        f.widest = std::max(f.widest, width);
      }
    }
    if (block == 0) break;
    block = next;
  }

  for (Field& f : *fields) {
    DataColumn* c = f.column;
    if (c == nullptr) continue;
    if (f.type == kCurrency) {
      c->displayFormat = DisplayFormat::Fixed;
      c->decimals = 2;
    } else if (f.type == kNumber || f.type == kTime) {
      c->displayFormat = DisplayFormat::SignificantDigits;
      c->decimals = -1;
    } else {
      c->displayFormat = DisplayFormat::Fixed;
      c->decimals = 0;
    }
    std::int32_t width = f.widest;
    if (f.type == kAlpha) c->levelCount = f.widest;
    else width += c->decimals == -1 ? 3 : c->decimals + 1;
    width = std::max(width, static_cast<std::int32_t>(Utf8Length(c->name)) + 1);
    c->width = std::clamp(width, 3, 90);
    f.cuts.Warn(state, c->name);
  }
  return std::nullopt;
}

}  // namespace tolvar::converter
