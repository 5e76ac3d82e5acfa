// The box plot and dot plot dialogues' builders: their choices to the BOX command, byte for
// byte, over a real worksheet file: X1 to X3 (X3 "Height") hold data, X4 is empty, X5 "Site" and
// X6 are factors, X7 is shorter.

#include "frontend/dialogues/graphics/boxplot/boxplot_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/graphics/boxplot/boxplot_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::ColumnSpec;
using dialogues::testing::GoldenRow;

// Gives each test its own worksheet, since the framework constructs a new fixture for each TEST_F.
// The builders need one because they look up the names, lengths and kinds of columns before they
// accept an entry.
class BoxPlotCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A column's place in this list is its number, so inserting one renumbers those after it and
    // breaks the expected commands. The lengths matter: X4 with 0 rows is not offered as data and
    // must be refused, and X7 with 8 rows against 12 gives "X1 X7" no common length, which drops
    // the factor. X5 has a name and X6 has none, so the factor rows cover both ways of writing a
    // column.
    files.Open(view, dialogues::testing::WorksheetWithColumns({{"", 12},
                                                    {"", 12},
                                                    {"Height", 12},
                                                    {"", 0},
                                                    {"Site", 12, 0, worksheet::kFactor},
                                                    {"", 12, 0, worksheet::kFactor},
                                                    {"", 8}}));
  }

  // Declared before `view`, so it is destroyed after it: members go in reverse order.
  dialogues::testing::WorksheetFiles files;
  // Filled by SetUp and handed to ExpectGolden in both golden tests.
  dialogues::testing::WorksheetFileView view;
};

// X4 exists but is empty, so it is missing from the items ElementsPiece compares with. Both
// dialogues give this same text because both get their data list from DataAndFactors. It is
// converted with std::string where it is used, as a string_view does not turn into a string
// implicitly.
constexpr std::string_view kNameNoColumn = "The data to be plotted, \"X4\", name no column of the worksheet";

// Each row holds changes to the form's starting values, then the expected command, then the
// refusal if there is one. A row that does not mention chkOutliers leaves it ticked, which is why
// most commands here have no ";WHI".
TEST_F(BoxPlotCommandTest, BoxPlotChoicesToTheCommand) {
  // For the two factors, "BOX X1" gains ";BY 'Site'" from "X5(Site)" and then "X6" with nothing
  // between, giving "BOX X1;BY 'Site'X6". For the means, 1.5 is above 1 and sends ";SDE 2", while
  // 1 sends ";SDE". A name is found only in apostrophes: 'Height' passes and Height is refused.
  // "1;REM X1" as a width is refused for its ";" and not for being no number, so the separator is
  // judged first.
  const GoldenRow kRows[] = {
      {{{"txtData", "X1-X3"}}, "BOX X1-X3;HIGh\r\n"},
      {{{"txtData", "X1"}, {"chkOutliers", "0"}}, "BOX X1;WHI;HIGh\r\n"},
      {{{"txtData", "X3(Height)"}}, "BOX 'Height';HIGh\r\n"},
      {{{"txtData", "'Height' X1"}}, "BOX 'Height' X1;HIGh\r\n"},
      {{{"txtData", "'Weight'"}}, "", "The data to be plotted, \"'Weight'\", name no column of the worksheet"},
      {{{"txtData", "X1"}, {"chkBy", "1"}, {"cboBy", "X5(Site)"}, {"chkBy2", "1"}, {"cboBy2", "X6"}},
       "BOX X1;BY 'Site'X6;HIGh\r\n"},
      {{{"txtData", "X1"}, {"chkBy", "1"}, {"cboBy", "X5"}, {"chkBy2", "1"}, {"cboBy2", "X6"}},
       "BOX X1;BY X5X6;HIGh\r\n"},
      // The factors go only while By is ticked; the second only with the first.
      {{{"txtData", "X1"}, {"cboBy", "X5"}}, "BOX X1;HIGh\r\n"},
      {{{"txtData", "X1"}, {"chkBy", "1"}, {"cboBy", "X5"}, {"cboBy2", "X6"}}, "BOX X1;BY X5;HIGh\r\n"},
      {{{"txtData", "X1"}, {"chkBy", "1"}, {"chkBy2", "1"}, {"cboBy2", "X6"}}, "BOX X1;HIGh\r\n"},
      // Columns of different lengths are not split.
      {{{"txtData", "X1 X7"}, {"chkBy", "1"}, {"cboBy", "X5"}}, "BOX X1 X7;HIGh\r\n"},
      {{{"txtData", "X1"}, {"chkMeans", "1"}, {"chkConnectMeans", "1"}, {"chkStdev", "1"}, {"txtNoOfStdevs", "1.5"}},
       "BOX X1;MEA 1;SDE 2;HIGh\r\n"},
      {{{"txtData", "X1"}, {"chkMeans", "1"}, {"chkConnectMeans", "1"}, {"chkStdev", "1"}, {"txtNoOfStdevs", "1"}},
       "BOX X1;MEA 1;SDE;HIGh\r\n"},
      {{{"txtData", "X1"}, {"chkMeans", "1"}, {"chkStdev", "1"}, {"txtNoOfStdevs", " 1,5 "}},
       "BOX X1;MEA;SDE 2;HIGh\r\n"},
      // Only the threshold is read: an empty box counts as 0 and sends the option alone.
      {{{"txtData", "X1"}, {"chkMeans", "1"}, {"chkStdev", "1"}, {"txtNoOfStdevs", ""}}, "BOX X1;MEA;SDE;HIGh\r\n"},
      {{{"txtData", "X1"}, {"chkMeans", "1"}, {"chkStdev", "1"}, {"txtNoOfStdevs", "0"}}, "BOX X1;MEA;SDE;HIGh\r\n"},
      {{{"txtData", "X1"}, {"chkMeans", "1"}, {"chkStdev", "1"}, {"txtNoOfStdevs", "2.0"}},
       "BOX X1;MEA;SDE 2;HIGh\r\n"},
      // Hidden with Show means unticked, the means' options are not sent.
      {{{"txtData", "X1"}, {"chkConnectMeans", "1"}, {"chkStdev", "1"}, {"txtNoOfStdevs", "3"}}, "BOX X1;HIGh\r\n"},
      {{{"txtData", "X1"}, {"chkDataPoints", "1"}, {"chkJitter", "1"}}, "BOX X1;DOT;JIT;HIGh\r\n"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}}, "BOX X1;HIGh\r\n"},
      {{{"txtData", "X1"}, {"chkOneLine", "1"}}, "BOX X1;LIN;HIGh\r\n"},
      {{{"txtData", "X1"}, {"chkOneLine", "1"}, {"chkHoriz", "1"}}, "BOX X1;HOR;HIGh\r\n"},
      {{{"txtData", "X1, X2"},
        {"chkNotches", "1"},
        {"chkConnect", "1"},
        {"chkProportion", "1"},
        {"txtWidth", "2,5"},
        {"chkOutliers", "0"},
        {"txtTitle", " My  plot "}},
       "BOX X1, X2;NOT;CON;PRO;WID 2.5;WHI;TIT \" My  plot \";HIGh\r\n"},
      {{{"txtData", "X1"}, {"txtTitle", "   "}}, "BOX X1;HIGh\r\n"},
      // The width goes as typed, blanks and all, for the server to judge.
      {{{"txtData", "X1"}, {"txtWidth", "500"}}, "BOX X1;WID 500;HIGh\r\n"},
      {{{"txtData", "X1"}, {"txtWidth", "0.5"}}, "BOX X1;WID 0.5;HIGh\r\n"},
      {{{"txtData", "X1"}, {"txtWidth", "600"}}, "BOX X1;WID 600;HIGh\r\n"},
      {{{"txtData", "X1"}, {"txtWidth", "0"}}, "BOX X1;WID 0;HIGh\r\n"},
      {{{"txtData", "X1"}, {"txtWidth", " 10"}}, "BOX X1;WID  10;HIGh\r\n"},
      {{{"txtData", "X1"}, {"txtWidth", "1E2"}}, "BOX X1;WID 1E2;HIGh\r\n"},
      {{{"txtData", "X1"}, {"txtWidth", "wide"}}, "", "The maximum box width must be a number"},
      {{{"txtData", "X1"}, {"txtWidth", "10px"}}, "", "The maximum box width must be a number"},
      {{{"txtData", "X1"}, {"txtWidth", "1;REM X1"}},
       "",
       "The maximum box width cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1"}, {"txtWidth", "1e300"}}, "", "The maximum box width must be a number"},
      {{{"txtData", "X1"}, {"chkMeans", "1"}, {"chkStdev", "1"}, {"txtNoOfStdevs", "two"}},
       "",
       "The number of standard deviations must be a number"},
      {{{"txtData", "X1"}, {"chkMeans", "1"}, {"chkStdev", "1"}, {"txtNoOfStdevs", "2x"}},
       "",
       "The number of standard deviations must be a number"},
      {{{"txtData", "X1"}, {"txtTitle", "say \"hi\""}}, "", "The title cannot contain a double quote (\")"},
      {{{"txtData", "X1:REMove X1"}}, "", "The data to be plotted cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X4"}}, "", std::string(kNameNoColumn)},
      {{{"txtData", "Height"}}, "", "The data to be plotted, \"Height\", name no column of the worksheet"},
      {{{"txtData", "X1"}, {"chkBy", "1"}, {"cboBy", "X2"}}, "", "The factor, \"X2\", name no column of the worksheet"},
      {{{"txtData", "X1"}, {"chkBy", "1"}, {"cboBy", "X5"}, {"chkBy2", "1"}, {"cboBy2", "X6;REM X1"}},
       "",
       "The second factor cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  // Goes through the form and not straight to BoxPlotCommand, because the number readings are
  // declared in the form's rows. The builder copies the width as it finds it: it would not refuse
  // "wide" itself, nor turn "2,5" into "2.5".
  dialogues::testing::ExpectGolden(kBoxPlotForm, kRows, view);
}

// The dot plot shares the data, factor, means and title pieces with the box plot, so the rows here
// lean towards what differs: the jitter threshold, the percent sign, the fixed ending, and ";LIN",
// which here stands for chkMedian and not for chkOneLine.
TEST_F(BoxPlotCommandTest, DotPlotChoicesToTheCommand) {
  // The number decides whether jitter is sent, and the text decides what is sent: "2E1" is 20 and
  // goes as "2E1", "5E-1" is 0.5 and sends nothing, and "1%" counts as 1. " 10" keeps its blank
  // after the one in ";WID ", hence two blanks in the expected command. One "%" is accepted as a
  // suffix, so "10%%" is no number. "none" passes because chkJitter is unticked in that row, while
  // "lots" is refused with it ticked.
  const GoldenRow kRows[] = {
      {{{"txtData", "X1"}}, "BOX X1;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}}, "BOX X1;JIT;WID 10;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", "1"}}, "BOX X1;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", "2,5"}}, "BOX X1;JIT;WID 2.5;DOT;NOS;HIGh"},
      // The percentage goes as typed once it reaches 2; an empty box counts as 0, so no jitter.
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", " 10"}}, "BOX X1;JIT;WID  10;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", "2"}}, "BOX X1;JIT;WID 2;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", "1.99"}}, "BOX X1;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", ""}}, "BOX X1;DOT;NOS;HIGh"},
      // A percent sign goes with the number; the number decides.
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", "10%"}}, "BOX X1;JIT;WID 10%;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", "10 %"}}, "BOX X1;JIT;WID 10 %;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", "1%"}}, "BOX X1;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", "2,5%"}}, "BOX X1;JIT;WID 2.5%;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", "2E1"}}, "BOX X1;JIT;WID 2E1;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", "5E-1"}}, "BOX X1;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkMeans", "1"}, {"chkStdev", "1"}, {"txtNoOfStdevs", ""}}, "BOX X1;MEA;SDE;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"txtWidth", "none"}}, "BOX X1;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkMedian", "1"}, {"chkHoriz", "1"}}, "BOX X1;HOR;LIN;DOT;NOS;HIGh"},
      {{{"txtData", "X3(Height)"},
        {"chkBy", "1"},
        {"cboBy", "X5(Site)"},
        {"chkBy2", "1"},
        {"cboBy2", "X6"},
        {"chkMeans", "1"},
        {"chkStdev", "1"},
        {"txtNoOfStdevs", "3"},
        {"txtTitle", "Heights"}},
       "BOX 'Height';BY 'Site'X6;MEA;SDE 2;TIT \"Heights\";DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkBy2", "1"}, {"cboBy2", "X6"}}, "BOX X1;DOT;NOS;HIGh"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", "lots"}}, "", "The jitter percentage must be a number"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", "1e300"}}, "", "The jitter percentage must be a number"},
      {{{"txtData", "X1"}, {"chkJitter", "1"}, {"txtWidth", "10%%"}}, "", "The jitter percentage must be a number"},
      {{{"txtData", "X4"}}, "", std::string(kNameNoColumn)},
  };
  // The form matters here too: DotPlotCommand reads a percentage it cannot parse as 0 and would
  // quietly leave out the jitter, so the refusal of "lots" comes from the form's reading of
  // txtWidth.
  dialogues::testing::ExpectGolden(kDotPlotForm, kRows, view);
}

// Uses TEST and not the fixture, since the orders are constants and need no worksheet. Restoring a
// control raises its handler, so a changed order can change the state a dialogue reopens with;
// comparing whole lists catches a name that is moved, added or dropped.
TEST(BoxPlotFormTest, RestoreOrdersAreTheDialoguesOwn) {
  // Copied into a vector so that EXPECT_EQ can compare element by element and print both lists
  // when they differ. The views point at string literals, which outlive the test.
  const std::vector<std::string_view> box(kBoxPlotForm.kept.begin(), kBoxPlotForm.kept.end());
  // chkHoriz comes before chkOneLine because the rules untick One line while Horizontal is ticked.
  // The parentheses around the expected list are needed: the preprocessor would otherwise split
  // the macro's arguments at the commas inside the braces.
  EXPECT_EQ(box, (std::vector<std::string_view>{"txtData", "cboBy", "chkBy", "chkNotches", "chkDataPoints", "txtWidth",
                                                "chkBy2", "cboBy2", "chkMeans", "chkConnect", "chkProportion",
                                                "txtTitle", "chkConnectMeans", "chkOutliers", "chkHoriz", "chkJitter",
                                                "chkStdev", "txtNoOfStdevs", "chkOneLine"}));
  // The dot plot never restores Connect means, and puts the second factor back before its box.
  const std::vector<std::string_view> dot(kDotPlotForm.kept.begin(), kDotPlotForm.kept.end());
  // cboBy2 is fourth and chkBy2 fifth, the reverse of the box plot's pair. updWidth is absent as
  // well: only its buddy txtWidth is kept, and it follows chkJitter.
  EXPECT_EQ(dot, (std::vector<std::string_view>{"txtData", "cboBy", "chkBy", "cboBy2", "chkBy2", "chkJitter",
                                                "txtWidth", "chkHoriz", "txtTitle", "chkMeans", "chkStdev",
                                                "txtNoOfStdevs", "chkMedian"}));
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
