// The fetched data set as a worksheet file.
#include "odbcpull/core/worksheet_output.h"

#include "converter/core/byte_io.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "platform/conventions/atomic_file.h"

#include <sstream>

namespace tolvar::odbcpull {

bool WriteOdbcWorksheet(converter::DataSet& dataSet, const std::filesystem::path& path, RetrievalUi& ui) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    const std::string question = converter::Sprintf(
        "Warning: Overwriting %.60s will lose the Tolvar Strings, Constants and SSP matrix!\n\n"
        "Are you sure you want to do this?",
        path.string().c_str());
    if (!ui.Ask(question, "No", "Overwrite")) return false;
  }
  if (dataSet.rowCount < 1 || dataSet.ColumnCount() < 1) return false;

  std::ostringstream messages;
  converter::ConverterState state(messages, std::filesystem::path());
  auto& options = converter::WorksheetStateOf(state);
  options.missing.codes = {kOdbcMissingCode, kOdbcMissingCode, kOdbcMissingCode};
  options.missing.count = 1;
  options.factors = true;  // a factor of more than 223 labels becomes its level numbers
  converter::MemorySink sink;
  const bool written = converter::WriteWorksheetFile(state, dataSet, converter::OutputTarget{path}, sink) && sink.Close();
  std::string said = messages.str();
  while (!said.empty() && said.back() == '\n') said.pop_back();
  if (!written) {
    if (!said.empty()) ui.Error(said);
    return false;
  }
  if (!said.empty()) ui.Error(said.rfind("Warning", 0) == 0 || said.rfind("Error", 0) == 0 ? said : "Warning: " + said);
  try {
    conv::WriteFileAtomically(path, std::string_view(sink.data()));
  } catch (const conv::FileWriteError&) {
    ui.Error(converter::Sprintf("Error: In Write TOLVAR File - could not open file %.100s", path.string().c_str()));
    return false;
  }
  return true;
}

}  // namespace tolvar::odbcpull
