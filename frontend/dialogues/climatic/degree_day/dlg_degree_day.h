#pragma once
// The heat-sum dialogue: its form is a table (degree_day_form.h); the class adds what the table
// cannot say: a blank threshold is written back into its box at OK as the value the command
// carries (0 or 999), so that is also what the next opening restores.

#include "frontend/dialogues/climatic/degree_day/degree_day_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_DegreeDay final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kDegreeDayForm;
  explicit dlg_DegreeDay(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool CarryOut(Trigger trigger) override;
};

}  // namespace tolvar::dialogues::climatic
