/*
 * Turns the column list of a data set into editable text and applies such text back. Reading walks
 * lines and columns in step: each line can convert, drop or rename the column it meets, and
 * columns left when the text ends stay as they are. Lines match columns by position only, so one
 * line too many shifts the names after it. Both directions start at column index 1.
 */
#include "converter/core/names_file.h"

#include "converter/core/cell_text.h"
#include "converter/core/dataset_editing.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/number_text.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "platform/conventions/atomic_file.h"

namespace tolvar::converter {
namespace {

constexpr std::size_t kMaxNamesLine = 199;

// The next line (at most 199 characters, as a line reader of that size gives them),
// with its line feed; false at the end of the text.
bool NextLine(std::string_view text, std::size_t& at, std::string& line) {
  if (at >= text.size()) return false;
  std::size_t end = text.find('\n', at);
  const bool hasLineFeed = end != std::string_view::npos;
  if (!hasLineFeed) end = text.size();
  // The rest of a longer line stays for the next call: 250 characters come back as 199 and then
  // 51, and the caller takes the second piece as a line of its own.
  if (end - at > kMaxNamesLine) {
    line.assign(text.substr(at, kMaxNamesLine));
    at += kMaxNamesLine;
    return true;
  }
  line.assign(text.substr(at, end - at));
  if (hasLineFeed) line.push_back('\n');
  at = hasLineFeed ? end + 1 : end;
  return true;
}

}  // namespace

void ReadVarNamesFile(ConverterState& state, DataSet& dataSet, std::string_view text) {
  std::size_t at = 0;
  std::string line;
  if (NextLine(text, at, line)) {
    // The count itself is not used. A first line that starts with no number, or with 0, is read
    // again as a name, so a file may lack its count line unless the first name starts with a
    // number, as "2020 yield" does.
    const LeadingNumber n = ReadLeadingNumber(line);
    if (!n.found || n.value == 0) at = 0;
  }
  const bool trim = state.settings.trimTexts;
  for (std::size_t k = 1; k < dataSet.columns.size();) {
    if (!NextLine(text, at, line)) break;
    DataColumn& column = *dataSet.columns[k];
    // Windows line ends of an edited file.
    if (line.size() >= 2 && line[line.size() - 2] == '\r') line.erase(line.size() - 2, 1);
    std::string name = TrimSpaces(line, kMaxNamesLine);
    if (name.size() <= 1 || name[0] == '\n') {
      ++k;
      continue;
    }
    if (name.back() == '\n') name.pop_back();
    if (!name.empty() && name.back() == ' ') name.pop_back();
    if (!name.empty()) {
      const char mark = name.back();
      // The mark comes off whatever the column's kind: "Block!" on a column that is already a
      // factor only renames it to "Block".
      if (mark == '!') {
        if (column.kind == ColumnKind::Variate) ConvertVariateToFactor(column, true);
        else if (column.kind == ColumnKind::Text) ConvertTextToFactor(column, true, trim);
        name.pop_back();
      } else if (mark == '#') {
        if (column.kind == ColumnKind::Text) ConvertTextColumnToNumbers(state, column);
        else if (column.kind == ColumnKind::Factor) ConvertFactorToVariate(column, true);
        name.pop_back();
      } else if (mark == '$') {
        if (column.kind == ColumnKind::Variate) ConvertVariateToText(column);
        else if (column.kind == ColumnKind::Factor) ConvertFactorToText(column);
        name.pop_back();
      }
    }
    if (!name.empty() && name[0] == '*') {
      // Dropped: the next line names the column that followed it.
      UnlinkColumn(column);
      continue;
    }
    // The name is empty here when the line held only a mark; the column then changes kind but
    // keeps its old name.
    if (!name.empty()) {
      state.MakeValid(name);
      column.name = std::string(Utf8Prefix(name, kMaxNameLength));
    }
    ++k;
  }
}

std::string VarNamesFileText(const DataSet& dataSet) {
  const auto kind = dataSet.structureKind;
  // These structures are listed under one name, that of the data set, so the count is 1.
  if (kind == StructureKind::Matrix || kind == StructureKind::SymmetricMatrix ||
      kind == StructureKind::DiagonalMatrix || (kind == StructureKind::Table && dataSet.tableVariant > 1))
    return std::string("1\n").append(dataSet.name).append("\n");
  std::string text = std::to_string(dataSet.ColumnCount()) + "\n";
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) text += dataSet.columns[k]->name + "\n";
  return text;
}

std::string WriteVarNamesFile(const DataSet& dataSet, const std::filesystem::path& path) {
  // Only a FileWriteError becomes a message; other exceptions pass to the caller.
  try {
    conv::WriteFileAtomically(path, VarNamesFileText(dataSet));
    return {};
  } catch (const conv::FileWriteError& error) {
    return Sprintf("Error: Names file not written: %s!\n", error.what());
  }
}

}  // namespace tolvar::converter
