// What the analysis dialogues share, on a small form of its own: the save-statistics pairs with
// their proposed columns and naming lines, and an analysis in the worksheet's matrix.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/common/analysis_options.h"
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
using dialogues::testing::WorksheetWithColumns;

// A tag's position is the index of its chkStats and cboStatInto pair, so the order here must
// follow the controls: box 1 gives ";RES". The expected naming lines use the same letters in lower
// case, as in "name X3 'res".
constexpr std::string_view kTags[] = {";FVA", ";RES", ";SRE"};
constexpr SaveBoxes kSaveBoxes{.tags = kTags};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "txtData", .kind = kTextBox, .at = {120, 120, 3000, 315}},
    {.name = "txtOrder", .kind = kTextBox, .at = {120, 480, 900, 315}, .value = "0"},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save results", .at = {3240, 480, 1800, 285}, .value = "1"},
    {.name = "chkStats", .kind = kCheckBox, .index = 0, .caption = "Fitted values", .at = {120, 900, 1800, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 0, .at = {2040, 900, 1500, 315}, .visible = false, .fill = Columns{.withData = false}},
    {.name = "chkStats", .kind = kCheckBox, .index = 1, .caption = "Residuals", .at = {120, 1300, 1800, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 1, .at = {2040, 1300, 1500, 315}, .visible = false, .fill = Columns{.withData = false}},
    {.name = "chkStats", .kind = kCheckBox, .index = 2, .caption = "Standardised residuals", .at = {120, 1700, 1800, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 2, .at = {2040, 1700, 1500, 315}, .visible = false, .fill = Columns{.withData = false}},
};
// clang-format on
constexpr std::string_view kKept[] = {"txtData", "chkSave", "chkStats", "cboStatInto"};
// The first rule joins the pairs by index: ticking proposes a column, unticking empties and
// disables its box. The last lets chkSave govern the statistics, so unticking chkSave after a
// command clears the chkStats boxes too.
constexpr FormRule kRules[] = {SaveStatistics("chkStats", "cboStatInto"), OkWhileFilled("txtData"),
                               UntickWhile(Not(Ticked("chkSave")), "chkStats")};

CommandOutcome SampleAnalysis(const CommandInputs& in) {
  // Both refusals return before an outcome is built, so a refused analysis carries no scrolling,
  // unticking or matrix request.
  if (auto refused = TypedRefusal(in.values.Text("txtData"), "The data", "txtData")) return *refused;
  const SaveResult save = SaveOptions(in.values, kSaveBoxes, ColumnText::kElement, false);
  if (save.refusal) return *save.refusal;
  // With "X1" and residuals into X3 this gives ":restore:warn off", then "Reg X1;RES X3", then
  // "name X3 'res", on three lines. Without saved columns the naming is empty and "Reg X1" goes
  // alone.
  CommandOutcome outcome = CommandOutcome::Send(WithNaming("Reg " + in.values.Text("txtData") + save.saved.options, save.saved.naming));
  if (!save.saved.columns.empty()) outcome.ScrollTo(save.saved.columns);
  if (!save.saved.naming.empty()) outcome.UntickAfterSending("chkSave");
  // The order typed in txtOrder drives the matrix step: 0 asks for no resizing, 4 resizes before
  // sending, and 7 is refused on the test worksheet.
  return outcome.NeedsMatrix(in.values.Value("txtOrder"));
}

constinit const DialogueForm kSampleForm = {.name = "dlg_SampleAnalysis", .caption = "Sample Analysis",
                                            .size = {0, 0, 5400, 2600}, .controls = kControls, .kept = kKept,
                                            .rules = kRules, .build = SampleAnalysis};

// The same with Apply, as the regression dialogues have it.
constinit const DialogueForm kSampleApplyForm = {.name = "dlg_SampleAnalysis", .caption = "Sample Analysis",
                                                 .size = {0, 0, 5400, 2600}, .controls = kControls, .kept = kKept,
                                                 .rules = kRules, .buttons = kWithApply, .build = SampleAnalysis};

// The same with Apply, whose save boxes move on to fresh columns once a command saved.
CommandOutcome SampleAnalysisMovingOn(const CommandInputs& in) {
  CommandOutcome outcome = SampleAnalysis(in);
  // SampleAnalysis asks for chkSave to be unticked, which would clear the boxes that are meant to
  // move on, so that request is dropped first.
  outcome.untickAfterSending.clear();
  // scrollTo is set just when columns were saved, and its elements are the columns this command
  // used, which the fresh ones must avoid. The third box, cboStatInto2, is not in the list of
  // boxes to move.
  if (outcome.scrollTo) outcome.FreshColumnsAfterSending("cboStatInto0|cboStatInto1", outcome.scrollTo->elements);
  return outcome;
}
constinit const DialogueForm kSampleMovingOnForm = {.name = "dlg_SampleAnalysis", .caption = "Sample Analysis",
                                                    .size = {0, 0, 5400, 2600}, .controls = kControls, .kept = kKept,
                                                    .rules = kRules, .buttons = kWithApply, .build = SampleAnalysisMovingOn};

class AnalysisFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // X1 and X2 hold ten values, X4 is empty but locked, and X3, X5 and X6 are free. The proposed
    // columns in the tests follow from this.
    bench.OpenWorksheet(WorksheetWithColumns({{"", 10}, {"", 10}, {"", 0}, {"", 0, 1}, {"", 0}, {"", 0}}));
  }
  DialogueBench bench;
};

TEST_F(AnalysisFrameTest, EachTickedBoxProposesAnotherFreeColumnAndAnUntickedOneForgetsIt) {
  Dialogue dialogue(kSampleForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_FALSE(d.Usable("cboStatInto", 0));
  // Box 0 takes X3, so box 2 must pass over it as well as the locked X4 and gets X5. Unticking box
  // 0 gives X3 back, and box 1 picks it up next.
  d.Tick("chkStats", 0);
  d.Tick("chkStats", 2);
  EXPECT_EQ(d.Text("cboStatInto", 0), "X3");
  EXPECT_EQ(d.Text("cboStatInto", 2), "X5");  // X4 is locked
  d.Untick("chkStats", 0);
  EXPECT_FALSE(d.Usable("cboStatInto", 0));
  EXPECT_EQ(d.Text("cboStatInto", 0), "");
  d.Tick("chkStats", 1);
  EXPECT_EQ(d.Text("cboStatInto", 1), "X3");

  d.SetText("txtData", "X1 X2");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre(":restore:warn off\r\nReg X1 X2;RES X3;SRE X5\r\nname X3 'res:name X5 'sre"));
  // The single call comes from ScrollTo; a matrix order of 0 adds no resize call.
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 3"));
}

TEST_F(AnalysisFrameTest, ASaveRequestThatTheCommandUsedIsUntickedBeforeTheValuesAreKept) {
  Dialogue dialogue(kSampleForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.Tick("chkStats", 1);
  // The reply has to be ready before PressOk, because the refusal puts up a message.
  bench.prompts.Answer(ui::Reply::Ok);
  d.SetText("cboStatInto", "X3;QUIt", 1);
  d.PressOk();  // refused: nothing is unticked
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.Text("chkSave"), "1");
  EXPECT_EQ(d.Text("chkStats", 1), "1");

  d.SetText("cboStatInto", "X3", 1);
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(":restore:warn off\r\nReg X1;RES X3\r\nname X3 'res"));
  // The values are kept after the unticking, so a second OK would not save over X3 again. The
  // outcome names chkSave alone; chkStats follows through the UntickWhile rule, while txtData
  // comes back as typed.
  d.Open();
  EXPECT_EQ(d.Text("chkSave"), "0");
  EXPECT_EQ(d.Text("chkStats", 1), "0");
  EXPECT_EQ(d.Text("txtData"), "X1");
}

TEST_F(AnalysisFrameTest, TheMatrixIsMadeLargeEnoughBeforeSendingOrTheAnalysisIsRefused) {
  Dialogue dialogue(kSampleForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1 X2");
  d.SetText("txtOrder", "7");
  // Order 7 exceeds the limit of 6, so the check must stop everything: neither a resize nor a
  // command may be recorded. Order 4 then passes in the same open dialogue.
  bench.prompts.Answer(ui::Reply::Ok,
                       "The analysis needs a matrix of order 7, but the worksheet holds matrices of order 6 at most");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, IsEmpty());

  d.SetText("txtOrder", "4");
  d.PressOk();
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResizeSSPMatrix 4"));
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("Reg X1 X2"));
}

TEST_F(AnalysisFrameTest, OkAfterApplySendsAgainOnlyAfterAChangeAndAFailedApplyKeepsTheDialogueOpen) {
  Dialogue dialogue(kSampleApplyForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.PressApply();
  d.PressOk();  // straight after Apply: nothing more is sent
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("Reg X1"));

  d.Open();  // the values of that OK come back
  EXPECT_EQ(d.Text("txtData"), "X1");
  // Apply sends even when nothing has changed since the last OK, hence the second "Reg X1". The
  // edit after it makes OK send "Reg X2" as well.
  d.PressApply();
  d.SetText("txtData", "X2");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("Reg X1", "Reg X1", "Reg X2"));

  d.Open();
  d.SetText("txtData", "X1;QUIt");
  // Two replies are needed, since Apply and OK each show the refusal.
  bench.prompts.Answer(ui::Reply::Ok).Answer(ui::Reply::Ok);
  d.PressApply();
  d.PressOk();  // the refusal holds for OK too: open, nothing sent, nothing saved
  EXPECT_TRUE(d.IsOpen());
  // The count stays at the three commands sent before, and the saved data is still the X2 of the
  // last successful OK.
  EXPECT_EQ(bench.commands.Sent().size(), 3u);
  EXPECT_EQ(dialogue.SavedState().values.Text("txtData"), "X2");
}

// This worksheet replaces the one from SetUp, because two saves into two boxes need four free
// columns: X3 and X5, then X6 and X7.
TEST_F(AnalysisFrameTest, SaveBoxesMoveOnToFreshColumnsOnceTheCommandWent) {
  // X1 and X2 hold data, X4 is locked, X3 and X5 to X8 are empty.
  bench.OpenWorksheet(
      WorksheetWithColumns({{"", 10}, {"", 10}, {"", 0}, {"", 0, 1}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}));
  Dialogue dialogue(kSampleMovingOnForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.Tick("chkStats", 0);
  d.Tick("chkStats", 1);
  bench.prompts.Answer(ui::Reply::Ok);
  d.SetText("cboStatInto", "X3;QUIt", 1);
  d.PressApply();  // refused: nothing moves on
  EXPECT_EQ(d.Text("cboStatInto", 0), "X3");
  d.SetText("cboStatInto", "X5", 1);
  d.PressApply();
  // The first free columns the command did not name, one box after the other; their lists
  // leave out the columns just used.
  EXPECT_EQ(d.Text("cboStatInto", 0), "X6");
  // X3 and X5 were just used, X4 is locked and X6 went to box 0, which leaves X7.
  EXPECT_EQ(d.Text("cboStatInto", 1), "X7");
  // A locked column is still listed for choosing, though it is not proposed.
  EXPECT_THAT(d.Items("cboStatInto", 0), ElementsAre("X4", "X6", "X7", "X8"));
  // The moved boxes are sent as they stand, so the second command saves into X6 and X7 without an
  // edit in between.
  d.PressApply();
  d.PressOk();  // straight after Apply: the moved boxes are no change
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre(":restore:warn off\r\nReg X1;FVA X3;RES X5\r\nname X3 'fva:name X5 'res",
                          ":restore:warn off\r\nReg X1;FVA X6;RES X7\r\nname X6 'fva:name X7 'res"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
