#pragma once
// The part the two selection dialogues (Select, Select and stack) share around their condition:
// the condition box `txtFormula` with its example list `cboFormula` (the examples, then the last
// four conditions sent), the keypad `cmddigit` and the list `lstDataAvailable` (the data columns
// and constants in use, condition_pad.h) in the frame `fraCalc2`, which "Show calculator"
// (`chkShowcalc`, kCalculatorRules) shows; the form grows to hold it. A click on an item of
// lstDataAvailable inserts what the dialogue's reading of list items gives for it: the frame
// with its table and that reading is the whole dialogue,
// `ConditionDialogueOf<kSelectAndStackForm, NameFromListItem>` (a named column by its name).

#include <string>
#include <string_view>

#include "frontend/dialogues/manage/common/condition_pad.h"
#include "frontend/dialogues/support/model/recent_commands.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

// Turns a clicked item of lstDataAvailable into the text inserted (NameFromListItem,
// ElementFromListItem).
using ListItemReading = std::string (*)(std::string_view item);

class ConditionDialogue : public Dialogue {
 protected:
  ConditionDialogue(const DialogueForm& form, DialogueServices& services, ListItemReading availableItem)
      : Dialogue(form, services), availableItem_(availableItem) {}

  void WireControls() override;
  // The remembered conditions after the examples.
  void FillLists() override;
  void AfterLoad() override;
  // Sends, then remembers the condition.
  bool CarryOut(Trigger trigger) override;

 private:
  void ShowCalculator();
  void InsertIntoCondition(const std::string& text);

  ListItemReading availableItem_;
  RecentCommands conditions_;  // every condition sent is pushed, also an empty or repeated one
  int initialScaleHeight_ = 0;  // twips, the form's inside as built
};

template <const DialogueForm& kTable, ListItemReading kAvailableItem>
class ConditionDialogueOf final : public ConditionDialogue {
 public:
  static constexpr const DialogueForm& kForm = kTable;
  explicit ConditionDialogueOf(DialogueServices& services) : ConditionDialogue(kTable, services, kAvailableItem) {}
};

}  // namespace tolvar::dialogues::manage
