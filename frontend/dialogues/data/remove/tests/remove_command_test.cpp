// The Remove command: control values in, the exact command text out, under the C locale and
// under a locale with "," as the decimal separator; an invalid first row sends nothing.

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "frontend/dialogues/data/remove/remove_command.h"
#include "frontend/dialogues/data/remove/remove_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::data {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// The kind chosen: optType0 .. optType3 (the form starts with data columns, whole columns and
// the labels box ticked).
Changes Kind(int kind, Changes changes) {
  for (int i = 0; i < 4; ++i) changes[ControlKey("optType", i)] = i == kind ? "1" : "0";
  return changes;
}
// The mode chosen: OptColumn0 columns, 1 rows, 2 data.
Changes Mode(int mode, Changes changes) {
  for (int i = 0; i < 3; ++i) changes[ControlKey("OptColumn", i)] = i == mode ? "1" : "0";
  return changes;
}

TEST(RemoveCommand, GoldenCommands) {
  const GoldenRow cases[] = {
      {{{"txtData", "X1-X3 X7"}}, "REMove X1-X3 X7;lab"},
      {{{"txtData", "X5"}, {"chkLabel", "0"}}, "REMove X5"},
      // Other kinds never take ";lab", even with the box left ticked, nor rows.
      {Kind(2, {{"txtData", "K1 K3"}}), "REMove K1 K3"},
      {Kind(0, Mode(1, {{"txtData", "S1"}, {"txtrow0", "3"}})), "REMove S1"},
      {Kind(1, {{"txtData", "L2"}}), "REMove L2"},
      // The matrix alone, and in front of what else was built.
      {{{"chkvc", "1"}}, "REMove V1:"},
      {{{"chkvc", "1"}, {"txtData", "X4"}, {"chkLabel", "0"}}, "REMove V1:REMove X4"},
      // Rows: removed, or made missing where they are.
      {Mode(1, {{"txtData", "X1-X2"}, {"txtrow0", "3"}, {"txtrow1", "5"}}), "DELete 3 5 X1-X2"},
      {Mode(2, {{"txtData", "X4"}, {"txtrow0", "10"}}), "DELete 10 10 X4;MISsing inserted "},
      {Mode(1, {{"txtData", "X1"}, {"txtrow0", "7"}, {"txtrow1", "2"}}), "DELete 7 7 X1"},
      {Mode(1, {{"txtData", "X1"}, {"txtrow0", "40000"}, {"txtrow1", "50175"}}), "DELete 40000 50175 X1"},
      {Mode(1, {{"txtData", "X1"}, {"txtrow0", "12.0"}, {"txtrow1", "1.5e1"}}), "DELete 12 15 X1"},
      {Mode(2, {{"txtData", "X1"}, {"txtrow0", "2"}, {"txtrow1", "4"}, {"chkvc", "1"}}),
       "REMove V1:DELete 2 4 X1;MISsing inserted "},
      // Typed text that would end the command is refused.
      {{}, {}, "You must specify the data to be removed"},
      {{{"txtData", "X1:QUIt"}}, {}, "The data to be removed cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Mode(1, {{"txtData", "X1\nREMove X2"}, {"txtrow0", "1"}}), {}, "The data to be removed cannot contain a line break"},
  };
  ExpectGolden(kRemoveForm, cases);
}

// A first row that is not a positive number sends nothing, not even the matrix's removal: the
// user corrects it in the dialogue.
TEST(RemoveCommand, InvalidStartRowSendsNothing) {
  // A row that is no number, its leading digits included, is refused naming its box.
  const std::pair<const char*, std::string_view> kFirstRows[] = {
      {"0", kInvalidStartRow}, {"-2", kInvalidStartRow}, {"", kInvalidStartRow},
      {"abc", "The first row to remove must be a number"}, {"3abc", "The first row to remove must be a number"},
      {"1e400", "The first row to remove must be a number"}};
  for (const auto& [first, message] : kFirstRows) {
    for (const char* matrix : {"0", "1"}) {
      const CommandOutcome outcome = BuildFrom(kRemoveForm, Mode(1, {{"txtData", "X1"}, {"txtrow0", first}, {"chkvc", matrix}}));
      EXPECT_EQ(outcome.refusal, message) << first;
      EXPECT_EQ(outcome.text, "");
    }
  }
  const CommandOutcome last = BuildFrom(kRemoveForm, Mode(2, {{"txtData", "X1"}, {"txtrow0", "3"}, {"txtrow1", "5x"}}));
  EXPECT_EQ(last.refusal, "The last row to remove must be a number");
  EXPECT_EQ(last.focus, "txtrow1");
}

}  // namespace
}  // namespace tolvar::dialogues::data
