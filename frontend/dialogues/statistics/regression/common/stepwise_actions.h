#pragma once
// The action machine of the stepwise regression dialogues (multiple regression, general linear
// models): what each change of the dialogue's lists and options, and each command sent, does to
// the model record (model_record.h). One pure function over plain inputs, so that each dialogue
// keeps its own lists and calls it with the names its commands write. Qt-free.
//
//   record = StepRecord(record, {.kind = StepEventKind::kAdded, .names = {"X3"}}).record;
//
// The actions: Fit and (Reset Terms) can always be chosen. Estimate is offered after a sent Fit,
// Add, Drop or (Reset Terms), until columns move into or out of the explanatory list, the model
// is reset or an Estimate is sent. After the first fit, moving columns into the explanatory list
// offers Add, taking them out offers Drop, and both at once leave only Fit. Nothing changes the
// record but these events; a dialogue commits the record of a command only once it was sent.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/statistics/regression/common/model_record.h"

namespace tolvar::dialogues::statistics {

enum class StepEventKind {
  kShown,            // the dialogue opens: nothing pending, no fit yet, Fit chosen, the rest disabled
  kListsRestored,    // Reset put back the lists of the last OK (`filled`: the explanatory list holds
                     // some) and the record takes ModelChanged as it stood at that OK
  kActionChosen,     // the user chose `action`; a disabled one is not taken
  kTermsMoved,       // columns moved into or out of the model terms (`filled`: the terms changed);
                     // while the model has changed it is reset: the explanatory list is emptied
  kTermsJoined,      // columns joined the model terms on their way into the explanatory list: the
                     // terms must be sent again, the explanatory list stays
  kResponseChosen,   // the response is not the recorded one (`filled`: the dialogue resets the model)
  kResponseRecorded, // the dialogue shows the response the worksheet records (`filled`: it records
                     // one); with none recorded the next command sends the response
  kWeightsChosen,    // the weights column changed (or weighting was switched on or off)
  kFitOptionChosen,  // the constant (or the level rule) changed: the actions start again at Fit
  kAdded,            // `names` moved into the explanatory list
  kDropped,          // `names` taken out of the explanatory list
  kSent,             // a command for `action` was sent
  kClosedWithOk,     // OK closed the dialogue with these lists (`names`: the model terms,
                     // `otherNames`: the explanatory list)
};

struct StepEvent {
  StepEventKind kind;
  std::vector<std::string> names = {};
  std::vector<std::string> otherNames = {};
  StepAction action = StepAction::kFit;
  bool filled = false;
};

struct StepResult {
  ModelRecord record;
  bool emptyExplanatory = false;  // the model was reset: the dialogue empties its explanatory list
};

StepResult StepRecord(ModelRecord record, const StepEvent& event);

// The text of an action option ("Fit", ..., "(Reset Terms)"), for tests and messages.
std::string_view ActionName(StepAction action);

}  // namespace tolvar::dialogues::statistics
