#pragma once
// Conversions in blocks of rows. A reader that can hand its rows on in blocks has a stream
// function beside its reader; a writer that can take them has a block writer. When both
// have one (and no option needs the whole data set), the driver passes rows from the one to
// the other a block at a time, so the conversion holds one block in memory whatever the
// file's size. The output bytes, messages, warnings and exit code are those of the whole
// conversion.
//
// A stream function's contract:
//  - It prints nothing before it calls `Begin`. `Begin` gets the data set with its columns
//    made (names, kinds, formats, labels) and no rows. When `Begin` returns false the
//    function returns at once (nullopt): the driver reads the file again the whole way.
//  - It calls `Begin` only when at least one row follows. It then fills the columns with
//    one block of at most `state.blockRows` rows at a time (`StartBlock`) and hands each to
//    `Rows`; after the last it prints its warnings and returns.
//  - It may also read the whole way without calling `Begin` (a file it cannot take in
//    blocks): the result is then what its reader would have given.
//  - It may be run twice on the same file (the first run silenced): it keeps nothing
//    between runs outside the state's current data set.

#include "converter/core/format_registry.h"

#include <cstdint>
#include <memory>

namespace tolvar::converter {

// Rows of a data set, as blocks.
class RowSink {
 public:
  virtual ~RowSink() = default;
  // The columns are made; false when the rows cannot be taken in blocks.
  virtual bool Begin(DataSet& dataSet) = 0;
  // One block: the columns hold `dataSet.rowCount` rows. False when no more rows are
  // wanted: the reader then stops and returns nullopt at once.
  virtual bool Rows(DataSet& dataSet) = 0;
};

// Gives every column of the data set `rows` values (missing numbers, empty texts) and the
// row records; `firstRow` is the number of rows before the block (the "Row" column counts
// on from it). Texts keep the room of their earlier blocks.
void StartBlock(DataSet& dataSet, std::int32_t rows, std::int64_t firstRow);

// A reader's whole read made from its stream function: every row in one block, the row
// index finished as a whole reader finishes it.
ReadResult ReadInOneBlock(ConverterState& state, const ByteSource& input, StreamFunction stream);

// Writes a whole data set through a block writer, as one block; false when nothing usable
// was written (the writer for the whole data set of a family whose writer takes blocks).
bool WriteAsOneBlock(ConverterState& state, OpenBlockWriter open, DataSet& dataSet, const OutputTarget& target,
                     OutputSink& sink);

// A writer that writes the rows it is given a block at a time.
class BlockWriter {
 public:
  virtual ~BlockWriter() = default;
  // Whether it needs to see the rows (`Survey`) before it writes the first byte: the rows
  // are then read twice. `Survey` returns false once it has seen enough.
  virtual bool WantsSurvey() const { return false; }
  virtual bool Survey(const DataSet& block) {
    (void)block;
    return false;
  }
  // Writes what comes before the rows.
  virtual void Begin(const DataSet& dataSet) = 0;
  virtual void Rows(const DataSet& block) = 0;
  // Writes what follows the rows (and says its warnings); false when what it wrote is not
  // usable. `rows` is the number of rows it was given.
  virtual bool Finish(const DataSet& dataSet, std::int64_t rows) = 0;
};

}  // namespace tolvar::converter
