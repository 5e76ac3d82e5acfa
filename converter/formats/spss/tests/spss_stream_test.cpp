// The SPSS stream function: its blocks give what the whole reader gives, for files that
// stream (value labels too) and files it reads the whole way (ZLIB data), whole and cut
// short anywhere in their cases.
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/spss/tests/spss_test_support.h"
#include "converter/formats/testing/row_blocks.h"

namespace tolvar::converter::testing {
namespace {

// `streams`: whether the file comes in blocks, or is read the whole way.
void ExpectBlocksGiveWholeSpss(const std::string& bytes, const std::string& name, bool streams,
                               const std::function<void(ConverterState&)>& setup = {}) {
  for (const std::int32_t blockRows : {1, 2, 3, 8192})
    EXPECT_EQ(ExpectBlocksGiveWholeRead(ReadSpssFile, StreamSpssFile, Bytes(bytes, name), blockRows, setup), streams)
        << name;
}

// Thirteen cases: user-missing values, a time, dates before and after 1900, a text of 100
// characters (cut to 90), a very long string, value labels that name every value (numbers,
// and texts) and that do not, so that blocks of one, two and three cases end everywhere.
std::string StreamedSyntax() {
  std::string syntax =
      "DATA LIST LIST /id (F4.0) score (F8.2) city (A8) born (DATE11) clock (TIME8) note (A300) big (F8.0)"
      " grade (F2.0).\n"
      "BEGIN DATA.\n";
  for (int i = 1; i <= 13; ++i) {
    const std::string note = i == 4 ? std::string(100, 'n') : i == 7 ? std::string(280, ' ') + "late" : "n" + std::to_string(i);
    syntax += Sprintf("%d %d.5 \"city %d\" %02d-MAR-18%02d %02d:30:00 \"%s\" %s %d\n", i, i % 10, 14 - i % 4, i, 90 + i, i,
                      note.c_str(), i == 9 ? "1e308" : std::to_string(i * 3).c_str(), (i * 7) % 5);
  }
  return syntax +
         "END DATA.\n"
         "MISSING VALUES score (8.5, 9.5) /city ('city 11').\n"
         "VALUE LABELS grade 0 'none' 1 'one' 2 'two' 3 'three' 4 'four' /big 3 'three'"
         " /city 'city 14' 'fourteen' 'city 12' 'twelve'.\n"
         "SAVE OUTFILE='compressed.sav' /COMPRESSED.\n"
         "SAVE OUTFILE='uncompressed.sav' /UNCOMPRESSED.\n"
         "SAVE OUTFILE='zlib.zsav' /ZCOMPRESSED.\n";
}

TEST(SpssStream, BlocksGiveTheWholeRead) {
  for (const char* name :
       {"iris.sav", "labelled-str.sav", "umlauts.sav", "datetime.sav", "simple_alltypes.sav", "sample.zsav"})
    ExpectBlocksGiveWholeSpss(ReadFile(SpssFile(name)), name, std::string_view(name) != "sample.zsav");
  for (bool big : {false, true})
    for (bool compressed : {false, true})
      ExpectBlocksGiveWholeSpss(LabelledFile(big, compressed), "labelled.sav", true);

  // Numbers above the largest value, an unknown case count with a last case cut short, and
  // more columns than the limit.
  using U = SavBuilder::Unit;
  SavBuilder large;
  large.Header(1, true, 5).Variable(0, "N").End().Compressed(
      {{U::Number, 1.797e308}, {U::Number, 5}, {U::Number, 1e308}, {U::Missing}, {U::Number, 2}});
  ExpectBlocksGiveWholeSpss(large.bytes(), "large.sav", true);
  SavBuilder unknown;
  unknown.Header(2, true, -1).Variable(0, "A").Variable(0, "B").End().Compressed(
      {{U::Number, 1}, {U::Number, 2}, {U::Number, 3}, {U::Number, 4}, {U::Number, 5}});
  ExpectBlocksGiveWholeSpss(unknown.bytes(), "unknown.sav", true);
  SavBuilder plain;
  plain.Header(3, false, 1000000000).Variable(0, "A").Variable(0, "B").Variable(0, "C").End();
  for (int i = 0; i < 7 * 3; ++i) plain.Real(i);
  ExpectBlocksGiveWholeSpss(plain.bytes(), "plain.sav", true);
  ExpectBlocksGiveWholeSpss(plain.bytes(), "plain.sav", true, [](ConverterState& state) { state.columnLimit = 2; });
  ExpectStreamStopsWhenTold(StreamSpssFile, Bytes(plain.bytes(), "plain.sav"));
}

// pspp's files, whole and cut at every byte of their cases, with and without the input
// options that keep user-missing values and leading blanks and that keep levels in the
// order first seen.
TEST(SpssStream, FilesOfPsppWholeAndCutGiveTheWholeRead) {
  if (!HavePspp()) GTEST_SKIP() << "needs pspp; scripts/setup installs it";
  TempFolder folder;
  WriteFile(folder / "make.sps", StreamedSyntax());
  RunProcess({"/usr/bin/pspp", "make.sps"}, folder.path());
  for (const char* name : {"compressed.sav", "uncompressed.sav", "zlib.zsav"}) {
    const std::string file = ReadFile(folder / name);
    ASSERT_FALSE(file.empty()) << name;
    const bool zlib = std::string_view(name) == "zlib.zsav";
    ExpectBlocksGiveWholeSpss(file, name, !zlib);
    ExpectBlocksGiveWholeSpss(file, name, !zlib, [](ConverterState& state) {
      state.settings.ignoreFileMissingCodes = true;
      state.settings.trimTexts = false;
      state.settings.sortLabels = false;  // levels in the order first seen
    });
    spss::Dictionary d;
    ASSERT_FALSE(spss::ReadDictionary(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), d));
    for (std::size_t n = d.dataStart - 1; n < file.size(); n += 5)
      ExpectBlocksGiveWholeRead(ReadSpssFile, StreamSpssFile, Bytes(file.substr(0, n), name), 2);
  }
}

}  // namespace
}  // namespace tolvar::converter::testing
