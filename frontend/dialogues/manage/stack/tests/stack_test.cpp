// The stack dialogue: its command from control values (under the C locale and a "," locale),
// the repeat count message, and the form driven by name: the proposed into, factor and label
// columns, the repeat list.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/manage/common/tests/control_items.h"
#include "frontend/dialogues/manage/stack/dlg_stack.h"
#include "frontend/dialogues/manage/stack/stack_command.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::DialogueBench;
using testing::DialogueDriver;
using testing::ItemsOf;

// X1 to X3 of 10 values, X4 of 10, X5 of 6, X6 to X14 free; missing-value codes -9999, 1E+30
// and 0.25.
worksheet::Worksheet StackSample() {
  std::vector<testing::ColumnSpec> columns = {{"", 10}, {"", 10}, {"", 10}, {"", 10}, {"", 6}};
  for (int i = 0; i < 9; ++i) columns.push_back({"", 0});
  worksheet::Worksheet ws = testing::WorksheetWithColumns(columns);
  ws.missingCodes = {-9999.0, 1e30, 0.25};
  return ws;
}

ControlValues Values(const std::map<std::string, std::string>& changes) {
  ControlValues values = DesignValues(dlg_Stack::kForm);
  for (const char* empty : {"cboInto", "cboSubscripts", "cboLabel", "txtInto1"}) values.Set(empty, "");
  values.Set("chkLabel", "0");
  for (const auto& [key, value] : changes) values.Set(key, value);
  return values;
}

TEST(StackCommand, GoldenCommands) {
  DialogueBench bench;
  bench.OpenWorksheet(StackSample());
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{{"txtData", "X1-X3"}, {"cboInto", "X10"}}, "JOIn X1-X3;INTo X10"},
      {{{"txtData", "X1-X3"}, {"cboInto", "X10"}, {"chkSubscripts", "1"}, {"cboSubscripts", "X11"}},
       "JOIn X1-X3;INTo X10;FACtor X11"},
      {{{"txtData", "X1-X3"}, {"cboInto", "X10"}, {"chkSubscripts", "1"}, {"cboSubscripts", "X11"}, {"chkLabel", "1"},
        {"cboLabel", "L1"}},
       "JOIn X1-X3;INTo X10;FACtor X11 L1"},
      // "with label" ticked but no factor: no factor part at all.
      {{{"txtData", "X1-X3"}, {"cboInto", "X10"}, {"chkLabel", "1"}, {"cboLabel", "L1"}}, "JOIn X1-X3;INTo X10"},
      {{{"txtData", "X1-X3"}, {"cboInto", "X10"}, {"chkRepeat", "1"}, {"txtData1", "X4"}, {"txtInto1", "X12"}},
       "JOIn X1-X3;INTo X10;REPeat X4;RINto X12"},
      // The value to leave out: trimmed, missing-value codes for the stars, "." always.
      {{{"txtData", "X1-X3"}, {"cboInto", "X10"}, {"chkOmit", "1"}, {"TxtOmit", "  5 "}}, "JOIn X1-X3;INTo X10;omit 5"},
      {{{"txtData", "X1-X3"}, {"cboInto", "X10"}, {"chkOmit", "1"}, {"TxtOmit", "2,5"}}, "JOIn X1-X3;INTo X10;omit 2.5"},
      {{{"txtData", "X1-X3"}, {"cboInto", "X10"}, {"chkOmit", "1"}, {"TxtOmit", "*"}}, "JOIn X1-X3;INTo X10;omit -9999"},
      {{{"txtData", "X1-X3"}, {"cboInto", "X10"}, {"chkOmit", "1"}, {"TxtOmit", "**"}},
       "JOIn X1-X3;INTo X10;omit " + conv::CStr(WsGetMissingValue(bench.services.worksheet, 1))},
      {{{"txtData", "X1-X3"}, {"cboInto", "X10"}, {"chkOmit", "1"}, {"TxtOmit", "***"}}, "JOIn X1-X3;INTo X10;omit 0.25"},
      {{{"txtData", "X1-X3"}, {"cboInto", "X10"}, {"chkOmit", "0"}, {"TxtOmit", "5"}}, "JOIn X1-X3;INTo X10"},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [changes, command] : cases) {
      const CommandOutcome outcome = StackCommand(Values(changes), bench.services.worksheet);
      EXPECT_EQ(outcome.refusal, "") << command;
      EXPECT_EQ(outcome.text, command);
    }
  });
}

TEST(StackCommand, MessagesSendNothing) {
  DialogueBench bench;
  bench.OpenWorksheet(StackSample());
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{{"txtData", "X1-X3"}, {"cboInto", "X10"}, {"chkRepeat", "1"}, {"txtData1", "X4"}, {"txtInto1", "X20-X21"}},
       std::string(kRepeatCountMessage)},
      {{{"txtData", "X1-X3"}, {"cboInto", "X10"}, {"chkOmit", "1"}, {"TxtOmit", "5;QUIt"}}, std::string(kNotANumberMessage)},
      {{{"txtData", "X1-X3"}, {"cboInto", "X10:QUIt"}},
       "The column to stack into cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  for (const auto& [changes, message] : cases) {
    const CommandOutcome outcome = StackCommand(Values(changes), bench.services.worksheet);
    EXPECT_EQ(outcome.refusal, message);
    EXPECT_EQ(outcome.text, "");
  }
}

TEST(StackDialogue, ProposesFreeColumnsAndSendsTheStack) {
  DialogueBench bench;
  bench.OpenWorksheet(StackSample());
  dlg_Stack dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Stack (join) columns");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_EQ(d.Text("cboInto"), "X6");
  d.SetText("txtData", "X1-X3");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Tick("chkRepeat");
  EXPECT_THAT(ItemsOf(d, "lstData1"), ElementsAre("X4", "X5"));
  d.SetText("txtData1", "X4");
  EXPECT_EQ(d.Text("txtInto1"), "X7");
  d.Tick("chkSubscripts");
  EXPECT_EQ(d.Text("cboSubscripts"), "X8");
  d.Tick("chkLabel");
  EXPECT_EQ(d.Text("cboLabel"), "L1");
  d.Tick("chkOmit");
  d.SetText("TxtOmit", "*");
  d.SaveScreenshot("dlg_Stack");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("JOIn X1-X3;INTo X6;FACtor X8 L1;REPeat X4;RINto X7;omit -9999"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 6"));

  // A single stacked column lists only other columns of its length to repeat; unticking Factor
  // empties and hides its column, so no factor part goes even with "with label" kept.
  d.Open();
  EXPECT_EQ(d.Text("chkSubscripts"), "1");
  d.SetText("txtData", "X5");
  EXPECT_THAT(ItemsOf(d, "lstData1"), IsEmpty());
  d.SetText("txtData", "X1");
  EXPECT_THAT(ItemsOf(d, "lstData1"), ElementsAre("X2", "X3", "X4"));
  d.Untick("chkSubscripts");
  EXPECT_EQ(d.Text("cboSubscripts"), "");
  EXPECT_FALSE(d.Usable("chkLabel"));
  d.Untick("chkRepeat");
  d.Untick("chkOmit");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "JOIn X1;INTo X6");
}

}  // namespace
}  // namespace tolvar::dialogues::manage
