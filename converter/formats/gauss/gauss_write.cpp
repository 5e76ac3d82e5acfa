// Writing the data set's numeric columns as a GAUSS matrix file: a 16-byte header, then
// the values row by row as 8-byte reals; a factor as its level values (its codes when it has
// none). Text columns left out and labels lost are said per column. Files are written little-endian, the order in
// which the matrix layouts can be read back.
#include "converter/core/kind_conversions.h"
#include "converter/core/state.h"
#include "converter/formats/gauss/gauss_format.h"

#include <bit>

namespace tolvar::converter {
namespace {

constexpr std::uint64_t kMissingPattern = 0x7FFFFFFF00000000ULL;  // the bytes 00 00 00 00 FF FF FF 7F
constexpr std::uint64_t kLargestShortSize = 65534;

void Put(OutputSink& sink, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) sink.Put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteGaussMatrixFile(ConverterState& state, DataSet& ds, const OutputTarget&, OutputSink& sink) {
  if (ds.structureKind == StructureKind::SymmetricMatrix || ds.rowCount <= 0 || ds.ColumnCount() <= 0) return false;
  std::vector<const DataColumn*> all, numeric;
  for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) all.push_back(ds.ColumnAt(p));
  for (const DataColumn* c : all)
    if (!IsTextKind(c->kind)) numeric.push_back(c);
  if (numeric.empty()) return false;
  WarnOfNumbersOnly(state, all, "a GAUSS matrix file");
  const std::uint64_t rows = static_cast<std::uint64_t>(ds.rowCount), columns = numeric.size();
  const std::uint64_t size = rows * columns * 8;
  if (size <= kLargestShortSize) {
    for (std::uint64_t word : {std::uint64_t{0xDDDD}, rows, columns, size, std::uint64_t{134}, std::uint64_t{0}, std::uint64_t{0}, std::uint64_t{0}}) Put(sink, word, 2);
  } else {
    for (std::uint64_t word : {std::uint64_t{0x0086EEDD}, rows, columns, size}) Put(sink, word, 4);
  }
  for (std::uint64_t r = 0; r < rows; ++r) {
    for (const DataColumn* column : numeric) {
      double v = r < column->numbers.size() ? column->numbers[r] : kMissingValue;
      if (column->IsFactor() && !ds.IsMissing(v)) v = FactorCodeNumber(*column, v).value_or(kMissingValue);
      Put(sink, ds.IsMissing(v) ? kMissingPattern : std::bit_cast<std::uint64_t>(v), 8);
    }
  }
  return sink.ok();
}

}  // namespace tolvar::converter
