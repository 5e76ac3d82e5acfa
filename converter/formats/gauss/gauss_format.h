#pragma once
// GAUSS files: the older data sets (a ".dht" header beside its ".dat" records), the
// single-file data sets and matrix files of later releases in both byte orders, with 2-,
// 4- or 8-byte numbers; matrix files (".fmt") are written.

#include "converter/core/format_registry.h"

#include <cstdint>
#include <filesystem>

namespace tolvar::converter {

FormatFamily GaussFamily();

ReadResult ReadGaussDataSet(ConverterState& state, const ByteSource& input);
bool WriteGaussMatrixFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);

namespace gauss {

// Whole records of `recordSize` bytes in a data file of `fileSize` bytes.
std::int64_t CountGaussRows(std::uint64_t fileSize, std::uint64_t recordSize);

// The file beside `path` whose name is the same but for the ending `ending`, found
// without regard to case; empty when there is none.
std::filesystem::path SiblingFile(const std::filesystem::path& path, std::string_view ending);

}  // namespace gauss
}  // namespace tolvar::converter
