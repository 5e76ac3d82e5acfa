#include "frontend/core/config/configuration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "testing/locales.h"

namespace tolvar::config {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string Window(const char* name, const char* values) {
  return std::string("\r\n[") + name + "]\r\n" + values;
}

// The file the defaults give, written out by hand.
std::string GoldenDefaultFile() {
  const char* full = "Height=10000\r\nTop=0\r\nWidth=10000\r\nLeft=0\r\n";
  return std::string(
             "[System]\r\nTolvar=Version 0.1\r\nMemory=4\r\nEscapes=True\r\n"
             "\r\n[Directory]\r\nWorking=\r\nLibrary=\r\n"
             "\r\n[frmMain]\r\nToolbar=True\r\nStatusbar=True\r\nSaveOutput=True\r\n"
             "Height=9000\r\nTop=400\r\nWidth=9000\r\nLeft=500\r\n") +
         Window("frmWorksheet", full) + Window("frmInput", full) + Window("frmOutput", full) +
         Window("frmGraph", full) + Window("frmTable", full) +
         "\r\n[Graph]\r\nColours=3\t1\t1\t7\t9\t0\t15\r\nLineType=1\r\nLineStyle=1\r\nSymbolType=1\r\nSymbolSize=2\r\n"
         "\r\n[Table]\r\nMarginColour=14737632\r\nHeadingSize=10\r\nDataSize=10\r\nMarginHeading=All\r\n"
         "\r\n[Climatic]\r\nMissing=9999\t8888\t9988\t\r\nWsSizes=0\t0\t0\t36\t0\t0\t100\t366\t0\t20\t\r\n"
         "StartMonth=1\r\n"
         "\r\n[Menu]\r\nClimatic=True\r\nFileList=\r\nMacroList=\r\nClimaticList=\r\n";
}

ReadOptions AllFilesExist() {
  ReadOptions options;
  options.fileExists = [](const std::string&) { return true; };
  return options;
}

TEST(ConfigurationTest, DefaultsGiveTheGoldenFile) {
  Configuration config = DefaultConfiguration();
  config.versionText = "Version 0.1";
  EXPECT_EQ(WriteConfiguration(config), GoldenDefaultFile());
}

// Every text setting keeps any text: TAB, CR, LF and "\" (Linux allows every byte but "/" and
// NUL in a name), "=", "[" at a line's start, non-ASCII; a text pasted with its line breaks leaves
// no stray line behind and the entries behind it keep their places.
TEST(ConfigurationTest, EveryTextSurvivesARoundTrip) {
  const std::string oddTexts[] = {"a\tb",          "line\nbreak",      "cr\rhere",          "pasted\r\nlines\r\n",
                                  "back\\slash\\t", "ends\\",          "key=value=",         "\r\n[Menu]\r\nFileList=x\t",
                                  "Gr\u00FC\u00DFe \u00E9t\u00E9 \u20AC", "  blanks  ",  "plain"};
  for (const std::string& odd : oddTexts) {
    SCOPED_TRACE(odd);
    Configuration config = DefaultConfiguration();
    config.versionText = odd;
    config.workingFolder.SetBoth("/w/" + odd + "/");
    config.libraryFolder.SetBoth("/w/" + odd + "lib/");
    config.tableMarginHeading.SetBoth(odd);
    config.fileList = {{"a" + odd, "/w/" + odd, true}, {"b.wor", "/w/b.wor", true}, {"c.wor", odd + ":DED ON", true}};
    config.macroList = {{odd, "@" + odd, true}, {"Next", "@next", true}};
    config.climaticList = {{"Rain" + odd, odd, true}};
    const ReadResult read = ReadConfiguration(WriteConfiguration(config), AllFilesExist());
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.config, config);
  }
  // Empty texts: those without a default stay empty; an empty margin heading or library folder
  // takes its default, as an empty value of any key does.
  Configuration config = DefaultConfiguration();
  config.macroList = {{"Empty", "", true}, {"Next", "@next", true}};
  config.tableMarginHeading.SetBoth("");
  config.libraryFolder.SetBoth("");
  ReadOptions options = AllFilesExist();
  options.defaultLibraryFolder = "/library/";
  const Configuration read = ReadConfiguration(WriteConfiguration(config), options).config;
  EXPECT_EQ(read.versionText, "");
  EXPECT_EQ(read.workingFolder.saved, "");
  EXPECT_EQ(read.macroList, config.macroList);
  EXPECT_EQ(read.tableMarginHeading.saved, "All");
  EXPECT_EQ(read.libraryFolder.saved, "/library/");

  // What the escapes look like in the file, and a "\" before another letter as it stands.
  EXPECT_EQ(EscapeConfigValue("a\tb\r\nc\\d"), "a\\tb\\r\\nc\\\\d");
  EXPECT_EQ(UnescapeConfigValue("C:\\Data\\x.wor"), "C:\\Data\\x.wor");
  config.tableMarginHeading.SetBoth("Total\r\nSum");
  EXPECT_THAT(WriteConfiguration(config), HasSubstr("\r\nMarginHeading=Total\\r\\nSum\r\n"));
}

// A file written before texts were escaped (no [System] Escapes=True) reads as it always did:
// captions, margin heading and version text as they stand, macro tags in their older form, and
// folders and recent files escaped as they already were.
TEST(ConfigurationTest, OlderFilesReadAsTheyAlwaysDid) {
  const ReadResult read = ReadConfiguration(
      "[System]\r\nTolvar=Version 1\\n2\r\n"
      "[Directory]\r\nWorking=/w/tab\\there/\r\n"
      "[Table]\r\nMarginHeading=C:\\new\\total\r\n"
      "[Menu]\r\nFileList=A\\\\B.WOR\t/w/a\\tb.wor\t\r\n"
      "MacroList=Two\\nlines\t@first\\nNOTe a\\\\b\\ttab\\x\t\r\n",
      AllFilesExist());
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.config.versionText, "Version 1\\n2");
  EXPECT_EQ(read.config.workingFolder.saved, "/w/tab\there/");
  EXPECT_EQ(read.config.tableMarginHeading.saved, "C:\\new\\total");
  EXPECT_THAT(read.config.fileList, ElementsAre(MenuListEntry{"A\\B.WOR", "/w/a\tb.wor", true}));
  EXPECT_THAT(read.config.macroList,
              ElementsAre(MenuListEntry{"Two\\nlines", "@first\r\nNOTe a\\b\ttab\\x", true}));
  // Written again, the same settings come back from the new form.
  EXPECT_EQ(ReadConfiguration(WriteConfiguration(read.config), AllFilesExist()).config, read.config);
}

TEST(ConfigurationTest, SavedSettingsReadBackEqual) {
  Configuration config = DefaultConfiguration();
  config.versionText = "Version 0.1";
  // Three settings changed as the Options dialogue would, current and saved alike.
  config.serverMemory.SetBoth(16);
  config.tableMarginHeading.SetBoth("Total");
  config.climaticMissing.SetBoth({-99.5, 0.25, 1e6});

  const ReadResult read = ReadConfiguration(WriteConfiguration(config), AllFilesExist());
  EXPECT_TRUE(read.problems.empty());
  EXPECT_FALSE(read.climaticSizesMissing);
  EXPECT_EQ(read.config, config);
}

TEST(ConfigurationTest, EverySettingSurvivesWritingAndReading) {
  Configuration config = DefaultConfiguration();
  config.versionText = "Version 2.3";
  config.workingFolder.SetBoth("/home/ann/Bücher [2024]/");  // a bracket and UTF-8 in a value
  config.libraryFolder.SetBoth("/srv/lib/");
  config.showToolbar.SetBoth(false);
  config.saveOutputOnExit.SetBoth(false);
  config.savedWindowPositions[2] = {100, 200, 5000, 4000};
  config.windowPositions = config.savedWindowPositions;
  config.graphTableSettings.SetBoth({16, 0, 16, 2, 3, 4, 5});  // 16 ("none") stays 16
  config.graphSymbolSize.SetBoth(5);
  config.tableMarginColour.SetBoth(0x00FF8040);
  config.startMonth.SetBoth(12);
  config.showClimaticMenu.SetBoth(false);
  config.climaticSizes.SetBoth({{1, 2, 3, 4, 0}, {5, 6, 7, 50175, 0}});
  config.fileList = {{"SURVEY.WOR", "/data/survey.wor:DED ON", true}, {"A.WOR", "/x/a.wor:DED OFF", true}};
  config.macroList = {{"Two lines", "@first\r\nNOTe a\\b\ttab", true}};
  config.climaticList = {{"Rain", "@rain", true}};

  const ReadResult read = ReadConfiguration(WriteConfiguration(config), AllFilesExist());
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.config, config);
}

TEST(ConfigurationTest, ValuesAreReadAsTheKeyTableSays) {
  const std::string text =
      "[System]\r\nMemory=\r\n"
      "[Climatic]\r\nStartMonth=13\r\nMissing=1.5\t-2\r\n"
      "[Graph]\r\nColours=3\t1\r\nLineType=abc\r\n"
      "[frmOutput]\r\nHeight=0\r\n"
      "[frmMain]\r\nToolbar=0\r\nStatusbar=false\r\n";
  const ReadResult read = ReadConfiguration(text, AllFilesExist());
  const Configuration& c = read.config;
  EXPECT_EQ(c.serverMemory.current, 4);  // an empty value gives the default
  EXPECT_EQ(c.startMonth.current, 1);    // outside 1 to 12
  EXPECT_EQ(c.climaticMissing.current, (MissingCodes{1.5, -2, 0}));
  EXPECT_EQ(c.graphTableSettings.current, (GraphTableSettings{3, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(c.graphTableSettings.saved, c.graphTableSettings.current);
  EXPECT_EQ(c.graphLineType.current, 1);
  EXPECT_EQ(c.savedWindowPositions[2], (WindowGeometry{0, 0, 10000, 0}));
  EXPECT_FALSE(c.showToolbar.current);
  EXPECT_FALSE(c.showStatusbar.saved);
  EXPECT_TRUE(read.climaticSizesMissing);
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_THAT(read.problems[0], HasSubstr("[Graph] LineType=abc is not a whole number"));

  // A window whose height is 0 is left out of the file and reads back as the whole area.
  const std::string written = WriteConfiguration(c);
  EXPECT_THAT(written, ::testing::Not(HasSubstr("[frmOutput]")));
  EXPECT_EQ(ReadConfiguration(written, AllFilesExist()).config.savedWindowPositions[2], WindowGeometry{});
}

TEST(ConfigurationTest, ANegativeMarginColourIsWrittenAsItWasRead) {
  const ReadResult read = ReadConfiguration("[Table]\r\nMarginColour=-4737632\r\n", AllFilesExist());
  const std::string written = WriteConfiguration(read.config);
  EXPECT_THAT(written, HasSubstr("MarginColour=-4737632\r\n"));
  const ReadResult again = ReadConfiguration(written, AllFilesExist());
  EXPECT_TRUE(again.problems.empty());
  EXPECT_EQ(again.config.tableMarginColour.saved, read.config.tableMarginColour.saved);
}

TEST(ConfigurationTest, ClimaticMissingValuesBeyondSinglePrecisionAreRefused) {
  // Kept in single precision, 1E300 would be written as "Inf" and read back as 0.
  const ReadResult read = ReadConfiguration("[Climatic]\r\nMissing=999\t1E300\t-7\t\r\n", AllFilesExist());
  EXPECT_EQ(read.config.climaticMissing.saved, DefaultConfiguration().climaticMissing.saved);
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_THAT(read.problems[0], HasSubstr("[Climatic] Missing=999\t1E300\t-7\t holds a number beyond the single"));
  EXPECT_THAT(read.problems[0], HasSubstr("9999, 8888, 9988 are used instead"));
  EXPECT_THAT(WriteConfiguration(read.config), HasSubstr("Missing=9999\t8888\t9988\t\r\n"));
}

TEST(ConfigurationTest, RecentFilesKeepTheFirstFourThatExist) {
  std::set<std::string> existing = {"/w/c.wor", "/w/d.wor", "/w/e.wor", "/w/f.wor"};
  ReadOptions options;
  std::vector<std::string> tested;
  options.fileExists = [&](const std::string& path) {
    tested.push_back(path);
    return existing.count(path) != 0;
  };
  const ReadResult read = ReadConfiguration(
      "[Menu]\r\nFileList=A.WOR\t/w/a.wor:DED ON\tB.WOR\t/w/b.wor\tC.WOR\t/w/c.wor:ded off\t"
      "D.WOR\t/w/d.wor\tE.WOR\t/w/e.wor\tF.WOR\t/w/f.wor\t\r\n",
      options);
  std::vector<std::string> captions;
  for (const MenuListEntry& entry : read.config.fileList) captions.push_back(entry.caption);
  EXPECT_THAT(captions, ElementsAre("C.WOR", "D.WOR", "E.WOR", "F.WOR"));
  EXPECT_EQ(tested.at(0), "/w/a.wor");  // tested as the path alone
  EXPECT_EQ(tested.at(2), "/w/c.wor");  // ":DED" found whatever its letter case
  EXPECT_EQ(read.config.fileList[0].tag, "/w/c.wor:ded off");
}

TEST(ConfigurationTest, NumbersUseAPointWhateverTheLocale) {
  testkit::UnderEachLocale([] {
    Configuration config = DefaultConfiguration();
    config.climaticMissing.SetBoth({-0.5, 2.25, 9999});
    EXPECT_THAT(WriteConfiguration(config), HasSubstr("Missing=-0.5\t2.25\t9999\t\r\n"));
  });
}

}  // namespace
}  // namespace tolvar::config
