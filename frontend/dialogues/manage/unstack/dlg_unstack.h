#pragma once
// Unstack (Split) Columns (Manage > Reshape > Unstack...): one data column split into one column
// per level of a factor, with the rows optionally set by another factor, or further columns
// carried along into their own sets of columns (one or the other).

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Unstack final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Unstack(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void ColumnChosen();
  void FactorChosen();
  std::string ComboText(std::string_view name) const;
  std::string BoxText(std::string_view name) const;
};

}  // namespace tolvar::dialogues::manage
