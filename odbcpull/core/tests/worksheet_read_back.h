#pragma once
// A worksheet the program wrote, read back with the converter's worksheet reader; and the
// program's batch rerun of a retrieval file as a user starts it.

#include "converter/core/byte_io.h"
#include "converter/core/state.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "odbcpull/core/retrieval.h"
#include "testing/run_program.h"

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

struct OdbcpullRun {
  int status = -1;
  std::string messages;
};

// "ODBCPULL <worksheet> <retrieval file> /c" (the batch rerun in this process where the program
// is not built): its exit status and all it said.
inline OdbcpullRun RunRetrievalFile(const std::filesystem::path& retrievalFile, const std::filesystem::path& worksheet) {
#ifdef ODBCPULL_PATH
  const testkit::ProgramRun run =
      testkit::RunProgram({ODBCPULL_PATH, worksheet.string(), retrievalFile.string(), "/c"});
  return {run.status, run.output + run.errors};
#else
  std::ostringstream messages;
  const int status = RunBatch(retrievalFile, worksheet, messages);
  return {status, messages.str()};
#endif
}

}  // namespace tolvar::odbcpull::testing
