// Real Systat and Minitab portable files read here and by R's "foreign" package
// (read.systat, read.mtp): the same column names, values and labels. The real Systat files
// are the ones the Debian package r-cran-foreign installs (GPL, so not copied here); a
// Systat file of continued blocks and a Minitab portable worksheet are written here. Skipped
// without Rscript and foreign.
#include "converter/core/tests/test_support.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/testing/little_endian_builder.h"
#include "converter/formats/minitab/minitab_format.h"
#include "converter/formats/systat/systat_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace tolvar::converter {
namespace {

using namespace testing;

constexpr const char* kRscript = "/usr/bin/Rscript";

// Each column as R reads it: name, then the values ("NA" when missing), one line a column.
constexpr const char* kDump = R"(args <- commandArgs(TRUE); suppressMessages(library(foreign))
x <- if (args[1] == "systat") read.systat(args[2]) else read.mtp(args[2])
for (n in names(x)) { v <- x[[n]]
  s <- if (is.numeric(v)) ifelse(is.na(v), "NA", sprintf("%.17g", v)) else as.character(v)
  cat(n, s, sep = "\t"); cat("\n") })";

bool HaveForeign() {
  return ::access(kRscript, X_OK) == 0 &&
         RunProcess({kRscript, "-e", "quit(status = !requireNamespace('foreign', quietly = TRUE))"}).exitCode == 0;
}

std::vector<std::vector<std::string>> RColumns(const std::string& reader, const std::filesystem::path& file) {
  const ProcessRun run = RunProcess({kRscript, "-e", kDump, reader, file.string()});
  EXPECT_EQ(run.exitCode, 0) << file;
  std::vector<std::vector<std::string>> columns;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    columns.push_back(fields);
  }
  return columns;
}

// R makes "RACE$" the name "RACE."; we drop the "$" that marks a string variable.
std::string WithoutStringMark(std::string name) {
  if (!name.empty() && name.back() == '.') name.pop_back();
  return name;
}

double Significant6(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5e", v);
  return std::strtod(text, nullptr);
}

// A Systat file whose records of 20 numbers and a string (172 bytes) run over two blocks,
// the first continued; foreign wants a comment record and the closing byte 130.
std::string ContinuedSystatFile() {
  LittleEndianBuilder f;
  f.Bytes({0x4B, 0x06, 0x1E, 0, 0, 0, 0, 0, 0x06});
  const auto block = [&](const std::string& data) {
    std::size_t at = 0;
    for (; data.size() - at > 128; at += 128) f.U8(129).Text(data.substr(at, 128)).U8(129);
    f.U8(static_cast<unsigned>(data.size() - at)).Text(data.substr(at)).U8(static_cast<unsigned>(data.size() - at));
  };
  block(std::string(72, '$'));
  block(LittleEndianBuilder().I16(21).I16(1).I16(2).str());
  for (int i = 0; i < 20; ++i) block(LittleEndianBuilder().Padded("V" + std::to_string(i), 12).str());
  block(LittleEndianBuilder().Padded("NAME$", 12).str());
  for (int r = 0; r < 3; ++r) {
    LittleEndianBuilder record;
    for (int i = 0; i < 20; ++i) record.F64(r * 100 + i + 0.25);
    block(record.Padded("Row " + std::to_string(r), 12).str());
  }
  return f.U8(130).str();
}

std::string RightTrimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

void ExpectSameAsR(const std::string& reader, const std::filesystem::path& file) {
  SCOPED_TRACE(file.string());
  TestState t;
  const std::string bytes = ReadFile(file);
  const ReadResult result = reader == "systat" ? ReadSystatFile(t.state, Bytes(bytes, file.string()))
                                               : ReadMinitabPortableFile(t.state, Bytes(bytes, file.string()));
  ASSERT_FALSE(result) << result->message;
  const DataSet& ds = *t.state.current;
  const auto theirs = RColumns(reader, file);
  ASSERT_EQ(static_cast<std::size_t>(ds.ColumnCount()), theirs.size());
  for (std::size_t c = 0; c < theirs.size(); ++c) {
    const DataColumn& ours = *ds.ColumnAt(static_cast<std::int32_t>(c + 1));
    const auto& column = theirs[c];
    EXPECT_EQ(ours.name, WithoutStringMark(column[0]));
    EXPECT_EQ(ours.description, "");  // these files carry no variable labels, for R as for us
    // A shorter Minitab column is filled up with missing values here; R keeps its length.
    ASSERT_EQ(ours.ValueCount(), ds.rowCount);
    ASSERT_LE(static_cast<std::int64_t>(column.size()), ds.rowCount + 1) << ours.name;
    for (auto r = static_cast<std::int64_t>(column.size()) - 1; r < ds.rowCount && !IsTextKind(ours.kind); ++r)
      EXPECT_EQ(ours.numbers[static_cast<std::size_t>(r)], kMissingValue);
    for (std::size_t r = 0; r + 1 < column.size(); ++r) {
      const std::string& expected = column[r + 1];
      if (IsTextKind(ours.kind)) {
        EXPECT_EQ(ours.texts[r], RightTrimmed(expected)) << ours.name << " row " << r + 1;
      } else if (expected == "NA") {
        EXPECT_EQ(ours.numbers[r], kMissingValue) << ours.name << " row " << r + 1;
      } else {
        // read.mtp rounds every number to 6 significant digits (its signif(x, 6)).
        const double value = reader == "mtp" ? Significant6(ours.numbers[r]) : ours.numbers[r];
        EXPECT_TRUE(NearlyEqual(value, std::strtod(expected.c_str(), nullptr)))
            << ours.name << " row " << r + 1 << ": " << value << " against " << expected;
      }
    }
  }
}

TEST(RealFilesAgainstRForeign, SystatAndMinitabPortable) {
  if (!HaveForeign()) GTEST_SKIP() << "Rscript with the foreign package is not installed (r-base-core, r-cran-foreign)";
  const std::filesystem::path rFiles =
      RunProcess({kRscript, "-e", "cat(system.file('files', package = 'foreign'))"}).output;
  TempFolder folder;
  // Written here: a Systat file of records over continued blocks, and a Minitab portable
  // worksheet in Minitab's own layout with a numeric column of 10 values (one negative, so
  // that two values touch) and one of 12.
  WriteFile(folder / "written.mtp",
            "Minitab Portable Worksheet P1.1             1994 522 Release 9.1               .\n"
            "%      3      1     10      0 Short\n"
            " 1.500000000E+00-2.000000000E+00 3.000000000E+05 4.250000000E-03 5.000000000E+00\n"
            " 6.000000000E+00 7.000000000E+00 8.000000000E+00 9.000000000E+00 1.000000000E+01\n"
            "%      3      2     12      0 Long\n"
            " 1.000000000E+00 2.000000000E+00 3.000000000E+00 4.000000000E+00 5.000000000E+00\n"
            " 6.000000000E+00 7.000000000E+00 8.000000000E+00 9.000000000E+00 1.000000000E+01\n"
            " 1.100000000E+01 1.234567890E+02\n");
  WriteFile(folder / "continued.syd", ContinuedSystatFile());
  struct Case {
    const char* reader;
    std::filesystem::path file;
  };
  const Case cases[] = {
      {"systat", rFiles / "HillRace.SYD"},
      {"systat", rFiles / "Iris.syd"},
      {"systat", folder / "continued.syd"},
      {"mtp", folder / "written.mtp"},
  };
  for (const Case& c : cases) {
    if (!std::filesystem::exists(c.file)) {
      ADD_FAILURE() << "no file " << c.file;
      continue;
    }
    ExpectSameAsR(c.reader, c.file);
  }
}

}  // namespace
}  // namespace tolvar::converter
