#pragma once
// Format current or selected columns (Manage > Column Properties > Alignment...): how the
// worksheet window aligns the values of data columns and how wide the columns are. Nothing is
// sent to the server: OK hands each chosen column to the worksheet window.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_ColumnAlignment final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_ColumnAlignment(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterReset() override;
  void AfterLoad() override;
  bool CarryOut() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void txtData_Change();
};

}  // namespace tolvar::dialogues::data
