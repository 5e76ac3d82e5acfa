// The grouping dialogue: its lines from control values (under the C locale and a "," locale),
// its two messages, and the form driven by name: proposed group and level columns, the
// boundaries frame, the echo.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/manage/grouping/dlg_group.h"
#include "frontend/dialogues/manage/grouping/grouping_command.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::DialogueBench;
using testing::DialogueDriver;

ControlValues Values(const std::map<std::string, std::string>& changes) {
  ControlValues values = DesignValues(dlg_Group::kForm);
  values.Set("txtInto", "");
  values.Set("txtLevelsInto", "");
  for (const auto& [key, value] : changes) values.Set(key, value);
  return values;
}

TEST(GroupingCommand, GoldenCommands) {
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      // The worked example.
      {{{"txtData", "X1 X2"}, {"chkSave", "1"}, {"txtInto", "X10 X11"}, {"chkBound", "1"}, {"cboBound", "X9"},
        {"chkDisplay", "1"}},
       "GROup X1 X10;BOU X9;PER\r\nGROup X2 X11;BOU X9;PER\r\n"},
      {{{"txtData", "X1-X3"}, {"chkSave", "1"}, {"txtInto", "X10-X12"}, {"chkSaveLevels", "1"},
        {"txtLevelsInto", "X13-X15"}, {"chkDifferences", "1"}},
       "GROup X1 X10 X13;DIF\r\nGROup X2 X11 X14;DIF\r\nGROup X3 X12 X15;DIF\r\n"},
      // Boundaries or values without a source send neither.
      {{{"txtData", "X1"}, {"chkBound", "1"}}, "GROup X1\r\n"},
      {{{"txtData", "X1"}, {"chkValue", "1"}, {"optWhere0", "0"}, {"optWhere1", "1"}}, "GROup X1\r\n"},
      {{{"txtData", "X1"}, {"chkValue", "1"}, {"optWhere0", "0"}, {"optWhere1", "1"}, {"txtBound", "0 10 20,5"}},
       "GROup X1;VAL 0 10 20,5\r\n"},
      {{{"txtData", "X1"}, {"chkValue", "1"}, {"cboBound", "X9(Limits)"}}, "GROup X1;VAL 'Limits'\r\n"},
      // Omitting groups: 0, negative and non-numbers send nothing; "," numbers go with ".".
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}}, "GROup X1\r\n"},
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}, {"txtOmitGroups", "-2"}}, "GROup X1\r\n"},
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}, {"txtOmitGroups", "abc"}}, "GROup X1\r\n"},
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}, {"txtOmitGroups", "3;DIF"}}, "GROup X1\r\n"},
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}, {"txtOmitGroups", "3"}}, "GROup X1;OMIt 3\r\n"},
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}, {"txtOmitGroups", "2,5"}}, "GROup X1;OMIt 2.5\r\n"},
      // "Omit cumulative" only with percentages.
      {{{"txtData", "X1"}, {"chkOmit", "1"}}, "GROup X1\r\n"},
      {{{"txtData", "X1"}, {"chkDisplay", "1"}, {"chkOmit", "1"}}, "GROup X1;PER;NOC\r\n"},
      // Without "Save groups" the columns are neither counted nor sent.
      {{{"txtData", "X1 X2"}, {"txtInto", "X10"}, {"chkSaveLevels", "1"}, {"txtLevelsInto", "X13"}},
       "GROup X1\r\nGROup X2\r\n"},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [changes, command] : cases) {
      const CommandOutcome outcome = GroupingCommand(Values(changes));
      EXPECT_EQ(outcome.refusal, "") << command;
      EXPECT_EQ(outcome.text, command);
    }
  });
}

TEST(GroupingCommand, MessagesSendNothing) {
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{{"txtData", "abc"}}, std::string(kGroupsNotRecognisedMessage)},
      {{{"txtData", "X1 X2"}, {"chkSave", "1"}, {"txtInto", "X10"}}, std::string(kOneGroupColumnEachMessage)},
      {{{"txtData", "X1"}, {"chkBound", "1"}, {"optWhere0", "0"}, {"optWhere1", "1"}, {"txtBound", "1 2:QUIt"}},
       "The boundaries or values cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  for (const auto& [changes, message] : cases) {
    const CommandOutcome outcome = GroupingCommand(Values(changes));
    EXPECT_EQ(outcome.refusal, message);
    EXPECT_EQ(outcome.text, "");
  }
}

TEST(GroupingDialogue, ProposesGroupAndLevelColumnsAndEchoesItsCaption) {
  DialogueBench bench;
  std::vector<testing::ColumnSpec> columns = {{"", 20}, {"", 20}, {"", 20}, {"Limits", 4}};
  for (int i = 0; i < 8; ++i) columns.push_back({"", 0});
  bench.OpenWorksheet(testing::WorksheetWithColumns(columns));
  dlg_Group dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Grouped Frequency Distribution");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  EXPECT_EQ(d.Text("txtInto"), "X5-X7");
  EXPECT_EQ(d.Text("txtLevelsInto"), "X8-X10");
  EXPECT_FALSE(d.Usable("chkSaveLevels"));
  d.Tick("chkSave");
  d.Tick("chkSaveLevels");
  EXPECT_TRUE(d.Usable("txtLevelsInto"));
  d.Tick("chkBound");
  EXPECT_TRUE(d.Usable("cboBound"));
  d.Choose("cboBound", "X4(Limits)");
  d.Tick("chkValue");
  EXPECT_EQ(d.Text("chkBound"), "0");
  d.Tick("optWhere", 1);
  EXPECT_FALSE(d.Usable("cboBound"));
  d.SetText("txtBound", "0 5 10");
  d.Tick("chkDisplay");
  d.Tick("chkOmit");
  d.SaveScreenshot("dlg_Group");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("GROup X1 X5 X8;VAL 0 5 10;PER;NOC\r\n"
                                                 "GROup X2 X6 X9;VAL 0 5 10;PER;NOC\r\n"
                                                 "GROup X3 X7 X10;VAL 0 5 10;PER;NOC\r\n"));
  EXPECT_EQ(bench.output.Text(), "\r\nGrouped Frequency Distribution\r\n\r\n");
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 5"));

  // Back with its values; the levels go with the groups.
  bench.commands.Clear();
  d.Open();
  EXPECT_TRUE(d.Usable("txtBound"));
  EXPECT_EQ(d.Text("txtBound"), "0 5 10");
  EXPECT_TRUE(d.Usable("txtLevelsInto"));
  d.Untick("chkSave");
  EXPECT_FALSE(d.Usable("txtLevelsInto"));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
