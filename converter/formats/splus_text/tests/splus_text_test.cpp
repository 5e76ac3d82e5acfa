// S-PLUS text dumps: dumps written here line by line (the value rules, factors, dates, row
// names, what is refused), the exact text of our writer, and writer → reader round trips.
#include "converter/core/cell_text.h"
#include "converter/core/state.h"
#include "converter/core/tests/test_support.h"
#include "converter/core/tests/text_cut_cases.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/arff/tests/writer_test_support.h"
#include "converter/formats/sas/tests/statistics_file_support.h"
#include "converter/formats/splus_text/splus_text_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace tolvar::converter {
namespace {

using namespace testing;

// A dump of one data frame: the columns' elements (name, mode, count, lines) and the row
// names, with the class lines at the end.
std::string Frame(const std::string& columns, int columnCount, const std::string& tail = "class\ncharacter\n1\ndata.frame\n",
                  int components = 2) {
  // The caller states both counts, so they can disagree with what follows: the refusal cases pass
  // 2 columns but give one. The default of 2 components stands for .Data and class; a tail that
  // also holds row.names needs 3.
  return "obj\nstructure\n" + std::to_string(components) + "\n.Data\nlist\n" + std::to_string(columnCount) + "\n" +
         columns + tail;
}

// A result that tests true is an error and gives null here. Otherwise the data set is moved out of
// the state, so afterwards t serves for its messages, not for its current data set.
std::unique_ptr<DataSet> Read(const std::string& text, TestState& t) {
  if (ReadSplusTextDump(t.state, Bytes(text, "t.sdd"))) return nullptr;
  return std::move(t.state.current);
}
// For tests that look at no messages and set no options: the state ends with the call, while the
// data set lives on with the caller.
std::unique_ptr<DataSet> Read(const std::string& text) {
  TestState t;
  return Read(text, t);
}

// One value rule for each line: a word that is no logical value ("yes") and a number beyond the
// range of a double (-1e400) become missing, 2.5 stays as it is although the mode is logical, and
// blanks around 7 do not matter.
TEST(SplusTextRead, ValuesLettersAndMissing) {
  const auto ds = Read(Frame("v\nlogical\n10\nT\nTRUE\nF\nFALSE\nN\nNA\nyes\n2.5\n-1e400\n 7 \n", 1));
  ASSERT_TRUE(ds);
  // Comparing whole vectors below needs a missing value that equals itself, which a NaN would not.
  const double M = ds->missingValue;
  EXPECT_EQ(ds->ColumnAt(1)->numbers, (std::vector<double>{1, 1, 0, 0, M, M, M, 2.5, M, 7}));
}

// The columns have 4, 4, 1, 2 and 1 elements. The longest sets the row count and shorter ones are
// filled up. The five columns of the result are the row names, grade, when, since and note: the
// complex z takes none.
TEST(SplusTextRead, FactorsDatesTextsAndRowNames) {
  const std::string columns =
      "grade\nstructure\n3\n.Data\ninteger\n4\n2\n1\nN\n100000\n.Label\ncharacter\n2\n low\nhigh  \nclass\ncharacter\n1\nfactor\n"
      "when\nstructure\n2\n.Data\ninteger\n4\n1\n0\n-1\nN\nclass\ncharacter\n2\nAsIs\ndates\n"
      "since\nstructure\n3\n.Data\ninteger\n1\n3\norigin\nstructure\n1\n.Data\nnumeric\n3\n28\n2\n2000\n"
      "class\ncharacter\n1\ndates\n"
      "note.\ncharacter\n2\n  a   b \nc\n"
      "z\ncomplex\n1\n1+2i\n";
  const std::string rows = "row.names\ncharacter\n4\nfirst\nsecond\nthird\nfourth\n";
  // Three components: .Data, row.names and class. The row names come after the columns in the dump
  // but become column 1, which moves each data column up by one.
  const auto ds = Read(Frame(columns, 5, rows + "class\ncharacter\n1\ndata.frame\n", 3));
  ASSERT_TRUE(ds);
  EXPECT_EQ(ds->rowCount, 4);
  ASSERT_EQ(ds->ColumnCount(), 5);
  const double M = ds->missingValue;
  const DataColumn &names = *ds->ColumnAt(1), &grade = *ds->ColumnAt(2), &when = *ds->ColumnAt(3),
                   &note = *ds->ColumnAt(5);
  EXPECT_EQ(names.name, "RowName");
  EXPECT_EQ(names.kind, ColumnKind::TextRowLabels);
  EXPECT_EQ(names.texts[3], "fourth");
  EXPECT_EQ(grade.kind, ColumnKind::Factor);
  // The labels are stored as " low" and "high  "; blanks at either end are dropped.
  EXPECT_EQ(grade.labels, (std::vector<std::string>{"low", "high"}));
  // Code 100000 has no label among the two and becomes missing, just like the N after it.
  EXPECT_EQ(grade.numbers, (std::vector<double>{2, 1, M, M}));
  EXPECT_EQ(grade.width, 7);
  // Days from 1 January 1960 (spreadsheet day 21916); only NA is missing.
  EXPECT_EQ(when.displayFormat, DisplayFormat::Date);
  // The stored days 1, 0 and -1 are added to 21916. The -1 must come out as the day before the
  // origin, not as a missing value.
  EXPECT_EQ(when.numbers, (std::vector<double>{21917, 21916, 21915, M}));
  EXPECT_EQ(GetCellText(*ds, 3, 2).value(), "31/12/59");
  // This column has an origin of its own, 28 February 2000. Three days on, over the 29th of a leap
  // year, is 2 March.
  EXPECT_EQ(GetCellText(*ds, 4, 0).value(), "02/03/2000");
  // The dump calls this column "note."; the dot at the end is dropped.
  EXPECT_EQ(note.name, "note");
  // Blanks at the ends go and a run of blanks inside becomes one: "  a   b " gives "a b".
  EXPECT_EQ(note.texts[0], "a b");
  // The column has two elements in a data set of four rows, so its third row is an empty text.
  EXPECT_EQ(note.texts[2], "");
}

// A text or row name keeps its first 90 characters (never part of one); a column whose texts
// lost more than blanks says so once, by name.
TEST(SplusTextRead, TextsCutTo90CharactersAreSaidByColumn) {
  for (const TextCutCase& c : TextCutCases(false)) {
    SCOPED_TRACE(c.what);
    TestState t;
    t.state.settings.trimTexts = c.trim;
    // The same stored text serves as the first row name and as the first value of a text column,
    // so both paths through the reader must cut it alike.
    const auto ds = Read(Frame("note\ncharacter\n2\n" + c.stored + "\nshort\n", 1,
                               "row.names\ncharacter\n2\n" + c.stored + "\nsecond\nclass\ncharacter\n1\ndata.frame\n", 3),
                         t);
    ASSERT_TRUE(ds);
    EXPECT_EQ(ds->ColumnAt(1)->texts[0], c.kept);
    EXPECT_EQ(ds->ColumnAt(2)->texts[0], c.kept);
    EXPECT_EQ(ds->ColumnAt(2)->texts[1], "short");
    // The row names' warning comes before the column's, although the dump holds them in the other
    // order. A case that loses nothing but blanks must leave no message.
    EXPECT_EQ(t.messages.str(), c.cut ? TextCutWarning("RowName") + TextCutWarning("note") : "");
  }
}

TEST(SplusTextRead, LevelsThatNoRowUsesKeepTheirLabels) {
  const auto ds = Read(Frame(
      "f\nstructure\n3\n.Data\ninteger\n2\n1\nNA\n.Label\ncharacter\n3\na\nb\nc\nclass\ncharacter\n1\nfactor\n", 1));
  ASSERT_TRUE(ds);
  // The codes are 1 and NA, so the level count has to come from the three labels and not from the
  // highest code in use.
  EXPECT_EQ(ds->ColumnAt(1)->levelCount, 3);
  EXPECT_EQ(ds->ColumnAt(1)->labels, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SplusTextRead, RefusesWhatIsNoDataFrame) {
  // A valid column of one number. Cases built on it are refused for what stands around the column,
  // not for the column.
  const std::string column = "v\nnumeric\n1\n1\n";
  const struct {
    const char* what;
    std::string dump;
  } cases[] = {
      {"row names of mode integer", Frame(column, 1, "row.names\ninteger\n1\n1\nclass\ncharacter\n1\ndata.frame\n", 3)},
      {"another class", Frame(column, 1, "class\ncharacter\n1\nts\n")},
      {"two class names", Frame(column, 1, "class\ncharacter\n2\ndata.frame\nx\n")},
      {"not a structure", "obj\nlist\n1\n.Data\nlist\n1\n" + column},
      {"no components", "obj\nstructure\n0\n"},
      {"a column of an unknown mode", Frame("v\nweird\n1\n1\n", 1)},
      {"labels before codes beyond them",
       Frame("f\nstructure\n3\n.Label\ncharacter\n1\na\n.Data\ninteger\n1\n2\nclass\ncharacter\n1\nfactor\n", 1)},
      {"labels fewer than the highest code",
       Frame("f\nstructure\n3\n.Data\ninteger\n2\n1\n3\n.Label\ncharacter\n2\na\nb\nclass\ncharacter\n1\nfactor\n", 1)},
      {"codes not integer",
       Frame("f\nstructure\n2\n.Data\nnumeric\n1\n1\nclass\ncharacter\n1\nfactor\n", 1)},
      {"a count beyond the end", Frame("v\nnumeric\n1000000000\n1\n", 1)},
      {"a list count beyond the end", "obj\nstructure\n2000000000\n"},
      {"the dump ends inside an element", Frame(column, 2)},
      {"nested too deep", [] {
         // Each round opens a list of one element, which is the next list, so the nesting goes 100
         // levels below the outer structure.
         std::string s = "obj\nstructure\n1\n";
         for (int i = 0; i < 100; ++i) s += "x\nlist\n1\n";
         return s;
       }()},
  };
  for (const auto& c : cases) {
    TestState t;
    // The reader is called directly because Read turns an error into null and so loses the exit
    // code checked here. A new state for each case keeps the cases apart.
    const ReadResult result = ReadSplusTextDump(t.state, Bytes(c.dump, "t.sdd"));
    // This has to stop the test, since the next line reads through the result.
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->code, ExitCode::ReadFailed) << c.what;
  }
}

TEST(SplusTextRead, ColumnLimitWarnsOnceAndReadsOn) {
  TestState t;
  t.state.columnLimit = 1;
  // Columns b and c both lie above the limit of 1, yet one message is expected. Column b has two
  // values against the one of a.
  const auto ds = Read(Frame("a\nnumeric\n1\n1\nb\nnumeric\n2\n2\n3\nc\ncharacter\n1\nx\n", 3), t);
  ASSERT_TRUE(ds);
  EXPECT_EQ(t.messages.str(), "Warning Columns above 1 NOT transfered!\n");
  ASSERT_EQ(ds->ColumnCount(), 1);
  // The kept column has one value; the second row comes from b, which is read and counted although
  // it is dropped.
  EXPECT_EQ(ds->rowCount, 2);
}

// A data set of a text, a variate, a labelled factor with a missing code and a factor of
// bare codes.
DataSet& Mixed(TestState& t) {
  DataSet& ds = NewSheet(t, 3);
  DataColumn& name = Add(ds, ColumnKind::Text, "name");
  DataColumn& yield = Add(ds, ColumnKind::Variate, "yield");
  DataColumn& soil = Add(ds, ColumnKind::Factor, "soil");
  DataColumn& block = Add(ds, ColumnKind::Factor, "block");
  // Texts that are hard for a format of one value to a line: an apostrophe, a line break inside
  // the text, and an empty text.
  const char* names[] = {"O'Brien", "two\nlines", ""};
  for (std::size_t i = 0; i < 3; ++i) name.texts.Set(i, names[i]);
  // 0.1 + 0.2 needs 17 significant digits to come back unchanged, and 1e300 needs an exponent.
  yield.numbers = {0.1 + 0.2, kMissingValue, 1e300};
  soil.levelKind = LevelKind::TextLabels;
  soil.labels = {"clay", "sand"};
  soil.levelCount = 2;
  soil.numbers = {2, kMissingValue, 1};
  // This factor has a level count but no labels, so the writer must make labels from the level
  // numbers 1 to 3.
  block.levelCount = 3;
  block.numbers = {3, 1, 2};
  return ds;
}

// The target's file name without folder and extension becomes the name of the object:
// out/mydata.sdd opens the dump with "mydata".
std::string Write(TestState& t) { return WrittenBytes(WriteSplusDump, t.state, "out/mydata.sdd", FileType::SplusTextDump); }

TEST(SplusTextWrite, WritesTheDumpLineByLine) {
  TestState t;
  Mixed(t);
  // Missing values are N in numbers and codes alike, an empty text is an empty line that still
  // counts as an element, and a sheet without row names gets its row numbers as row.names.
  EXPECT_EQ(Write(t),
            "mydata\nstructure\n3\n.Data\nlist\n4\n"
            "name\ncharacter\n3\nO'Brien\ntwo lines\n\n"
            "yield\nnumeric\n3\n0.30000000000000004\nN\n1e+300\n"
            "soil\nstructure\n3\n.Data\ninteger\n3\n2\nN\n1\n.Label\ncharacter\n2\nclay\nsand\nclass\ncharacter\n1\nfactor\n"
            "block\nstructure\n3\n.Data\ninteger\n3\n3\n1\n2\n.Label\ncharacter\n3\n1\n2\n3\nclass\ncharacter\n1\nfactor\n"
            "row.names\ncharacter\n3\n1\n2\n3\n"
            "class\ncharacter\n1\ndata.frame\n");
  EXPECT_EQ(t.messages.str(), "Warning: Line breaks in texts of column name were written as blanks!\n");
}

// R's reading of a dump (foreign's data.restore): every double as written, texts whose line
// breaks became blanks, as the warning says.
TEST(SplusTextWrite, RReadsEveryDoubleBack) {
  if (!HaveR({"foreign"})) GTEST_SKIP() << "R with foreign is not installed (scripts/setup installs it)";
  TestState t;
  DataSet& ds = NewSheet(t, 4);
  DataColumn& x = Add(ds, ColumnKind::Variate, "x");
  // Doubles that a writer with fewer digits would change: two fractions of 16 to 17 digits, 2 to
  // the power 53, and a small negative number that needs an exponent.
  x.numbers = {3.141592653589793, 9007199254740992, 0.1 + 0.2, -3.1999999994258843e-07};
  DataColumn& note = Add(ds, ColumnKind::Text, "note");
  // A carriage return with its line feed counts as one line break: "crlf\r\nend" must give a
  // single blank.
  const char* notes[] = {"line one\nline two", "crlf\r\nend", "plain", ""};
  for (std::size_t i = 0; i < 4; ++i) note.texts.Set(i, notes[i]);
  TempFolder folder;
  WriteFile(folder / "mydata.sdd", Write(t));
  EXPECT_EQ(t.messages.str(), "Warning: Line breaks in texts of column note were written as blanks!\n");
  // The script prints the four numbers and then the four texts, one to a line, and the loops below
  // read them in that order. The format %.17g has enough digits to give any finite double back
  // exactly.
  const ProcessRun run = RunProcess(
      {"/usr/bin/Rscript", "-e",
       "suppressMessages(library(foreign)); e <- new.env();"
       "invisible(data.restore(commandArgs(TRUE)[1], print = FALSE, env = e));"
       "writeLines(c(sprintf('%.17g', e$mydata$x), e$mydata$note))",
       (folder / "mydata.sdd").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::istringstream lines(run.output);
  for (const double v : x.numbers) {
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(std::strtod(line.c_str(), nullptr), v) << line;
  }
  for (const char* expected : {"line one line two", "crlf end", "plain", ""}) {
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, expected);
  }
}

TEST(SplusTextWrite, ReadsBackEqual) {
  TestState t;
  Mixed(t);
  const std::string dump = Write(t);
  // A second state is needed because the first still holds the original, which the loop compares
  // with.
  TestState back;
  const auto ds = Read(dump, back);
  ASSERT_TRUE(ds);
  ASSERT_EQ(ds->ColumnCount(), 5);
  EXPECT_EQ(ds->ColumnAt(1)->name, "RowName");
  EXPECT_EQ(ds->ColumnAt(1)->texts[2], "3");
  const DataSet& original = *t.state.current;
  for (std::int32_t p = 1; p <= 4; ++p) {
    // The dump's row names are read as column 1, so column p of the original is column p + 1 here.
    const DataColumn &a = *original.ColumnAt(p), &b = *ds->ColumnAt(p + 1);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.kind, b.kind) << a.name;
    for (std::int64_t r = 0; r < 3; ++r) {
      // A line break inside a text would end the value's line: it is written as a blank.
      const std::string expected = p == 1 && r == 1 ? "two lines" : GetCellText(original, p, r).value();
      EXPECT_EQ(GetCellText(*ds, p + 1, r), expected) << a.name << " row " << r;
    }
  }
  // The original block factor has no labels. Its level numbers, written as labels, come back as
  // texts, so this column is checked apart from the cell comparison.
  EXPECT_EQ(ds->ColumnAt(5)->labels, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(SplusTextWrite, RefusesWhatItCannotWrite) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  ds.structureKind = StructureKind::SymmetricMatrix;
  MemorySink sink;
  EXPECT_FALSE(WriteSplusDump(t.state, ds, OutputTarget{"m.sdd", FileType::SplusTextDump}, sink));
  // Checked before the next two calls, whose own messages would be added to the same stream.
  EXPECT_EQ(t.messages.str(),
            "Error: In Writing SPlus File - can not export symmetric matrix to Splus data transport file!\n");
  // A sheet with no columns at all is refused too.
  EXPECT_FALSE(WriteSplusDump(t.state, NewSheet(t, 2), OutputTarget{"m.sdd", FileType::SplusTextDump}, sink));
  // Row names alone make no data frame.
  DataSet& labelsOnly = NewSheet(t, 2);
  Add(labelsOnly, ColumnKind::TextRowLabels, "RowName");
  EXPECT_FALSE(WriteSplusDump(t.state, labelsOnly, OutputTarget{"m.sdd", FileType::SplusTextDump}, sink));
}

TEST(SplusTextWrite, FullDiskIsAFailure) {
  TestState t;
  Mixed(t);
  EXPECT_FALSE(WritesOnAFullDisk(WriteSplusDump, t.state, FileType::SplusTextDump));
}

}  // namespace
}  // namespace tolvar::converter
