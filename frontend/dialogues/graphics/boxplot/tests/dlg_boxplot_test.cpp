// The box plot and dot plot dialogues driven by the names of their controls: what shows when,
// the factors through OK with no heading echoed, and what the next opening brings back.

#include "frontend/dialogues/graphics/boxplot/boxplot_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// X1 "height" and X2 with data, X3 "site" and X4 factors, all of 12 values; X5 of 8 values.
worksheet::Worksheet BoxplotSample() {
  return dialogues::testing::WorksheetWithColumns(
      {{"height", 12}, {"", 12}, {"site", 12, 0, worksheet::kFactor}, {"", 12, 0, worksheet::kFactor}, {"", 8}});
}

// A list's items without the empty one that lets the user choose none.
std::vector<std::string> Items(DialogueDriver& d, std::string_view combo) {
  std::vector<std::string> items;
  for (const std::string& item : d.Items(combo))
    if (!item.empty()) items.push_back(item);
  return items;
}

class BoxPlotDialogueTest : public ::testing::Test {
 protected:
  DialogueBench bench;
  Dialogue box{kBoxPlotForm, bench.services};
  Dialogue dot{kDotPlotForm, bench.services};
  DialogueDriver b{box};
  DialogueDriver d{dot};
};

TEST_F(BoxPlotDialogueTest, TwoFactorsShowInTurnAndGoWithoutAHeading) {
  bench.OpenWorksheet(BoxplotSample(), "trees.wor");
  b.Open();
  EXPECT_EQ(box.Caption(), "BoxPlot");
  EXPECT_FALSE(b.Usable("cmdOkay"));
  EXPECT_EQ(b.Text("chkOutliers"), "1");
  for (const char* hidden : {"cboBy", "chkBy2", "cboBy2", "chkJitter", "chkConnectMeans", "chkStdev", "txtNoOfStdevs"})
    EXPECT_FALSE(b.Usable(hidden)) << hidden;

  // The factors offered leave out the data's columns and, for the second, the first factor.
  b.SetText("txtData", "X1-X3");
  EXPECT_THAT(Items(b, "cboBy"), ElementsAre("X4"));
  b.SetText("txtData", "X1-X2");
  EXPECT_THAT(Items(b, "cboBy"), ElementsAre("X3(site)", "X4"));
  EXPECT_TRUE(b.Usable("cmdOkay"));
  b.Tick("chkBy");
  EXPECT_TRUE(b.Usable("cboBy"));
  EXPECT_FALSE(b.Usable("chkBy2"));  // not before a first factor is chosen
  b.Choose("cboBy", "X3(site)");
  b.Tick("chkBy2");
  EXPECT_THAT(Items(b, "cboBy2"), ElementsAre("X4"));
  b.Choose("cboBy2", "X4");
  EXPECT_TRUE(b.Usable("cboBy2"));

  b.SetText("txtData", "X1, X2");
  EXPECT_EQ(b.Text("cboBy"), "");  // a change of the data empties the first factor
  b.Choose("cboBy", "X3(site)");
  b.Choose("cboBy2", "X4");

  b.Tick("chkHoriz");
  EXPECT_FALSE(b.Usable("chkOneLine"));
  b.Untick("chkHoriz");
  EXPECT_TRUE(b.Usable("chkOneLine"));
  b.Tick("chkDataPoints");
  EXPECT_TRUE(b.Usable("chkJitter"));
  b.Tick("chkMeans");
  EXPECT_TRUE(b.Usable("txtNoOfStdevs"));
  EXPECT_EQ(b.Text("txtNoOfStdevs"), "1");
  b.Untick("chkDataPoints");
  b.Untick("chkMeans");
  b.SaveScreenshot("dlg_Boxplot");
  b.PressOk();
  EXPECT_FALSE(b.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("BOX X1, X2;BY 'site'X4;HIGh\r\n"));
  EXPECT_EQ(bench.output.Text(), "");
}

// By goes off for data columns of different lengths; a box that goes out of use goes unticked
// and comes back unticked.
TEST_F(BoxPlotDialogueTest, BoxesOutOfUseGoUnticked) {
  bench.OpenWorksheet(BoxplotSample());
  b.Open();
  b.SetText("txtData", "X1");
  b.Tick("chkBy");
  b.Choose("cboBy", "X3(site)");
  b.Tick("chkBy2");
  b.SetText("txtData", "X1, X5");
  EXPECT_FALSE(b.Usable("chkBy"));
  for (const char* box : {"chkBy", "chkBy2"}) EXPECT_EQ(b.Text(box), "0") << box;
  EXPECT_FALSE(b.Usable("cboBy"));
  b.SetText("txtData", "X1-X2");
  EXPECT_TRUE(b.Usable("chkBy"));
  EXPECT_EQ(b.Text("chkBy"), "0");

  b.Tick("chkBy");
  b.Choose("cboBy", "X3(site)");
  b.Tick("chkBy2");
  b.Untick("chkBy");
  EXPECT_EQ(b.Text("chkBy2"), "0");

  b.Tick("chkMeans");
  b.Tick("chkConnectMeans");
  b.Tick("chkStdev");
  b.Untick("chkMeans");
  EXPECT_EQ(b.Text("chkConnectMeans"), "0");
  EXPECT_EQ(b.Text("chkStdev"), "1");  // kept, as it was
  b.Tick("chkMeans");
  EXPECT_EQ(b.Text("chkConnectMeans"), "0");

  b.Tick("chkOneLine");
  b.Tick("chkHoriz");
  EXPECT_FALSE(b.Usable("chkOneLine"));
  EXPECT_EQ(b.Text("chkOneLine"), "0");
  b.Untick("chkHoriz");
  EXPECT_TRUE(b.Usable("chkOneLine"));
  EXPECT_EQ(b.Text("chkOneLine"), "0");
  b.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("BOX X1-X2;MEA;SDE;HIGh\r\n"));
}

TEST_F(BoxPlotDialogueTest, ATitleWithAQuoteIsRefusedAndNothingGoes) {
  bench.OpenWorksheet(BoxplotSample());
  b.Open();
  b.SetText("txtData", "X1");
  b.SetText("txtTitle", std::string(90, 'a'));
  EXPECT_EQ(b.Text("txtTitle"), std::string(80, 'a'));  // a title takes at most 80 characters
  b.SetText("txtTitle", "the \"best\" plot");
  bench.prompts.Answer(ui::Reply::Ok, "The title cannot contain a double quote (\")");
  b.PressOk();
  EXPECT_TRUE(b.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  b.PressCancel();
}

TEST_F(BoxPlotDialogueTest, TheDotPlotBringsBackShowMeansButNeverConnectMeans) {
  bench.OpenWorksheet(BoxplotSample(), "trees.wor");
  d.Open();
  EXPECT_EQ(dot.Caption(), "DotPlot");
  EXPECT_FALSE(d.Usable("txtWidth"));
  d.Tick("chkJitter");
  EXPECT_TRUE(d.Usable("txtWidth"));
  EXPECT_EQ(d.Text("txtWidth"), "10");
  d.SetText("txtData", "X1");
  d.Tick("chkMeans");
  d.Tick("chkConnectMeans");
  d.SaveScreenshot("dlg_Dotplot");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("BOX X1;JIT;WID 10;MEA 1;DOT;NOS;HIGh"));

  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1");
  EXPECT_EQ(d.Text("chkMeans"), "1");
  EXPECT_TRUE(d.Usable("chkConnectMeans"));
  EXPECT_EQ(d.Text("chkConnectMeans"), "0");
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 2u);
  EXPECT_EQ(bench.commands.Sent()[1], "BOX X1;JIT;WID 10;MEA;DOT;NOS;HIGh");

  // The percentage may carry its sign.
  d.Open();
  d.SetText("txtWidth", "15%");
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 3u);
  EXPECT_EQ(bench.commands.Sent()[2], "BOX X1;JIT;WID 15%;MEA;DOT;NOS;HIGh");
}

// Both forms, as they open and with every box ticked, overlap nothing and fit every caption.
TEST_F(BoxPlotDialogueTest, NoControlOverlapsAnother) {
  bench.OpenWorksheet(BoxplotSample());
  for (DialogueDriver* driver : {&b, &d}) {
    driver->Open();
    driver->SetText("txtData", "X1");
    ui::Form& form = driver == &b ? static_cast<ui::Form&>(box) : static_cast<ui::Form&>(dot);
    EXPECT_THAT(ui::test::LayoutFindings(form), IsEmpty()) << form.Name();
    ui::test::TickEveryBox(form);
    EXPECT_THAT(ui::test::LayoutFindings(form), IsEmpty()) << form.Name();
    driver->PressCancel();
  }
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
