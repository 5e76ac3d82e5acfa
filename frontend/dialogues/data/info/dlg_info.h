#pragma once
// Current Worksheet Information (Manage > Worksheet Information): the make-up of the current
// worksheet. The general page shows its file, title and missing-value codes and, per element
// kind, how many elements it has room for, their length, and how many are in use; the page of
// one kind lists its elements in use, or its free ones, with their status. It reads the
// worksheet only and sends nothing; the main window opens it only while a worksheet is current.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Info final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Info(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;
  bool CarryOut() override { return true; }  // OK keeps the page shown and closes
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;
  void LayOutStandardButtons() override;

 private:
  void OptType_Click(int kind);
  void ShowMatrixPage();
  void ShowKindPage(int kind);
  void FillElementTable(int kind);
  int SelectedPage() const;
};

}  // namespace tolvar::dialogues::data
