#pragma once
// Format data (Manage > Column Properties > Format...): the display format with which the
// worksheet window shows data columns and constants. Nothing is sent to the server: Apply and
// OK hand the format of each chosen element to the worksheet window, which redraws it.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_ColumnFormat final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_ColumnFormat(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool HasApply() const override { return true; }
  bool CarryOut() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void cboFormat_Click();
};

}  // namespace tolvar::dialogues::data
