#pragma once
// What a stepwise regression dialogue knows of the server's current model, as a value: whether
// the terms and the response must be sent again, what was moved into or out of the explanatory
// list since the last command, which actions the "Action" frame offers, and the lists the last OK
// kept. The multiple regression and general linear model dialogues keep one for the whole run of
// the program and change it only through StepRecord (stepwise_actions.h). Qt-free.

#include <string>
#include <vector>

namespace tolvar::dialogues::statistics {

// The options of the "Action" frame (optFit), by index.
enum class StepAction : int {
  kFit = 0,
  kAdd = 1,
  kDrop = 2,
  kEstimate = 3,
  kResetTerms = 4,  // send the terms and the response again, with no action line
};

// Which actions can be chosen and which is chosen. Fit and (Reset Terms) are always enabled.
struct ActionChoice {
  StepAction chosen = StepAction::kFit;
  bool addEnabled = false;
  bool dropEnabled = false;
  bool estimateEnabled = false;
  friend bool operator==(const ActionChoice&, const ActionChoice&) = default;
};

struct ModelRecord {
  // The model terms, the weights or the response changed since the terms were last sent: the
  // next command validates the model and sends the "TER" line first.
  bool modelChanged = false;
  // The next command sends the "YVA" line.
  bool responseChanged = false;
  // No fit of the current model has been sent yet: moves into and out of the explanatory list
  // leave the actions alone.
  bool newModel = true;
  // The columns moved into (out of) the explanatory list since the last command, each as a blank
  // and its name as the command writes it: " X3 'Height'".
  std::string pendingAdd;
  std::string pendingDrop;
  ActionChoice actions;

  // What the last OK kept, for the next showing.
  bool modelChangedAtOk = false;
  bool listsSaved = false;
  std::vector<std::string> savedTermItems;
  std::vector<std::string> savedExplanatoryItems;

  friend bool operator==(const ModelRecord&, const ModelRecord&) = default;
};

}  // namespace tolvar::dialogues::statistics
