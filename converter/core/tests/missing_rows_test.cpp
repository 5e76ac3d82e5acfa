// A row of missing values is a row: a delimited text file's rows of missing-value markers or
// empty fields come through the worksheet file and every text writer in their places, the
// last rows too, as pandas reads the outputs back. Blank lines are no rows. The files of
// statistics packages and databases lose such rows by default, and say so.
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/sas/tests/statistics_file_support.h"
#include "converter/core/tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace tolvar::converter {
namespace {

using testing::ReadFile;
using testing::RunProcess;
using testing::TempFolder;
using testing::WriteFile;

// Reads each (file, separator, lines before the names) triple with pandas and prints its
// names and rows tab-separated, a missing value as "*"; the row-name column that S-PLUS
// dumps carry is left out.
constexpr const char* kPandasRows = R"(import sys, pandas
args = sys.argv[1:]
for i in range(0, len(args), 3):
    f = pandas.read_csv(args[i], sep=args[i + 1], skiprows=int(args[i + 2]), na_values=["*"])
    f = f.drop(columns=["RowName"], errors="ignore")
    print("=" + args[i])
    print("\t".join(f.columns))
    for row in f.itertuples(index=False):
        print("\t".join("*" if pandas.isna(v) else "%g" % v for v in row))
)";

std::string MissingRowsRun(const TempFolder& folder, const std::string& from, const std::string& to) {
  const testing::ProcessRun run = RunProcess({SHEETMILL_PATH, from, to}, folder.path());
  EXPECT_EQ(run.exitCode, 0) << from << " -> " << to << ": " << run.output;
  return to;
}

std::size_t MissingRowsCount(const std::string& text, const std::regex& row) {
  return static_cast<std::size_t>(std::distance(std::sregex_iterator(text.begin(), text.end(), row), std::sregex_iterator()));
}

TEST(MissingRows, KeepTheirPlacesThroughTheWorksheetAndEveryTextWriter) {
  if (!testing::HavePythonModule("pandas")) GTEST_SKIP() << "needs python3-pandas (scripts/setup installs it)";
  struct Case {
    const char* name;
    const char* input;
    const char* rows;  // names and rows as pandas reads them back
    std::size_t dataRows;
  };
  const Case cases[] = {
      {"markers", "a\n1\n*\n*\n2\n", "a\n1\n*\n*\n2\n", 4},
      {"empty quoted fields", "a\r\n1\r\n\"\"\r\n\"\"\r\n2\r\n", "a\n1\n*\n*\n2\n", 4},
      {"blank lines skipped", "a\n\n1\n\n*\n*\n\n2\n\n", "a\n1\n*\n*\n2\n", 4},
      {"missing last rows", "a\n1\n2\n*\n*\n", "a\n1\n2\n*\n*\n", 4},
      {"two empty fields", "a,b\n1,2\n,\n3,4\n,\n", "a\tb\n1\t2\n*\t*\n3\t4\n*\t*\n", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteFile(folder / "in.csv", c.input);
    MissingRowsRun(folder, "in.csv", "sheet.wor");
    std::vector<std::string> pandasArguments{"/usr/bin/python3", "-c", kPandasRows};
    const auto readBack = [&](const std::string& file, const char* separator, const char* skip) {
      for (const char* argument : {file.c_str(), separator, skip}) pandasArguments.emplace_back(argument);
    };
    readBack(MissingRowsRun(folder, "sheet.wor", "out.csv"), ",", "0");
    readBack(MissingRowsRun(folder, "sheet.wor", "out.tab"), "\t", "0");
    readBack(MissingRowsRun(folder, "sheet.wor", "out.txt"), "\\s+", "1");  // after its title line
    // The worksheet, ARFF and S-PLUS dumps read back by this program into tab-separated text.
    for (const char* output : {"out.arff", "out.sdd"}) MissingRowsRun(folder, "sheet.wor", output);
    for (const char* read : {"sheet.wor", "out.arff", "out.sdd"})
      readBack(MissingRowsRun(folder, read, std::string(read) + ".tab"), "\t", "0");
    const testing::ProcessRun pandas = RunProcess(pandasArguments, folder.path(), true);
    ASSERT_EQ(pandas.exitCode, 0) << pandas.output;
    std::string expected;
    for (const char* file : {"out.csv", "out.tab", "out.txt", "sheet.wor.tab", "out.arff.tab", "out.sdd.tab"})
      expected += "=" + std::string(file) + "\n" + c.rows;
    testing::ExpectSameLines(pandas.output, expected);
    // The tables: one row of names, then every row.
    MissingRowsRun(folder, "sheet.wor", "out.htm");
    MissingRowsRun(folder, "sheet.wor", "out.rtf");
    EXPECT_EQ(MissingRowsCount(ReadFile(folder / "out.htm"), std::regex("<TR", std::regex::icase)), c.dataRows + 1);
    EXPECT_EQ(MissingRowsCount(ReadFile(folder / "out.rtf"), std::regex(R"(\\row\b)")), c.dataRows + 1);
  }
}

// The same data frames as R writes them: SPSS and SAS transport (haven), Stata and dBase
// (foreign); `x` is numeric and `name` text, missing and empty in the rows that are left out.
constexpr const char* kMissingRowsSources = R"(
suppressMessages({ library(haven); library(foreign) })
args <- commandArgs(TRUE)
frame <- function(x) data.frame(x = x, name = ifelse(is.na(x), "", paste0("n", x)), stringsAsFactors = FALSE)
frames <- list(two = frame(c(1, NA, 3, 4, NA, 6, 7, 8)), last = frame(c(1, 2, NA)), all = frame(c(NA, NA, NA)))
for (key in names(frames)) {
  f <- frames[[key]]
  path <- function(ending) file.path(args[1], paste0(key, ending))
  write_sav(f, path(".sav"))
  write.dta(f["x"], path(".dta"), version = 7L)  # Stata takes no column of empty texts
  write_xpt(f, path(".xpt"), version = 5)
  write.dbf(f, path(".dbf"))
}
)";

TEST(MissingRows, RowsLeftOutBecauseEveryValueIsMissingAreSaid) {
  if (!testing::HaveR({"haven", "foreign"})) GTEST_SKIP() << "needs R with haven and foreign (scripts/setup installs them)";
  TempFolder folder;
  const testing::ProcessRun made = RunProcess({"/usr/bin/Rscript", "-e", kMissingRowsSources, folder.path().string()}, ".", true);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  struct Case {
    const char* key;
    const char* said;
    std::size_t written;
  };
  const Case cases[] = {
      {"two", "Warning: 2 records in which every value is missing were left out (the first is record 2)!\n", 6},
      {"last", "Warning: 1 record in which every value is missing was left out (record 3)!\n", 2},
      // One row is written all the same.
      {"all", "Warning: 2 records in which every value is missing were left out (the first is record 1)!\n", 1},
  };
  for (const Case& c : cases) {
    for (const char* source : {".sav", ".dta", ".xpt", ".dbf"}) {
      // Rows in blocks (".tab") and the whole data set (".wor") alike.
      for (const char* output : {".tab", ".wor"}) {
        const std::string from = std::string(c.key) + source, to = std::string(c.key) + source + output;
        SCOPED_TRACE(from + " -> " + to);
        const testing::ConverterRun run =
            testing::RunConverter({(folder / from).string(), (folder / to).string()}, folder.path());
        ASSERT_EQ(run.exitCode, 0) << run.messages;
        EXPECT_NE(run.messages.find(c.said), std::string::npos) << run.messages;
        EXPECT_NE(run.messages.find(Sprintf(" %zu records transferred.\n", c.written)), std::string::npos) << run.messages;
        const std::string written = ReadFile(folder / to);
        if (std::string(output) == ".tab") {
          EXPECT_EQ(static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n')), c.written + 1);
        }
      }
    }
  }
}

}  // namespace
}  // namespace tolvar::converter
