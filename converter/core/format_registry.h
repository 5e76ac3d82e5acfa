#pragma once
// The formats the driver can read and write, one entry per format family. An entry names
// the family and lists what it brings: for each input type it reads, a detector (placed in
// the fixed detection order by its type) and a reader; for each output type it writes, the
// output name endings that select it, the column limit and a writer; and the command-line
// options only this family understands. A family's folder owns its entry (see
// converter/README.md); `BuiltInFormats()` lists the entries.

#include "converter/core/byte_io.h"
#include "converter/core/detection.h"
#include "converter/core/errors.h"
#include "converter/core/options.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter {

class ConverterState;
class DataSet;
class RowSink;      // converter/core/row_stream.h
class BlockWriter;  // converter/core/row_stream.h

// What a writer is told besides its sink.
struct OutputTarget {
  std::filesystem::path path;  // the output file as the user named it
  FileType type = FileType::Text;
};

// Why a reader read nothing. The driver prints `message` (the family's own line, possibly
// empty) and then what goes with `code`: ReadFailed adds the "No valid data in input file"
// line, NoData the "No valid data found" warning, any other code ends the run with that code.
// Warnings are not errors: a reader prints them as it goes and still succeeds.
struct ReadError {
  ExitCode code = ExitCode::ReadFailed;
  std::string message;
  std::int64_t offset = -1;  // the byte of the input where reading failed, when known
};

// Nothing on success (the state's current data set is what was read, or none when the file
// or the chosen sheet held no data); the error otherwise.
using ReadResult = std::optional<ReadError>;

// A file that ends inside its header: refused at the byte where it ends. `file` names it
// ("Shape file a.shp").
ReadError EndsInHeader(std::string_view file, std::int64_t offset);
// A file that ends before the rows its header promised: the whole rows it holds are kept and
// the loss is said as a warning ("Warning: Stata file ends after 6 of its 30 observations!").
// `file` names the file, `rows` is the format's own word for its rows.
void WarnEndsEarly(ConverterState& state, std::string_view file, std::int64_t read, std::int64_t promised,
                   std::string_view rows);

// Where a reader stopped inside its data, and why, when its rule is to end there and keep
// what it read so far. The reader notes the first stop as it reads and says it once, as one
// warning, before it hands its data on: "Warning: Reading of Excel file a.xls stopped at
// record 0x00FD at byte 1234 of the workbook stream: cell B5 refers to shared string 30 of a
// table of 12; the cells read so far are kept!"
class ReadingStop {
 public:
  // Notes a stop; only the first counts. Returns false, so that a step that stops the
  // reading can end with it.
  bool At(std::string where, std::string why);
  explicit operator bool() const { return !where_.empty(); }
  // Says the stop, when there was one. `file` names the file ("Excel file a.xls"), `kept`
  // is what was kept ("cells", "shapes").
  void Warn(ConverterState& state, std::string_view file, std::string_view kept) const;

 private:
  std::string where_, why_;
};

// A reader builds the state's current data set from the bytes.
using ReadFunction = ReadResult (*)(ConverterState& state, const ByteSource& input);
// A writer writes the data set (which it may adjust); false when it wrote nothing usable.
using WriteFunction = bool (*)(ConverterState& state, DataSet& dataSet, const OutputTarget& target,
                               OutputSink& sink);

// A reader that hands its rows on in blocks (see converter/core/row_stream.h).
using StreamFunction = ReadResult (*)(ConverterState& state, const ByteSource& input, RowSink& sink);
// The block writer for the data set about to be written (its columns made, no rows), or
// nullptr when this output cannot be written in blocks (see converter/core/row_stream.h).
using OpenBlockWriter = std::unique_ptr<BlockWriter> (*)(ConverterState& state, const DataSet& dataSet,
                                                         const OutputTarget& target, OutputSink& sink);

struct InputFormat {
  FileType type;
  DetectFunction detect;  // nullptr: the type is detected by the core's own rule
  ReadFunction read;
  StreamFunction stream = nullptr;  // nullptr: read the whole way only
};

struct OutputFormat {
  FileType type;
  std::vector<std::string_view> endings;  // lower case, with the dot: ".wor"
  std::int32_t columnLimit;
  WriteFunction write;
  // The writer's own line for an output file that cannot be made ("%.100s": the path).
  const char* openFailure = "Error: Could not open file %.100s\n";
  OpenBlockWriter openBlocks = nullptr;  // nullptr: written from the whole data set only
};

struct FormatFamily {
  std::string_view name;
  std::vector<InputFormat> inputs;
  std::vector<OutputFormat> outputs;
  std::vector<OptionSpec> options;
};

class FormatRegistry {
 public:
  void Add(FormatFamily family) { families_.push_back(std::move(family)); }
  const std::vector<FormatFamily>& families() const { return families_; }

  const InputFormat* FindReader(FileType type) const;
  const OutputFormat* FindWriter(FileType type) const;
  // The input type of a file whose first bytes are `head` and whose name is `path`, in the
  // fixed detection order; a family's detector decides for its type.
  FileType DetectInputType(std::span<const std::uint8_t> head, std::string_view path) const;
  FileType DetectInputFileType(const std::filesystem::path& path) const;
  // The core's options and every family's, in the order they are taken from a name.
  OptionTable Options() const;
  // Every output name ending a family writes, in the order of the families.
  std::vector<std::string_view> OutputEndings() const;

 private:
  std::vector<FormatFamily> families_;
};

// The output type and column limit that an output name's ending selects.
struct OutputType {
  FileType type = FileType::Text;
  std::int32_t columnLimit = 2048;
};
// The type of an output named with an ending that a family writes, or plain text for a
// name without an ending; nothing for an ending that no family writes.
std::optional<OutputType> OutputTypeForName(const FormatRegistry& formats, std::string_view name);

}  // namespace tolvar::converter
