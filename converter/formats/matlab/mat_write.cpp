// Writing a data set as one level-4 matrix: every column but the texts, each padded with the
// missing NaN to the row count so that the matrix stays whole; a factor as its level values
// (its codes when it has none). Text columns left out and labels lost are said per column.
#include "converter/core/kind_conversions.h"
#include "converter/formats/matlab/matlab_format.h"

#include <bit>
#include <cmath>

namespace tolvar::converter {
namespace {

void PutI32(std::string& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
}

void PutF64(std::string& out, double v) {
  const auto u = std::bit_cast<std::uint64_t>(v);
  for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
}

const double kMissingNaN = std::bit_cast<double>(mat4::kMissingNaNBits);

// The matrix's name: at most 8 characters, a leading "%" or "_" as "X", later "%" as "P".
std::string MatrixName(const std::string& name) {
  if (name.empty()) return "data";
  std::string out(name.substr(0, 8));
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i == 0 && (out[i] == '%' || out[i] == '_')) out[i] = 'X';
    else if (out[i] == '%') out[i] = 'P';
  }
  return out;
}

// The value of column c in row r as written.
double CellValue(const DataSet& ds, const DataColumn& c, std::int64_t r) {
  std::int64_t index = r;
  if (c.kind == ColumnKind::SymmetricColumn) index = r - (c.position - ds.labelColumnCount);
  if (index < 0 || index >= static_cast<std::int64_t>(c.numbers.size())) return kMissingNaN;
  const double v = c.numbers[static_cast<std::size_t>(index)];
  if (v <= ds.missingValue) return kMissingNaN;
  if (!c.IsFactor()) return v;
  const std::optional<double> level = FactorCodeNumber(c, v);
  return !level || *level <= ds.missingValue ? kMissingNaN : *level;
}

}  // namespace

bool WriteMatlabFile(ConverterState& state, DataSet& dataSet, const OutputTarget&, OutputSink& sink) {
  if (dataSet.rowCount <= 0 || dataSet.ColumnCount() <= 0) return false;
  std::vector<const DataColumn*> all, columns;
  for (std::int32_t p = 1; p <= dataSet.ColumnCount(); ++p) all.push_back(dataSet.ColumnAt(p));
  for (const DataColumn* c : all)
    if (!IsTextKind(c->kind)) columns.push_back(c);
  WarnOfNumbersOnly(state, all, "a MATLAB file");
  const std::string name = MatrixName(dataSet.name);
  std::string header;
  PutI32(header, 0);
  PutI32(header, dataSet.rowCount);
  PutI32(header, static_cast<std::int32_t>(columns.size()));
  PutI32(header, 0);
  PutI32(header, static_cast<std::int32_t>(name.size() + 1));
  header += name;
  header.push_back('\0');
  sink.Write(header);
  std::string values;
  for (const DataColumn* c : columns) {
    values.clear();
    for (std::int64_t r = 0; r < dataSet.rowCount; ++r) PutF64(values, CellValue(dataSet, *c, r));
    sink.Write(values);
    if (!sink.ok()) return false;
  }
  return sink.ok();
}

}  // namespace tolvar::converter
