// The unstack dialogue: its command from control values (under the C locale and a "," locale),
// and the form driven by name: factors of the column's length, one target per level, rows and
// carried columns excluding each other.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/manage/common/tests/control_items.h"
#include "frontend/dialogues/manage/unstack/dlg_unstack.h"
#include "frontend/dialogues/manage/unstack/unstack_command.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::DialogueBench;
using testing::DialogueDriver;
using testing::ItemsOf;

ControlValues Values(const std::map<std::string, std::string>& changes) {
  ControlValues values = DesignValues(dlg_Unstack::kForm);
  values.Set("txtInto", "");
  values.Set("txtCarryInto", "");
  for (const auto& [key, value] : changes) values.Set(key, value);
  return values;
}

TEST(UnstackCommand, GoldenCommands) {
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{{"cboData", "X1"}, {"cboFactor", "X2"}, {"txtInto", "X10-X12"}}, "SPLit X1;INTo X10-X12;BY X2"},
      {{{"cboData", "X1(Yield)"}, {"cboFactor", "X2(Site)"}, {"txtInto", "X10-X12"}},
       "SPLit 'Yield';INTo X10-X12;BY 'Site'"},
      {{{"cboData", "X1"}, {"cboFactor", "X2"}, {"txtInto", "X10-X12"}, {"chkRow", "1"}, {"cboRow", "X3(Plot)"}},
       "SPLit X1;INTo X10-X12;BY X2;ROW X3(Plot)"},
      {{{"cboData", "X1"}, {"cboFactor", "X2"}, {"txtInto", "X10-X12"}, {"chkCarry", "1"}, {"txtCarry", "X5 X6"},
        {"txtCarryInto", "X13-X18"}},
       "SPLit X1;INTo X10-X12;BY X2;CARry X5 X6;CINto X13-X18"},
      // A part without its columns is left out; an empty factor goes for the server to refuse.
      {{{"cboData", "X1"}, {"cboFactor", "X2"}, {"txtInto", "X10"}, {"chkCarry", "1"}, {"txtCarry", "X5"}},
       "SPLit X1;INTo X10;BY X2"},
      {{{"cboData", "X1"}, {"cboFactor", ""}, {"txtInto", "X10"}}, "SPLit X1;INTo X10;BY "},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [changes, command] : cases) {
      const CommandOutcome outcome = UnstackCommand(Values(changes));
      EXPECT_EQ(outcome.refusal, "") << command;
      EXPECT_EQ(outcome.text, command);
    }
  });
  EXPECT_EQ(UnstackCommand(Values({{"cboData", "X1"}, {"cboFactor", "X2;QUIt"}, {"txtInto", "X10"}})).refusal,
            "The factor cannot contain \":\" or \";\" outside a name in apostrophes");
}

// X1 of 12 values, X2 a factor of 12 values with 3 levels, X3 a factor of 12 with 2 levels, X4
// of 12, X5 a factor of 8 values; X6 to X14 free.
worksheet::Worksheet UnstackSample() {
  std::vector<testing::ColumnSpec> columns = {{"", 12}, {"Site", 12, 0, worksheet::kFactor},
                                              {"", 12, 0, worksheet::kFactor}, {"", 12}, {"", 8, 0, worksheet::kFactor}};
  for (int i = 0; i < 9; ++i) columns.push_back({"", 0});
  worksheet::Worksheet ws = testing::WorksheetWithColumns(columns);
  ws.columns[1].degreesOfFreedom = 2;
  for (double& v : ws.columns[1].values) v = 1 + static_cast<int>(v) % 3;
  ws.columns[2].degreesOfFreedom = 1;
  for (double& v : ws.columns[2].values) v = 1 + static_cast<int>(v) % 2;
  ws.columns[4].degreesOfFreedom = 1;
  for (double& v : ws.columns[4].values) v = 1 + static_cast<int>(v) % 2;
  return ws;
}

TEST(UnstackDialogue, FactorsOfTheColumnsLengthAndOneTargetPerLevel) {
  DialogueBench bench;
  bench.OpenWorksheet(UnstackSample());
  dlg_Unstack dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Unstack (Split) Columns");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboData", "X1");
  EXPECT_THAT(ItemsOf(d, "cboFactor"), ElementsAre("X2(Site)", "X3"));
  d.Choose("cboFactor", "X2(Site)");
  EXPECT_EQ(d.Text("txtInto"), "X6-X8");
  d.Tick("chkCarry");
  d.SetText("txtCarry", "X4");
  EXPECT_EQ(d.Text("txtCarryInto"), "X9");
  d.Tick("chkRow");
  EXPECT_EQ(d.Text("chkCarry"), "0");
  EXPECT_FALSE(d.Usable("txtCarry"));
  d.Tick("chkCarry");
  EXPECT_EQ(d.Text("chkRow"), "0");
  EXPECT_FALSE(d.Usable("cboRow"));
  d.SaveScreenshot("dlg_Unstack");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SPLit X1;INTo X6-X8;BY 'Site';CARry X4;CINto X9"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 6"));
}

}  // namespace
}  // namespace tolvar::dialogues::manage
