#pragma once
// The Lock/Unlock Columns dialogue (lock_form.h) with what its table cannot say: Lock offers the
// unlocked columns, Unlock the locked ones; those that hold data, or with the reserve box the
// empty ones. Every click of the choice or the box lists the candidates afresh and empties the
// typed columns.

#include "frontend/dialogues/data/lock/lock_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Lock final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kLockForm;
  explicit dlg_Lock(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override { ListCandidateColumns(); }
  bool EchoesCaption() const override { return false; }

 private:
  void ListCandidateColumns();
};

}  // namespace tolvar::dialogues::data
