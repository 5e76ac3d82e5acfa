// The SPSS reader: real files of other programs and files pspp makes at test time, read equal
// to pspp-convert's reading; the reader's own rules on files built record by record (both
// byte orders, missing values, labels, dates); and damaged files refused with their message.
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/spss/tests/spss_test_support.h"

namespace tolvar::converter::testing {
namespace {

// Compressed (bytecode and ZLIB) and uncompressed files with discrete and ranged user-missing values, variable
// and value labels (numbers, also of missing codes only, and strings), DATE, ADATE and DATETIME dates (before
// 1900 too), a long name and a very long string of 300 characters, written by pspp.
std::string PsppSyntax() {
  const std::string longText = std::string(150, 'a') + " " + std::string(149, 'b');
  const std::string lateText = "x" + std::string(270, ' ') + "end";  // beyond 90 characters, in the second segment
  return R"(DATA LIST LIST /id (F4.0) score (F8.2) grade (A4) city (A20) born (DATE11)
  seen (ADATE10) code (F2.0) a_rather_long_variable_name (F8.3) note (A300) age (F4.0) stamp (DATETIME20).
BEGIN DATA.
1 1.5 M "New  York" 01-JAN-1990 02/03/2001 1 0.125 ")" + longText + R"(" 30 "01-JAN-1970 12:30:00"
2 8 F "Paris" 29-FEB-1904 12/31/1899 2 -7 ")" + lateText + R"(" -9 "15-MAR-1899 06:00:00"
3 9 M "it's" 15-OCT-1950 07/04/1776 3 1e10 "y" 999 "31-DEC-2028 23:59:59"
4 2.25 X "" 31-DEC-2099 01/01/1900 95 . "z" 45 "01-JAN-1900 00:00:00"
5 . F "  lead" 01-MAR-1900 03/01/1900 0 3 "w" . ""
END DATA.
VARIABLE LABELS score 'Test score' city 'Home city'.
VALUE LABELS code 1 'One' 2 'Two' 3 'Three' 95 'Not known' /grade 'M' 'Male' 'F' 'Female'
  /age -9 'Refused' 999 'Not asked'.
MISSING VALUES score (8, 9) /code (90 THRU 99, 0) /grade ('X') /age (-9, 999).
SAVE OUTFILE='compressed.sav' /COMPRESSED.
SAVE OUTFILE='uncompressed.sav' /UNCOMPRESSED.
SAVE OUTFILE='zlib.zsav' /ZCOMPRESSED.
)";
}

// pspp's files in `folder`; false (the test skips) without pspp.
bool MakePsppFiles(const std::filesystem::path& folder) {
  if (!HavePspp()) return false;
  WriteFile(folder / "make.sps", PsppSyntax());
  RunProcess({"/usr/bin/pspp", "make.sps"}, folder);
  return std::filesystem::exists(folder / "compressed.sav") && std::filesystem::exists(folder / "uncompressed.sav");
}

TEST(SpssRead, FilesOfOtherProgramsReadAsPsppReadsThem) {
  if (!HavePspp()) GTEST_SKIP() << "needs pspp (pspp-convert); scripts/setup installs it";
  TempFolder folder;
  ASSERT_TRUE(MakePsppFiles(folder.path()));
  // Real files: ReadStat (uncompressed), SPSS 19 to 24 (string labels, encodings, dates,
  // missing ranges with a discrete value); see testdata/MANIFEST.md.
  for (const char* name :
       {"iris.sav", "labelled-str.sav", "umlauts.sav", "datetime.sav", "simple_alltypes.sav", "sample.zsav"})
    ExpectSameAsPspp(ReadFile(SpssFile(name)), SpssFile(name), name);
  for (const char* name : {"compressed.sav", "uncompressed.sav", "zlib.zsav"})
    ExpectSameAsPspp(ReadFile(folder / name), folder / name, name);
}

// System files that packages installed by scripts/setup carry: R's foreign (SPSS 6.1 for
// Windows, bytecode-compressed; IBM SPSS 23 with very long strings and missing ranges) and
// pspp's examples (written by five pspp releases from 0.8.4 to 1.5.2).
TEST(SpssRead, FilesInstalledWithOtherProgramsReadAsPsppReadsThem) {
  if (!HavePspp()) GTEST_SKIP() << "needs pspp (pspp-convert); scripts/setup installs it";
  const std::filesystem::path foreign = "/usr/lib/R/library/foreign/files", pspp = "/usr/share/pspp/examples";
  for (const std::filesystem::path& file :
       {foreign / "electric.sav", foreign / "testdata.sav", pspp / "personnel.sav", pspp / "hotel.sav",
        pspp / "horticulture.sav", pspp / "physiology.sav", pspp / "repairs.sav"}) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file << " is missing (r-cran-foreign, pspp; scripts/setup installs them)";
    ExpectSameAsPspp(ReadFile(file), file, file.filename().string());
  }
}

TEST(SpssRead, GeneratedFileKeepsNamesLabelsMissingValuesAndDates) {
  if (!HavePspp()) GTEST_SKIP() << "needs pspp; scripts/setup installs it";
  TempFolder folder;
  ASSERT_TRUE(MakePsppFiles(folder.path()));
  for (const char* file : {"compressed.sav", "uncompressed.sav", "zlib.zsav"}) {
    SCOPED_TRACE(file);
    TestState t;
    ASSERT_TRUE(ReadSpss(t, ReadFile(folder / file)));
    const DataSet& ds = *t.state.current;
    ASSERT_EQ(ds.ColumnCount(), 11);  // the 300-byte string is one column
    EXPECT_EQ(ds.ColumnAt(8)->name, "a_rather_long_variable_name");
    EXPECT_EQ(ds.ColumnAt(2)->description, "Test score");
    // Discrete missing values 8 and 9.
    EXPECT_EQ(ds.ColumnAt(2)->numbers, (std::vector<double>{1.5, kMissingValue, kMissingValue, 2.25, kMissingValue}));
    // Labels of a string variable; its user-missing value X is missing.
    const DataColumn& grade = *ds.ColumnAt(3);
    ASSERT_TRUE(grade.IsFactor());
    EXPECT_EQ(*GetCellText(ds, 3, 0), "Male");
    EXPECT_EQ(*GetCellText(ds, 3, 1), "Female");
    EXPECT_TRUE(ds.IsMissing(grade.numbers[3]));
    // A range 90 to 99 with the discrete value 0: 95 and 0 are missing. Every value held has
    // a label: a factor; the label of the missing code 95 names no level.
    const DataColumn& code = *ds.ColumnAt(7);
    ASSERT_TRUE(code.IsFactor());
    EXPECT_EQ(code.labels, (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_TRUE(ds.IsMissing(code.numbers[3]));
    EXPECT_TRUE(ds.IsMissing(code.numbers[4]));
    // Labels of the missing codes alone: the ages stay numbers, and the labels dropped are said.
    const DataColumn& age = *ds.ColumnAt(10);
    EXPECT_EQ(age.kind, ColumnKind::Variate);
    EXPECT_EQ(age.numbers, (std::vector<double>{30, kMissingValue, kMissingValue, 45, kMissingValue}));
    // 300 characters are cut to the first 90, which a text holds, and that is said by column
    // (also for the row whose first 90 are "x" and blanks).
    EXPECT_EQ(ds.ColumnAt(9)->texts[0], std::string(90, 'a'));
    EXPECT_EQ(ds.ColumnAt(9)->texts[1], "x");
    EXPECT_EQ(t.messages.str(),
              "Warning: Texts of column note longer than 90 characters were cut!\n"
              "Warning: Column age keeps its numbers, as its value labels do not name every value it holds; "
              "labels dropped: -9 \"Refused\", 999 \"Not asked\"!\n");
    // Dates are spreadsheet day numbers, also before 1900; date-times keep the time of day.
    const DataColumn& born = *ds.ColumnAt(5);
    EXPECT_EQ(born.displayFormat, DisplayFormat::Date);
    EXPECT_EQ(born.dateLayout, 2);
    EXPECT_EQ(born.dateBase, 0);
    EXPECT_EQ(born.numbers[0], 32874.0);  // 1 January 1990
    EXPECT_EQ(born.numbers[4], 61.0);     // 1 March 1900
    const DataColumn& seen = *ds.ColumnAt(6);
    EXPECT_EQ(seen.dateLayout, 24);
    EXPECT_EQ(seen.dateBase, 0);
    EXPECT_EQ(seen.numbers[1], 0.0);  // 31 December 1899
    EXPECT_EQ(FormatDateText(seen.numbers[2], ColumnDateStyle(seen)), "07/04/1776");
    EXPECT_EQ(FormatDateText(seen.numbers[1], ColumnDateStyle(seen)), "12/31/1899");
    const DataColumn& stamp = *ds.ColumnAt(11);
    EXPECT_EQ(stamp.dateBase, 0);
    EXPECT_NEAR(stamp.numbers[0], 25569.0 + 12.5 / 24, 1e-9);  // 1 January 1970 12:30
    EXPECT_EQ(FormatDateText(stamp.numbers[1], DateStyle{0, 34}), "1899-03-15 06:00:00");
    // Every date of a column in one width, with four-digit years (1900s too), date-times as well.
    const std::vector<std::string> bornTexts{"01/01/1990", "29/02/1904", "15/10/1950", "31/12/2099", "01/03/1900"};
    for (std::size_t r = 0; r < bornTexts.size(); ++r)
      EXPECT_EQ(FormatDateText(born.numbers[r], ColumnDateStyle(born)), bornTexts[r]);
    EXPECT_EQ(FormatDateText(stamp.numbers[0], ColumnDateStyle(stamp)), "1970-01-01 12:30:00");
    EXPECT_EQ(FormatDateText(stamp.numbers[2], ColumnDateStyle(stamp)), "2028-12-31 23:59:59");
    // Texts lose the blanks around them (input option /k keeps the leading ones); blanks
    // inside are part of the value and stay.
    EXPECT_EQ(ds.ColumnAt(4)->texts[0], "New  York");
    EXPECT_EQ(ds.ColumnAt(4)->texts[4], "lead");
  }
  // Input option /i keeps user-missing values.
  TestState keep;
  keep.state.settings.ignoreFileMissingCodes = true;
  ASSERT_TRUE(ReadSpss(keep, ReadFile(folder / "compressed.sav")));
  EXPECT_EQ(keep.state.current->ColumnAt(2)->numbers[1], 8.0);
  EXPECT_EQ(keep.state.current->ColumnAt(2)->numbers[2], 9.0);
  EXPECT_EQ(*GetCellText(*keep.state.current, 3, 3), "X");
}

// A very long string of 100 three-byte characters: its first 90 characters reach into the
// second segment, which is joined to the first.
TEST(SpssRead, VeryLongStringsJoinTheirSegments) {
  if (!HavePspp()) GTEST_SKIP() << "needs pspp; scripts/setup installs it";
  TempFolder folder;
  std::string euros;
  for (int i = 0; i < 100; ++i) euros += "\xE2\x82\xAC";
  WriteFile(folder / "make.sps", "SET LOCALE='UTF-8'.\nDATA LIST LIST /note (A300) n (F2.0).\nBEGIN DATA.\n\"" + euros +
                                     "\" 1\nEND DATA.\nSAVE OUTFILE='euros.sav'.\n");
  RunProcess({"/usr/bin/pspp", "make.sps"}, folder.path());
  TestState t;
  ASSERT_TRUE(ReadSpss(t, ReadFile(folder / "euros.sav"))) << t.messages.str();
  const DataSet& ds = *t.state.current;
  ASSERT_EQ(ds.ColumnCount(), 2);
  EXPECT_EQ(ds.ColumnAt(1)->texts[0], euros.substr(0, 3 * 90));
  EXPECT_EQ(ds.ColumnAt(2)->numbers[0], 1);
  EXPECT_EQ(t.messages.str(), "Warning: Texts of column note longer than 90 characters were cut!\n");
}

// Texts, a long name, a variable label and value labels in the encoding that the character
// encoding record names, else in the code page of the machine integer record, else in
// Windows-1252; an encoding this system cannot read is said.
TEST(SpssRead, TextsArriveAsUtf8FromTheFilesEncoding) {
  struct Case {
    std::int32_t characterCode;  // 0: no machine integer record
    std::string encoding;        // empty: no character encoding record
    std::string bytes;           // "Łódź", "Мир", "日本" or "Café" in that encoding
    std::string text;
    std::string warning;
  };
  const std::string lodz = "\u0141\u00f3d\u017a", mir = "\u041c\u0438\u0440", japan = "\u65e5\u672c", cafe = "Caf\u00e9";
  const Case cases[] = {
      {65001, "", lodz, lodz, ""},
      {1250, "", "\xA3\xF3\x64\x9F", lodz, ""},
      {1251, "", "\xCC\xE8\xF0", mir, ""},
      {932, "", "\x93\xFA\x96\x7B", japan, ""},
      {28592, "", "\xA3\xF3\x64\xBC", lodz, ""},
      {1252, "", "Caf\xE9", cafe, ""},
      {0, "", "Caf\xE9", cafe, ""},
      {0, "windows-1250", "\xA3\xF3\x64\x9F", lodz, ""},
      // The character encoding record wins over the code page.
      {65001, "windows-1251", "\xCC\xE8\xF0", mir, ""},
      {65001, "UTF-8", japan, japan, ""},
      {0, "no-such-encoding", "Caf\xE9", cafe,
       "Warning: test.sav names the character encoding no-such-encoding, which cannot be read: its texts are read as "
       "Windows-1252!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.characterCode);
    SCOPED_TRACE(c.encoding);
    SavBuilder b;
    b.Header(2, false, 1).Variable(8, "T", c.bytes, {}, 0, 1, 8, 0).Variable(0, "N").NumberLabels({{1, c.bytes}}).LabelVariables({2});
    if (c.characterCode != 0) b.MachineIntegers(c.characterCode);
    if (!c.encoding.empty()) b.Extension(20, c.encoding);
    b.Extension(13, "T=x_" + c.bytes).End().Padded(c.bytes, 8).Real(1);
    TestState t;
    ASSERT_TRUE(ReadSpss(t, b.bytes())) << t.messages.str();
    const DataSet& ds = *t.state.current;
    std::string name = "x_" + c.text;  // the long name as this system's names take it
    t.state.MakeValid(name);
    EXPECT_EQ(ds.ColumnAt(1)->name, name);
    EXPECT_EQ(ds.ColumnAt(1)->description, c.text);
    EXPECT_EQ(ds.ColumnAt(1)->texts[0], c.text);
    EXPECT_EQ(*GetCellText(ds, 2, 0), c.text);
    EXPECT_EQ(t.messages.str(), c.warning);
  }
}

// Numbers above the largest value the data set holds are set to it, and the column says so.
TEST(SpssRead, NumbersAboveTheLargestValueAreSaid) {
  for (bool compressed : {false, true}) {
    SavBuilder b;
    b.Header(1, compressed, 3).Variable(0, "N").End();
    using U = SavBuilder::Unit;
    const std::vector<U> units = {{U::Number, 1.797e308}, {U::Number, 5}, {U::Number, 1e308}};
    if (compressed) b.Compressed(units);
    else
      for (const U& u : units) b.Real(u.number);
    TestState t;
    ASSERT_TRUE(ReadSpss(t, b.bytes())) << t.messages.str();
    EXPECT_EQ(t.state.current->ColumnAt(1)->numbers, (std::vector<double>{kLargestValue, 5, kLargestValue}));
    EXPECT_EQ(t.messages.str(), "Warning: 2 numbers of column N above 9.99999e307 were set to 9.99999e307!\n");
  }
}

TEST(SpssRead, BothByteOrdersAndBothLayoutsReadTheSame) {
  for (bool compressed : {false, true}) {
    TestState little, big;
    ASSERT_TRUE(ReadSpss(little, LabelledFile(false, compressed))) << little.messages.str();
    ASSERT_TRUE(ReadSpss(big, LabelledFile(true, compressed))) << big.messages.str();
    for (const TestState* t : {&little, &big}) {
      const DataSet& ds = *t->state.current;
      ASSERT_EQ(ds.ColumnCount(), 4);
      EXPECT_EQ(ds.rowCount, 3);
      // The 20-byte string takes one column and moves the case on by 24 bytes.
      EXPECT_EQ(ds.ColumnAt(2)->texts[0], "a string of 20 bytes");
      EXPECT_EQ(ds.ColumnAt(2)->description, "A string");
      // 3 has no label: the numbers stay.
      EXPECT_EQ(ds.ColumnAt(1)->numbers, (std::vector<double>{1, kMissingValue, 3}));  // 8 is user-missing
      // String labels match their values in both byte orders.
      EXPECT_EQ(*GetCellText(ds, 3, 0), "Male");
      EXPECT_EQ(*GetCellText(ds, 3, 1), "Female");
      EXPECT_EQ(*GetCellText(ds, 3, 2), "Q");
      EXPECT_EQ(ds.ColumnAt(4)->numbers[0], 36526.0);  // 1 January 2000
      EXPECT_TRUE(ds.IsMissing(ds.ColumnAt(4)->numbers[1]));
      EXPECT_EQ(ds.ColumnAt(4)->numbers[2], 36527.0);
    }
  }
}

TEST(SpssRead, UnknownCaseCountIsCounted) {
  using U = SavBuilder::Unit;
  SavBuilder b;
  b.Header(2, true, -1).Variable(0, "A").Variable(0, "B").End();
  // Two whole cases and a third that the end code cuts short: three cases.
  b.Compressed({{U::Number, 1}, {U::Number, 2}, {U::Number, 3}, {U::Number, 4}, {U::Number, 5}});
  TestState t;
  ASSERT_TRUE(ReadSpss(t, b.bytes()));
  EXPECT_EQ(t.state.current->rowCount, 3);
  EXPECT_EQ(t.state.current->ColumnAt(1)->numbers, (std::vector<double>{1, 3, 5}));
  EXPECT_TRUE(t.state.current->IsMissing(t.state.current->ColumnAt(2)->numbers[2]));

  // A case count larger than the data could hold is counted as well.
  SavBuilder plain;
  plain.Header(1, false, 1000000000).Variable(0, "A").End().Real(1).Real(2);
  TestState p;
  ASSERT_TRUE(ReadSpss(p, plain.bytes()));
  EXPECT_EQ(p.state.current->rowCount, 2);
}

TEST(SpssRead, ColumnWidthsFollowTheWriteFormat) {
  SavBuilder b;
  b.Header(2, false, 1).Variable(0, "LONGNAME", "", {}, 0, 5, 3, 0).Variable(0, "W", "", {}, 0, 5, 120, 20).End();
  b.Real(1).Real(2);
  TestState t;
  ASSERT_TRUE(ReadSpss(t, b.bytes()));
  EXPECT_EQ(t.state.current->ColumnAt(1)->width, 10);
  EXPECT_EQ(t.state.current->ColumnAt(2)->width, 90);
  EXPECT_EQ(t.state.current->ColumnAt(2)->decimals, 16);
}

std::string Cut(const std::string& s, std::size_t n) { return s.substr(0, n); }

TEST(SpssRead, DamagedFilesAreRefusedWithTheirReason) {
  const std::string good = LabelledFile(false, true);
  SavBuilder layout3;
  layout3.Header(1, false, 1, 3).Variable(0, "A").End().Real(1);
  SavBuilder badWidth;
  badWidth.Header(1, false, 1).Variable(256, "A").End();
  SavBuilder hugeLabels;
  hugeLabels.Header(1, false, 1).Variable(0, "A").Int(3).Int(0x7FFFFFFF);
  SavBuilder hugeDocument;
  hugeDocument.Header(1, false, 1).Variable(0, "A").Int(6).Int(0x7FFFFFFF);
  SavBuilder hugeExtension;
  hugeExtension.Header(1, false, 1).Variable(0, "A").Int(7).Int(13).Int(0x10000).Int(0x10000);
  SavBuilder unknownRecord;
  unknownRecord.Header(1, false, 1).Variable(0, "A").Int(5);
  SavBuilder zeroCases;
  zeroCases.Header(1, false, 0).Variable(0, "A").End();
  SavBuilder noData;
  noData.Header(1, false, -1).Variable(0, "A").End();
  SavBuilder noContinuation;
  noContinuation.Header(1, false, 1).Variable(20, "S").End().Padded("a", 8);
  SavBuilder continuationFirst;
  continuationFirst.Header(1, false, 1).Continuation().End().Real(1);
  std::string zeroTrailerPlace = ReadFile(SpssFile("sample.zsav"));
  std::fill_n(zeroTrailerPlace.begin() + 1443 + 8, 8, '\0');
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"layout code 3 in both orders", layout3.bytes(), "Error: SPSS file: unknown layout code at byte 68!\n"},
      {"string wider than 255", badWidth.bytes(), "Error: SPSS file: bad variable width at byte 208!\n"},
      {"2^31 value labels", hugeLabels.bytes(), "Error: SPSS file: value labels cut short at byte 216!\n"},
      {"2^31 document lines", hugeDocument.bytes(), "Error: SPSS file: document record cut short at byte 216!\n"},
      {"4 GB extension record", hugeExtension.bytes(), "Error: SPSS file: extension record cut short at byte 224!\n"},
      {"record type 5", unknownRecord.bytes(), "Error: SPSS file: unknown dictionary record at byte 212!\n"},
      {"case count 0", zeroCases.bytes(), "Error: SPSS file: no cases at byte 176!\n"},
      {"no case data", noData.bytes(), "Error: SPSS file: no cases!\n"},
      {"continuation first", continuationFirst.bytes(),
       "Error: SPSS file: a continuation record opens the dictionary at byte 216!\n"},
      {"20-byte string without continuations", noContinuation.bytes(),
       "Error: SPSS file: a string lacks its continuation records at byte 216!\n"},
      {"header cut", Cut(good, 100), "Error: SPSS file: header cut short at byte 92!\n"},
      {"dictionary cut", Cut(good, 250), "Error: SPSS file: variable record cut short at byte 248!\n"},
      {"encrypted", std::string("\x1c\0\0\0\0\0\0\0ENCRYPTEDSAV", 20) + std::string(100, '\0'),
       "Error: test.sav is an encrypted SPSS file - cannot read data!\n"},
      {"ZLIB trailer before its blocks", zeroTrailerPlace, "Error: SPSS file: bad ZLIB trailer place at byte 1443!\n"},
  };
  for (const auto& c : cases) {
    TestState t;
    EXPECT_FALSE(ReadSpss(t, c.bytes)) << c.what;
    const auto result = ReadSpssFile(t.state, Bytes(c.bytes, "test.sav"));
    ASSERT_TRUE(result.has_value()) << c.what;
    EXPECT_EQ(result->message, c.message) << c.what;
  }
}

// A file cut short anywhere in its cases keeps the whole cases before the cut and says how
// many of the cases its header gives it holds; it is never read silently short. `what`
// names the file; `caseBytes` is the length of an uncompressed case (0: compressed).
void ExpectEveryCutInTheCasesSaid(const std::string& file, std::size_t dataStart, std::size_t caseBytes,
                                  const std::string& what) {
  TestState whole;
  ASSERT_TRUE(ReadSpss(whole, file)) << what;
  const DataSet& all = *whole.state.current;
  std::int32_t before = 0;
  for (std::size_t n = dataStart + 1; n < file.size(); ++n) {
    SCOPED_TRACE(what + " cut at " + std::to_string(n));
    TestState t;
    const ReadResult result = ReadSpssFile(t.state, Bytes(Cut(file, n), "cut.sav"));
    if (result) {
      EXPECT_EQ(result->message, Sprintf("Error: SPSS file ends before its first case, at byte %zu!\n", n));
      EXPECT_EQ(before, 0);
      continue;
    }
    const DataSet& ds = *t.state.current;
    if (caseBytes > 0) {
      EXPECT_EQ(ds.rowCount, static_cast<std::int32_t>((n - dataStart) / caseBytes));
    }
    EXPECT_GE(ds.rowCount, before);
    before = ds.rowCount;
    // The file's own warnings (its long text, its labels) follow the one about its end.
    const std::string ends = Sprintf("Warning: SPSS file ends after %d of its %d cases!\n", ds.rowCount, all.rowCount);
    if (ds.rowCount < all.rowCount) EXPECT_TRUE(t.messages.str().starts_with(ends)) << t.messages.str();
    else EXPECT_EQ(t.messages.str().find("ends after"), std::string::npos) << t.messages.str();
    EXPECT_EQ(FirstRowCells(ds, ds.rowCount), FirstRowCells(all, ds.rowCount));
  }
  // A cut in the last case loses that case only.
  EXPECT_GE(before, all.rowCount - 1) << what;
}

// Files of pspp cut short at each kind of place: inside the header or the dictionary they are
// refused at the byte where they break; inside the cases their whole cases are read, and
// the cases lost are said.
TEST(SpssRead, CutFilesKeepTheirWholeCasesAndSayTheRest) {
  if (!HavePspp()) GTEST_SKIP() << "needs pspp; scripts/setup installs it";
  TempFolder folder;
  ASSERT_TRUE(MakePsppFiles(folder.path()));
  for (const char* name : {"compressed.sav", "uncompressed.sav", "zlib.zsav"}) {
    const std::string file = ReadFile(folder / name);
    spss::Dictionary d;
    ASSERT_FALSE(spss::ReadDictionary(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), d));
    const struct {
      std::size_t at;
      std::string message;
    } refused[] = {
        {40, "Error: SPSS file: header cut short at byte 4!\n"},
        {150, "Error: SPSS file: header cut short at byte 92!\n"},
        {d.dataStart - 2, Sprintf("Error: SPSS file: dictionary cut short at byte %zu!\n", d.dataStart - 4)},
        {d.dataStart, d.zlib ? Sprintf("Error: SPSS file: ZLIB header cut short at byte %zu!\n", d.dataStart)
                             : Sprintf("Error: SPSS file ends before its first case, at byte %zu!\n", d.dataStart)},
    };
    for (const auto& cut : refused) {
      TestState t;
      const ReadResult result = ReadSpssFile(t.state, Bytes(Cut(file, cut.at), "cut.sav"));
      ASSERT_TRUE(result) << name << " cut at " << cut.at;
      EXPECT_EQ(result->message, cut.message) << name << " cut at " << cut.at;
    }
    ExpectEveryCutInTheCasesSaid(file, d.zlib ? d.dataStart + 24 : d.dataStart,
                                 d.compressed ? 0 : 8 * d.variables.size(), name);
  }
  // The whole program: the cases there are converted, the loss said on the console and in
  // the warnings file.
  const std::string file = ReadFile(folder / "uncompressed.sav");
  WriteFile(folder / "cut.sav", Cut(file, file.size() - 1));
  const ConverterRun run = RunConverter({(folder / "cut.sav").string(), (folder / "cut.csv").string()}, folder.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.messages.starts_with("Warning: SPSS file ends after 4 of its 5 cases!\n")) << run.messages;
  EXPECT_TRUE(run.messages.ends_with(" 4 records transferred.\n Text Conversion Warnings are given in file: TxtToNum.ERR!\n"))
      << run.messages;
  EXPECT_NE(ReadFile(folder / "TxtToNum.ERR").find("ends after 4 of its 5 cases"), std::string::npos);
}

// Built files cut anywhere: read with the whole cases, or refused; no cut crashes.
TEST(SpssRead, EveryTruncationIsReadOrRefused) {
  for (bool compressed : {false, true}) {
    const std::string file = LabelledFile(false, compressed);
    for (std::size_t n = 0; n < file.size(); ++n) {
      TestState t;
      if (ReadSpss(t, Cut(file, n))) {
        EXPECT_LE(t.state.current->rowCount, 3) << n;
        EXPECT_EQ(t.messages.str().find("Warning: SPSS file ends after") == 0, t.state.current->rowCount < 3) << n;
      }
    }
  }
}

TEST(SpssRead, ColumnLimitKeepsTheFirstColumns) {
  SavBuilder b;
  b.Header(3, false, 1).Variable(0, "A").Variable(0, "B").Variable(0, "C").End().Real(1).Real(2).Real(3);
  TestState t;
  t.state.columnLimit = 2;
  ASSERT_TRUE(ReadSpss(t, b.bytes()));
  EXPECT_EQ(t.state.current->ColumnCount(), 2);
  EXPECT_EQ(t.messages.str(), "Warning Columns above 2 NOT transfered!\n");
}

}  // namespace
}  // namespace tolvar::converter::testing
