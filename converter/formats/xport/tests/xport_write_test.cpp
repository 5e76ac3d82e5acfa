// The SAS transport writer: the records it writes, the member and variable names, the kind
// mapping, and its files read back by our reader, R (haven and foreign) and pandas.
#include "converter/core/tests/test_support.h"
#include "converter/formats/sas/tests/statistics_file_support.h"
#include "converter/formats/testing/block_writer_support.h"
#include "converter/formats/xport/xport_format.h"

#include <gtest/gtest.h>

namespace tolvar::converter::testing {
namespace {

using testing::M;

double Day(int d, int m, int y) { return DayNumberFromDate(d, m, y, 0, M); }

// A data set of every kind the writer maps, four rows.
DataSet& Sample(TestState& t) {
  DataSet& ds = NewSheet(t, 4);
  DataColumn& a = Add(ds, ColumnKind::Variate, "Height_1990");
  a.numbers = {1, -1, M, 1e-80};
  a.decimals = 2;
  a.description = "Height in 1990";
  DataColumn& b = Add(ds, ColumnKind::Variate, "Height_1991");
  b.numbers = {1e80, 0.5, 1e70, -123456.75};
  DataColumn& grade = Add(ds, ColumnKind::Factor, "Grade");
  grade.levelKind = LevelKind::TextLabels;
  grade.labels = {"abc", "defg"};
  grade.levelCount = 2;
  grade.numbers = {1, 2, M, 1};
  DataColumn& level = Add(ds, ColumnKind::Factor, "Level");
  level.levelKind = LevelKind::LevelValues;
  level.levelValues = {10, 20.5};
  level.levelCount = 2;
  level.numbers = {2, 1, 1, M};
  DataColumn& code = Add(ds, ColumnKind::Factor, "Code");
  code.levelCount = 3;
  code.numbers = {3, M, 1, 2};
  DataColumn& name = Add(ds, ColumnKind::Text, "%Name");
  for (std::size_t r = 0; r < 4; ++r) name.texts.Set(r, std::vector<std::string>{"a", "caf\xC3\xA9", "", "dddd"}[r]);
  DataColumn& day = Add(ds, ColumnKind::Variate, "Day");
  day.displayFormat = DisplayFormat::Date;
  day.dateLayout = 1;
  day.numbers = {Day(2, 1, 1960), Day(13, 12, 2026), M, Day(15, 3, 1899)};
  return ds;
}

std::string Written(TestState& t, DataSet& ds, const std::string& path = "/some/folder/survey.data.tpt") {
  MemorySink sink;
  EXPECT_TRUE(WriteSasTransportFile(t.state, ds, OutputTarget{path, FileType::SasTransport}, sink));
  EXPECT_TRUE(sink.Close());
  return sink.data();
}

std::string Namestr(const std::string& file, std::size_t i) { return file.substr(8 * 80 + 140 * i, 140); }
int Be16At(const std::string& s, std::size_t at) {
  return static_cast<unsigned char>(s[at]) << 8 | static_cast<unsigned char>(s[at + 1]);
}

TEST(XportWrite, RecordsNamesAndKinds) {
  TestState t;
  const std::string file = Written(t, Sample(t));
  ASSERT_EQ(file.size() % 80, 0u);
  EXPECT_EQ(file.substr(0, 80), "HEADER RECORD*******LIBRARY HEADER RECORD!!!!!!!000000000000000000000000000000  ");
  EXPECT_EQ(file.substr(80, 38), "SAS     SAS     SASLIB  6.12    WIN_NT");
  // The member is named after the output file, not the input.
  EXPECT_EQ(file.substr(5 * 80, 24), "SAS     survey__SASDATA ");
  EXPECT_EQ(file.substr(7 * 80, 58), "HEADER RECORD*******NAMESTR HEADER RECORD!!!!!!!0000000007");
  // Names cut to 8 characters stay distinct; "%" is no SAS name character.
  const std::vector<std::string> names = {"Height_1", "Height_2", "Grade   ", "Level   ", "Code    ", "_Name   ",
                                          "Day     "};
  const std::vector<int> types = {1, 1, 2, 1, 1, 2, 1}, lengths = {8, 8, 4, 8, 8, 4, 8};
  std::size_t position = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string n = Namestr(file, i);
    EXPECT_EQ(n.substr(8, 8), names[i]);
    EXPECT_EQ(Be16At(n, 0), types[i]) << names[i];
    EXPECT_EQ(Be16At(n, 4), lengths[i]) << names[i];
    EXPECT_EQ(Be16At(n, 6), static_cast<int>(i + 1));
    EXPECT_EQ(Be16At(n, 86), static_cast<int>(position)) << names[i];
    position += static_cast<std::size_t>(lengths[i]);
  }
  EXPECT_EQ(Namestr(file, 0).substr(16, 40), "Height in 1990" + std::string(26, ' '));
  EXPECT_EQ(Be16At(Namestr(file, 0), 66), 2);  // the decimals
  EXPECT_EQ(Namestr(file, 6).substr(56, 8), "DATE    ");
  EXPECT_EQ(Be16At(Namestr(file, 6), 64), 9);
  // 7 NAMESTRs of 140 bytes: 980 bytes, padded to 1040.
  EXPECT_EQ(file.substr(8 * 80 + 980, 60), std::string(60, ' '));
  EXPECT_EQ(file.substr(8 * 80 + 1040, 28), "HEADER RECORD*******OBS     ");
  // The first observation: 1 as IBM floating point, 2 January 1960 as the SAS date 1.
  const std::string first = file.substr(8 * 80 + 1040 + 80, 48);
  EXPECT_EQ(first.substr(0, 8), std::string("\x41\x10\0\0\0\0\0\0", 8));
  EXPECT_EQ(first.substr(16, 4), "abc ");
  EXPECT_EQ(first.substr(40, 8), std::string("\x41\x10\0\0\0\0\0\0", 8));
  // Names other than the column's cut to 8, and numbers beyond IBM floating point, said per column.
  EXPECT_EQ(t.messages.str(),
            "Warning: 1 values of column Height_1990 too close to 0 for a SAS transport file were written as 0!\n"
            "Warning: Column Height_1991 is named Height_2 in the SAS transport file, whose names hold at most 8 "
            "letters, digits or \"_\"!\n"
            "Warning: 1 values of column Height_1991 too large for a SAS transport file were written as missing!\n"
            "Warning: Column %Name is named _Name in the SAS transport file, whose names hold at most 8 letters, "
            "digits or \"_\"!\n");
}

// Texts, labels and descriptions with characters Windows-1252 cannot hold (the C1 controls,
// whose bytes it leaves unassigned, too) are written with "?" and said once per column; the
// names made unique are the dBase writer's rule at 8, and said as it says them.
TEST(XportWrite, CharactersOutsideTheCodePageAreSaid) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  DataColumn& text = Add(ds, ColumnKind::Text, "measurement_text");
  text.texts.Set(0, "\xCE\xA9mega");
  text.texts.Set(1, "pl\xC2\x90" "ain");
  DataColumn& kind = Add(ds, ColumnKind::Factor, "measurement_kind");
  kind.levelKind = LevelKind::TextLabels;
  kind.labels = {"\xE2\x86\x92 up", "down"};
  kind.levelCount = 2;
  kind.numbers = {1, 2};
  kind.description = "Richtung \xE2\x86\x91";
  const std::string file = Written(t, ds);
  EXPECT_EQ(Namestr(file, 0).substr(8, 8), "measurem");
  EXPECT_EQ(Namestr(file, 1).substr(8, 8), "measure2");
  EXPECT_EQ(Namestr(file, 1).substr(16, 10), "Richtung ?");
  EXPECT_EQ(t.messages.str(),
            "Warning: Column descriptions with characters that a SAS transport file cannot hold (such as "
            "\"\xE2\x86\x91\") were written with \"?\" in their place!\n"
            "Warning: Texts of column measurement_text with characters that a SAS transport file cannot hold (such "
            "as \"\xCE\xA9\") were written with \"?\" in their place!\n"
            "Warning: Column measurement_kind is named measure2 in the SAS transport file, whose names hold at most 8 "
            "letters, digits or \"_\"!\n"
            "Warning: Texts of column measurement_kind with characters that a SAS transport file cannot hold (such "
            "as \"\xE2\x86\x92\") were written with \"?\" in their place!\n");
  TestState back;
  ASSERT_FALSE(ReadSasTransportFile(back.state, Bytes(file, "survey.tpt")));
  EXPECT_EQ(back.state.current->columns[1]->texts[0], "?mega");
  EXPECT_EQ(back.state.current->columns[1]->texts[1], "pl?ain");
  EXPECT_EQ(back.state.current->columns[2]->texts[0], "? up");
}

TEST(XportWrite, MemberNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"/data/survey.tpt", "survey__"}, {"/data/.tpt", "MORVASK "}, {"C:\\DATA\\SURVEY.TPT", "CXXDATAX"},
      {"a b-c.tpt", "a_bXc___"},        {"/data/longer_than_eight.tpt", "longer_t"}};
  for (auto [path, member] : cases) {
    TestState t;
    EXPECT_EQ(Written(t, Sample(t), path).substr(5 * 80 + 8, 8), member) << path;
  }
}

TEST(XportWrite, ReadsBackAsWritten) {
  TestState t;
  const std::string file = Written(t, Sample(t));
  TestState back;
  ASSERT_FALSE(ReadSasTransportFile(back.state, Bytes(file, "survey.tpt")));
  const DataSet& ds = *back.state.current;
  ASSERT_EQ(ds.rowCount, 4);
  EXPECT_EQ(ds.columns[1]->numbers, (std::vector<double>{1, -1, M, 0}));
  EXPECT_EQ(ds.columns[1]->decimals, 2);
  EXPECT_EQ(ds.columns[2]->numbers, (std::vector<double>{M, 0.5, 1e70, -123456.75}));
  EXPECT_EQ(ds.columns[3]->texts[1], "defg");
  EXPECT_EQ(ds.columns[4]->numbers, (std::vector<double>{20.5, 10, 10, M}));
  EXPECT_EQ(ds.columns[5]->numbers, (std::vector<double>{3, M, 1, 2}));
  EXPECT_EQ(ds.columns[6]->texts[1], "caf\xC3\xA9");
  EXPECT_EQ(ds.columns[7]->numbers, (std::vector<double>{Day(2, 1, 1960), Day(13, 12, 2026), M, Day(15, 3, 1899)}));
}

TEST(XportWrite, TimesAndDateTimes) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  DataColumn& stamp = Add(ds, ColumnKind::Variate, "Stamp");
  stamp.displayFormat = DisplayFormat::Date;
  stamp.dateLayout = 34;
  stamp.numbers = {DayCount(13, 12, 2026) - kSpreadsheetDayOffset + 0.5, 21916.25};
  DataColumn& clock = Add(ds, ColumnKind::Variate, "Clock");
  clock.displayFormat = DisplayFormat::Date;
  clock.dateLayout = 36;
  clock.numbers = {0.5, 0.75};
  const std::string file = Written(t, ds);
  EXPECT_EQ(Namestr(file, 0).substr(56, 8), "DATETIME");
  EXPECT_EQ(Namestr(file, 1).substr(56, 8), "TIME    ");
  TestState back;
  ASSERT_FALSE(ReadSasTransportFile(back.state, Bytes(file, "t.tpt")));
  const DataSet& r = *back.state.current;
  EXPECT_EQ(OurCell(*r.columns[1], 0, M), "2026-12-13 12:00:00");
  EXPECT_EQ(OurCell(*r.columns[1], 1, M), "1960-01-01 06:00:00");
  EXPECT_EQ(OurCell(*r.columns[2], 1, M), "18:00:00");
}

// Written in blocks of two rows, the file is the one written whole: the longest text and the
// one time with a day (which makes the column's format DATETIME) come in the last block.
TEST(XportWrite, BlocksGiveTheWholeFile) {
  const auto sheet = [](TestState& t, std::size_t first, std::size_t rows) -> DataSet& {
    const std::vector<std::string> texts = {"a", "bb", "", "a longer text"};
    const std::vector<double> times = {0.25, M, 0.5, 40000.5};
    DataSet& ds = NewSheet(t, static_cast<std::int32_t>(rows));
    DataColumn& text = Add(ds, ColumnKind::Text, "Note");
    DataColumn& clock = Add(ds, ColumnKind::Variate, "Clock");
    clock.displayFormat = DisplayFormat::Date;
    clock.dateLayout = 36;
    for (std::size_t r = 0; r < rows; ++r) {
      text.texts.Set(r, texts[first + r]);
      clock.numbers[r] = times[first + r];
    }
    return ds;
  };
  TestState whole;
  const std::string expected = Written(whole, sheet(whole, 0, 4));
  EXPECT_EQ(Namestr(expected, 1).substr(56, 8), "DATETIME");

  TestState t, second;
  const DataSet& a = sheet(t, 0, 2);
  const DataSet& b = sheet(second, 2, 2);
  const std::optional<std::string> blocks =
      WrittenInBlocks(OpenSasTransportBlocks, t.state, {"/some/folder/survey.data.tpt", FileType::SasTransport},
                      {&a, &b}, {&a, &b});
  ASSERT_TRUE(blocks);
  // The records before the names hold the time the file was written.
  ASSERT_EQ(blocks->size(), expected.size());
  EXPECT_EQ(blocks->substr(7 * 80), expected.substr(7 * 80));
  EXPECT_EQ(t.messages.str(), whole.messages.str());
}

// Date-times are SAS seconds to the nearest millisecond: a day fraction seldom is a whole
// number of them, and readers that cut the fraction would show 08:00:00 as 07:59:59; the
// milliseconds a time has are kept.
TEST(XportWrite, DateTimesAreSecondsToTheMillisecond) {
  const struct {
    double day;
    double seconds;  // from 1 January 1960
  } cases[] = {
      {Day(1, 1, 1900) + 8.0 / 24, -1893340800},
      {Day(4, 7, 2010) + (18 * 60 + 20) / 1440.0, 1593886800},
      {Day(4, 7, 2010) + (18 * 60 + 20) / 1440.0 - 1e-11, 1593886800},
      {Day(1, 1, 1960) + 0.4 / 86400, 0.4},
      {Day(1, 1, 1960) - 0.6 / 86400, -0.6},
      {Day(1, 1, 1960) + 86399.999 / 86400, 86399.999},
  };
  TestState t;
  DataSet& ds = NewSheet(t, static_cast<std::int32_t>(std::size(cases)));
  DataColumn& stamp = Add(ds, ColumnKind::Variate, "Stamp");
  stamp.displayFormat = DisplayFormat::Date;
  stamp.dateLayout = 34;
  stamp.numbers.clear();
  for (const auto& c : cases) stamp.numbers.push_back(c.day);
  const std::string file = Written(t, ds);
  const std::size_t observations = 8 * 80 + 160 + 80;  // headers, one NAMESTR padded, OBS header
  for (std::size_t r = 0; r < std::size(cases); ++r) {
    xport::IbmBytes field;
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(observations + 8 * r), 8, field.begin());
    EXPECT_EQ(xport::XportToIeee(field), cases[r].seconds) << r;
  }
}

// What pandas' read_sas prints of a transport file: names, then the rows (numbers with 17
// digits, "NA" for missing, texts as Windows-1252).
std::optional<Table> PandasTable(const std::filesystem::path& file) {
  const char* script = R"(
import math, sys
import pandas as pd
d = pd.read_sas(sys.argv[1], format="xport", encoding="cp1252")
print("\t".join(d.columns))
for row in d.itertuples(index=False):
    print("\t".join("NA" if isinstance(v, float) and math.isnan(v) else ("%.17g" % v if isinstance(v, float) else str(v)) for v in row))
)";
  const ProcessRun run = RunProcess({"/usr/bin/python3", "-c", script, file.string()});
  if (run.exitCode != 0) return std::nullopt;
  return SplitTable(run.output);
}

TEST(XportWrite, OtherProgramsReadOurFiles) {
  if (!HavePythonModule("pandas") || !HaveR({"haven", "foreign"}))
    GTEST_SKIP() << "needs python3-pandas and R with haven and foreign; scripts/setup installs them";
  TestState t;
  TempFolder folder;
  WriteFile(folder / "survey.tpt", Written(t, Sample(t)));
  // The numbers as SAS holds them: the day 2 January 1960 is 1, a day before 1900 negative.
  const Table raw = {{"Height_1", "Height_2", "Grade", "Level", "Code", "_Name", "Day"},
                     {"1", "NA", "abc", "20.5", "3", "a", "1"},
                     {"-1", "0.5", "defg", "10", "NA", "caf\xC3\xA9", "24453"},
                     {"NA", "1.0000000000000001e+70", "", "10", "1", "", "NA"},
                     {"0", "-123456.75", "abc", "NA", "2", "dddd", "-22206"}};
  std::optional<Table> pandas = PandasTable(folder / "survey.tpt");
  ASSERT_TRUE(pandas);
  // pandas (1.5) reads the eight zero bytes of 0 as 2^-260, the smallest IBM value.
  for (auto& row : *pandas)
    for (std::string& cell : row)
      if (cell == "5.3976053469340279e-79") cell = "0";
  EXPECT_EQ(*pandas, raw);
  const std::optional<Table> foreign = ReferenceTable("xptf", folder / "survey.tpt");
  ASSERT_TRUE(foreign);
  Table withoutLabels = *foreign;
  withoutLabels.erase(withoutLabels.begin() + 1);
  EXPECT_EQ(withoutLabels[0][5], "X_Name");  // R makes the name valid in R
  withoutLabels[0][5] = "_Name";
  EXPECT_EQ(withoutLabels, raw);
  // haven shows the date format as dates, as our reader does.
  const std::optional<Table> haven = ReferenceTable("xpt", folder / "survey.tpt");
  ASSERT_TRUE(haven);
  TestState back;
  ASSERT_FALSE(ReadSasTransportFile(back.state, Bytes(ReadFile(folder / "survey.tpt"), "survey.tpt")));
  ExpectSameAsReference(back.state, *back.state.current, *haven, false, "survey.tpt");
}

// A file read again after the survey with other columns (it changed in between) is not written.
TEST(XportWrite, FileChangedAfterTheSurveyIsNotWritten) {
  TestState t, again;
  DataSet& surveyed = NewSheet(t, 1);
  Add(surveyed, ColumnKind::Text, "a");
  DataSet& read = NewSheet(again, 2);
  Add(read, ColumnKind::Text, "a");
  Add(read, ColumnKind::Text, "b");
  EXPECT_FALSE(WrittenInBlocks(OpenSasTransportBlocks, t.state, {"t.tpt", FileType::SasTransport}, {&surveyed}, {&read}));
}

}  // namespace
}  // namespace tolvar::converter::testing
