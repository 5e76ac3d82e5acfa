#pragma once
// Expand (Manage > Reshape > Expand...): data columns copied into new columns whose rows are set
// by matching the values of a "with" column against a matching column, or against row numbers.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Merge final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Merge(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;
};

}  // namespace tolvar::dialogues::manage
