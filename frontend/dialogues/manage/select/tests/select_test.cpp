// The Select dialogue: its command texts from control values (under the C locale and a ","
// locale), its messages, and the form driven by name: proposed targets, transposing, the factor
// levels, the remembered conditions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/manage/common/tests/control_items.h"
#include "frontend/dialogues/manage/select/dlg_select.h"
#include "frontend/dialogues/manage/select/select_command.h"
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

// X1, X2 variates of 10 values, X3 a factor of 10 values with 3 levels, X4 of 5 values, X5 to
// X14 free.
worksheet::Worksheet SelectSample() {
  std::vector<testing::ColumnSpec> columns = {{"", 10}, {"", 10}, {"Site", 10, 0, worksheet::kFactor}, {"", 5}};
  for (int i = 0; i < 10; ++i) columns.push_back({"", 0});
  worksheet::Worksheet ws = testing::WorksheetWithColumns(columns);
  ws.columns[2].degreesOfFreedom = 2;
  for (double& v : ws.columns[2].values) v = 1 + static_cast<int>(v) % 3;
  return ws;
}

ControlValues Values(const std::map<std::string, std::string>& changes) {
  ControlValues values = DesignValues(dlg_Select::kForm);
  values.Set("txtInto", "");
  values.Set("chkAppend", "0");
  for (const auto& [key, value] : changes) values.Set(key, value);
  return values;
}

TEST(SelectCommand, GoldenCommands) {
  DialogueBench bench;
  bench.OpenWorksheet(SelectSample());
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      // The worked examples.
      {{{"txtData", "X1-X2"}, {"txtInto", "X5-X6"}, {"txtFormula", "x1>0"}, {"chkAppend", "1"}},
       "SELect X1-X2;INTo X5-X6;IF x1>0;APP"},
      {{{"txtData", "X1 X2"}, {"txtInto", "X5 X6"}, {"txtFormula", "col>0"}},
       "SELect X1;INTo X5;IF X1>0\r\nSELect X2;INTo X6;IF X2>0\r\n"},
      // "col" as a word in any case; never inside a longer word or a name.
      {{{"txtData", "X1-X2"}, {"txtInto", "X5-X6"}, {"txtFormula", "COL>0.5"}, {"chkAppend", "1"}},
       "SELect X1;INTo X5;IF X1>0.5;APP\r\nSELect X2;INTo X6;IF X2>0.5;APP\r\n"},
      {{{"txtData", "X1"}, {"txtInto", "X5"}, {"txtFormula", "'Colour'>1"}}, "SELect X1;INTo X5;IF 'Colour'>1"},
      // Three data columns and two targets: two lines.
      {{{"txtData", "X1-X3"}, {"txtInto", "X5-X6"}, {"txtFormula", "col>0"}},
       "SELect X1;INTo X5;IF X1>0\r\nSELect X2;INTo X6;IF X2>0\r\n"},
      // Transposing without a condition has no ";IF ".
      {{{"txtData", "X1"}, {"txtInto", "X5-X12"}, {"chkTranspose", "1"}}, "SELect X1;INTo X5-X12;TRA"},
      // By factor levels: the scratch column is the highest free one the targets do not name.
      {{{"optMethod0", "0"}, {"optMethod1", "1"}, {"txtData", "X1-X2"}, {"txtInto", "X5-X6"},
        {"cboFactor", "X3(Site)"}, {"txtFactorValue", " 1  3 "}, {"chkAppend", "1"}},
       "RECode X3(Site) X14\r\n1 0\r\n3 0\r\n\r\nNAMe X14 'X14'\r\nSELect X1-X2;INTo X5-X6;IF X14=0;APP\r\nREMove X14"},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [changes, command] : cases) {
      const CommandOutcome outcome = SelectCommand(Values(changes), bench.services.worksheet);
      EXPECT_EQ(outcome.refusal, "") << command;
      EXPECT_EQ(outcome.text, command);
    }
  });
}

TEST(SelectCommand, MessagesSendNothing) {
  DialogueBench bench;
  std::vector<testing::ColumnSpec> full(12, {"", 10});
  bench.OpenWorksheet(SelectSample());
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{{"txtData", "X1 X4"}, {"txtInto", "X5-X6"}, {"txtFormula", "x1>0"}}, std::string(kSameLengthMessage)},
      {{{"txtData", "X1"}, {"txtInto", "X5"}}, std::string(kNoConditionMessage)},
      {{{"txtData", "X1"}, {"txtInto", "X5"}, {"txtFormula", "col>0"}, {"chkTranspose", "1"}},
       std::string(kColAndTransposeMessage)},
      {{{"optMethod0", "0"}, {"optMethod1", "1"}, {"txtData", "X1"}, {"txtInto", "X5"}, {"cboFactor", "X3"},
        {"txtFactorValue", "  "}},
       std::string(kNoFactorValueMessage)},
      {{{"txtData", "X1"}, {"txtInto", "X5"}, {"txtFormula", "x1>0;QUIt"}},
       "The condition cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1"}, {"txtInto", "X5:REMove X1"}, {"txtFormula", "x1>0"}},
       "The columns to select into cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  for (const auto& [changes, message] : cases) {
    const CommandOutcome outcome = SelectCommand(Values(changes), bench.services.worksheet);
    EXPECT_EQ(outcome.refusal, message);
    EXPECT_EQ(outcome.text, "");
  }

  // Without a free column to mark the levels in, nothing is sent.
  bench.OpenWorksheet(testing::WorksheetWithColumns(full), "full.wor");
  EXPECT_EQ(SelectCommand(Values({{"optMethod0", "0"}, {"optMethod1", "1"}, {"txtData", "X1"}, {"txtInto", "X5"},
                                  {"cboFactor", "X3"}, {"txtFactorValue", "1"}}),
                          bench.services.worksheet)
                .refusal,
            kNoScratchColumnMessage);
}

TEST(SelectDialogue, ProposesTargetsAndSendsTheColumnRoute) {
  DialogueBench bench;
  bench.OpenWorksheet(SelectSample());
  dlg_Select dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Select");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("fraCalc2"));
  d.SetText("txtData", "X1-X2");
  EXPECT_EQ(d.Text("txtInto"), "X5, X6");
  EXPECT_THAT(ItemsOf(d, "cboFactor"), ElementsAre("X3(Site)"));
  d.Tick("chkTranspose");
  EXPECT_EQ(d.Text("txtInto"), "X5-X14");  // one target per row
  d.Untick("chkTranspose");
  d.Tick("chkShowcalc");
  EXPECT_TRUE(d.Usable("fraCalc2"));
  d.Click("cmddigit", 26);  // col
  d.Click("cmddigit", 21);  // >
  d.Click("cmddigit", 0);
  EXPECT_EQ(d.Text("txtFormula"), "col>0");
  d.Tick("chkAppend");
  d.SaveScreenshot("dlg_Select");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("SELect X1;INTo X5;IF X1>0;APP\r\nSELect X2;INTo X6;IF X2>0;APP\r\n"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 5"));

  // The condition used comes after the examples next time.
  d.Open();
  EXPECT_THAT(ItemsOf(d, "cboFormula"),
              ElementsAre("x1>=4", "x6>mean(x6)", "x3<(x1+x2)/2", "(row<10) and (x3>0)", "col>0"));
  d.PressCancel();
}

TEST(SelectDialogue, TransposingTooLongAColumnIsRefusedAtOnce) {
  DialogueBench bench;
  std::vector<testing::ColumnSpec> columns = {{"", 128}, {"", 127}};
  for (int i = 0; i < 125; ++i) columns.push_back({"", 0});
  bench.OpenWorksheet(testing::WorksheetWithColumns(columns));
  dlg_Select dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kTooLongToTransposeMessage));
  d.Tick("chkTranspose");
  EXPECT_EQ(d.Text("chkTranspose"), "0");
  EXPECT_EQ(d.Text("txtInto"), "X3");
  d.SetText("txtData", "X2");
  d.Tick("chkTranspose");
  EXPECT_EQ(d.Text("chkTranspose"), "1");
  EXPECT_EQ(d.Text("txtInto"), "");  // 127 targets are more than are free: none proposed
  d.PressCancel();
}

TEST(SelectDialogue, FactorLevelsArePickedByPosition) {
  DialogueBench bench;
  bench.OpenWorksheet(SelectSample());
  dlg_Select dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.Tick("optMethod", 1);
  EXPECT_FALSE(d.Usable("fraCondition"));
  d.Choose("cboFactor", "X3(Site)");
  d.Select("lstFactorValue", {"1", "3"});
  d.Click("cmdFactorvalue");
  EXPECT_EQ(d.Text("txtFactorValue"), " 1  3");
  // Columns of different lengths are refused and the data emptied.
  d.SetText("txtData", "X1 X4");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kSameLengthMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.Text("txtData"), "");
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.SetText("txtData", "X1");
  d.SetText("txtInto", "X5");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("RECode X3(Site) X14\r\n1 0\r\n3 0\r\n\r\nNAMe X14 'X14'\r\nSELect X1;INTo X5;IF X14=0\r\n"
                          "REMove X14"));
}

}  // namespace
}  // namespace tolvar::dialogues::manage
