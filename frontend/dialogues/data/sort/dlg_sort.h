#pragma once
// The Sort dialogue (sort_form.h), whose command goes without the caption's echo.

#include "frontend/dialogues/data/sort/sort_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Sort final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSortForm;
  explicit dlg_Sort(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override { return false; }
};

}  // namespace tolvar::dialogues::data
