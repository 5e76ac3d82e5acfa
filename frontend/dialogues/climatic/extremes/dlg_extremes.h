#pragma once
// Climatic extremes (extremes_form.h): what the table cannot say. A command built without a
// start day starts at day 1, and the start day box then shows "1", after Preview and after OK.

#include "frontend/dialogues/climatic/extremes/extremes_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_Extremes final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kExtremesForm;
  explicit dlg_Extremes(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  bool CarryOut(Trigger trigger) override;

 private:
  // An empty start day box shows the day the command starts from.
  void ShowFirstDay();
};

}  // namespace tolvar::dialogues::climatic
