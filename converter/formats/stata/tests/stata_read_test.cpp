// The Stata reader: files of R's foreign package compared with what R's foreign reads, later
// releases of foreign and haven refused, the edge cases of the format in files made here, and
// damaged files.
#include "converter/formats/sas/tests/statistics_file_support.h"
#include "converter/formats/stata/stata_format.h"
#include "converter/formats/stata/tests/stata_file_builder.h"

#include <gtest/gtest.h>

namespace tolvar::converter::testing {
namespace {

struct StataRead {
  std::unique_ptr<TestState> t = std::make_unique<TestState>();
  ReadResult result;
  DataSet* ds = nullptr;
};

StataRead StataReadRead(const std::string& bytes, const std::string& options = "") {
  StataRead r;
  if (options == "/k") r.t->state.settings.trimTexts = false;
  if (options == "/u") r.t->state.settings.sortLabels = false;
  const ByteSource source{"test.dta", {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}};
  r.result = ReadStataFile(r.t->state, source);
  r.ds = r.t->state.current.get();
  return r;
}

const DataColumn& Column(const DataSet& ds, const std::string& name) {
  for (const auto& c : ds.columns)
    if (c->name == name) return *c;
  throw std::runtime_error("no column " + name);
}

// The variables of the format's edge cases, three rows.
StataFile EdgeFile(int release, bool big) {
  StataFile f;
  f.release = release;
  f.bigEndian = big;
  f.dataLabel = "Edge cases";
  f.variables = {Var('i', "count"),
                 Var('f', "ratio"),
                 Var('d', "big", "%10.0g", "", "Large values"),
                 Var(127 + 12, "word", "%12s"),
                 Var('b', "answer", "%8.0g", "yesno"),
                 Var('b', "other", "%8.0g", "nosuch"),
                 Var('l', "day", "%d")};
  const double p127 = std::ldexp(1.0, 127), p1023 = std::ldexp(1.0, 1023);
  f.rows = {{32767.0, p127, p1023, std::string("  x"), 1.0, 5.0, 0.0},
            {32766.0, 1.5, 1e150, std::string("a  b"), 0.0, 6.0, 1.0},
            {-5.0, -2.25, -0.125, std::string(""), 1.0, 5.0, 2147483647.0}};
  f.tables = {{"other", {{5, "five"}}}, {"YesNo", {{0, "no"}, {1, "yes"}}}};
  return f;
}

TEST(StataRead, EdgeCasesInEveryReleaseAndByteOrder) {
  const double missing = kMissingValue;
  for (int release : {104, 105, 108, 110}) {
    for (bool big : {false, true}) {
      SCOPED_TRACE(Sprintf("release %d, %s", release, big ? "big-endian" : "little-endian"));
      StataRead r = StataReadRead(EdgeFile(release, big).Bytes());
      ASSERT_FALSE(r.result) << r.result->message;
      const DataSet& ds = *r.ds;
      ASSERT_EQ(ds.rowCount, 3);
      ASSERT_EQ(ds.ColumnCount(), 7);
      EXPECT_EQ(ds.notes.at(0), "Edge cases");
      // The types' missing codes; 2^1023 is missing, a large double that is not stays.
      EXPECT_EQ(Column(ds, "count").numbers, (std::vector<double>{missing, 32766, -5}));
      EXPECT_EQ(Column(ds, "ratio").numbers, (std::vector<double>{missing, 1.5, -2.25}));
      EXPECT_EQ(Column(ds, "big").numbers, (std::vector<double>{missing, 1e150, -0.125}));
      EXPECT_EQ(Column(ds, "big").description, "Large values");
      const DataColumn& word = Column(ds, "word");
      EXPECT_EQ(word.kind, ColumnKind::Text);
      EXPECT_EQ(word.texts[0], "x");
      EXPECT_EQ(word.texts[1], "a b");
      EXPECT_EQ(word.texts[2], "");
      // A labelled variable whose labels name every value it holds: a factor of levels 0 and 1.
      const DataColumn& answer = Column(ds, "answer");
      ASSERT_EQ(answer.kind, ColumnKind::Factor);
      EXPECT_EQ(answer.levelKind, LevelKind::TextLabels);
      EXPECT_EQ(answer.labels, (std::vector<std::string>{"no", "yes"}));
      EXPECT_EQ(answer.numbers, (std::vector<double>{2, 1, 2}));
      // A label name no table has: the numbers stay.
      const DataColumn& other = Column(ds, "other");
      EXPECT_EQ(other.kind, ColumnKind::Variate);
      EXPECT_EQ(other.numbers, (std::vector<double>{5, 6, 5}));
      // "%d": days from 1 January 1960, as spreadsheet day numbers.
      const DataColumn& day = Column(ds, "day");
      EXPECT_EQ(day.displayFormat, DisplayFormat::Date);
      EXPECT_EQ(day.dateBase, 0);
      EXPECT_EQ(day.numbers[0], 21916);
      EXPECT_EQ(FormatDateText(day.numbers[0], {day.dateBase, 27}), "1960-01-01");
      EXPECT_EQ(FormatDateText(day.numbers[1], {day.dateBase, 27}), "1960-01-02");
      EXPECT_EQ(day.numbers[2], missing);
    }
  }
}

TEST(StataRead, BigEndianFileReadsAsItsLittleEndianTwin) {
  for (int release : {105, 108, 110}) {
    StataRead little = StataReadRead(EdgeFile(release, false).Bytes());
    StataRead big = StataReadRead(EdgeFile(release, true).Bytes());
    ASSERT_TRUE(little.ds && big.ds);
    EXPECT_EQ(OurTable(*little.ds), OurTable(*big.ds)) << release;
  }
}

TEST(StataRead, TrimmingAndLevelOrderFollowTheOptions) {
  StataRead kept = StataReadRead(EdgeFile(110, false).Bytes(), "/k");
  EXPECT_EQ(Column(*kept.ds, "word").texts[0], "  x");
  // Labelled levels are sorted whatever /u says (1 comes first); /u itself is left as it was.
  StataRead unsorted = StataReadRead(EdgeFile(110, false).Bytes(), "/u");
  EXPECT_EQ(Column(*unsorted.ds, "answer").labels, (std::vector<std::string>{"no", "yes"}));
  EXPECT_FALSE(unsorted.ds->settings.sortLabels);
}

// Labels that name some of the values only (as those of missing codes do) leave the numbers,
// and say what they drop.
TEST(StataRead, LabelsOfSomeValuesKeepTheNumbers) {
  StataFile f = EdgeFile(110, false);
  f.variables[5] = Var('b', "other", "%8.0g", "other");
  StataRead r = StataReadRead(f.Bytes());
  ASSERT_FALSE(r.result);
  const DataColumn& other = Column(*r.ds, "other");
  EXPECT_EQ(other.kind, ColumnKind::Variate);
  EXPECT_EQ(other.numbers, (std::vector<double>{5, 6, 5}));
  EXPECT_EQ(r.t->messages.str(),
            "Warning: Column other keeps its numbers, as its value labels do not name every value it holds; "
            "labels dropped: 5 \"five\"!\n");
}

TEST(StataRead, ColumnLimitKeepsTheFirstVariables) {
  TestState t;
  t.state.columnLimit = 2;
  const std::string bytes = EdgeFile(110, false).Bytes();
  ASSERT_FALSE(ReadStataFile(t.state, Bytes(bytes, "x.dta")));
  EXPECT_EQ(t.state.current->ColumnCount(), 2);
  EXPECT_NE(t.messages.str().find("Warning Columns above 2 NOT transfered!\n"), std::string::npos);
}

// Files the reader refuses, through the whole program: exit code 5 and the reason.
TEST(StataRead, RefusedFilesEndWithTheirReason) {
  const std::string good = EdgeFile(110, false).Bytes();
  const auto with = [&](std::size_t at, char byte) {
    std::string b = good;
    b[at] = byte;
    return b;
  };
  StataFile none = EdgeFile(110, false);
  none.observationCount = 0;
  const std::pair<std::string, std::string> cases[] = {
      {with(0, 111), "Error: Stata file release 111: unsupported version (releases 103 to 110 are read)!\n"},
      {with(0, 114), "Error: Stata file release 114: unsupported version (releases 103 to 110 are read)!\n"},
      {"<stata_dta><header><release>117</release><byteorder>LSF</byteorder></header>" + std::string(40, ' '),
       "Error: This Stata file is of release 117 or later: unsupported version (releases 103 to 110 are read)!\n"},
      {with(0, 107), "Error: Stata file release 107: unsupported version (releases 103 to 110 are read)!\n"},
      {none.Bytes(), "Error: Stata file holds 7 variables and 0 observations!\n"},
      {with(4 + 2 + 4 + 81 + 18, 'x'), "Error: Stata file has an unknown variable type 120!\n"},
      {good.substr(0, 200), "Error: Stata file ends inside its variable descriptions (byte 109)!\n"},
  };
  TempFolder folder;
  for (const auto& [bytes, message] : cases) {
    WriteFile(folder / "in.dta", bytes);
    const ConverterRun run = RunConverter({(folder / "in.dta").string(), (folder / "out.csv").string()}, folder.path());
    EXPECT_EQ(run.exitCode, 5) << message;
    EXPECT_EQ(run.messages.substr(0, message.size()), message);
  }
}

TEST(StataRead, BadLabelTablesStopTheLabelsCleanly) {
  // The first table is read; a bad second one stops there with its message.
  const auto withSecond = [](const std::string& second) {
    StataFile f = EdgeFile(110, false);
    f.tables = {{"yesno", {{0, "no"}, {1, "yes"}}}};
    return f.Bytes() + second;
  };
  const auto le32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  const std::string name(36, '\0');
  const std::pair<std::string, std::string> cases[] = {
      {le32(5823713), "Error: Illegal label table in Stata file!\n"},
      {le32(0x80000000u), "Error: Illegal label table in Stata file!\n"},
      {le32(16) + name + le32(0) + le32(0) + le32(0) + le32(0), "Error: Illegal number of labels in Stata file!\n"},
      {le32(16) + name + le32(70000) + le32(0) + le32(0) + le32(0), "Error: Illegal number of labels in Stata file!\n"},
      // A label's offset outside the text, and a count larger than the table.
      {le32(17) + name + le32(1) + le32(2) + le32(7) + le32(1) + "a", "Error: Illegal label table in Stata file!\n"},
      {le32(17) + name + le32(100) + le32(2) + le32(0) + le32(1) + "a", "Error: Illegal label table in Stata file!\n"},
      // A table cut short by the end of the file: said, the tables before are kept.
      {le32(400) + name + le32(1),
       "Warning: Stata file test.dta ends inside a value label table: the value labels of column other are lost!\n"},
  };
  for (const auto& [second, message] : cases) {
    StataRead r = StataReadRead(withSecond(second));
    ASSERT_FALSE(r.result);
    EXPECT_EQ(r.t->messages.str(), message);
    EXPECT_EQ(Column(*r.ds, "answer").labels, (std::vector<std::string>{"no", "yes"}));
  }
}

TEST(StataRead, EveryTruncationReadsOrFailsCleanly) {
  for (int release : {104, 108, 110}) {
    const std::string whole = EdgeFile(release, release == 108).Bytes();
    for (std::size_t n = 0; n < whole.size(); ++n) {
      StataRead r = StataReadRead(whole.substr(0, n));
      if (!r.result) {
        ASSERT_NE(r.ds, nullptr);
        EXPECT_GE(r.ds->rowCount, 1);
      }
    }
  }
  // Cut among the observations: the observations present are kept, with a warning.
  const std::string whole = EdgeFile(110, false).Bytes();
  StataRead r = StataReadRead(whole.substr(0, whole.find("YesNo") - 36 - 4 - 2 * 31));
  ASSERT_FALSE(r.result);
  EXPECT_EQ(r.ds->rowCount, 1);
  EXPECT_NE(r.t->messages.str().find("Warning: Stata file ends after 1 of its 3 observations!\n"), std::string::npos);
}

// R's foreign package writes releases 108 (version 6) and 110 (version 7), read as R reads
// them; the later releases that foreign (113, 114) and haven (115, 119) write, and the file
// that haven installs (118), are refused with their release. One R run writes them all.
// A text keeps 90 characters, not bytes: a column whose texts lose more than blanks says so
// once.
TEST(StataRead, TextsCutTo90CharactersAreSaidByColumn) {
  std::string euros;
  for (int i = 0; i < 40; ++i) euros += "\xE2\x82\xAC";
  StataFile f;
  f.release = 110;
  f.variables = {Var(127 + 120, "note", "%120s"), Var(127 + 100, "padded", "%100s")};
  f.rows = {{euros, std::string(90, 'p') + "          "}, {std::string(95, 'n'), std::string("short")}};
  StataRead r = StataReadRead(f.Bytes(), "/k");
  ASSERT_FALSE(r.result);
  EXPECT_EQ(Column(*r.ds, "note").texts[0], euros);
  EXPECT_EQ(Column(*r.ds, "note").texts[1], std::string(90, 'n'));
  EXPECT_EQ(Column(*r.ds, "padded").texts[0], std::string(90, 'p'));
  EXPECT_EQ(r.t->messages.str(), "Warning: Texts of column note longer than 90 characters were cut!\n");
}

TEST(StataRead, FilesWrittenByRReadAsRReadsThem) {
  if (!HaveR({"foreign", "haven"}))
    GTEST_SKIP() << "needs R with foreign and haven (r-cran-foreign, r-cran-haven); scripts/setup installs them";
  TempFolder folder;
  const std::string script = R"(
    suppressMessages({ library(foreign); library(haven) })
    d <- data.frame(
      id = 1:6,
      score = c(1.5, -2.25, NA, 1e10, 0.1, 3),
      small = c(1L, NA, 3L, -4L, 100L, 0L),
      word = c("alpha", "  beta", " ", "gamma delta", "x", iconv("caf\u00e9", "UTF-8", "latin1")),
      grade = factor(c("low", "high", NA, "mid", "low", "high"), levels = c("low", "mid", "high")),
      when = as.Date(c("1960-01-01", "2026-12-13", NA, "1899-12-31", "2000-02-29", "1582-10-15")),
      stringsAsFactors = FALSE)
    attr(d, "var.labels") <- c("Identifier", "A score", "Small numbers", "Some words", "Grade", "Day")
    for (v in c(6, 7, 8, 10)) write.dta(d, paste0("foreign_", v, ".dta"), version = v, convert.dates = TRUE)
    for (v in c(12, 15)) write_dta(d, paste0("haven_", v, ".dta"), version = v))";
  const ProcessRun made = RunProcess({"/usr/bin/Rscript", "-e", script}, folder.path(), true);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  for (const auto& [name, release] : {std::pair{"foreign_6.dta", 108}, std::pair{"foreign_7.dta", 110}}) {
    const std::filesystem::path file = folder / name;
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    ASSERT_EQ(bytes.at(0), release);
    const std::optional<Table> reference = ReferenceTable("dta", file);
    ASSERT_TRUE(reference);
    TestState t;
    ASSERT_FALSE(ReadStataFile(t.state, Source(bytes, file.string())));
    ExpectSameAsReference(t.state, *t.state.current, *reference, true, name);
  }
  const std::pair<std::filesystem::path, std::string> refused[] = {
      {folder / "foreign_8.dta", "Error: Stata file release 113: unsupported version"},
      {folder / "foreign_10.dta", "Error: Stata file release 114: unsupported version"},
      {folder / "haven_12.dta", "Error: Stata file release 115: unsupported version"},
      {folder / "haven_15.dta", "Error: This Stata file is of release 117 or later: unsupported version"},
      {"/usr/lib/R/site-library/haven/examples/iris.dta",
       "Error: This Stata file is of release 117 or later: unsupported version"},
  };
  for (const auto& [file, message] : refused) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const ConverterRun run = RunConverter({file.string(), (folder / "out.csv").string()}, folder.path());
    EXPECT_EQ(run.exitCode, 5) << file;
    EXPECT_EQ(run.messages.substr(0, message.size()), message) << file;
  }
}

// Files that R's foreign package writes, cut inside their value label tables: the file
// converts, the labels of every column whose table was lost go with a warning that names the
// file and the columns, and the values stay.
TEST(StataRead, FilesCutInTheirLabelTablesSayWhatWasLost) {
  if (!HaveR({"foreign"})) GTEST_SKIP() << "needs R with foreign (r-cran-foreign); scripts/setup installs it";
  TempFolder folder;
  const std::string script = R"(
    suppressMessages(library(foreign))
    d <- data.frame(id = 1:3, grade = factor(c("low", "high", "mid"), levels = c("low", "mid", "high")),
                    sex = factor(c("f", "m", "f")))
    write.dta(d, "labels_6.dta", version = 6)
    write.dta(d, "labels_7.dta", version = 7))";
  const ProcessRun made = RunProcess({"/usr/bin/Rscript", "-e", script}, folder.path(), true);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const std::string intact = "id,grade!,sex!\r\n1,low,f\r\n2,high,m\r\n3,mid,f\r\n",
                    sexLost = "id,grade!,sex\r\n1,low,1\r\n2,high,2\r\n3,mid,1\r\n",
                    bothLost = "id,grade,sex\r\n1,1,1\r\n2,3,2\r\n3,2,1\r\n";
  for (const auto& [name, nameField] :
       {std::pair{"labels_6.dta", std::size_t{9}}, std::pair{"labels_7.dta", std::size_t{33}}}) {
    const std::string whole = ReadFile(folder / name);
    // The tables are grade's, then sex's, each its length, its name and its body.
    const std::size_t grade = whole.rfind("grade") - 4, sex = whole.rfind("sex") - 4;
    const std::filesystem::path in = folder / ("cut_" + std::string(name));
    const std::string said = "Warning: Stata file " + in.string() + " ends inside ";
    const struct {
      std::size_t size;
      std::string message;  // after `said`
      std::string csv;
    } cuts[] = {
        {whole.size(), "", intact},
        {whole.size() - 1, "its value label table sex: the value labels of column sex are lost!\n", sexLost},
        {sex + 4 + nameField + 3 + 6, "its value label table sex: the value labels of column sex are lost!\n", sexLost},
        {sex + 6, "a value label table: the value labels of column sex are lost!\n", sexLost},
        {sex + 2, "a value label table: the value labels of column sex are lost!\n", sexLost},
        {grade + 4 + nameField + 3 + 10,
         "its value label table grade: the value labels of columns grade, sex are lost!\n", bothLost},
    };
    for (const auto& cut : cuts) {
      SCOPED_TRACE(std::string(name) + " cut to " + std::to_string(cut.size) + " bytes");
      WriteFile(in, whole.substr(0, cut.size));
      const ConverterRun run = RunConverter({in.string(), (folder / "out.csv").string()}, folder.path());
      EXPECT_EQ(run.exitCode, 0) << run.messages;
      EXPECT_EQ(run.messages, cut.message.empty()
                                  ? " 3 records transferred.\n"
                                  : said + cut.message +
                                        " 3 records transferred.\n Text Conversion Warnings are given in file: "
                                        "TxtToNum.ERR!\n");
      EXPECT_EQ(ReadFile(folder / "out.csv"), cut.csv);
    }
  }
}

}  // namespace
}  // namespace tolvar::converter::testing
