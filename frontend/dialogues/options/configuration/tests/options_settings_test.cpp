// The Options dialogue's tabs without the window: what applying each tab changes and sends. A
// server command goes only for a setting the server knows that changed.

#include "frontend/dialogues/options/configuration/options_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "frontend/dialogues/support/tests/comma_locale.h"
#include "testing/temporary_folder.h"

namespace tolvar::dialogues::options {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A configuration as start-up leaves it: warnings on, echo off, the working folder real and in
// its command form ("cmd:" in front here, to tell the two apart).
struct Fixture {
  // Both folders have to exist on disk, because the tests expect an existing folder to be taken
  // and a missing one to be refused.
  Fixture() {
    std::filesystem::create_directories(root.Path() / "work");
    std::filesystem::create_directories(root.Path() / "other");
    working = (root.Path() / "work").string() + "/";
    other = (root.Path() / "other").string() + "/";
    config.warningsOn.SetBoth(true);
    config.echoCommands = false;
    // Saved holds the real folder and current the command form, so a test can tell from the text
    // alone which of the two a step wrote.
    config.workingFolder.saved = working;
    config.workingFolder.current = "cmd:" + working;
    config.libraryFolder.SetBoth(working);
  }
  // Undoes what the lambda in Apply adds: "cmd:/t/work/" loses its first four characters, and a
  // text without the prefix comes back as it is.
  std::string Real(const std::string& form) const { return form.starts_with("cmd:") ? form.substr(4) : form; }
  OptionsValues Values() const {
    return ValuesFrom(config, ValueSet::kCurrent, [this](const std::string& f) { return Real(f); });
  }
  ApplyOutcome Apply(OptionsTab tab, const OptionsValues& values) {
    return ApplyTab(tab, values, config, [](const std::string& folder) { return "cmd:" + folder; });
  }

  testkit::TemporaryFolder root{"options-settings"};
  std::string working, other;
  config::Configuration config = config::DefaultConfiguration();
};

// One change to the boxes and what applying the tab must then give. An empty commands list means
// that nothing may be sent, and a null holds means that the configuration is not looked at.
struct ApplyCase {
  const char* name;
  OptionsTab tab;
  std::function<void(OptionsValues&, const Fixture&)> change;
  std::vector<std::string> commands;
  std::function<bool(const config::Configuration&)> holds;  // the current value that changed
};

TEST(OptionsSettings, EachTabSendsOnlyWhatChanged) {
  // The two colour rows show where a colour lands in the command: colours[3] = 2 gives "GRA 2 1"
  // where the other row has "GRA 7 1", and colours[6] = 16 gives "COL 16 0" in place of "COL 15
  // 0". The other numbers are the defaults and go along unchanged.
  const ApplyCase cases[] = {
      {"general unchanged", OptionsTab::kGeneral, [](OptionsValues&, const Fixture&) {}, {},
       [](const config::Configuration& c) { return c.warningsOn.current && !c.echoCommands; }},
      {"warnings cleared", OptionsTab::kGeneral, [](OptionsValues& v, const Fixture&) { v.warnings = false; },
       {"WAR Off"}, [](const config::Configuration& c) { return !c.warningsOn.current && c.warningsOn.saved; }},
      {"echo turned on", OptionsTab::kGeneral, [](OptionsValues& v, const Fixture&) { v.suppressEcho = false; },
       {"COM On"}, [](const config::Configuration& c) { return c.echoCommands; }},
      {"toolbar, status bar, output prompt and memory are the program's own", OptionsTab::kGeneral,
       [](OptionsValues& v, const Fixture&) {
         v.showToolbar = false;
         v.showStatusBar = false;
         v.saveOutput = false;
         // The box is text, so the blank in front must not matter: " 16" becomes 16 in the current
         // value, while the saved one stays at 4.
         v.memory = " 16";
       },
       {},
       [](const config::Configuration& c) {
         return !c.showToolbar.current && !c.showStatusbar.current && !c.saveOutputOnExit.current &&
                c.serverMemory.current == 16 && c.serverMemory.saved == 4;
       }},
      {"the working folder in force, typed without its slash", OptionsTab::kGeneral,
       [](OptionsValues& v, const Fixture& f) { v.workingFolder = f.working.substr(0, f.working.size() - 1); }, {},
       nullptr},
      {"the standard sizes go to the server's settings file, with no command", OptionsTab::kWorksheet,
       [](OptionsValues& v, const Fixture&) { v.standardSizes.number[3] = 60; }, {},
       [](const config::Configuration& c) { return c.standardSizes.current.number[3] == 60; }},
      {"graphics unchanged", OptionsTab::kGraphics, [](OptionsValues&, const Fixture&) {}, {}, nullptr},
      {"line and symbol settings are the program's own", OptionsTab::kGraphics,
       [](OptionsValues& v, const Fixture&) {
         v.lineType = 2;
         v.lineStyle = 3;
         v.symbolType = 5;
         v.symbolSize = "4";
       },
       {},
       [](const config::Configuration& c) {
         return c.graphLineType.current == 2 && c.graphLineStyle.current == 3 && c.graphSymbolType.current == 5 &&
                c.graphSymbolSize.current == 4;
       }},
      {"one colour changed sends all seven", OptionsTab::kGraphics, [](OptionsValues& v, const Fixture&) { v.colours[3] = 2; },
       {"COL 15 0;GRA 2 1;HIS 3;PAL 1;ZER 9"}, nullptr},
      {"reference lines none", OptionsTab::kGraphics, [](OptionsValues& v, const Fixture&) { v.colours[6] = 16; },
       {"COL 16 0;GRA 7 1;HIS 3;PAL 1;ZER 9"},
       [](const config::Configuration& c) { return c.graphTableSettings.current[6] == 16; }},
      {"climatic", OptionsTab::kClimatic,
       [](OptionsValues& v, const Fixture&) {
         // The list counts months from 0 and the configuration from 1, so index 3 is stored as
         // month 4.
         v.monthIndex = 3;
         v.climaticMenu = false;
       },
       {}, [](const config::Configuration& c) { return c.startMonth.current == 4 && !c.showClimaticMenu.current; }},
      {"tables", OptionsTab::kTables,
       [](OptionsValues& v, const Fixture&) {
         v.headingSize = "12";
         v.marginHeading = "Total";
         v.marginColour = 255;
       },
       {},
       [](const config::Configuration& c) {
         return c.tableHeadingSize.current == 12 && c.tableMarginHeading.current == "Total" &&
                c.tableMarginColour.current == 255 && c.tableMarginHeading.saved == "All";
       }},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const ApplyCase& test : cases) {
      SCOPED_TRACE(test.name);
      // A new fixture for each case, so no change carries over into the next.
      Fixture f;
      OptionsValues values = f.Values();
      test.change(values, f);
      const ApplyOutcome outcome = f.Apply(test.tab, values);
      EXPECT_EQ(outcome.refusal, "");
      EXPECT_THAT(outcome.commands, ElementsAreArray(test.commands));
      // Only the worksheet tab asks for the server's settings file to be written; for the other
      // tabs the flag must be false, changed or not.
      EXPECT_EQ(outcome.writeServerSettings, test.tab == OptionsTab::kWorksheet);
      if (test.holds) {
        EXPECT_TRUE(test.holds(f.config));
      }
    }
  });
}

TEST(OptionsSettings, TheWorkingFolderKeepsItsSlashAndIsSavedAsTheRealFolder) {
  Fixture f;
  OptionsValues values = f.Values();
  EXPECT_EQ(values.workingFolder, f.working);  // shown as the real folder
  // Typed without the slash: the command carries the folder as typed, behind "CD @cmd:", while the
  // configuration gets it with the slash put back.
  values.workingFolder = f.other.substr(0, f.other.size() - 1);
  const ApplyOutcome outcome = f.Apply(OptionsTab::kGeneral, values);
  ASSERT_EQ(outcome.refusal, "");
  EXPECT_THAT(outcome.commands, ElementsAre("CD @cmd:" + f.other.substr(0, f.other.size() - 1)));
  EXPECT_EQ(f.config.workingFolder.current, "cmd:" + f.other);
  EXPECT_EQ(f.config.workingFolder.saved, f.working);
  // The box still holds the folder without its slash, so the copy has to add it as well, and it
  // must store the real folder and not the current "cmd:" form.
  CopyTabToSaved(OptionsTab::kGeneral, values, f.config);
  EXPECT_EQ(f.config.workingFolder.saved, f.other);  // a command form lasts one run; the folder stays
}

// A size is a whole number however it is written: with a point or a comma and zeros after it,
// or with blanks around it; a fraction is none.
TEST(OptionsSettings, SizesWrittenAsWholeNumbersAreTaken) {
  testing::UnderCAndCommaLocale([] {
    Fixture f;
    OptionsValues values = f.Values();
    values.memory = "16.0";
    ASSERT_EQ(f.Apply(OptionsTab::kGeneral, values).refusal, "");
    EXPECT_EQ(f.config.serverMemory.current, 16);
    // Blanks on both sides and a comma as the decimal sign still give 4, whichever locale the
    // helper has set.
    values.symbolSize = " 4,0 ";
    ASSERT_EQ(f.Apply(OptionsTab::kGraphics, values).refusal, "");
    EXPECT_EQ(f.config.graphSymbolSize.current, 4);
    // An exponent is allowed as long as the result is whole: 1.2 times 10 is 12.
    values.headingSize = "1.2E1";
    values.dataSize = "9.0";
    ASSERT_EQ(f.Apply(OptionsTab::kTables, values).refusal, "");
    EXPECT_EQ(f.config.tableHeadingSize.current, 12);
    EXPECT_EQ(f.config.tableDataSize.current, 9);
    // 9.5 lies between 1 and 127, so it is the fraction alone that gets it refused.
    values.dataSize = "9.5";
    EXPECT_EQ(f.Apply(OptionsTab::kTables, values).refusal,
              "The text size for data must be a whole number from 1 to 127");
  });
}

TEST(OptionsSettings, BadBoxesAreRefusedAndChangeNothing) {
  struct Bad {
    OptionsTab tab;
    std::function<void(OptionsValues&, const Fixture&)> change;
    std::string refusal;
  };
  // The rows cover a text that is no number, a number above the range (40000 against 32767), a
  // fraction, one below the range (0 against 1), and a folder that was not created.
  const Bad bad[] = {
      {OptionsTab::kGeneral, [](OptionsValues& v, const Fixture&) { v.memory = "lots"; },
       "The memory allocation for the server must be a whole number from 1 to 32767"},
      {OptionsTab::kGeneral, [](OptionsValues& v, const Fixture&) { v.memory = "40000"; },
       "The memory allocation for the server must be a whole number from 1 to 32767"},
      {OptionsTab::kGraphics, [](OptionsValues& v, const Fixture&) { v.symbolSize = "2.5"; },
       "The symbol size must be a whole number from 0 to 99"},
      {OptionsTab::kTables, [](OptionsValues& v, const Fixture&) { v.dataSize = "0"; },
       "The text size for data must be a whole number from 1 to 127"},
      {OptionsTab::kGeneral, [](OptionsValues& v, const Fixture& f) { v.workingFolder = f.working + "gone"; },
       "does not exist"},
  };
  for (const Bad& test : bad) {
    Fixture f;
    OptionsValues values = f.Values();
    // Good changes beside the bad box: on the General tab the cleared warnings alone would send
    // "WAR Off", so an empty command list shows that one bad box holds back the good ones too.
    values.warnings = false;
    values.colours[0] = 5;
    test.change(values, f);
    const config::Configuration before = f.config;
    const ApplyOutcome outcome = f.Apply(test.tab, values);
    EXPECT_THAT(outcome.refusal, ::testing::HasSubstr(test.refusal));
    EXPECT_THAT(outcome.commands, IsEmpty());
    EXPECT_EQ(f.config, before);
  }
}

TEST(OptionsSettings, FillingShowsListsItCanShowAndResetsFromSavedValues) {
  Fixture f;
  // Values outside what a list shows: 30 comes out as 14, which is 16 less. A 16 is kept in the
  // first place but turns into 0 in the last, the reference lines.
  f.config.graphTableSettings.current = {16, 30, 1, 7, 9, 0, 16};
  // Month 13 would be index 12, past the end of a list of twelve, and is held at the last index,
  // 11.
  f.config.startMonth.current = 13;
  OptionsValues values = f.Values();
  EXPECT_THAT(values.colours, ElementsAre(16, 14, 1, 7, 9, 0, 0));  // "None" of reference lines shows Black
  EXPECT_EQ(values.monthIndex, 11);

  // Saved and current differ, so the 14 in the box proves that kSaved was read.
  f.config.tableHeadingSize.saved = 14;
  f.config.tableHeadingSize.current = 9;
  values.memory = "typed";
  FillTab(values, OptionsTab::kTables, f.config, ValueSet::kSaved);
  EXPECT_EQ(values.headingSize, "14");
  EXPECT_EQ(values.memory, "typed");  // another tab keeps what it shows
}

}  // namespace
}  // namespace tolvar::dialogues::options
