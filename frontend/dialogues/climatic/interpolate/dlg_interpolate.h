#pragma once
// The interpolation dialogue: its form is a table (interpolate_form.h); the class adds what
// the table cannot say: the blank month after December, the data column's length as the number
// of months, the two result columns proposed at each opening, and the period length an empty
// box stands for, written back into the box at OK.

#include "frontend/dialogues/climatic/interpolate/interpolate_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_Interpolate final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kInterpolateForm;
  explicit dlg_Interpolate(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;
  bool EchoesCaption() const override { return false; }

 private:
  void DataChosen();
};

}  // namespace tolvar::dialogues::climatic
