#pragma once
// Helpers of the shapefile and MapInfo tests: reading a file pair through the registry's
// reader, the cells of the data set, and the outside programs (GDAL's ogr2ogr, shapelib's
// shpdump) that the tests compare with; and a check that a stream function gives in blocks
// what its reader gives whole (also used by the dBase tests).

#include "converter/core/row_stream.h"
#include "converter/formats/lotus/tests/lotus_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

namespace tolvar::converter::testing {

inline bool HaveProgram(const char* path) { return ::access(path, X_OK) == 0; }

// The outcome of one reader on a file on disk (siblings are found beside it).
struct GeoRead {
  std::unique_ptr<TestState> t = std::make_unique<TestState>();
  ReadResult result;
  DataSet* data() const { return t->state.current.get(); }
  std::string messages() const { return t->messages.str(); }
};

inline GeoRead ReadWith(ReadFunction reader, const std::filesystem::path& path, bool separate = true) {
  GeoRead r;
  r.t->state.options.separateChannels = separate;
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  r.result = reader(r.t->state, Source(bytes, path.string()));
  return r;
}

inline const DataColumn* ColumnNamed(const DataSet& ds, std::string_view name) {
  for (const auto& c : ds.columns)
    if (c->name == name) return c.get();
  return nullptr;
}

// The value of a numeric or factor column at a row as a number (a factor's level value).
inline double NumberAt(const DataColumn& c, std::size_t row) {
  const double v = c.numbers[row];
  if (c.kind == ColumnKind::Factor && c.levelKind != LevelKind::TextLabels && !c.levelValues.empty() && v >= 1)
    return c.levelValues[static_cast<std::size_t>(v) - 1];
  return v;
}

inline std::vector<std::vector<std::string>> OgrCsv(const std::filesystem::path& file,
                                                    const std::vector<std::string>& extra = {}) {
  std::vector<std::string> args = {"/usr/bin/ogr2ogr", "-f", "CSV", "/vsistdout/", file.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  auto rows = ParseCsv(RunProcess(args).output);
  while (!rows.empty() && rows.back().size() <= 1 && (rows.back().empty() || rows.back()[0].empty())) rows.pop_back();
  return rows;
}

// What a reader gave: its result, its messages, its columns and the cells of its rows.
struct ReadCells {
  std::string result;  // the error's code, message and offset; empty on success
  std::string messages;
  std::vector<std::string> heads;  // each column's name, kind and factor levels
  std::vector<std::string> cells;  // row by row
  std::int64_t rows = 0;
};

inline std::string ResultText(const ReadResult& result) {
  if (!result) return {};
  return std::to_string(static_cast<int>(result->code)) + " " + result->message + " @" + std::to_string(result->offset);
}

inline std::vector<std::string> ColumnHeads(const DataSet& ds) {
  std::vector<std::string> heads;
  for (std::size_t k = 1; k < ds.columns.size(); ++k) {
    const DataColumn& c = *ds.columns[k];
    // A text column's longest text (its level count) is known after the rows only.
    const std::int32_t levels = IsTextKind(c.kind) ? 0 : c.levelCount;
    std::string head = c.name + " " + std::to_string(static_cast<int>(c.kind)) + " " + std::to_string(levels);
    for (double v : c.levelValues) head += " " + std::to_string(v);
    for (const std::string& label : c.labels) head += " '" + label + "'";
    heads.push_back(std::move(head));
  }
  return heads;
}

inline void AddCells(const DataSet& ds, ReadCells& read) {
  read.rows += ds.rowCount;
  const std::vector<std::string> cells = FirstRowCells(ds, ds.rowCount);
  read.cells.insert(read.cells.end(), cells.begin(), cells.end());
}

// Gathers the blocks a stream function hands on, checking the framework's contract.
class CellGatheringSink : public RowSink {
 public:
  CellGatheringSink(ReadCells& read, std::ostringstream& messages, std::int32_t blockRows)
      : read_(read), messages_(messages), blockRows_(blockRows) {}
  bool Begin(DataSet& ds) override {
    EXPECT_FALSE(began_);
    EXPECT_EQ(messages_.str(), "") << "a message before Begin";
    began_ = true;
    read_.heads = ColumnHeads(ds);
    return true;
  }
  bool Rows(DataSet& ds) override {
    EXPECT_TRUE(began_);
    EXPECT_GT(ds.rowCount, 0);
    EXPECT_LE(ds.rowCount, blockRows_);
    EXPECT_EQ(ds.columns.front()->numbers.at(0), static_cast<double>(read_.rows + 1)) << "the Row column counts on";
    AddCells(ds, read_);
    return true;
  }
  bool began() const { return began_; }

 private:
  ReadCells& read_;
  std::ostringstream& messages_;
  std::int32_t blockRows_;
  bool began_ = false;
};

// A read of a file: the whole way when the sink is nullptr, else in blocks through it.
using ReadTo = std::function<ReadResult(ConverterState&, RowSink*)>;

inline ReadTo RegistryReader(ReadFunction read, StreamFunction stream, const ByteSource& source) {
  return [read, stream, source](ConverterState& state, RowSink* sink) {
    return sink != nullptr ? stream(state, source, *sink) : read(state, source);
  };
}

// `blockRows` 0: the whole way.
inline ReadCells ReadCellsWith(const ReadTo& read, std::int32_t blockRows) {
  TestState t;
  ReadCells cells;
  CellGatheringSink sink(cells, t.messages, blockRows);
  if (blockRows > 0) t.state.blockRows = blockRows;
  cells.result = ResultText(read(t.state, blockRows > 0 ? &sink : nullptr));
  cells.messages = t.messages.str();
  // Read the whole way (no Begin): the data set is what the reader would have given (after an
  // error there is none to compare).
  if (!sink.began() && t.state.current && cells.result.empty()) {
    cells.heads = ColumnHeads(*t.state.current);
    AddCells(*t.state.current, cells);
  }
  return cells;
}

// The stream function gives, in blocks of one row, of a few and of many, what the reader
// gives whole.
inline void ExpectStreamGivesWhole(const ReadTo& read, const std::string& what) {
  const ReadCells whole = ReadCellsWith(read, 0);
  for (const std::int32_t blockRows : {1, 3, 8192}) {
    SCOPED_TRACE(what + " in blocks of " + std::to_string(blockRows));
    const ReadCells blocks = ReadCellsWith(read, blockRows);
    EXPECT_EQ(blocks.result, whole.result);
    EXPECT_EQ(blocks.messages, whole.messages);
    EXPECT_EQ(blocks.heads, whole.heads);
    EXPECT_EQ(blocks.rows, whole.rows);
    EXPECT_EQ(blocks.cells, whole.cells);
  }
}

inline void ExpectStreamGivesWhole(ReadFunction read, StreamFunction stream, const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  ExpectStreamGivesWhole(RegistryReader(read, stream, Source(bytes, path.string())), path.string());
}

}  // namespace tolvar::converter::testing
