#pragma once
// Helpers of the Lotus and Quattro tests: records built in memory, and the cells that the
// outside readers (gnumeric's ssconvert, libwps' wks2csv) see in a file, compared with ours.

#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/core/text_format.h"
#include "converter/formats/lotus/lotus_records.h"

#include <cstring>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tolvar::converter::testing {

// One record of the Lotus family: type, body length and body.
inline std::string LotusRecord(std::uint16_t type, const std::string& body) {
  std::string r;
  for (std::uint16_t v : {type, static_cast<std::uint16_t>(body.size())}) {
    r.push_back(static_cast<char>(v & 0xFF));
    r.push_back(static_cast<char>(v >> 8));
  }
  return r + body;
}
inline std::string Word(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string Real(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);  // little-endian hosts only, like the files
  return s;
}

using CellMap = std::map<std::pair<int, int>, std::string>;  // (row, column) -> text

// Numbers with every digit, texts as they are.
inline std::string CellText(const lotus::Cell& cell) {
  return cell.kind == CellKind::Number ? Sprintf("%.17g", cell.number) : cell.text;
}

// Line breaks are not compared: ssconvert writes CR LF as LF, wks2csv drops both.
inline std::string WithoutLineBreaks(std::string_view text) {
  std::string t;
  for (char c : text)
    if (c != '\r' && c != '\n') t.push_back(c);
  return t;
}

inline CellMap OurCells(const std::vector<lotus::Cell>& cells) {
  CellMap map;
  for (const lotus::Cell& cell : cells)
    if (cell.kind != CellKind::Empty) map[{cell.row, cell.column}] = CellText(cell);
  return map;
}

// The fields of a CSV text (quotes doubled inside quoted fields, which may hold line ends).
inline std::vector<std::vector<std::string>> ParseCsv(const std::string& csv) {
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') field.push_back(csv[++i]);
      else if (c == '"') quoted = false;
      else field.push_back(c);
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(std::move(field));
      field.clear();
    } else if (c == '\n') {
      rows.back().push_back(std::move(field));
      field.clear();
      rows.emplace_back();
    } else if (c != '\r') {
      field.push_back(c);
    }
  }
  if (!field.empty() || !rows.back().empty()) rows.back().push_back(field);
  return rows;
}

inline CellMap CsvCells(const std::string& csv, int skipLines) {
  CellMap map;
  const auto rows = ParseCsv(csv);
  for (std::size_t r = static_cast<std::size_t>(skipLines); r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      if (!rows[r][c].empty()) map[{static_cast<int>(r) - skipLines, static_cast<int>(c)}] = rows[r][c];
  return map;
}

enum class OutsideReader { Ssconvert, Wks2csv };

inline bool HaveWks2csv() { return ::access("/usr/bin/wks2csv", X_OK) == 0; }
inline bool HaveOutsideReader(OutsideReader reader) {
  return reader == OutsideReader::Ssconvert ? HaveSsconvert() : HaveWks2csv();
}

// The cells another program reads from a file: ssconvert's raw values (no number
// formats), or wks2csv's texts (its first line names the columns).
inline CellMap OutsideCells(OutsideReader reader, const std::filesystem::path& file, const std::filesystem::path& folder) {
  if (reader == OutsideReader::Wks2csv) {
    // Quattro DOS and Lotus files are read as Windows-1252, as this program writes them.
    const ProcessRun run = RunProcess({"/usr/bin/wks2csv", "-e", "CP1252", file.string()});
    return CsvCells(run.output, 1);
  }
  const std::filesystem::path csv = folder / "out.csv";
  RunProcess({"/usr/bin/ssconvert", "-T", "Gnumeric_stf:stf_assistant", "-O", "format=raw separator=,", file.string(),
              csv.string()});
  return CsvCells(ReadFile(csv), 0);
}

// Whether a number of ours and another program's text for it agree: equal as numbers when
// the text is a whole number; a formatted text (a date, say) is not compared.
inline bool SameCell(const std::string& ours, const std::string& theirs) {
  if (WithoutLineBreaks(ours) == WithoutLineBreaks(theirs)) return true;
  char* end = nullptr;
  const double a = std::strtod(ours.c_str(), &end);
  if (end == ours.c_str() || *end != '\0') return false;
  const double b = std::strtod(theirs.c_str(), &end);
  if (end == theirs.c_str() || *end != '\0') return theirs.find('/') != std::string::npos;
  return NearlyEqual(a, b);
}

// Every cell of ours against the other program's, both ways; `skipped` names the cells
// where the programs are known to read differently (said at the call).
inline void ExpectSameCells(const CellMap& ours, const CellMap& theirs, const std::set<std::pair<int, int>>& skipped,
                            const std::string& what) {
  for (const auto& [at, text] : ours) {
    if (skipped.count(at)) continue;
    const auto other = theirs.find(at);
    EXPECT_TRUE(other != theirs.end() && SameCell(text, other->second))
        << what << ": cell " << ColumnLetters(at.second) << at.first + 1 << " is \"" << text << "\", the other reader has \""
        << (other == theirs.end() ? "<empty>" : other->second) << "\"";
  }
  for (const auto& [at, text] : theirs) {
    if (skipped.count(at)) continue;
    EXPECT_TRUE(ours.count(at)) << what << ": cell " << ColumnLetters(at.second) << at.first + 1 << " (\"" << text
                                  << "\") is missing";
  }
}

struct RealFile {
  const char* name;
  OutsideReader reader;
  std::set<std::pair<int, int>> skipped;  // (row, column): cells the programs read differently
};

// Each file's cells as `readCells(path)` gives them against the outside reader's; skips
// the test when neither outside reader is installed.
template <class ReadCells>
void CompareWithOutsideReaders(std::span<const RealFile> files, const std::filesystem::path& folder,
                               ReadCells readCells) {
  TempFolder scratch;
  int compared = 0;
  for (const RealFile& file : files) {
    if (!HaveOutsideReader(file.reader)) continue;
    const CellMap ours = OurCells(readCells(folder / file.name));
    EXPECT_FALSE(ours.empty()) << file.name;
    ExpectSameCells(ours, OutsideCells(file.reader, folder / file.name, scratch.path()), file.skipped, file.name);
    ++compared;
  }
  if (compared == 0) GTEST_SKIP() << "needs gnumeric (ssconvert) or libwps-tools (wks2csv); scripts/setup installs them";
}

}  // namespace tolvar::converter::testing
