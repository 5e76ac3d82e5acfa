#pragma once
// Lock/Unlock Columns (Manage > Column Properties > Lock/Unlock...): the user picks data columns
// to lock or unlock; OK sends one "LOCk" or "UNLock" command. With "Reserve free columns" the
// list offers empty columns, so that locking them keeps the dialogues from proposing them.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Lock final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Lock(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void ListCandidateColumns();
};

}  // namespace tolvar::dialogues::data
