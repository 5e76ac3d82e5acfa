// The circular statistics dialogue's command from its values: the worked examples and edge
// cases as golden rows, and the typed texts that are refused.

#include "frontend/dialogues/statistics/descriptive/circular/circular_command.h"

#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/circular/circular_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// X4 with Options ticked and the changes.
Changes WithOptions(Changes changes) {
  changes.emplace("cboData", "X4");
  changes.emplace("chkOptions", "1");
  return changes;
}

TEST(CircularCommand, WorkedExamplesAndEdgeCases) {
  const GoldenRow kRows[] = {
      {{{"cboData", "X4"}}, "CIRcular X4"},
      {{{"cboData", "X4(wind)"}, {"cboTotal", "24"}}, "CIRcular 'wind';FULl 24"},
      {WithOptions({{"chkVonMises", "1"}, {"chkSkew", "1"}, {"cboData2", "X5"}, {"txtOmit", "5"}}),
       "CIRcular X4;VON;ALL;WEIght X5;REStrict 5"},
      // The full circle: 360 however written is the server's own; an empty box sends the option
      // with nothing after it; anything else goes as typed, blanks included (a decimal comma is
      // written ".").
      {{{"cboData", "X4"}, {"cboTotal", "360.0"}}, "CIRcular X4"},
      {{{"cboData", "X4"}, {"cboTotal", " 360 "}}, "CIRcular X4"},
      {{{"cboData", "X4"}, {"cboTotal", ""}}, "CIRcular X4;FULl "},
      {{{"cboData", "X4"}, {"cboTotal", "   "}}, "CIRcular X4;FULl "},
      {{{"cboData", "X4"}, {"cboTotal", "6.2832"}}, "CIRcular X4;FULl 6.2832"},
      {{{"cboData", "X4"}, {"cboTotal", " 24"}}, "CIRcular X4;FULl  24"},
      {{{"cboData", "X4"}, {"cboTotal", "2.4E1"}}, "CIRcular X4;FULl 2.4E1"},
      {{{"cboData", "X4"}, {"cboTotal", "6,2832"}}, "CIRcular X4;FULl 6.2832"},
      {{{"cboData", "X4"}, {"cboTotal", "365"}}, "CIRcular X4;FULl 365"},
      {{{"cboData", "X4"}, {"cboTotal", "360.5"}}, "CIRcular X4;FULl 360.5"},
      // The options count only while Options is ticked.
      {{{"cboData", "X4"}, {"chkVonMises", "1"}, {"chkSkew", "1"}, {"cboData2", "X5"}, {"txtOmit", "5"}}, "CIRcular X4"},
      // Blanks send no weights or limit; a named weights column goes by its name.
      {WithOptions({{"cboData2", "  "}, {"txtOmit", " "}}), "CIRcular X4"},
      {WithOptions({{"cboData2", "X5(count)"}}), "CIRcular X4;WEIght 'count'"},
      {WithOptions({{"chkSkew", "1"}, {"txtOmit", "0.5"}}), "CIRcular X4;ALL;REStrict 0.5"},
  };
  ExpectGolden(kCircularForm, kRows);
}

TEST(CircularCommand, RefusesTypedTextThatWouldAlterTheCommand) {
  const GoldenRow kRows[] = {
      {{{"cboData", "X4;RES X1"}}, {}, "The data column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"cboData", "X4"}, {"cboTotal", "24:QUIt"}}, {},
       "The full circle cannot contain \":\" or \";\" outside a name in apostrophes"},
      {WithOptions({{"cboData2", "X5\nREMove X4"}}), {}, "The column of weights cannot contain a line break"},
      {WithOptions({{"txtOmit", "5;VON"}}), {}, "The lower limit cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"cboData", ""}}, {}, "You must specify the data column"},
      // What is no number is refused naming the box, not sent for the server to judge.
      {{{"cboData", "X4"}, {"cboTotal", "abc"}}, {}, "The full circle must be a number"},
      {{{"cboData", "X4"}, {"cboTotal", "24h"}}, {}, "The full circle must be a number"},
      {{{"cboData", "X4"}, {"cboTotal", "1e300"}}, {}, "The full circle must be a number"},
  };
  ExpectGolden(kCircularForm, kRows);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
