#pragma once
// The Remove dialogue (remove_form.h) with what its table cannot say: the list offers the
// elements of the chosen kind that hold data, filled afresh at each choice, and the matrix box
// can be ticked only while the worksheet holds a matrix.

#include "frontend/dialogues/data/remove/remove_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Remove final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kRemoveForm;
  explicit dlg_Remove(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;
  bool EchoesCaption() const override { return false; }

 private:
  void ListElementsOfKind(int kind);
};

}  // namespace tolvar::dialogues::data
