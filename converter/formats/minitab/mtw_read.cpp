// Reading a binary Minitab worksheet: the older single file (an 80-byte header and column
// records) or the record stream of releases 12 to 14 (records of a type, a length and the
// offset of their contents). A first pass finds the columns and the longest; the second
// reads them. Every record, offset and count stays inside the record that holds it.
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/errors.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/text_format.h"
#include "converter/formats/minitab/minitab_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace tolvar::converter {
namespace minitab {

std::string DecodeMinitabText(std::string_view field, Precision precision) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(field[i]); };
  std::string out;
  if (precision == Precision::Single) {
    // A field wholly of printable ASCII characters is taken as plain text, not as numbers.
    if (std::all_of(field.begin(), field.end(), [](char c) { return c >= 32 && c <= 126; })) return std::string(field);
    for (std::size_t g = 0; g + 4 <= field.size(); g += 4) {
      std::uint32_t v;
      std::memcpy(&v, field.data() + g, 4);
      char chars[4] = {' ', ' ', ' ', ' '};
      // Digits are taken from the right and 32 is added to each: 33343536 splits into 33, 34, 35
      // and 36, which are "ABCD". When the number runs out early, the places on the left stay
      // blank.
      for (int k = 3; k >= 0 && v != 0; --k) {
        chars[k] = static_cast<char>(v % 100 + 32);
        v /= 100;
      }
      out.append(chars, 4);
    }
    return out;
  }
  for (std::size_t i = 0; i < field.size(); ++i) {
    // The test covers each group of 8 bytes: the three lowest must be zero, as they are in a
    // 64-bit real widened from 32 bits, and the upper four must reach the given minimums. One byte
    // that does not fit returns the whole field unchanged.
    const std::size_t b = i % 8;
    if ((b < 3 && byte(i) != 0) || (b == 7 && byte(i) < 56) || (b >= 4 && b <= 6 && byte(i) < 4))
      return std::string(field);
  }
  for (std::size_t g = 0; g + 8 <= field.size(); g += 8) {
    std::uint32_t low, high;
    std::memcpy(&low, field.data() + g, 4);
    std::memcpy(&high, field.data() + g + 4, 4);
    // This narrows the real by hand: the exponent loses three bits and is rebased, and the three
    // fraction bits at the top of `low` are put back. For high 0x40886848 and low 0x20000000, high
    // * 8 leaves 0x04434240, adding 1 << 30 gives 0x44434240, and the last bits make it
    // 0x44434241, in little-endian bytes "ABCD".
    const std::uint32_t bits = (high * 8u + (1u << 30)) | (low >> 29);
    char chars[4];
    std::memcpy(chars, &bits, 4);
    out.append(chars, 4);
  }
  return out;
}

}  // namespace minitab

namespace {

using namespace minitab;

// Both layouts use this record type for a column.
constexpr std::int32_t kColumnRecord = 3;

// One column as the first pass found it.
struct ColumnPlace {
  // The second pass seeks back to this offset and reads the record again from its header.
  std::size_t start = 0;  // of its record
  std::int64_t rows = 0;
};

// Reads either layout with the same steps: a scan fills columns_, rows_ and precision_, then each
// place found is read into a column of the new data set. MakeColumn, Kept, StoreText and
// FinishColumn serve both layouts.
class WorksheetReader {
 public:
  // A container name left in the state is what selects the record stream; without one the input is
  // read as an older worksheet.
  WorksheetReader(ConverterState& state, const ByteSource& input)
      : state_(state),
        in_(input.bytes),
        release12_(!state.sourceNames.minitab.empty()),
        name_(release12_ ? state.sourceNames.minitab : input.name) {}

  ReadResult Read() {
    if (auto error = release12_ ? ScanRecords() : ScanOldColumns()) return *error;
    // Only an older worksheet gets here with no rows, since ScanRecords itself fails in that case.
    // It is an error if the scan ran out of bytes, but a plain empty result if a record of another
    // type ended the columns.
    if (rows_ == 0) {
      state_.Print("Minitab Worksheet is empty.");
      if (!release12_ && ranToEnd_) return Failed();
      return std::nullopt;
    }
    DataSet& ds = state_.NewCurrentDataSet();
    ds.rowCount = static_cast<std::int32_t>(rows_);
    CreateRowIndex(ds);
    for (const std::string& title : titles_)
      if (!title.empty()) AppendDataSetNote(ds, title);
    for (const ColumnPlace& place : columns_) {
      in_.Seek(place.start);
      const bool ok = release12_ ? ReadRecordColumn(ds) : ReadOldColumn(ds);
      if (!ok) return Failed(error_ + Sprintf("Minitab Worksheet: %.100s is corrupt.", name_.c_str()));
      // The column readers return true when no column could be made, as the file is not at fault;
      // stopped_ then ends the loop with the columns made so far.
      if (stopped_) break;
    }
    for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) ComputeColumnWidth(*ds.ColumnAt(p));
    // The warnings wait until all columns are read, so a worksheet refused as corrupt gives none
    // of them.
    for (const auto& [column, cuts] : cutColumns_) cuts.Warn(state_, column->name);
    if (cut_)
      state_.Warn(Sprintf("Numbers in %.100s greater than %s have been set to this value.", name_.c_str(),
                          "9.99999E+307"));
    return std::nullopt;
  }

 private:
  ReadError Failed(std::string message = {}) {
    // The offset reported is where the cursor stands at the time of the failure.
    return {ExitCode::ReadFailed, std::move(message), static_cast<std::int64_t>(in_.offset())};
  }

  // --- Older worksheets --------------------------------------------------------------------

  // A text value's bytes in the file for a column of width w.
  std::uint64_t TextValueBytes(std::int64_t w) const {
    // A text fills whole 4-byte words, so width 6 takes 8 bytes. Double precision spends 8 bytes
    // on every 4 characters, which makes it 16.
    const std::uint64_t size = (static_cast<std::uint64_t>(w) + 3) / 4 * 4;
    return precision_ == Precision::Double ? 2 * size : size;
  }
  std::int64_t ValueCount(std::int32_t units, std::int32_t format) const {
    // `units` counts 4-byte words, and a double-precision number takes two of them.
    if (format >= 0) return precision_ == Precision::Double ? units / 2 : units;
    // Six units are 24 bytes, which hold 3 single-precision texts of width 6. The format is
    // widened before its sign is changed, because the lowest 32-bit value has no positive
    // counterpart. A negative format gives at least 4 bytes a text, so the divisor is not zero.
    return static_cast<std::int64_t>(4ull * static_cast<std::uint64_t>(units) / TextValueBytes(-std::int64_t{format}));
  }

  std::optional<ReadError> ScanOldColumns() {
    std::string_view header;
    if (!in_.Bytes(kOldHeaderSize, header) || header.substr(0, 8) != "WORKSHEE")
      return Failed(Sprintf("Data file %.100s is not a Mintab Worksheet!\n", name_.c_str()));
    // The last header byte decides the precision, which has to be known before ValueCount is
    // called for any record.
    precision_ = static_cast<unsigned char>(header[79]) > '0' ? Precision::Double : Precision::Single;
    for (;;) {
      const std::size_t start = in_.offset();
      std::int32_t type, number, units, format;
      std::string_view name;
      if (!in_.I32(type) || !in_.I32(number) || !in_.I32(units) || !in_.I32(format) || !in_.Bytes(8, name)) {
        // Too few bytes for another record header ends the scan without an error of its own; Read
        // looks at the flag only if no rows were found.
        ranToEnd_ = true;
        break;
      }
      // A record of any other type ends the list of columns.
      if (type != kColumnRecord) break;
      // The product is formed in 64 bits, since four times a large `units` would overflow 32.
      // Skipping also proves that the contents are present before the column is listed.
      if (units < 0 || !in_.Skip(4ll * units)) {
        ranToEnd_ = true;
        break;
      }
      columns_.push_back({start, ValueCount(units, format)});
      rows_ = std::max(rows_, columns_.back().rows);
    }
    return std::nullopt;
  }

  bool ReadOldColumn(DataSet& ds) {
    std::int32_t type, number, units, format;
    std::string_view stored;
    if (!in_.I32(type) || !in_.I32(number) || !in_.I32(units) || !in_.I32(format) || !in_.Bytes(8, stored) ||
        type != kColumnRecord)
      return false;
    const std::int64_t count = ValueCount(units, format);
    // A column without values is passed over and does not appear in the data set.
    if (count <= 0) return in_.Skip(4ll * units);
    // Only single precision stores the 8 bytes of the name in the number coding; in double
    // precision they are taken as they stand.
    std::string name = precision_ == Precision::Single ? DecodeMinitabText(stored, precision_) : std::string(stored);
    DataColumn* column = MakeColumn(ds, name, 8, number, format < 0, {});
    if (column == nullptr) return true;
    TextCuts cuts;
    for (std::int64_t i = 0; i < count; ++i) {
      const auto row = static_cast<std::size_t>(i);
      if (format >= 0) {
        if (precision_ == Precision::Double) {
          if (!ReadReal(*column, row)) return false;
        } else {
          std::string_view raw;
          if (!in_.Bytes(4, raw)) return false;
          // The missing pattern is compared as bytes, before any conversion to a number, and its
          // row is left as it was allocated.
          if (std::memcmp(raw.data(), kMissing32, 4) == 0) continue;
          float f;
          std::memcpy(&f, raw.data(), 4);
          column->numbers[row] = Kept(f, ds);
        }
      } else {
        std::string_view raw;
        if (!in_.Bytes(TextValueBytes(-std::int64_t{format}), raw)) return false;
        // A double-precision text shrinks to half its bytes when decoded: the 16 bytes read for
        // width 6 give 8 characters, and StoreText trims the padding.
        const std::string text = precision_ == Precision::Double ? DecodeMinitabText(raw, precision_) : std::string(raw);
        StoreText(*column, row, text, cuts);
      }
    }
    FinishColumn(*column, cuts);
    return true;
  }

  // --- Releases 12 to 14 -------------------------------------------------------------------

  struct Record {
    std::size_t start = 0;
    std::int32_t type = 0;
    std::uint64_t length = 0, contents = 0;  // contents: offset from the start
  };
  // The record at the read position; nothing at the end of the file or when its length or
  // its contents' offset does not fit.
  std::optional<Record> NextRecord() {
    // On success the cursor stands 12 bytes into the record, behind type, length and offset;
    // ReadRecordColumn relies on that.
    Record r;
    r.start = in_.offset();
    std::int32_t length, offset;
    if (!in_.I32(r.type) || !in_.I32(length) || !in_.I32(offset)) return std::nullopt;
    // A length of at least 12 makes each step of the scan move forward. An offset between 12 and
    // the length keeps length minus contents from wrapping below zero.
    if (length < 12 || static_cast<std::uint64_t>(length) > in_.size() - r.start || offset < 12 || offset > length)
      return std::nullopt;
    r.length = static_cast<std::uint64_t>(length);
    r.contents = static_cast<std::uint64_t>(offset);
    return r;
  }

  std::optional<ReadError> ScanRecords() {
    precision_ = Precision::Release12;
    if (in_.size() == 0) return Failed("Minitab Worksheet is empty.");
    // This limit holds until a record of type 5 gives the worksheet's own count.
    std::int64_t announced = kDefaultColumnCount;
    while (const std::optional<Record> r = NextRecord()) {
      const std::size_t end = r->start + r->length;
      in_.Seek(r->start + r->contents);
      if (r->type == 1) {
        // The subtraction gives the size of the contents, which is limited before the text is
        // read.
        if (r->length - r->contents > kLargestHeaderText) return Failed("Minitab 12 Worksheet header too long.\n");
        std::string_view text;
        in_.Bytes(r->length - r->contents, text);
        // The release mark takes 11 characters from the fifth on. A shorter text gives an empty
        // view, which matches no release and is refused.
        const std::string_view release = text.size() >= 15 ? text.substr(4, 11) : std::string_view();
        if (release != "MTB12   WIN" && release != "MTB13   WIN" && release != "MTB14   WIN")
          return Failed(Sprintf("Data file %.100s is not a Minitab Worksheet.\n", name_.c_str()));
      } else if (r->type == kColumnRecord) {
        std::int32_t number, kind, count, rows;
        // The column's fields follow the 12-byte record header directly, whereas the contents
        // offset leads to its values.
        in_.Seek(r->start + 12);
        if (in_.I32(number) && in_.I32(kind) && in_.I32(count) && in_.I32(rows)) {
          // Every value takes four bytes at least of its record.
          if (rows > 0 && static_cast<std::uint64_t>(rows) > (r->length - r->contents) / 4)
            return Failed(Sprintf("Minitab Worksheet: %.100s is corrupt.", name_.c_str()));
          // A negative row count is listed as 0; ReadRecordColumn later passes such a record
          // without making a column.
          columns_.push_back({r->start, std::max(rows, 0)});
          rows_ = std::max<std::int64_t>(rows_, rows);
        }
        // Once the announced number of columns is found the scan stops, so records behind the last
        // column, titles included, are not looked at.
        if (static_cast<std::int64_t>(columns_.size()) >= announced) break;
      } else if (r->type == 5) {
        std::int32_t count;
        if (in_.I32(count)) announced = count;
      } else if (r->type == 6) {
        // At most four titles are taken, each a 4-byte length and its text. A text that would
        // cross the end of the record ends the titles without an error.
        for (int t = 0; t < 4 && in_.offset() + 4 <= end; ++t) {
          std::int32_t length = 0;
          std::string_view text;
          in_.I32(length);
          if (length < 0 || length > kLargestTitle) return Failed("Title string too long in Minitab file.\n");
          if (in_.offset() + static_cast<std::size_t>(length) > end || !in_.Bytes(static_cast<std::size_t>(length), text))
            break;
          titles_.push_back(conv::Cp1252ToUtf8(text.substr(0, text.find('\0'))));
        }
      }
      // Seeking to the record's end makes the next step independent of how much was read above,
      // and passes over records of other types.
      in_.Seek(end);
    }
    if (rows_ == 0) return Failed();
    return std::nullopt;
  }

  bool ReadRecordColumn(DataSet& ds) {
    const std::optional<Record> r = NextRecord();
    if (!r || r->type != kColumnRecord) return false;
    const std::size_t end = r->start + r->length;
    std::int32_t number, kind, count, rows, nameLength, commentLength;
    std::string_view name, comment;
    if (!in_.I32(number) || !in_.I32(kind) || !in_.I32(count) || !in_.I32(rows) || !in_.Skip(32) ||
        !in_.I32(nameLength))
      return false;
    // The length is checked before the name is read, and error_ puts the particular cause in front
    // of the general message from Read.
    if (nameLength < 0 || nameLength > kLargestColumnName) {
      error_ = "Minitab column name to long.";
      return false;
    }
    if (!in_.Bytes(static_cast<std::size_t>(nameLength), name) || !in_.I32(commentLength) || commentLength < 0 ||
        !in_.Bytes(static_cast<std::size_t>(commentLength), comment) || in_.offset() > end)
      return false;
    if (rows <= 0) return true;
    // Name and comment are read first because they lie in the descriptor; the values start at the
    // contents offset.
    in_.Seek(r->start + r->contents);
    // The values must be inside the record: eight bytes a number, four at least a text.
    if (static_cast<std::uint64_t>(rows) > (end - in_.offset()) / (kind == 1 ? 8 : 4)) return false;
    DataColumn* column = MakeColumn(ds, std::string(name), kMaxNameLength, number, kind != 1, comment);
    if (column == nullptr) return true;
    TextCuts cuts;
    for (std::int32_t i = 0; i < rows; ++i) {
      const auto row = static_cast<std::size_t>(i);
      // Kind 1 holds 8-byte reals; any other kind is read as texts, each behind its own 4-byte
      // length.
      if (kind == 1) {
        if (!ReadReal(*column, row)) return false;
      } else {
        std::int32_t length;
        std::string_view text;
        // Each text must end inside this record, not merely inside the file, or it would take
        // bytes of the next record.
        if (!in_.I32(length) || length < 0 || in_.offset() + static_cast<std::size_t>(length) > end ||
            !in_.Bytes(static_cast<std::size_t>(length), text))
          return false;
        StoreText(*column, row, text, cuts);
      }
    }
    FinishColumn(*column, cuts);
    return true;
  }

  // --- Both ---------------------------------------------------------------------------------

  DataColumn* MakeColumn(DataSet& ds, std::string stored, std::size_t keep, std::int32_t number, bool text,
                         std::string_view comment) {
    // The stored name ends at its first zero byte, if there is one, and is then converted and
    // trimmed to `keep`.
    std::string name = TrimSpaces(conv::Cp1252ToUtf8(stored.substr(0, stored.find('\0'))), keep);
    if (name.empty() || name == " ") name = Sprintf("C%lu", static_cast<unsigned long>(static_cast<std::uint32_t>(number)));
    const bool factor = name.back() == '!';
    // The mark is removed before MakeValid sees the name, so "Group!" becomes a factor called
    // Group.
    if (factor) name.pop_back();
    state_.MakeValid(name);
    DataColumn* column = NewColumn(ds, text ? ColumnKind::Text : ColumnKind::Variate, name, text ? 90 : 25);
    if (column == nullptr) {
      stopped_ = true;
      return nullptr;
    }
    column->decimals = text ? 0 : -1;
    comment = comment.substr(0, comment.find('\0'));
    if (!comment.empty()) column->description = std::string(Utf8Prefix(conv::Cp1252ToUtf8(comment), kMaxNameLength));
    AllocColumnValues(*column, ds.rowCount);
    // The flag is added only once the column exists, so the last element is that of the column now
    // being read, as FinishColumn expects.
    factors_.push_back(factor);
    return column;
  }

  double Kept(double v, const DataSet& ds) {
    // NaN and anything at or below the missing value, negative infinity included, become missing.
    // Positive infinity is caught by the next test and becomes the largest value.
    if (std::isnan(v) || v <= ds.missingValue) return ds.missingValue;
    if (v > kLargestValue) {
      cut_ = true;
      return kLargestValue;
    }
    return v;
  }

  // False means that fewer than 8 bytes were left. A missing value counts as read and leaves its
  // row untouched.
  bool ReadReal(DataColumn& column, std::size_t row) {
    std::string_view raw;
    if (!in_.Bytes(8, raw)) return false;
    if (std::memcmp(raw.data(), kMissing64, 8) == 0) return true;
    double d;
    std::memcpy(&d, raw.data(), 8);
    column.numbers[row] = Kept(d, *column.dataSet);
    return true;
  }

  void StoreText(DataColumn& column, std::size_t row, std::string_view raw, TextCuts& cuts) {
    // Whatever follows the first zero byte is padding and is dropped before the conversion and the
    // length limit.
    const std::string decoded = conv::Cp1252ToUtf8(raw.substr(0, raw.find('\0')));
    std::string text = TrimSpaces(cuts.Keep(decoded), kMaxTextLength);
    if (text == " ") text.clear();
    column.texts.Set(row, text);
  }

  // `cuts`: of the column's texts, said once the data set is made.
  void FinishColumn(DataColumn& column, const TextCuts& cuts) {
    // Only columns with shortened texts are remembered, together with their cuts, for the warnings
    // at the end of Read.
    if (cuts.cut()) cutColumns_.emplace_back(&column, cuts);
    if (!factors_.back()) return;
    // The conversion needs the complete column, so it runs after the last value has been stored.
    if (column.kind == ColumnKind::Variate) ConvertVariateToFactor(column, true);
    else ConvertTextToFactor(column, state_.settings.labelsIgnoreCase, state_.settings.trimTexts);
  }

  ConverterState& state_;
  ByteCursor in_;
  // Must stay declared ahead of name_, whose initializer uses it: members are initialized in the
  // order of their declaration.
  bool release12_;
  std::string name_;
  Precision precision_ = Precision::Single;
  std::vector<ColumnPlace> columns_;
  std::vector<std::string> titles_;
  std::vector<bool> factors_;
  std::vector<std::pair<const DataColumn*, TextCuts>> cutColumns_;
  std::int64_t rows_ = 0;
  bool ranToEnd_ = false;
  bool stopped_ = false;
  bool cut_ = false;
  std::string error_;  // said before the worksheet is called corrupt
};

}  // namespace

ReadResult ReadMinitabWorksheet(ConverterState& state, const ByteSource& input) {
  WorksheetReader reader(state, input);
  ReadResult result = reader.Read();
  // The name is cleared after a failed read as well. If it stayed, the next older worksheet would
  // be taken for a record stream and given the wrong name in messages.
  state.sourceNames.minitab.clear();
  return result;
}

}  // namespace tolvar::converter
