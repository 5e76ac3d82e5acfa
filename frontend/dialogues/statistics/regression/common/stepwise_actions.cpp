/*
 * Works out, event by event, the next state of a stepwise model record and whether the explanatory
 * list must be emptied. StepRecord changes its own copy and hands it back, so the caller's record
 * stays as it was until the result is assigned. Small setters hold the rules between the options:
 * disabling Estimate or ending a pending move also puts the choice back to Fit, so a disabled
 * option does not stay chosen.
 */
#include "frontend/dialogues/statistics/regression/common/stepwise_actions.h"

namespace tolvar::dialogues::statistics {
namespace {

void ResetFitActions(ModelRecord& r) {
  r.actions = ActionChoice{};
  r.newModel = true;
}

// Disabling puts the choice back to Fit whatever was chosen, so a move after the first fit also
// unselects Add or Drop.
void EnableEstimate(ModelRecord& r, bool enable) {
  if (enable) {
    r.actions.estimateEnabled = true;
    return;
  }
  r.actions.chosen = StepAction::kFit;
  r.actions.estimateEnabled = false;
}

void SetDropPending(ModelRecord& r, bool pending);

void SetAddPending(ModelRecord& r, bool pending) {
  if (r.newModel) return;
  if (!pending) {
    r.actions.chosen = StepAction::kFit;
    r.actions.addEnabled = false;
    return;
  }
  EnableEstimate(r, false);
  if (!r.pendingDrop.empty()) {  // adds and drops both waiting: only a new fit
    r.actions.chosen = StepAction::kFit;
    r.actions.addEnabled = false;
    // The two setters call each other, but here only with false, which returns before any further
    // call, so this cannot loop.
    SetDropPending(r, false);
  } else {
    r.actions.addEnabled = true;
  }
}

void SetDropPending(ModelRecord& r, bool pending) {
  if (r.newModel) return;
  if (!pending) {
    r.actions.chosen = StepAction::kFit;
    r.actions.dropEnabled = false;
    return;
  }
  EnableEstimate(r, false);
  if (!r.pendingAdd.empty()) {
    r.actions.chosen = StepAction::kFit;
    r.actions.dropEnabled = false;
    SetAddPending(r, false);
  } else {
    r.actions.dropEnabled = true;
  }
}

bool Enabled(const ActionChoice& a, StepAction action) {
  switch (action) {
    case StepAction::kAdd: return a.addEnabled;
    case StepAction::kDrop: return a.dropEnabled;
    case StepAction::kEstimate: return a.estimateEnabled;
    default: return true;
  }
}

}  // namespace

StepResult StepRecord(ModelRecord r, const StepEvent& event) {
  bool emptyExplanatory = false;
  auto resetModel = [&] {
    ResetFitActions(r);
    emptyExplanatory = true;
  };
  switch (event.kind) {
    case StepEventKind::kShown:
      r.pendingAdd.clear();
      r.pendingDrop.clear();
      r.actions = ActionChoice{};
      r.newModel = true;
      break;
    case StepEventKind::kListsRestored:
      // Restored explanatory items count as a model already fitted, so the next move can offer Add
      // or Drop at once.
      if (event.filled) r.newModel = false;
      r.modelChanged = r.modelChangedAtOk;
      break;
    case StepEventKind::kActionChosen:
      if (Enabled(r.actions, event.action)) r.actions.chosen = event.action;
      break;
    case StepEventKind::kTermsMoved:
      if (event.filled) r.modelChanged = true;
      if (r.modelChanged) resetModel();
      break;
    case StepEventKind::kTermsJoined: r.modelChanged = true; break;
    case StepEventKind::kResponseChosen:
      r.modelChanged = true;
      r.responseChanged = true;
      if (event.filled) resetModel();
      break;
    case StepEventKind::kResponseRecorded: r.responseChanged = !event.filled; break;
    case StepEventKind::kWeightsChosen: r.modelChanged = true; break;
    case StepEventKind::kFitOptionChosen: ResetFitActions(r); break;
    case StepEventKind::kAdded:
      // Names are appended and do not cancel out: X3 taken out and then put back leaves " X3" in
      // both strings, so neither Add nor Drop is offered until they are cleared.
      for (const std::string& name : event.names) {
        r.pendingAdd += " " + name;
        SetAddPending(r, true);
      }
      break;
    case StepEventKind::kDropped:
      for (const std::string& name : event.names) {
        r.pendingDrop += " " + name;
        SetDropPending(r, true);
      }
      break;
    case StepEventKind::kSent:
      EnableEstimate(r, event.action != StepAction::kEstimate);
      // Nothing is waiting once a command went: Add and Drop wait for new moves (never a bare
      // "ADD" or "DRO").
      SetAddPending(r, false);
      SetDropPending(r, false);
      r.pendingAdd.clear();
      r.pendingDrop.clear();
      r.modelChanged = false;
      r.responseChanged = false;
      // Cleared last: on a first fit the two setter calls above still see a new model and return
      // at once, which is harmless because the reset had already disabled Add and Drop.
      r.newModel = false;
      break;
    case StepEventKind::kClosedWithOk:
      r.modelChangedAtOk = r.modelChanged;
      r.savedTermItems = event.names;
      r.savedExplanatoryItems = event.otherNames;
      r.listsSaved = true;
      break;
  }
  return {std::move(r), emptyExplanatory};
}

std::string_view ActionName(StepAction action) {
  switch (action) {
    case StepAction::kFit: return "Fit";
    case StepAction::kAdd: return "Add";
    case StepAction::kDrop: return "Drop";
    case StepAction::kEstimate: return "Estimate";
    case StepAction::kResetTerms: return "(Reset Terms)";
  }
  return {};
}

}  // namespace tolvar::dialogues::statistics
