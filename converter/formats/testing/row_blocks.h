#pragma once
// A reader's stream function against its whole reader: the rows it hands on in blocks, put
// together, are the rows of the whole read, under the columns of the whole read, with the
// same result, messages and warnings file. Used by the tests of every family whose reader
// streams.

#include "converter/core/row_stream.h"
#include "converter/core/tests/test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

namespace tolvar::converter::testing {

// Gathers the blocks: each column's values one after the other, as bit patterns and texts.
class GatheringSink : public RowSink {
 public:
  struct Column {
    std::string name;
    ColumnKind kind;
    DisplayFormat displayFormat;
    std::int32_t decimals, dateLayout;
    std::int16_t dateBase;
    std::string description;
    std::vector<std::string> values;
  };

  bool Begin(DataSet& dataSet) override {
    ++begun;
    for (const auto& c : dataSet.columns)
      columns.push_back({c->name, c->kind, c->displayFormat, c->decimals, c->dateLayout, c->dateBase, c->description, {}});
    return acceptBegin;
  }

  bool Rows(DataSet& block) override {
    EXPECT_GT(block.rowCount, 0) << "an empty block";
    EXPECT_LE(block.rowCount, blockRows) << "a block larger than asked for";
    EXPECT_EQ(block.columns.size(), columns.size());
    for (std::size_t k = 0; k < columns.size() && k < block.columns.size(); ++k) Append(*block.columns[k], block.rowCount, columns[k]);
    rows += block.rowCount;
    ++blocks;
    return blocks < stopAfter;
  }

  static void Append(const DataColumn& column, std::int32_t rows, Column& into) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(rows); ++i) {
      if (IsTextKind(column.kind)) into.values.emplace_back(i < column.texts.size() ? column.texts[i] : "<none>");
      else into.values.push_back(i < column.numbers.size() ? std::to_string(std::bit_cast<std::uint64_t>(column.numbers[i])) : "<none>");
    }
  }

  std::int32_t blockRows = 0;
  bool acceptBegin = true;
  std::int64_t stopAfter = INT64_MAX;  // blocks taken before Rows says no more
  int begun = 0;
  std::int64_t rows = 0, blocks = 0;
  std::vector<Column> columns;
};

struct StreamRun {
  std::string messages, warnings;
  ReadResult result;
};

inline StreamRun RunReader(const std::function<ReadResult(ConverterState&)>& read,
                           const std::function<void(ConverterState&)>& setup) {
  TestState t;
  if (setup) setup(t.state);
  StreamRun run;
  run.result = read(t.state);
  t.state.warnings.Close();
  run.messages = t.messages.str();
  run.warnings = ReadFile(t.state.warnings.path());
  return run;
}

// Reads `input` whole and in blocks of `blockRows`: the same result, messages, warnings file,
// columns and values. `setup` sets options on both states. True when the rows came in
// blocks (not read the whole way).
inline bool ExpectBlocksGiveWholeRead(ReadFunction read, StreamFunction stream, const ByteSource& input,
                                      std::int32_t blockRows, const std::function<void(ConverterState&)>& setup = {}) {
  SCOPED_TRACE(input.name + ", blocks of " + std::to_string(blockRows));
  GatheringSink whole, blocks;
  blocks.blockRows = blockRows;
  std::int32_t wholeRows = 0;
  bool streamed = false;
  const StreamRun expected = RunReader(
      [&](ConverterState& state) {
        ReadResult result = read(state, input);
        if (state.current) {
          wholeRows = state.current->rowCount;
          whole.blockRows = wholeRows;
          whole.Begin(*state.current);
          if (wholeRows > 0) whole.Rows(*state.current);
        }
        return result;
      },
      setup);
  const StreamRun got = RunReader(
      [&](ConverterState& state) {
        state.blockRows = blockRows;
        ReadResult result = stream(state, input, blocks);
        // A file read the whole way: its data set is the result.
        streamed = blocks.begun > 0;
        if (!streamed && state.current) {
          blocks.blockRows = state.current->rowCount;
          blocks.Begin(*state.current);
          if (state.current->rowCount > 0) blocks.Rows(*state.current);
        }
        return result;
      },
      setup);
  EXPECT_EQ(got.result.has_value(), expected.result.has_value());
  if (got.result && expected.result) {
    EXPECT_EQ(got.result->code, expected.result->code);
    EXPECT_EQ(got.result->message, expected.result->message);
    EXPECT_EQ(got.result->offset, expected.result->offset);
  }
  EXPECT_EQ(got.messages, expected.messages);
  EXPECT_EQ(got.warnings, expected.warnings);
  EXPECT_EQ(blocks.rows, wholeRows);
  EXPECT_EQ(blocks.columns.size(), whole.columns.size());
  for (std::size_t k = 0; k < whole.columns.size() && k < blocks.columns.size(); ++k) {
    const GatheringSink::Column &a = blocks.columns[k], &b = whole.columns[k];
    SCOPED_TRACE("column " + b.name);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.displayFormat, b.displayFormat);
    EXPECT_EQ(a.decimals, b.decimals);
    EXPECT_EQ(a.dateLayout, b.dateLayout);
    EXPECT_EQ(a.dateBase, b.dateBase);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.values, b.values);
  }
  return streamed;
}

// A stream function stops at once when the sink declines the columns or wants no more rows.
inline void ExpectStreamStopsWhenTold(StreamFunction stream, const ByteSource& input) {
  SCOPED_TRACE(input.name);
  for (const bool refuse : {true, false}) {
    GatheringSink sink;
    sink.blockRows = 2;
    sink.acceptBegin = !refuse;
    sink.stopAfter = 1;
    const StreamRun run = RunReader(
        [&](ConverterState& state) {
          state.blockRows = 2;
          return stream(state, input, sink);
        },
        {});
    EXPECT_FALSE(run.result.has_value());
    EXPECT_EQ(sink.begun, 1);
    EXPECT_EQ(sink.blocks, refuse ? 0 : 1);
    EXPECT_EQ(run.messages, "") << "nothing said after a stop";
  }
}

}  // namespace tolvar::converter::testing
