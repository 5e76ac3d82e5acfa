// The fetched data set as a worksheet file.
#include "odbcpull/core/worksheet_output.h"

#include "converter/core/byte_io.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "odbcpull/core/odbc_dataset.h"
#include "platform/conventions/atomic_file.h"

#include "platform/conventions/ascii_case.h"

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tolvar::odbcpull {
namespace {

constexpr std::size_t kNameBlockWidth = 255;
constexpr std::size_t kNameBlocks = 4;
constexpr std::size_t kNamesBudget = 1020;

// Whether names of these lengths fit the file's four name blocks: the first block starts
// after its marker byte, each name is followed by its number byte, and no name spans blocks.
bool NamesFit(const std::vector<std::size_t>& lengths) {
  std::size_t blocks = 1, position = 1, sum = 0;
  for (std::size_t len : lengths) {
    sum += len + 1;
    if (position + len >= kNameBlockWidth) {
      ++blocks;
      position = 0;
    }
    position += len + 1;
  }
  return blocks <= kNameBlocks && sum < kNamesBudget;
}

// Column names the worksheet keeps apart: cut to the longest length at which all of them
// fit the name blocks, and a name equal to an earlier one (without regard to case) ending in
// a number instead, so that shortening never leaves two columns of one name.
void FitColumnNames(converter::DataSet& dataSet) {
  std::vector<std::string*> names;
  for (std::size_t c = 1; c < dataSet.columns.size(); ++c) names.push_back(&dataSet.columns[c]->name);
  std::size_t permitted = kMaxOdbcNameLength;
  for (; permitted > 1; --permitted) {
    std::vector<std::size_t> lengths;
    for (const std::string* name : names) lengths.push_back(std::min(name->size(), permitted));
    if (NamesFit(lengths)) break;
  }
  std::set<std::string> used;
  for (std::string* name : names) {
    if (name->size() > permitted) name->resize(permitted);
    if (!used.insert(conv::AsciiLower(*name)).second) {
      for (long n = 2;; ++n) {
        const std::string number = std::to_string(n);
        if (number.size() >= permitted) break;
        const std::string candidate = name->substr(0, std::min(name->size(), permitted - number.size())) + number;
        if (used.insert(conv::AsciiLower(candidate)).second) {
          *name = candidate;
          break;
        }
      }
    }
  }
}

// The writer's messages one by one: each starts a line with "Error: ", "Warning: " or
// "Factor "; the lines after it up to the next such line are its own.
std::vector<std::string> SplitMessages(const std::string& said) {
  std::vector<std::string> messages;
  std::istringstream lines(said);
  std::string line;
  while (std::getline(lines, line)) {
    const bool starts = line.rfind("Error: ", 0) == 0 || line.rfind("Warning: ", 0) == 0 || line.rfind("Factor ", 0) == 0;
    if (starts || messages.empty()) messages.push_back(line);
    else messages.back() += "\n" + line;
  }
  for (std::string& message : messages)
    while (!message.empty() && message.back() == '\n') message.pop_back();
  std::erase_if(messages, [](const std::string& message) { return message.empty(); });
  return messages;
}

}  // namespace

bool WriteOdbcWorksheet(converter::DataSet& dataSet, const std::filesystem::path& path, RetrievalUi& ui) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    const std::string question = converter::Sprintf(
        "Warning: Overwriting %s will lose the Tolvar Strings, Constants and SSP matrix!\n\n"
        "Are you sure you want to do this?",
        PathInMessage(path, 60).c_str());
    if (!ui.Ask(question, "No", "Overwrite")) return false;
  }
  if (dataSet.rowCount < 1 || dataSet.ColumnCount() < 1) return false;
  FitColumnNames(dataSet);

  std::ostringstream messages;
  converter::ConverterState state(messages, std::filesystem::path());
  auto& options = converter::WorksheetStateOf(state);
  options.missing.codes = {kOdbcMissingCode, kOdbcMissingCode, kOdbcMissingCode};
  options.missing.count = 1;
  options.factors = true;  // a factor of more than 223 labels becomes its level numbers
  options.build = converter::WorksheetWriterBuild::OdbcPull;
  converter::MemorySink sink;
  const bool written = converter::WriteWorksheetFile(state, dataSet, converter::OutputTarget{path}, sink) && sink.Close();
  for (const std::string& message : SplitMessages(messages.str())) ui.Error(message);
  if (!written) return false;
  const std::string failure = WriteFileSaying(path, sink.data(), "Error: In Write TOLVAR File");
  if (!failure.empty()) {
    ui.Error(failure);
    return false;
  }
  return true;
}

}  // namespace tolvar::odbcpull
