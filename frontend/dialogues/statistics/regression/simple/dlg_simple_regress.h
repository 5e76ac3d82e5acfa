#pragma once
// The simple regression dialogue (simple_regress_form.h) and what its table cannot say: at
// each opening the response of the server's current model (the worksheet's header value 9)
// replaces a restored response, and empties one the list lacks; a save request is used once:
// after a sent command that named the saved columns, the fit is not kept for the save boxes
// again until one of them is clicked.

#include "frontend/dialogues/statistics/regression/simple/simple_regress_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::statistics {

class dlg_SimpleRegress final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSimpleRegressForm;
  explicit dlg_SimpleRegress(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;

 private:
  // A save box was ticked at the last click of one, and no sent command has used the request.
  bool AnyStatisticChosen = false;
};

}  // namespace tolvar::dialogues::statistics
