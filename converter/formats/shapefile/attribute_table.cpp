/*
 * Turns a dBase attribute table, held whole in memory, into columns of a data set. Read checks the
 * header, lists the fields with their places in a record and works out how many whole records the
 * bytes hold. MakeColumns must follow, because it gives the fields the columns and the missing
 * value that Fill writes with. Fill copies one record into a run of rows and gathers bad dates and
 * cut texts per field, which the two Warn methods report, so these belong after the last Fill. The
 * table keeps a pointer to its source, which must outlive it.
 */
#include "converter/formats/shapefile/attribute_table.h"

#include "converter/core/byte_io.h"
#include "converter/core/dataset.h"
#include "converter/core/day_numbers.h"
#include "converter/core/number_text.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tolvar::converter::shapefile {

namespace {

constexpr std::size_t kDescriptorSize = 32;
constexpr std::uint8_t kHeaderEnd = 0x0D;
constexpr std::uint8_t kOldHeaderEnd = 0x0A;

// Little-endian, lowest byte first. The casts come before the shifts because a byte of 0x80 or
// more shifted by 24 does not fit an int. The caller must know that four bytes are there.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// atoi: leading blanks, a sign, digits; 0 when there are none.
int LeadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  // The bound on value ends the loop after nine significant digits, so the result fits an int;
  // further digits are ignored: "1234567890" gives 123456789.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000000; ++i) value = value * 10 + (text[i] - '0');
  return static_cast<int>(negative ? -value : value);
}

// A value as the data set keeps it: NaN and values at or below the missing value are
// missing, values past the largest are cut to it.
double Stored(double v, double missing) {
  // NaN needs its own test: it compares false with everything, so it would pass through std::min
  // unchanged.
  if (std::isnan(v) || v <= missing) return missing;
  return std::min(v, kLargestValue);
}

// Which dropped field types have been reported (each once per table).
struct DroppedTypes {
  std::array<bool, 4> said{};
};

const char* DroppedFieldMessage(char type, DroppedTypes& dropped) {
  // A type's position here also indexes kMessages and dropped.said, so the three must keep the
  // same order and size.
  static constexpr std::string_view kTypes = "BGMP";
  static constexpr const char* kMessages[] = {
      "Binary fields in DBF file not processed.\n", "General fields in DBF file not processed.\n",
      "Memo fields in DBF file not processed.\n", "Picture fields in DBF file not processed.\n"};
  const std::size_t i = kTypes.find(type);
  if (i == std::string_view::npos || dropped.said[i]) return nullptr;
  dropped.said[i] = true;
  return kMessages[i];
}

}  // namespace

// Takes the digits as YYYYMMDD: "20240315" gives year 2024, month 3, day 15. A blank or short text
// leaves the month or day at 0, which makes the date missing.
double DateFromDigits(std::string_view text, std::int16_t dateBase, double missing) {
  auto part = [&](std::size_t from, std::size_t length) {
    // substr throws when it starts past the end of the text, hence the test for short fields.
    return from < text.size() ? LeadingInteger(text.substr(from, length)) : 0;
  };
  const int year = part(0, 4), month = part(4, 2), day = part(6, 2);
  if (month < 1 || month > 12 || day < 1 || day > 31 || year > 9000) return missing;
  return DayNumberFromDate(day, month, year, dateBase, missing);
}

std::variant<AttributeTable, ReadError> AttributeTable::Read(EarlyMessages& say, const ByteSource& source) {
  const std::span<const std::uint8_t> bytes = source.bytes;
  const std::int32_t columnLimit = say.state().columnLimit;
  const std::string file = "Shape attribute table " + source.name;
  const ReadError cutInHeader = EndsInHeader(file, static_cast<std::int64_t>(bytes.size()));
  // The fixed part of the header, read below up to byte 11, lies within these 32 bytes.
  if (bytes.size() < kDescriptorSize) return cutInHeader;
  // The year byte is not tested: a bound on it would refuse every table written since 2011.
  if (bytes[2] > 12 || bytes[3] > 31)
    return ReadError{ExitCode::ReadFailed, "Database file not in dBase 3, 4 or 5 format.\n", 2};
  const std::uint32_t recordCount = U32(bytes, 4);
  if (recordCount == 0) return ReadError{ExitCode::ReadFailed, "No records in database file.\n", 4};
  const std::size_t headerLength = U16(bytes, 8);
  const std::size_t recordLength = U16(bytes, 10);
  // One 32-byte block is the fixed header and the remainder of the division is dropped: a length
  // of 97 gives 97 / 32 - 1 = 2 fields. A length below 32 gives 0 instead of wrapping around.
  const std::size_t fieldCount = headerLength / kDescriptorSize >= 1 ? headerLength / kDescriptorSize - 1 : 0;

  // Counts descriptors, not columns: a memo field among the first ones uses up a place although it
  // makes no column.
  std::size_t kept = fieldCount;
  if (fieldCount > static_cast<std::size_t>(std::max(columnLimit, 0))) {
    kept = static_cast<std::size_t>(columnLimit);
    say.Print(Sprintf("Maximum number of columns (%i) exceeded.\nIgnoring extra columns.\n", columnLimit));
  }

  AttributeTable table;
  DroppedTypes dropped;
  std::uint32_t offset = 1;  // after the deletion flag
  // Every descriptor is stepped over, so that the terminator is found after the last one.
  for (std::size_t i = 0; i < fieldCount; ++i) {
    const std::size_t at = kDescriptorSize * (i + 1);
    // The field count comes from the header's own length, which may promise more descriptors than
    // the file holds.
    if (at + kDescriptorSize > bytes.size()) return cutInHeader;
    const std::uint32_t length = bytes[at + 16];
    const char type = static_cast<char>(bytes[at + 11]);
    const std::uint32_t fieldOffset = offset;
    // Advanced before any field is skipped or dropped, so that later fields still find their
    // bytes: lengths 10, 10 and 8 give offsets 1, 11 and 21.
    offset += length;
    // Types past the limit are not looked at, so an unknown one there does not refuse the file.
    if (i >= kept) continue;
    switch (type) {
      case 'C':
      case 'D':
      case 'F':
      case 'N':
      case 'L': {
        if (type == 'D' && length != 8) say.Print("DBF Date field has incorrect length information.\n");
        std::string_view fieldName = AsText(bytes.subspan(at, 11));
        fieldName = fieldName.substr(0, fieldName.find('\0'));
        table.fields_.push_back({conv::TextFileToUtf8(fieldName), type, fieldOffset, length, nullptr, {}, {}});
        break;
      }
      case 'B':
      case 'G':
      case 'M':
      case 'P':
        if (const char* message = DroppedFieldMessage(type, dropped)) say.Print(message);
        break;
      default:
        return ReadError{ExitCode::ReadFailed, "Error in DBF file, unknown field type.\n", static_cast<std::int64_t>(at + 11)};
    }
  }
  const std::size_t end = kDescriptorSize * (fieldCount + 1);
  if (end >= bytes.size()) return cutInHeader;
  // Tables written by older releases of shapelib end the header with a line feed instead.
  if (bytes[end] != kHeaderEnd && bytes[end] != kOldHeaderEnd)
    return ReadError{ExitCode::ReadFailed, "Header termination incorrect in Shape Attributes DBF file.\n",
                     static_cast<std::int64_t>(end)};

  // The records start where the header says (some writers leave room after the terminator).
  const std::size_t at = std::max(headerLength, end + 1);
  table.promisedRecords_ = recordCount;
  table.source_ = &source;
  table.window_ = FileWindow(&source);
  table.recordsAt_ = at;
  table.recordLength_ = recordLength;
  if (recordLength > 0) {
    // Only whole records count: 250 bytes left with records of 100 give 2.
    const std::size_t available = at < bytes.size() ? (bytes.size() - at) / recordLength : 0;
    table.records_ = std::min<std::size_t>(recordCount, available);
    if (table.records_ < recordCount) {
      const auto count = static_cast<std::int64_t>(table.records_);
      // The captures are copies, so the message does not depend on the locals of Read.
      say.Then([file, count, recordCount](ConverterState& state) {
        WarnEndsEarly(state, file, count, static_cast<std::int64_t>(recordCount), "records");
      });
    }
  }
  return table;
}

void AttributeTable::MakeColumns(DataSet& dataSet) {
  missing_ = dataSet.missingValue;
  for (Field& field : fields_) {
    field.column = NewColumnWithValues(dataSet, field.type == 'C' ? ColumnKind::Text : ColumnKind::Variate, field.name,
                                       dataSet.rowCount);
    // The fields from here on keep their null column, which Fill and the warnings test for.
    if (field.column == nullptr) break;
    if (field.type == 'D') {
      MakeDateColumn(*field.column);
      field.column->anyTimeOfDay = 0;  // dates of whole days
    }
  }
}

void AttributeTable::WarnInvalidDates(ConverterState& state) const {
  for (const Field& field : fields_)
    if (field.column != nullptr) field.dates.Warn(state, field.column->name);
}

// An empty span stands both for an index past the last whole record and for a record marked
// deleted with '*'.
std::span<const std::uint8_t> AttributeTable::Record(std::size_t record) const {
  if (record >= records_) return {};
  const auto bytes = source_->bytes.subspan(recordsAt_ + record * recordLength_, recordLength_);
  return bytes[0] == '*' ? std::span<const std::uint8_t>() : bytes;
}

void AttributeTable::Reached(std::size_t record) { window_.At(recordsAt_ + std::min(record, records_) * recordLength_); }

// Writes rows first to first + count - 1, which must already exist in the columns. A deleted or
// absent record leaves them as they were.
void AttributeTable::Fill(std::size_t record, std::int64_t first, std::int64_t count) {
  const std::span<const std::uint8_t> bytes = Record(record);
  if (bytes.empty() || count <= 0) return;
  const auto from = static_cast<std::size_t>(first);
  const auto to = static_cast<std::size_t>(first + count);
  for (Field& field : fields_) {
    if (field.column == nullptr) break;
    if (field.offset >= bytes.size()) continue;
    // A field that runs over the end of the record is shortened: offset 15 and length 10 in a
    // record of 20 bytes read 5.
    std::string_view text = AsText(bytes.subspan(field.offset, std::min<std::size_t>(field.length, bytes.size() - field.offset)));
    if (field.type == 'C') {
      while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
      // Converted before the cut, so that Keep measures the UTF-8 text and not the file's own
      // bytes.
      const std::string value = conv::TextFileToUtf8(text);
      TextValues& texts = field.column->texts;
      std::string_view kept = field.cuts.Keep(value);
      while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
      texts.Set(from, kept);
      for (std::size_t row = from + 1; row < to; ++row) texts.SetSameAs(row, from);
      continue;
    }
    text = text.substr(0, kMaxTextLength);
    // Stays in place for a logical field that holds none of the known letters, and for a number
    // that is absent or out of range.
    double value = missing_;
    if (field.type == 'D') {
      value = field.dates.Read(text, missing_);
    } else if (field.type == 'L') {
      const char c = text.empty() ? ' ' : text[0];
      if (c == 'T' || c == 't' || c == 'Y' || c == 'y') value = 1;
      else if (c == 'F' || c == 'f' || c == 'N' || c == 'n') value = 0;
    } else {
      const LeadingNumber number = ReadLeadingNumber(text);
      if (number.found && !number.outOfRange) value = Stored(number.value, missing_);
    }
    std::fill(field.column->numbers.begin() + static_cast<std::ptrdiff_t>(from),
              field.column->numbers.begin() + static_cast<std::ptrdiff_t>(to), value);
  }
}

void AttributeTable::WarnTextsCut(ConverterState& state) const {
  for (const Field& field : fields_)
    if (field.column != nullptr) field.cuts.Warn(state, field.column->name);
}

}  // namespace tolvar::converter::shapefile
