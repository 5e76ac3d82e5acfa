// ARFF files: the date layouts of ParseDateText, the reader's header and row rules (nominal,
// date, sparse and quoted values, comments, short rows), the writer's exact header and
// quoting, and writer → reader round trips, through our reader and through liac-arff.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/row_stream.h"
#include "converter/core/state.h"
#include "converter/core/tests/test_support.h"
#include "converter/core/text_format.h"
#include "converter/formats/arff/arff_format.h"
#include "converter/formats/arff/tests/writer_test_support.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/testing/block_writer_support.h"

#include <gtest/gtest.h>

namespace tolvar::converter {
namespace {

using namespace testing;

double Day(int d, int m, int y) { return DayNumberFromDate(d, m, y, 1, kMissingValue); }

TEST(ArffDates, ParseDateTextByLayout) {
  const ConverterSettings settings;
  const struct {
    std::int32_t layout;
    const char* text;
    double expected;
  } cases[] = {
      {1, "03/02/01", Day(3, 2, 1901)},        {2, "3-2-2001", Day(3, 2, 2001)},
      {4, "3.2.2001", Day(3, 2, 2001)},        {6, "03022001", Day(3, 2, 2001)},
      {8, "03Feb2001", Day(3, 2, 2001)},       {10, "03-feb-2001", Day(3, 2, 2001)},
      {12, "3FEB2001", Day(3, 2, 2001)},       {14, "3-Feb-2001", Day(3, 2, 2001)},
      {16, "3-February-2001", Day(3, 2, 2001)}, {17, "010203", Day(3, 2, 1901)},
      {18, "20010203", Day(3, 2, 2001)},       {19, "01-02-03", Day(3, 2, 1901)},
      {20, "2001-02-03", Day(3, 2, 2001)},     {22, "02032001", Day(3, 2, 2001)},
      {24, "02/03/2001", Day(3, 2, 2001)},     {26, "Feb-03-2001", Day(3, 2, 2001)},
      {28, "Saturday, 3rd February 2001", Day(3, 2, 2001)},
      {32, "2001", Day(1, 1, 2001)},
      {34, "2001-02-03 14:05:06", Day(3, 2, 2001) + ((6.0 / 60 + 5) / 60 + 14) / 24},
      {34, "2001-02-03T12:00:00", Day(3, 2, 2001) + 0.5},
      {36, "06:00:00", 0.25},                  {39, "43200", 0.5},
      {1, "", kMissingValue},                  {1, "*", kMissingValue},
  };
  for (const auto& c : cases) {
    const arff::ParsedDate v = arff::ParseDateText(c.text, 1, c.layout, kMissingValue, settings);
    ASSERT_TRUE(v.value) << c.layout << " " << c.text;
    EXPECT_NEAR(*v.value, c.expected, 1e-9) << c.layout << " " << c.text;
    EXPECT_FALSE(v.outsideLayout) << c.layout << " " << c.text;
  }
  for (const char* text : {"abc", "-5", "/1/2", "31/02/2001", "1/2"})
    EXPECT_FALSE(arff::ParseDateText(text, 1, 1, kMissingValue, settings).value) << text;
  EXPECT_EQ(arff::DateLayoutName(20), std::string("yyyy-mm-dd"));
  EXPECT_EQ(arff::DateLayoutForFormat("yyyy-MM-dd HH:mm:ss"), 34);
  EXPECT_EQ(arff::DateLayoutForFormat("dd.MM.yyyy"), 2);
  EXPECT_EQ(arff::DateLayoutForFormat("YYYY"), 32);
  EXPECT_EQ(arff::DateLayoutForFormat("yyyy-MM-dd'T'HH:mm:ss"), 34);
  EXPECT_EQ(arff::MonthFromAbbreviation("feb", settings), 2);
  EXPECT_EQ(arff::MonthFromAbbreviation("Ju", settings), 6);
  EXPECT_EQ(arff::MonthFromAbbreviation("xyz", settings), 0);
  EXPECT_EQ(arff::MonthFromName("Sept", settings), 9);
}

// A day, month or year out of range in a text that the layout reads is an impossible day:
// no date. Only a text that the layout cannot read (a field without digits, or digits it
// passes over) is read as day/month/year, or a plain number as a day number, and is marked.
TEST(ArffDates, ImpossibleDaysAreNoDatesAndOnlyTextsOutsideTheLayoutAreReadOtherwise) {
  const ConverterSettings settings;
  const std::optional<double> none;
  const struct {
    std::int32_t layout;
    const char* text;
    std::optional<double> expected;
    bool outsideLayout;
  } cases[] = {
      // Read by the layout, one field out of range.
      {20, "2024-01-32", none, false},             {20, "2024-01-99", none, false},
      {20, "2024-13-05", none, false},             {20, "2024-00-05", none, false},
      {20, "2024-1-32", none, false},              {34, "2024-01-32 10:00:00", none, false},
      {34, "2024-01-99T08:30:00", none, false},    {2, "32-01-2024", none, false},
      {18, "20240132", none, false},               {10, "32-Jan-2024", none, false},
      {28, "Monday, 32nd January 2024", none, false},
      // Texts that the layout cannot read.
      {18, "3/2/2001", Day(3, 2, 2001), true},     {34, "3/2/2001 10:00", Day(3, 2, 2001) + 10.0 / 24, true},
      {20, "12/03/2024", Day(12, 3, 2024), true},  {1, "400", 400, true},
      {20, "2024/1/32", none, false},              {4, "3 March 2001", none, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.layout) + " " + c.text);
    const arff::ParsedDate v = arff::ParseDateText(c.text, 1, c.layout, kMissingValue, settings);
    EXPECT_EQ(v.value.has_value(), c.expected.has_value());
    if (v.value && c.expected) {
      EXPECT_NEAR(*v.value, *c.expected, 1e-9);
    }
    EXPECT_EQ(v.outsideLayout, c.outsideLayout);
  }
}

std::unique_ptr<DataSet> Read(const std::string& text, TestState& t) {
  const ReadResult result = ReadArffFile(t.state, Bytes(text, "t.arff"));
  if (result) {
    t.state.Print(result->message);
    return nullptr;
  }
  return std::move(t.state.current);
}

TEST(ArffRead, HeaderRowsAndValues) {
  TestState t;
  const auto ds = Read(
      "% Crop trial\r\n%\r\n% second note\r\n@relation 'trial one'\r\n"
      "@attribute sex {male, female}\n@ATTRIBUTE 'plot name' string\n@attribute n INTEGER\n"
      "@attribute sown date \"yyyy-MM-dd HH:mm:ss\"\n@attribute notype\n@attribute city string\n"
      "@data\n"
      "female,'A, b',1.5,'2001-02-03 14:05:06','New York'\n"
      "?,?,?,?,'O\\'Brien'\n"
      "% a comment row\n\n"
      "{1 X,3 '2001-02-03 00:00:00'}\n"
      "male,short\n",
      t);
  ASSERT_TRUE(ds) << t.messages.str();
  EXPECT_EQ(ds->name, "trial one");
  EXPECT_EQ(ds->notes, (std::vector<std::string>{" Crop trial", " second note"}));
  EXPECT_EQ(ds->rowCount, 4);
  ASSERT_EQ(ds->ColumnCount(), 5);
  const double M = ds->missingValue;
  const DataColumn &sex = *ds->ColumnAt(1), &plot = *ds->ColumnAt(2), &n = *ds->ColumnAt(3), &sown = *ds->ColumnAt(4),
                   &city = *ds->ColumnAt(5);
  EXPECT_EQ(sex.labels, (std::vector<std::string>{"male", "female"}));
  EXPECT_EQ(sex.numbers, (std::vector<double>{2, M, 1, 1}));  // the sparse row's default is the first label
  EXPECT_EQ(plot.name, "plot_name");
  EXPECT_EQ(plot.texts[0], "A, b");
  EXPECT_EQ(plot.texts[1], "");
  EXPECT_EQ(plot.texts[2], "X");
  EXPECT_EQ(n.kind, ColumnKind::Variate);
  EXPECT_EQ(n.numbers, (std::vector<double>{1.5, M, 0, M}));
  EXPECT_EQ(sown.displayFormat, DisplayFormat::Date);
  EXPECT_EQ(sown.dateBase, 0);
  EXPECT_NEAR(sown.numbers[0], DayNumberFromDate(3, 2, 2001, 0, M) + ((6.0 / 60 + 5) / 60 + 14) / 24, 1e-9);
  EXPECT_EQ(sown.numbers[2], DayNumberFromDate(3, 2, 2001, 0, M));
  EXPECT_EQ(FormatDateText(sown.numbers[0], DateStyle{0, 34}), "2001-02-03 14:05:06");
  EXPECT_EQ(city.texts[0], "New York");
  EXPECT_EQ(city.texts[1], "O'Brien");
  EXPECT_EQ(city.texts[2], " ");  // a sparse row's text default
  EXPECT_EQ(city.texts[3], "");   // a short row leaves the rest missing
}

// Numbers beyond what the data set holds are set to its largest value or made missing, and
// each column says how many.
TEST(ArffRead, NumbersBeyondTheDataSetsRangeAreSaid) {
  TestState t;
  const auto ds = Read("@relation r\n@attribute big numeric\n@attribute small numeric\n@data\n"
                       "1.797e308,1\n1e999,-1e308\n5,2\n",
                       t);
  ASSERT_TRUE(ds) << t.messages.str();
  const double M = ds->missingValue;
  EXPECT_EQ(ds->ColumnAt(1)->numbers, (std::vector<double>{kLargestValue, M, 5}));
  EXPECT_EQ(ds->ColumnAt(2)->numbers, (std::vector<double>{1, M, 2}));
  EXPECT_EQ(t.messages.str(),
            "Warning: 1 numbers of column big above 9.99999e307 were set to 9.99999e307!\n"
            "Warning: 1 numbers of column big at or below -1e307 or beyond the range of a real were read as missing!\n"
            "Warning: 1 numbers of column small at or below -1e307 or beyond the range of a real were read as missing!\n");
}

// A nominal value that its "@ATTRIBUTE" line does not list, and a date on a day the calendar
// does not have (29 February 2100 or 1900, 31 February), are read as missing; each column
// says how many, with the first.
TEST(ArffRead, UndeclaredNominalValuesAndImpossibleDaysAreSaid) {
  TestState t;
  const auto ds = Read(
      "@relation r\n@attribute sex {male,female}\n@attribute colour {red,'dark blue'}\n"
      "@attribute when date \"yyyy-MM-dd\"\n@data\n"
      "Male,red,2024-02-29\n"
      "female,blue,2100-02-29\n"
      "x,'dark blue',1900-02-29\n"
      "?,?,2023-02-31\n"
      "{0 other,1 green,2 2000-02-29}\n",
      t);
  ASSERT_TRUE(ds) << t.messages.str();
  const double M = ds->missingValue;
  EXPECT_EQ(ds->ColumnAt(1)->numbers, (std::vector<double>{M, 2, M, M, M}));
  EXPECT_EQ(ds->ColumnAt(2)->numbers, (std::vector<double>{1, M, 2, M, M}));
  EXPECT_EQ(ds->ColumnAt(3)->numbers,
            (std::vector<double>{DayNumberFromDate(29, 2, 2024, 0, M), M, M, M, DayNumberFromDate(29, 2, 2000, 0, M)}));
  EXPECT_EQ(t.messages.str(),
            "Warning: 3 values of column sex are not among its declared values (such as \"Male\") and were read as "
            "missing!\n"
            "Warning: 2 values of column colour are not among its declared values (such as \"blue\") and were read as "
            "missing!\n"
            "Warning: 3 values of column when are not days of the calendar in its date format (such as \"2100-02-29\") "
            "and were read as missing!\n");
}

// A day that the declared layout reads out of range (2024-01-32, 2024-01-99) is missing and
// counted with the other days the calendar lacks; a text that the layout cannot read is read
// as day/month/year, its time kept, and each column says how many with the layout's name.
// Converted whole, so that the warnings file is checked too.
TEST(ArffRead, ImpossibleDaysAndDatesOutsideTheLayoutAreSaid) {
  const std::filesystem::path file =
      std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/arff/tests/testdata/impossible_days.arff";
  TempFolder folder;
  const ConverterRun run = RunConverter({file.string(), (folder / "out.csv").string()}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.messages;
  const std::string warnings =
      "Warning: 3 values of column seen are not days of the calendar in its date format (such as \"2024-01-32\") and "
      "were read as missing!\n"
      "Warning: 2 values of column seen are not in its date format yyyy-mm-dd (such as \"3/2/2001\") and were read as "
      "day/month/year or as day numbers!\n"
      "Warning: 2 values of column stamp are not days of the calendar in its date format (such as \"2024-01-32 "
      "10:00:00\") and were read as missing!\n"
      "Warning: 1 values of column stamp are not in its date format yyyy-mm-dd hh-mm-ss (such as \"3/2/2001 10:00\") "
      "and were read as day/month/year or as day numbers!\n";
  EXPECT_EQ(run.messages,
            warnings + " 6 records transferred.\n Text Conversion Warnings are given in file: TxtToNum.ERR!\n");
  EXPECT_EQ(ReadFile(folder / "TxtToNum.ERR"), "Text to Number Conversion Warnings\n \n" + warnings);
  EXPECT_EQ(ReadFile(folder / "out.csv"),
            "id,seen:D,stamp:D\r\n"
            "1,2024-01-05,2024-01-05 10:00:00\r\n"
            "2,,\r\n"
            "3,,\r\n"
            "4,2001-02-03,2001-02-03 10:00:00\r\n"
            "5,2024-03-12,2024-02-29 23:59:59\r\n"
            "6,,\r\n");
}

// A text in which a layout of a day, a month and a year finds less is no date of that layout:
// a plain positive number is a day number, a text with separators day/month/year; either is
// counted with the texts read outside the layout, and a text that neither reads is missing and
// counted with the impossible days. An hour past 23 runs into the next day. The day numbers
// are python3's: (date(y, m, d) - date(1899, 12, 30)).days.
TEST(ArffRead, TextsWithoutADayOrAMonthAreReadOutsideTheLayoutOrMissing) {
  const std::optional<double> none;
  const struct {
    const char* text;
    std::optional<double> day, stamp;  // under "yyyy-MM-dd", under "yyyy-MM-dd HH:mm:ss"
    bool outsideLayout;
  } cases[] = {
      {"45366", 45366, 45366, true},                            // 2024-03-15
      {"2024", 2024, 2024, true},                               // 1905-07-16
      {"2024-02", none, none, false},
      {"0", none, none, false},
      {"0/0/0", none, none, false},
      {"1/1/1", 367, 367, true},                                // 1901-01-01
      {"99999", 99999, 99999, true},                            // 2173-10-13
      {"15 08:30:00", 11185, 11185 + 8.5 / 24, true},           // 15/08/30: 1930-08-15
      {"25:00:00", none, none, false},
      {"2024-03-15 25:00:00", 45366, 45367 + 1.0 / 24, false},  // 2024-03-16 01:00
  };
  TestState t;
  const auto ds = Read(ReadFile(std::filesystem::path(TOLVAR_SOURCE_DIR) /
                                "converter/formats/arff/tests/testdata/dates_without_day.arff"),
                       t);
  ASSERT_TRUE(ds) << t.messages.str();
  ASSERT_EQ(ds->rowCount, static_cast<std::int32_t>(std::size(cases)));
  for (std::size_t r = 0; r < std::size(cases); ++r) {
    const auto& c = cases[r];
    SCOPED_TRACE(c.text);
    ASSERT_EQ(ds->ColumnAt(1)->texts[r], c.text);
    const std::int32_t layouts[] = {20, 34};
    const std::optional<double> expected[] = {c.day, c.stamp};
    for (int k = 0; k < 2; ++k) {
      const DataColumn& column = *ds->ColumnAt(2 + k);
      EXPECT_EQ(column.dateLayout, layouts[k]);
      if (expected[k]) EXPECT_NEAR(column.numbers[r], *expected[k], 1e-9) << column.name;
      else EXPECT_EQ(column.numbers[r], ds->missingValue) << column.name;
      EXPECT_EQ(arff::ParseDateText(c.text, 0, layouts[k], M, t.state.settings).outsideLayout, c.outsideLayout)
          << column.name;
    }
  }
  EXPECT_EQ(t.messages.str(),
            "Warning: 4 values of column seen are not days of the calendar in its date format (such as \"2024-02\") "
            "and were read as missing!\n"
            "Warning: 5 values of column seen are not in its date format yyyy-mm-dd (such as \"45366\") and were read "
            "as day/month/year or as day numbers!\n"
            "Warning: 4 values of column stamp are not days of the calendar in its date format (such as \"2024-02\") "
            "and were read as missing!\n"
            "Warning: 5 values of column stamp are not in its date format yyyy-mm-dd hh-mm-ss (such as \"45366\") and "
            "were read as day/month/year or as day numbers!\n");
}

// liac-arff escapes line breaks, tabs, quotes, backslashes and other control characters in
// quoted values: they are read as those characters. A text keeps 90 characters, and its
// column says when it was cut.
TEST(ArffRead, EscapesThatLiacArffWritesAreReadAsTheirCharacters) {
  if (!HavePythonModule("arff")) GTEST_SKIP() << "needs python3-liac-arff; scripts/setup installs it";
  const std::vector<std::string> texts = {"line one\nline two", "tab\there", "cr\rhere", "back\\slash",
                                          "it's", "say \"hi\"", "bell\x07", "100%", std::string(90, 'x')};
  TempFolder folder;
  const ProcessRun run = RunProcess(
      {"/usr/bin/python3", "-c",
       "import sys, arff\n"
       "texts = ['line one\\nline two', 'tab\\there', 'cr\\rhere', 'back\\\\slash', \"it's\", 'say \"hi\"', "
       "'bell\\x07', '100%', 'x' * 95]\n"
       "open(sys.argv[1], 'w').write(arff.dumps({'relation': 'r', 'attributes': [('t', 'STRING')], "
       "'data': [[t] for t in texts]}))\n",
       (folder / "e.arff").string()},
      ".", true);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  TestState t;
  const auto ds = Read(ReadFile(folder / "e.arff"), t);
  ASSERT_TRUE(ds) << t.messages.str();
  ASSERT_EQ(static_cast<std::size_t>(ds->rowCount), texts.size());
  for (std::size_t r = 0; r < texts.size(); ++r) EXPECT_EQ(ds->ColumnAt(1)->texts[r], texts[r]);
  EXPECT_EQ(t.messages.str(), "Warning: Texts of column t longer than 90 characters were cut!\n");
}

// Line feeds, carriage returns (alone or before a line feed) and zero bytes each end a line;
// other control characters are blanks, and a line's trailing blanks go. A file without a
// multi-byte UTF-8 character is Windows-1252.
TEST(ArffRead, LineEndsAndCodePages) {
  TestState t;
  const auto ds = Read(std::string("@relation r\r@attribute a numeric\r\n@attribute b string\n@data\r"
                                   "1,x\x01y \t\0002,caf\xE9\r\n3,z",
                                   79),
                       t);
  ASSERT_TRUE(ds) << t.messages.str();
  EXPECT_EQ(ds->ColumnAt(1)->numbers, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(ds->ColumnAt(2)->texts[0], "x y");
  EXPECT_EQ(ds->ColumnAt(2)->texts[1], "caf\xC3\xA9");
  EXPECT_EQ(ds->ColumnAt(2)->texts[2], "z");
}

TEST(ArffRead, RefusesFilesWithoutAttributesOrRows) {
  TestState a;
  EXPECT_FALSE(Read("@relation r\n@data\n1\n", a));
  EXPECT_EQ(a.messages.str(), "No valid data found in WEKA ARFF file!\n");
  TestState b;
  EXPECT_FALSE(Read("@relation r\n@attribute a numeric\n@data\n% none\n", b));
  TestState c;
  c.state.columnLimit = 1;
  const auto ds = Read("@relation r\n@attribute a numeric\n@attribute b numeric\n@data\n1,2\n", c);
  ASSERT_TRUE(ds);
  EXPECT_EQ(ds->ColumnCount(), 1);
}

// Each row of a data set's block as text: its row number and values.
class CollectedRows : public RowSink {
 public:
  explicit CollectedRows(std::int32_t stopAfter = INT32_MAX) : stopAfter_(stopAfter) {}
  bool Begin(DataSet& ds) override {
    rowsAtBegin = ds.rowCount;
    return true;
  }
  bool Rows(DataSet& ds) override {
    blockSizes.push_back(ds.rowCount);
    Add(ds);
    return static_cast<std::int32_t>(blockSizes.size()) < stopAfter_;
  }
  void Add(const DataSet& ds) {
    for (std::int32_t r = 0; r < ds.rowCount; ++r) {
      std::string row;
      for (const auto& column : ds.columns) {
        const auto i = static_cast<std::size_t>(r);
        row += IsTextKind(column->kind) ? std::string(column->texts[i]) : Sprintf("%.17g", column->numbers[i]);
        row += "|";
      }
      rows.push_back(row);
    }
  }
  std::int32_t rowsAtBegin = -1;
  std::vector<std::int32_t> blockSizes;
  std::vector<std::string> rows;

 private:
  std::int32_t stopAfter_;
};

// Streamed in blocks, a file gives the rows, row numbers and warnings of the whole read;
// a sink that wants no more rows ends the read at once, before any warning.
TEST(ArffRead, StreamsTheRowsOfTheWholeReadInBlocks) {
  const std::filesystem::path file = std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/arff/tests/testdata/blocks.arff";
  FileBytes bytes;
  std::string error;
  ASSERT_TRUE(bytes.Load(file, error)) << error;
  const ByteSource source{file.string(), bytes.bytes(), bytes.mapped()};
  TestState whole;
  ASSERT_FALSE(ReadArffFile(whole.state, source));
  CollectedRows expected;
  expected.Add(*whole.state.current);
  ASSERT_EQ(expected.rows.size(), 40u);

  TestState t;
  t.state.blockRows = 3;
  CollectedRows blocks;
  ASSERT_FALSE(StreamArffFile(t.state, source, blocks));
  EXPECT_EQ(blocks.rowsAtBegin, 0);
  EXPECT_EQ(blocks.blockSizes.size(), 14u);
  EXPECT_EQ(blocks.blockSizes.back(), 1);
  EXPECT_EQ(blocks.rows, expected.rows);
  EXPECT_EQ(t.messages.str(), whole.messages.str());
  EXPECT_NE(t.messages.str(), "");

  TestState stopped;
  stopped.state.blockRows = 3;
  CollectedRows first(1);
  EXPECT_FALSE(StreamArffFile(stopped.state, source, first));
  EXPECT_EQ(first.blockSizes, std::vector<std::int32_t>{3});
  EXPECT_EQ(stopped.messages.str(), "");
}

// Texts with quotes, blanks, commas and backslashes; a text column that is a classification
// and one that is not; a date; a factor with level values; missing values.
// (liac-arff reads no dates and scipy no texts: `date` and `remarks` leave them out.)
DataSet& Tricky(TestState& t, bool date = true, bool remarks = true) {
  DataSet& ds = NewSheet(t, 6);
  ds.name = "it's";
  AppendDataSetNote(ds, "Crop trial");
  AppendDataSetNote(ds, " indented");
  DataColumn& answer = Add(ds, ColumnKind::Text, "answer");
  DataColumn* remark = remarks ? &Add(ds, ColumnKind::Text, "O'Neil remark") : nullptr;
  DataColumn& v = Add(ds, ColumnKind::Variate, "v");
  DataColumn* when = date ? &Add(ds, ColumnKind::Variate, "when") : nullptr;
  if (when) when->displayFormat = DisplayFormat::Date;
  DataColumn& dose = Add(ds, ColumnKind::Factor, "dose");
  dose.levelKind = LevelKind::LevelValues;
  dose.levelValues = {0.5, 2};
  dose.levelCount = 2;
  const char* answers[] = {"yes", "no", "yes", "yes", "no", "yes"};
  const char* remarkTexts[] = {"it's fine", "a, b", "back\\slash", "?", "", "{x}"};
  v.numbers = {1e-17, 0.1, 0.2, 0.1 + 0.2, kMissingValue, 0.5};
  for (std::size_t i = 0; i < 6; ++i) {
    answer.texts.Set(i, answers[i]);
    if (remark) remark->texts.Set(i, remarkTexts[i]);
    if (when) when->numbers[i] = i == 3 ? kMissingValue : 36526 + static_cast<double>(i);
    dose.numbers[i] = i == 5 ? kMissingValue : 1 + static_cast<double>(i % 2);
  }
  return ds;
}

std::string Write(TestState& t) { return WrittenBytes(WriteArffFile, t.state, "out/data.arff", FileType::Arff); }

TEST(ArffWrite, HeaderQuotingAndValues) {
  TestState t;
  Tricky(t);
  const std::string file = Write(t);
  const std::string header =
      "%\r\n% Written by Sheetmill\r\n%\r\n% Crop trial\r\n% indented\r\n%\r\n@RELATION \"it's\"\r\n\r\n"
      "@ATTRIBUTE answer {no,yes}\r\n@ATTRIBUTE \"O'Neil remark\" STRING\r\n@ATTRIBUTE v NUMERIC\r\n"
      "@ATTRIBUTE when DATE \"yyyy-MM-dd HH:mm:ss\"\r\n@ATTRIBUTE dose NUMERIC\r\n\r\n@DATA\r\n";
  ASSERT_EQ(file.substr(0, header.size()), header);
  EXPECT_EQ(file.substr(header.size()),
            "yes,'it\\'s fine',1e-17,'2000-01-01 00:00:00',0.5\r\n"
            "no,'a, b',0.1,'2000-01-02 00:00:00',2\r\n"
            "yes,'back\\\\slash',0.2,'2000-01-03 00:00:00',0.5\r\n"
            "yes,'?',0.30000000000000004,?,2\r\n"
            "no,?,?,'2000-01-05 00:00:00',0.5\r\n"
            "yes,'{x}',0.5,'2000-01-06 00:00:00',?\r\n");
}

// Days before 1900 are written as dates; a day before 1600, which has no date text, is
// written as missing and the column named.
TEST(ArffWrite, DatesBefore1900AndBefore1600) {
  TestState t;
  DataSet& ds = NewSheet(t, 3);
  DataColumn& when = Add(ds, ColumnKind::Variate, "when");
  when.displayFormat = DisplayFormat::Date;
  const double march1600 = DayNumberFromDate(1, 3, 1600, 0, kMissingValue);
  when.numbers = {-0.5, march1600, march1600 - 2};
  const std::string file = Write(t);
  EXPECT_EQ(file.substr(file.find("@DATA\r\n") + 7), "'1899-12-30 12:00:00'\r\n'1600-03-01 00:00:00'\r\n?\r\n");
  EXPECT_EQ(t.messages.str(), "Warning: Dates of column when before the year 1600 were written as missing!\n");
  TestState back;
  const auto read = Read(file, back);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ColumnAt(1)->numbers[0], -0.5);
  EXPECT_EQ(read->ColumnAt(1)->numbers[1], march1600);
}

TEST(ArffWrite, ReadsBackEqual) {
  TestState t;
  Tricky(t);
  const std::string file = Write(t);
  TestState back;
  const auto ds = Read(file, back);
  ASSERT_TRUE(ds) << back.messages.str();
  const DataSet& original = *t.state.current;
  ASSERT_EQ(ds->ColumnCount(), original.ColumnCount());
  EXPECT_EQ(ds->name, "it's");
  EXPECT_EQ(ds->ColumnAt(2)->name, "O_Neil_remark");
  for (std::int32_t p = 1; p <= original.ColumnCount(); ++p)
    for (std::int64_t r = 0; r < original.rowCount; ++r) {
      const DataColumn& a = *original.ColumnAt(p);
      std::string expected = GetCellText(original, p, r).value();
      std::string got = GetCellText(*ds, p, r).value();
      if (a.displayFormat == DisplayFormat::Date && !original.IsMissing(a.numbers[static_cast<std::size_t>(r)])) {
        expected = FormatDateText(a.numbers[static_cast<std::size_t>(r)], DateStyle{a.dateBase, 34});
        got = FormatDateText(ds->ColumnAt(p)->numbers[static_cast<std::size_t>(r)], DateStyle{0, 34});
      }
      EXPECT_EQ(got, expected) << a.name << " row " << r;
    }
}

TEST(ArffWrite, SymmetricMatrixAsAWholeMatrix) {
  TestState t;
  DataSet& ds = NewSheet(t, 3);
  ds.structureKind = StructureKind::SymmetricMatrix;
  for (int c = 0; c < 3; ++c) {
    DataColumn& col = *NewColumn(ds, ColumnKind::SymmetricColumn, std::to_string(c + 1), 25);
    for (int r = c; r < 3; ++r) col.numbers.push_back(10 * (r + 1) + c + 1);
  }
  const std::string file = Write(t);
  EXPECT_NE(file.find("@DATA\r\n11,21,31\r\n21,22,32\r\n31,32,33\r\n"), std::string::npos) << file;
}

TEST(ArffWrite, RefusesEmptyAndFailsOnAFullDisk) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  MemorySink sink;
  EXPECT_FALSE(WriteArffFile(t.state, ds, OutputTarget{"o.arff", FileType::Arff}, sink));
  Tricky(t);
  EXPECT_FALSE(WritesOnAFullDisk(WriteArffFile, t.state, FileType::Arff));
}

// What we write, liac-arff reads: names, labels and values with quotes and backslashes.
TEST(ArffWrite, LiacArffReadsWhatWeWrite) {
  if (!HavePythonModule("arff")) GTEST_SKIP() << "needs python3-liac-arff; scripts/setup installs it";
  TestState t;
  Tricky(t, false);
  TempFolder folder;
  WriteFile(folder / "w.arff", Write(t));
  const ProcessRun run = RunProcess(
      {"/usr/bin/python3", "-c",
       "import sys, arff\n"
       "d = arff.load(open(sys.argv[1], encoding='utf-8'))\n"
       "print(d['relation'])\n"
       "for n, k in d['attributes']: print(n, '|', k if isinstance(k, str) else ','.join(k))\n"
       "for row in d['data']: print('|'.join('NA' if v is None else (v if isinstance(v, str) else '%.17g' % v) for v in row))\n",
       (folder / "w.arff").string()},
      ".", true);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output,
            "it's\n"
            "answer | no,yes\nO'Neil remark | STRING\nv | NUMERIC\ndose | NUMERIC\n"
            "yes|it's fine|1.0000000000000001e-17|0.5\n"
            "no|a, b|0.10000000000000001|2\n"
            "yes|back\\slash|0.20000000000000001|0.5\n"
            "yes|?|0.30000000000000004|2\n"
            "no|NA|NA|0.5\n"
            "yes|{x}|0.5|NA\n");
}

// scipy.io.arff reads our dates, nominal values and numbers.
TEST(ArffWrite, ScipyReadsWhatWeWrite) {
  if (!HavePythonModule("scipy.io.arff")) GTEST_SKIP() << "needs python3-scipy; scripts/setup installs it";
  TestState t;
  Tricky(t, true, false);
  TempFolder folder;
  WriteFile(folder / "w.arff", Write(t));
  const ProcessRun run = RunProcess(
      {"/usr/bin/python3", "-c",
       "import sys, numpy as np\n"
       "from scipy.io import arff\n"
       "data, meta = arff.loadarff(sys.argv[1])\n"
       "for row in data: print('|'.join(str(v.astype('datetime64[s]')) if isinstance(v, np.datetime64) else "
       "(v.decode() if isinstance(v, bytes) else '%.17g' % v) for v in row))\n",
       (folder / "w.arff").string()},
      ".", true);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output,
            "yes|1.0000000000000001e-17|2000-01-01T00:00:00|0.5\n"
            "no|0.10000000000000001|2000-01-02T00:00:00|2\n"
            "yes|0.20000000000000001|2000-01-03T00:00:00|0.5\n"
            "yes|0.30000000000000004|NaT|2\n"
            "no|nan|2000-01-05T00:00:00|0.5\n"
            "yes|0.5|2000-01-06T00:00:00|nan\n");
}

// A file read again after the survey with a text column turned numeric (it changed in
// between) is not written.
TEST(ArffWrite, FileChangedAfterTheSurveyIsNotWritten) {
  TestState t, again;
  Add(NewSheet(t, 1), ColumnKind::Text, "a");
  Add(NewSheet(again, 1), ColumnKind::Variate, "a");
  EXPECT_FALSE(WrittenInBlocks(OpenArffBlocks, t.state, {"t.arff", FileType::Arff}, {t.state.current.get()},
                               {again.state.current.get()}));
}

}  // namespace
}  // namespace tolvar::converter
