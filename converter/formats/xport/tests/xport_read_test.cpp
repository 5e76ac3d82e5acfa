// The SAS transport reader: IBM floating point, real files and files of R's haven compared
// with what haven reads, the format's edge cases in files made here, and damaged files.
#include "converter/formats/sas/tests/statistics_file_support.h"
#include "converter/formats/xport/tests/xport_file_builder.h"
#include "converter/formats/xport/xport_format.h"

#include <gtest/gtest.h>

#include <random>

namespace tolvar::converter::testing {
namespace {

using xport::IbmBytes;

std::filesystem::path XportData(const std::string& name) {
  return std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/xport/tests/testdata" / name;
}

// The result of one read together with the state it ran in. `ds` only points into that state, so
// it is valid as long as `t` lives; holding the state by pointer keeps its address when the struct
// is returned or moved. `result` is set when the read was refused.
struct XportRead {
  std::unique_ptr<TestState> t = std::make_unique<TestState>();
  ReadResult result;
  DataSet* ds = nullptr;
};

// The column limit has to be in the state before the reader runs. The name "test.xpt" given here
// is the one the expected messages quote.
XportRead Read(const std::string& bytes, std::int32_t columnLimit = 2048) {
  XportRead r;
  r.t->state.columnLimit = columnLimit;
  r.result = ReadSasTransportFile(r.t->state, Bytes(bytes, "test.xpt"));
  r.ds = r.t->state.current.get();
  return r;
}

// Lays the number out high byte first, so the literals read like a hex dump: 0x4110000000000000
// gives the bytes 41, 10 and six zeros. The loop fills from the last byte back, shifting eight
// bits off each time.
IbmBytes Hex(std::uint64_t v) {
  IbmBytes b;
  for (int i = 7; i >= 0; --i, v >>= 8) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
  return b;
}

// The first byte holds the sign and a power of 16 offset by 64, the rest a fraction. For 100.0,
// 0x42 means 16 to the power 2, and 0x64 is 100/256, so 256 * 100/256 = 100; for -1.0 the sign bit
// turns 0x41 into 0xC1.
TEST(XportNumbers, IbmFloatingPointBothWays) {
  EXPECT_EQ(xport::IeeeToXport(1.0), Hex(0x4110000000000000));
  EXPECT_EQ(xport::IeeeToXport(-1.0), Hex(0xC110000000000000));
  EXPECT_EQ(xport::IeeeToXport(0.0), Hex(0));
  EXPECT_EQ(xport::IeeeToXport(100.0), Hex(0x4264000000000000));
  EXPECT_EQ(xport::XportToIeee(Hex(0x4110000000000000)), 1.0);
  EXPECT_EQ(xport::XportToIeee(Hex(0xC110000000000000)), -1.0);
  EXPECT_EQ(xport::XportToIeee(Hex(0x4264000000000000)), 100.0);
  EXPECT_TRUE(std::isnan(xport::XportToIeee(Hex(0x2E00000000000000))));  // "."
  EXPECT_TRUE(std::isnan(xport::XportToIeee(Hex(0x5F00000000000000))));  // "._"
  // Every double the format can hold goes there and back unchanged.
  std::mt19937_64 random(7);
  // Magnitudes stay below 1e75, under the format's largest value of about 7.2e75. Exact equality
  // can be asked for because the fraction has 56 bits: normalizing to base 16 leaves at most three
  // of them zero in front, and 53 remain for the double. The fixed seed repeats the same values in
  // each run.
  std::uniform_real_distribution<double> exponent(-75, 74), mantissa(-10, 10);
  for (int i = 0; i < 100000; ++i) {
    const double v = mantissa(random) * std::pow(10.0, exponent(random));
    ASSERT_EQ(xport::XportToIeee(xport::IeeeToXport(v)), v) << v;
  }
  // Outside the format's range: 0 below, missing above, and said so.
  xport::Fit fit;
  // One `fit` serves both calls, so the second check also shows that the earlier Underflow is
  // replaced. The missing value written for -1e80 carries no sign.
  EXPECT_EQ(xport::IeeeToXport(1e-80, &fit), Hex(0));
  EXPECT_EQ(fit, xport::Fit::Underflow);
  EXPECT_EQ(xport::IeeeToXport(-1e80, &fit), Hex(0x2E00000000000000));
  EXPECT_EQ(fit, xport::Fit::Overflow);
}

// ReadXportNumber reports these patterns through its flag besides returning a value. All bits set
// reads as 0, the other three as missing. NAN in the table stands for any NaN, and since NaN
// equals nothing, the comparison has to go through isnan.
TEST(XportNumbers, SpecialPatternsAreOverflows) {
  const std::pair<std::uint64_t, double> cases[] = {
      {0xFFFFFFFFFFFFFFFF, 0.0}, {0x7FFFFFFFFFFFFFFF, NAN}, {0x0010000000000000, NAN}, {0x8010000000000000, NAN}};
  for (auto [bits, value] : cases) {
    bool special = false;
    const double v = xport::ReadXportNumber(Hex(bits), special);
    EXPECT_TRUE(special) << std::hex << bits;
    EXPECT_TRUE(std::isnan(value) ? std::isnan(v) : v == value) << std::hex << bits;
  }
  // Starts as true to show that the call clears the flag: an ordinary missing value is no
  // overflow.
  bool special = true;
  EXPECT_TRUE(std::isnan(xport::ReadXportNumber(Hex(0x2E00000000000000), special)));
  EXPECT_FALSE(special);
}

// Five fields are described but four columns expected, since the one of type 0 is left out. Data
// columns start at index 1 of `columns`.
TEST(XportRead, FieldsOfTheFormat) {
  // NAMESTRs of 136 bytes, five of them (680 bytes and 40 of padding); a numeric field of
  // 4 bytes; a text of 120 characters, a blank its 90th; the fields out of order; three rows
  // of 10 bytes and the 50 blanks after them.
  const std::vector<XportVariable> variables = {
      {1, 4, "SHORT", "Four bytes", "", 0, 0},       {2, 3, "TXT", "", "", 0, 4},
      {1, 3, "TINY", "", "", 0, 7},                  {0, 0, "", "", "", 0, 10},
      {2, 120, "LONG", "", "", 0, 200},
  };
  std::string rows;
  for (int r = 0; r < 3; ++r) {
    // A row ends where LONG does, at 200 + 120 = 320 bytes; the bytes between the short fields and
    // LONG stay blank. Three rows make 960 bytes, which is exactly 12 records.
    std::string row(320, ' ');
    // A short numeric field keeps the leading bytes of the eight-byte number. Small values such as
    // 1, 2, 3 and -0.5 have only zeros in the bytes dropped, so they can be compared exactly.
    row.replace(0, 4, Ibm(r + 1.0).substr(0, 4));
    row.replace(4, 3, r == 1 ? "ab " : r == 2 ? "   " : "xyz");
    // The length 3 is needed because a string made from the bare literal would end at its first
    // zero byte.
    row.replace(7, 3, r == 2 ? std::string(".\0\0", 3) : Ibm(-0.5).substr(0, 3));
    row.replace(200, 120, std::string(89, 'a') + " " + std::string(30, 'b'));
    rows += row;
  }
  XportRead r = Read(XportFile(variables, rows, 136));
  ASSERT_FALSE(r.result) << r.result->message;
  const DataSet& ds = *r.ds;
  ASSERT_EQ(ds.rowCount, 3);
  ASSERT_EQ(ds.ColumnCount(), 4);
  EXPECT_EQ(ds.columns[1]->numbers, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(ds.columns[1]->description, "Four bytes");
  EXPECT_EQ(ds.columns[2]->texts[1], "ab");
  EXPECT_EQ(ds.columns[2]->texts[2], "");  // blanks are padding
  EXPECT_EQ(ds.columns[3]->numbers, (std::vector<double>{-0.5, -0.5, kMissingValue}));
  EXPECT_EQ(ds.columns[4]->texts[0], std::string(89, 'a'));  // cut to 90 characters, the blank at the cut gone
  // All three rows have a text that is too long, yet the warning comes once for the column.
  EXPECT_EQ(r.t->messages.str(), "Warning: Texts of column LONG longer than 90 characters were cut!\n");
}

// Three rows of 10 bytes leave 50 blanks in the record, room for five more rows. Taking the row
// count from the record's size alone would give 8 instead of 3. Column 0 is no field of the file
// but has to have the same number of rows.
TEST(XportRead, BlankPaddingIsNotReadAsRows) {
  std::string rows;
  for (double v : {1.0, 2.0, 3.0}) rows += Ibm(v) + "ab";
  XportRead r = Read(XportFile({{1, 8, "X", "", "", 0, 0}, {2, 2, "Y", "", "", 0, 8}}, rows));
  ASSERT_FALSE(r.result);
  EXPECT_EQ(r.ds->rowCount, 3);
  EXPECT_EQ(r.ds->columns[0]->numbers.size(), 3u);
  EXPECT_EQ(r.ds->columns[1]->numbers, (std::vector<double>{1, 2, 3}));
}

// The first member's 16 bytes of data are padded to a full record, so the second member's header
// starts on a record boundary, where a reader could mistake it for more rows. The value 3 must not
// appear.
TEST(XportRead, OnlyTheFirstMemberIsRead) {
  const std::vector<XportVariable> one = {{1, 8, "X", "", "", 0, 0}};
  std::string first = XportFile(one, Ibm(1) + Ibm(2));
  std::string second = XportFile(one, Ibm(3));
  second.erase(0, 3 * 80);  // a member follows the library headers once
  XportRead r = Read(first + second);
  ASSERT_FALSE(r.result);
  EXPECT_EQ(r.ds->columns[1]->numbers, (std::vector<double>{1, 2}));
}

// A limit equal to the number of variables drops nothing and says nothing; one below it keeps the
// leading columns and gives the message.
TEST(XportRead, ColumnLimit) {
  const std::vector<XportVariable> three = {
      {1, 8, "A", "", "", 0, 0}, {1, 8, "B", "", "", 0, 8}, {1, 8, "C", "", "", 0, 16}};
  const std::string file = XportFile(three, Ibm(1) + Ibm(2) + Ibm(3));
  XportRead all = Read(file, 3);
  EXPECT_EQ(all.ds->ColumnCount(), 3);
  EXPECT_EQ(all.t->messages.str(), "");
  XportRead two = Read(file, 2);
  EXPECT_EQ(two.ds->ColumnCount(), 2);
  EXPECT_EQ(two.t->messages.str(), "Too many variables in SAS dataset, only the first 2 will be imported.\n");
}

// Row 1 is good, row 2 has all bits set and reads as 0, row 3 reads as missing. The message gives
// the total for the file, while the notes for the command file name each value with its column and
// its row, counted from 1.
TEST(XportRead, OverflowsAreCountedAndReported) {
  std::string rows = Ibm(1) + std::string(8, '\xFF') + std::string("\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8);
  XportRead r = Read(XportFile({{1, 8, "V", "", "", 0, 0}}, rows));
  ASSERT_FALSE(r.result);
  EXPECT_EQ(r.ds->columns[1]->numbers, (std::vector<double>{1, 0, kMissingValue}));
  EXPECT_NE(r.t->messages.str().find("2 values in: test.xpt\noverflowed the 7 bit exponent"), std::string::npos);
  EXPECT_EQ(r.t->state.commandFileNotes,
            (std::vector<std::string>{"      SAS Transport: Exponent overflow in Column V at row 2\n",
                                      "      SAS Transport: Exponent overflow in Column V at row 3\n"}));
}

// The offsets rest on the layout of `good`, counted in records from 0: headers in 0 to 7, the
// single NAMESTR with its padding in 8 and 9, the observation header in 10 and the data in 11. A
// change to XportFile that moves a record moves these offsets too.
TEST(XportRead, RefusedFiles) {
  const std::vector<XportVariable> one = {{1, 8, "X", "", "", 0, 0}};
  const std::string good = XportFile(one, Ibm(1));
  // Overwrites in place without changing the size, so each case differs from a readable file in
  // one spot.
  const auto with = [&](std::size_t at, const std::string& text) {
    std::string b = good;
    b.replace(at, text.size(), text);
    return b;
  };
  // Both fields claim bytes 0 to 7 of the row.
  const std::vector<XportVariable> overlapping = {{1, 8, "A", "", "", 0, 0}, {1, 8, "B", "", "", 0, 0}};
  const std::string notTransport = "The file is not a SAS transport file.\n";
  const std::string cannot = "Cannot successfully read SAS transport file\n";
  const std::pair<std::string, std::string> cases[] = {
      {ReadFile(XportData("dates_xpt_v8.xpt")),
       "Sorry, SAS transport files of version 8: unsupported version (version 5 is read).\n"},
      {with(80, "XYZ"), notTransport},
      {with(3 * 80 + 75, "139"), notTransport},
      {good.substr(0, 5 * 80), "Error: SAS transport file test.xpt ends inside its header, at byte 400!\n"},
      {with(8 * 80 + 4, Be16(9)), cannot},
      {with(8 * 80 + 84, Be32(-8)), cannot},
      {XportFile(overlapping, Ibm(1)), cannot},
      {good.substr(0, 10 * 80), "Error: SAS transport file test.xpt ends inside its header, at byte 800!\n"},
      {with(10 * 80, "NOT A HEADER"), std::string("No Data header found in SAS transport file\n") + cannot},
      {good.substr(0, 11 * 80), std::string("SAS transport file test.xpt is empty.\n") + cannot},
      {ReadFile(std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/core/tests/testdata/example.xpt"),
       std::string("SAS transport file test.xpt is empty.\n") + cannot},
  };
  for (const auto& [bytes, message] : cases) {
    XportRead r = Read(bytes);
    ASSERT_TRUE(r.result) << message;
    // Compares the beginning only, so a message may go on after the expected text.
    EXPECT_EQ(r.result->message.substr(0, message.size()), message);
  }
  // Every truncation of a file reads what is there or fails cleanly.
  for (std::size_t n = 0; n < good.size(); ++n) Read(good.substr(0, n));
}

// The same refusal seen from outside, through a run of the converter: the exit code is 5 and the
// reader's message comes first in the output.
TEST(XportRead, VersionEightIsRefusedByTheProgram) {
  TempFolder folder;
  const ConverterRun run = RunConverter({XportData("dates_xpt_v8.xpt").string(), (folder / "o.csv").string()}, folder.path());
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.messages.substr(0, 9), "Sorry, SA");
}

// Reads the file with the converter and compares it with the table R makes of it. It returns void
// because the ASSERT macros leave by a plain return; a failure ends this function but not the test
// that called it.
void ExpectReadAsR(const std::filesystem::path& file) {
  const std::optional<Table> reference = ReferenceTable("xpt", file);
  ASSERT_TRUE(reference) << file;
  TestState t;
  const std::vector<std::uint8_t> bytes = ReadBytes(file);
  ASSERT_FALSE(ReadSasTransportFile(t.state, Source(bytes, file.string())));
  ExpectSameAsReference(t.state, *t.state.current, *reference, false, file.filename().string());
}

TEST(XportRead, RealFilesReadAsRReadsThem) {
  if (!HaveR({"haven"})) GTEST_SKIP() << "needs R with haven (r-cran-haven); scripts/setup installs it";
  ExpectReadAsR(XportData("sample.xpt"));
}

// The data frame gathers values likely to go wrong: missing ones in three types of column, 1e70
// near the top of the range, 1/3 with all its bits in use, an empty text, and a day before the
// format's day zero, which is stored as a negative number. It is written as version 5 because
// version 8 is refused.
TEST(XportRead, FilesWrittenByHavenReadAsHavenReadsThem) {
  if (!HaveR({"haven"})) GTEST_SKIP() << "needs R with haven (r-cran-haven); scripts/setup installs it";
  TempFolder folder;
  const std::string script = R"(
    args <- commandArgs(TRUE)
    suppressMessages(library(haven))
    d <- data.frame(
      ID = 1:5,
      SCORE = c(1.5, -2.25, NA, 1e70, 1/3),
      WORD = c("alpha", "beta gamma", "", "x", "last"),
      DAY = as.Date(c("1960-01-01", "2026-12-13", NA, "1899-12-31", "2000-02-29")),
      STAMP = as.POSIXct(c("2018-05-06 10:10:10", NA, "1960-01-01 00:00:00", "1999-12-31 23:59:59",
                           "2026-12-13 12:00:00"), tz = "UTC"),
      stringsAsFactors = FALSE)
    attr(d$SCORE, "label") <- "A score"
    write_xpt(d, args[1], version = 5, name = "HAVEN"))";
  const std::filesystem::path file = folder / "haven.xpt";
  const ProcessRun made = RunProcess({"/usr/bin/Rscript", "-e", script, file.string()}, ".", true);
  // Without this check a failed script would show up later as a confusing read error on a file
  // that is not there.
  ASSERT_EQ(made.exitCode, 0) << made.output;
  ExpectReadAsR(file);
}

// A file of haven's cut short: inside its headers it is refused at the byte where it ends;
// inside its observations the whole ones are read and the cut is said. Seven observations
// of 16 bytes fill one record and 32 bytes of the next, then blanks.
TEST(XportRead, CutFilesKeepTheirWholeObservations) {
  if (!HaveR({"haven"})) GTEST_SKIP() << "needs R with haven (r-cran-haven); scripts/setup installs it";
  TempFolder folder;
  const std::filesystem::path made = folder / "haven.xpt";
  const ProcessRun run = RunProcess({"/usr/bin/Rscript", "-e",
                                     "haven::write_xpt(data.frame(X = c(1.5, 2:7), Y = 10 * (1:7)), "
                                     "commandArgs(TRUE)[1], version = 5)",
                                     made.string()},
                                    ".", true);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string file = ReadFile(made);
  // The header is searched for rather than computed, so the cuts do not depend on how long haven's
  // headers are.
  const std::size_t observations = file.find("HEADER RECORD*******OBS");
  ASSERT_NE(observations, std::string::npos);
  const std::size_t data = observations + 80;
  // Pins the layout the cuts below count on: 7 * 16 = 112 bytes of observations, padded to two
  // records of 80.
  ASSERT_EQ(file.size(), data + 160);
  const XportRead whole = Read(file);
  ASSERT_FALSE(whole.result);
  ASSERT_EQ(whole.ds->rowCount, 7);
  const std::string header = "Error: SAS transport file test.xpt ends inside its header, at byte ";
  // Cuts in the data are given from `data`: 3 * 16 + 5 leaves three rows and 5 bytes of the
  // fourth, and 80 + 16 + 4 = 100 leaves six rows (96 bytes) and 4 more. At 80 + 32 + 8 = 120 all
  // seven rows are there and only padding is lost, which still brings a warning. Zero rows marks a
  // cut that must be refused.
  const struct {
    std::size_t at;
    std::string said;  // the error, or the warning when read
    std::int32_t rows;
  } cuts[] = {
      {100, header + "100!\n", 0},
      {observations - 50, header + std::to_string(observations - 50) + "!\n", 0},
      {observations + 40, header + std::to_string(observations + 40) + "!\n", 0},
      {data + 3 * 16 + 5, "Warning: SAS transport file ends after 3 whole observations, inside the next one!\n", 3},
      {data + 80 + 16 + 4, "Warning: SAS transport file ends after 6 whole observations, inside the next one!\n", 6},
      {data + 80 + 32 + 8, "Warning: SAS transport file ends inside its last record, after 7 observations!\n", 7},
      {file.size(), "", 7},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.at);
    const XportRead r = Read(file.substr(0, cut.at));
    if (cut.rows == 0) {
      ASSERT_TRUE(r.result);
      EXPECT_EQ(r.result->message, cut.said);
      continue;
    }
    ASSERT_FALSE(r.result) << r.result->message;
    EXPECT_EQ(r.t->messages.str(), cut.said);
    ASSERT_EQ(r.ds->rowCount, cut.rows);
    // The rows kept are compared with those of the uncut read, so a cut may shorten the columns
    // but not change a value.
    for (std::int32_t c = 1; c <= 2; ++c)
      for (std::int32_t row = 0; row < cut.rows; ++row)
        EXPECT_EQ(r.ds->ColumnAt(c)->numbers[static_cast<std::size_t>(row)],
                  whole.ds->ColumnAt(c)->numbers[static_cast<std::size_t>(row)]);
  }
}

}  // namespace
}  // namespace tolvar::converter::testing
