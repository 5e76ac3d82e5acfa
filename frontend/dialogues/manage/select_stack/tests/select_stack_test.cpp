// The Select and stack dialogue: its lines from control values (under the C locale and a ","
// locale), and the form driven by name: the carry target, the keypad, the remembered conditions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/manage/common/tests/control_items.h"
#include "frontend/dialogues/manage/select_stack/dlg_select_and_stack.h"
#include "frontend/dialogues/manage/select_stack/select_stack_command.h"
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
  ControlValues values = DesignValues(dlg_SelectAndStack::kForm);
  for (const char* empty : {"cboInto", "cboCarry", "cboCarryInto"}) values.Set(empty, "");
  for (const auto& [key, value] : changes) values.Set(key, value);
  return values;
}

TEST(SelectAndStackCommand, GoldenCommands) {
  const std::map<std::string, std::string> base = {{"txtData", "X1-X2"}, {"cboInto", "X10"}, {"txtFormula", "col>0"}};
  auto with = [&](std::map<std::string, std::string> changes) {
    changes.insert(base.begin(), base.end());
    return changes;
  };
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {with({}), "SELect X1 ;INTo X10 ;IF X1>0;APP;FIRst 1\r\nSELect X2 ;INTo X10 ;IF X2>0;APP;FIRst 1\r\n"},
      {with({{"OptSel0", "0"}, {"OptSel2", "1"}}), "SELect X1 ;INTo X10 ;IF X1>0;APP\r\nSELect X2 ;INTo X10 ;IF X2>0;APP\r\n"},
      {with({{"OptSel0", "0"}, {"OptSel1", "1"}, {"txtFirst1", ""}}),
       "SELect X1 ;INTo X10 ;IF X1>0;APP;LASt\r\nSELect X2 ;INTo X10 ;IF X2>0;APP;LASt\r\n"},
      {with({{"cboCarry", "X5(Year)"}, {"cboCarryInto", "X11"}}),
       "SELect X1 'Year';INTo X10 X11;IF X1>0;APP;FIRst 1\r\nSELect X2 'Year';INTo X10 X11;IF X2>0;APP;FIRst 1\r\n"},
      // "col" in any case as a word; never inside a longer word.
      {with({{"txtFormula", "(Colour<92) and (COL>=2.5)"}, {"txtData", "X3"}}),
       "SELect X3 ;INTo X10 ;IF (Colour<92) and (X3>=2.5);APP;FIRst 1\r\n"},
      {with({{"txtFirst0", "2,0"}, {"txtData", "X3"}}), "SELect X3 ;INTo X10 ;IF X3>0;APP;FIRst 2\r\n"},
      {with({{"txtData", ""}}), ""},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [changes, command] : cases) {
      const CommandOutcome outcome = SelectAndStackCommand(Values(changes));
      EXPECT_EQ(outcome.refusal, "") << command;
      EXPECT_EQ(outcome.text, command);
    }
  });
  EXPECT_EQ(SelectAndStackCommand(Values(with({{"txtFormula", "col>0;QUIt"}}))).refusal,
            "The condition cannot contain \":\" or \";\" outside a name in apostrophes");
  EXPECT_EQ(SelectAndStackCommand(Values(with({{"txtFirst0", "1;QUIt"}}))).refusal, kNotANumberMessage);
}

TEST(SelectAndStackDialogue, CarriesIntoTheNextFreeColumnAndRemembersTheCondition) {
  DialogueBench bench;
  std::vector<testing::ColumnSpec> columns = {{"", 10}, {"", 10}, {"", 10}, {"", 10}, {"Year", 10}};
  for (int i = 0; i < 6; ++i) columns.push_back({"", 0});
  bench.OpenWorksheet(testing::WorksheetWithColumns(columns));
  dlg_SelectAndStack dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Select into single column");
  EXPECT_EQ(d.Text("cboInto"), "X6");
  d.SetText("txtData", "X1-X2");
  d.Choose("cboCarry", "X5(Year)");
  EXPECT_EQ(d.Text("cboCarryInto"), "X7");
  d.Tick("chkShowcalc");
  d.Click("cmddigit", 26);  // col
  d.Click("cmddigit", 21);  // >
  d.Click("cmddigit", 5);
  EXPECT_EQ(d.Text("txtFormula"), "col>5");
  d.Tick("OptSel", 2);
  d.SaveScreenshot("dlg_SelectAndStack");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("SELect X1 'Year';INTo X6 X7;IF X1>5;APP\r\nSELect X2 'Year';INTo X6 X7;IF X2>5;APP\r\n"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 6"));

  d.Open();
  EXPECT_THAT(ItemsOf(d, "cboFormula"),
              ElementsAre("col>0", "col=max(col)", "(x1<92) and (col>=20)", "(row<92) and (col<-4)", "col>5"));
  EXPECT_EQ(d.Text("chkShowcalc"), "1");
  EXPECT_TRUE(d.Usable("fraCalc2"));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
