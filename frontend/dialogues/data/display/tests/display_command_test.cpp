// The Display data command: control values in, the exact command text out, under the C locale
// and under a locale with "," as the decimal separator.

#include <gtest/gtest.h>

#include "frontend/dialogues/data/display/display_form.h"
#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::data {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

TEST(DisplayCommand, GoldenCommands) {
  const GoldenRow cases[] = {
      // The worked example.
      {{{"txtData", "X1-X3"}, {"chkRows", "1"}, {"txtFrom", "5"}, {"txtTo", "20"}, {"chkDataOptions", "1"},
        {"chkSerial", "1"}, {"txtSep", "2"}, {"chkDecimal", "1"}, {"txtDecimal", "3"}, {"chkLayoutOptions", "1"},
        {"txtLine", "80"}},
       "DIS X1-X3;FROm 5;TO 20;SER;BOT 2;DEC 3;PRI 80"},
      {{{"txtData", "X1"}}, "DIS X1"},
      {{{"txtData", "S1, L2, K3-K5, 'Height'"}}, "DIS S1, L2, K3-K5, 'Height'"},
      // Rows: an empty first row; a last row below the first; halves to the even row.
      {{{"txtData", "X1"}, {"chkRows", "1"}, {"txtTo", "10"}}, "DIS X1;TO 10"},
      {{{"txtData", "X1"}, {"chkRows", "1"}, {"txtFrom", "5"}, {"txtTo", "3"}}, "DIS X1;FROm 5"},
      {{{"txtData", "X1"}, {"chkRows", "1"}, {"txtFrom", "2.5"}, {"txtTo", "3.5"}}, "DIS X1;FROm 2;TO 4"},
      {{{"txtData", "X1"}, {"chkRows", "1"}, {"txtFrom", "4"}, {"txtTo", "4"}}, "DIS X1;FROm 4;TO 4"},
      {{{"txtData", "X1"}, {"chkRows", "1"}, {"txtFrom", "40000"}, {"txtTo", "50175"}}, "DIS X1;FROm 40000;TO 50175"},
      {{{"txtData", "X1"}, {"chkRows", "0"}, {"txtFrom", "5"}, {"txtTo", "9"}}, "DIS X1"},
      // Serial display without separating lines; columns and serial never both.
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkSerial", "1"}}, "DIS X1;SER"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkColumn", "1"}, {"chkLabels", "1"}, {"chkSigFigs", "1"},
        {"txtSigFigs", "4"}},
       "DIS X1;COL;LAB;ACC 4"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkDecimal", "1"}}, "DIS X1"},
      // The boxes of a frame count only while the frame's own box is ticked.
      {{{"txtData", "X1"}, {"chkColumn", "1"}, {"chkSerial", "1"}, {"txtSep", "2"}, {"chkLabels", "1"},
        {"chkDecimal", "1"}, {"txtDecimal", "3"}, {"txtField", "8"}, {"txtLine", "80"}},
       "DIS X1"},
      // Field and line widths: the number read decides, the text goes as typed.
      {{{"txtData", "X1"}, {"chkLayoutOptions", "1"}, {"txtField", "8x"}}, "", "The field width must be a number"},
      {{{"txtData", "X1"}, {"chkLayoutOptions", "1"}, {"txtField", "0"}, {"txtLine", "abc"}}, "",
       "The line width must be a number"},
      {{{"txtData", "X1"}, {"chkLayoutOptions", "1"}, {"txtField", "0"}, {"txtLine", "72,0"}}, "DIS X1;PRI 72"},
      {{{"txtData", "X1"}, {"chkLayoutOptions", "1"}, {"txtField", "10"}, {"txtLine", "72"}}, "DIS X1;FIE 10;PRI 72"},
      // The widths go as typed, blanks included; a width of 0 or an empty box adds nothing.
      {{{"txtData", "X1"}, {"chkLayoutOptions", "1"}, {"txtField", " 10"}, {"txtLine", "72.0 "}}, "DIS X1;FIE  10;PRI 72.0 "},
      {{{"txtData", "X1"}, {"chkLayoutOptions", "1"}, {"txtField", "1E1"}, {"txtLine", ""}}, "DIS X1;FIE 1E1"},
      {{{"txtData", "X1"}, {"chkLayoutOptions", "1"}, {"txtField", "0"}, {"txtLine", "0.0"}}, "DIS X1"},
      // The server reads the separating lines, decimals and figures: they go as typed, a comma too.
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkSerial", "1"}, {"txtSep", " 2"}, {"chkDecimal", "1"},
        {"txtDecimal", "3,0"}},
       "DIS X1;SER;BOT  2;DEC 3,0"},
  };
  ExpectGolden(kDisplayForm, cases);
}

TEST(DisplayCommand, TypedTextThatWouldEndTheCommandIsRefused) {
  const std::vector<std::pair<Changes, std::string>> cases = {
      {{{"txtData", ""}}, "You must specify the data to be displayed"},
      {{{"txtData", "X1:QUIt"}}, "The data to be displayed cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1\r\nREMove X1"}}, "The data to be displayed cannot contain a line break"},
      {{{"txtData", "'Height"}}, "The data to be displayed has a name without its closing apostrophe"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkSerial", "1"}, {"txtSep", "2\nQUIt"}},
       "The number of separating lines cannot contain a line break"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkDecimal", "1"}, {"txtDecimal", "2;COL"}},
       "The number of decimal places cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1"}, {"chkDataOptions", "1"}, {"chkSigFigs", "1"}, {"txtSigFigs", "2:QUIt"}},
       "The number of significant figures cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1"}, {"chkLayoutOptions", "1"}, {"txtLine", "80;COL"}},
       "The line width cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1"}, {"chkRows", "1"}, {"txtFrom", "1e400"}}, "The first row to display must be a number"},
      {{{"txtData", "X1"}, {"chkRows", "1"}, {"txtFrom", "1e10"}}, "The rows to display are beyond the rows of a worksheet"},
      // A row with letters after its number is no row: it is refused, not read as its leading number.
      {{{"txtData", "X1"}, {"chkRows", "1"}, {"txtFrom", "5"}, {"txtTo", "20abc"}}, "The last row to display must be a number"},
  };
  for (const auto& [changes, message] : cases) {
    const CommandOutcome outcome = BuildFrom(kDisplayForm, changes);
    EXPECT_EQ(outcome.refusal, message);
    EXPECT_EQ(outcome.text, "");
  }
  // A refused text in a box that does not count is no reason to refuse.
  EXPECT_EQ(BuildFrom(kDisplayForm, {{"txtData", "X1"}, {"txtSep", "2:QUIt"}}).text, "DIS X1");
}

}  // namespace
}  // namespace tolvar::dialogues::data
