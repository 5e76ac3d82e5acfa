#pragma once
// The Import ASCII dialogue (read_form.h) with what its table cannot say: the number of fields of
// a single column is locked as well as disabled.

#include "frontend/dialogues/data/read/read_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Read final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kReadForm;
  explicit dlg_Read(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
};

}  // namespace tolvar::dialogues::data
