// Reading a Systat data file. Every block is read with its closing marker, the one record
// shape measured from the first record is the shape of all, and each variable's value is
// taken at its own place in the record, so variables left out at the column limit never
// shift the others.
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/errors.h"
#include "converter/core/text_format.h"
#include "converter/formats/systat/systat_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace tolvar::converter {
namespace systat {

// Works on the file bytes alone and moves no cursor. A record of 172 data bytes is a block marked
// 129 (128 bytes) and one marked 44, which gives dataBytes 172 and fileBytes 130 + 46 = 176.
std::optional<RecordShape> MeasureRecord(std::span<const std::uint8_t> file, std::size_t start) {
  RecordShape shape;
  std::size_t at = start;
  for (;;) {
    if (at >= file.size()) return std::nullopt;
    const std::uint8_t marker = file[at];
    if (marker == 0) return std::nullopt;
    // A marker up to 128 is the length itself, so a block marked 128 is full yet ends the record;
    // from 129 on the length is fixed at 128.
    const std::size_t data = marker >= kContinued ? kFullBlock : marker;
    // The 2 are the opening and closing markers. `at` is below the file size here, so the
    // subtraction can't wrap.
    if (file.size() - at < data + 2) return std::nullopt;
    shape.dataBytes += data;
    shape.fileBytes += data + 2;
    at += data + 2;
    if (marker < kContinued) return shape;
  }
}

std::int64_t CountSystatRecords(std::span<const std::uint8_t> file, std::size_t start, const RecordShape& shape) {
  if (shape.fileBytes == 0 || start > file.size()) return 0;
  // The division drops a tail shorter than a record, such as a single closing byte: 3 records of
  // 176 bytes and 1 more byte give 529 / 176 = 3.
  return static_cast<std::int64_t>((file.size() - start) / shape.fileBytes);
}

}  // namespace systat

namespace {

using namespace systat;

struct SystatVariable {
  std::string name;
  bool numeric = true;
  std::size_t offset = 0;  // of its value in the record's data
};

ReadError SystatFailed(std::string message = {}) { return {ExitCode::ReadFailed, std::move(message)}; }

// One block: its marker, data and closing marker. False at the end of the file.
bool ReadBlock(ByteCursor& in, std::uint8_t marker, std::string_view& data) {
  std::uint8_t closing;
  // The caller has already taken the opening marker; reading the closing one leaves the cursor at
  // the next block's marker.
  return in.Bytes(marker >= kContinued ? kFullBlock : marker, data) && in.U8(closing);
}

// The comment records and the property block they may hold.
class Properties {
 public:
  // The first record decides for the whole header: unless it opens a property block, the buffer
  // stays empty and later records are passed over.
  void Add(ConverterState& state, std::string_view record) {
    if (first_) {
      first_ = false;
      std::int32_t length = 0;
      // The explicit length 4 is needed because a view built from the literal alone would end at
      // its first zero byte and be empty.
      if (record.size() >= 8 && record.substr(0, 4) == std::string_view("\0\0\0\0", 4)) {
        std::memcpy(&length, record.data() + 4, 4);
        if (length > 0 && length <= kLargestPropertyLength) {
          // The zero fill also ends the entry walk: in a part that no record filled, ApplyLabels
          // reads length 0, which is below 4, and stops.
          buffer_.assign(static_cast<std::size_t>(length) + 256, 0);
          used_ = 0;
        }
      }
      if (buffer_.empty()) return;
    } else if (buffer_.empty()) {
      return;
    }
    // A record that doesn't fit is dropped whole and used_ stays put, so the copy below can't run
    // past the buffer.
    if (used_ + record.size() > buffer_.size()) {
      state.Print("Property overflow in Systat header.\n");
      return;
    }
    std::memcpy(buffer_.data() + used_, record.data(), record.size());
    used_ += record.size();
  }

  // SystatVariable labels: entries of type 4 name a variable by its number counted from 0, as
  // every entry of the block does.
  void ApplyLabels(DataSet& ds) const {
    const auto capacity = static_cast<std::int64_t>(buffer_.size());
    // Add copies the first record from its beginning, so the entries start after the 4 zero bytes
    // and the 4-byte length.
    std::int64_t at = 8;
    while (at + 12 <= capacity) {
      std::int32_t type, length, number;
      std::memcpy(&type, buffer_.data() + at, 4);
      std::memcpy(&length, buffer_.data() + at + 4, 4);
      std::memcpy(&number, buffer_.data() + at + 8, 4);
      // The length counts the 4-byte variable number and the text. Refusing less than 4 keeps the
      // text size from going negative and makes each step at least 12 bytes, so the loop ends.
      if (type < 0 || length < 4) break;
      // Columns count from 1, hence number + 1. A variable left out at the column limit has no
      // column, and its label is skipped.
      DataColumn* column = number >= 0 && number < ds.ColumnCount() ? ds.ColumnAt(number + 1) : nullptr;
      if (type == kLabelProperty && column != nullptr) {
        const std::int64_t available = std::max<std::int64_t>(0, capacity - (at + 12));
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>({length - 4, kMaxNameLength, available}));
        std::string text(reinterpret_cast<const char*>(buffer_.data() + at + 12), n);
        for (char& c : text)
          if (static_cast<unsigned char>(c) < 32) c = ' ';
        column->description = conv::Cp1252ToUtf8(text);
      }
      // The 8 are the type and length fields, which the length leaves out: an entry of length 13
      // at 8 is followed by one at 29. The 64-bit sum can't overflow on a huge length.
      at += static_cast<std::int64_t>(length) + 8;
    }
  }

 private:
  bool first_ = true;
  std::vector<std::uint8_t> buffer_;
  std::size_t used_ = 0;
};

// The header after the start bytes: comment records, then the variables. The position is
// left at the first data record.
std::optional<ReadError> ReadHeader(ConverterState& state, ByteCursor& in, Properties& properties,
                                    std::vector<SystatVariable>& variables) {
  for (;;) {
    std::uint8_t marker;
    if (!in.U8(marker)) return SystatFailed();
    std::string_view data;
    if (marker == kCommentMarker) {
      if (!ReadBlock(in, marker, data)) return SystatFailed();
      properties.Add(state, data);
      continue;
    }
    // The count marker is also the block's length, so data holds 6 bytes and the 2-byte copy below
    // stays inside it.
    if (marker != kCountMarker || !ReadBlock(in, marker, data)) return SystatFailed();
    std::int16_t count;
    std::memcpy(&count, data.data(), 2);
    // A zero or negative count reads no names; ReadSystatFile then refuses the file for its empty
    // variable list.
    for (std::int32_t i = 0; i < count; ++i) {
      if (!in.U8(marker) || marker == 0 || marker >= kContinued || !ReadBlock(in, marker, data)) return SystatFailed();
      std::string name = TrimSpaces(data.substr(0, kSystatNameLength), kSystatNameLength);
      SystatVariable v;
      if (const std::size_t dollar = name.find('$'); dollar != std::string::npos) {
        // Cuts the name from the "$" to its end, so "NAME$" becomes the text variable "NAME".
        name.erase(dollar);
        v.numeric = false;
      }
      v.name = conv::Cp1252ToUtf8(name);
      variables.push_back(std::move(v));
    }
    return std::nullopt;
  }
}

// Infinities and NaN become missing before the upper limit is tested, so +infinity isn't cut to
// the largest value. `cut` is set but not cleared here, so one flag can serve a whole file.
double KeptNumber(double v, double missing, bool& cut) {
  if (!std::isfinite(v) || v <= kMissingAtOrBelow) return missing;
  if (v > kLargestValue) {
    cut = true;
    return kLargestValue;
  }
  return v;
}

}  // namespace

ReadResult ReadSystatFile(ConverterState& state, const ByteSource& input) {
  const auto file = input.bytes;
  // The size is tested first because std::equal reads as many file bytes as kStart has.
  if (file.size() < sizeof kStart || !std::equal(std::begin(kStart), std::end(kStart), file.begin())) return SystatFailed();
  ByteCursor in(file);
  in.Skip(sizeof kStart);
  Properties properties;
  std::vector<SystatVariable> variables;
  if (auto error = ReadHeader(state, in, properties, variables)) return error;

  const std::size_t dataStart = in.offset();
  std::uint64_t numericCount = 0, stringCount = 0;
  for (const SystatVariable& v : variables) (v.numeric ? numericCount : stringCount) += 1;
  const std::optional<RecordShape> shape = MeasureRecord(file, dataStart);
  // Single precision is tried first, a string counting as three 4-byte values. With 3 numbers and
  // 1 string that is 24 bytes; a longer first record means 8-byte numbers, 12 + 24 = 36, and any
  // other size is refused.
  std::uint64_t recordSize = 4 * (numericCount + 3 * stringCount);
  std::size_t numberSize = 4;
  if (shape && recordSize < shape->dataBytes) {
    recordSize = kStringLength * stringCount + 8 * numericCount;
    numberSize = 8;
  }
  if (shape && recordSize != shape->dataBytes) return SystatFailed("Systat record size mismatch.\n");
  // Without a measurable first record the count is 0, which ends in the "No valid data found"
  // error below.
  const std::int64_t records = shape ? CountSystatRecords(file, dataStart, *shape) : 0;
  if (variables.empty() || records <= 0 || records > INT32_MAX)
    return SystatFailed("Error reading Systat file: No valid data found.\n");

  // Numbers first in variable order, then the strings.
  std::size_t numberAt = 0, stringAt = numberSize * numericCount;
  // Variables that will get no column are placed too. For A, NAME$, B, C in double precision the
  // offsets are 0, 24, 8 and 16.
  for (SystatVariable& v : variables) {
    v.offset = v.numeric ? numberAt : stringAt;
    (v.numeric ? numberAt : stringAt) += v.numeric ? numberSize : kStringLength;
  }

  DataSet& ds = state.NewCurrentDataSet();
  ds.rowCount = static_cast<std::int32_t>(records);
  CreateRowIndex(ds);
  if (static_cast<std::int64_t>(variables.size()) > ds.columnLimit)
    state.Print(Sprintf("Maximum number of columns (%i) exceeded.\nIgnoring extra columns.\n", ds.columnLimit));
  std::vector<std::pair<DataColumn*, const SystatVariable*>> slots;
  for (const SystatVariable& v : variables) {
    std::string name = v.name;
    state.MakeValid(name);
    DataColumn* column = NewColumn(ds, v.numeric ? ColumnKind::Variate : ColumnKind::Text, name, 25);
    // Stopping at the first refused column keeps the columns in step with the file's variable
    // numbers, on which ApplyLabels relies. It must run after this loop, when the columns exist.
    if (column == nullptr) break;
    column->decimals = -1;
    AllocColumnValues(*column, ds.rowCount);
    slots.emplace_back(column, &v);
  }
  properties.ApplyLabels(ds);

  std::vector<char> record(recordSize);
  bool cut = false;
  std::int64_t read = 0;
  for (; read < records; ++read) {
    std::uint64_t filled = 0;
    bool complete = true;
    // The record ends when recordSize bytes are gathered, whatever number of blocks they take.
    while (filled < recordSize) {
      std::uint8_t marker;
      std::string_view data;
      if (!in.U8(marker)) {
        complete = false;
        break;
      }
      if (marker == 0) {
        state.Print("Error in reading Systat File: Invalid record marker.\n");
        complete = false;
        break;
      }
      if (!ReadBlock(in, marker, data)) {
        complete = false;
        break;
      }
      // Takes no more than the record still lacks, so an overlong block can't write past the
      // buffer.
      const std::size_t n = std::min<std::uint64_t>(data.size(), recordSize - filled);
      std::memcpy(record.data() + filled, data.data(), n);
      filled += n;
    }
    // Values are stored from whole records only; the rows read before this one stay in the data
    // set.
    if (!complete) break;
    const auto row = static_cast<std::size_t>(read);
    for (auto [column, v] : slots) {
      const char* at = record.data() + v->offset;
      if (!v->numeric) {
        std::string_view text(at, kStringLength);
        // For a text of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, leaving an
        // empty text. Leading blanks are kept.
        if (text.back() == ' ') text = text.substr(0, text.find_last_not_of(' ') + 1);
        column->texts.Set(row, conv::Cp1252ToUtf8(text));
      } else if (numberSize == 8) {
        double d;
        std::memcpy(&d, at, 8);
        column->numbers[row] = KeptNumber(d, ds.missingValue, cut);
      } else {
        float f;
        std::memcpy(&f, at, 4);
        column->numbers[row] = KeptNumber(f, ds.missingValue, cut);
      }
    }
  }
  for (auto [column, v] : slots) ComputeColumnWidth(*column);
  if (cut)
    state.Warn(Sprintf("Numbers in %.100s greater than %s have been set to this value!\n", input.name.c_str(),
                       "9.99999E+307"));
  // The data set stays current, so the caller gets the rows read so far together with the error
  // and the offset where reading stopped.
  if (read < records) return ReadError{ExitCode::ReadFailed, {}, static_cast<std::int64_t>(in.offset())};
  return std::nullopt;
}

}  // namespace tolvar::converter
