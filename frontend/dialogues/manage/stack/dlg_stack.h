#pragma once
// Stack (join) columns (Manage > Reshape > Stack...): several data columns one under another in a
// single column, with an optional factor column (and label column) of where each value came
// from, columns repeated alongside and a value left out.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Stack final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Stack(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void RefreshRepeatList();
  void FactorTicked();
  void LabelTicked();
  void RepeatTicked();
  std::string ControlText(std::string_view name) const;
};

}  // namespace tolvar::dialogues::manage
