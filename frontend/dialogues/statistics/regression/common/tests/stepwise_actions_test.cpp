// The stepwise regression dialogues' action machine as a table: a record and the events that
// reach it, and the whole record they leave.

#include "frontend/dialogues/statistics/regression/common/stepwise_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvar::dialogues::statistics {
namespace {

using enum StepEventKind;
using enum StepAction;

// Runs a default record through kShown, so the baseline comes from StepRecord itself. A row that
// expects Shown() checks that an older record is brought to this same state, not what each field
// holds.
ModelRecord Shown() { return StepRecord({}, {.kind = kShown}).record; }

// After a first fit was sent: Estimate offered, Add and Drop waiting for moves.
ModelRecord Fitted() {
  // Set by hand and not by a kSent event, so the rows that send a command compare the machine with
  // a state it did not produce.
  ModelRecord r = Shown();
  r.newModel = false;
  r.actions.estimateEnabled = true;
  return r;
}

// The record is taken by value, so the base a row starts from is not altered. The change is a
// plain function pointer, which a lambda converts to only while it captures nothing.
ModelRecord With(ModelRecord r, void (*change)(ModelRecord&)) {
  change(r);
  return r;
}

// One name to an event. The pending text puts a space before each name, the first included: X3 and
// then 'Height' leave " X3 'Height'".
StepEvent Added(std::string name) { return {.kind = kAdded, .names = {std::move(name)}}; }
StepEvent Dropped(std::string name) { return {.kind = kDropped, .names = {std::move(name)}}; }
// Choosing and sending are separate steps: a choice can be turned down when the action is
// disabled, and the pending names stay until the command is sent.
StepEvent Chosen(StepAction action) { return {.kind = kActionChosen, .action = action}; }
StepEvent Sent(StepAction action) { return {.kind = kSent, .action = action}; }

// The events run in order, each on the record the one before it left, and only the state after the
// last is compared.
struct Case {
  const char* what;
  ModelRecord start;
  std::vector<StepEvent> events;
  ModelRecord expected;
  // Comes from the last event alone. A request raised earlier in the row is overwritten, so a row
  // that tests it has to end with the event that raises it.
  bool emptyExplanatory = false;  // after the last event
};

TEST(StepwiseActions, EachEventLeavesTheRecordTheDialogueFollows) {
  // Expected records are a base plus differences, and the base decides Estimate: Shown() with
  // newModel = false is a fitted model with Estimate withdrawn, while Fitted() still offers it. A
  // move after a fit therefore builds on Shown(), and a sent Add returns to Fitted().
  const std::vector<Case> cases = {
      {"a showing starts at Fit with nothing pending and no fit yet",
       With(Fitted(), [](ModelRecord& r) { r.pendingAdd = " X3"; r.actions.chosen = kEstimate; }),
       {{.kind = kShown}}, Shown()},
      {"before the first fit moves leave the actions alone",
       Shown(), {Added("X3"), Dropped("X1")},
       With(Shown(), [](ModelRecord& r) { r.pendingAdd = " X3"; r.pendingDrop = " X1"; })},
      {"after a fit a move in offers Add and withdraws Estimate",
       Fitted(), {Added("X3"), Added("'Height'")},
       With(Shown(), [](ModelRecord& r) { r.newModel = false; r.pendingAdd = " X3 'Height'"; r.actions.addEnabled = true; })},
      {"after a fit a move out offers Drop",
       Fitted(), {Dropped("X1")},
       With(Shown(), [](ModelRecord& r) { r.newModel = false; r.pendingDrop = " X1"; r.actions.dropEnabled = true; })},
      {"adds and drops both waiting leave only Fit",
       Fitted(), {Added("X3"), Chosen(kAdd), Dropped("X1")},
       With(Shown(), [](ModelRecord& r) { r.newModel = false; r.pendingAdd = " X3"; r.pendingDrop = " X1"; })},
      {"a disabled action cannot be chosen",
       Fitted(), {Added("X3"), Chosen(kDrop), Chosen(kEstimate)},
       With(Shown(), [](ModelRecord& r) { r.newModel = false; r.pendingAdd = " X3"; r.actions.addEnabled = true; })},
      {"a sent Add empties the pending list, goes back to Fit and offers Estimate",
       Fitted(), {Added("X3"), Chosen(kAdd), Sent(kAdd)},
       With(Fitted(), [](ModelRecord&) {})},
      {"a sent Fit leaves no Add waiting with nothing to add",
       Fitted(), {Added("X3"), Sent(kFit)}, Fitted()},
      {"a sent Estimate withdraws Estimate",
       Fitted(), {Chosen(kEstimate), Sent(kEstimate)},
       With(Fitted(), [](ModelRecord& r) { r.actions.estimateEnabled = false; })},
      {"the first sent command clears the changes and ends the new model",
       With(Shown(), [](ModelRecord& r) { r.modelChanged = true; r.responseChanged = true; }), {Sent(kFit)}, Fitted()},
      {"(Reset Terms) sent offers Estimate and stays chosen before a fit",
       Shown(), {Chosen(kResetTerms), Sent(kResetTerms)},
       With(Fitted(), [](ModelRecord& r) { r.actions.chosen = kResetTerms; })},
      {"changed terms reset the model and empty the explanatory list",
       With(Fitted(), [](ModelRecord& r) { r.actions.addEnabled = true; r.actions.chosen = kAdd; }),
       {{.kind = kTermsMoved, .filled = true}},
       With(Shown(), [](ModelRecord& r) { r.modelChanged = true; }), true},
      {"unchanged terms reset nothing while the model is unchanged",
       Fitted(), {{.kind = kTermsMoved, .filled = false}}, Fitted(), false},
      {"unchanged terms still reset a model that changed before",
       With(Fitted(), [](ModelRecord& r) { r.modelChanged = true; }), {{.kind = kTermsMoved, .filled = false}},
       With(Shown(), [](ModelRecord& r) { r.modelChanged = true; }), true},
      {"columns joining the terms on their way to the explanatory list send the terms again, no reset",
       Fitted(), {Added("X7"), {.kind = kTermsJoined}},
       With(Shown(), [](ModelRecord& r) {
         // All but modelChanged is already there after Added("X7"); kTermsJoined adds only that
         // flag and leaves the waiting Add and its name in place.
         r.newModel = false; r.pendingAdd = " X7"; r.actions.addEnabled = true; r.modelChanged = true;
       })},
      {"another response resets the model (multiple regression)",
       Fitted(), {{.kind = kResponseChosen, .filled = true}},
       With(Shown(), [](ModelRecord& r) { r.modelChanged = true; r.responseChanged = true; }), true},
      {"another response without a reset (general linear models)",
       Fitted(), {{.kind = kResponseChosen, .filled = false}},
       With(Fitted(), [](ModelRecord& r) { r.modelChanged = true; r.responseChanged = true; })},
      {"the constant starts the actions again but keeps the explanatory list",
       With(Fitted(), [](ModelRecord& r) { r.pendingAdd = " X3"; }), {{.kind = kFitOptionChosen}},
       With(Shown(), [](ModelRecord& r) { r.pendingAdd = " X3"; }), false},
      {"weights send the terms again",
       Fitted(), {{.kind = kWeightsChosen}}, With(Fitted(), [](ModelRecord& r) { r.modelChanged = true; })},
      {"no recorded response: the next command sends it",
       Fitted(), {{.kind = kResponseRecorded, .filled = false}},
       With(Fitted(), [](ModelRecord& r) { r.responseChanged = true; })},
      {"OK keeps the lists and whether the model had changed",
       With(Shown(), [](ModelRecord& r) { r.modelChanged = true; }),
       {{.kind = kClosedWithOk, .names = {"X1", "X2(Height)"}, .otherNames = {"X1"}}},
       With(Shown(), [](ModelRecord& r) {
         // The event's names become the saved model terms and its otherNames the saved explanatory
         // terms, in list item form. The flag is stored a second time as modelChangedAtOk, which
         // kListsRestored later copies back into modelChanged.
         r.modelChanged = r.modelChangedAtOk = r.listsSaved = true;
         r.savedTermItems = {"X1", "X2(Height)"};
         r.savedExplanatoryItems = {"X1"};
       })},
      {"restored lists end the new model and bring back the change of that OK",
       With(Shown(), [](ModelRecord& r) { r.modelChangedAtOk = true; }), {{.kind = kListsRestored, .filled = true}},
       With(Shown(), [](ModelRecord& r) { r.modelChangedAtOk = r.modelChanged = true; r.newModel = false; })},
  };
  for (const Case& c : cases) {
    // The checks below share the same lines for all rows, so a failure is told apart only by this
    // text.
    SCOPED_TRACE(c.what);
    // Only the record is given; emptyExplanatory keeps its default until an event sets it.
    StepResult result{c.start};
    for (const StepEvent& event : c.events) result = StepRecord(result.record, event);
    // The whole record is compared, so a field that an event should have left alone fails the row
    // too. EXPECT lets the remaining rows run after a failure.
    EXPECT_EQ(result.record, c.expected);
    EXPECT_EQ(result.emptyExplanatory, c.emptyExplanatory);
  }
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
