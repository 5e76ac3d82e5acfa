#pragma once
// The formats the driver can read and write. Each format file registers one entry:
// readers by the input type that detection gives, writers by the output type that the
// output file's ending gives.

#include "converter/core/byte_io.h"
#include "converter/core/detection.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace tolvar::converter {

class ConverterState;
class DataSet;

// What a writer is told besides its sink.
struct OutputTarget {
  std::filesystem::path path;  // the output file as the user named it
  FileType type = FileType::Text;
  bool tab = false;    // ".tab"
  bool comma = false;  // ".csv"
};

// A reader builds the state's current data set; false when it could not read the file.
using ReadFunction = bool (*)(ConverterState& state, const ByteSource& input);
// A writer writes the data set (which it may adjust); false when it wrote nothing usable.
using WriteFunction = bool (*)(ConverterState& state, DataSet& dataSet, const OutputTarget& target,
                               OutputSink& sink);

struct ReaderEntry {
  std::string_view name;
  FileType type;
  ReadFunction read;
};

struct WriterEntry {
  std::string_view name;
  FileType type;
  WriteFunction write;
};

class FormatRegistry {
 public:
  void Add(ReaderEntry entry) { readers_.push_back(entry); }
  void Add(WriterEntry entry) { writers_.push_back(entry); }
  const ReaderEntry* FindReader(FileType type) const {
    for (const auto& r : readers_)
      if (r.type == type) return &r;
    return nullptr;
  }
  const WriterEntry* FindWriter(FileType type) const {
    for (const auto& w : writers_)
      if (w.type == type) return &w;
    return nullptr;
  }

 private:
  std::vector<ReaderEntry> readers_;
  std::vector<WriterEntry> writers_;
};

// The output type and column limit that an output name's ending selects.
struct OutputType {
  FileType type = FileType::Text;
  std::int32_t columnLimit = 2048;
};
OutputType OutputTypeForName(std::string_view name);

}  // namespace tolvar::converter
