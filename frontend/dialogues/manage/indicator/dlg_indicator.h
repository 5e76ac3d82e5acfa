#pragma once
// Indicator (dummy) variables (Manage > Manipulate > Indicator variables...): one indicator
// column per level of a factor, or per level but the one left out, optionally multiplied by an
// x variable; the dialogue proposes as many free columns as it makes and sends one "INDicator"
// command.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Indicator final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Indicator(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void FactorChanged();
  void ProposeColumns();
};

}  // namespace tolvar::dialogues::manage
