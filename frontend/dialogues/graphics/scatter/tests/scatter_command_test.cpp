// The scatter plot and stem-and-leaf builders, byte for byte, over a real worksheet file: X1
// "Height" and X2 "Weight" with 12 values, X3 with 8, X4 empty.

#include "frontend/dialogues/graphics/scatter/scatter_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/graphics/scatter/scatter_forms.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::graphics {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::GoldenRow;

// Each test gets a fresh worksheet file opened into view. Members are destroyed in reverse order,
// so view goes before the files it was opened from.
class ScatterCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.Open(view, dialogues::testing::WorksheetWithColumns({{"Height", 12}, {"Weight", 12}, {"", 8}, {"", 0}}));
  }
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

TEST_F(ScatterCommandTest, ScatterChoicesToTheCommand) {
  // A row gives the controls set, the command expected and, for a refusal, an empty command with
  // its message. A list item with a name goes as the quoted name, X2(Weight) as 'Weight', while a
  // typed X2 or 'weight' goes unchanged. A decimal comma becomes a point, 60,5 giving 60.5. X3
  // against X1 passes although they hold 8 and 12 values: the builder does not compare lengths.
  // The 20;LET row takes its message from TypedTextProblem, so it pins that the message is passed
  // on, not its wording.
  const GoldenRow kRows[] = {
      {{{"cboYvar", "X2"}, {"cboXvar", "X1"}, {"chkletter", "1"}, {"txtHeight", "20"}}, "SCAtter X2 X1;LET;HEI 20"},
      {{{"cboYvar", "X2(Weight)"}, {"cboXvar", "X1(Height)"}}, "SCAtter 'Weight' 'Height'"},
      {{{"cboYvar", "X3"}, {"cboXvar", "X1"}, {"txtHeight", "20"}, {"txtWidth", "60,5"}},
       "SCAtter X3 X1;HEI 20;WID 60.5"},
      {{{"cboYvar", "X3"}, {"cboXvar", "'weight'"}, {"txtWidth", "70"}}, "SCAtter X3 'weight';WID 70"},
      {{{"cboYvar", "X2;REM X1"}, {"cboXvar", "X1"}},
       "",
       "The Y-axis variable cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"cboYvar", "X2"}, {"cboXvar", "X9"}}, "", "The X-axis variable, \"X9\", names no column of the worksheet"},
      // Height and width go as typed, blanks and all.
      {{{"cboYvar", "X2"}, {"cboXvar", "X1"}, {"txtHeight", " 20"}, {"txtWidth", "6.0E1 "}},
       "SCAtter X2 X1;HEI  20;WID 6.0E1 "},
      {{{"cboYvar", "X2"}, {"cboXvar", "X1"}, {"txtHeight", "20;LET"}}, "", *TypedTextProblem("20;LET", "The height")},
      {{{"cboYvar", "X2"}, {"cboXvar", "X1"}, {"txtHeight", "20 lines"}}, "", "The height must be a number"},
      {{{"cboYvar", "X2"}, {"cboXvar", "X1"}, {"txtWidth", "wide"}}, "", "The width must be a number"},
      {{{"cboYvar", "X2"}, {"cboXvar", "X1"}, {"txtWidth", "1e300"}}, "", "The width must be a number"},
  };
  dialogues::testing::ExpectGolden(kScatterForm, kRows, view);
}

TEST_F(ScatterCommandTest, StemAndLeafChoicesToTheCommand) {
  // Controls that a row leaves out keep the form's starting values, hence pri 80 in the first row;
  // an explicitly empty width sends no pri. One unknown reference refuses the whole text, as X7
  // does in "X1, X7".
  const GoldenRow kRows[] = {
      {{{"txtData", "X1, X2"}}, "stem X1, X2;pri 80"},
      {{{"txtData", "X1-X3"}, {"chkHist", "1"}, {"chkNot", "1"}, {"txtWidth", "120"}}, "stem X1-X3;his;not;pri 120"},
      {{{"txtData", "X2(Weight)"}, {"txtWidth", ""}}, "stem 'Weight'"},
      {{{"txtData", "X1:REM X1"}},
       "",
       "The data to be displayed cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1, X7"}}, "", "The data to be displayed, \"X1, X7\", names no column of the worksheet"},
      {{{"txtData", "X1"}, {"txtWidth", " 120"}}, "stem X1;pri  120"},
      {{{"txtData", "X1"}, {"txtWidth", "80;his"}}, "", *TypedTextProblem("80;his", "The maximum display width")},
      {{{"txtData", "X1"}, {"txtWidth", "wide"}}, "", "The maximum display width must be a number"},
  };
  dialogues::testing::ExpectGolden(kStemLeafForm, kRows, view);
}

TEST_F(ScatterCommandTest, TheXColumnsAreThoseOfTheYColumnsLengthButItself) {
  // What the form's rule RefillOfLength reads.
  auto xItems = [this](std::string_view y) {
    return CollectElementNames(view, kColumns, OfLengthOf(view, {.withData = true}, y));
  };
  EXPECT_THAT(xItems("X2(Weight)"), ElementsAre("X1(Height)"));
  EXPECT_THAT(xItems("X3"), ElementsAre());
  // A name in apostrophes does not narrow the list, nor does an empty text: the three columns with
  // data are all offered, X2 itself included.
  EXPECT_THAT(xItems("'Weight'"), ElementsAre("X1(Height)", "X2(Weight)", "X3"));
  EXPECT_THAT(xItems(""), ElementsAre("X1(Height)", "X2(Weight)", "X3"));
}

TEST(ScatterFormsTest, RestoreInTheirOwnOrder) {
  // Y stands before X because the X list depends on Y. Whole vectors are compared, so the order
  // counts and a control added to the kept ones must be added here too.
  EXPECT_EQ(std::vector<std::string_view>(kScatterForm.kept.begin(), kScatterForm.kept.end()),
            (std::vector<std::string_view>{"cboYvar", "cboXvar", "chkletter", "txtHeight", "txtWidth"}));
  EXPECT_EQ(std::vector<std::string_view>(kStemLeafForm.kept.begin(), kStemLeafForm.kept.end()),
            (std::vector<std::string_view>{"txtData", "chkHist", "chkNot", "txtWidth"}));
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
