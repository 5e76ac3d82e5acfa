/*
 * Lets block-wise readers and writers serve whole data sets by treating all the rows as one block.
 * StartBlock prepares the columns that a reader fills before it hands them to a sink.
 */
#include "converter/core/row_stream.h"

#include "converter/core/dataset.h"
#include "converter/core/errors.h"
#include "converter/core/state.h"

#include <limits>

namespace tolvar::converter {

// Column 0 holds the row numbers and must exist. They count from 1: with `firstRow` 100 and 50
// rows they run from 101 to 150.
void StartBlock(DataSet& dataSet, std::int32_t rows, std::int64_t firstRow) {
  dataSet.rowCount = rows;
  const auto n = static_cast<std::size_t>(std::max(rows, 0));
  CheckBlockSize(n, 8);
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

namespace {

// Takes the one block that holds every row.
class OneBlock final : public RowSink {
 public:
  bool Begin(DataSet&) override { return true; }
  bool Rows(DataSet&) override { return true; }
};

}  // namespace

// The largest possible block size makes the stream function deliver all rows at once. The caller's
// size is put back on both ways out, or later reads would lose their limit.
ReadResult ReadInOneBlock(ConverterState& state, const ByteSource& input, StreamFunction stream) {
  const std::int32_t blockRows = state.blockRows;
  state.blockRows = std::numeric_limits<std::int32_t>::max();
  OneBlock sink;
  ReadResult read;
  try {
    read = stream(state, input, sink);
  } catch (...) {
    state.blockRows = blockRows;
    throw;
  }
  state.blockRows = blockRows;
  if (!read && state.current && state.current->rowCount > 0) CreateRowIndex(*state.current);
  return read;
}

// Survey's answer is ignored because no further block could follow.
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
