// The save-to-worksheet form driven by the names of its controls over a stand-in table window:
// the proposal of free target columns follows the choices, OK sends the script and scrolls the
// worksheet, the unsettled cases are refused with a message and send nothing, a new worksheet
// is never the current one, and opening or cancelling changes nothing.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/save/save_table_command.h"
#include "frontend/dialogues/tables/save/save_table_form.h"
#include "frontend/dialogues/tables/save/tests/crops_table.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"
#include "frontend/tables/engine/statistics.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using tables::testing::StandInWindow;
using namespace tolvar::tables;

class SaveTableForm : public ::testing::Test {
 protected:
  void SetUp() override {
    current = bench.OpenWorksheet(testing::CropsWorksheet(), "crops.wor");
    testing::BuildTable(window, {kMean, kSum, kMax});  // 2 factors, 3 statistics, 6 rows each
  }
  DialogueBench bench;
  StandInWindow window;
  std::string current;
};

TEST_F(SaveTableForm, TheProposalFollowsTheChoices) {
  Dialogue dialogue(kSaveTableForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Save table into Tolvar worksheet");
  EXPECT_EQ(d.Control("optType", 0).ToolTipText(),
            "The summaries will be in standard column format, with the factors as additional columns.  Here the columns "
            "will be of length 6");
  EXPECT_FALSE(d.Usable("cboMeans"));
  EXPECT_TRUE(d.Usable("txtInto"));
  EXPECT_FALSE(d.Usable("txtImportFile"));

  struct Step {
    const char* control;
    int index;
    std::string into;
  };
  // Standard: 2 factor and 3 statistic columns; by Sex (2 levels): 2 value columns, the other
  // factor's and the statistics' column.
  const std::vector<Step> steps = {
      {"Optsave", 0, "X6-X10"}, {"Optsave", 1, "X6-X8"}, {"Optsave", 2, "X6, X7"},
      {"optType", 1, "X6, X7"}, {"Optsave", 0, "X6-X9"},  {"Optsave", 1, "X6, X7"},
  };
  for (const Step& step : steps) {
    d.Tick(step.control, step.index);
    EXPECT_EQ(d.Text("txtInto"), step.into) << step.control << step.index;
  }
  EXPECT_TRUE(d.Usable("cboMeans"));
  EXPECT_TRUE(d.Usable("ChkSummary"));
  EXPECT_EQ(d.Text("cboMeans"), "X 1");
  // Site has 3 levels: the proposal follows the by-factor at once.
  d.Choose("cboMeans", "X 2");
  EXPECT_EQ(d.Text("txtInto"), "X6-X8");
  d.Tick("Optsave", 0);
  EXPECT_EQ(d.Text("txtInto"), "X6-X10");
  d.Tick("ChkSummary");
  d.SaveScreenshot("dlg_TableTolvar_byfactor");

  // A new worksheet takes the standard layout; coming back leaves it so.
  d.Tick("optWs", 1);
  EXPECT_FALSE(d.Usable("txtInto"));
  EXPECT_TRUE(d.Usable("txtImportFile"));
  EXPECT_TRUE(d.Usable("OptReturn", 1));
  EXPECT_EQ(d.Text("optType", 0), "1");
  EXPECT_FALSE(d.Usable("optType", 1));
  EXPECT_FALSE(d.Usable("cboMeans"));
  d.Tick("optWs", 0);
  EXPECT_TRUE(d.Usable("optType", 1));
  EXPECT_EQ(d.Text("optType", 0), "1");
  EXPECT_FALSE(d.Usable("OptReturn", 0));
  d.PressCancel();
}

TEST_F(SaveTableForm, OkSendsTheScriptAndScrolls) {
  const std::int64_t cells = window.Engine().GetNewLength();
  Dialogue dialogue(kSaveTableForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("Optsave", 2);
  d.Tick("Optsave", 0);
  d.SaveScreenshot("dlg_TableTolvar");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  // Both factors have label columns in the worksheet: their factor lines name them.
  EXPECT_EQ(bench.commands.Sent()[0], testing::kStandardScriptIntoX6);
  EXPECT_EQ(bench.worksheetWindow.calls, std::vector<std::string>{"ResetOrigin 3 1 6"});
  EXPECT_EQ(window.Engine().GetNewLength(), cells);

  // The choices come back at the next opening, with a new proposal.
  d.Open();
  d.Tick("optType", 1);
  d.Choose("cboMeans", "X 2");
  d.Tick("ChkSummary");
  d.SetText("txtInto", "X11-X15");
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 2u);
  d.Open();
  EXPECT_EQ(d.Text("optType", 1), "1");
  EXPECT_EQ(d.Text("cboMeans"), "X 2");
  EXPECT_EQ(d.Text("ChkSummary"), "1");
  EXPECT_EQ(d.Text("txtInto"), "X6-X10");
  d.PressCancel();
}

TEST_F(SaveTableForm, UnsettledCasesAreRefusedAndSendNothing) {
  Dialogue dialogue(kSaveTableForm, bench.With(window));
  DialogueDriver d(dialogue);

  // A target list too short for the table.
  d.Open();
  d.SetText("txtInto", "X6-X9");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kInconsistentColumns));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(bench.prompts.Questions().back().buttons, ui::MessageButtons::Ok);
  // In the by-factor layout a list that runs out is refused too, not cut short.
  d.Tick("optType", 1);
  d.Choose("cboMeans", "X 2");
  d.SetText("txtInto", "X6-X9");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kInconsistentColumns));
  d.PressOk();
  d.PressCancel();

  // A by-factor whose levels in the worksheet differ from the table's.
  bench.OpenWorksheet(testing::CropsWorksheet(4), "crops4.wor");
  d.Open();
  d.Tick("optType", 1);
  d.Choose("cboMeans", "X 2");
  EXPECT_EQ(d.Text("txtInto"), "X6-X11");  // 4 value columns and 2
  bench.prompts.Answer(ui::Reply::Ok, "has not the same levels in the worksheet as in the table");
  d.PressOk();
  d.PressCancel();

  // A table of statistics alone (no factor besides them).
  StandInWindow bare;
  testing::BuildTable(bare, {kMean});
  bare.Engine().numFactors = 1;
  Dialogue alone(kSaveTableForm, bench.With(bare));
  DialogueDriver a(alone);
  a.Open();
  a.SetText("txtInto", "X6");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kNoFactorToSave));
  a.PressOk();
  a.PressCancel();

  EXPECT_TRUE(bench.commands.Sent().empty());
  EXPECT_TRUE(bench.worksheetWindow.calls.empty());
}

TEST_F(SaveTableForm, ANewWorksheetIsNeverTheCurrentOneAndReplacesAFileOnlyWhenAsked) {
  Dialogue dialogue(kSaveTableForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("optWs", 1);
  d.SetText("txtImportFile", current);
  bench.prompts.Answer(ui::Reply::Ok, "cannot be the current worksheet");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());

  // The chooser fills the box; an existing file is replaced only after a Yes.
  const std::string other = (bench.Folder() / "other.wor").string();
  worksheet::SaveWorksheetFile(testing::CropsWorksheet(), other);
  bench.prompts.AnswerFile(other);
  d.Click("cmdBrowseImport");
  EXPECT_EQ(d.Text("txtImportFile"), other);
  EXPECT_EQ(bench.prompts.Questions().back().file.title, "Select New Worksheet for Summary");
  bench.prompts.Answer(ui::Reply::No, "exists already");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_TRUE(bench.commands.Sent().empty());
  bench.prompts.Answer(ui::Reply::Yes, "exists already");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  EXPECT_TRUE(bench.commands.Sent()[0].starts_with("CLO;KEEP\r\npar 0;miss\r\nCREate @")) << bench.commands.Sent()[0];
}

TEST_F(SaveTableForm, OpeningAndCancelChangeNothing) {
  const std::int64_t cells = window.Engine().GetNewLength();
  const std::string title = window.Engine().Title;
  Dialogue dialogue(kSaveTableForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("optType", 1);
  d.Tick("optWs", 1);
  d.SetText("txtImportFile", "summary.wor");
  d.PressCancel();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_TRUE(bench.commands.Sent().empty());
  EXPECT_TRUE(bench.prompts.Questions().empty());
  EXPECT_EQ(window.Engine().GetNewLength(), cells);
  EXPECT_EQ(window.Engine().Title, title);
  // Nothing was remembered either.
  d.Open();
  EXPECT_EQ(d.Text("optWs", 0), "1");
  EXPECT_EQ(d.Text("optType", 0), "1");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::tables
