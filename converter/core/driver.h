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
};

// Runs one conversion; `arguments` excludes the program name. Returns the exit code.
int SheetmillMain(std::span<const std::string> arguments, std::ostream& messages, const FormatRegistry& formats,
                  const DriverSettings& settings = {});

}  // namespace tolvar::converter
