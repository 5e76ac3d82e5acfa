#pragma once
// Comparison of regression (compreg_form.h): what the table cannot say. At each opening the
// response is the one of the server's current regression model, when the worksheet records one;
// OK without a grouping factor unticks the models that need groups, as it fits only the single
// line.

#include "frontend/dialogues/statistics/regression/compreg/compreg_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::statistics {

class dlg_Compreg final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kCompregForm;
  explicit dlg_Compreg(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;
};

}  // namespace tolvar::dialogues::statistics
