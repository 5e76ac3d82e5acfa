#include "converter/core/row_stream.h"

#include "converter/core/dataset.h"

namespace tolvar::converter {

void StartBlock(DataSet& dataSet, std::int32_t rows, std::int64_t firstRow) {
  dataSet.rowCount = rows;
  const auto n = static_cast<std::size_t>(std::max(rows, 0));
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
    DataColumn& column = *dataSet.columns[k];
    if (IsTextKind(column.kind)) column.texts.Reset(n);
    else column.numbers.assign(n, dataSet.missingValue);
  }
  dataSet.rows.resize(n);
  DataColumn& row = *dataSet.columns.front();
  row.numbers.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    dataSet.rows[i] = RowRecord{static_cast<std::int32_t>(i)};
    row.numbers[i] = static_cast<double>(firstRow + static_cast<std::int64_t>(i) + 1);
  }
}

bool WriteAsOneBlock(ConverterState& state, OpenBlockWriter open, DataSet& dataSet, const OutputTarget& target,
                     OutputSink& sink) {
  const std::unique_ptr<BlockWriter> writer = open(state, dataSet, target, sink);
  if (!writer) return false;
  if (writer->WantsSurvey()) writer->Survey(dataSet);
  writer->Begin(dataSet);
  writer->Rows(dataSet);
  return writer->Finish(dataSet, dataSet.rowCount);
}

}  // namespace tolvar::converter
