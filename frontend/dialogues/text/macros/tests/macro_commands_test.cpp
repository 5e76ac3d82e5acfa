// The macro computations without windows: paths, the recent macros, the user macro tags and the
// items of the user macro menus.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/text/macros/macro_commands.h"

namespace tolvar::dialogues::text {
namespace {

using ::testing::ElementsAre;

TEST(MacroPathTest, ANameGoesIntoTheFolderAndAFullPathStaysAsItIs) {
  EXPECT_EQ(MacroPath("/lib/macros/", "summary.tlv"), "/lib/macros/summary.tlv");
  EXPECT_EQ(MacroPath("/lib/macros/", "sub/summary"), "/lib/macros/sub/summary");  // no ".tlv" added
  EXPECT_EQ(MacroPath("/lib/macros/", "/home/ann/m.tlv"), "/home/ann/m.tlv");
  EXPECT_EQ(FolderOfPath("/home/ann/m.tlv"), "/home/ann/");
  EXPECT_EQ(FolderOfPath("m.tlv"), "");
  EXPECT_EQ(AidFileName("/home/ann.b/rain.v2.tlv", ".aid"), "/home/ann.b/rain.aid");  // the file name's first "."
  EXPECT_EQ(AidFileName("rain", ".txt"), "rain.txt");
}

TEST(RecentMacrosTest, TheLastFourNewestFirstWithoutRepeatsWhateverTheLetterCase) {
  testing::UnderCAndCommaLocale([] {
    RecentMacros recent;
    RememberMacro(recent, "/m/a.tlv");
    RememberMacro(recent, "/M/A.TLV");  // the same macro
    EXPECT_THAT(recent, ElementsAre("/m/a.tlv", "", "", ""));
    for (const char* path : {"/m/b.tlv", "/m/c.tlv", "/m/d.tlv", "/m/e.tlv"}) RememberMacro(recent, path);
    EXPECT_THAT(recent, ElementsAre("/m/e.tlv", "/m/d.tlv", "/m/c.tlv", "/m/b.tlv"));
    RememberMacro(recent, "/m/c.tlv");  // among the first three: the list stays
    EXPECT_THAT(recent, ElementsAre("/m/e.tlv", "/m/d.tlv", "/m/c.tlv", "/m/b.tlv"));
    RememberMacro(recent, "/m/b.tlv");  // the fourth moves to the top
    EXPECT_THAT(recent, ElementsAre("/m/b.tlv", "/m/e.tlv", "/m/d.tlv", "/m/c.tlv"));
    RememberMacro(recent, "/m/ı.tlv");  // Turkish dotless i is no "I"
    EXPECT_EQ(recent[0], "/m/ı.tlv");
  });
}

TEST(MacroLinesTest, ValuesAreTheLinesUpToTheFirstEmptyOne) {
  EXPECT_THAT(LinesUntilEmpty("12\r\nX3\r\n\r\nmore"), ElementsAre("12", "X3"));
  EXPECT_THAT(LinesUntilEmpty("12\nX3\n"), ElementsAre("12", "X3"));
  EXPECT_THAT(LinesUntilEmpty("\r\n12"), ElementsAre());
  EXPECT_THAT(LinesUntilEmpty(""), ElementsAre());
}

struct TagCase {
  const char* name;
  std::string path;
  MacroParameters parameters;
  std::string fixed;
  std::string prompts;
  std::string tag;
  std::vector<std::string> readPrompts;
};

TEST(UserMacroTagTest, TagsKeepTheFullPathAndTheirParameters) {
  const TagCase cases[] = {
      {"none", "/lib/rain.tlv", MacroParameters::kNone, "", "", "/lib/rain.tlv", {}},
      {"fixed", "/lib/rain.tlv", MacroParameters::kFixed, "12 X3", "", "/lib/rain.tlv 12 X3", {}},
      {"prompts", "/lib/rain.tlv", MacroParameters::kRuntime, "", "First column\r\nSecond column",
       "/lib/rain.tlv|First column\r\nSecond column", {"First column", "Second column"}},
      {"prompts stop at an empty line", "/lib/rain.tlv", MacroParameters::kRuntime, "", "One\r\n\r\nThree",
       "/lib/rain.tlv|One\r\n\r\nThree", {"One"}},
      {"blank in the path", "/my macros/rain.tlv", MacroParameters::kFixed, "1", "", "\"/my macros/rain.tlv\" 1", {}},
      {"bar in the path", "/a|b/rain.tlv", MacroParameters::kRuntime, "", "P", "\"/a|b/rain.tlv\"|P", {"P"}},
  };
  for (const TagCase& c : cases) {
    const std::string tag = MakeUserMacroTag(c.path, c.parameters, c.fixed, c.prompts);
    EXPECT_EQ(tag, c.tag) << c.name;
    const UserMacroTag read = ReadUserMacroTag(tag);
    EXPECT_EQ(read.path, c.path) << c.name;
    EXPECT_EQ(read.fixedValues, c.fixed) << c.name;
    EXPECT_EQ(read.prompts, c.readPrompts) << c.name;
  }
  // A tag of an older configuration: a short path and its fixed values.
  const UserMacroTag old = ReadUserMacroTag("RAINFA~1.TLV 12 X3");
  EXPECT_EQ(old.path, "RAINFA~1.TLV");
  EXPECT_EQ(old.fixedValues, "12 X3");
  EXPECT_NE(MacroTagPathProblem("/a\"b.tlv"), "");
  EXPECT_NE(MacroTagPathProblem("/a\tb.tlv"), "");
  EXPECT_EQ(MacroTagPathProblem("/a b|c.tlv"), "");
  EXPECT_NE(MenuCaptionProblem("Rain\tfall"), "");
  EXPECT_EQ(MenuCaptionProblem("Rain & fall"), "");
}

std::vector<std::string> Shown(const std::vector<config::MenuListEntry>& items) {
  std::vector<std::string> shown;
  for (const config::MenuListEntry& item : items) shown.push_back(item.caption + (item.visible ? "" : " (hidden)"));
  return shown;
}

TEST(UserMacroItemsTest, InsertingBeforeAVisibleItemAndHidingByCaption) {
  std::vector<config::MenuListEntry> items;
  InsertUserMacro(items, {"Rain", "/m/rain.tlv", true}, -1);  // an empty menu
  InsertUserMacro(items, {"Heat", "/m/heat.tlv", true}, -1);  // "Before item" empty: after the last
  InsertUserMacro(items, {"Wind", "/m/wind.tlv", true}, 5);   // beyond the items: after the last
  EXPECT_THAT(Shown(items), ElementsAre("Rain", "Heat", "Wind"));
  EXPECT_EQ(HideUserMacros(items, "Heat"), 1);
  // The second visible item is Wind: the new one goes right before it, not before the hidden Heat.
  InsertUserMacro(items, {"Sun", "/m/sun.tlv", true}, 1);
  EXPECT_THAT(Shown(items), ElementsAre("Rain", "Heat (hidden)", "Sun", "Wind"));
  EXPECT_THAT(VisibleCaptions(items), ElementsAre("Rain", "Sun", "Wind"));
  InsertUserMacro(items, {"Rain", "/m/rain2.tlv", true}, 0);
  EXPECT_EQ(HideUserMacros(items, "rain"), 0);  // the caption compares exactly
  EXPECT_EQ(HideUserMacros(items, "Rain"), 2);  // both of that caption
  EXPECT_THAT(VisibleCaptions(items), ElementsAre("Sun", "Wind"));
}

}  // namespace
}  // namespace tolvar::dialogues::text
