// The general linear models dialogue's command text, byte for byte, over a real worksheet file:
// the sample of glm_sample.h. First the first Apply of a dialogue just opened (the form's builder);
// then a session of Applies that keeps the dialogue's record between them.

#include "frontend/dialogues/statistics/regression/glm/glm_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/regression/glm/glm_form.h"
#include "frontend/dialogues/statistics/regression/common/stepwise_actions.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/statistics/regression/glm/tests/glm_sample.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::GoldenRow;

// The changes that put the items into a list.
void PutItems(Changes& changes, const std::string& list, const std::vector<std::string>& items) {
  changes[list + "[]"] = std::to_string(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) changes[list + "[" + std::to_string(i) + "]"] = items[i];
}

// Response X1; model terms X2, X5, X5.X2, all explanatory unless said; then the row's own changes.
Changes GlmModel(Changes own = {}, std::vector<std::string> explanatory = {"X2", "X5", "X5.X2"},
              std::vector<std::string> terms = {"X2", "X5", "X5.X2"}) {
  Changes changes = {{"cboResponse", "X1"}};
  PutItems(changes, "lstTerms", terms);
  PutItems(changes, "lstExplanatory", explanatory);
  for (auto& [key, value] : own) changes[key] = value;
  return changes;
}

constexpr std::string_view kTermBlock = "ind X5 X7-X9\r\nind X5 X10-X12;variate X2\r\nTER X2, X7-X12, X1\r\n";

class GlmCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.Open(view, glm::testing::GlmSample());
    files.Open(recorded, glm::testing::GlmSample(true), "recorded.wor");
  }
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
  dialogues::testing::WorksheetFileView recorded;  // X1 is the recorded response
};

TEST_F(GlmCommandTest, TheFirstApplySendsTheTermsTheResponseAndTheAction) {
  const std::string block(kTermBlock);
  const GoldenRow kRows[] = {
      {GlmModel(), block + "YVA X1\r\nFIT X2 X8, X9 X11, X12"},
      {GlmModel({{"chkConstant", "0"}}), block + "YVA X1\r\nFIT X2 X7-X9 X11, X12;NOC"},
      {GlmModel({{"OptLevel0", "0"}, {"OptLevel1", "1"}}), block + "YVA X1\r\nFIT X2 X7, X8 X10, X11"},
      {GlmModel({{"OptLevel0", "0"}, {"OptLevel2", "1"}}), block + "YVA X1\r\nFIT X2 X7-X9 X10-X12"},
      // Only the constant: the fit names nothing.
      {GlmModel({}, {}), block + "YVA X1\r\nFIT"},
      // A response that is a model term is named once; a named one by its name.
      {GlmModel({{"cboResponse", "X2"}}, {"X5"}, {"X2", "X5"}), "ind X5 X7-X9\r\nTER X2, X7-X9\r\nYVA X2\r\nFIT X8, X9"},
      {GlmModel({{"cboResponse", "X3(Weight)"}}, {"X2"}, {"X2"}), "TER X2, 'Weight'\r\nYVA 'Weight'\r\nFIT X2"},
      {GlmModel({{"ChkWeights", "1"}, {"CboWeights", "X3(Weight)"}}, {"X2"}, {"X2"}),
       "TER X2, X1;wei 'Weight'\r\nYVA X1\r\nFIT X2"},
      {GlmModel({{"chkDisplay", "1"}, {"chkPress", "1"}, {"chkDurbin", "1"}, {"chkComponents", "1"}}, {"X2"}, {"X2"}),
       "TER X2, X1\r\nYVA X1\r\nFIT X2;PRE;DUR;COM"},
      // Estimate keeps what the server is still owed before it.
      {GlmModel({{"optFit0", "0"}, {"optFit3", "1"}, {"chkSave", "1"}, {"chkDisplayEstimates", "1"}, {"cboSaveEst", "X15"}},
             {"X2"}, {"X2"}),
       "TER X2, X1\r\nYVA X1\r\nEST X15"},
      {GlmModel({{"chkSave", "1"}, {"chkStats1", "1"}, {"cboStatInto1", "X14"}, {"chkStats7", "1"},
              {"cboStatInto7", "X15"}, {"cboStatInto8", "X16"}},
             {"X2"}, {"X2"}),
       ":restore:warn off\r\nTER X2, X1\r\nYVA X1\r\nFIT X2;SRE X14;COM X15 X16\r\n"
       "name X14 'sre:name X15 'com:name X16 'df"},
      // A residual plot of none: the switch line on a line of its own, not on the action line.
      {GlmModel({{"chkPlot", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot2", "1"}}, {"X2"}, {"X2"}),
       "TER X2, X1\r\nYVA X1\r\nFIT X2\r\nREStore:WARn OFF:COM OFF\r\n"},
      {GlmModel({{"chkPlot", "1"}, {"chkSave", "1"}, {"chkStats2", "1"}, {"cboStatInto2", "X13"}}, {"X2"}, {"X2"}),
       "TER X2, X1\r\nYVA X1\r\nFIT X2;FVA X13;fval X13;Sresids X7\r\nREStore:WARn OFF:COM OFF\r\n"
       "par 5 -2 -1 0 1 2\r\nname X7 'Sresids\r\nLINe X7\r\nsymbol X7 11,2,76\r\nname X13 'Fitted\r\n"
       "%6=10*min(X13)-1\r\n%7=10*max(X13)+1\r\npar 6 %6/10;eval:par 7 %7/10;eval\r\n"
       "PLOt X7X13;xax %p6 %p7;href %p5;tit \"Standardised residuals against Fitted values\";nol\r\n"
       "REMove X7, X8\r\n\r\nname X13 'fva"},

      {GlmModel({}, {}, {}), "", std::string(kNeedTermsMessage)},
      {GlmModel({}, {"X4"}, {"X4"}), "", std::string(kTermLengthMessage)},
      {GlmModel({{"chkConstant", "0"}}, {}), "", std::string(kNullModelMessage)},
      {GlmModel({{"ChkWeights", "1"}}), "", std::string(kNoWeightsMessage)},
      {GlmModel({{"ChkWeights", "1"}, {"CboWeights", "X4"}}), "", std::string(kWeightsLengthMessage)},
      // "Sum Squs." needs its d.f. column: no ";COM X15 " with nothing after it.
      {GlmModel({{"chkSave", "1"}, {"chkStats7", "1"}, {"cboStatInto7", "X15"}}), "", std::string(kSaveWhereMessage)},
      {GlmModel({{"cboResponse", "X1:QUIt"}}), "", *TypedTextProblem("X1:QUIt", "The response variable")},
  };
  dialogues::testing::ExpectGolden(kGlmForm, kRows, view);

  // The matrix holds the columns "TER" names, the weights too.
  EXPECT_EQ(dialogues::testing::BuildFrom(kGlmForm, GlmModel(), view).matrixOrder, 8);
  EXPECT_EQ(dialogues::testing::BuildFrom(kGlmForm, GlmModel({{"ChkWeights", "1"}, {"CboWeights", "X3"}}), view).matrixOrder, 9);
}

// One Apply of a session: the changes to the values of the one before, the moves of the
// explanatory terms the dialogue recorded since, and the text sent (or the refusal).
struct SessionStep {
  Changes changes;
  std::vector<StepEvent> moves;
  std::string command;
  std::string refusal = {};
  std::vector<std::string> fitted = {};  // "Fitted Terms" after the step, when given
  std::vector<std::string> notes = {};
};

// Runs the steps from a dialogue just opened on a worksheet that records X1 as the response (the
// model to be sent first), keeping the record and the lists the dialogue shows between them as
// the dialogue does once a command went (and only then).
void RunSession(const WorksheetView& ws, const Changes& start, const std::vector<SessionStep>& steps) {
  ControlValues values = dialogues::testing::ValuesFrom(kGlmForm, start);
  GlmRecord record;
  for (const StepEvent& event : {StepEvent{.kind = StepEventKind::kShown},
                                 StepEvent{.kind = StepEventKind::kResponseRecorded, .filled = true},
                                 StepEvent{.kind = StepEventKind::kTermsMoved, .filled = true}})
    record.step = StepRecord(record.step, event).record;
  const ProgramFacts facts;
  int number = 0;
  for (const SessionStep& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++number));
    for (const auto& [key, value] : step.changes) values.Set(key, value);
    for (const StepEvent& move : step.moves) record.step = StepRecord(record.step, move).record;
    const GlmApplied applied = GlmApply(record, {values, ws, facts});
    EXPECT_EQ(applied.outcome.refusal, step.refusal);
    if (!step.refusal.empty()) continue;
    EXPECT_EQ(applied.outcome.text, step.command);
    if (!step.fitted.empty()) {
      EXPECT_EQ(applied.fitted, step.fitted);
    }
    std::vector<std::string> notes;
    for (const CommandNote& note : applied.outcome.notes) notes.push_back(note.text);
    EXPECT_EQ(notes, step.notes);
    record = applied.record;
    std::vector<ListItem> calculated, fitted;
    for (const std::string& item : applied.calculated) calculated.push_back({item});
    for (const std::string& item : applied.fitted) fitted.push_back({item});
    values.SetItems("lstTerms2", calculated);
    values.SetItems("lstFitted", fitted);
    if (applied.savedStatistics) {
      for (int i = 0; i <= 7; ++i) values.Set(ControlKey("chkStats", i), "0");
      values.Set("chkSave", "0");
    }
  }
}

Changes Action(int action, Changes more = {}) {
  Changes changes;
  for (int i = 0; i <= 3; ++i) changes[ControlKey("optFit", i)] = i == action ? "1" : "0";
  for (auto& [key, value] : more) changes[key] = value;
  return changes;
}

Changes Explanatory(std::vector<std::string> items, Changes more = {}) {
  Changes changes = std::move(more);
  PutItems(changes, "lstExplanatory", items);
  return changes;
}

StepEvent DroppedStep(std::vector<std::string> items) { return {.kind = StepEventKind::kDropped, .names = std::move(items)}; }
StepEvent AddedStep(std::vector<std::string> items) { return {.kind = StepEventKind::kAdded, .names = std::move(items)}; }

TEST_F(GlmCommandTest, ASessionFitsDropsAddsSavesAndEstimatesTheModelTheServerHolds) {
  const std::string block(kTermBlock);
  const Changes saving = {{"chkSave", "1"}, {"chkStats1", "1"}, {"cboStatInto1", "X14"},
                          {"chkStats2", "1"}, {"cboStatInto2", "X13"}};
  RunSession(recorded, GlmModel(),
             {
                 {{}, {}, block + "FIT X2 X8, X9 X11, X12", "", {"X2", "X8, X9", "X11, X12"}},
                 // Nothing changed: the action line alone.
                 {{}, {}, "FIT X2 X8, X9 X11, X12"},
                 // ";NOC" goes with a fit only.
                 {Explanatory({"X2", "X5"}, Action(2, {{"chkConstant", "0"}})), {DroppedStep({"X5.X2"})}, "DRO X11, X12", "",
                  {"X2", "X8, X9"}},
                 // A refused Apply keeps what is pending: the next one still adds it.
                 {Explanatory({"X2", "X5", "X5.X2"}, Action(1, {{"chkConstant", "1"}, {"chkSave", "1"}, {"chkStats7", "1"},
                                                                {"cboStatInto7", "X15"}})),
                  {AddedStep({"X5.X2"})}, "", std::string(kSaveWhereMessage)},
                 {{{"chkSave", "0"}, {"chkStats7", "0"}, {"cboStatInto7", ""}}, {}, "ADD X11, X12", "",
                  {"X2", "X8, X9", "X11, X12"}},
                 {Action(0, saving), {},
                  ":restore:warn off\r\nFIT X2 X8, X9 X11, X12;SRE X14;FVA X13\r\nname X14 'sre:name X13 'fva"},
                 // The statistics were saved once; "Saving" went unticked.
                 {{}, {}, "FIT X2 X8, X9 X11, X12"},
                 {Action(3, {{"chkSave", "1"}, {"chkDisplayEstimates", "1"}, {"cboSaveEst", "X15"}}), {}, "EST X15"},
                 {Action(3, {{"chkSave", "1"}, {"chkDisplayEstimates", "1"}, {"cboSaveEst", ""}}), {}, "EST"},
             });
}

TEST_F(GlmCommandTest, DroppingMainEffectsThatAFittedInteractionHoldsWarnsAndStillDropsThem) {
  const std::string warning(glm::kMainEffectWarning);
  RunSession(recorded, GlmModel(),
             {
                 {{}, {}, std::string(kTermBlock) + "FIT X2 X8, X9 X11, X12"},
                 {Explanatory({"X5.X2"}, Action(2)), {DroppedStep({"X2", "X5"})}, "DRO X2X8, X9", "", {"X11, X12"},
                  {warning, warning}},
             });
}

TEST_F(GlmCommandTest, AChangedModelRemovesTheColumnsTheLastBuildGeneratedAndReusesThem) {
  worksheet::Worksheet ws = glm::testing::GlmSample();
  for (int c = 6; c < 12; ++c) {
    ws.columns[c].type = c < 9 ? 'i' : 'v';
    ws.columns[c].values.assign(10, 1.0);
  }
  dialogues::testing::WorksheetFileView generated;
  files.Open(generated, ws, "generated.wor");
  RunSession(generated, GlmModel({}, {"X2", "X5", "X6"}, {"X2", "X5", "X6"}),
             {{{}, {}, "REM X7-X12\r\nind X5 X7-X9\r\nind X6 X10, X11\r\nTER X2, X7-X11, X1\r\nYVA X1\r\nFIT X2 X8, X9 X11"}});
}

// X1 'Hei' and X2 'Wei' hold data, X3 is empty and bears the user's name 'foo', X4-X6 are free,
// X7 is the response: the product's column is X4, and 'foo' keeps its name.
TEST_F(GlmCommandTest, ATermsColumnPassesOverAnEmptyColumnThatBearsAUsersName) {
  worksheet::Worksheet ws = glm::testing::TermWorksheet(
      {glm::testing::Variate("Hei"), glm::testing::Variate("Wei"), {.name = "foo"}, {}, {}, {}, glm::testing::Variate()},
      0, 10);
  dialogues::testing::WorksheetFileView foo;
  files.Open(foo, ws, "foo.wor");
  const GoldenRow kRows[] = {
      {GlmModel({{"cboResponse", "X7"}}, {"X1(Hei).X2(Wei)"}, {"X1(Hei).X2(Wei)"}),
       "X4='Hei'*'Wei'\r\nname X4 'Hei_Wei\r\nTER X4, X7\r\nYVA X7\r\nFIT X4"},
  };
  dialogues::testing::ExpectGolden(kGlmForm, kRows, foo);
}

TEST_F(GlmCommandTest, ATermBuildShortOfEmptyColumnsSendsNothing) {
  dialogues::testing::WorksheetFileView small;
  files.Open(small, glm::testing::GlmSample(false, 6), "small.wor");  // X5.X6 needs 1 + 6
  const CommandOutcome outcome = dialogues::testing::BuildFrom(kGlmForm, GlmModel({}, {"X5.X6"}, {"X5.X6"}), small);
  EXPECT_EQ(outcome.refusal, glm::kNotEnoughColumnsMessage);
  EXPECT_EQ(outcome.refusalStyle, BoxStyle::kInformation);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
