// Reading the first matrix of a level-4 MAT-file as a matrix data set, one column per
// matrix column.
#include "converter/core/number_text.h"
#include "converter/core/text_format.h"
#include "converter/formats/matlab/matlab_format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace tolvar::converter {
namespace {

std::int32_t I32(std::span<const std::uint8_t> b, std::size_t at) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = v << 8 | b[at + static_cast<std::size_t>(k)];
  return static_cast<std::int32_t>(v);
}

double F64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int k = 7; k >= 0; --k) v = v << 8 | p[k];
  return std::bit_cast<double>(v);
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

}  // namespace

ReadResult ReadMatlabFile(ConverterState& state, const ByteSource& input) {
  const std::span<const std::uint8_t> b = input.bytes;
  const ReadError refused{ExitCode::ReadFailed, "", 0};
  if (b.size() < mat4::kHeaderBytes) return refused;
  const std::int32_t type = I32(b, 0), rows = I32(b, 4), columns = I32(b, 8), imaginary = I32(b, 12),
                     nameLength = I32(b, 16);
  if (type != 0 || imaginary != 0 || nameLength < 0 || rows <= 0 || columns <= 0) return refused;
  if (static_cast<std::uint64_t>(nameLength) > b.size() - mat4::kHeaderBytes) return ReadError{ExitCode::ReadFailed, "", 16};
  const std::size_t dataStart = mat4::kHeaderBytes + static_cast<std::size_t>(nameLength);
  const char* nameBytes = reinterpret_cast<const char*>(b.data() + mat4::kHeaderBytes);
  const std::string name(nameBytes, std::find(nameBytes, nameBytes + nameLength, '\0'));

  const std::int32_t limit = state.columnLimit;
  std::int32_t kept = columns;
  if (columns > limit) {
    state.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(limit)));
    kept = limit;
  }
  // The values of the columns read must all be in the file.
  const std::uint64_t needed = static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(kept) * 8;
  if (needed > b.size() - dataStart)
    return ReadError{ExitCode::ReadFailed, "", static_cast<std::int64_t>(b.size())};

  DataSet& ds = state.NewCurrentDataSet();
  ds.structureKind = StructureKind::Matrix;
  ds.name = std::string(Utf8Prefix(name, kMaxNameLength));
  ds.rowCount = rows;
  CreateRowIndex(ds);
  const double missing = ds.missingValue;
  const std::uint8_t* p = b.data() + dataStart;
  for (std::int32_t c = 1; c <= kept; ++c) {
    DataColumn* column = NewColumn(ds, ColumnKind::MatrixColumn, std::to_string(c), 25);
    if (column == nullptr) break;
    AllocColumnValues(*column, rows);
    std::int32_t digits = 0;
    RangeChanges changes;
    for (std::int32_t r = 0; r < rows; ++r, p += 8) {
      const double v = Kept(F64(p), changes);
      column->numbers[static_cast<std::size_t>(r)] = v;
      if (v > missing) digits = std::max(digits, DigitsOf(v));
    }
    changes.Warn(state, column->name);
    column->decimals = -1;
    column->width = std::min(std::max({3, static_cast<std::int32_t>(column->name.size()) + 2, digits}), 20);
  }
  return std::nullopt;
}

}  // namespace tolvar::converter
