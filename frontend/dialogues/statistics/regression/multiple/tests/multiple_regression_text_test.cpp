// The multiple regression command, byte for byte, over a real worksheet file
// (regression_worksheet.h): the record and the form's values in, the command or the refusal out,
// under the C, "," and Turkish locales.

#include "frontend/dialogues/statistics/regression/multiple/multiple_regression_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/regression/multiple/multiple_regress_form.h"
#include "frontend/dialogues/statistics/regression/common/stepwise_actions.h"
#include "frontend/dialogues/statistics/regression/multiple/tests/regression_worksheet.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "platform/forms/number_boxes.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::Changes;

// The response, the model terms and the explanatory variables as the lists hold them.
Changes Model(std::string response, const std::vector<std::string>& terms, const std::vector<std::string>& explanatory,
              Changes more = {}) {
  // `more` comes in by value with a row's other changes, and the model is written into that copy.
  // A list is stored as its size and then its items: kTerms gives "lstTerms[]" = "3" and
  // "lstTerms[0]" = "X1" up to "lstTerms[2]" = "X3". An empty list gives the size "0" and no
  // items.
  more["cboResponse"] = std::move(response);
  auto list = [&more](const std::string& name, const std::vector<std::string>& items) {
    more[name + "[]"] = std::to_string(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) more[name + "[" + std::to_string(i) + "]"] = items[i];
  };
  list("lstTerms", terms);
  list("lstExplanatory", explanatory);
  return more;
}

Changes Action(StepAction action, Changes more) {
  // Option 0 is cleared before the wanted one is set, so that a single option is chosen; the other
  // way round, an action with index 0 would clear itself.
  more["optFit0"] = "0";
  more[ControlKey("optFit", static_cast<int>(action))] = "1";
  return more;
}

// The change is made to a copy. `change` is a plain function pointer, so a lambda passed for it
// cannot capture anything.
ModelRecord WithRecord(ModelRecord r, void (*change)(ModelRecord&)) {
  change(r);
  return r;
}

ModelRecord Fresh() {  // a new model: terms and response still to be sent
  ModelRecord r;
  // These flags decide the lines before the action line: modelChanged calls for TER,
  // responseChanged for YVA.
  r.modelChanged = r.responseChanged = true;
  return r;
}
// Both change flags keep their defaults, so no TER or YVA is due and the rows built on this record
// show the action line and its options by themselves.
ModelRecord Sent() {  // the terms and the response went with the last command
  ModelRecord r;
  r.newModel = false;
  r.actions.estimateEnabled = true;
  return r;
}
// What ADD and DRO name comes from these strings and not from the list: with X1, X2 and X3 in the
// list, a pending " X3" gives "ADD X3" alone. The names carry the leading space with which the
// record holds them.
ModelRecord Pending(std::string add, std::string drop) {
  ModelRecord r = Sent();
  r.pendingAdd = std::move(add);
  r.pendingDrop = std::move(drop);
  return r;
}
// Weights are part of the TER line (";wei X9"), so changing them marks the model as changed while
// the response counts as sent: TER goes again, YVA does not.
ModelRecord WeightsChanged() {
  ModelRecord r = Sent();
  r.modelChanged = true;
  return r;
}

// An empty `refusal` means that the command must be sent; a row with a refusal has an empty
// command. `matrixOrder` stays 0 for a command without a TER line. With one it is the number of
// terms plus one, and one more for weights: X1 to X3 give 4, and 5 with X9 as weights.
struct Row {
  const char* what;
  Changes changes;
  ModelRecord record;
  std::string command;
  std::string refusal = {};
  std::int32_t matrixOrder = 0;
};

class MultipleRegressionTextTest : public ::testing::Test {
 protected:
  void SetUp() override { files.Open(view, testing::RegressionWorksheet()); }

  void ExpectRows(const std::vector<Row>& rows) {
    dialogues::testing::UnderCAndCommaLocale([&] {
      for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The number boxes as the frame reads them before the command is built.
        ControlValues values = dialogues::testing::ValuesFrom(kMultipleRegressForm, row.changes);
        // A mean square that is 0 or empty gets past this reading and is refused only by the step.
        // If a box cannot be read, ASSERT returns from the lambda, so the remaining rows of that
        // pass are skipped.
        ASSERT_FALSE(ui::ReadNumberBoxes(kMultipleRegressForm.controls, values));
        const ProgramFacts facts;
        const RegressionStep step = MultipleRegressionStep({values, view, facts}, row.record);
        EXPECT_EQ(step.text.outcome.refusal, row.refusal);
        EXPECT_EQ(step.text.outcome.text, row.command);
        if (row.refusal.empty()) {
          EXPECT_EQ(step.text.outcome.matrixOrder, row.matrixOrder);
        } else {
          // The record is compared here for refusals alone; TheRecordChangesOnlyWithASentCommand
          // checks what it becomes after a command that is sent.
          EXPECT_EQ(step.next, row.record) << "a refused command leaves the record as it was";
        }
      }
    });
  }

  dialogues::testing::WorksheetFileView view;
  dialogues::testing::WorksheetFiles files;
};

// Three neighbouring columns, which the TER line shortens to "X1-X3". Terms with a gap are listed
// with commas, as in "X1, X2, X4".
const std::vector<std::string> kTerms = {"X1", "X2", "X3"};
const std::vector<std::string> kX1X2 = {"X1", "X2"};

TEST_F(MultipleRegressionTextTest, WorkedExamples) {
  // The first four rows follow one model from its first fit through Add and Drop to Estimate, each
  // with the record that its step would find. In the fifth, X4(Rain) is written X4 among the
  // terms, while the response from outside them is appended as 'Yield'; the weights close the TER
  // line and ;NOC the action line. In the last, one ticked statistic takes two columns, and both
  // get a name.
  ExpectRows({
      {"first use: terms, response, fit, a saved statistic named after it (a named column as its reference)",
       Model("X5", kTerms, kX1X2, {{"chkSave", "1"}, {"chkStats2", "1"}, {"cboStatInto2", "X7(Fit)"}}), Fresh(),
       ":restore:warn off\r\nTER X1-X3 X5\r\nYVA X5\r\nFIT X1 X2;FVA X7\r\nname X7 'fva", {}, 4},
      {"then Add", Action(StepAction::kAdd, Model("X5", kTerms, {"X1", "X2", "X3"})), Pending(" X3", ""), "ADD X3"},
      {"then Drop", Action(StepAction::kDrop, Model("X5", kTerms, {"X2", "X3"})), Pending("", " X1"), "DRO X1"},
      {"then Estimate, saving the estimates",
       Action(StepAction::kEstimate,
              Model("X5", kTerms, {"X2", "X3"}, {{"chkSave", "1"}, {"chkDisplayEstimates", "1"}, {"cboSaveEst", "X8"}})),
       Sent(), "EST X8"},
      {"a named response outside the terms, weights, no constant",
       Model("X5(Yield)", {"X1", "X2", "X4(Rain)"}, kX1X2,
             {{"ChkWeights", "1"}, {"CboWeights", "X9"}, {"chkConstant", "0"}}),
       Fresh(), "TER X1, X2, X4 'Yield';wei X9\r\nYVA 'Yield'\r\nFIT X1 X2;NOC", {}, 5},
      {"Sum squ's with its degrees of freedom",
       Model("X5", kTerms, {"X1"}, {{"chkSave", "1"}, {"chkStats7", "1"}, {"cboStatInto7", "X10"}, {"cboStatInto8", "X11"}}),
       Sent(), ":restore:warn off\r\nFIT X1;COM X10 X11\r\nname X10 'com:name X11 'df"},
  });
}

TEST_F(MultipleRegressionTextTest, EdgeCases) {
  // With terms X1 and X5 the response is already listed, so nothing is appended and the order is 2
  // + 1 = 3. The typed " 14" keeps its space, hence two spaces after 2.5. A ticked statistic
  // without a column is skipped, unlike "Sum squ's" without its second column, which is refused. A
  // command for (Reset Terms) ends with CR LF because no action line follows the term block.
  ExpectRows({
      {"a model term that is the response is not named twice", Model("X5", {"X1", "X5"}, {"X1"}), Fresh(),
       "TER X1, X5\r\nYVA X5\r\nFIT X1", {}, 3},
      {"explanatory variables go in by their names", Model("X5", {"X1", "X4(Rain)"}, {"X4(Rain)", "X1"}), Sent(),
       "FIT 'Rain' X1"},
      {"a fit of nothing but the constant", Model("X5", kTerms, {}), Sent(), "FIT"},
      {"display options in their order",
       Model("X5", kTerms, {"X1"}, {{"chkDisplay", "1"}, {"chkPress", "1"}, {"chkDurbin", "1"}, {"chkComponents", "1"}}),
       Sent(), "FIT X1;PRE;DUR;COM"},
      {"display options while the frame is closed count for nothing", Model("X5", kTerms, {"X1"}, {{"chkPress", "1"}}),
       Sent(), "FIT X1"},
      {"saving while Save values is unticked saves nothing",
       Model("X5", kTerms, {"X1"}, {{"chkStats2", "1"}, {"cboStatInto2", "X7"}}), Sent(), "FIT X1"},
      {"a ticked statistic with no column is passed over",
       Model("X5", kTerms, {"X1"}, {{"chkSave", "1"}, {"chkStats0", "1"}, {"chkStats3", "1"}, {"cboStatInto3", "X8"}}),
       Sent(), ":restore:warn off\r\nFIT X1;RES X8\r\nname X8 'res"},
      {"lack of fit as typed, a decimal comma written \".\" (\"2,5\")",
       Model("X5", kTerms, kX1X2, {{"ChkPure", "1"}, {"TxtPure0", "2,5"}, {"TxtPure1", " 14"}}), Sent(),
       "FIT X1 X2;lack 2.5  14"},
      {"lack of fit as typed, never rewritten",
       Model("X5", kTerms, kX1X2, {{"ChkPure", "1"}, {"TxtPure0", "2.50"}, {"TxtPure1", "1.4E1"}}), Sent(),
       "FIT X1 X2;lack 2.50 1.4E1"},
      {"lack of fit takes degrees of freedom of 2.5",
       Model("X5", kTerms, kX1X2, {{"ChkPure", "1"}, {"TxtPure0", "3"}, {"TxtPure1", "2.5"}, {"chkConstant", "0"}}),
       Sent(), "FIT X1 X2;lack 3 2.5;NOC"},
      {"Add takes no ;NOC", Action(StepAction::kAdd, Model("X5", kTerms, {"X3"}, {{"chkConstant", "0"}})),
       Pending(" X3", ""), "ADD X3"},
      {"(Reset Terms) sends the terms alone: no options without an action line",
       Action(StepAction::kResetTerms,
              Model("X5", kTerms, {"X1"},
                    {{"chkConstant", "0"}, {"chkDisplay", "1"}, {"chkPress", "1"}, {"chkSave", "1"}, {"chkStats2", "1"},
                     {"cboStatInto2", "X7"}})),
       Sent(), "TER X1-X3 X5\r\n", {}, 4},
      {"(Reset Terms) with no recorded response sends it too",
       Action(StepAction::kResetTerms, Model("X5", kTerms, {})),
       WithRecord(Sent(), [](ModelRecord& r) { r.responseChanged = true; }), "TER X1-X3 X5\r\nYVA X5\r\n", {}, 4},
      {"Estimate keeps the terms it owes the server",
       Action(StepAction::kEstimate, Model("X5", kTerms, {"X1"}, {{"ChkWeights", "1"}, {"CboWeights", "X9"}})),
       WeightsChanged(), "TER X1-X3 X5;wei X9\r\nEST", {}, 5},
      {"Estimate with its box emptied by hand",
       Action(StepAction::kEstimate,
              Model("X5", kTerms, {"X1"}, {{"chkSave", "1"}, {"chkDisplayEstimates", "1"}, {"cboSaveEst", ""}})),
       Sent(), "EST"},
      {"the estimates' column as its reference",
       Action(StepAction::kEstimate,
              Model("X5", kTerms, {"X1"}, {{"chkSave", "1"}, {"chkDisplayEstimates", "1"}, {"cboSaveEst", "X7(Fit)"}})),
       Sent(), "EST X7"},
      {"residuals plotted against nothing add nothing",
       Model("X5", kTerms, {"X1"}, {{"chkPlot", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot2", "1"}}), Sent(), "FIT X1"},
      {"with a plot the naming lines follow without :restore",
       Model("X5", kTerms, {"X1"},
             {{"chkPlot", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot2", "1"}, {"chkSave", "1"}, {"chkStats4", "1"},
              {"cboStatInto4", "X10"}}),
       Sent(), "FIT X1;LEV X10\r\nname X10 'lev"},
  });
}

// Pending additions such as " X1" must survive a refusal, or the next try would have nothing to
// add. Typed columns are checked because ":" joins commands on one line, as the naming lines do,
// and ";" starts an option: the rest of "X7:QUIt" would be read as a command of its own.
TEST_F(MultipleRegressionTextTest, RefusalsSendNothingAndKeepTheRecord) {
  // One message covers a mean square that is 0 or empty and degrees of freedom of 0.5. Degrees of
  // freedom need not be whole: 2.5 is accepted in EdgeCases.
  const std::string lackOfFit(kLackOfFitMessage);
  ExpectRows({
      {"no model terms", Model("X5", {}, {}), Fresh(), "", std::string(kNeedTermsMessage)},
      {"a model term of another length", Model("X5", {"X1", "X6"}, {"X1"}), Fresh(), "", std::string(kTermLengthMessage)},
      {"weights without a column", Model("X5", kTerms, {"X1"}, {{"ChkWeights", "1"}}), Fresh(), "",
       std::string(kNoWeightsMessage)},
      {"weights of another length", Model("X5", kTerms, {"X1"}, {{"ChkWeights", "1"}, {"CboWeights", "X6"}}), Fresh(), "",
       std::string(kWeightsLengthMessage)},
      {"a null model", Model("X5", kTerms, {}, {{"chkConstant", "0"}}), Fresh(), "", std::string(kNullModelMessage)},
      {"a pure error mean square of 0", Model("X5", kTerms, {"X1"}, {{"ChkPure", "1"}, {"TxtPure0", "0"}, {"TxtPure1", "5"}}),
       Sent(), "", lackOfFit},
      {"an empty pure error mean square, whatever the action",
       Action(StepAction::kAdd, Model("X5", kTerms, {"X1"}, {{"ChkPure", "1"}, {"TxtPure1", "5"}})), Pending(" X1", ""),
       "", lackOfFit},
      {"pure error degrees of freedom below 1",
       Model("X5", kTerms, {"X1"}, {{"ChkPure", "1"}, {"TxtPure0", "2"}, {"TxtPure1", "0.5"}}), Sent(), "", lackOfFit},
      {"Sum squ's without its d.f. column (never a dangling ;COM X10)",
       Model("X5", kTerms, {"X1"}, {{"chkSave", "1"}, {"chkStats7", "1"}, {"cboStatInto7", "X10"}}), Sent(), "",
       std::string(kSaveWhereMessage)},
      {"a typed save column that would end the command",
       Model("X5", kTerms, {"X1"}, {{"chkSave", "1"}, {"chkStats2", "1"}, {"cboStatInto2", "X7:QUIt"}}), Sent(), "",
       "The column to save into cannot contain \":\" or \";\" outside a name in apostrophes"},
      {"a typed estimates column that would end the command",
       Action(StepAction::kEstimate,
              Model("X5", kTerms, {"X1"}, {{"chkSave", "1"}, {"chkDisplayEstimates", "1"}, {"cboSaveEst", "X8;QUIt"}})),
       Sent(), "", "The column for the estimates cannot contain \":\" or \";\" outside a name in apostrophes"},
      {"a typed x column of the residual plot that would end the command",
       Model("X5", kTerms, {"X1"}, {{"chkPlot", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot1", "1"}, {"CboOtherX", "X2:QUIt"}}),
       Sent(), "", "The x column of the residual plot cannot contain \":\" or \";\" outside a name in apostrophes"},
  });
}

// The plot's own lines are not compared byte for byte. The test fixes what stands before them,
// what ends the text, and that columns chosen as list items, such as "X7(Fit)", do not reach the
// command in that form.
TEST_F(MultipleRegressionTextTest, AResidualPlotFollowsTheActionLineAndTheNamesComeLast) {
  dialogues::testing::UnderCAndCommaLocale([&] {
    for (const int option : {0, 1}) {
      SCOPED_TRACE(option);
      Changes changes = Model("X5", kTerms, {"X1"},
                              {{"chkSave", "1"}, {"chkStats1", "1"}, {"cboStatInto1", "X8"}, {"chkStats2", "1"},
                               {"cboStatInto2", "X7(Fit)"}, {"chkPlot", "1"}, {"OptDiagPlot0", "0"},
                               {ControlKey("OptDiagPlot", option), "1"}, {"CboOtherX", "X4(Rain)"}});
      const ControlValues values = dialogues::testing::ValuesFrom(kMultipleRegressForm, changes);
      const ProgramFacts facts;
      const RegressionText text = MultipleRegressionStep({values, view, facts}, Sent()).text;
      ASSERT_FALSE(text.outcome.Refused()) << text.outcome.refusal;
      const std::string& t = text.outcome.text;
      // Searching backwards from position 0 can match at the start alone, so this is a prefix
      // test. The statistics come by box index, ;SRE (1) before ;FVA (2).
      EXPECT_EQ(t.rfind("FIT X1;SRE X8;FVA X7", 0), 0u) << t;
      EXPECT_NE(t.find("\r\n"), std::string::npos);
      EXPECT_EQ(t.find("X7(Fit)"), std::string::npos) << t;
      EXPECT_EQ(t.find("X4(Rain)"), std::string::npos) << t;
      // The naming lines have to be the very end of the text, after the plot's lines, and with a
      // plot they come without ":restore:warn off" at the start.
      const std::string naming = "\r\nname X8 'sre:name X7 'fva";
      EXPECT_EQ(t.substr(t.size() - naming.size()), naming);
      EXPECT_TRUE(text.savedStatistics);
    }
  });
  // A plot the worksheet has no room for is refused: nothing goes, the record stays.
  const ControlValues values = dialogues::testing::ValuesFrom(
      kMultipleRegressForm, Model("X5", kTerms, {"X1"}, {{"chkPlot", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot3", "1"}}));
  const ProgramFacts facts;
  // The terms and the response are in order here, so the refusal comes from the plot alone. The
  // pending " X1" shows that the record is not moved on before the whole command, plot included,
  // could be built.
  const RegressionStep step = MultipleRegressionStep({values, view, facts}, Pending(" X1", ""));
  EXPECT_EQ(step.text.outcome.refusal,
            "Not enough free columns in the worksheet\r\nEither resize or remove some columns and try again");
  EXPECT_EQ(step.next, Pending(" X1", ""));
}

TEST_F(MultipleRegressionTextTest, TheRecordChangesOnlyWithASentCommand) {
  const ControlValues values =
      dialogues::testing::ValuesFrom(kMultipleRegressForm, Action(StepAction::kAdd, Model("X5", kTerms, {"X3"})));
  const ProgramFacts facts;
  const RegressionStep step = MultipleRegressionStep({values, view, facts}, Pending(" X3", ""));
  // The expected record is made by StepRecord itself, which ties the two together: the step has to
  // advance the record by the same kSent event, with the action that was sent. Were the addition
  // still pending, the next Add would name X3 again.
  EXPECT_EQ(step.next, StepRecord(Pending(" X3", ""), {.kind = StepEventKind::kSent, .action = StepAction::kAdd}).record);
  EXPECT_TRUE(step.next.pendingAdd.empty());
}

TEST_F(MultipleRegressionTextTest, TheFormsBuilderIsAFirstApplyOnTheWorksheet) {
  // The builder is given no record, so it takes the state from the worksheet. This one records no
  // response, and both TER and YVA are due.
  dialogues::testing::ExpectGolden(
      kMultipleRegressForm,
      std::vector<dialogues::testing::GoldenRow>{
          {Model("X5", kTerms, kX1X2), "TER X1-X3 X5\r\nYVA X5\r\nFIT X1 X2"},
          {Model("X5", {}, {}), {}, std::string(kNeedTermsMessage)},
      },
      view);
  // The worksheet records X5 as the response: no YVA.
  dialogues::testing::WorksheetFileView recorded;
  // A recorded response saves the YVA line only. TER still goes, because a first Apply treats the
  // model as changed whatever the worksheet records.
  files.Open(recorded, testing::RegressionWorksheet(5, {1, 2, 3, 5}), "recorded.wor");
  dialogues::testing::ExpectGolden(
      kMultipleRegressForm,
      std::vector<dialogues::testing::GoldenRow>{{Model("X5", kTerms, kX1X2), "TER X1-X3 X5\r\nFIT X1 X2"}}, recorded);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
