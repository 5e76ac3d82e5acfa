// File arguments with their options, and the option tables.
#include "converter/core/options.h"
#include "converter/core/tests/test_support.h"
#include "converter/formats/excel/excel_format.h"
#include "converter/formats/formats.h"
#include "converter/formats/text/delimited_text.h"
#include "converter/formats/worksheet/worksheet_format.h"

#include <gtest/gtest.h>

namespace tolvar::converter {
namespace {

using testing::TempFolder;
using testing::TestState;

// The core's options and those of every built-in format family.
const OptionTable& Options() {
  // The table is built on the first call and then kept until the program ends, so the returned
  // reference stays valid and all tests look options up in the same table.
  static const OptionTable table = BuiltInFormats().Options();
  return table;
}

// The side selects which options are known. "/m" with its codes is accepted for an input, while
// CompleteOptionLists shows the output side rejecting "/m=1".
std::string ApplyInputOptions(std::string_view text, ConverterState& state) {
  return ApplyOptions(text, ArgumentSide::Input, state, Options());
}
std::string ApplyOutputOptions(std::string_view text, ConverterState& state) {
  return ApplyOptions(text, ArgumentSide::Output, state, Options());
}

// Linux paths hold "/": only a quoted name's tail, or a complete option list after an
// existing file (input) or a creatable file (output), is read as options.
TEST(CommandLine, LinuxPathsAndOptions) {
  // The split looks at the disk, so the cases need real files. With data.xls present, "/m=-1,*" is
  // cut off as options; missing.xls is not created, so its "/m=1" stays part of the name.
  TempFolder folder;
  const std::string dir = folder.path().string();
  testing::WriteFile(folder / "data.xls", "x");
  testing::WriteFile(folder / "data.csv", "x");
  std::filesystem::create_directories(folder / "x");
  testing::WriteFile(folder / "x" / "m=1.csv", "x");
  std::filesystem::create_directories(folder / "home" / "u");
  // "/u" and "/v" are also input options, so the end of this path could pass for an option list.
  // The file exists under its full path, and that reading must win.
  testing::WriteFile(folder / "home" / "u" / "v", "x");
  struct Case {
    std::string argument;
    ArgumentSide side;
    std::string name;
    std::string options;
  };
  // A quoted name needs no file: "a b.xls" is not created here and still gives up its "/m=1". The
  // folder "nofolder" is left out on purpose, so nothing could be created there and "/n" stays in
  // the name.
  const Case cases[] = {
      {"/home/u/data.csv", ArgumentSide::Input, "/home/u/data.csv", ""},
      {dir + "/data.csv", ArgumentSide::Input, dir + "/data.csv", ""},
      {dir + "/x/m=1.csv", ArgumentSide::Input, dir + "/x/m=1.csv", ""},
      {"\"a b.xls\"/m=1", ArgumentSide::Input, "a b.xls", "/m=1"},
      {"\"" + dir + "/my data.xls\"/m=-9,*/k", ArgumentSide::Input, dir + "/my data.xls", "/m=-9,*/k"},
      {dir + "/data.xls/m=-1,*", ArgumentSide::Input, dir + "/data.xls", "/m=-1,*"},
      {dir + "/data.xls/m=-1,*/v/x=NA", ArgumentSide::Input, dir + "/data.xls", "/m=-1,*/v/x=NA"},
      {dir + "/missing.xls/m=1", ArgumentSide::Input, dir + "/missing.xls/m=1", ""},
      {dir + "/data.xls/q", ArgumentSide::Input, dir + "/data.xls/q", ""},  // not an input option
      {dir + "/home/u/v", ArgumentSide::Input, dir + "/home/u/v", ""},      // an existing file
      {dir + "/out.wor/p/s", ArgumentSide::Output, dir + "/out.wor", "/p/s"},
      {dir + "/home/u", ArgumentSide::Output, dir + "/home/u", ""},         // "/u" after a folder
      {dir + "/nofolder/out.csv/n", ArgumentSide::Output, dir + "/nofolder/out.csv/n", ""},
      {"out.tab/n", ArgumentSide::Output, "out.tab", "/n"},
      {"\"a b.csv\"", ArgumentSide::Output, "a b.csv", ""},
  };
  for (const Case& c : cases) {
    // The option text keeps its leading "/", which is the form that ApplyOptions takes in the
    // tests below.
    const FileArgument a = SplitFileArgument(c.argument, c.side, Options());
    EXPECT_EQ(a.name, c.name) << c.argument;
    EXPECT_EQ(a.optionText, c.options) << c.argument;
  }
}

TEST(CommandLine, CompleteOptionLists) {
  // One unfit piece spoils the whole list. In "/m=1.csv" the letters after the number belong to no
  // code, so a file name that merely starts like an option is not cut apart.
  EXPECT_TRUE(IsCompleteOptionList("/m=-999,*", ArgumentSide::Input, Options()));
  // The "=" may be left out before a value, as in "/m-9".
  EXPECT_TRUE(IsCompleteOptionList("/m-9/k/u/l=2/t=0/x=NA/p=ptr", ArgumentSide::Input, Options()));
  EXPECT_FALSE(IsCompleteOptionList("/m=1.csv", ArgumentSide::Input, Options()));
  EXPECT_FALSE(IsCompleteOptionList("/x/m=1.csv", ArgumentSide::Input, Options()));
  EXPECT_FALSE(IsCompleteOptionList("/home", ArgumentSide::Input, Options()));
  EXPECT_TRUE(IsCompleteOptionList("/a=\"Sheet 2\"/q/-/v=2", ArgumentSide::Output, Options()));
  EXPECT_FALSE(IsCompleteOptionList("/m=1", ArgumentSide::Output, Options()));
}

TEST(CommandLine, InputOptions) {
  TestState t;
  EXPECT_EQ(ApplyInputOptions("/m=-999,*/k/u/t=7/x=NA/v", t.state), "");
  const CommandOptions& o = t.state.options;
  const WorksheetMissingCodes& missing = WorksheetStateOf(t.state).missing;
  // "*" stands for the converter's own missing value, so "-999,*" makes two codes. Entry 2 lies
  // past the count and holds a number the option did not give: code that walks the array must stop
  // at count.
  EXPECT_EQ(missing.count, 2);
  EXPECT_EQ(missing.codes[0], -999);
  EXPECT_EQ(missing.codes[1], kMissingValue);
  EXPECT_EQ(missing.codes[2], -9999);
  EXPECT_FALSE(t.state.settings.trimTexts);
  EXPECT_FALSE(t.state.settings.sortLabels);
  // The 7 in "/t=7" is brought down to 4 rather than refused; a bare "/t" gives 3, as the second
  // state below shows.
  EXPECT_EQ(o.textToNumberMode, 4);
  EXPECT_EQ(o.missingText, "NA");
  EXPECT_TRUE(o.namesFile);
  // Options add to what a state already holds, so the second list gets a fresh one. An empty
  // value, as in "/l=", still switches the layout on and leaves the range number 0.
  TestState u;
  EXPECT_EQ(ApplyInputOptions("/l=/t/p=my ptr", u.state), "");
  EXPECT_TRUE(ExcelStateOf(u.state).traitLayout);
  EXPECT_EQ(ExcelStateOf(u.state).traitRangeNumber, 0);
  EXPECT_EQ(u.state.options.textToNumberMode, 3);
  EXPECT_EQ(u.state.options.pointerName, "my ptr");
}

TEST(CommandLine, OutputOptions) {
  // Levels 1 and 2 are taken as given, while 0 and 7 both end as 3.
  for (auto [text, level] : {std::pair{"/v=7", 3}, {"/v=0", 3}, {"/v=2", 2}, {"/v=1", 1}}) {
    TestState t;
    ApplyOutputOptions(text, t.state);
    EXPECT_EQ(t.state.options.morvaskLevel, level) << text;
  }
  TestState t;
  // Single quotes work like double ones and are not part of the sheet name. This one list changes
  // the core's settings and options as well as the Excel and text formats' own states.
  EXPECT_EQ(ApplyOutputOptions("/a='Sheet 2'/s/-/n/u/p", t.state), "");
  EXPECT_TRUE(ExcelStateOf(t.state).append);
  EXPECT_EQ(ExcelStateOf(t.state).appendSheet, "Sheet 2");
  EXPECT_TRUE(t.state.settings.suffixedIdentifiers);
  EXPECT_FALSE(t.state.settings.quoteTexts);
  EXPECT_TRUE(TextStateOf(t.state).noNamesLine);
  EXPECT_TRUE(t.state.options.plainNames);
  EXPECT_TRUE(t.state.options.namesOutput);
}

}  // namespace
}  // namespace tolvar::converter
