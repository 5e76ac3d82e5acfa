// Writing a data set as a WQ1 worksheet: the names in row 1, the values below, column by
// column from column A.
#include "converter/core/foreign_fields.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/quattro/quattro_format.h"

#include <cmath>
#include <cstring>

namespace tolvar::converter {
namespace {

namespace rec = lotus::rec;

constexpr std::uint8_t kFormatByte = 0xFF;
constexpr std::size_t kMaxLabelBytes = 254;  // a count byte holds the length

class Wq1Records {
 public:
  explicit Wq1Records(OutputSink& sink) : sink_(sink) {}

  void Header(std::int32_t columns, std::int32_t lastRow) {
    Start(rec::kBof, 2);
    Word(quattro::kWq1Version);
    Start(rec::kRange, 8);
    for (std::int32_t value : {0, 0, columns - 1, lastRow}) Word(static_cast<std::uint16_t>(value));
  }

  void Number(std::int32_t column, std::int32_t row, double value) {
    Start(rec::kNumber, 13);
    Cell(column, row);
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) sink_.Put(static_cast<char>((bits >> (8 * i)) & 0xFF));
  }

  // A left-aligned label: the text's length in a byte, as Quattro writes it, then the text
  // and a zero byte, for readers that take it as ending there.
  void Label(std::int32_t column, std::int32_t row, std::string_view cp1252) {
    const std::string_view text = cp1252.substr(0, kMaxLabelBytes);
    Start(rec::kLabel, static_cast<std::uint16_t>(text.size() + 8));
    Cell(column, row);
    sink_.Put('\'');
    sink_.Put(static_cast<char>(text.size()));
    sink_.Write(text);
    sink_.Put('\0');
  }

  void End() { Start(rec::kEof, 0); }

 private:
  void Word(std::uint16_t value) {
    sink_.Put(static_cast<char>(value & 0xFF));
    sink_.Put(static_cast<char>(value >> 8));
  }
  void Start(std::uint16_t type, std::uint16_t length) {
    Word(type);
    Word(length);
  }
  void Cell(std::int32_t column, std::int32_t row) {
    sink_.Put(static_cast<char>(kFormatByte));
    Word(static_cast<std::uint16_t>(column));
    Word(static_cast<std::uint16_t>(row));
  }
  OutputSink& sink_;
};


// The name row's text: the name and, unless /u, the display and factor suffixes.
std::string HeaderText(const DataColumn& column, bool plainNames) {
  std::string text(Utf8Prefix(column.name, kMaxNameLength));
  if (plainNames) return text;
  if (column.displayFormat == DisplayFormat::Date) text += ":D";
  else if (column.decimals >= 0 && column.decimals <= 9) text += Sprintf(":%d", column.decimals);
  if (column.IsFactor()) text += "!";
  return text;
}

class Wq1Writer {
 public:
  Wq1Writer(ConverterState& state, const DataSet& dataSet, Wq1Records& records)
      : state_(state), dataSet_(dataSet), records_(records) {}

  // `of` names the column whose text it is (empty for the names row).
  void Label(std::int32_t column, std::int32_t row, std::string_view utf8, std::string_view of = {}) {
    records_.Label(column, row, texts_.Encode(utf8, of));
  }
  void WarnOfReplaced() const { texts_.WarnOfReplaced(state_, "a WQ1 file"); }

  // The value of data row `row` (0-based) of the column at `position`, when it has one.
  void Value(std::int32_t position, std::int64_t row) {
    const DataColumn& c = *dataSet_.ColumnAt(position);
    std::int64_t index = row;
    if (c.kind == ColumnKind::SymmetricColumn) index = row - (position - dataSet_.labelColumnCount);
    if (index < 0 || index >= c.ValueCount()) return;
    const auto i = static_cast<std::size_t>(index);
    const std::int32_t column = position - 1, fileRow = static_cast<std::int32_t>(row + 1);
    if (IsTextKind(c.kind)) {
      if (!c.texts[i].empty()) Label(column, fileRow, c.texts[i], c.name);
      return;
    }
    const double v = c.numbers[i];
    if (dataSet_.IsMissing(v)) return;
    if (c.kind != ColumnKind::Factor) {
      if (IsNumericKind(c.kind)) records_.Number(column, fileRow, v);
      return;
    }
    const bool level = v >= 1 && v == std::floor(v);
    const auto code = level ? static_cast<std::size_t>(v) : 0;
    switch (c.levelKind) {
      case LevelKind::CodesOnly: records_.Number(column, fileRow, v); break;
      case LevelKind::LevelValues:
        if (level && code <= c.levelValues.size()) records_.Number(column, fileRow, c.levelValues[code - 1]);
        break;
      case LevelKind::TextLabels:
        if (level && code <= c.labels.size()) Label(column, fileRow, c.labels[code - 1], c.name);
        break;
    }
  }

 private:
  ConverterState& state_;
  const DataSet& dataSet_;
  Wq1Records& records_;
  Cp1252FileTexts texts_;
};

}  // namespace

bool WriteQuattroFile(ConverterState& state, DataSet& dataSet, const OutputTarget&, OutputSink& sink) {
  const std::int32_t columns = dataSet.ColumnCount();
  if (dataSet.rowCount <= 0 || columns <= 0) return false;
  if (dataSet.rowCount > quattro::kMaxWq1Rows) {
    state.Print("Error: Spreadsheet has more rows than a Quattro file can handle (8192)!\n");
    return false;
  }
  Wq1Records records(sink);
  // Spreadsheet column k holds the data set's column k + 1 (after "Row"), so the declared
  // range is columns 0 to n - 1, the names in row 0 and the values in rows 1 to n.
  records.Header(columns, dataSet.rowCount);
  Wq1Writer writer(state, dataSet, records);
  for (std::int32_t p = 1; p <= columns; ++p)
    writer.Label(p - 1, 0, HeaderText(*dataSet.ColumnAt(p), state.options.plainNames));
  for (std::int64_t row = 0; row < dataSet.rowCount; ++row)
    for (std::int32_t p = 1; p <= columns; ++p) writer.Value(p, row);
  records.End();
  writer.WarnOfReplaced();
  return sink.ok();
}

}  // namespace tolvar::converter
