#pragma once
// `Sheetmill`'s control flow: options, input type, reader, names file, adjustments,
// writer, replacing the output, report and exit code.

#include "converter/core/format_registry.h"

#include <filesystem>
#include <ostream>
#include <span>
#include <string>

namespace tolvar::converter {

extern const char* const kUsageText;

struct DriverSettings {
  std::filesystem::path warningsFile = "TxtToNum.ERR";  // in the current folder
  std::int32_t blockRows = 8192;  // rows a reader hands on at a time (see row_stream.h)
};

// Runs the writer into `sink` and closes it; false when nothing usable was written, with
// the reason printed: the system's error when the file could not be written, else that no
// output was written ("(No valid records?)" only when the data set holds no records).
bool WriteDataSet(ConverterState& state, const OutputFormat& writer, DataSet& dataSet, const OutputTarget& target,
                  OutputSink& sink);

// Runs one conversion; `arguments` excludes the program name. Returns the exit code.
int SheetmillMain(std::span<const std::string> arguments, std::ostream& messages, const FormatRegistry& formats,
                  const DriverSettings& settings = {});

}  // namespace tolvar::converter
