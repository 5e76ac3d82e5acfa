#pragma once
// A worksheet the program wrote, read back with the converter's worksheet reader.

#include "converter/core/byte_io.h"
#include "converter/core/state.h"
#include "converter/formats/worksheet/worksheet_format.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace tolvar::odbcpull::testing {

// The data set of the worksheet, or nothing when it cannot be read.
inline std::unique_ptr<converter::DataSet> ReadBack(const std::filesystem::path& worksheet) {
  std::ostringstream messages;
  converter::ConverterState state(messages, std::filesystem::path());
  converter::FileBytes bytes;
  std::string error;
  if (!bytes.Load(worksheet, error)) return nullptr;
  const auto result = converter::ReadWorksheetFile(state, converter::ByteSource{worksheet.string(), bytes.bytes()});
  if (result) return nullptr;
  return std::move(state.current);
}

}  // namespace tolvar::odbcpull::testing
