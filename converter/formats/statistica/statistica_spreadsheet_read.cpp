// Reading the Statistica spreadsheet file: the counts at byte 171, one descriptor per
// variable (type, width, missing-data code, value labels), a record of the missing-data
// codes in each variable's own width, then the cases. The descriptors and the size of every
// case are checked against the file before the data set is made.
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/errors.h"
#include "converter/core/text_format.h"
#include "converter/formats/statistica/statistica_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cstring>

namespace tolvar::converter {
namespace {

using namespace statistica;

// Turns the bytes of one spreadsheet into a new current data set. The head and the descriptors
// fill a list of variables, each with its place in a case, and that list then drives the making of
// columns, the reading of the missing-data codes and the reading of the cases. The steps share one
// cursor, so they must run in the order in which the file stores its parts. Structural faults come
// back as a read error before a data set is made; what is met later is only told in messages.
enum class Kind { CaseName, Number, Text };

// The case names, if there are any, are held as an extra entry at the front with offset 0, so that
// they pass through the same column and text steps as a text variable.
struct SpreadsheetVariable {
  Kind kind = Kind::Number;
  std::uint32_t width = 8;
  std::uint64_t offset = 0;  // in the case
  // Holds the descriptor's code until ReadCodes replaces it with the one stored in the variable's
  // own width.
  double code = 0.0;
  std::string name, longName;
  std::vector<ValueLabel> labels;
};

// A length byte and that many bytes, of which the first `keep` are kept.
bool ShortText(ByteCursor& in, std::size_t keep, std::string& out) {
  std::uint8_t length;
  std::string_view text;
  if (!in.U8(length) || !in.Bytes(length, text)) return false;
  // The cursor is already past the whole text, so a cut here does not disturb what follows. `keep`
  // counts stored bytes, before the conversion to UTF-8.
  text = text.substr(0, std::min(keep, text.size()));
  out = conv::Cp1252ToUtf8(text.substr(0, text.find('\0')));
  return true;
}

// A numeric value in its width: an IEEE real, a signed 32-bit integer or a signed byte.
double NumberAt(const std::uint8_t* p, std::uint32_t width) {
  if (width == 8) {
    double d;
    // Copied, not read through a cast pointer, because a value can start at any offset in a
    // record.
    std::memcpy(&d, p, 8);
    return d;
  }
  if (width == 4) {
    std::int32_t i;
    std::memcpy(&i, p, 4);
    return i;
  }
  // The signed type makes a byte of 255 come out as -1.
  return static_cast<std::int8_t>(*p);
}

class SpreadsheetReader {
 public:
  SpreadsheetReader(ConverterState& state, const ByteSource& input)
      : state_(state),
        in_(input.bytes),
        name_(state.sourceNames.statistica.empty() ? input.name : state.sourceNames.statistica) {}

  ReadResult Read() {
    if (auto error = ReadHead()) return error;
    if (auto error = ReadDescriptors()) return error;
    // The record of missing-data codes and every case must be in the file.
    const std::uint64_t recordSize = RecordSize();
    // The missing-data codes take up one record ahead of the cases. The count is widened first
    // because the largest 32-bit count plus 1 would overflow.
    const std::uint64_t records = static_cast<std::uint64_t>(cases_) + 1;
    // Dividing avoids a product that could overflow. With case names of 4 bytes and widths of 4
    // and 6 a record has 14 bytes, so three cases need 4 records or 56 bytes; with 55 left, 55 /
    // 14 gives 3 and the file is refused. Records of no bytes cannot be divided by, so there the
    // cases may not outnumber the bytes left, which bounds the rows to allocate.
    if (recordSize > 0 ? records > in_.left() / recordSize : records > in_.left() + 1)
      return Failed(Sprintf("Statistica dataset %.100s is cut short.\n", name_.c_str()));

    DataSet& ds = state_.NewCurrentDataSet();
    ds.rowCount = cases_;
    CreateRowIndex(ds);
    if (!headerText_.empty()) AppendDataSetNote(ds, headerText_);
    // Having no column is not a read error, as MakeColumns has already printed its message.
    if (!MakeColumns(ds)) return std::nullopt;
    ReadCodes();
    bool cut = false;
    for (std::int32_t row = 0; row < cases_; ++row) ReadCase(ds, static_cast<std::size_t>(row), cut);
    // Must wait for the last case: whether the labels name every value depends on all the values
    // read.
    for (std::size_t i = 0; i < columns_.size(); ++i) ApplyValueLabels(state_, *columns_[i], variables_[i].labels);
    for (DataColumn* column : columns_) ComputeColumnWidth(*column);
    for (std::size_t i = 0; i < columns_.size(); ++i) textCuts_[i].Warn(state_, columns_[i]->name);
    if (cut) SayCutNumbers(state_, name_);
    return std::nullopt;
  }

 private:
  ReadError Failed(std::string message = {}) {
    return {ExitCode::ReadFailed, std::move(message), static_cast<std::int64_t>(in_.offset())};
  }

  std::optional<ReadError> ReadHead() {
    std::uint8_t b;
    std::uint32_t four;
    // A first byte of 0 is enough whatever follows it; any other needs the next four bytes to hold
    // 4.
    if (!in_.U8(b) || !in_.U32(four) || (b != 0 && four != 4))
      return Failed(Sprintf("%.100s is not recognised as a Statistica dataset.\n", name_.c_str()));
    std::int32_t variables, caseNameLength;
    if (!in_.Seek(kVariableCountAt) || !in_.I32(variables) || !in_.I32(cases_) || !in_.I32(caseNameLength))
      return Failed(Sprintf("%.100s is not recognised as a Statistica dataset.\n", name_.c_str()));
    if (cases_ <= 0 || variables <= 0) return Failed(Sprintf("Statistica dataset %.100s is empty.\n", name_.c_str()));
    if (static_cast<std::uint64_t>(std::max(caseNameLength, 0)) > in_.size())
      return Failed(Sprintf("Statistica dataset %.100s is cut short.\n", name_.c_str()));
    variableCount_ = variables;
    // A negative length counts as having no case names.
    caseNameLength_ = static_cast<std::uint32_t>(std::max(caseNameLength, 0));
    if (!ShortText(in_, 255, headerText_) || !in_.Skip(2)) return Failed();
    return std::nullopt;
  }

  std::optional<ReadError> ReadDescriptors() {
    if (caseNameLength_ > 0) {
      SpreadsheetVariable v;
      v.kind = Kind::CaseName;
      v.width = caseNameLength_;
      v.name = kCaseNameColumn;
      variables_.push_back(std::move(v));
    }
    // Variables lie behind the case name: after a name of 4 bytes, a number of width 4 sits at
    // offset 4 and the next variable at 8.
    std::uint64_t offset = caseNameLength_;
    for (std::int32_t i = 0; i < variableCount_; ++i) {
      SpreadsheetVariable v;
      std::uint8_t marker, unused;
      std::int32_t type, width, labelCount;
      if (!in_.U8(marker)) return Failed();
      if (marker != 1) state_.Print("Statistica column marker missing?\nThis file made not read correctly\n");
      if (!ShortText(in_, kMaxNameLength, v.name) || !ShortText(in_, kMaxNameLength, v.longName) || !in_.I32(type) ||
          !in_.I32(width) || !in_.U8(unused) || !in_.F64(v.code) || !in_.I32(labelCount))
        return Failed();
      v.kind = type == 1 ? Kind::Text : Kind::Number;
      const bool numericWidth = width == 1 || width == 4 || width == 8;
      // Types 0, 2 and 3 are read as numbers and need a width NumberAt can decode. A text may have
      // any width from 0 up to the file's size.
      if (type < 0 || type > 3 || (v.kind == Kind::Number && !numericWidth) || width < 0 ||
          static_cast<std::uint64_t>(width) > in_.size())
        return Failed("Numeric Column length in Statistica is incorrect\n");
      v.width = static_cast<std::uint32_t>(width);
      v.offset = offset;
      offset += v.width;
      // Each label takes at least ten bytes.
      if (labelCount < 0 || static_cast<std::uint64_t>(labelCount) > in_.left() / 10) return Failed();
      for (std::int32_t k = 0; k < labelCount; ++k) {
        ValueLabel label;
        std::string skipped;
        // The second text is dropped, but must be read to bring the cursor to the next label.
        if (!in_.F64(label.value) || !ShortText(in_, kMaxLabelLength, label.text) || !ShortText(in_, 0, skipped))
          return Failed();
        v.labels.push_back(std::move(label));
      }
      variables_.push_back(std::move(v));
    }
    return std::nullopt;
  }

  // False when not a single column could be made.
  bool MakeColumns(DataSet& ds) {
    // Stopping at the first column refused keeps columns_[i] paired with variables_[i], which the
    // later loops rely on. The position counts the case names too: an unnamed first variable
    // becomes C1 behind them and C0 without them.
    for (std::size_t i = 0; i < variables_.size(); ++i) {
      const SpreadsheetVariable& v = variables_[i];
      const ColumnKind kind = v.kind == Kind::CaseName ? ColumnKind::TextRowLabels
                              : v.kind == Kind::Text   ? ColumnKind::Text
                                                       : ColumnKind::Variate;
      DataColumn* column = NewColumn(ds, kind, ColumnName(state_, v.name, i), IsTextKind(kind) ? 90 : 25);
      if (column == nullptr) {
        state_.Print(Sprintf("Too many variables in Statistica dataset %.100s, only the first %i will be imported.\n",
                             name_.c_str(), ds.columnLimit));
        break;
      }
      column->decimals = IsTextKind(kind) ? 0 : -1;
      if (IsTextKind(kind)) column->levelCount = static_cast<std::int32_t>(std::min<std::uint32_t>(v.width, kMaxTextLength));
      if (!v.longName.empty()) column->description = v.longName;
      AllocColumnValues(*column, ds.rowCount);
      columns_.push_back(column);
    }
    textCuts_.resize(columns_.size());
    return !columns_.empty();
  }

  // Each call moves the cursor on by one record. The result of Bytes is not looked at, since Read
  // has checked that all records fit.
  std::string_view Record() {
    std::string_view record;
    in_.Bytes(RecordSize(), record);
    return record;
  }
  // Counts variables beyond the column limit as well, otherwise the cases would fall out of step.
  std::size_t RecordSize() const {
    std::uint64_t size = caseNameLength_;
    for (const SpreadsheetVariable& v : variables_)
      if (v.kind != Kind::CaseName) size += v.width;
    return static_cast<std::size_t>(size);
  }

  // Must run once, before the first case, because it consumes the record in front of them.
  void ReadCodes() {
    const std::string_view record = Record();
    for (SpreadsheetVariable& v : variables_)
      if (v.kind == Kind::Number)
        v.code = NumberAt(reinterpret_cast<const std::uint8_t*>(record.data()) + v.offset, v.width);
  }

  void ReadCase(const DataSet& ds, std::size_t row, bool& cut) {
    const std::string_view record = Record();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const SpreadsheetVariable& v = variables_[i];
      DataColumn& column = *columns_[i];
      if (v.kind == Kind::Number) {
        const double value = NumberAt(reinterpret_cast<const std::uint8_t*>(record.data()) + v.offset, v.width);
        // Code and value were decoded from the same width, so an exact comparison works: with code
        // -1, the values 1, -1, 1 become 1, missing, 1.
        column.numbers[row] = KeptValue(value, v.code, ds.missingValue, cut);
      } else {
        std::string_view text = record.substr(v.offset, v.width);
        // Only a NUL ends the text early; padding blanks stay, so a name stored as "r1" in 4 bytes
        // keeps two blanks.
        text = text.substr(0, text.find('\0'));
        const std::string decoded = conv::Cp1252ToUtf8(text);
        column.texts.Set(row, textCuts_[i].Keep(decoded));
      }
    }
  }

  ConverterState& state_;
  ByteCursor in_;
  std::string name_;
  std::int32_t cases_ = 0, variableCount_ = 0;
  std::uint32_t caseNameLength_ = 0;
  std::string headerText_;
  std::vector<SpreadsheetVariable> variables_;
  std::vector<DataColumn*> columns_;
  std::vector<TextCuts> textCuts_;  // of each column
};

}  // namespace

ReadResult ReadStatisticaSpreadsheet(ConverterState& state, const ByteSource& input) {
  SpreadsheetReader reader(state, input);
  ReadResult result = reader.Read();
  // Cleared after success and failure alike, so that this name is not used for the next file; the
  // reader holds its own copy.
  state.sourceNames.statistica.clear();
  return result;
}

}  // namespace tolvar::converter
