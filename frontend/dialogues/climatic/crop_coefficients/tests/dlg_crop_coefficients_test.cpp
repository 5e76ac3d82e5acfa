// The crop coefficients dialogue driven by the names of its controls: the frame each kind of
// values shows and the enabling of OK, three stages typed key by key into the shown grid (Tab
// walking out of the open cell editor), the grid following the number of stages and refusing 21
// or -1, a refused coefficient that keeps the dialogue open, and the values back at the next
// opening with an empty grid of the stages.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/crop_coefficients/dlg_crop_coefficients.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using dialogues::testing::ExpectOkRefuses;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::test::LayoutFindings;
using ui::test::TickEveryBox;

class CropCoefficientsDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.OpenWorksheet(climatic::testing::RainWorksheet({.years = 3, .columns = 10}), "rain.wor");
  }

  // The grid's texts, row by row below the heading.
  std::vector<std::vector<std::string>> Cells() const {
    const grid::GridModel& model = dialogue.Grid().Model();
    std::vector<std::vector<std::string>> cells;
    for (std::int32_t row = 1; row < model.Rows(); ++row)
      cells.push_back({model.TextMatrix(row, 0), model.TextMatrix(row, 1), model.TextMatrix(row, 2)});
    return cells;
  }
  void Type(std::int32_t row, std::int32_t col, std::string_view text) {
    dialogue.Grid().Model().SetTextMatrix(row, col, text);
  }

  DialogueBench bench;
  dlg_CropCoefficients dialogue{bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(CropCoefficientsDialogueTest, ColumnsOrTypedValuesEachShowTheirFrame) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Crop Coefficients");
  const std::vector<std::string> kFrames = {"fraColumns", "fraTyped"};
  EXPECT_EQ(d.Showing(kFrames), std::vector<std::string>{"fraColumns"});
  EXPECT_EQ(d.Text("cboValues"), "");
  EXPECT_EQ(d.Text("cboInto"), "X4");  // the first empty column
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboValues", "X1");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboLengths", "X2");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("cboInto", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Tick("optTyped");
  EXPECT_EQ(d.Showing(kFrames), std::vector<std::string>{"fraTyped"});
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("cboInto", "X6");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  TickEveryBox(dialogue);
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.Tick("optColumns");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("FAO X6;VAL X1;LEN X2"));
  EXPECT_TRUE(bench.output.appends.empty());  // no caption echoed
}

// In a shown window, typed key by key: Tab walks along each stage and on to the next, out of the
// open cell editor; OK takes the text of the editor still open.
TEST_F(CropCoefficientsDialogueTest, ThreeStagesTypedIntoTheGridThenOk) {
  d.Open();
  d.Tick("optTyped");
  d.SetText("txtStages", "3");
  EXPECT_EQ(Cells(),
            (std::vector<std::vector<std::string>>{{"1", "", ""}, {"2", "", ""}, {"3", "", ""}, {"End", "", "0"}}));
  ui::FlexGrid& grid = dialogue.Grid();
  ui::test::ShowAndActivate(dialogue);
  EXPECT_EQ(grid.Model().Row(), 1);
  EXPECT_EQ(grid.Model().Col(), 1);
  grid.SetFocus();
  ui::test::ProcessEvents();
  for (const char* cell : {"0.3", "20", "1,2", "30", "0.9", "40", "0.6"}) {
    for (const char* key = cell; *key; ++key) QTest::keyClick(QApplication::focusWidget(), *key);
    if (std::string_view(cell) != "0.6") ui::test::PressKey(Qt::Key_Tab);
  }
  EXPECT_EQ(grid.Model().Row(), 4);  // the End row's coefficient, its editor open
  EXPECT_EQ(grid.Model().Col(), 1);
  for (std::int32_t col = 0; col < 3; ++col) EXPECT_TRUE(grid.ColIsVisible(col)) << "column " << col;
  d.SaveScreenshot("dlg_CropCoefficients");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("FAO X4;VAL 0.3 1.2 0.9 0.6 ;LEN 20 30 40 0"));
  ui::test::ProcessEvents();
}

TEST_F(CropCoefficientsDialogueTest, TheGridFollowsTheNumberOfStagesKeepingWhatWasTyped) {
  d.Open();
  d.Tick("optTyped");
  EXPECT_EQ(dialogue.Grid().Model().Rows(), 50);  // the design's rows until a number is typed
  d.SetText("txtStages", "2");
  Type(1, 1, "0.3");
  Type(1, 2, "20");
  Type(3, 1, "0.6");
  d.SetText("txtStages", "3");
  EXPECT_EQ(Cells(), (std::vector<std::vector<std::string>>{
                         {"1", "0.3", "20"}, {"2", "", ""}, {"3", "0.6", ""}, {"End", "", "0"}}));
  // 21 and -1 are refused with the message; the grid stays, the box keeps the text.
  for (const char* stages : {"21", "-1"}) {
    bench.prompts.Answer(ui::Reply::Ok, std::string(kCropStagesMessage));
    d.SetText("txtStages", stages);
    EXPECT_EQ(dialogue.Grid().Model().Rows(), 5) << stages;
    EXPECT_EQ(d.Text("txtStages"), stages);
  }
  d.SetText("txtStages", "");
  EXPECT_EQ(Cells(), (std::vector<std::vector<std::string>>{{"End", "0.3", "0"}}));
  // 2 typed into the emptied box: the first stage's length is to be typed, not the End row's "0".
  d.SetText("txtStages", "2");
  EXPECT_EQ(Cells(), (std::vector<std::vector<std::string>>{{"1", "0.3", ""}, {"2", "", ""}, {"End", "", "0"}}));
  d.PressCancel();
}

// Letters in the number of stages leave the grid as it is, and OK refuses them naming the box;
// the smoothing width is read as a number or refused, never taken by its leading digits.
TEST_F(CropCoefficientsDialogueTest, NumberBoxesRefuseWhatIsNoNumber) {
  d.Open();
  d.Tick("optTyped");
  d.SetText("txtStages", "1");
  Type(1, 1, "0.4");
  Type(1, 2, "25");
  Type(2, 1, "0.6");
  d.SetText("txtStages", "abc");
  EXPECT_EQ(Cells(), (std::vector<std::vector<std::string>>{{"1", "0.4", "25"}, {"End", "0.6", "0"}}));
  ExpectOkRefuses(bench, d, "txtStages", "abc", "The number of crop stages must be a number from 0 to 20");
  EXPECT_TRUE(d.Control("txtStages").HasFocus());
  d.SaveScreenshot("dlg_CropCoefficients_refused");
  d.SetText("txtStages", "1");
  d.Tick("chkSmooth");
  for (const char* typed : {"abc", "2x", "1e300"})
    ExpectOkRefuses(bench, d, "txtSmooth", typed, "The number of days to smooth over must be a whole number");
  ExpectOkRefuses(bench, d, "txtSmooth", "6,4", "The number of days to smooth over must be a whole number");
  d.SetText("txtSmooth", "6,0");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("FAO X4;VAL 0.4 0.6 ;LEN 25 0;SMO 7"));
}

TEST_F(CropCoefficientsDialogueTest, ARefusedValueKeepsTheDialogueOpenAndOkBringsTheValuesBack) {
  d.Open();
  d.Tick("optTyped");
  d.SetText("txtStages", "1");
  Type(1, 1, "0");
  Type(1, 2, "25");
  Type(2, 1, "0.6");
  d.Tick("chkSmooth");
  d.SetText("txtSmooth", "6");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kCropCoefficientMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_TRUE(bench.commands.Sent().empty());
  Type(1, 1, "0.4");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("FAO X4;VAL 0.4 0.6 ;LEN 25 0;SMO 7"));

  // The next opening: the boxes come back and the grid has the stages, with nothing typed.
  d.Open();
  EXPECT_EQ(d.Text("optTyped"), "1");
  EXPECT_EQ(d.Showing({"fraColumns", "fraTyped"}), std::vector<std::string>{"fraTyped"});
  EXPECT_EQ(d.Text("txtStages"), "1");
  EXPECT_EQ(d.Text("chkSmooth"), "1");
  EXPECT_EQ(d.Text("txtSmooth"), "6");
  EXPECT_EQ(Cells(), (std::vector<std::vector<std::string>>{{"1", "", ""}, {"End", "", "0"}}));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
