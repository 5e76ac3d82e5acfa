#pragma once
// The part the two selection dialogues (Select, Select and stack) share around their condition:
// the condition box `txtFormula` with its example list `cboFormula` (the examples, then the last
// four conditions sent), the keypad `cmddigit` and the list `lstDataAvailable` (the data columns
// and constants in use, condition_pad.h) in the frame `fraCalc2`, which "Show calculator"
// (`chkShowcalc`, kCalculatorRules) shows; the form grows to hold it.

#include <functional>
#include <string>
#include <string_view>

#include "frontend/dialogues/manage/common/condition_pad.h"
#include "frontend/dialogues/support/model/recent_commands.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class ConditionDialogue : public Dialogue {
 protected:
  // `availableItem` turns a clicked item of lstDataAvailable into the text inserted.
  ConditionDialogue(const DialogueForm& form, DialogueServices& services,
                    std::function<std::string(std::string_view)> availableItem)
      : Dialogue(form, services), availableItem_(std::move(availableItem)) {}

  void WireControls() override;
  // The remembered conditions after the examples.
  void FillLists() override;
  void AfterLoad() override;
  // Sends, then remembers the condition.
  bool CarryOut(Trigger trigger) override;

 private:
  void ShowCalculator();
  void InsertIntoCondition(const std::string& text);

  std::function<std::string(std::string_view)> availableItem_;
  RecentCommands conditions_;  // every condition sent is pushed, also an empty or repeated one
  int initialScaleHeight_ = 0;  // twips, the form's inside as built
};

}  // namespace tolvar::dialogues::manage
