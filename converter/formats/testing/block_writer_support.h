#pragma once
// Running a block writer in tests as the driver runs it: a survey of some blocks (when the
// writer wants one), then the rows of the same or other blocks.

#include "converter/core/byte_io.h"
#include "converter/core/dataset.h"
#include "converter/core/format_registry.h"
#include "converter/core/row_stream.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace tolvar::converter::testing {

// The bytes the writer opened on the first row block writes, or nothing when it says they are
// not usable. `surveyed` are the blocks its survey sees, `rows` those it writes.
inline std::optional<std::string> WrittenInBlocks(OpenBlockWriter open, ConverterState& state,
                                                  const OutputTarget& target,
                                                  std::initializer_list<const DataSet*> surveyed,
                                                  std::initializer_list<const DataSet*> rows) {
  MemorySink sink;
  const DataSet& first = **rows.begin();
  const std::unique_ptr<BlockWriter> writer = open(state, **surveyed.begin(), target, sink);
  if (!writer) return std::nullopt;
  if (writer->WantsSurvey())
    for (const DataSet* block : surveyed)
      if (!writer->Survey(*block)) break;
  writer->Begin(first);
  std::int64_t count = 0;
  for (const DataSet* block : rows) {
    writer->Rows(*block);
    count += block->rowCount;
  }
  const bool usable = writer->Finish(first, count);
  if (!sink.Close() || !usable) return std::nullopt;
  return sink.data();
}

}  // namespace tolvar::converter::testing
