#pragma once
// The start-of-the-rains dialogue (start_form.h) with what its table cannot say: the month box
// opens at the climatic year's start month, the result columns are proposed for the method
// (one per data column for Simple, one per earliest day for First, one for All), the quantity
// and year columns as they are ticked, the rain-days spinner goes no higher than the days of the
// total, the caption follows the method, and a blank earliest day reads "1" once OK sent it.

#include "frontend/dialogues/climatic/start/start_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_Start final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kStartForm;
  explicit dlg_Start(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;

 private:
  void MethodChosen();
  void SuggestIntoColumns();
  void QuantityTicked();
  void YearTicked();
  void TotalChanged();
};

}  // namespace tolvar::dialogues::climatic
