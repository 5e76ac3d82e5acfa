#pragma once
// The Sort dialogue (sort_form.h) with what its table cannot say: at each opening, columns to
// sort that no longer hold data empty the kept list, and with it the proposed target.

#include "frontend/dialogues/data/sort/sort_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Sort final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSortForm;
  explicit dlg_Sort(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void AfterLoad() override;
  bool EchoesCaption() const override { return false; }
};

}  // namespace tolvar::dialogues::data
