#pragma once
// The Process wizard (process_form.h) and what its table cannot say: each change of the values
// (or of which values are asked for) proposes as many free result columns as there are values.

#include "frontend/dialogues/climatic/process/process_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_Analyse final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kAnalyseForm;
  explicit dlg_Analyse(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;

 private:
  void ProposeResultColumns();
};

}  // namespace tolvar::dialogues::climatic
