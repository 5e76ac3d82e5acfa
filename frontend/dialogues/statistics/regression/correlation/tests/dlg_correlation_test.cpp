// The Correlation dialogue driven by the names of its controls: the picker offering the columns
// of one length, the two options following the number of columns, the examples through OK, the
// matrix made large enough or the analysis refused, and the values at the next opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/regression/correlation/correlation_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// Each test starts from a fresh bench and dialogue, and the worksheet is opened before the
// dialogue, so the first Open already finds its columns.
class CorrelationDialogueTest : public ::testing::Test {
 protected:
  // X1 "Height", X2 and X3 of 20 values, X4 of 12, X5 empty; constants K1 to K4 empty.
  void SetUp() override {
    // Two lengths, 20 and 12, let the tests see the picker narrow its list, and the empty X5 lets
    // them see that a column without values is not offered.
    bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Height", 20}, {"", 20}, {"", 20}, {"", 12}, {"", 0}}));
  }
  // Picks the columns as a user does: selects them, the last one clicked, then "<".
  static void Pick(DialogueDriver& d, const std::vector<std::string>& columns) {
    d.Select("lstData", columns);
    // Select marks the whole set, while Choose names the one item clicked last; the click on the
    // button then works on both.
    d.Choose("lstData", columns.back());
    d.Click("cmdData");
  }
  // The order of these members matters: the dialogue takes the bench's services and the driver
  // takes the dialogue, so each must be built after the one it uses.
  DialogueBench bench;
  Dialogue dialogue{kCorrelationForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(CorrelationDialogueTest, ThePickerOffersTheColumnsOfThePickedLengthUntilTheBoxIsEmptied) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Correlation");
  EXPECT_THAT(d.Items("lstData"), ElementsAre("X1(Height)", "X2", "X3", "X4"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  Pick(d, {"X2"});
  EXPECT_EQ(d.Text("txtData"), "X2");
  // X2 has 20 values, so X4 with its 12 leaves the list, while X2 itself stays although it is
  // already picked.
  EXPECT_THAT(d.Items("lstData"), ElementsAre("X1(Height)", "X2", "X3"));
  Pick(d, {"X1(Height)"});
  // The box keeps the order of picking and names X1 without its label "(Height)". With two columns
  // OK becomes usable.
  EXPECT_EQ(d.Text("txtData"), "X2, X1");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  // Emptying the box removes the length to match, so X4 is offered again and can now set the
  // length itself.
  d.SetText("txtData", "");
  EXPECT_THAT(d.Items("lstData"), ElementsAre("X1(Height)", "X2", "X3", "X4"));
  Pick(d, {"X4"});
  EXPECT_THAT(d.Items("lstData"), ElementsAre("X4"));
  // A double click picks too.
  d.SetText("txtData", "");
  d.Select("lstData", {"X3"});
  d.Choose("lstData", "X3");
  d.DoubleClick("lstData");
  EXPECT_EQ(d.Text("txtData"), "X3");
  EXPECT_THAT(d.Items("lstData"), ElementsAre("X1(Height)", "X2", "X3"));
}

TEST_F(CorrelationDialogueTest, TheIntervalAndTheSaveExcludeEachOtherAndGoForThreeColumns) {
  d.Open();
  Pick(d, {"X1(Height)", "X2"});
  EXPECT_EQ(d.Text("txtData"), "X1, X2");
  EXPECT_FALSE(d.Usable("cboSave"));
  d.Tick("chkSave");
  EXPECT_TRUE(d.Usable("cboSave"));
  // K1 is proposed because the constants K1 to K4 are all empty.
  EXPECT_EQ(d.Text("cboSave"), "K1");
  EXPECT_FALSE(d.Usable("chkCI"));
  d.Untick("chkSave");
  EXPECT_FALSE(d.Usable("cboSave"));
  d.Tick("chkCI");
  EXPECT_FALSE(d.Usable("chkSave"));
  d.Untick("chkCI");

  d.Tick("chkSave");
  // A third column unticks the save as well as disabling it, so the tick does not come back when
  // the range below names two columns again.
  d.SetText("txtData", "X1 X2 X3");
  EXPECT_EQ(d.Text("chkSave"), "0");
  EXPECT_FALSE(d.Usable("chkSave"));
  EXPECT_FALSE(d.Usable("chkCI"));
  EXPECT_FALSE(d.Usable("cboSave"));
  d.SetText("txtData", "X1-X2");
  EXPECT_TRUE(d.Usable("chkSave"));
  EXPECT_TRUE(d.Usable("chkCI"));
}

TEST_F(CorrelationDialogueTest, TheExamplesGoThroughOkAndTheColumnsAndOptionsComeBack) {
  d.Open();
  Pick(d, {"X1(Height)"});
  Pick(d, {"X2"});
  d.Tick("chkSave");
  d.SaveScreenshot("dlg_Correlation");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // Two columns give one COR line, with neither a TERms line nor a matrix to resize; three
  // columns, in the last test, need both.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("COR X1, X2;INTo K1"));
  EXPECT_EQ(bench.output.Text(), "\r\nCorrelation\r\n\r\n");
  EXPECT_THAT(bench.worksheetWindow.calls, IsEmpty());

  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1, X2");
  EXPECT_EQ(d.Text("chkSave"), "1");
  EXPECT_EQ(d.Text("cboSave"), "K1");
  d.Untick("chkSave");
  d.Tick("chkCI");
  d.PressOk();
  d.Open();
  EXPECT_EQ(d.Text("chkCI"), "1");
  EXPECT_FALSE(d.Usable("chkSave"));
  d.PressOk();
  // Sent gathers the commands of all three OKs. The last two are equal because the ticked interval
  // came back at the reopening.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("COR X1, X2;INTo K1", "@corr X1, X2", "@corr X1, X2"));
}

TEST_F(CorrelationDialogueTest, TheMatrixIsMadeLargeEnoughOrTheAnalysisIsRefused) {
  d.Open();
  d.SetText("txtData", "X1-X6");
  // The answer is set up before OK because the message appears while OK is being handled. Six
  // columns need order 6, above the limit of 5, so nothing is sent or resized and the dialogue
  // stays open.
  bench.prompts.Answer(ui::Reply::Ok, "The analysis needs a matrix of order 6, but the worksheet holds matrices of order 5 at most");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, IsEmpty());

  d.SetText("txtData", "X1");
  bench.prompts.Answer(ui::Reply::Ok, "You must select at least two data columns");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  Pick(d, {"X2", "X3"});
  EXPECT_EQ(d.Text("txtData"), "X1, X2, X3");
  d.PressOk();
  // Three columns need order 3, which is within the limit, so this time the resize is asked for
  // and the command goes.
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResizeSSPMatrix 3"));
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("TERms X1, X2, X3\r\nCOR X1, X2, X3"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
