// The Epi-Info reader: files written here read as R's foreign::read.epiinfo reads them, the
// reading rules of dates, numbers, texts and deleted records, and refused files.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/tests/test_support.h"
#include "converter/core/tests/text_cut_cases.h"
#include "converter/formats/epiinfo/epiinfo_format.h"
#include "converter/formats/excel/tests/excel_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tolvar::converter {
namespace {

using testing::TestState;
using testing::M;

// Builds small ".rec" texts in memory, has ReadEpiInfoFile parse them, and checks the columns,
// values and warnings that come out. Fields pads a record's values to their widths, RecFile joins
// header and records into a file, and Read parses that into a TestState. The data set Read returns
// stays in that state, so the state has to outlive it, and settings have to be changed before the
// call. One test holds the sample file against what an R script prints for it, while the refused
// files go to the reader directly, since Read expects success.
std::filesystem::path EpiinfoTestData() {
  return std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/epiinfo/tests/testdata";
}

// The length is the number of characters the field takes in a record; a length of 0 takes none, as
// the LABEL line does.
struct FieldLine {
  std::string name;
  int type;
  int length;
};

// A ".rec" file: the field lines, then each record (the fields' characters joined) over lines
// of 78 characters ending in "!", or "?" on the last line of a deleted record.
std::string RecFile(const std::vector<FieldLine>& fields, const std::vector<std::pair<std::string, bool>>& records) {
  std::string s = std::to_string(fields.size()) + " 1\n";
  int row = 1;
  std::size_t length = 0;
  for (const FieldLine& f : fields) {
    // The name stands first and last, and the row number only sets the position. The first sample
    // field becomes "NAME 4 1 0 4 1 1 20 0 NAME".
    s += f.name + " 4 " + std::to_string(row) + " 0 4 " + std::to_string(row) + " " + std::to_string(f.type) + " " +
         std::to_string(f.length) + " 0 " + f.name + "\n";
    ++row;
    length += static_cast<std::size_t>(f.length);
  }
  for (const auto& [text, deleted] : records) {
    std::string padded = text;
    // Pads a short record with blanks, or cuts a long one, to the summed field lengths, so the
    // number of lines depends on the fields alone.
    padded.resize(length, ' ');
    for (std::size_t at = 0; at < padded.size(); at += 78) {
      // With 110 characters the line at 0 is not the last (78 < 110) and the one at 78 is (156 >=
      // 110). The equal sign matters for exactly 78 characters, where the first line is also the
      // last.
      const bool last = at + 78 >= padded.size();
      s += padded.substr(at, 78) + (last && deleted ? "?" : "!") + "\n";
    }
  }
  return s;
}

// Values pair with fields by place, so a field of length 0 still needs an entry or the later
// values would slip by one. Missing values become blanks, and long ones are cut to the field.
std::string Fields(const std::vector<std::string>& values, const std::vector<FieldLine>& fields) {
  std::string s;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string v = i < values.size() ? values[i] : "";
    v.resize(static_cast<std::size_t>(fields[i].length), ' ');
    s += v;
  }
  return s;
}

const DataSet& Read(TestState& t, const std::string& text) {
  // The source only views the bytes of the text, which must therefore live until the reader
  // returns.
  const ByteSource source{"t.rec", {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}};
  // A result that holds something means failure, so success is an empty one.
  EXPECT_FALSE(ReadEpiInfoFile(t.state, source));
  EXPECT_TRUE(t.state.current);
  return *t.state.current;
}

// The lengths add up to 110, so each record wraps after 78 characters, inside NOTE, which starts
// at offset 50.
const std::vector<FieldLine> kFields = {{"NAME", 1, 20}, {"AGE", 0, 3},  {"LABEL", 0, 0},  {"WEIGHT", 102, 6},
                                        {"VISIT", 10, 10}, {"BORN", 11, 10}, {"SMOKER", 5, 1}, {"NOTE", 3, 60}};

// The deleted record lies between used ones, so rows 0, 1 and 2 of the data set are Anna, Bob and
// Cy.
std::string SampleFile() {
  const auto& f = kFields;
  return RecFile(f, {{Fields({"  Anna   Maria", " 34", "", " 12.50", "12/31/1999", "31/12/1999", "Y", "first note"}, f), false},
                     {Fields({"gone", "99", "", "1", "01/01/2000", "01/01/2000", "N", "deleted"}, f), true},
                     {Fields({"Bob", "abc", "", "", "", "", "N", ""}, f), false},
                     {Fields({"Cy", "-5", "", "1e3", "02/29/2000", "29/02/2001", "", "  last  one  "}, f), false}});
}

TEST(EpiInfoReader, FilesEqualR) {
  if (::access("/usr/bin/Rscript", X_OK) != 0 || (!std::filesystem::exists("/usr/lib/R/site-library/foreign") &&
                                                   !std::filesystem::exists("/usr/lib/R/library/foreign")))
    GTEST_SKIP() << "needs R with foreign (r-base-core, r-cran-foreign); scripts/setup installs them";
  testing::TempFolder folder;
  testing::WriteFile(folder / "sample.rec", SampleFile());
  const testing::ProcessRun run =
      testing::RunProcess({"/usr/bin/Rscript", (EpiinfoTestData() / "epiinfo_expected.R").string(), (folder / "sample.rec").string()});
  ASSERT_EQ(run.exitCode, 0);
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(run.output);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, '\t');) cells.push_back(cell);
    // std::getline yields no cell after a final tab, so an empty last cell is added by hand to
    // keep the columns aligned.
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    lines.push_back(cells);
  }
  TestState t;
  const DataSet& ds = Read(t, SampleFile());
  ASSERT_EQ(lines.size(), 4u);  // the names and the three records in use
  ASSERT_EQ(ds.rowCount, 3);
  // The first cell of a line is no column, which is why 1 is taken off here and k starts at 1,
  // matching ColumnAt, which counts from 1.
  ASSERT_EQ(static_cast<std::size_t>(ds.ColumnCount()), lines[0].size() - 1);
  int compared = 0;
  for (std::size_t k = 1; k < lines[0].size(); ++k) {
    const DataColumn& c = *ds.ColumnAt(static_cast<std::int32_t>(k));
    EXPECT_EQ(c.name, lines[0][k]);
    for (std::size_t r = 0; r < 3; ++r) {
      SCOPED_TRACE(c.name + " row " + std::to_string(r));
      const std::string want = k < lines[r + 1].size() ? lines[r + 1][k] : "";
      if (IsTextKind(c.kind)) {
        // R's text gets the same trimming to 90 characters before the comparison, and a result of
        // a single blank counts as empty.
        EXPECT_EQ(c.texts[r], TrimSpaces(want, 90) == " " ? "" : TrimSpaces(want, 90));
      } else if (want == "*") {
        EXPECT_EQ(c.numbers[r], M);
      } else if (std::count(want.begin(), want.end(), '-') == 2 && want[0] != '-') {
        // A date such as 1999-12-31 has two dashes and comes here; -5 has one and is compared as a
        // number.
        int y = 0, m = 0, d = 0;
        std::sscanf(want.c_str(), "%d-%d-%d", &y, &m, &d);
        EXPECT_EQ(c.numbers[r], DayNumberFromDate(d, m, y, 0, M));
      } else {
        EXPECT_EQ(c.numbers[r], std::strtod(want.c_str(), nullptr));
      }
      ++compared;
    }
  }
  // Seven columns times three rows; the count shows that the loops really compared each cell.
  EXPECT_EQ(compared, 21);
}

TEST(EpiInfoReader, ReadingRules) {
  TestState t;
  const DataSet& ds = Read(t, SampleFile());
  ASSERT_EQ(ds.ColumnCount(), 7);  // the label line adds no column
  // Outer blanks go and an inner run shrinks to one blank.
  EXPECT_EQ(ds.ColumnAt(1)->texts[0], "Anna Maria");
  // The level count is the field's length, not the ten characters of the text.
  EXPECT_EQ(ds.ColumnAt(1)->levelCount, 20);
  EXPECT_EQ(ds.ColumnAt(2)->numbers, (std::vector<double>{34, M, -5}));  // "abc" is missing, not 0
  EXPECT_EQ(ds.ColumnAt(3)->decimals, 2);
  EXPECT_EQ(ds.ColumnAt(3)->displayFormat, DisplayFormat::Fixed);
  EXPECT_EQ(ds.ColumnAt(3)->numbers, (std::vector<double>{12.5, M, 1000}));
  // Type 10 puts the month first and type 11 the day, so "12/31/1999" here and "31/12/1999" in the
  // next column give the same day.
  EXPECT_EQ(ds.ColumnAt(4)->numbers[0], DayNumberFromDate(31, 12, 1999, 0, M));
  EXPECT_EQ(ds.ColumnAt(4)->dateLayout, 24);
  EXPECT_EQ(ds.ColumnAt(5)->numbers[0], DayNumberFromDate(31, 12, 1999, 0, M));
  EXPECT_EQ(ds.ColumnAt(5)->numbers[2], M);  // 29 February 2001
  EXPECT_EQ(ds.ColumnAt(5)->dateLayout, 2);
  // Y reads as 1, N as 0 and a blank as missing.
  EXPECT_EQ(ds.ColumnAt(6)->numbers, (std::vector<double>{1, 0, M}));
  EXPECT_EQ(ds.ColumnAt(7)->texts[2], "last one");

  // Short dates: "12/31/99" is 1999, "12/31" takes the year 1990; a name's brace goes.
  const std::vector<FieldLine> f = {{"{D8", 2, 8}, {"D5", 2, 5}};
  TestState s;
  const DataSet& dates = Read(s, RecFile(f, {{Fields({"12/31/99", "12/31"}, f), false}}));
  EXPECT_EQ(dates.ColumnAt(1)->name, "D8");
  EXPECT_EQ(dates.ColumnAt(1)->numbers[0], DayNumberFromDate(31, 12, 1999, 0, M));
  EXPECT_EQ(dates.ColumnAt(1)->dateLayout, 23);
  EXPECT_EQ(dates.ColumnAt(2)->numbers[0], DayNumberFromDate(31, 12, 1990, 0, M));

  // A record of 100 characters takes two lines, 78 and 22; trimming off keeps inner blanks.
  const std::vector<FieldLine> wide = {{"A", 1, 70}, {"B", 1, 30}};
  const std::string file = RecFile(wide, {{Fields({" x  y", "tail"}, wide), false}});
  // B starts at offset 70, so "tail" still fits on the first line and the second holds just 22
  // blanks.
  EXPECT_NE(file.find(std::string(22, ' ') + "!\n"), std::string::npos);
  TestState k;
  k.state.settings.trimTexts = false;
  const DataSet& two = Read(k, file);
  EXPECT_EQ(two.ColumnAt(1)->texts[0], " x  y");
  EXPECT_EQ(two.ColumnAt(2)->texts[0], "tail");
}

// A date on a day that its month does not have in that year (2100 and 1900 are no leap
// years) is read as missing, and each column says how many, with the first.
TEST(EpiInfoReader, DaysTheCalendarDoesNotHaveAreSaidByColumn) {
  const std::vector<FieldLine> f = {{"VISIT", 10, 10}, {"BORN", 11, 10}};
  TestState t;
  const DataSet& ds = Read(t, RecFile(f, {{Fields({"02/29/1900", "29/02/2100"}, f), false},
                                          {Fields({"02/29/2000", "31/04/2024"}, f), false},
                                          {Fields({"", "29/02/2400"}, f), false}}));
  // The blank in the third row is missing too but is not counted, so the warning for VISIT says 1,
  // not 2.
  EXPECT_EQ(ds.ColumnAt(1)->numbers, (std::vector<double>{M, DayNumberFromDate(29, 2, 2000, 0, M), M}));
  EXPECT_EQ(ds.ColumnAt(2)->numbers, (std::vector<double>{M, M, DayNumberFromDate(29, 2, 2400, 0, M)}));
  EXPECT_EQ(t.messages.str(),
            "Warning: 1 values of column VISIT are not days of the calendar (such as \"02/29/1900\") and were read as "
            "missing!\n"
            "Warning: 2 values of column BORN are not days of the calendar (such as \"29/02/2100\") and were read as "
            "missing!\n");
}

// A text keeps its first 90 characters (never part of one); a column whose texts lost more
// than blanks says so once, by name.
TEST(EpiInfoReader, TextsCutTo90CharactersAreSaidByColumn) {
  // A record has 202 characters, so a long NOTE runs over lines of 78, 78 and 46.
  const std::vector<FieldLine> f = {{"ID", 1, 2}, {"NOTE", 1, 200}};
  for (const testing::TextCutCase& c : testing::TextCutCases(false)) {
    SCOPED_TRACE(c.what);
    TestState t;
    t.state.settings.trimTexts = c.trim;
    const DataSet& ds = Read(t, RecFile(f, {{Fields({"a", c.stored}, f), false}, {Fields({"b", "short"}, f), false}}));
    EXPECT_EQ(ds.ColumnAt(2)->texts[0], c.kept);
    EXPECT_EQ(ds.ColumnAt(2)->texts[1], "short");
    EXPECT_EQ(t.messages.str(), c.cut ? testing::TextCutWarning("NOTE") : "");
  }
}

TEST(EpiInfoReader, RefusedFiles) {
  const std::vector<FieldLine> f = {{"A", 0, 3}};
  std::string cut = RecFile({{"A", 1, 100}}, {{"x", false}});
  // The first "!" ends the first of two lines; adding 2 keeps that mark and its line break.
  cut.resize(cut.find('!') + 2);  // the record's second line is missing
  struct Case {
    const char* what;
    std::string text;
  };
  for (const Case& c : {Case{"fields with three items (R refuses it too)", testing::ReadFile(EpiinfoTestData() / "test.rec")},
                        Case{"first line 0", "0\n"}, Case{"first line without a number", "fields\nA 1 1 0 1 1 0 3 0\n"},
                        Case{"field lines missing", "3\nA 4 1 0 4 1 0 3 0 A\n123!\n"},
                        Case{"no record in use", RecFile(f, {{"123", true}})},
                        Case{"unknown field type", RecFile({{"A", 4, 3}}, {{"123", false}})},
                        Case{"record cut short", cut}, Case{"empty file", ""}}) {
    SCOPED_TRACE(c.what);
    TestState t;
    const ByteSource source{"t.rec", {reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size()}};
    const ReadResult r = ReadEpiInfoFile(t.state, source);
    // Stops the test before r is dereferenced, should a file be accepted against expectation.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, ExitCode::ReadFailed);
    EXPECT_FALSE(t.state.current);
  }
}

TEST(EpiInfoReader, ColumnLimit) {
  std::vector<FieldLine> fields;
  std::vector<std::string> values;
  for (int i = 0; i < 5; ++i) {
    fields.push_back({"F" + std::to_string(i), 0, 2});
    values.push_back(std::to_string(i));
  }
  TestState t;
  // Five fields meet a limit of 3: the first three columns stay and one warning covers the rest.
  t.state.columnLimit = 3;
  const DataSet& ds = Read(t, RecFile(fields, {{Fields(values, fields), false}}));
  EXPECT_EQ(ds.ColumnCount(), 3);
  EXPECT_EQ(t.messages.str(), "Warning Columns above 3 NOT transfered!\n");
}

}  // namespace
}  // namespace tolvar::converter
