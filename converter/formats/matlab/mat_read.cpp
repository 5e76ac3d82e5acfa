// Reading the first matrix of a level-4 MAT-file as a matrix data set, one column per
// matrix column.
#include "converter/core/byte_cursor.h"
#include "converter/core/number_text.h"
#include "converter/core/row_stream.h"
#include "converter/core/text_format.h"
#include "converter/formats/matlab/matlab_format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace tolvar::converter {
namespace {

// The next value of a column (the values were checked to be in the file).
double NextValue(ByteCursor& values) {
  double v = 0;
  values.F64(v);
  return v;
}

// NaN is MATLAB's missing value; infinities and numbers beyond the data set's range are
// kept as near as it holds them, and said.
double Kept(double v, RangeChanges& changes) {
  if (std::isnan(v)) return kMissingValue;
  return changes.Keep(v);
}

// The digits a value needs: |integer part of log10 |v|| + 1 for 1e-10 <= |v| <= 1e10, 12 for
// any other value but 0.
std::int32_t DigitsOf(double v) {
  const double a = std::fabs(v);
  if (a == 0.0) return 0;
  if (a >= 1e-10 && a <= 1e10) return static_cast<std::int32_t>(std::fabs(std::trunc(std::log10(a)))) + 1;
  return 12;
}

// The matrix's header and the columns read: what both ways of reading find first.
struct MatrixLayout {
  std::int32_t rows = 0, kept = 0;
  std::size_t dataStart = 0;
  std::string name;
  std::string note;  // "Columns above ..."
};

std::optional<ReadError> ReadHeader(const ConverterState& state, std::span<const std::uint8_t> b, MatrixLayout& m) {
  const ReadError refused{ExitCode::ReadFailed, "", 0};
  ByteCursor header(b);
  std::int32_t type = 0, rows = 0, columns = 0, imaginary = 0, nameLength = 0;
  if (b.size() < mat4::kHeaderBytes || !header.I32(type) || !header.I32(rows) || !header.I32(columns) ||
      !header.I32(imaginary) || !header.I32(nameLength))
    return refused;
  if (type != 0 || imaginary != 0 || nameLength < 0 || rows <= 0 || columns <= 0) return refused;
  if (static_cast<std::uint64_t>(nameLength) > b.size() - mat4::kHeaderBytes) return ReadError{ExitCode::ReadFailed, "", 16};
  m.dataStart = mat4::kHeaderBytes + static_cast<std::size_t>(nameLength);
  std::string_view name;
  header.At(mat4::kHeaderBytes).Bytes(static_cast<std::uint64_t>(nameLength), name);
  m.name = name.substr(0, name.find('\0'));
  m.rows = rows;
  m.kept = columns;
  if (columns > state.columnLimit) {
    m.note = Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(state.columnLimit));
    m.kept = state.columnLimit;
  }
  // The values of the columns read must all be in the file.
  const std::uint64_t needed = static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(m.kept) * 8;
  if (needed > b.size() - m.dataStart) return ReadError{ExitCode::ReadFailed, "", static_cast<std::int64_t>(b.size())};
  return std::nullopt;
}

}  // namespace

// The matrix is stored column by column: a first walk down each column finds its width and
// what had to change (said per column, as the whole read says it), then the rows are handed
// on a block at a time, each block a piece of every column. The whole read is the same with
// one block of every row.
ReadResult StreamMatlabFile(ConverterState& state, const ByteSource& input, RowSink& sink) {
  MatrixLayout m;
  if (const std::optional<ReadError> error = ReadHeader(state, input.bytes, m)) return error;
  DataSet& ds = state.NewCurrentDataSet();
  ds.structureKind = StructureKind::Matrix;
  ds.name = std::string(Utf8Prefix(m.name, kMaxNameLength));
  const double missing = ds.missingValue;
  const auto rows = static_cast<std::size_t>(m.rows);
  std::vector<DataColumn*> columns;
  std::vector<RangeChanges> changes;
  for (std::int32_t c = 1; c <= m.kept; ++c) {
    DataColumn* column = NewColumn(ds, ColumnKind::MatrixColumn, std::to_string(c), 25);
    if (column == nullptr) break;
    ByteCursor values = ByteCursor(input.bytes).At(m.dataStart + static_cast<std::size_t>(c - 1) * rows * 8);
    std::int32_t digits = 0;
    RangeChanges& changed = changes.emplace_back();
    for (std::size_t r = 0; r < rows; ++r) {
      const double v = Kept(NextValue(values), changed);
      if (v > missing) digits = std::max(digits, DigitsOf(v));
    }
    input.Release(values.offset());
    column->decimals = -1;
    column->width = std::min(std::max({3, static_cast<std::int32_t>(column->name.size()) + 2, digits}), 20);
    columns.push_back(column);
  }
  if (!sink.Begin(ds)) return std::nullopt;
  state.Print(m.note);
  for (std::size_t k = 0; k < columns.size(); ++k) changes[k].Warn(state, columns[k]->name);
  for (std::size_t first = 0; first < rows;) {
    const std::size_t count = std::min(rows - first, static_cast<std::size_t>(state.blockRows));
    StartBlock(ds, static_cast<std::int32_t>(count), static_cast<std::int64_t>(first));
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const std::size_t begin = m.dataStart + (k * rows + first) * 8;
      ByteCursor values = ByteCursor(input.bytes).At(begin);
      RangeChanges counted;
      for (std::size_t r = 0; r < count; ++r) columns[k]->numbers[r] = Kept(NextValue(values), counted);
      input.Release(begin, begin + count * 8);
    }
    first += count;
    if (!sink.Rows(ds)) return std::nullopt;
  }
  return std::nullopt;
}

ReadResult ReadMatlabFile(ConverterState& state, const ByteSource& input) {
  return ReadInOneBlock(state, input, StreamMatlabFile);
}

}  // namespace tolvar::converter
