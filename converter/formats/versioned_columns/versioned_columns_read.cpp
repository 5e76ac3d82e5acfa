// Reading a versioned column data set: the descriptor gives the record length, the counts,
// the title and the variables; the ".dat" file beside it holds the records, of which those
// that begin with "*" are data. Both files are read whole before the data set is made, so
// its rows are the data records the file really holds.
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/errors.h"
#include "converter/core/sibling_file.h"
#include "converter/core/text_format.h"
#include "converter/formats/versioned_columns/versioned_columns_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace tolvar::converter {
namespace versioned {

// The format's value is 1.fraction * 2^(exponent - 129), while a 32-bit IEEE real uses 127, so the
// exponent drops by 2 and the 23 fraction bits carry over unchanged. The largest exponent becomes
// 253, so the result is never infinite or NaN.
std::optional<double> MbfValue(const std::uint8_t* b) {
  // This test must come first: four blanks are also a valid bit pattern and would otherwise decode
  // to a tiny number.
  if (std::memcmp(b, "    ", 4) == 0) return std::nullopt;
  std::uint32_t raw;
  std::memcpy(&raw, b, 4);
  if (std::bit_cast<float>(raw) == 0.0f) return 0.0;
  const std::uint32_t exponent = b[3];
  // The subtraction below is unsigned and needs a result of at least 1; an exponent of 0 or 1
  // would wrap around and spoil the sign bit.
  if (exponent <= 2) return 0.0;  // zero in the format, or too small for an IEEE real
  const std::uint32_t sign = b[2] & 0x80u;
  // The sign sits at the top of the third byte and moves up to bit 31. For the bytes 0, 0, 0x80,
  // 0x81 the parts are 0x80000000 and 0x7F << 23 = 0x3F800000, together 0xBF800000, which is -1.0.
  const std::uint32_t bits = sign << 24 | (exponent - 2) << 23 | (std::uint32_t{b[2]} & 0x7Fu) << 16 |
                             std::uint32_t{b[1]} << 8 | b[0];
  return static_cast<double>(std::bit_cast<float>(bits));
}

}  // namespace versioned

namespace {

using namespace versioned;

// Holds values already checked and limited, so the column loop can use them as they are. `width`
// follows from `type`; the sum of the widths gives each field's place in the record.
struct Variable {
  std::string name;
  std::int16_t type = kNumericType;
  std::uint32_t width = 4;  // bytes in the record
  std::int32_t displayWidth = 0, decimals = 0;
};

// Without a zero byte the whole field is taken. The result is UTF-8 and can have more bytes than
// the field, so lengths are measured with Utf8Length afterwards.
std::string ZeroEnded(std::string_view bytes) { return conv::Cp1252ToUtf8(bytes.substr(0, bytes.find('\0'))); }

ReadError Failed(std::string message = {}) { return {ExitCode::ReadFailed, std::move(message)}; }

}  // namespace

// Checks the whole descriptor and the record size before it makes a new data set. Errors up to
// that point therefore leave no half-filled one; a file that ends early is reported at the end,
// beside the rows it did hold.
ReadResult ReadVersionedColumnFiles(ConverterState& state, const ByteSource& descriptor, const ByteSource* data) {
  ByteCursor in(descriptor.bytes);
  std::uint16_t recordLength, records, variableCount;
  if (!in.U16(recordLength) || !in.U16(records) || !in.U16(variableCount) || recordLength == 0 || records == 0 ||
      variableCount == 0)
    return Failed();
  std::string_view version, title;
  // Just the first seven characters are compared, so whatever follows the version in its 65 bytes
  // does not matter.
  if (!in.Bytes(kTextLength, version) ||
      std::find(std::begin(kVersions), std::end(kVersions), version.substr(0, 7)) == std::end(kVersions))
    return Failed();
  // The title ends at byte 136; the seek skips the six bytes up to the first variable.
  if (!in.Bytes(kTextLength, title) || !in.Seek(kVariablesAt)) return Failed();

  std::size_t inUse = variableCount;
  if (static_cast<std::int64_t>(inUse) > state.columnLimit) {
    state.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(state.columnLimit)));
    inUse = static_cast<std::size_t>(state.columnLimit);
  }
  std::vector<Variable> variables(inUse);
  std::uint64_t recordBytes = 1;  // the "*" that marks a data record
  for (std::size_t k = 0; k < inUse; ++k) {
    Variable& v = variables[k];
    std::string_view name;
    std::int16_t displayWidth, decimals;
    if (!in.Bytes(kTextLength, name) || !in.I16(v.type) || !in.I16(displayWidth) || !in.I16(decimals)) return Failed();
    // A negative type is a text length; 0 and positive types other than 4 are refused, since their
    // width in the record is not known.
    if (v.type != kNumericType && v.type >= 0) return Failed();
    v.name = ZeroEnded(name);
    state.MakeValid(v.name);
    if (v.name == "_") v.name = Sprintf("V%li", static_cast<long>(k + 1));
    // Widened before the sign is turned, because -32768 has no positive counterpart in 16 bits.
    v.width = v.type == kNumericType ? 4u : static_cast<std::uint32_t>(-std::int32_t{v.type});
    // Keeps the range -1 to 12; the column gets one more, 0 to 13. So 14 becomes 12 and then 13,
    // and -3 becomes -1 and then 0.
    v.decimals = decimals > 11 ? 12 : std::max<std::int32_t>(decimals, -1);
    v.displayWidth = std::clamp<std::int32_t>(displayWidth, 3, 25);
    recordBytes += v.width;
  }
  if (data == nullptr) return Failed();
  // A variable that reaches past the record would take the next record's bytes.
  const std::uint64_t recordSize = std::uint64_t{recordLength} + 1;
  // Variables dropped by the column limit are not in the sum. Four variables of 4, 4, 4 and 120
  // bytes need 133 with the marker, too much for records of 101.
  if (recordBytes > recordSize)
    return Failed(Sprintf("The variables of %.100s do not fit in its records of %u bytes.\n", descriptor.name.c_str(),
                          static_cast<unsigned>(recordSize)));

  // The data records among the records the file holds.
  const std::uint64_t present = std::min<std::uint64_t>(records, data->bytes.size() / recordSize);
  // `present` counts whole records, so a partial one at the end is left out. The pointers lead
  // into the caller's bytes, which must stay in place until the columns are filled.
  std::vector<const std::uint8_t*> dataRecords;
  for (std::uint64_t r = 0; r < present; ++r) {
    const std::uint8_t* record = data->bytes.data() + r * recordSize;
    if (record[0] == '*') dataRecords.push_back(record);
  }
  const bool complete = present == records;
  // An empty file, or a short one without data records, is an error; a complete file without them
  // is a success that leaves no current data set.
  if (dataRecords.empty()) {
    if (!complete) return Failed();
    state.current.reset();  // every record was passed over: no data
    return std::nullopt;
  }

  DataSet& ds = state.NewCurrentDataSet();
  ds.rowCount = static_cast<std::int32_t>(dataRecords.size());
  CreateRowIndex(ds);
  AppendDataSetNote(ds, ZeroEnded(title));
  // Starts past the marker byte. Offsets follow the descriptor's order, with no gaps between
  // fields.
  std::uint64_t offset = 1;
  for (const Variable& v : variables) {
    const std::uint64_t at = offset;
    offset += v.width;
    const bool numeric = v.type == kNumericType;
    DataColumn* column = NewColumn(ds, numeric ? ColumnKind::Variate : ColumnKind::Text, v.name, numeric ? 25 : 90);
    // Columns made so far are kept, and the result still depends on `complete` alone.
    if (column == nullptr) break;
    // For 2 decimals, a display width of 8 and the name HEIGHT this is max(2 + 8 + 2, 6 + 1) = 12.
    std::int32_t width = std::max(v.decimals + v.displayWidth + 2, static_cast<std::int32_t>(Utf8Length(v.name)) + 1);
    if (numeric) {
      column->decimals = v.decimals + 1;
      column->displayFormat = DisplayFormat::Fixed;
    } else {
      column->decimals = -1;
      column->displayFormat = DisplayFormat::General;
    }
    AllocColumnValues(*column, ds.rowCount);
    std::int32_t longest = 0;
    // One per column, so that the warning after the rows speaks for this column alone.
    TextCuts cuts;
    for (std::size_t row = 0; row < dataRecords.size(); ++row) {
      const std::uint8_t* bytes = dataRecords[row] + at;
      if (numeric) {
        column->numbers[row] = MbfValue(bytes).value_or(ds.missingValue);
        continue;
      }
      const std::string field = ZeroEnded(std::string_view(reinterpret_cast<const char*>(bytes), v.width));
      std::string text(cuts.Keep(field));
      if (state.settings.trimTexts) {
        text = TrimSpaces(text, kMaxTextLength);
        if (text == " ") text.clear();
      } else {
        // For a text of blanks the search finds nothing, npos + 1 wraps to 0 and the whole text
        // goes. Leading blanks stay in this mode.
        text.erase(text.find_last_not_of(' ') + 1);
      }
      longest = std::max(longest, static_cast<std::int32_t>(Utf8Length(text)));
      column->texts.Set(row, text);
    }
    if (numeric) {
      column->width = std::clamp(width, 3, 18);
    } else {
      column->levelCount = std::max(width, longest);
      column->width = std::clamp(column->levelCount, 3, 90);
      cuts.Warn(state, column->name);
    }
  }
  // The rows stay in the current data set beside this error. The position is the end of the last
  // whole record: one of two records of 133 bytes gives 133.
  if (!complete) return ReadError{ExitCode::ReadFailed, {}, static_cast<std::int64_t>(present * recordSize)};
  return std::nullopt;
}

// A data file that is not found and one that cannot be loaded are treated alike, so the descriptor
// is still checked first. `file` owns the bytes that `data` refers to and must live through the
// call.
ReadResult ReadVersionedColumnFile(ConverterState& state, const ByteSource& input) {
  const std::optional<std::filesystem::path> dataPath = FindSiblingFile(input.name, ".dat");
  FileBytes file;
  std::string error;
  if (!dataPath || !file.Load(*dataPath, error)) return ReadVersionedColumnFiles(state, input, nullptr);
  const ByteSource data{dataPath->string(), file.bytes()};
  return ReadVersionedColumnFiles(state, input, &data);
}

}  // namespace tolvar::converter
