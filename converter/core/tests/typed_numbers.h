#pragma once
// A worksheet's numbers written by the converter to every format that holds numbers as numbers
// and read back by other programs (testdata/round_trip/read_back.py and read_back.R), for the
// tests of typed decimals. The including target defines SHEETMILL_PATH.
#include "converter/core/tests/round_trip_cells.h"
#include "converter/core/tests/test_support.h"
#include "converter/formats/excel/tests/excel_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace tolvar::converter::testing {

inline ProcessRun SheetmillIn(const std::filesystem::path& folder, const std::string& from, const std::string& to) {
  return RunProcess({SHEETMILL_PATH, from, to}, folder, true);
}

// The converter's worksheet `name` in `folder`, made from a CSV file whose column "made"
// holds `typed`.
inline std::filesystem::path ConvertersWorksheetOf(const std::vector<std::string>& typed,
                                                   const std::filesystem::path& folder, const std::string& name) {
  {
    std::ofstream csv(folder / "typed.csv");
    csv << "made\n";
    for (const std::string& text : typed) csv << text << "\n";
  }
  const ProcessRun run = SheetmillIn(folder, "typed.csv", name);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return folder / name;
}

// The outputs that hold numbers as numbers, and who reads each back.
struct NumberTarget {
  const char* ending;
  bool readByR;
};
inline constexpr NumberTarget kNumberTargets[] = {{".csv", false}, {".tab", false}, {".xls", false}, {".dbf", false},
                                                  {".mat", false}, {".arff", false}, {".tpt", true},  {".sdd", true}};

// Every output of `worksheet`, read back by other programs: each of its first `columns`
// columns holds `typed`, and every number read back is the typed decimal. Returns how many
// cells came back as typed, over all targets and columns.
inline std::size_t ExpectTypedNumbersEverywhere(const std::filesystem::path& worksheet, const std::string& madeBy,
                                                const std::vector<std::string>& typed, std::size_t columns = 1) {
  const std::filesystem::path folder = worksheet.parent_path();
  const std::filesystem::path scripts =
      std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/core/tests/testdata/round_trip";
  std::vector<std::string> python{"/usr/bin/python3", (scripts / "read_back.py").string()};
  std::vector<std::string> r{"/usr/bin/Rscript", (scripts / "read_back.R").string()};
  for (const NumberTarget& t : kNumberTargets) {
    const std::string out = "typed" + std::string(t.ending);
    const ProcessRun run = SheetmillIn(folder, worksheet.filename().string(), out);
    EXPECT_EQ(run.exitCode, 0) << madeBy << " -> " << out << ": " << run.output;
    (t.readByR ? r : python).push_back((folder / out).string());
  }
  std::map<std::string, ReadTable> back = ParseReadBack(RunProcess(python, folder, false).output);
  back.merge(ParseReadBack(RunProcess(r, folder, false).output));
  std::size_t same = 0;
  for (const NumberTarget& t : kNumberTargets) {
    const std::string path = (folder / ("typed" + std::string(t.ending))).string();
    const ReadTable& table = back[path];
    EXPECT_TRUE(table.error.empty()) << path << ": " << table.error;
    EXPECT_EQ(table.rows.size(), typed.size()) << madeBy << " -> " << t.ending;
    for (std::size_t i = 0; i < std::min(typed.size(), table.rows.size()); ++i) {
      for (std::size_t k = 0; k < columns; ++k) {
        if (k >= table.rows[i].size()) {
          ADD_FAILURE() << madeBy << " -> " << t.ending << ": row " << i + 1 << " has no column " << k + 1;
          continue;
        }
        const Cell& cell = table.rows[i][k];
        const double expected = std::strtod(typed[i].c_str(), nullptr);
        // The text formats are read as texts.
        const double got = cell.kind == 'S' ? std::strtod(cell.text.c_str(), nullptr) : cell.number;
        EXPECT_TRUE(cell.kind == 'S' || cell.kind == 'N') << madeBy << " -> " << t.ending << ", row " << i + 1;
        EXPECT_EQ(got, expected) << madeBy << " -> " << t.ending << ", column " << k + 1 << ": typed " << typed[i]
                                 << (cell.kind == 'S' ? ", read " + cell.text : std::string());
        if (got == expected) ++same;
      }
    }
  }
  return same;
}

}  // namespace tolvar::converter::testing
